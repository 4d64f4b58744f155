// QVA's real window driven through its controls, with the real file dialog and message
// boxes answered as a user would: the road of a test to the log line, refusals, the
// interruptions, and the window's layout.

#include "appfont.h"
#include "keyboardaccess.h"
#include "testersupport.h"
#include "testfile.h"
#include "translation.h"
#include "windowdriver.h"

#include <QLocale>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <sys/stat.h>

using namespace TesterTest;

namespace {

// The one moment these tests know: init() hands it to the window as its clock. logLine() spells
// the same time as the literal "10:05:42", so changing the time here means changing it there too.
const QDateTime testClock(QDate(2026, 12, 22), QTime(10, 5, 42));

// Builds the whole expected content of the log file, not just a line to look for, so comparing it
// with the file also proves that exactly one line was written. The date follows the system
// locale's short format, as a fixed spelling would fail on a machine with another locale. The
// fields are parted by TABs and the line ends in CR LF, encoded as UTF-8.
QByteArray logLine(const QString& names, int right, const QString& grade) {
    return (QLocale::system().toString(testClock.date(), QLocale::ShortFormat) + " 10:05:42 - " +
            names + "\tПравильных ответов: " + QString::number(right) + "\tОценка: " + grade +
            "\r\n")
        .toUtf8();
}

// Reads only the first four options, as the questions used here have four answers; the window
// itself holds ten option controls, as the Tab order checked in the layout test shows.
QStringList captions(const WindowDriver& ui) {
    QStringList result;
    for (int k = 0; k < 4; ++k)
        result << ui.option(k)->caption();
    return result;
}

} // namespace

// Each test, and each data row, gets its own temporary home, window and driver from init(), so no
// log line or window state passes from one to the next. Tests act through the driver and then
// compare the shown controls with the log file's bytes. A ModalAnswers with the replies in order
// has to exist before the action that raises a dialog, because the dialog is handled while that
// action runs or soon after. Afterwards allAnswered() tells that every expected dialog came, and
// unexpected() that no other did.
class TestWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these three slots by name: initTestCase() runs once before everything, init()
    // and cleanup() around each test function and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void roadOfATestEndsInTheLogLine();
    // A slot ending in _data only fills the table for the slot of the same name without the
    // suffix, which then runs once per row. Renaming one of a pair without the other breaks the
    // link.
    void refusedFileLeavesTheWindowEmpty_data();
    void refusedFileLeavesTheWindowEmpty();
    void fileNotReadIsNamedWithTheReason_data();
    void fileNotReadIsNamedWithTheReason();
    void cancelAsksAndLogsTheInterruptedTest_data();
    void cancelAsksAndLogsTheInterruptedTest();
    void openDuringATestAsksFirst_data();
    void openDuringATestAsksFirst();
    void cancellingTheOpenDialogAfterAResultKeepsIt();
    void startNeedsEveryDetail_data();
    void startNeedsEveryDetail();
    void closingDuringATestAsksFirst_data();
    void closingDuringATestAsksFirst();
    void closingOutsideATestAsksNothing();
    void logFailureIsReportedAfterTheResultIsShown();
    void nextIsEnabledExactlyWhileAnOptionIsSelected();
    void windowIsLaidOutInTwips();

private:
    QString writeTest(const QString& name, const QList<QByteArray>& rights);
    void openThroughTheMenu(const QString& path);
    void startTest(const QList<QByteArray>& rights);
    QString logPath() const { return m_home->filePath("QVA.txt"); }
    // Kept out of the slots section on purpose of use: Qt Test would run a private slot without
    // parameters as a test of its own. The two belong together, as the names in the "answer"
    // column are what answerStopQuestion() understands.
    static void stopQuestionAnswers();
    static ModalAnswers::Answer answerStopQuestion(const QString& answer, ModalAnswers::Seen* seen);

    // The order matters: members are destroyed from the last to the first, so the driver goes
    // before the window it was built on, and the window before the folder holding its files.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<Tester::Form1> m_window;
    std::unique_ptr<WindowDriver> m_ui;
};

