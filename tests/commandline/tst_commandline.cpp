// The command line both programs share: parsing, and the answers the real programs
// give before any window system is needed.

#include "commandline.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

using CommandLine::Parsed;
using Action = Parsed::Action;

// Parser tests call CommandLine::parse in-process with a hand-built argv and compare the action,
// path and error text it returns. The remaining tests start both real programs through QProcess
// and judge them by exit code, output streams or whether they keep running. Qt Test calls a _data
// method before the test of the same name, so column names and types must agree with that test's
// QFETCH lines. Expected messages are literal Russian or English text, so rewording a message in a
// program means changing the row here as well. The metatype declaration lets an action be stored
// in a table column.
Q_DECLARE_METATYPE(Parsed::Action)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void parsesArguments_data();
    void parsesArguments();
    void relativePathIsMadeAbsolute();

    void programsAnswerWithoutDisplay_data();
    void programsAnswerWithoutDisplay();
    void programStartsWithOneFile_data();
    void programStartsWithOneFile();
};

void CommandLineTest::parsesArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("path");

    QTest::newRow("nothing") << QStringList{} << Action::Run << QString();
    QTest::newRow("one path") << QStringList{"/t/a.qva"} << Action::Run << "/t/a.qva";
    QTest::newRow("help") << QStringList{"--help"} << Action::ShowHelp << QString();
    // Help wins over a path already read, and the path is dropped from the result.
    QTest::newRow("help after a path")
        << QStringList{"/t/a.qva", "-h"} << Action::ShowHelp << QString();
    QTest::newRow("version") << QStringList{"--version"} << Action::ShowVersion << QString();
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate"} << Action::UsageError << QString();
    QTest::newRow("unknown short option") << QStringList{"-x"} << Action::UsageError << QString();
    QTest::newRow("two paths") << QStringList{"/t/a.qva", "/t/b.qva"} << Action::UsageError
                               << QString();
    // "offscreen" has to be consumed as the value of -platform. Counted as a file, it would make
    // two paths and turn the row into a usage error.
    QTest::newRow("Qt option with value")
        << QStringList{"-platform", "offscreen", "/t/a.qva"} << Action::Run << "/t/a.qva";
    // Here the value sits inside the same argument, so the next argument must still be read as the
    // file.
    QTest::newRow("Qt option, two dashes, =value")
        << QStringList{"--style=Fusion", "/t/a.qva"} << Action::Run << "/t/a.qva";
    QTest::newRow("Qt flag") << QStringList{"-reverse"} << Action::Run << QString();
    // -style is the last argument, so there is nothing left to take as its value.
    QTest::newRow("Qt option missing its value")
        << QStringList{"-style"} << Action::UsageError << QString();
    // After "--" even "--help" is a file name. The expected path is computed while the table is
    // built, so the current directory must be the same when the row runs.
    QTest::newRow("path after --")
        << QStringList{"--", "--help"} << Action::Run << QDir::current().absoluteFilePath("--help");
}

void CommandLineTest::parsesArguments() {
    QFETCH(QStringList, args);
    QFETCH(Action, action);
    QFETCH(QString, path);

    // These arrays own the bytes that argv only points into, so they are filled first and must
    // outlive the parse call. Element 0 stands for the program name, which makes argc one more
    // than the row's arguments.
    std::vector<QByteArray> storage{"qva"};
    for (const QString& a : args) {
        storage.push_back(a.toUtf8());
    }
    std::vector<const char*> argv;
    argv.reserve(storage.size());
    for (const QByteArray& a : storage) {
        argv.push_back(a.constData());
    }
    const Parsed parsed = CommandLine::parse(int(argv.size()), argv.data());
    QCOMPARE(parsed.action, action);
    QCOMPARE(parsed.path, path);
    // Checks both directions: a usage error must carry a text, and any other action must leave it
    // empty.
    QCOMPARE(parsed.errorText.isEmpty(), action != Action::UsageError);
}

void CommandLineTest::relativePathIsMadeAbsolute() {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const char* argv[] = {"qva", "тест.qva"};
    const Parsed parsed = CommandLine::parse(2, argv);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // later tests in the temporary directory. The expected path is therefore built from dir, not
    // from the current directory.
    QDir::setCurrent(previous);
    QCOMPARE(parsed.path, QDir(dir.path()).absoluteFilePath("тест.qva"));
}

