#pragma once
// The windows' language: the kit's own catalogue and Qt's (message-box buttons, the
// file dialog) for the same language.

#include "language.h"

#include <QString>

class QCoreApplication;

namespace Translation {

// Installs Qt's Russian translation (Debian: qt6-translations-l10n) into the
// application; false when it is not installed, and Qt's texts stay English.
bool installQtRussian(QCoreApplication& application);

// The kit's catalogue for the language, and for Russian Qt's Russian texts as well
// (Qt's own are English already).
void install(QCoreApplication& application, Language::Interface language);

// A file's size as the file dialogs show it, in the kit's language: in bytes below a
// kilobyte, else in kilo-, mega-, giga- or terabytes of 1024 bytes (as the Windows
// tools count them) with two decimals in the system's number form. Qt's own texts for
// sizes ("KiB") come from the locale's data, which no catalogue translates.
QString fileSizeText(qint64 bytes);

} // namespace Translation
