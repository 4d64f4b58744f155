// The results log: the line field for field, appending, failures with their reason,
// and many writers at once losing and tearing nothing.

#include "resultslog.h"
#include "testersupport.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

using namespace Tester;
using TesterTest::readBytes;
using TesterTest::writeBytes;

namespace {

const QDateTime when(QDate(2026, 12, 22), QTime(9, 5, 2));

QByteArray dateText() {
    return QLocale::system().toString(when.date(), QLocale::ShortFormat).toUtf8();
}

} // namespace

class ResultsLogTest : public QObject {
    Q_OBJECT

private slots:
    void lineIsBuiltFieldForField_data();
    void lineIsBuiltFieldForField();
    void logLivesInTheHomeFolder();
    void linesAreAppendedToWhatIsThere();
    void failureGivesTheReason_data();
    void failureGivesTheReason();
    void manyProcessesAppendingAtOnceLoseAndTearNoLine();
};

void ResultsLogTest::lineIsBuiltFieldForField_data() {
    QTest::addColumn<Tester::ResultsLog::Entry>("entry");
    QTest::addColumn<QByteArray>("afterDate");

    QTest::newRow("finished") << Tester::ResultsLog::Entry{"Анна", "Петрова", "9Б", 7, "4"}
                              << QByteArray(" 09:05:02 - Анна Петрова, 9Б\t"
                                            "Правильных ответов: 7\tОценка: 4\r\n");
    QTest::newRow("interrupted") << Tester::ResultsLog::Entry{"A", "B", "C", 2, "Тест прерван!"}
                                 << QByteArray(" 09:05:02 - A B, C\t"
                                               "Правильных ответов: 2\tОценка: Тест прерван!\r\n");
    QTest::newRow("blanks and commas written unchanged")
        << Tester::ResultsLog::Entry{"Анна Мария", "Петрова, мл.", " ", 0, "2"}
        << QByteArray(" 09:05:02 - Анна Мария Петрова, мл.,  \t"
                      "Правильных ответов: 0\tОценка: 2\r\n");
}

void ResultsLogTest::lineIsBuiltFieldForField() {
    QFETCH(Tester::ResultsLog::Entry, entry);
    QFETCH(QByteArray, afterDate);
    QCOMPARE(Tester::ResultsLog::FormatLine(when, entry), dateText() + afterDate);
}

void ResultsLogTest::logLivesInTheHomeFolder() {
    QTemporaryDir home;
    const QByteArray previous = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString path = Tester::ResultsLog::Path();
    qputenv("HOME", previous);
    QCOMPARE(path, home.filePath("QVA.txt"));
}

void ResultsLogTest::linesAreAppendedToWhatIsThere() {
    QTemporaryDir dir;
    const QString log = dir.filePath("QVA.txt");
    QVERIFY(Tester::ResultsLog::Append(log, "first\r\n").written);
    QCOMPARE(readBytes(log), QByteArray("first\r\n"));
    QVERIFY(Tester::ResultsLog::Append(log, "second\r\n").written);
    QCOMPARE(readBytes(log), QByteArray("first\r\nsecond\r\n"));
}

void ResultsLogTest::failureGivesTheReason_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");
    // Root writes through permission bits, so these are the failures every run can make.
    QTest::newRow("the path is a folder") << "QVA.txt"
                                          << "по этому пути находится папка";
    QTest::newRow("the folder does not exist") << "gone/QVA.txt"
                                               << "папка не существует";
}

void ResultsLogTest::failureGivesTheReason() {
    QFETCH(QString, where);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("QVA.txt"));
    const Tester::ResultsLog::Outcome outcome =
        Tester::ResultsLog::Append(dir.filePath(where), "line\r\n");
    QVERIFY(!outcome.written);
    QTEST(outcome.reason, "reason");
}

void ResultsLogTest::manyProcessesAppendingAtOnceLoseAndTearNoLine() {
    constexpr int writers = 8;
    constexpr int linesEach = 300;
    constexpr int groupLength = 3000; // 6000 bytes a line: more than one pipe buffer
    QTemporaryDir dir;
    const QString log = dir.filePath("QVA.txt");
    const QString start = dir.filePath("start");

    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 0; w < writers; ++w) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(LOG_APPENDER, {log, start, QString("w%1").arg(w), QString::number(linesEach),
                                      QString::number(groupLength)});
        QVERIFY(process->waitForStarted());
        processes.push_back(std::move(process));
    }
    QVERIFY(writeBytes(start, "go")); // all of them start appending at once
    for (auto& process : processes) {
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }

    const QDateTime written(QDate(2026, 12, 22), QTime(10, 5, 42));
    const QString group(groupLength, u'ж');
    QSet<QByteArray> expected;
    for (int w = 0; w < writers; ++w) {
        for (int i = 0; i < linesEach; ++i)
            expected.insert(Tester::ResultsLog::FormatLine(
                written, {QString("w%1").arg(w), QString::number(i), group, i, "5"}));
    }
    const QByteArray content = readBytes(log);
    QList<QByteArray> lines = content.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray()); // the file ends with a whole line
    QCOMPARE(lines.size(), writers * linesEach);
    for (const QByteArray& line : lines)
        QVERIFY2(expected.remove(line + '\n'), "a line was torn or doubled");
    QVERIFY(expected.isEmpty());
}

QTEST_GUILESS_MAIN(ResultsLogTest)
#include "tst_resultslog.moc"
