// The viewer's command line, and qva-results --csv run as a script would: no display,
// the rows of several logs in date order, problems on standard error.

#include "answerdetails.h"
#include "detailsline.h"
#include "detailslines.h"
#include "resultscommandline.h"
#include "testfiles.h"

#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using Action = CommandLine::Parsed::Action;
// QFETCH and addColumn carry their values through QVariant-style metatypes, so the enum has to be
// declared as one here, at global scope, before the data tables use it.
Q_DECLARE_METATYPE(Action)

namespace {

// A default-made Run stands for a program that gave no usable result: its status of -1 matches
// none of the exit codes the tests expect (0, 1 and 2), so a hang or a crash fails at the first
// status check.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The program without any display: no X, no Wayland, no platform named.
Run runWithoutDisplay(const QStringList& args, const QString& home, const QString& language = {}) {
    // Starts from the tester's own environment, so whatever is not changed below, such as the
    // locale variables, reaches the program as it is.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // Home, settings and state all point into the given folder. The program then neither reads the
    // tester's own settings and logs nor leaves its memory of read logs in the tester's account.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    // Set even when empty, so a LANGUAGE inherited from the shell cannot change the wording. Tests
    // that pass no language expect Russian messages; those that pass "en" expect English ones.
    env.insert(QStringLiteral("LANGUAGE"), language);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(RESULTS_PROGRAM), args);
    // Twenty seconds at most. A program that does not start or does not end in time gives the
    // default Run with status -1; one still running is killed when the QProcess is destroyed.
    if (!process.waitForFinished(20000))
        return {};
    // An exit code means something only after a normal exit, hence -1 for a crash. The two
    // channels are kept apart, because the tests check that problems go to standard error and rows
    // to standard output.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// One line of a results log, with the time, the group and the number of right answers fixed. For
// example, line("15.03.2006", "Вера Ким", "5") comes back in the CSV as 2006-03-15,10:05:42,Вера
// Ким,9Б,7,5. The grade may also be the text of an interrupted test. The line ends in CRLF.
QByteArray line(const QByteArray& date, const QByteArray& name, const QByteArray& grade) {
    return date + " 10:05:42 - " + name + ", 9Б\tПравильных ответов: 7\tОценка: " + grade + "\r\n";
}

} // namespace

// Qt Test runs the slots in the order of their declaration and calls each one once per row of the
// _data slot of the same name. Most of them run the real program as a child process;
// parsesArguments calls the parser directly.
class ResultsCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void parsesArguments_data();
    void parsesArguments();
    void answersHelpAndVersionWithoutDisplay();
    void writesCsvOfSeveralLogsWithoutDisplay();
    void answersInEnglishUnderAnEnglishLocale();
    void reportsWhatItCouldNotRead();
    void neverWritesOverALog_data();
    void neverWritesOverALog();
    void replacesAnOutputWithForce();
    void writesItemsCsvWithoutDisplay();
    void readsTheConfiguredLogByDefault();
    void saysWhatChangedInALogAfterItWasRead_data();
    void saysWhatChangedInALogAfterItWasRead();

private:
    // The home folder shared by the tests that need no clean one, removed with the test object.
    // The program's memory of read logs gathers here from run to run, so a new test should give
    // its logs names or folders of their own.
    QTemporaryDir m_home;
};

void ResultsCommandTest::initTestCase() {
    // A failure here makes Qt Test skip the remaining tests, which would otherwise run with an
    // unusable home.
    QVERIFY(m_home.isValid());
}

