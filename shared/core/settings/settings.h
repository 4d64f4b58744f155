#pragma once
// The kit's settings, from the lab's file at its fixed path and the user's own
// (~/.config/QVA/QVA.conf), each key by its rule in labsettings.h.

#include <QString>
#include <optional>

namespace Settings {

// Where QVA appends results and the viewer reads them: ResultsLog in [General] of the
// lab's file alone (a student cannot divert results), else QVA.txt in the home folder. A leading
// "~" is the home folder.
// "%h" stands for this machine's name (MachineName::ThisMachine), so that every
// machine of a lab appends to a log of its own in one shared folder.
QString ResultsLogPath();

// The same setting with "%h" kept as it is, for a reader that gathers the logs of
// every machine: ResultsLogPath() is this pattern with "%h" replaced.
inline constexpr char16_t MachineNamePlaceholder[] = u"%h";
QString ResultsLogPattern();

// How much larger than designed the windows and their fonts are drawn (Scale in
// [General], for example 1.5): the user's value, else the lab's. A value that is not a number from
// MinScale to MaxScale is ignored, as if none were set.
inline constexpr double MinScale = 0.5;
inline constexpr double MaxScale = 4.0;
std::optional<double> Scale();

// Puts Scale into effect for this process: it must run before the application object
// exists, since Qt reads its scale factor when it starts. An explicit QT_SCALE_FACTOR
// in the environment stays as it is.
void ApplyScale();

} // namespace Settings