// Runs once, before any window is made. A failed check here stops the whole run, so no test goes
// on with untranslated texts.
void TestWindowTest::initTestCase() {
    // The tests close and destroy their windows one after another; without this, closing the last
    // visible one would ask the application to quit while tests are still to run.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(Translation::installQtRussian(*qApp));
    AppFont::apply();
}

// The surroundings are prepared first and the window made last, so that whatever it looks up while
// being built already points into the temporary folder.
void TestWindowTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // Both variables and the current directory lead to the same temporary folder, which keeps the
    // log where logPath() expects it and away from the real home.
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("TEMP", QFile::encodeName(m_home->path()));
    Spool::UseFolderInThisProcess(m_home->filePath("spool")); // none: a line not written is lost
    QDir::setCurrent(m_home->path());
    m_window = std::make_unique<Tester::Form1>();
    // Set before the test body runs, so that no log line can carry the real time.
    m_window->setClock([] { return testClock; });
    m_ui = std::make_unique<WindowDriver>(*m_window);
    m_window->show();
    // Focus and key handling depend on the window being active. If it does not become active, the
    // check fails here and the test body is not run.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// Undoes init() in reverse: the driver refers to the window, and the window may use files in the
// folder, which is deleted with its QTemporaryDir.
void TestWindowTest::cleanup() {
    m_ui.reset();
    m_window.reset();
    m_home.reset();
}

// Writes one numbered question for each entry of `rights`, the entry being its right answer as
// stored in the file: {"0", "1"} gives two questions whose right slots are the first and the
// second.
QString TestWindowTest::writeTest(const QString& name, const QList<QByteArray>& rights) {
    QString path = m_home->filePath(name);
    // QVERIFY returns without a value on failure, so it cannot stand in a function that returns a
    // path; qFatal ends the run instead.
    if (!writeBytes(path, questionFileBytes(numberedQuestions(rights))))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The dialog is answered while trigger() runs, so both checks can follow at once. A failed check
// leaves only this helper: the failure is recorded, but the calling test goes on.
void TestWindowTest::openThroughTheMenu(const QString& path) {
    ModalAnswers answers({chooseFile(path)});
    m_ui->menu("OpenMenu")->trigger();
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.unexpected(), QStringList());
}

// Brings the window to the first question with nothing chosen yet. The file is opened by its path,
// so no dialog needs an answer here.
void TestWindowTest::startTest(const QList<QByteArray>& rights) {
    m_window->OpenPath(writeTest("test.qva", rights));
    m_ui->register_("Анна", "Петрова", "9Б");
    QTest::mouseClick(m_ui->button("StartTest"), Qt::LeftButton);
    QCOMPARE(m_ui->shown(), TestingState);
}