// The csv column describes every output in one string: empty for none, a bare name for --csv,
// "items:" before a name for --items, then " attempts:" and the number of the choice if one was
// given. For rows that do not expect Action::Run, logs and csv are placeholders that are not
// compared.
void ResultsCommandTest::parsesArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("logs");
    QTest::addColumn<QString>("csv");

    QTest::newRow("nothing") << QStringList{} << Action::Run << QStringList{} << "";
    QTest::newRow("several logs") << QStringList{"/l/a.txt", "/l/b.txt"} << Action::Run
                                  << QStringList{"/l/a.txt", "/l/b.txt"} << "";
    QTest::newRow("--csv OUT and logs") << QStringList{"--csv", "/o.csv", "/l/a.txt"} << Action::Run
                                        << QStringList{"/l/a.txt"} << "/o.csv";
    // Options may also follow the logs, and both spellings, with a space and with an equals sign,
    // must give the same result.
    QTest::newRow("--csv=OUT") << QStringList{"/l/a.txt", "--csv=/o.csv"} << Action::Run
                               << QStringList{"/l/a.txt"} << "/o.csv";
    // A lone dash is a value here, not an option, and the parser hands it on unchanged; the
    // program later takes it as standard output.
    QTest::newRow("--csv to standard output")
        << QStringList{"--csv", "-"} << Action::Run << QStringList{} << "-";
    QTest::newRow("--csv without a name")
        << QStringList{"--csv"} << Action::UsageError << QStringList{} << "";
    // An empty name is refused just like a missing one, so it cannot pass for "no output asked
    // for".
    QTest::newRow("--csv= empty") << QStringList{"--csv="} << Action::UsageError << QStringList{}
                                  << "";
    QTest::newRow("--csv twice") << QStringList{"--csv", "/a", "--csv", "/b"} << Action::UsageError
                                 << QStringList{} << "";
    QTest::newRow("--items OUT") << QStringList{"/l/a.txt", "--items", "/i.csv"} << Action::Run
                                 << QStringList{"/l/a.txt"} << "items:/i.csv";
    QTest::newRow("--items=OUT") << QStringList{"--items=/i.csv"} << Action::Run << QStringList{}
                                 << "items:/i.csv";
    QTest::newRow("--items twice")
        << QStringList{"--items=/a", "--items", "/b"} << Action::UsageError << QStringList{} << "";
    QTest::newRow("--items without a name")
        << QStringList{"--items"} << Action::UsageError << QStringList{} << "";
    // One run writes one kind of table, so asking for both is a usage error and not a choice of
    // the last one.
    QTest::newRow("--csv and --items")
        << QStringList{"--csv", "/a", "--items", "/b"} << Action::UsageError << QStringList{} << "";
    // The figure is the enum's own value: first is 0 here and best is 2 in the next row.
    // Reordering AttemptChoice would break these rows.
    QTest::newRow("--items with --attempts first")
        << QStringList{"--items", "/i.csv", "--attempts", "first"} << Action::Run << QStringList{}
        << "items:/i.csv attempts:0";
    QTest::newRow("--attempts=best") << QStringList{"--attempts=best", "--items=/i.csv"}
                                     << Action::Run << QStringList{} << "items:/i.csv attempts:2";
    QTest::newRow("--attempts of another word") << QStringList{"--items", "/i", "--attempts", "1"}
                                                << Action::UsageError << QStringList{} << "";
    // The choice of attempts bears on the items table alone, so giving it with --csv is refused
    // instead of being silently ignored.
    QTest::newRow("--attempts without --items") << QStringList{"--csv", "/a", "--attempts", "last"}
                                                << Action::UsageError << QStringList{} << "";
    // Even the same value repeated counts as given twice.
    QTest::newRow("--attempts twice")
        << QStringList{"--items", "/i", "--attempts=all", "--attempts=all"} << Action::UsageError
        << QStringList{} << "";
    // The parser has to skip the Qt option together with its value; otherwise "Fusion" would turn
    // up among the logs.
    QTest::newRow("Qt option between logs")
        << QStringList{"/l/a.txt", "-style", "Fusion", "/l/b.txt"} << Action::Run
        << QStringList{"/l/a.txt", "/l/b.txt"} << "";
    // Help wins over a log named before it.
    QTest::newRow("help") << QStringList{"/l/a.txt", "--help"} << Action::ShowHelp << QStringList{}
                          << "";
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate"} << Action::UsageError << QStringList{} << "";
    // Everything after the double dash is a log, whatever it looks like. The relative name comes
    // back absolute, resolved against the current folder; the other rows name absolute paths,
    // which come back as they were.
    QTest::newRow("a log named like an option, after --")
        << QStringList{"--", "--csv"} << Action::Run
        << QStringList{QDir::current().absoluteFilePath("--csv")} << "";
}

