#pragma once
// The windows' language: the kit's own catalogue and Qt's (message-box buttons, the
// file dialog) for the same language.

#include "language.h"

class QCoreApplication;

namespace Translation {

// Installs Qt's Russian translation (Debian: qt6-translations-l10n) into the
// application; false when it is not installed, and Qt's texts stay English.
bool installQtRussian(QCoreApplication& application);

// The kit's catalogue for the language, and for Russian Qt's Russian texts as well
// (Qt's own are English already).
void install(QCoreApplication& application, Language::Interface language);

} // namespace Translation