void TestWindowTest::roadOfATestEndsInTheLogLine() {
    // The file as the Windows tools wrote it: Windows-1251, CR LF.
    const QString path = m_home->filePath("windows.qva");
    // A copy is opened, which leaves the shared test data alone and gives the path in ShowFile a
    // known value.
    QVERIFY(QFile::copy(QVA_TEST_DATA "/windows-tools-cp1251.qva", path));
    QCOMPARE(m_ui->shown(), EmptyState);

    openThroughTheMenu(path);
    QCOMPARE(m_ui->shown(), RegistrationState);
    QCOMPARE(m_ui->box("ShowFile")->text(), path);
    QCOMPARE(m_ui->label("QNum")->text(), QString("Количество вопросов в тесте: 3"));
    QCOMPARE(m_window->focusWidget(), m_ui->box("FirstName"));

    m_ui->register_("Анна", "Петрова", "9Б");
    QTest::keyClick(m_ui->box("FromGroup"), Qt::Key_Return); // StartTest is the default
    QCOMPARE(m_ui->shown(), TestingState);
    QCOMPARE(m_ui->label("QNum")->text(), QString("Вопрос №1 из 3:"));
    QCOMPARE(m_ui->question()->caption(), QString("2+2=?"));
    QCOMPARE(captions(*m_ui), QStringList({"3", "4", "5", "22"}));
    QCOMPARE(m_window->focusWidget(), m_ui->option(0)); // none chosen: see the arrows' tests
    QVERIFY(m_ui->box("FirstName")->isReadOnly());

    m_ui->choose(1); // right
    m_ui->next();
    QCOMPARE(m_ui->label("QNum")->text(), QString("Вопрос №2 из 3:"));
    QCOMPARE(m_ui->question()->caption(), QString("Столица России?"));
    QCOMPARE(captions(*m_ui), QStringList({"Москва", "Казань", "Тверь", "Сочи"}));
    m_ui->choose(3); // wrong
    m_ui->next();
    QCOMPARE(m_ui->question()->caption(), QString("Сколько дней в неделе?"));
    m_ui->choose(2);                                  // right
    QTest::keyClick(m_ui->option(2), Qt::Key_Return); // NextQ is the default now

    QCOMPARE(m_ui->shown(), ResultState);
    // Slots 1 and 2 were right for the first and third questions, slot 3 wrong for the second,
    // hence 2. The grade is 2 / 3 * 5 = 3.33, rounded to 3.
    QCOMPARE(m_ui->label("QNum")->text(), QString("Правильных ответов: 2"));
    QCOMPARE(m_ui->label("ScoreL")->text(), QString("3"));
    QCOMPARE(m_ui->box("SecondName")->text(), QString("Петрова"));
    // The result can be on screen before the line is in the file, so the comparison is repeated
    // until it holds or the time runs out.
    QTRY_COMPARE(readBytes(logPath()), logLine("Анна Петрова, 9Б", 2, "3"));
}

void TestWindowTest::refusedFileLeavesTheWindowEmpty_data() {
    QTest::addColumn<QByteArray>("content"); // "missing" for no file at all
    QTest::addColumn<QString>("message");    // empty: refused without one
    const QString refusal = "Обнаружена ошибка в файле с вопросами! Загрузка вопросов невозможна!";
    // The file counts answers from 0 and the message from 1: "3" is the last valid value, shown as
    // answer 4, so "4" is the first one past the end.
    QTest::newRow("fourth right answer 4")
        << questionFileBytes(numberedQuestions({"0", "1", "2", "4"}))
        << refusal + "\nВопрос №4 «Вопрос 4»: правильный ответ не один из ответов 1–4.";
    QTest::newRow("fourth right answer empty")
        << questionFileBytes(numberedQuestions({"0", "1", "2", ""}))
        << refusal + "\nВопрос №4 «Вопрос 4»: правильный ответ не указан.";
    // A long text is quoted by its start, its runs of blanks and TABs made one blank.
    QList<TestFiles::FileQuestion> longText = numberedQuestions({"1", "5"});
    // Only the "5" makes this question wrong; its text tests the quoting. The TAB and the blanks
    // around it become one blank first, then 40 characters are kept, which cuts the text after
    // "был ос".
    longText[1].text = "Какой из городов\t  стоит на Волге и был основан раньше всех остальных?";
    QTest::newRow("a long question refused")
        << questionFileBytes(longText)
        << refusal + "\nВопрос №2 «Какой из городов стоит на Волге и был ос…»: "
                     "правильный ответ не один из ответов 1–4.";
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("missing file") << QByteArray("missing") << QString();
}

void TestWindowTest::refusedFileLeavesTheWindowEmpty() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // A good file is opened first, so the checks at the end show that a refusal also clears what
    // was there, not merely that an untouched window is empty.
    m_window->OpenPath(writeTest("good.qva", {"0"}));
    QCOMPARE(m_ui->shown(), RegistrationState);

    const QString path = m_home->filePath("bad.qva");
    // "missing" is a marker rather than content: nothing is written, and the dialog is given a
    // path that does not exist.
    if (content != "missing")
        QVERIFY(writeBytes(path, content));
    ModalAnswers::Seen seen;
    // The file dialog comes first and the message box second. For a row without a message only the
    // dialog is listed, so a box that appeared all the same would be caught by unexpected().
    QList<ModalAnswers::Answer> expected{chooseFile(path)};
    if (!message.isEmpty())
        expected << ModalAnswers::press(QMessageBox::Ok, &seen);
    ModalAnswers answers(expected);
    m_ui->menu("OpenMenu")->trigger();
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.unexpected(), QStringList());
    if (!message.isEmpty()) {
        QCOMPARE(seen.title, QString("Brevano"));
        QCOMPARE(seen.text, message);
        QCOMPARE(seen.icon, QMessageBox::Critical);
    }
    QCOMPARE(m_ui->shown(), EmptyState);
    QCOMPARE(m_ui->box("ShowFile")->text(), QString());
    QCOMPARE(m_ui->label("QNum")->text(), QString());
}

