// QVA's and QVA Results' windows started in Russian and in English: their menus, a
// message box and the status line speak the language, the viewer's CSV and report
// follow it, and QVA's log line is the same byte for byte in both.

#include "appfont.h"
#include "csvexport.h"
#include "modalanswer.h"
#include "report.h"
#include "resultswindow.h"
#include "testersupport.h"
#include "testwindow.h"
#include "windowdriver.h"
#include "windowlanguage.h"

using namespace TesterTest;
using namespace WindowLanguage;

namespace {

// Drives the windows of both programs in Russian and in English and compares what they show with
// the texts of each data row. Each test sets a LanguageScope before it creates a window, opens a
// file written into m_home, and registers the answer to a message box before the action that
// raises it. The CSV and the report are made from the entries the results window has read. For the
// log the check is reversed: loggedTest() takes the same test under each language with this fixed
// time, and the bytes must be equal.
const QDateTime testClock(QDate(2026, 12, 22), QTime(10, 5, 42));

} // namespace

class WindowLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void qvaSpeaksTheLanguage_data();
    void qvaSpeaksTheLanguage();
    void registrationScreenInEnglishWithEveryOption();
    void resultsSpeakTheLanguage_data();
    void resultsSpeakTheLanguage();
    void logLineIsTheSameInEveryLanguage();

private:
    static void languages();
    QByteArray loggedTest(Interface language);

    // Replaced by init() before each data row; the test files, the settings and the log live in
    // it.
    std::unique_ptr<QTemporaryDir> m_home;
};

void WindowLanguageTest::initTestCase() {
    // Windows are closed between rows, and closing the last one must not quit the application
    // while later tests still need its event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    AppFont::apply();
}

// A fresh folder becomes both the home and the current directory, so neither a log nor settings
// written by one row can affect the next.
void WindowLanguageTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    useAsHomeWithoutSettings(*m_home);
    QDir::setCurrent(m_home->path());
}

// Declares the columns both _data functions share; it has to be called before the first newRow().
void WindowLanguageTest::languages() {
    QTest::addColumn<Interface>("language");
    QTest::addColumn<QStringList>("texts");
}

void WindowLanguageTest::qvaSpeaksTheLanguage_data() {
    languages();
    // The File menu, its Open entry, the status line with a test open, the question
    // before a stop and its buttons (the standard ones, from Qt's catalogue).
    QTest::newRow("Russian") << Interface::Russian
                             << QStringList{"&Файл", "&Открыть", "Количество вопросов в тесте: 2",
                                            "Вы уверены, что хотите остановить тестирование?",
                                            "Да Нет"};
    QTest::newRow("English") << Interface::English
                             << QStringList{"&File", "&Open", "Questions in the test: 2",
                                            "Are you sure you want to stop the test?", "Yes No"};
}

void WindowLanguageTest::qvaSpeaksTheLanguage() {
    QFETCH(Interface, language);
    QFETCH(QStringList, texts);
    // Declared before the window, so the texts are already in this language when the window is
    // built, and the window is destroyed before the scope ends.
    const LanguageScope scope(language);
    const auto window = shown<Tester::Form1>();
    const WindowDriver ui(*window);
    const QString test = m_home->filePath(QStringLiteral("test.qva"));
    // Two entries make two questions, the number expected in the status line.
    QVERIFY(writeBytes(test, questionFileBytes(numberedQuestions({"0", "1"}))));
    window->OpenPath(test);

    QCOMPARE(firstMenu(*window), texts[0]);
    QCOMPARE(actionText(*window, "OpenMenu"), texts[1]);
    QCOMPARE(ui.label(QStringLiteral("QNum"))->text(), texts[2]);

    ui.register_(QStringLiteral("Анна"), QStringLiteral("Петрова"), QStringLiteral("9Б"));
    QTest::mouseClick(ui.button(QStringLiteral("StartTest")), Qt::LeftButton);
    ModalAnswers::Seen seen;
    // Must exist before the click below: the message box is modal and the click does not return
    // until it is answered. Answering No declines the stop.
    ModalAnswers answers({ModalAnswers::press(QMessageBox::No, &seen)});
    QTest::mouseClick(ui.button(QStringLiteral("Cancel")), Qt::LeftButton);
    // Fails if the box never appeared, in which case seen would hold nothing worth comparing.
    QVERIFY(answers.allAnswered());
    QCOMPARE(seen.text, texts[3]);
    QCOMPARE(seen.buttons.join(u' '), texts[4]);
}