void ResultsCommandTest::parsesArguments() {
    QFETCH(QStringList, args);
    QFETCH(Action, action);
    QFETCH(QStringList, logs);
    QFETCH(QString, csv);
    // These byte arrays own the text that argv points into, so they must stay alive and unchanged
    // until parse returns. The first entry is the program's name, as in main.
    std::vector<QByteArray> bytes{"qva-results"};
    for (const QString& arg : args)
        bytes.push_back(arg.toUtf8());
    std::vector<const char*> argv;
    argv.reserve(bytes.size());
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    // The vector has no closing null pointer, so the count passed here is what marks the end of
    // the arguments.
    const Results::CommandLine::Parsed parsed =
        Results::CommandLine::parse(int(argv.size()), argv.data());
    QCOMPARE(parsed.action, action);
    if (action == Action::Run) {
        QCOMPARE(parsed.logs, logs);
        // A null itemsOutput means --items was not given. With neither option the string stays
        // empty, and since QString treats null and empty as equal, it matches the "" of the table.
        QString outputs = parsed.itemsOutput.isNull()
                              ? parsed.csvOutput
                              : QStringLiteral("items:") + parsed.itemsOutput;
        if (parsed.attemptsGiven)
            outputs += QStringLiteral(" attempts:%1").arg(int(parsed.attempts));
        else
            QCOMPARE(parsed.attempts, Results::AttemptChoice::All); // scripts keep their figures
        QCOMPARE(outputs, csv);
    } else if (action == Action::UsageError) {
        // Only the presence of a message is checked here; its wording is checked on the running
        // program.
        QVERIFY(!parsed.errorText.isEmpty());
    }
}

void ResultsCommandTest::answersHelpAndVersionWithoutDisplay() {
    const Run help = runWithoutDisplay({"--help"}, m_home.path());
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("Использование: qva-results"));
    QVERIFY(help.out.contains("--csv"));
    const Run version = runWithoutDisplay({"--version"}, m_home.path());
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QByteArray("qva-results (QVA Results) " QVA_VERSION "\n"));
    // The exit codes a script can rely on: 0 for success, 1 when something could not be read or
    // written, 2 for a wrong command line.
    const Run wrong = runWithoutDisplay({"--frobnicate"}, m_home.path());
    QCOMPARE(wrong.status, 2);
    QVERIFY(wrong.err.contains("--frobnicate"));
}

void ResultsCommandTest::writesCsvOfSeveralLogsWithoutDisplay() {
    const QString first = m_home.filePath(QStringLiteral("pc1.txt"));
    const QString second = m_home.filePath(QStringLiteral("pc2.txt"));
    // Both the lines in this log and the logs on the command line are out of date order: 16, 14,
    // then 15 in the second log. The expected 14, 15, 16 can come only from sorting the rows of
    // all logs together. The name starting with "=" gets an apostrophe in the CSV, so that a
    // spreadsheet shows it as text and does not run it as a formula.
    QVERIFY(TestFiles::writeBytes(first, line("16.03.2006", "Борис Ли", "3") +
                                             line("14.03.2006", "=Анна", "Тест прерван!")));
    QVERIFY(TestFiles::writeBytes(second, line("15.03.2006", "Вера Ким", "5")));
    const QString out = m_home.filePath(QStringLiteral("class.csv"));
    const Run run = runWithoutDisplay({"--csv", out, first, second}, m_home.path());
    QCOMPARE(run.status, 0);
    // A run without problems says nothing, so a script may take any output on standard error as a
    // message.
    QCOMPARE(run.err, QByteArray());
    // LC_ALL=C.UTF-8 writes decimals with a point: fields are separated by commas.
    QCOMPARE(TestFiles::readBytes(out),
             QByteArray("\xEF\xBB\xBF"
                        "Дата,Время,Студент,Группа,Правильных ответов,Оценка\r\n"
                        "2006-03-14,10:05:42,'=Анна,9Б,7,прерван\r\n"
                        "2006-03-15,10:05:42,Вера Ким,9Б,7,5\r\n"
                        "2006-03-16,10:05:42,Борис Ли,9Б,7,3\r\n"));

    const Run toStdout = runWithoutDisplay({"--csv", "-", second}, m_home.path());
    QCOMPARE(toStdout.status, 0);
    QVERIFY(toStdout.out.endsWith("2006-03-15,10:05:42,Вера Ким,9Б,7,5\r\n"));
}

