#pragma once
// Working a window as a keyboard-only user does: keys go to whatever has the focus,
// text is typed key by key, Alt is pressed and released alone; and the check that every
// command has a mnemonic of its own.

#include "modalanswer.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace KeyboardInput {

inline QWidget* focused() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::focusWidget();
}

// One key to the focused control (or the open menu).
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused(), key, modifiers);
}

inline void press(const QKeySequence& keys) {
    const QKeyCombination combination = keys[0];
    press(combination.key(), combination.keyboardModifiers());
}

// Text key by key, as a keyboard gives it (QTest::keyClicks knows Latin keys only);
// with Alt, a mnemonic.
inline void type(const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (const QChar c : text) {
        const auto key = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, focused(), key, QString(c), modifiers);
    }
}

// Makes sure the window has the keyboard before the next keys. A desktop's window
// manager activates a dialog that opens and gives the activation back to the window
// when its dialog or menu closes; the offscreen platform does not always, so a test
// does it here, as the desktop would.
inline bool activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Alt alone: the press already carries the Alt modifier, the release no longer does.
inline void pressAndReleaseAlt() {
    QTest::keyPress(focused(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(focused(), Qt::Key_Alt, Qt::NoModifier);
}

// The first menu of the active window, opened as a user does: Alt highlights its title,
// Down opens it. True once it is open.
inline bool openFirstMenu() {
    pressAndReleaseAlt();
    press(Qt::Key_Down);
    return QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
}

// A menu entry reached from the keyboard: the first menu opened, then the entry's
// letter typed triggers it once; an entry that opens a dialog gets it closed, and no
// other modal window turns up.
inline void checkMenuEntryByItsLetter(QAction* entry, const QString& letter, bool opensDialog) {
    QSignalSpy triggered(entry, &QAction::triggered);
    ModalAnswers dialogs(opensDialog ? QList<ModalAnswers::Answer>{&ModalAnswers::closeModal}
                                     : QList<ModalAnswers::Answer>{});
    QVERIFY(openFirstMenu());
    type(letter);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(dialogs.allAnswered());
    QCOMPARE(dialogs.unexpected(), QStringList());
}

// Texts of one scope (a menu; or a window's menu titles and buttons, which Alt and a
// letter reach) that have no mnemonic, or share one with an earlier text.
inline QStringList mnemonicFaults(const QStringList& texts) {
    QStringList faults;
    QHash<int, QString> taken;
    for (const QString& text : texts) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        if (mnemonic.isEmpty()) {
            faults << QStringLiteral("no mnemonic: ") + text;
            continue;
        }
        const int key = mnemonic[0].toCombined();
        if (taken.contains(key))
            faults << QStringLiteral("same letter: %1, %2").arg(taken[key], text);
        else
            taken.insert(key, text);
    }
    return faults;
}

inline QStringList mnemonicFaults(const QMainWindow& window) {
    QStringList windowScope;
    QStringList faults;
    for (const QAction* title : window.menuBar()->actions()) {
        windowScope << title->text();
        QStringList entries;
        for (const QAction* entry : title->menu()->actions()) {
            if (!entry->isSeparator())
                entries << entry->text();
        }
        faults << mnemonicFaults(entries);
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        windowScope << button->text();
    return faults << mnemonicFaults(windowScope);
}

} // namespace KeyboardInput