// Every text the registration screen shows, its boxes' accessible names too, with every
// test option in force: none of them may stay Russian.
void WindowLanguageTest::registrationScreenInEnglishWithEveryOption() {
    const LanguageScope scope(Interface::English);
    const auto window = shown<Tester::Form1>();
    // The options are set before OpenPath(), since the line of options checked below describes the
    // test once it is open.
    window->setCommandLineOptions({{"ShuffleQuestions", "1"},
                                   {"ShuffleAnswers", "1"},
                                   {"QuestionCount", "2"},
                                   {"TimeLimit", "5"}});
    QDir(m_home->path()).mkpath("etc/QVA");
    // Written after the window is shown, so the grades expected below also show that the scale is
    // not fixed at the window's start.
    QVERIFY(writeBytes(m_home->filePath("etc/QVA/QVA.conf"), "[General]\nGradeScale=50,70,85\n"));
    const QString test = m_home->filePath(QStringLiteral("test.qva"));
    // Three questions with QuestionCount 2 make the two numbers in the texts differ: 2 in the
    // test, drawn from 3.
    QVERIFY(writeBytes(test, questionFileBytes(numberedQuestions({"0", "1", "2"}))));
    window->OpenPath(test);

    QStringList texts;
    for (const QWidget* control : window->centralWidget()->findChildren<QWidget*>()) {
        // Controls that are hidden on this screen are skipped; their texts are not part of what
        // the user sees here.
        if (control->isHidden())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(control))
            texts << label->text();
        else if (const auto* button = qobject_cast<const QPushButton*>(control))
            texts << button->text();
        else if (const auto* box = qobject_cast<const QLineEdit*>(control))
            texts << box->accessibleName();
    }
    // Each part comes from one setting above: the count and both shuffles, the limit of 5 minutes,
    // and the scale 50,70,85 as the thresholds for grades 3, 4 and 5.
    const QString options = QStringLiteral(
        "questions drawn at random from 3; questions and answers in random order; time for "
        "the test: 5 min; grade 3 from 50 %, 4 from 70 %, 5 from 85 % right answers");
    // The whole list is compared in the order findChildren() gives, so an added, missing or moved
    // control fails too, not only an untranslated one.
    QCOMPARE(texts, QStringList({"File", "Questions in the test: 2",
                                 "First name:", "Last name:", "Group:", "First name", "Last name",
                                 "Group", "&Start Test", options}));
    // The menu is not inside the central widget, so the loop above does not reach it.
    QCOMPARE(firstMenu(*window), QString("&File"));
}

void WindowLanguageTest::resultsSpeakTheLanguage_data() {
    languages();
    // The File menu, its CSV entry, the status line, the message of a CSV that cannot be
    // written, the CSV's header and the report's table head.
    QTest::newRow("Russian") << Interface::Russian
                             << QStringList{"&Файл",
                                            "&Экспорт в CSV...",
                                            "Показано: 1 из 1",
                                            "Не удалось записать файл",
                                            "Дата,Время,Студент,Группа,Правильных ответов,Оценка",
                                            "<th>Дата и время</th><th>Студент</th>"};
    QTest::newRow("English") << Interface::English
                             << QStringList{"&File",
                                            "&Export to CSV...",
                                            "Shown: 1 of 1",
                                            "Could not write the file",
                                            "Date,Time,Student,Group,Right answers,Grade",
                                            "<th>Date and time</th><th>Student</th>"};
}