void TestWindowTest::fileNotReadIsNamedWithTheReason_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString notAFile = "это не обычный файл, а папка, канал или устройство";
    QTest::newRow("a folder") << "folder" << notAFile;
    QTest::newRow("a FIFO") << "fifo" << notAFile;
    QTest::newRow("far above any question file") << "300 MB"
                                                 << "файл слишком велик для файла с вопросами";
}

// As when the file is named on the command line: the reading refuses it without
// touching its content, and the student learns which file and why.
void TestWindowTest::fileNotReadIsNamedWithTheReason() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    m_window->OpenPath(writeTest("good.qva", {"0"}));
    const QString path = m_home->filePath("bad.qva");
    // Each branch puts something different under the same name. Opening a FIFO that nobody writes
    // to would normally block, so a reader that did not look at the kind of file first would hang
    // the test.
    if (kind == "folder")
        QVERIFY(QDir(m_home->path()).mkdir("bad.qva"));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
    else
        QVERIFY(writeBytes(path, "[") && QFile::resize(path, 300 << 20)); // sparse

    ModalAnswers::Seen seen;
    // No file dialog is listed, as OpenPath() is called directly; the message box is the single
    // thing to answer.
    ModalAnswers answers({ModalAnswers::press(QMessageBox::Ok, &seen)});
    m_window->OpenPath(path);
    QVERIFY(answers.allAnswered());
    QCOMPARE(seen.title, QString("Brevano"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, "Файл с вопросами «" + path + "» не открыт: " + reason + ".");
    QCOMPARE(m_ui->shown(), EmptyState);
    QCOMPARE(m_ui->box("ShowFile")->text(), QString());
}

// How the stop question is answered; Enter and Escape take "Нет", so that a key pressed
// by mistake never ends a test.
void TestWindowTest::stopQuestionAnswers() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Да") << "Да" << true;
    QTest::newRow("Нет") << "Нет" << false;
    QTest::newRow("Enter") << "Enter" << false;
    QTest::newRow("Escape") << "Escape" << false;
}

// Turns a name from the table into an action on the box: Enter and Escape are sent as keys to try
// the default and the escape button, the others press a button. A name not listed here presses
// "Нет".
ModalAnswers::Answer TestWindowTest::answerStopQuestion(const QString& answer,
                                                        ModalAnswers::Seen* seen) {
    if (answer == "Enter" || answer == "Escape")
        return ModalAnswers::key(answer == "Enter" ? Qt::Key_Return : Qt::Key_Escape, seen);
    return ModalAnswers::press(answer == "Да" ? QMessageBox::Yes : QMessageBox::No, seen);
}

void TestWindowTest::cancelAsksAndLogsTheInterruptedTest_data() {
    stopQuestionAnswers();
}

