#pragma once
// The kit's settings, read with QSettings from the system-wide file (set by a lab's
// administrator, /etc/xdg/QVA/QVA.conf) and the user's own (~/.config/QVA/QVA.conf).

#include <QString>

namespace Settings {

// Where QVA appends results and the viewer reads them: ResultsLog in [General], the
// system-wide value winning when it is set (a student cannot divert results), else
// the user's, else QVA.txt in the home folder. A leading "~" is the home folder.
QString ResultsLogPath();

} // namespace Settings
