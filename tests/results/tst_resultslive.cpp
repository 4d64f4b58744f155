// The logs followed while they grow: a line appended by another process appears, also
// when only the poll can see it (as for a file on a network share); a log that shrank
// or was replaced is read again; a log that does not exist yet is waited for; an
// unfinished last line is counted once the file stops growing.

#include "logmemory.h"
#include "logset.h"
#include "resultslogline.h"
#include "testfiles.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

bool appendResult(const QString& log, const QString& first, const QString& group = "9Б",
                  const QString& grade = "5") {
    QProcess process;
    process.start(QStringLiteral(RESULTS_APPENDER), {log, first, "Петрова", group, "7", grade});
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QStringList students(const Results::LogSet& logs) {
    QStringList list;
    for (const Results::Entry& e : const_cast<Results::LogSet&>(logs).model()->entries())
        list << e.student;
    return list;
}

} // namespace

class ResultsLiveTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void showsLinesAppendedByAnotherProcess_data();
    void showsLinesAppendedByAnotherProcess();
    void readsAgainAShrunkOrReplacedLog_data();
    void readsAgainAShrunkOrReplacedLog();
    void keepsTheResultsOfAShrunkLogAsRemoved();
    void waitsForALogThatDoesNotExistYet();
    void countsAnUnfinishedLineOnceTheFileStopsGrowing();
    void aMachinesFirstLogJoinsTheFolder_data();
    void aMachinesFirstLogJoinsTheFolder();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_log;
};

void ResultsLiveTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_log = m_dir->filePath(QStringLiteral("QVA.txt"));
}

void ResultsLiveTest::showsLinesAppendedByAnotherProcess_data() {
    QTest::addColumn<bool>("watcher");
    QTest::newRow("watcher and poll") << true;
    QTest::newRow("poll alone") << false;
}

void ResultsLiveTest::showsLinesAppendedByAnotherProcess() {
    QFETCH(bool, watcher);
    QVERIFY(appendResult(m_log, "Анна"));
    Results::LogSet logs;
    logs.setWatcherEnabled(watcher);
    logs.open({m_log});
    QTRY_VERIFY(!logs.reading());
    QCOMPARE(students(logs), QStringList{"Анна Петрова"});

    QSignalSpy inserted(logs.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(logs.model(), &QAbstractItemModel::modelReset);
    QVERIFY(appendResult(m_log, "Вера", "9Б", "Тест прерван!"));
    QTRY_COMPARE(students(logs), (QStringList{"Анна Петрова", "Вера Петрова"}));
    QVERIFY(logs.model()->entries()[1].interrupted());
    // Read on from where the last read stopped, not from the start again.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(inserted.count(), 1);
}

void ResultsLiveTest::readsAgainAShrunkOrReplacedLog_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("shrunk") << false;
    QTest::newRow("replaced") << true;
}

void ResultsLiveTest::readsAgainAShrunkOrReplacedLog() {
    QFETCH(bool, replace);
    QVERIFY(appendResult(m_log, "Анна"));
    QVERIFY(appendResult(m_log, "Вера"));
    Results::LogSet logs;
    logs.setWatcherEnabled(false);
    logs.open({m_log});
    QTRY_VERIFY(!logs.reading());
    QCOMPARE(logs.model()->rowCount(), 2);

    const QByteArray bytes = TestFiles::readBytes(m_log);
    const QByteArray firstLine = bytes.left(bytes.indexOf('\n') + 1);
    if (replace) {
        const QString other = m_dir->filePath(QStringLiteral("other.txt"));
        QVERIFY(appendResult(other, "Зоя"));
        QVERIFY(::rename(QFile::encodeName(other).constData(),
                         QFile::encodeName(m_log).constData()) == 0);
        QTRY_COMPARE(students(logs), QStringList{"Зоя Петрова"});
    } else {
        QVERIFY(::truncate(QFile::encodeName(m_log).constData(), firstLine.size()) == 0);
        QTRY_COMPARE(students(logs), QStringList{"Анна Петрова"});
    }
    // And it goes on growing from there.
    QVERIFY(appendResult(m_log, "Ева"));
    QTRY_COMPARE(logs.model()->rowCount(), 2);
    QCOMPARE(students(logs).last(), QStringLiteral("Ева Петрова"));
}