void TestWindowTest::cancelAsksAndLogsTheInterruptedTest() {
    QFETCH(QString, answer);
    QFETCH(bool, yes);
    startTest({"0", "0", "0", "0"});
    m_ui->choose(0);
    m_ui->next();
    m_ui->choose(0);
    m_ui->next(); // two right so far
    // Chosen but not confirmed with NextQ. It must not enter the count if the test is stopped, and
    // must still be selected if it goes on.
    m_ui->choose(2);

    ModalAnswers::Seen seen;
    ModalAnswers answers({answerStopQuestion(answer, &seen)});
    QTest::mouseClick(m_ui->button("Cancel"), Qt::LeftButton);
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.unexpected(), QStringList());
    QCOMPARE(seen.title, QString("Brevano"));
    QCOMPARE(seen.text, QString("Вы уверены, что хотите остановить тестирование?"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.buttons, QStringList({"Да", "Нет"}));

    // With "Да" the log has 2 right answers, those confirmed before the stop, and the text for an
    // interrupted test in place of a grade.
    if (yes) {
        QCOMPARE(m_ui->shown(), EmptyState);
        QCOMPARE(m_ui->box("ShowFile")->text(), QString());
        QCOMPARE(m_ui->label("QNum")->text(), QString());
        QTRY_COMPARE(readBytes(logPath()), logLine("Анна Петрова, 9Б", 2, "Тест прерван!"));
        return;
    }
    // The test goes on exactly where it was.
    QCOMPARE(m_ui->shown(), TestingState);
    QCOMPARE(m_ui->label("QNum")->text(), QString("Вопрос №3 из 4:"));
    QVERIFY(m_ui->option(2)->isChecked());
    QVERIFY(m_ui->button("NextQ")->isEnabled());
    QVERIFY(!QFile::exists(logPath()));
    // Confirms the kept choice of slot 2, which is wrong, and then a right one for the last
    // question: 3 of 4 right, 3 / 4 * 5 = 3.75, rounded to 4.
    m_ui->next();
    m_ui->choose(0);
    m_ui->next();
    QTRY_COMPARE(readBytes(logPath()), logLine("Анна Петрова, 9Б", 3, "4"));
}

void TestWindowTest::openDuringATestAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestWindowTest::openDuringATestAsksFirst() {
    QFETCH(bool, yes);
    startTest({"1", "1"});
    m_ui->choose(1);
    m_ui->next();
    // Three questions against the running test's two, so the count shown later tells which file is
    // loaded.
    const QString other = writeTest("other.qva", {"0", "1", "2"});

    QByteArray logWhenTheDialogOpened;
    QList<ModalAnswers::Answer> expected{
        ModalAnswers::press(yes ? QMessageBox::Yes : QMessageBox::No)};
    if (yes) {
        // Wraps the usual file choice to read the log at the moment the dialog is up. Reading it
        // after the test would not show that the interruption was logged before the dialog opened.
        // The lambda refers to locals, which are declared before `answers` and so outlive it.
        expected << [&](QWidget* dialog) {
            logWhenTheDialogOpened = readBytes(logPath());
            chooseFile(other)(dialog);
        };
    }
    ModalAnswers answers(expected);
    m_ui->menu("OpenMenu")->trigger();
    QTRY_VERIFY(answers.allAnswered());            // the dialog opens once the line is written
    QCOMPARE(answers.unexpected(), QStringList()); // "no" opens no dialog

    if (yes) {
        QCOMPARE(logWhenTheDialogOpened, logLine("Анна Петрова, 9Б", 1, "Тест прерван!"));
        QCOMPARE(m_ui->shown(), RegistrationState);
        QCOMPARE(m_ui->label("QNum")->text(), QString("Количество вопросов в тесте: 3"));
        // The new file starts a new registration: the former student's name is gone and the box,
        // read-only during the test, can be edited again.
        QCOMPARE(m_ui->box("FirstName")->text(), QString());
        QVERIFY(!m_ui->box("FirstName")->isReadOnly());
    } else {
        QCOMPARE(m_ui->shown(), TestingState);
        QCOMPARE(m_ui->label("QNum")->text(), QString("Вопрос №2 из 2:"));
        QCOMPARE(m_ui->question()->caption(), QString("Вопрос 2"));
        QVERIFY(!QFile::exists(logPath()));
    }
}

void TestWindowTest::cancellingTheOpenDialogAfterAResultKeepsIt() {
    startTest({"2"});
    m_ui->choose(2);
    m_ui->next();
    QCOMPARE(m_ui->shown(), ResultState);

    // Only the file dialog is expected: a finished test has nothing to interrupt, so no stop
    // question may come before it.
    ModalAnswers answers({cancelDialog});
    m_ui->menu("OpenMenu")->trigger();
    QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(m_ui->shown(), ResultState);
    QCOMPARE(m_ui->label("QNum")->text(), QString("Правильных ответов: 1"));
    QCOMPARE(m_ui->label("ScoreL")->text(), QString("5"));
    // Needs no waiting, as the dialog opens only once the line is written.
    QCOMPARE(readBytes(logPath()), logLine("Анна Петрова, 9Б", 1, "5"));
}