void CommandLineTest::programsAnswerWithoutDisplay_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("language"); // LANGUAGE
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutStart");
    QTest::addColumn<QString>("stderrStart");

    // The first of each pair is the executable to start, the second the name its messages must
    // begin with.
    const std::pair<const char*, const char*> programs[] = {{QVA_PROGRAM, "qva"},
                                                            {EDITOR_PROGRAM, "qva-editor"}};
    for (const auto& [program, name] : programs) {
        const QString n = QString::fromUtf8(name);
        QTest::addRow("%s --help", name) << program << "" << QStringList{"--help"} << 0
                                         << "Использование: " + n + " [ПАРАМЕТР]... [ФАЙЛ]\n"
                                         << QString();
        // Only the start, such as "qva (", is compared, so a new version number does not break the
        // row.
        QTest::addRow("%s --version", name)
            << program << "" << QStringList{"--version"} << 0 << n + " (" << QString();
        QTest::addRow("%s unknown option", name)
            << program << "" << QStringList{"--frobnicate"} << 2 << QString()
            << n + ": неизвестный параметр «--frobnicate»; подробности: " + n + " --help";
        // -reverse is a flag, so "=1" is an error, and the message names the option without the
        // value.
        QTest::addRow("%s Qt flag given a value", name)
            << program << "" << QStringList{"-reverse=1"} << 2 << QString()
            << n + ": у параметра «-reverse» нет значения; подробности: " + n + " --help";
        // This row checks just the program name, the exit code and the streams; the English row
        // below also checks the wording.
        QTest::addRow("%s two paths", name)
            << program << "" << QStringList{"a.qva", "b.qva"} << 2 << QString() << n + ": ";
        // The usage error is read before the catalogue can be installed: it must still
        // come in the user's language.
        QTest::addRow("%s --help in English", name) << program << "en" << QStringList{"--help"} << 0
                                                    << "Usage: " + n + " [OPTION]... [FILE]\n"
                                                    << QString();
        QTest::addRow("%s unknown option in English", name)
            << program << "en" << QStringList{"--frobnicate"} << 2 << QString()
            << n + ": unknown option “--frobnicate”; for details: " + n + " --help";
        QTest::addRow("%s two paths in English", name)
            << program << "en" << QStringList{"a.qva", "b.qva"} << 2 << QString()
            << n + ": only one file can be opened";
    }
    // The test program's own options: a wrong value is named as such.
    QTest::newRow("qva option with a wrong value")
        << QVA_PROGRAM << "" << QStringList{"--time-limit", "abc"} << 2 << QString()
        << "qva: неверное значение параметра «--time-limit»: «abc»; подробности: qva --help";
    QTest::newRow("qva option missing its value")
        << QVA_PROGRAM << "" << QStringList{"--question-count"} << 2 << QString()
        << "qva: параметру «--question-count» нужно значение; подробности: qva --help";
}

void CommandLineTest::programsAnswerWithoutDisplay() {
    QFETCH(QString, program);
    QFETCH(QString, language);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutStart);
    QFETCH(QString, stderrStart);

    // No display and a platform that needs one: a program that got as far as creating
    // its application object would fail instead of answering.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    // Set for every row, so the language of whoever runs the tests does not decide the result.
    env.insert("LANGUAGE", language);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    // Also false when the program could not be started, so a wrong path fails here and not in the
    // comparisons below.
    QVERIFY(process.waitForFinished(10000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // An empty expectation means the stream must be silent. It needs its own branch, since
    // startsWith() with an empty string is true for whatever was written.
    if (stdoutStart.isEmpty()) {
        QVERIFY2(out.isEmpty(), qPrintable(out));
    } else {
        QVERIFY2(out.startsWith(stdoutStart), qPrintable(out));
    }
    if (stderrStart.isEmpty()) {
        QVERIFY2(err.isEmpty(), qPrintable(err));
    } else {
        QVERIFY2(err.startsWith(stderrStart), qPrintable(err));
        QCOMPARE(err.count('\n'), 1); // a one-line usage message
    }
}

void CommandLineTest::programStartsWithOneFile_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file"); // relative to a fresh HOME; "" for the sample test
    const std::pair<const char*, const char*> programs[] = {{QVA_PROGRAM, "qva"},
                                                            {EDITOR_PROGRAM, "qva-editor"}};
    for (const auto& [program, name] : programs) {
        QTest::addRow("%s, the sample test", name) << program << QString();
        QTest::addRow("%s, a missing file", name) << program << QStringLiteral("нет такого.qva");
    }
}

void CommandLineTest::programStartsWithOneFile() {
    // A file on the command line is no usage error, whether it exists or not: the window
    // opens and handles it as its Open command would, and writes nothing.
    QFETCH(QString, program);
    QFETCH(QString, file);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables lead to the fresh directory, so a file the program leaves in either place
    // shows up in the listing at the end.
    env.insert("HOME", home.path());
    env.insert("TEMP", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program,
                  {file.isEmpty() ? QStringLiteral(QVA_SAMPLE_TEST) : home.filePath(file)});
    QVERIFY(process.waitForStarted());
    // Success here is the timeout: a program still running after 1.5 seconds has accepted its
    // argument. Each row therefore takes at least that long, and an early exit reports what the
    // program wrote to stderr.
    QVERIFY2(!process.waitForFinished(1500), process.readAllStandardError().constData());
    process.kill();
    // Waits until the killed process is gone, so nothing can still be writing when the directory
    // is listed.
    process.waitForFinished();
    // Lists plain files at the top level; without the Hidden and Dirs filters, dot files and
    // subfolders do not count.
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

// The test itself runs on a QCoreApplication, so it needs no display either.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