// The help, a usage error, the CSV's header and the words of its cells follow the
// language; the log's own words, the names and the output's file name do not.
void ResultsCommandTest::answersInEnglishUnderAnEnglishLocale() {
    const Run help = runWithoutDisplay({"--help"}, m_home.path(), "en");
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.startsWith("Usage: qva-results [OPTION]... [LOG]...\n"),
             help.out.constData());
    QVERIFY2(help.out.contains("--csv FILE   write the results to FILE"), help.out.constData());
    // The same option in its two spellings still counts as twice. The message is compared whole,
    // so its wording and the hint at the end are fixed too.
    const Run twice = runWithoutDisplay({"--csv", "a.csv", "--csv=b.csv"}, m_home.path(), "en");
    QCOMPARE(twice.status, 2);
    QCOMPARE(twice.err, QByteArray("qva-results: option “--csv” is given twice; for details: "
                                   "qva-results --help\n"));

    const QString log = m_home.filePath(QStringLiteral("pc4.txt"));
    QVERIFY(TestFiles::writeBytes(log, "мусор\r\n" + line("14.03.2006", "Анна", "Тест прерван!") +
                                           line("15.03.2006", "Вера Ким", "5")));
    const QString out = m_home.filePath(QStringLiteral("результаты класса.csv"));
    const Run run = runWithoutDisplay({"--csv", out, log}, m_home.path(), "en");
    // An unreadable line is reported but does not make the run fail, unlike a log that cannot be
    // opened at all.
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("qva-results: %1: 1 unreadable line (line 1)\n").arg(log));
    QCOMPARE(TestFiles::readBytes(out), QByteArray("\xEF\xBB\xBF"
                                                   "Date,Time,Student,Group,Right answers,Grade\r\n"
                                                   "2006-03-14,10:05:42,Анна,9Б,7,interrupted\r\n"
                                                   "2006-03-15,10:05:42,Вера Ким,9Б,7,5\r\n"));
}

void ResultsCommandTest::reportsWhatItCouldNotRead() {
    const QString log = m_home.filePath(QStringLiteral("pc3.txt"));
    QVERIFY(TestFiles::writeBytes(log, "мусор\r\n" + line("15.03.2006", "Вера Ким", "5")));
    const QString missing = m_home.filePath(QStringLiteral("none.txt"));
    const QString out = m_home.filePath(QStringLiteral("partial.csv"));
    // Three inputs with three different problems: a log with one junk line, a file that does not
    // exist and a folder. Each must get its own message, and the last two make the status 1.
    const Run run = runWithoutDisplay({"--csv", out, log, missing, m_home.path()}, m_home.path());
    QCOMPARE(run.status, 1);
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.contains(log + ": нераспознанных строк: 1 (первая — строка 1)"), qPrintable(err));
    QVERIFY2(err.contains(missing + ": файл не найден"), qPrintable(err));
    QVERIFY2(err.contains(m_home.path() + ": это не файл журнала"), qPrintable(err));
    // What could be read is written all the same.
    QVERIFY(TestFiles::readBytes(out).endsWith("Вера Ким,9Б,7,5\r\n"));

    // An output that cannot be written is reported and replaces nothing.
    const Run folder = runWithoutDisplay({"--csv", m_home.path(), log, "--force"}, m_home.path());
    QCOMPARE(folder.status, 1);
    QVERIFY(folder.err.contains("Не удалось записать файл"));
    // The system's reason in the user's language too, as the window says it.
    const QString lost = m_home.filePath(QStringLiteral("no-such-folder/out.csv"));
    const Run missingFolder = runWithoutDisplay({"--csv", lost, log}, m_home.path());
    QCOMPARE(missingFolder.status, 1);
    const QString said = QString::fromUtf8(missingFolder.err);
    QVERIFY2(
        said.contains("Не удалось записать файл " + lost + ": Файл или каталог не существует\n"),
        qPrintable(said));
}