void TestWindowTest::startNeedsEveryDetail_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("said");  // empty: the test starts
    QTest::addColumn<QString>("focus"); // where the focus goes after the message
    QTest::newRow("no first name") << ""
                                   << "Петрова"
                                   << "9Б"
                                   << "Введите имя."
                                   << "FirstName";
    QTest::newRow("no surname") << "Анна"
                                << ""
                                << "9Б"
                                << "Введите фамилию."
                                << "SecondName";
    QTest::newRow("no group") << "Анна"
                              << "Петрова"
                              << ""
                              << "Введите группу."
                              << "FromGroup";
    // With several details missing a single message appears, for the first in the order name,
    // surname, group.
    QTest::newRow("none: the first one is said") << ""
                                                 << ""
                                                 << ""
                                                 << "Введите имя."
                                                 << "FirstName";
    QTest::newRow("a group of blanks is empty") << "Анна"
                                                << "Петрова"
                                                << "   "
                                                << "Введите группу."
                                                << "FromGroup";
    QTest::newRow("a surname of blanks is empty") << "Анна"
                                                  << " "
                                                  << "9Б"
                                                  << "Введите фамилию."
                                                  << "SecondName";
    // The details are accepted and trimmed: the log line expected for this row has no blanks
    // around them.
    QTest::newRow("blanks around a detail are not one") << " Анна "
                                                        << "Петрова "
                                                        << " 9Б"
                                                        << ""
                                                        << "";
}

void TestWindowTest::startNeedsEveryDetail() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, group);
    QFETCH(QString, said);
    QFETCH(QString, focus);
    m_window->OpenPath(writeTest("test.qva", {"0"}));
    m_ui->register_(first, second, group);
    // Return is pressed in this box, so for a missing name or surname the focus has to move, which
    // the last check can then see.
    m_ui->box("FromGroup")->setFocus();
    ModalAnswers::Seen seen;
    QList<ModalAnswers::Answer> expected;
    if (!said.isEmpty())
        expected << ModalAnswers::press(QMessageBox::Ok, &seen);
    ModalAnswers answers(expected);
    QTest::keyClick(m_ui->box("FromGroup"), Qt::Key_Return);
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.unexpected(), QStringList());
    if (said.isEmpty()) {
        QCOMPARE(m_ui->shown(), TestingState);
        m_ui->choose(0);
        m_ui->next();
        QTRY_COMPARE(readBytes(logPath()), logLine("Анна Петрова, 9Б", 1, "5"));
        return;
    }
    QCOMPARE(seen.text, said);
    QCOMPARE(m_ui->shown(), RegistrationState);
    QCOMPARE(m_window->focusWidget(), m_ui->box(focus));
}

void TestWindowTest::closingDuringATestAsksFirst_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("yes");
    for (const QString how : {"the window's close button", "Выход"}) {
        // The first pair is spelled out to fix the element type; the others take it over. Two ways
        // of closing times three answers give six rows, each named after both.
        for (const auto& [answer, yes] : {std::pair{"Да", true}, {"Нет", false}, {"Enter", false}})
            QTest::addRow("%s, %s", qPrintable(how), answer) << how << QString(answer) << yes;
    }
}