void WindowLanguageTest::resultsSpeakTheLanguage() {
    QFETCH(Interface, language);
    QFETCH(QStringList, texts);
    const LanguageScope scope(language);
    // A log written under either language reads the same: its words are fixed.
    const QString log = m_home->filePath(QStringLiteral("QVA.txt"));
    // One record with Russian words, used unchanged for both rows: the English window has to read
    // it as well.
    QVERIFY(writeBytes(log, "22.12.2026 10:05:42 - Анна Петрова, 9Б\tПравильных ответов: "
                            "1\tОценка: Тест прерван!\r\n"));
    const auto window = shown<Results::MainWindow>();
    window->openLogs({log});
    // Reading goes on after openLogs() returns, so the row count and the entries are checked only
    // once it has finished.
    QTRY_VERIFY(!window->logs().reading());
    QCOMPARE(firstMenu(*window), texts[0]);
    QCOMPARE(actionText(*window, "ExportCsvMenu"), texts[1]);
    auto* rows = window->findChild<QLabel*>(QStringLiteral("RowsShown"));
    QVERIFY(rows);
    QCOMPARE(rows->text(), texts[2]);

    ModalAnswers::Seen seen;
    ModalAnswers answers({ModalAnswers::press(QMessageBox::Ok, &seen)});
    // A folder cannot be opened as a file for writing, which brings up the error message without
    // depending on access rights.
    QVERIFY(!window->exportCsv(m_home->path())); // a folder
    QVERIFY(answers.allAnswered());
    // Only the beginning is compared; the message may go on with details after it.
    QVERIFY2(seen.text.startsWith(texts[3]), qPrintable(seen.text));

    const QList<Results::Entry> entries = window->logs().model()->entries();
    QCOMPARE(entries.size(), 1);
    // The same C locale is passed in both rows, so the differing header words come from the
    // interface language and not from the locale.
    const QString csv = QString::fromUtf8(Results::CsvBytes(entries, QLocale::c()));
    // The line end is part of the comparison, so the grade must be the last column of the header.
    QVERIFY2(csv.contains(texts[4] + QStringLiteral("\r\n")), qPrintable(csv));
    const QString report = Results::ReportHtml({log}, QString(), entries);
    QVERIFY2(report.contains(texts[5]), qPrintable(report));
}

// One test taken the same way in the window, with the clock fixed; the log's bytes.
QByteArray WindowLanguageTest::loggedTest(Interface language) {
    const LanguageScope scope(language);
    const QString log = m_home->filePath(QStringLiteral("QVA.txt"));
    // Both calls happen within one test function and share m_home, so the first run's log has to
    // go before the second is taken.
    QFile::remove(log);
    const auto window = shown<Tester::Form1>();
    // Set before the test is started, so the time in the log is the same in both runs.
    window->setClock([] { return testClock; });
    const WindowDriver ui(*window);
    const QString test = m_home->filePath(QStringLiteral("test.qva"));
    // QVERIFY cannot be used here: it returns without a value, and this function returns the log's
    // bytes.
    if (!writeBytes(test, questionFileBytes(numberedQuestions({"0", "1", "2"}))))
        qFatal("cannot write the test");
    window->OpenPath(test);
    ui.register_(QStringLiteral("Анна"), QStringLiteral("Петрова"), QStringLiteral("9Б"));
    QTest::mouseClick(ui.button(QStringLiteral("StartTest")), Qt::LeftButton);
    // Against the answers 0, 1, 2 given to numberedQuestions(), slots 0 and 2 agree and slot 3
    // does not, which gives the 2 right answers expected in the log line.
    for (const int slot : {0, 3, 2}) {
        ui.choose(slot);
        ui.next();
    }
    // Waits with the event loop running until the log has content. A timeout gives empty bytes;
    // two empty results would equal each other, but the comparison with the full line would still
    // fail.
    if (!QTest::qWaitFor([&] { return !readBytes(log).isEmpty(); }))
        return {};
    return readBytes(log);
}

void WindowLanguageTest::logLineIsTheSameInEveryLanguage() {
    const QByteArray russian = loggedTest(Interface::Russian);
    const QByteArray english = loggedTest(Interface::English);
    QCOMPARE(english, russian);
    // The date follows the system's locale, not the interface language, so it is built the same
    // way here. The words stay Russian in both runs, which lets the results window read a log from
    // either.
    QCOMPARE(russian, (QLocale::system().toString(testClock.date(), QLocale::ShortFormat) +
                       QStringLiteral(" 10:05:42 - Анна Петрова, 9Б\tПравильных ответов: "
                                      "2\tОценка: 3\r\n"))
                          .toUtf8());
}

QTEST_MAIN(WindowLanguageTest)
#include "tst_windowlanguage.moc"