// The outputs a teacher in a hurry names: a log read, one not read, a file there already.
void ResultsCommandTest::neverWritesOverALog_data() {
    // The output column is a key into the map of paths in the test, since the temporary folder is
    // not known yet when the table is built.
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QByteArray>("refusal");
    // Shared by the outputs that belong to the logs being read: the log under its own name or
    // through a link, and the details log beside it.
    const QByteArray input = "файл не записан, журнал оставлен как есть";
    for (const char* option : {"--csv", "--items"}) {
        for (const bool force : {false, true}) {
            const char* with = force ? " --force" : "";
            QTest::addRow("%s%s: the log's own name", option, with)
                << "same" << option << force << input;
            QTest::addRow("%s%s: a symbolic link to the log", option, with)
                << "symbolic link" << option << force << input;
            QTest::addRow("%s%s: a second hard link of the log", option, with)
                << "hard link" << option << force << input;
            QTest::addRow("%s%s: the details log beside a log", option, with)
                << "details" << option << force << input;
            // This file is not on the command line, so comparing paths cannot reveal it; the
            // refusal names the kind of log it holds. The details log in the next row is the same
            // case.
            QTest::addRow("%s%s: a results log not read", option, with)
                << "other results log" << option << force
                << QByteArray("это журнал результатов; файл не записан");
            QTest::addRow("%s%s: a details log not read", option, with)
                << "other details log" << option << force
                << QByteArray("это журнал ответов; файл не записан");
        }
        // Without --force alone: with it, such a file is replaced, which replacesAnOutputWithForce
        // checks.
        QTest::addRow("%s: a file there already", option)
            << "existing" << option << false << QByteArray("добавьте --force");
    }
}

void ResultsCommandTest::neverWritesOverALog() {
    QFETCH(QString, output);
    QFETCH(QString, option);
    QFETCH(bool, force);
    QFETCH(QByteArray, refusal);
    // A fresh folder for each row, so no link or changed file is left over from the row before.
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("QVA.txt"));
    const QByteArray content = line("15.03.2006", "Вера Ким", "5");
    QVERIFY(TestFiles::writeBytes(log, content));
    const QString details = dir.filePath(QStringLiteral("QVA.answers.jsonl"));
    // A details line made from the default test is enough for the file to be recognised as a log
    // of answers.
    const QByteArray detailsContent = DetailsLines::detailsLine(DetailsLines::TakenTest());
    QVERIFY(TestFiles::writeBytes(details, detailsContent));
    const QMap<QString, QString> outputs{
        {"same", log},
        {"details", details},
        {"symbolic link", dir.filePath(QStringLiteral("link.csv"))},
        {"hard link", dir.filePath(QStringLiteral("hard.csv"))},
        {"other results log", dir.filePath(QStringLiteral("pc9.txt"))},
        {"other details log", dir.filePath(QStringLiteral("pc9.answers.jsonl"))},
        {"existing", dir.filePath(QStringLiteral("notes.csv"))}};
    const QString out = outputs.value(output);
    QVERIFY(QFile::link(log, outputs["symbolic link"]));
    // Qt has no call for hard links, so the POSIX one is used; encodeName turns the paths into the
    // bytes the file system expects. A hard link has no target to follow: the two names can be
    // matched only by the identity of the file.
    QCOMPARE(::link(QFile::encodeName(log).constData(),
                    QFile::encodeName(outputs["hard link"]).constData()),
             0);
    QVERIFY(TestFiles::writeBytes(outputs["other results log"], content));
    QVERIFY(TestFiles::writeBytes(outputs["other details log"], detailsContent));
    QVERIFY(TestFiles::writeBytes(outputs["existing"], "notes\n"));
    // Read through the link where the output is one, so for both kinds of link this equals the
    // log's content.
    const QByteArray before = TestFiles::readBytes(out);
    const QString other = dir.filePath(QStringLiteral("pc2.txt"));
    QVERIFY(TestFiles::writeBytes(other, line("16.03.2006", "Борис Ли", "3")));

    // The log at risk stands after another one, so a check against the first log alone would not
    // pass.
    QStringList args{option, out, other, log};
    if (force)
        args << QStringLiteral("--force");
    const Run run = runWithoutDisplay(args, m_home.path());
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(refusal), run.err.constData());
    QCOMPARE(TestFiles::readBytes(out), before);
    QCOMPARE(TestFiles::readBytes(log), content);
    QCOMPARE(TestFiles::readBytes(details), detailsContent);
    // Replacing the link with a plain file would leave the log whole but lose the link, which the
    // comparisons of content could miss.
    QCOMPARE(QFileInfo(out).isSymLink(), output == "symbolic link");
}