// A test must not vanish: "Да" logs the interruption as "Отмена" does, then the program
// ends; any other answer keeps the test where it was.
void TestWindowTest::closingDuringATestAsksFirst() {
    QFETCH(QString, how);
    QFETCH(QString, answer);
    QFETCH(bool, yes);
    startTest({"0", "0"});
    m_ui->choose(0);
    m_ui->next();
    // A wrong choice left unconfirmed: the log must show the 1 right answer confirmed before, and
    // after a refusal this option must still be checked.
    m_ui->choose(3);

    ModalAnswers::Seen seen;
    ModalAnswers answers({answerStopQuestion(answer, &seen)});
    if (how == "Выход")
        m_ui->menu("ExitMenu")->trigger();
    else
        m_window->close(); // what the window system's close request comes to
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.unexpected(), QStringList());
    QCOMPARE(seen.text, QString("Вы уверены, что хотите остановить тестирование?"));

    if (yes) {
        // Waits for the window to go, then reads the log without waiting: the line has to be
        // written before the window closes.
        QTRY_VERIFY(!m_window->isVisible());
        QCOMPARE(readBytes(logPath()), logLine("Анна Петрова, 9Б", 1, "Тест прерван!"));
        return;
    }
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_ui->shown(), TestingState);
    QCOMPARE(m_ui->label("QNum")->text(), QString("Вопрос №2 из 2:"));
    QVERIFY(m_ui->option(3)->isChecked());
    QVERIFY(!QFile::exists(logPath()));
}

void TestWindowTest::closingOutsideATestAsksNothing() {
    m_window->OpenPath(writeTest("test.qva", {"0"}));
    m_ui->register_("Анна", "Петрова", "9Б");
    // An empty list means any dialog at all counts as unexpected. The student is registered but
    // the test not started, so there is nothing to lose or to log.
    ModalAnswers answers({});
    m_ui->menu("ExitMenu")->trigger();
    QVERIFY(!m_window->isVisible());
    QCOMPARE(answers.unexpected(), QStringList());
    QVERIFY(!QFile::exists(logPath()));
}

