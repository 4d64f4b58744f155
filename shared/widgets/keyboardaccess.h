#pragma once
// Every command of a window from the keyboard, the same on every desktop.
//
// Menus, their entries and buttons carry a mnemonic ('&' before a letter, distinct
// within each menu and among a window's menu titles and buttons): Alt and the letter
// opens a menu or presses a button, the letter alone picks an entry in an open menu.
// The '&' is no part of the text a user reads: compare texts through withoutMnemonic().

#include <QKeySequence>
#include <QList>
#include <QString>

class QMainWindow;
class QWidget;

namespace KeyboardAccess {

// Makes the window's menu bar reachable whatever the desktop's style: Alt pressed and
// released alone highlights the first menu (whether it does is a style hint, off in
// Fusion), and F10 opens the first menu, as on GNOME.
void enableMenuBarKeys(QMainWindow* window);

// A ring in the highlight colour around whichever of the controls has the focus, for
// controls too small to draw their own focus rectangle (an option button without room
// for its caption draws it around the caption, out of sight).
void showFocusRing(const QList<QWidget*>& controls);

// The keys of "Сохранить как...": the platform's standard ones, which are none outside
// GNOME and KDE, and Ctrl+Shift+S everywhere, listed once.
QList<QKeySequence> saveAsKeys();

// The text as shown: "Со&хранить" is "Сохранить", "&&" is one "&".
QString withoutMnemonic(const QString& text);

} // namespace KeyboardAccess
