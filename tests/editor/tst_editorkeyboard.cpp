// The Editor without a mouse: a whole session from New to Exit by keys alone, the
// dialog answered by typing into it, and a mnemonic of its own for every command.

#include "editortestsupport.h"
#include "editorwindow.h"
#include "keyboardinput.h"
#include "modalanswer.h"
#include "windowtestsupport.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace EditorTest;
using namespace KeyboardInput;

class EditorKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholeSessionByKeysAlone();
    void menuEntryByItsLetter_data();
    void menuEntryByItsLetter();
    void everyCommandHasAMnemonicOfItsOwn();

private:
    QString focusName() const { return focused() ? focused()->objectName() : QString(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Editor::Form1> m_form;
};

void EditorKeyboardTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("HOME", m_dir->path().toLocal8Bit());
    qputenv("TEMP", m_dir->path().toLocal8Bit());
    QVERIFY(QDir::setCurrent(m_dir->path())); // where the first file dialog opens
    m_form = std::make_unique<Editor::Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void EditorKeyboardTest::cleanup() {
    m_form.reset();
}

void EditorKeyboardTest::wholeSessionByKeysAlone() {
    // Another test is open, so that "Создать" has something to clear; the focus is on
    // its list.
    const QString other = m_dir->filePath(QStringLiteral("other.qva"));
    QVERIFY(writeBytes(other, questionFileBytes({{"Старый вопрос", {"1", "2", "3", "4"}, "1"}})));
    m_form->OpenPath(other);
    const auto list = questionList(m_form.get());
    QCOMPARE(list->count(), 1);
    QCOMPARE(focusName(), QStringLiteral("QuestionsList"));

    // New, by its standard key (the menu's letters have a test of their own).
    press(QKeySequence(QKeySequence::New));
    QCOMPARE(list->count(), 0);
    QCOMPARE(shownPath(m_form.get()), QString());

    // Add, by the button's mnemonic (a button pressed by its mnemonic shows itself
    // pressed for a moment first); the new question's text is typed first.
    type(QStringLiteral("д"), Qt::AltModifier);
    QTRY_COMPARE(list->count(), 1);
    QCOMPARE(focusName(), QStringLiteral("QName"));
    type(QStringLiteral("Столица Италии?"));

    // Tab follows the window from top to bottom: each answer and the option that marks
    // it right, the button that adds an answer, the boxes for several right answers and
    // for keeping the answers in place, then round to the search, the
    // list and its two buttons; Space marks "Рим".
    const QStringList answers = {"Москва", "Париж", "Берлин", "Рим"};
    for (int k = 0; k < 4; ++k) {
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Answ_%1").arg(k));
        type(answers[k]);
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("RQ_%1").arg(k));
    }
    press(Qt::Key_Space);
    QVERIFY(m_form->findChild<QRadioButton*>("RQ_3")->isChecked());
    for (const char* control : {"AddAnswer", "SeveralRight", "FixedAnswers", "Search",
                                "QuestionsList", "AddQuestion", "DeleteQuestion", "QName"}) {
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QString::fromLatin1(control));
    }

    // Save by Ctrl+S: the file was never saved, so it asks for a name, typed into the
    // dialog without its extension.
    ModalAnswers dialogs({[](QWidget* dialog) {
        QVERIFY(activate(dialog));
        QTRY_VERIFY(dialog->isAncestorOf(focused()));
        QVERIFY(qobject_cast<QLineEdit*>(focused())); // the name box
        type(QStringLiteral("столицы"));
        press(Qt::Key_Return);
    }});
    press(QKeySequence(QKeySequence::Save));
    QVERIFY(dialogs.allAnswered());
    QCOMPARE(dialogs.unexpected(), QStringList());
    const QString saved = m_dir->filePath(QStringLiteral("столицы.QVA"));
    QCOMPARE(shownPath(m_form.get()), saved);
    QVERIFY(activate(m_form.get()));

    // Exit through the menu: Alt highlights "Файл", Down opens it, "в" picks "Выход".
    // Nothing is left to ask about.
    ModalAnswers none({});
    QVERIFY(openFirstMenu());
    type(QStringLiteral("в"));
    QVERIFY(!m_form->isVisible());
    QCOMPARE(none.unexpected(), QStringList());

    // The file holds the question as typed, with "Рим" as the right answer.
    const FourAnswerColumns set = readBack(saved);
    QCOMPARE(set.QuestionNames, QStringList{"Столица Италии?"});
    for (int k = 0; k < 4; ++k)
        QCOMPARE(set.answers(k), QStringList{answers[k]});
    QCOMPARE(set.RightAnswers, QStringList{"3"});
}

void EditorKeyboardTest::menuEntryByItsLetter_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("dialog"); // the entry's file dialog opens, and is cancelled
    QTest::newRow("Создать") << "с"
                             << "CreateFileMenu" << false;
    QTest::newRow("Открыть") << "о"
                             << "OpenFileMenu" << true;
    QTest::newRow("Сохранить") << "х" // no file yet: it asks for a name
                               << "SaveFileMenu" << true;
    QTest::newRow("Сохранить как...") << "к"
                                      << "SaveFileAsMenu" << true;
    QTest::newRow("Выход") << "в"
                           << "ExitMenu" << false;
}

void EditorKeyboardTest::menuEntryByItsLetter() {
    QFETCH(QString, letter);
    QFETCH(QString, entry);
    QFETCH(bool, dialog);
    checkMenuEntryByItsLetter(m_form->findChild<QAction*>(entry), letter, dialog);
}

void EditorKeyboardTest::everyCommandHasAMnemonicOfItsOwn() {
    QCOMPARE(mnemonicFaults(*m_form), QStringList());
}

QTEST_MAIN(EditorKeyboardTest)
#include "tst_editorkeyboard.moc"