// A file that holds no log is replaced with --force, as on a second run of a script.
void ResultsCommandTest::replacesAnOutputWithForce() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("pc1.txt"));
    QVERIFY(TestFiles::writeBytes(log, line("15.03.2006", "Вера Ким", "5")));
    const QString out = dir.filePath(QStringLiteral("9b.csv"));
    QCOMPARE(runWithoutDisplay({"--csv", out, log}, m_home.path()).status, 0);
    // The log now holds a different student, so the end of the CSV shows which run wrote it: Вера
    // Ким for the first, Борис Ли for the forced one.
    QVERIFY(TestFiles::writeBytes(log, line("16.03.2006", "Борис Ли", "3")));
    // Refused with 1 because the output exists; the next check makes sure the old table is still
    // whole.
    QCOMPARE(runWithoutDisplay({"--csv", out, log}, m_home.path()).status, 1);
    QVERIFY(TestFiles::readBytes(out).endsWith("Вера Ким,9Б,7,5\r\n"));
    QCOMPARE(runWithoutDisplay({"--csv", out, log, "--force"}, m_home.path()).status, 0);
    QVERIFY(TestFiles::readBytes(out).endsWith("Борис Ли,9Б,7,3\r\n"));
    const Run alone = runWithoutDisplay({"--force", log}, m_home.path());
    QCOMPARE(alone.status, 2); // --force with nothing to write
}

