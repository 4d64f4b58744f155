#pragma once
// Qt's own texts (message-box buttons, the file dialog) in Russian, like the windows,
// whatever the user's locale.

class QCoreApplication;

namespace Translation {

// Installs Qt's Russian translation (Debian: qt6-translations-l10n) into the
// application; false when it is not installed, and Qt's texts stay English.
bool installQtRussian(QCoreApplication& application);

} // namespace Translation
