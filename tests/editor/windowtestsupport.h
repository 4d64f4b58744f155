#pragma once
// Driving the Editor's real window: finding its controls by name, typing, and the
// answers a user gives to the modal dialogs it opens (see ModalAnswers).

#include "modalanswer.h"
#include "textbox.h"

#include <QAction>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>

namespace EditorTest {

// A control the window must have: a missing one stops the test with its name rather than
// crashing it.
template <typename Control> Control* control(const QWidget* window, const QString& name) {
    auto* found = window->findChild<Control*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The window's question list as a user sees it: its entries ("12. text", read here
// without the number, which must be the entry's place in the file), the one selected,
// and the choice of an entry as a click on it makes it.
class ListDriver {
public:
    explicit ListDriver(const QWidget* window)
        : m_view(window->findChild<QListView*>(QStringLiteral("QuestionsList"))) {}

    const ListDriver* operator->() const { return this; } // reads like the view's pointer
    QListView* view() const { return m_view; }

    int count() const { return m_view->model()->rowCount(); }
    QString itemText(int row) const {
        const QString shown = m_view->model()->index(row, 0).data().toString();
        const QString number = shown.section(QStringLiteral(". "), 0, 0);
        return shown.mid(number.size() + 2);
    }
    int number(int row) const {
        return m_view->model()->index(row, 0).data().toString().section('.', 0, 0).toInt();
    }
    int currentIndex() const {
        const QModelIndex current = m_view->selectionModel()->currentIndex();
        return current.isValid() && m_view->selectionModel()->isSelected(current) ? current.row()
                                                                                  : -1;
    }
    void setCurrentIndex(int row) const { m_view->setCurrentIndex(m_view->model()->index(row, 0)); }

private:
    QListView* m_view;
};

inline ListDriver questionList(const QWidget* window) {
    return ListDriver(window);
}

// The path the window shows beside its title.
inline QString shownPath(const QWidget* window) {
    return window->findChild<QLabel*>(QStringLiteral("ShowFile"))->toolTip();
}

// Replaces a box's whole text as a paste over it does.
inline void replaceText(TextBox* box, const QString& text) {
    box->selectAll();
    box->insertPlainText(text);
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