void ResultsCommandTest::writesItemsCsvWithoutDisplay() {
    QTemporaryDir dir;
    const QString pc1 = dir.filePath(QStringLiteral("pc1.txt"));
    const QString pc2 = dir.filePath(QStringLiteral("pc2.txt"));
    DetailsLines::TakenTest anna;
    // Questions and answers count from 0 here and from 1 in the table: question 2 appears as №3,
    // and answer 1 as "ответ 2". The last number goes into the mean time: 10 here and 6 for Борис
    // give 8.0 for the first question, 4 and 8 give 6.0 for the other.
    anna.items = {{0, 1, true, 10}, {2, 0, false, 4}};
    DetailsLines::TakenTest boris = anna;
    boris.firstName = QStringLiteral("Борис");
    boris.items = {{0, 3, false, 6}, {2, 0, false, 8}};
    // Keeps the same 64-letter hash as the first test but has another name, and so must get rows
    // of its own.
    DetailsLines::TakenTest other = anna;
    other.test = QStringLiteral("=cmd.qva"); // neutralised as every cell
    other.items = {{0, 1, true, 10}};
    QVERIFY(TestFiles::writeBytes(pc1, DetailsLines::resultsLine(anna)));
    // The second test has a details line but no line in the results log, and is still counted.
    QVERIFY(TestFiles::writeBytes(DetailsLine::PathFor(pc1), DetailsLines::detailsLine(anna) +
                                                                 DetailsLines::detailsLine(other)));
    QVERIFY(TestFiles::writeBytes(pc2, DetailsLines::resultsLine(boris)));
    // A broken first line in the details log is reported, and the line after it still counts.
    QVERIFY(TestFiles::writeBytes(DetailsLine::PathFor(pc2),
                                  "not json\n" + DetailsLines::detailsLine(boris)));
    const QString out = dir.filePath(QStringLiteral("items.csv"));

    const Run run = runWithoutDisplay({"--items", out, pc1, pc2}, m_home.path());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.contains("pc2.answers.jsonl: нераспознанных строк: 1"), run.err.constData());
    const QList<QByteArray> rows = TestFiles::readBytes(out).split('\n');
    // Splitting at the line feeds leaves the header, one row for the test with one question, two
    // for geography.qva and an empty piece after the last line feed. Each row keeps its carriage
    // return, which the expected strings include.
    QCOMPARE(rows.size(), 5); // the header, two questions of each test, the end
    QVERIFY(rows[0].startsWith("\xEF\xBB\xBFТест,SHA-256,Попыток,Прервано,Не дошли до конца,"
                               "Среднее,Медиана,Стандартное отклонение,Попыток для KR-20,KR-20,"
                               "Ошибка измерения,№,Вопрос,Задан,Не дошли,Верно,Доля верных,"));
    // The test's figures lead each row (one attempt: no spread, no reliability), then
    // the question's; figures are numbers, the names texts.
    QCOMPARE(rows[1], "'=cmd.qva," + QString(64, u'a').toUtf8() +
                          ",1,0,0,1.00,1.0,,1,,,1,,1,0,1,1.00,,,,2,0,1,0,0,0,10.0,слишком лёгкий; "
                          "ответ 1 никто не выбрал; ответ 3 никто не выбрал; ответ 4 никто не "
                          "выбрал,0.00,,,1.00,,,0.00,,,0.00,,\r");
    // The two attempts have 1 and 0 right answers: mean 0.50, median 0.5 and a sample deviation of
    // 0.71, the square root of 0.5. One of two answered question 1 rightly, hence the share of
    // 0.50.
    QVERIFY(rows[2].startsWith("geography.qva," + QString(64, u'a').toUtf8() +
                               ",2,0,0,0.50,0.5,0.71,2,,,1,,2,0,1,0.50,,1.00,,2,0,1,0,1,0,8.0,"));
    QVERIFY2(rows[3].endsWith(",3,,2,0,0,0.00,,0.00,,,2,0,0,0,0,6.0,слишком трудный; слабое "
                              "различение; ответ 2 никто не выбрал; ответ 3 никто не выбрал; "
                              "ответ 4 никто не выбрал,1.00,1.00,1.00,0.00,0.00,0.00,0.00,0.00,"
                              "0.00,0.00,0.00,0.00\r"),
             rows[3].constData());

    const Run none = runWithoutDisplay({"--items", "-", dir.filePath("none.txt")}, m_home.path());
    QCOMPARE(none.status, 1); // a log that is not there

    // A details log that cannot be read is told, never passed over.
    const QString pc3 = dir.filePath(QStringLiteral("pc3.txt"));
    QVERIFY(TestFiles::writeBytes(pc3, DetailsLines::resultsLine(anna)));
    // A folder under the details log's name cannot be read as a file by any user, while taking
    // away permissions would not stop root.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pc3.answers.jsonl")));
    const Run folder = runWithoutDisplay({"--items", "-", pc3}, m_home.path());
    QCOMPARE(folder.status, 1);
    QVERIFY2(folder.err.contains("pc3.answers.jsonl: это не файл журнала"), folder.err.constData());
}

void ResultsCommandTest::readsTheConfiguredLogByDefault() {
    // The program reads the lab's file at the path it was built with, whatever the
    // environment says; a build for tests gives it a path of its own.
    if (QFileInfo::exists(QStringLiteral(QVA_LAB_SETTINGS_FILE)))
        QSKIP("this machine has a lab settings file; configure a test build with "
              "-DQVA_LAB_SETTINGS_FILE=<a path of its own>");
    const QString log = m_home.filePath(QStringLiteral("QVA.txt"));
    QVERIFY(TestFiles::writeBytes(log, line("15.03.2006", "Вера Ким", "5")));
    // No log is named, so the program falls back on QVA.txt in the home folder, written just
    // above.
    const Run run = runWithoutDisplay({"--csv", "-"}, m_home.path());
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.endsWith("Вера Ким,9Б,7,5\r\n"));
}

