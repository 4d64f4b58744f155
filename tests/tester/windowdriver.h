#pragma once
// Driving QVA's real window in a test: its controls by name, typing, the menu
// commands, and the file dialog answered as a user answers it.

#include "modalanswer.h"
#include "questionframe.h"
#include "testwindow.h"
#include "wrappingoption.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace TesterTest {

class WindowDriver {
public:
    explicit WindowDriver(Tester::Form1& window) : m_window(window) {}

    template <typename Control> Control* find(const QString& name) const {
        auto* control = m_window.findChild<Control*>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    QLineEdit* box(const QString& name) const { return find<QLineEdit>(name); }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
    QuestionFrame* question() const { return find<QuestionFrame>("Question"); }
    WrappingOption* option(int slot) const {
        return find<WrappingOption>(QString("AnsW_%1").arg(slot));
    }
    QAction* menu(const QString& name) const { return find<QAction>(name); }
    // A control's place in the window's client area.
    QRect clientRect(const QWidget* control) const {
        return {control->mapTo(m_window.centralWidget(), QPoint(0, 0)), control->size()};
    }

    // Types a text key by key (QTest::keyClicks knows Latin keys only).
    static void type(QWidget* widget, const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Registration: the three details typed into their boxes.
    void register_(const QString& first, const QString& second, const QString& group) const {
        type(box("FirstName"), first);
        type(box("SecondName"), second);
        type(box("FromGroup"), group);
    }

    void choose(int slot) const { QTest::mouseClick(option(slot), Qt::LeftButton); }
    void next() const { QTest::mouseClick(button("NextQ"), Qt::LeftButton); }

    // The names of the controls shown, besides ShowFile and QNum; an answer shows
    // where its frame does.
    QStringList shown() const {
        static const QStringList names = {
            "Cancel",    "NextQ",     "Question", "AnsW_0", "AnsW_1",     "AnsW_2",
            "AnsW_3",    "AnsW_4",    "AnsW_5",   "AnsW_6", "AnsW_7",     "AnsW_8",
            "AnsW_9",    "Label1",    "Label2",   "Label3", "FirstName",  "SecondName",
            "FromGroup", "StartTest", "ScoreCap", "ScoreL", "NextStudent"};
        QStringList result;
        for (const QString& name : names) {
            if (find<QWidget>(name)->isVisibleTo(&m_window))
                result << name;
        }
        return result;
    }

private:
    Tester::Form1& m_window;
};

inline const QStringList EmptyState = {};
inline const QStringList RegistrationState = {"Label1",     "Label2",    "Label3",   "FirstName",
                                              "SecondName", "FromGroup", "StartTest"};
inline const QStringList TestingState = {"Cancel", "NextQ",  "Question", "AnsW_0",
                                         "AnsW_1", "AnsW_2", "AnsW_3"};
inline const QStringList ResultState = {"Label1",    "Label2",     "Label3",
                                        "FirstName", "SecondName", "FromGroup",
                                        "ScoreCap",  "ScoreL",     "NextStudent"};

// Answers for the file dialog: the path put into its name box and Return; or cancel.
inline ModalAnswers::Answer chooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog, "expected the file dialog");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

inline void cancelDialog(QWidget* modal) {
    QVERIFY2(qobject_cast<QFileDialog*>(modal), "expected the file dialog");
    QTest::keyClick(modal, Qt::Key_Escape);
}

} // namespace TesterTest
