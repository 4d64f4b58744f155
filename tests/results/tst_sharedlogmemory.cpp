// Two viewers of one teacher (two windows, or a window and a --csv run) reading the same
// log at once share one memory file: what either saves must leave every line read
// remembered once, and no change either found may be lost or listed twice.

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
    void aChangeOneViewerFoundIsTakenInByTheOther();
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
    const QString stop = folder.filePath("stop");
    QList<QProcess*> viewers;
    for (int i = 0; i < 2; ++i) {
        auto* viewer = new QProcess(this);
        viewer->start(MEMORY_VIEWER, {memory, log, stop});
        QVERIFY(viewer->waitForStarted());
        viewers.append(viewer);
    }
    const int lines = 300;
    for (int number = 1; number < lines; ++number) {
        QVERIFY(append(log, resultLine(number)));
        QTest::qWait(1);
    }
    QVERIFY(TestFiles::writeBytes(stop, {}));
    for (QProcess* viewer : viewers)
        QVERIFY(viewer->waitForFinished(60000));
    for (QProcess* viewer : viewers) {
        QCOMPARE(viewer->exitCode(), 0);
        QCOMPARE(viewer->readAllStandardOutput().trimmed(), "0");
    }

    Results::LogMemory::useFolder(memory);
    const auto forget = qScopeGuard([] { Results::LogMemory::useFolder({}); });
    Results::LogFile lastLines(log); // every line as the viewers left it: nothing changed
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

// Two windows follow one log. One reads it from its start again and finds a grade
// changed; the other, still holding the line as it was, then saves the lines appended
// since: it must take in the change (not drop it from the memory) and the line as it
// reads now (not write back the old one, which the next reading would find changed
// again and list twice).
void SharedLogMemoryTest::aChangeOneViewerFoundIsTakenInByTheOther() {
    QTemporaryDir folder;
    Results::LogMemory::useFolder(folder.filePath("seen"));
    const auto forget = qScopeGuard([] { Results::LogMemory::useFolder({}); });
    const QString log = folder.filePath("pc01.txt");
    // Lines as the reading hands them on, without their ends.
    const auto line = [](int number, char grade = '4') {
        return resultLine(number, grade).trimmed();
    };
    const auto readWhole = [](Results::LogMemory& memory, const QList<QByteArray>& lines) {
        memory.startOver(1, 10);
        for (qsizetype i = 0; i < lines.size(); ++i)
            memory.read(i + 1, lines[i]);
        return memory.finish(lines.size());
    };
    Results::LogMemory first(log);
    readWhole(first, {line(1), line(2)});
    Results::LogMemory second(log);
    QCOMPARE(readWhole(first, {line(1, '5'), line(2)}).size(), 1);

    second.read(3, line(3));
    QVERIFY(second.finish(3).isEmpty());
    QCOMPARE(second.differences().size(), 1);

    Results::LogMemory next(log);
    QVERIFY(readWhole(next, {line(1, '5'), line(2), line(3)}).isEmpty());
    QCOMPARE(next.differences().size(), 1);
    QCOMPARE(next.differences()[0].line, 1);
}

QTEST_GUILESS_MAIN(SharedLogMemoryTest)
#include "tst_sharedlogmemory.moc"
