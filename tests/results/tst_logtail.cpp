// Reading a log as it grows: line ends, the unfinished last line, a log that shrank,
// was replaced or rewritten, and input that is no log at all.

#include "logfile.h"
#include "logtail.h"
#include "testfiles.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Begins with the TAB that ends the student's part and has no line end, so a test can choose how
// the line ends.
const QByteArray tail = "\tПравильных ответов: 7\tОценка: 4";

// The name goes in as raw UTF-8 after 22 bytes of date, time and dash. Tests that count bytes rely
// on this length.
QByteArray resultLine(const QByteArray& name) {
    return "15.03.2006 10:05:42 - " + name + ", 9Б" + tail;
}

// Append mode creates the file if there is none, so a test can begin with this call after init()
// has removed the log. The QFile closes on return, which flushes the bytes before the next read.
bool append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// Drops the line numbers, for the checks where the bytes alone matter.
QList<QByteArray> texts(const LogTail::Update& update) {
    QList<QByteArray> list;
    for (const LogTail::Line& line : update.lines)
        list << line.bytes;
    return list;
}

} // namespace

// The tests work at two levels. Those on LogTail look at raw lines, restarts and status; those on
// Results::LogFile look at what becomes of the lines: entries, unreadable lines and remembered
// changes. They share one temporary folder, and init() gives a test its own path in it.
class LogTailTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void splitsEveryLineEnd_data();
    void splitsEveryLineEnd();
    void readsOnFromWhereItStopped();
    void unfinishedLineWaitsForItsEnd();
    void startsAgainWhenTheLogChangesUnderIt_data();
    void startsAgainWhenTheLogChangesUnderIt();
    void refusesWhatIsNoFile();
    void cutsAHugeLine();
    void readsALongLineAndListsANonResultWhole();
    void aLineGoneWhileOpenStaysAsRemoved();
    void countsBinaryAndBadLinesWithTheirNumbers();
    void readsALargeFileWholeAndListsTheFirstBadLines();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Runs before every test and every data row. currentTestFunction() names the function and not the
// row, so the rows of one test share a path; without the removal a row would append to what the
// row before it left.
void LogTailTest::init() {
    m_path = m_dir.filePath(QStringLiteral("QVA-%1.txt").arg(QTest::currentTestFunction()));
    QFile::remove(m_path);
}

void LogTailTest::splitsEveryLineEnd_data() {
    QTest::addColumn<QList<QByteArray>>("pieces"); // appended one after the other
    QTest::addColumn<QList<QByteArray>>("lines");
    const QList<QByteArray> abc{"a", "b", "c"};
    QTest::newRow("CR LF") << QList<QByteArray>{"a\r\nb\r\nc\r\n"} << abc;
    QTest::newRow("LF") << QList<QByteArray>{"a\nb\nc\n"} << abc;
    QTest::newRow("CR") << QList<QByteArray>{"a\rb\rc\r"} << abc;
    QTest::newRow("mixed") << QList<QByteArray>{"a\rb\nc\r\n"} << abc;
    // A CR at the end of a read already ends the line, as the "CR" row needs for its last one. The
    // LF that opens the next piece then belongs to that CR and must not count as a blank line.
    QTest::newRow("CR LF split between two reads")
        << QList<QByteArray>{"a\r", "\nb\r", "\nc\r\n"} << abc;
    QTest::newRow("blank lines count")
        << QList<QByteArray>{"a\r\n\r\nb\n\nc\r"} << QList<QByteArray>{"a", "", "b", "", "c"};
}

void LogTailTest::splitsEveryLineEnd() {
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QList<QByteArray>, lines);
    LogTail log(m_path);
    QList<QByteArray> read;
    // Kept outside the loop: the numbers must run on from one read to the next and not begin again
    // with a piece.
    qint64 lastNumber = 0;
    for (const QByteArray& piece : pieces) {
        QVERIFY(append(m_path, piece));
        const LogTail::Update update = log.read();
        QVERIFY(!update.restarted);
        for (const LogTail::Line& line : update.lines) {
            QCOMPARE(line.number, ++lastNumber);
            read << line.bytes;
        }
    }
    QCOMPARE(read, lines);
    QVERIFY(!log.hasUnfinishedLine());
}

