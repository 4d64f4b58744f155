// QVA without a mouse: a whole test by keys alone, from opening the file through the
// menu to Exit, the file dialog answered by typing a name; each File entry by its letter;
// a mnemonic of its own for every command.

#include "appfont.h"
#include "keyboardinput.h"
#include "testersupport.h"
#include "translation.h"
#include "windowdriver.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

using namespace TesterTest;
using namespace KeyboardInput;

class TesterKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wholeTestByKeysAlone();
    void menuEntryByItsLetter_data();
    void menuEntryByItsLetter();
    void everyCommandHasAMnemonicOfItsOwn();

private:
    QString focusName() const { return focused() ? focused()->objectName() : QString(); }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<Tester::Form1> m_window;
    std::unique_ptr<WindowDriver> m_ui;
};

void TesterKeyboardTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(Translation::installQtRussian(*qApp));
    AppFont::apply();
}

void TesterKeyboardTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    useAsHomeWithoutSettings(*m_home);
    QVERIFY(QDir::setCurrent(m_home->path())); // where the file dialog opens
    m_window = std::make_unique<Tester::Form1>();
    m_ui = std::make_unique<WindowDriver>(*m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TesterKeyboardTest::cleanup() {
    m_ui.reset();
    m_window.reset();
    m_home.reset();
}

void TesterKeyboardTest::wholeTestByKeysAlone() {
    QVERIFY(
        writeBytes(m_home->filePath("тест.qva"), questionFileBytes(numberedQuestions({"1", "0"}))));

    // Open through the menu by its letter; the name typed into the dialog.
    ModalAnswers dialogs({[](QWidget* dialog) {
        QVERIFY(activate(dialog));
        QTRY_VERIFY(dialog->isAncestorOf(focused()));
        QVERIFY(qobject_cast<QLineEdit*>(focused())); // the name box
        type(QStringLiteral("тест.qva"));
        press(Qt::Key_Return);
    }});
    QVERIFY(openFirstMenu());
    type(QStringLiteral("о"));
    QVERIFY(dialogs.allAnswered());
    QCOMPARE(dialogs.unexpected(), QStringList());
    QCOMPARE(m_ui->shown(), RegistrationState);
    QVERIFY(activate(m_window.get()));

    // The details, box after box by Tab; Start by its mnemonic.
    QCOMPARE(focusName(), QStringLiteral("FirstName"));
    type(QStringLiteral("Анна"));
    press(Qt::Key_Tab);
    type(QStringLiteral("Петрова"));
    press(Qt::Key_Tab);
    type(QStringLiteral("9Б"));
    type(QStringLiteral("н"), Qt::AltModifier);
    QTRY_COMPARE(m_ui->shown(), TestingState);
    QCOMPARE(focusName(), QStringLiteral("AnsW_0"));

    // Tab passes the disabled "Далее" to "Отмена", Shift+Tab comes back to the answers;
    // none being chosen, Right chooses the first, again the second; Enter confirms it.
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Cancel"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("AnsW_0"));
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    QVERIFY(m_ui->option(1)->isChecked());
    press(Qt::Key_Return);
    QCOMPARE(m_ui->label("QNum")->text(), QStringLiteral("Вопрос №2 из 2:"));

    // Nothing chosen again: Left chooses the last, Right from there the first; "Далее"
    // by its mnemonic.
    press(Qt::Key_Left);
    QVERIFY(m_ui->option(3)->isChecked());
    press(Qt::Key_Right);
    QVERIFY(m_ui->option(0)->isChecked());
    type(QStringLiteral("д"), Qt::AltModifier);
    QTRY_COMPARE(m_ui->shown(), ResultState);
    QCOMPARE(m_ui->label("QNum")->text(), QStringLiteral("Правильных ответов: 2"));
    QTRY_VERIFY(readBytes(m_home->filePath("QVA.txt")).contains("Анна Петрова, 9Б"));

    // Exit through the menu by its letter.
    QVERIFY(openFirstMenu());
    type(QStringLiteral("в"));
    QTRY_VERIFY(!m_window->isVisible());
}

void TesterKeyboardTest::menuEntryByItsLetter_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("dialog"); // the entry's file dialog opens, and is cancelled
    QTest::newRow("Открыть") << "о"
                             << "OpenMenu" << true;
    QTest::newRow("Выход") << "в"
                           << "ExitMenu" << false;
}

void TesterKeyboardTest::menuEntryByItsLetter() {
    QFETCH(QString, letter);
    QFETCH(QString, entry);
    QFETCH(bool, dialog);
    checkMenuEntryByItsLetter(m_ui->menu(entry), letter, dialog);
}

void TesterKeyboardTest::everyCommandHasAMnemonicOfItsOwn() {
    QCOMPARE(mnemonicFaults(*m_window), QStringList());
}

QTEST_MAIN(TesterKeyboardTest)
#include "tst_testerkeyboard.moc"