// With the teacher's memory, as the programs run: what the shrink took stays, marked.
void ResultsLiveTest::keepsTheResultsOfAShrunkLogAsRemoved() {
    QTemporaryDir memory;
    Results::LogMemory::useFolder(memory.path());
    const auto forget = qScopeGuard([] { Results::LogMemory::useFolder({}); });
    QVERIFY(appendResult(m_log, "Анна"));
    QVERIFY(appendResult(m_log, "Вера"));
    Results::LogSet logs;
    logs.setWatcherEnabled(false);
    logs.open({m_log});
    QTRY_VERIFY(!logs.reading());
    const QByteArray bytes = TestFiles::readBytes(m_log);
    QVERIFY(::truncate(QFile::encodeName(m_log).constData(), bytes.indexOf('\n') + 1) == 0);
    const auto removedRows = [&logs] {
        QStringList removed;
        for (const Results::Entry& e : logs.model()->entries()) {
            if (e.removed)
                removed << e.student + u' ' + QString::number(e.line);
        }
        return removed;
    };
    QTRY_COMPARE(removedRows(), QStringList{"Вера Петрова 2"});
    QCOMPARE(students(logs), (QStringList{"Анна Петрова", "Вера Петрова"}));
}

void ResultsLiveTest::waitsForALogThatDoesNotExistYet() {
    Results::LogSet logs;
    logs.open({m_log});
    QTRY_VERIFY(!logs.reading());
    QCOMPARE(logs.file(0).status, LogTail::Status::Missing);
    QCOMPARE(logs.model()->rowCount(), 0);
    QSignalSpy status(&logs, &Results::LogSet::statusChanged);
    QVERIFY(appendResult(m_log, "Анна"));
    QTRY_COMPARE(students(logs), QStringList{"Анна Петрова"});
    QCOMPARE(logs.file(0).status, LogTail::Status::Read);
    QVERIFY(status.count() >= 1);
}

void ResultsLiveTest::countsAnUnfinishedLineOnceTheFileStopsGrowing() {
    QVERIFY(appendResult(m_log, "Анна"));
    const QByteArray line = ResultsLog::FormatLine(QDateTime(QDate(2026, 12, 22), QTime(10, 6)),
                                                   {"Борис", "Ли", "9Б", 3, "2"});
    const qsizetype half = line.indexOf("Правильных") + 5;
    QFile file(m_log);
    QVERIFY(file.open(QIODevice::Append | QIODevice::Unbuffered));
    QVERIFY(file.write(line.first(half)) > 0);
    Results::LogSet logs;
    logs.setQuietMilliseconds(1500);
    logs.open({m_log});
    QTRY_VERIFY(!logs.reading());
    QCOMPARE(logs.model()->rowCount(), 1);
    QCOMPARE(logs.unreadableCount(), 0);

    // The writer finishes the line before the quiet time is up: a whole result.
    QVERIFY(file.write(line.sliced(half)) > 0);
    QTRY_COMPARE(students(logs), (QStringList{"Анна Петрова", "Борис Ли"}));
    QCOMPARE(logs.unreadableCount(), 0);

    // This one is never finished: after the quiet time it counts as unreadable.
    QVERIFY(file.write(line.first(half)) > 0);
    file.close();
    QSignalSpy unreadable(&logs, &Results::LogSet::unreadableChanged);
    QTRY_COMPARE(logs.unreadableCount(), 1);
    QCOMPARE(logs.unreadable()[0].line, 3);
    QCOMPARE(logs.model()->rowCount(), 2);
    QVERIFY(unreadable.count() >= 1);
}

void ResultsLiveTest::aMachinesFirstLogJoinsTheFolder_data() {
    showsLinesAppendedByAnotherProcess_data();
}

// One log per machine in a shared folder: a machine's first test creates its log,
// which joins the table; files of the folder that are no machine's log stay out.
void ResultsLiveTest::aMachinesFirstLogJoinsTheFolder() {
    QFETCH(bool, watcher);
    const QString first = m_dir->filePath(QStringLiteral("pc01.txt"));
    QVERIFY(appendResult(first, "Анна"));
    Results::LogSet logs;
    logs.setWatcherEnabled(watcher);
    logs.open(Results::LogSources{
        {}, {Results::LogPattern::fromSetting(m_dir->filePath("%h.txt"), "teacher")}});
    QTRY_VERIFY(!logs.reading());
    QCOMPARE(logs.paths(), QStringList{first});

    const QString second = m_dir->filePath(QStringLiteral("pc02.txt"));
    QVERIFY(appendResult(m_dir->filePath(QStringLiteral("pc02.csv")), "Зоя"));
    QVERIFY(appendResult(m_dir->filePath(QStringLiteral("PC03.txt")), "Ева"));
    QVERIFY(appendResult(second, "Вера"));
    QTRY_COMPARE(students(logs), (QStringList{"Анна Петрова", "Вера Петрова"}));
    QCOMPARE(logs.paths(), (QStringList{first, second}));
    QCOMPARE(logs.model()->entry(1).file, second);
    // And it is followed like the others.
    QVERIFY(appendResult(second, "Глеб"));
    QTRY_COMPARE(logs.model()->rowCount(), 3);
    QCOMPARE(logs.paths().size(), 2);
}

QTEST_GUILESS_MAIN(ResultsLiveTest)
#include "tst_resultslive.moc"