void LogTailTest::readsOnFromWhereItStopped() {
    QVERIFY(TestFiles::writeBytes(m_path, "a\r\nb\r\n"));
    LogTail log(m_path);
    QCOMPARE(texts(log.read()), (QList<QByteArray>{"a", "b"}));
    const LogTail::Update nothing = log.read();
    QVERIFY(nothing.lines.isEmpty());
    // A read that finds nothing new must say so, apart from giving no lines: an unfinished line
    // may grow without giving one either.
    QVERIFY(!nothing.grew);
    QVERIFY(append(m_path, "c\r\n"));
    const LogTail::Update more = log.read();
    QCOMPARE(texts(more), QList<QByteArray>{"c"});
    QCOMPARE(more.lines[0].number, 3);
}

// One line is written in three parts. The last read finds only the CR LF new, yet must give the
// whole line, so what came before is not lost between reads. No part of it may be given out early,
// or it would be judged as a broken result.
void LogTailTest::unfinishedLineWaitsForItsEnd() {
    QVERIFY(TestFiles::writeBytes(m_path, "a\r\n15.03.2006 10:05"));
    LogTail log(m_path);
    QCOMPARE(texts(log.read()), QList<QByteArray>{"a"});
    QVERIFY(log.hasUnfinishedLine());
    QVERIFY(append(m_path, ":42 - A B, C"));
    QVERIFY(log.read().lines.isEmpty());
    QVERIFY(append(m_path, "\r\n"));
    QCOMPARE(texts(log.read()), QList<QByteArray>{"15.03.2006 10:05:42 - A B, C"});

    // Once the writer is given up on, the line is taken as it stands.
    QVERIFY(append(m_path, "cut off"));
    QVERIFY(log.read().lines.isEmpty());
    // Nothing was appended since the read before. The argument alone turns the waiting remainder
    // into a line, numbered 3 after "a" and the result.
    const LogTail::Update taken = log.read(true);
    QCOMPARE(texts(taken), QList<QByteArray>{"cut off"});
    QCOMPARE(taken.lines[0].number, 3);
    QVERIFY(!log.hasUnfinishedLine());
}

void LogTailTest::startsAgainWhenTheLogChangesUnderIt_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("shrunk (a line rolled back)") << 0;
    QTest::newRow("cleared and written again, now longer") << 1;
    QTest::newRow("replaced by another file") << 2;
    QTest::newRow("removed") << 3;
}

void LogTailTest::startsAgainWhenTheLogChangesUnderIt() {
    QFETCH(int, how);
    QVERIFY(TestFiles::writeBytes(m_path, "first\r\nsecond\r\n"));
    LogTail log(m_path);
    QCOMPARE(log.read().lines.size(), 2);

    QList<QByteArray> expected;
    if (how == 0) {
        // The log holds 15 bytes, 7 for the first line with its CR LF and 8 for the second.
        // Cutting at 7 leaves exactly one whole line.
        QVERIFY(::truncate(QFile::encodeName(m_path).constData(), 7) == 0);
        expected = {"first"};
    } else if (how == 1) {
        // 28 bytes after 15: by its size the log has simply grown. Reading on from byte 15 would
        // give the tail of a line, so the change has to be noticed in another way.
        QVERIFY(TestFiles::writeBytes(m_path, "other\r\nlines, more of them\r\n"));
        expected = {"other", "lines, more of them"};
    } else if (how == 2) {
        const QString other = m_path + QStringLiteral(".new");
        QVERIFY(TestFiles::writeBytes(other, "replacement\r\n"));
        // POSIX rename() puts the new file in the place of the old in one step; QFile::rename
        // would refuse because the target exists.
        QVERIFY(::rename(QFile::encodeName(other).constData(),
                         QFile::encodeName(m_path).constData()) == 0);
        expected = {"replacement"};
    } else {
        QVERIFY(QFile::remove(m_path));
    }
    // The same read that notices the change must also bring the new content, numbered from 1. For
    // a removed log it reports the restart with no lines, so the caller still learns to drop the
    // old ones.
    const LogTail::Update update = log.read();
    QVERIFY(update.restarted);
    QCOMPARE(texts(update), expected);
    if (!expected.isEmpty())
        QCOMPARE(update.lines.first().number, 1);
    else
        QCOMPARE(update.status, LogTail::Status::Missing);
}

