// Two viewers of one teacher (two windows, or a window and a --csv run) reading the same
// log at once share one memory file: what either saves must leave every line read
// remembered once, and no change either found may be lost.

#include "logfile.h"
#include "testfiles.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray resultLine(int number, char grade = '4') {
    return "15.03.2006 10:05:42 - Студент " + QByteArray::number(number) +
           ", 9Б\tПравильных ответов: 7\tОценка: " + grade + "\r\n";
}

bool append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

} // namespace

class SharedLogMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void twoViewersOfAGrowingLogRememberEachLineOnce();
};

// Each viewer saves the lines new to it while the other does the same. Then every grade
// is changed in place: a reading must report each line once, neither a line remembered
// twice (both viewers appending the same new lines: reported as removed) nor one
// forgotten (appended to a memory file the other had just replaced: its change unseen).
void SharedLogMemoryTest::twoViewersOfAGrowingLogRememberEachLineOnce() {
    QTemporaryDir folder;
    const QString log = folder.filePath("pc01.txt");
    const QString memory = folder.filePath("seen");
    QVERIFY(TestFiles::writeBytes(log, resultLine(0)));
    QList<QProcess*> viewers;
    for (int i = 0; i < 2; ++i) {
        auto* viewer = new QProcess(this);
        viewer->start(MEMORY_VIEWER, {memory, log, "400"});
        QVERIFY(viewer->waitForStarted());
        viewers.append(viewer);
    }
    int lines = 1;
    for (;
         viewers[0]->state() != QProcess::NotRunning || viewers[1]->state() != QProcess::NotRunning;
         ++lines) {
        QVERIFY(append(log, resultLine(lines)));
        QTest::qWait(1);
    }
    for (QProcess* viewer : viewers) {
        QCOMPARE(viewer->exitCode(), 0);
        QCOMPARE(viewer->readAllStandardOutput().trimmed(), "0");
    }

    Results::LogMemory::useFolder(memory);
    const auto forget = qScopeGuard([] { Results::LogMemory::useFolder({}); });
    Results::LogFile lastLines(log); // appended after the viewers' last reading
    lastLines.update();
    QCOMPARE(lastLines.changesSinceRead().size(), 0);

    QByteArray changed;
    for (int number = 0; number < lines; ++number)
        changed += resultLine(number, '5');
    QVERIFY(TestFiles::writeBytes(log, changed)); // the same file, the same size
    Results::LogFile again(log);
    again.update();
    QCOMPARE(again.changesSinceRead().size(), lines);
}

QTEST_GUILESS_MAIN(SharedLogMemoryTest)
#include "tst_sharedlogmemory.moc"