void TestWindowTest::logFailureIsReportedAfterTheResultIsShown() {
    // A folder standing where the log should be makes the write fail for any user, while a
    // read-only file would not stop root.
    QVERIFY(QDir(m_home->path()).mkdir("QVA.txt")); // root writes through permissions
    startTest({"3"});
    m_ui->choose(3);

    ModalAnswers::Seen seen;
    QStringList shownBehindTheMessage;
    // Notes the window's state while the message is still up, before pressing OK; after that it
    // could not be told whether the result was shown first.
    ModalAnswers answers({[&](QWidget* box) {
        shownBehindTheMessage = m_ui->shown();
        ModalAnswers::press(QMessageBox::Ok, &seen)(box);
    }});
    m_ui->next();
    QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(shownBehindTheMessage, ResultState);
    QCOMPARE(seen.title, QString("Brevano"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY2(seen.text.contains(logPath()), qPrintable(seen.text));
    QVERIFY2(seen.text.contains("Результат теста не сохранён"), qPrintable(seen.text));
    QVERIFY2(seen.text.contains("папка"), qPrintable(seen.text));
    QCOMPARE(m_ui->shown(), ResultState);
    QCOMPARE(m_ui->label("ScoreL")->text(), QString("5"));
}

void TestWindowTest::nextIsEnabledExactlyWhileAnOptionIsSelected() {
    startTest({"0", "0"});
    QPushButton* next = m_ui->button("NextQ");
    QVERIFY(!next->isEnabled());
    QTest::keyClick(m_ui->option(0), Qt::Key_Return); // Return on a disabled default: nothing
    QCOMPARE(m_ui->label("QNum")->text(), QString("Вопрос №1 из 2:"));

    // From here the keyboard alone is used: Space selects the focused option, and Down moves both
    // focus and selection, so NextQ stays enabled throughout.
    m_ui->option(0)->setFocus();
    QTest::keyClick(m_ui->option(0), Qt::Key_Space);
    QVERIFY(next->isEnabled());
    QTest::keyClick(m_ui->option(0), Qt::Key_Down); // moves the choice to the next option
    QVERIFY(m_ui->option(1)->isChecked());
    QVERIFY(next->isEnabled());
    m_ui->next();
    QVERIFY(!next->isEnabled()); // options cleared for the next question
    m_ui->choose(3);
    QVERIFY(next->isEnabled());

    // No polling: an idle window has no timer running but the spool's delivery, once a
    // minute.
    for (const QTimer* timer : m_window->findChildren<QTimer*>()) {
        if (timer->objectName() != u"SpoolDelivery")
            QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
    }
}

void TestWindowTest::windowIsLaidOutInTwips() {
    QCOMPARE(m_window->windowTitle(), QString("Brevano"));
    // One pixel is 15 twips: 6285 / 15 = 419 and 4110 / 15 = 274. The same scale gives ShowFile's
    // width below: 6285 + 120 - 180 = 6225 twips, or 415 pixels.
    QCOMPARE(m_window->centralWidget()->size(), QSize(419, 274)); // 6285 x 4110
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());   // fixed border
    QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));

    // ShowFile is W - 180 with W the client width plus 120.
    QCOMPARE(m_ui->box("ShowFile")->geometry(), QRect(2, 0, 415, 19));
    // The frame as enlarged at load, the options over it at their full width (in the
    // window's client area, whatever holds them).
    QCOMPARE(m_ui->question()->geometry(), QRect(4, 40, 411, 227));
    // The options are stacked without gaps, 50 pixels each: the last starts at 58 + 150 = 208 and
    // ends at 258, still within the frame, which ends at 40 + 227 = 267.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(m_ui->clientRect(m_ui->option(k)), QRect(10, 58 + 50 * k, 397, 50));
    QCOMPARE(m_ui->button("StartTest")->geometry(), QRect(144, 120, 125, 61));
    QCOMPARE(m_ui->button("Cancel")->geometry(), QRect(260, 22, 77, 21));
    QCOMPARE(m_ui->label("Label2")->geometry(), QRect(122, 74, 55, 15));

    // QFontInfo describes the font really used, QFont only the one asked for, so a substituted
    // family fails here.
    const QFontInfo caption(m_ui->label("ScoreCap")->font());
    QCOMPARE(caption.family(), QString("Liberation Serif"));
    QVERIFY(caption.bold() && caption.italic());
    const QFontInfo score(m_ui->label("ScoreL")->font());
    QCOMPARE(score.family(), QString("Liberation Sans"));
    QVERIFY(score.bold());

    QStringList chain; // the controls Tab stops at (labels and the frame take no focus)
    // The focus chain is a ring, so the walk ends by count: ten options and nine other controls.
    // With a stop too few it would come round and repeat names, and the comparison would fail.
    // Only the focus policy is looked at, so hidden and disabled controls are listed too.
    for (QWidget* w = m_ui->option(0); chain.size() < 19; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w->objectName();
    }
    QCOMPARE(chain, QStringList({"AnsW_0", "AnsW_1", "AnsW_2", "AnsW_3", "AnsW_4", "AnsW_5",
                                 "AnsW_6", "AnsW_7", "AnsW_8", "AnsW_9", "NextQ", "Cancel",
                                 "StartTest", "NextStudent", "ReviewMistakes", "ShowFile",
                                 "FirstName", "SecondName", "FromGroup"}));

    QCOMPARE(m_ui->box("FirstName")->accessibleName(), QString("Имя"));
    QCOMPARE(m_ui->box("SecondName")->accessibleName(), QString("Фамилия"));
    QCOMPARE(m_ui->box("FromGroup")->accessibleName(), QString("Группа"));
    QVERIFY(!m_ui->box("ShowFile")->accessibleName().isEmpty());

    // A separator is an action as well, hence three entries for two commands. The texts are
    // compared without their mnemonic marks, so the choice of access key does not matter here.
    const QList<QAction*> entries = m_window->menuBar()->actions().first()->menu()->actions();
    QCOMPARE(KeyboardAccess::withoutMnemonic(m_window->menuBar()->actions().first()->text()),
             QString("Файл"));
    QCOMPARE(entries.size(), 3);
    QCOMPARE(KeyboardAccess::withoutMnemonic(entries[0]->text()), QString("Открыть"));
    QVERIFY(entries[1]->isSeparator());
    QCOMPARE(KeyboardAccess::withoutMnemonic(entries[2]->text()), QString("Выход"));
}

// Widgets need a full QApplication, which this macro creates before running the slots. The class
// is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestWindowTest)
#include "tst_testwindow.moc"
