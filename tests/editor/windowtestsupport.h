#pragma once
// Driving the Editor's real window: finding its controls by name, typing, and the
// answers a user gives to the modal dialogs it opens (see ModalAnswers).

#include "modalanswer.h"

#include <QAction>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace EditorTest {

template <typename Control> Control* control(const QWidget* window, const QString& name) {
    return window->findChild<Control*>(name);
}

// Types a text key by key, as a keyboard would; QTest::keyClicks knows Latin keys only.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Runs a menu entry of the window by its object name.
inline void trigger(const QWidget* window, const char* name) {
    auto* entry = window->findChild<QAction*>(QString::fromLatin1(name));
    QVERIFY2(entry, name);
    entry->trigger();
}

// The file dialog's answer: the path typed into its name box and Enter; "" cancels.
// (Typed key by key, a path would pop up the completer, which takes the Enter.) Enter
// is posted, to arrive once the answer has returned: it may open a question of its own
// (replace the file?), and a timer's handler is never run again while it still runs.
inline ModalAnswers::Answer typePath(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog, modal->metaObject()->className());
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QCoreApplication::postEvent(
            name, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    };
}

inline ModalAnswers::Answer press(QMessageBox::StandardButton button,
                                  ModalAnswers::Seen* seen = nullptr) {
    return ModalAnswers::press(button, seen);
}

// Every answer was given and no other modal window came up.
#define QVA_VERIFY_ANSWERED(answers)                                                               \
    do {                                                                                           \
        QCOMPARE((answers).unexpected(), QStringList());                                           \
        QVERIFY((answers).allAnswered());                                                          \
    } while (false)

} // namespace EditorTest