void LogTailTest::refusesWhatIsNoFile() {
    LogTail missing(m_path);
    QCOMPARE(missing.read().status, LogTail::Status::Missing);

    LogTail folder(m_dir.path());
    QCOMPARE(folder.read().status, LogTail::Status::NotRegularFile);

    // Reading a FIFO that nobody writes would block: it is refused instead.
    const QString fifo = m_dir.filePath(QStringLiteral("fifo"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    LogTail pipe(fifo);
    QCOMPARE(pipe.read().status, LogTail::Status::NotRegularFile);

    // The kernel's files call themselves regular; pagemap would give bytes without end.
    for (const char* kernelFile :
         {"/proc/self/pagemap", "/proc/self/status", "/sys/kernel/uevent_seqnum"}) {
        // A container or another kernel may not offer these files; the loop then goes on to the
        // next.
        if (!QFileInfo::exists(QString::fromLatin1(kernelFile)))
            continue;
        LogTail kernel(QString::fromLatin1(kernelFile));
        const LogTail::Update update = kernel.read();
        QCOMPARE(update.status, LogTail::Status::NotRegularFile);
        // Zero bytes shows that the refusal comes before any content is taken in, not after a
        // first block.
        QCOMPARE(update.bytes, 0);
    }

    if (::geteuid() != 0) { // root reads anything
        QVERIFY(TestFiles::writeBytes(m_path, "a\r\n"));
        // The owner keeps the right to write and loses the right to read, so the file exists and
        // is regular but cannot be opened for reading.
        QVERIFY(QFile::setPermissions(m_path, QFileDevice::WriteOwner));
        LogTail locked(m_path);
        const LogTail::Update update = locked.read();
        QCOMPARE(update.status, LogTail::Status::Unreadable);
        QVERIFY(!update.error.isEmpty());
    }
}

void LogTailTest::readsALongLineAndListsANonResultWhole() {
    // A name of 40,000 characters: a line of some 80 KB, far beyond what QVA writes now.
    const QByteArray longName = QString(40000, QChar(u'Я')).toUtf8();
    // The slashes in the date keep this from being a result. The 300 letters after the grade show
    // that the listed text is not shortened at such a length.
    const QByteArray notAResult =
        "22/12/2026 10:05:42 - A B, 9Б\tПравильных ответов: 7\tОценка: 7 " + QByteArray(300, 'x');
    QVERIFY(TestFiles::writeBytes(m_path, resultLine(longName) + "\r\n" + notAResult + "\r\n"));
    Results::LogFile log(m_path);
    log.update();
    QCOMPARE(log.entries().size(), 1);
    QVERIFY(log.entries()[0].student.startsWith(QString(40000, QChar(u'Я'))));
    QCOMPARE(log.unreadable().size(), 1);
    // Its grade too, each TAB shown as an arrow.
    QCOMPARE(log.unreadable()[0].text, QString::fromUtf8(notAResult).replace(u'\t', QChar(0x2192)));
}

// The window's live reading: a log emptied and written again while the viewer follows
// it keeps the result that was read, marked, and remembers it for the next start.
void LogTailTest::aLineGoneWhileOpenStaysAsRemoved() {
    QTemporaryDir memory;
    Results::LogMemory::useFolder(memory.path());
    // QVERIFY and QCOMPARE leave the function when they fail, so a plain call at the end could be
    // skipped and later tests would use this folder. Declared after the folder, the guard runs
    // before the folder is deleted.
    const auto forget = qScopeGuard([] { Results::LogMemory::useFolder({}); });
    QVERIFY(TestFiles::writeBytes(m_path, resultLine("A B") + "\r\n" + resultLine("C D") + "\r\n"));
    Results::LogFile log(m_path);
    log.update();
    QCOMPARE(log.entries().size(), 2);
    QVERIFY(TestFiles::writeBytes(m_path, resultLine("E F") + "\r\n")); // shorter: read again
    const Results::LogFile::Change change = log.update();
    QVERIFY(change.rebuilt);
    QCOMPARE(log.changesSinceRead().size(), 2); // line 1 changed, line 2 vanished
    QList<std::pair<QString, bool>> rows;
    for (const Results::Entry& e : log.entries())
        rows.append({e.student, e.removed});
    // What the log holds now comes first, then the lost results in their old order. There are two
    // changes but three rows, since the changed line shows both its new and its old result.
    QCOMPARE(rows, (QList<std::pair<QString, bool>>{{"E F", false}, {"A B", true}, {"C D", true}}));

    // The file holds E F alone, so the other two rows must come from the memory folder. The first
    // LogFile is still alive here: the memory has to be written during update(), not on
    // destruction.
    Results::LogFile again(m_path); // the viewer started anew
    again.update();
    QCOMPARE(again.changesSinceRead().size(), 2);
    QCOMPARE(again.entries().size(), 3);
    // Dismissing drops the removed rows, and a third LogFile on the same path checks that this is
    // remembered as well.
    again.dismissChanges();
    QCOMPARE(again.entries().size(), 1);
    Results::LogFile afterDismissing(m_path);
    afterDismissing.update();
    QCOMPARE(afterDismissing.changesSinceRead().size(), 0);
}

void LogTailTest::cutsAHugeLine() {
    QByteArray huge(50 << 20, 'x');
    QVERIFY(TestFiles::writeBytes(m_path, huge + "\r\n" + resultLine("A B") + "\r\n"));
    huge.clear();
    Results::LogFile log(m_path);
    log.update();
    QCOMPARE(log.entries().size(), 1);
    QCOMPARE(log.entries()[0].line, 2);
    QCOMPARE(log.unreadable().size(), 1);
    QCOMPARE(log.unreadable()[0].line, 1);
    QVERIFY(log.unreadable()[0].text.size() <= 8193);
}

void LogTailTest::countsBinaryAndBadLinesWithTheirNumbers() {
    QByteArray binary;
    // As 7 and 256 share no factor, the bytes pass through all 256 values, 16 times over. CR and
    // LF are among them, so the block falls into many lines; the checks below therefore ask for at
    // least two bad lines and place the last result relative to the last of them.
    for (int i = 0; i < 4096; ++i)
        binary += char(i * 7 % 256);
    QByteArray nul = resultLine("A B");
    // Byte 30 is the TAB after the group: 22 bytes of prefix, 3 of name, 2 of comma and blank, 3
    // of "9Б". The NUL takes its place.
    nul[30] = '\0';
    QVERIFY(TestFiles::writeBytes(m_path, resultLine("Анна Петрова") + "\r\n" + nul + "\r\n" +
                                              binary + "\r\n" + resultLine("Иван Ли") + "\r\n"));
    Results::LogFile log(m_path);
    log.update(true);
    QCOMPARE(log.status(), LogTail::Status::Read);
    QCOMPARE(log.entries().size(), 2);
    QCOMPARE(log.entries()[1].student, QStringLiteral("Иван Ли"));
    QVERIFY(log.unreadable().size() >= 2);
    QCOMPARE(log.unreadable()[0].line, 2);
    for (const Results::UnreadableLine& line : log.unreadable()) {
        QCOMPARE(line.file, m_path);
        // The log does hold NUL bytes, so they must have been replaced or dropped in the text
        // meant for showing.
        QVERIFY(!line.text.contains(QChar(u'\0')));
    }
    QCOMPARE(log.entries()[1].line, log.unreadable().last().line + 1);
}

// 20 MB is more than one read takes; the lines after it must not wait for a next poll.
// Of 200,000 bad lines the first thousand are listed and all are counted.
void LogTailTest::readsALargeFileWholeAndListsTheFirstBadLines() {
    // 100 bytes with the CR LF, so 200,000 of them make 20,000,000 bytes.
    const QByteArray bad = QByteArray(98, 'x') + "\r\n";
    QByteArray bytes = resultLine("Анна Петрова") + "\r\n";
    // Room for the whole log at once, about 22 million bytes, so the appending below does not move
    // it again and again.
    bytes.reserve(21 << 20);
    for (int i = 0; i < 200'000; ++i)
        bytes += bad;
    bytes += resultLine("Иван Ли") + "\r\n";
    QVERIFY(TestFiles::writeBytes(m_path, bytes));
    Results::LogFile log(m_path);
    log.update();
    QCOMPARE(log.entries().size(), 2);
    QCOMPARE(log.entries()[1].line, 200'002);
    QCOMPARE(log.unreadableCount(), 200'000);
    QCOMPARE(log.unreadable().size(), 1000);
    QCOMPARE(log.unreadable().last().line, 1001);
}

QTEST_GUILESS_MAIN(LogTailTest)
#include "tst_logtail.moc"