// A student who can write a log empties it, changes a grade in place or puts another
// file there after the teacher's viewer read it: the next reading says so and keeps the
// results that were there. A forged line appended looks like any other: not caught.
void ResultsCommandTest::saysWhatChangedInALogAfterItWasRead_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("said");    // on standard error, "" for nothing
    QTest::addColumn<QByteArray>("kept"); // a row of the CSV
    // Each kept row holds the old value: a line that has gone or changed stays in the CSV as it
    // was first read, with a remark that it was removed from the log.
    QTest::newRow("truncated") << "truncate"
                               << "pc02.txt, строка 2: удалена после того, как была прочитана"
                               << QByteArray("Борис Б,9Б,7,4 (удалена из журнала)");
    QTest::newRow("a grade edited in place")
        << "edit"
        << "pc02.txt, строка 1: изменена после того, как была прочитана"
        << QByteArray("Анна А,9Б,7,2 (удалена из журнала)");
    QTest::newRow("replaced by another file")
        << "replace"
        << "pc02.txt: журнал заменён другим файлом после того, как был прочитан"
        << QByteArray("Борис Б,9Б,7,4 (удалена из журнала)");
    QTest::newRow("a forged line appended") << "append"
                                            << "" << QByteArray("Вера В,9Б,7,5\r\n");
}

void ResultsCommandTest::saysWhatChangedInALogAfterItWasRead() {
    QFETCH(QString, change);
    QFETCH(QString, said);
    QFETCH(QByteArray, kept);
    // A home of its own for each row, so the program starts with no memory of earlier logs and the
    // first reading has nothing to compare with.
    QTemporaryDir home;
    const QString log = home.filePath(QStringLiteral("pc02.txt"));
    const QByteArray first = line("22.12.2026", "Анна А", "2");
    const QByteArray second = line("22.12.2026", "Борис Б", "4");
    QVERIFY(TestFiles::writeBytes(log, first + second));
    // This reading fills the program's memory; without it the changes below would pass unnoticed.
    const Run before = runWithoutDisplay({"--csv", "-", log}, home.path());
    QCOMPARE(before.status, 0);
    QCOMPARE(before.err, QByteArray());

    if (change == u"truncate") {
        QVERIFY(QFile::resize(log, first.size()));
    } else if (change == u"edit") {
        QFile file(log); // as dd conv=notrunc would: the same file, one byte changed
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The offset is in bytes, not letters: the label takes 14 bytes in UTF-8, six Cyrillic
        // letters of two bytes each, the colon and the space. The byte after it is the grade.
        QVERIFY(file.seek(first.indexOf("Оценка: ") + qsizetype(strlen("Оценка: "))));
        // One digit replaces another, so the file keeps its size and its identity, and only its
        // content can give the change away. The file is closed at the end of this branch, before
        // the program reads it again.
        QCOMPARE(file.write("5"), 1);
    } else if (change == u"replace") {
        const QString other = home.filePath(QStringLiteral("other.txt"));
        QVERIFY(TestFiles::writeBytes(other, first));
        QVERIFY(::rename(QFile::encodeName(other).constData(),
                         QFile::encodeName(log).constData()) == 0);
    } else {
        QFile file(log);
        QVERIFY(file.open(QIODevice::Append));
        file.write(line("22.12.2026", "Вера В", "5"));
    }
    const Run after = runWithoutDisplay({"--csv", "-", log}, home.path());
    // A changed log is a warning, not a failure: the rows are still written and the status stays
    // 0.
    QCOMPARE(after.status, 0);
    const QString err = QString::fromUtf8(after.err);
    if (said.isEmpty())
        QCOMPARE(err, QString());
    else
        QVERIFY2(err.contains(said), qPrintable(err));
    QVERIFY2(after.out.contains(kept), after.out.constData());

    // Said again at every reading until the teacher dismisses it; the memory is the
    // teacher's alone.
    if (!said.isEmpty())
        QVERIFY(QString::fromUtf8(runWithoutDisplay({"--csv", "-", log}, home.path()).err)
                    .contains(said));
    // Found under the XDG_STATE_HOME that runWithoutDisplay sets.
    const QFileInfo memory(home.filePath(QStringLiteral(".local/state/qva-results/seen")));
    QVERIFY(memory.isDir());
    // In Qt's permission flags the two lowest hexadecimal digits are the rights of the group and
    // of others, so the mask leaves the owner's rights out and demands that nobody else has any.
    QCOMPARE(memory.permissions() & 0x0077, QFileDevice::Permissions());
}

// Runs on QCoreApplication, so the test itself needs no display either. The moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ResultsCommandTest)
#include "tst_resultscommand.moc"
