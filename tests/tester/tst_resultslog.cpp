// The results log: the line field for field, the append and what it refuses, a lock
// held by another process or another append of this one, lines taken out again after
// a failed write or flush, the append on a file system without locks, and many
// processes finding the log through the settings and appending to it at once.

#include "lockholder.h"
#include "logs.h"
#include "testersupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using TesterTest::LockHolder;
using TesterTest::readBytes;
using TesterTest::waitingForTheLock;
using TesterTest::writeBytes;
using Failure = ResultsLog::AppendResult::Failure;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(Failure)

namespace {

const QDateTime when(QDate(2026, 12, 22), QTime(9, 5, 2));

QByteArray dateText() {
    return QLocale::system().toString(when.date(), QLocale::ShortFormat).toUtf8();
}

// Restores the umask it replaced.
class Umask {
public:
    explicit Umask(mode_t mask) : m_saved(::umask(mask)) {}
    ~Umask() { ::umask(m_saved); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_saved;
};

// A flush or lock call that fails with the given error (a lock the file system
// refuses, as a FUSE client or a share without locks may).
std::function<int(int)> failingWith(int error) {
    return [error](int) {
        errno = error;
        return -1;
    };
}

// Another writer adds a line at the end of the log, as another machine would.
void appendAsAnotherWriter(const QString& log, const QByteArray& line) {
    const int fd = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_APPEND);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, line.constData(), size_t(line.size())), ssize_t(line.size()));
    ::close(fd);
}

} // namespace

class ResultsLogTest : public QObject {
    Q_OBJECT

private slots:
    void lineIsBuiltFieldForField_data();
    void lineIsBuiltFieldForField();
    void linesAreAppendedToWhatIsThere();
    void newLogIsCreatedForEveryoneTheUmaskAllows_data();
    void newLogIsCreatedForEveryoneTheUmaskAllows();
    void pathThatCannotTakeALineIsRefusedAtOnce_data();
    void pathThatCannotTakeALineIsRefusedAtOnce();
    void appendWaitsForALockHeldElsewhere_data();
    void appendWaitsForALockHeldElsewhere();
    void appendGivesUpOnALockHeldPastTheWait();
    void failedLineIsTakenOutAgain_data();
    void failedLineIsTakenOutAgain();
    void rollBackKeepsALineAppendedWhileTheLockWasAwaited();
    void appendsOfOneProcessExcludeEachOther();
    void refusedLockStillWritesTheLineWhole_data();
    void refusedLockStillWritesTheLineWhole();
    void failureWithoutTheLockIsNeverCutBack_data();
    void failureWithoutTheLockIsNeverCutBack();
    void logThatMayOnlyBeWrittenIsAppendedTo();
    void manyProcessesAppendingThroughTheSettingLoseAndTearNoLine();
};

void ResultsLogTest::lineIsBuiltFieldForField_data() {
    QTest::addColumn<ResultsLog::Entry>("entry");
    QTest::addColumn<QByteArray>("afterDate");

    QTest::newRow("finished") << ResultsLog::Entry{"Анна", "Петрова", "9Б", 7, "4"}
                              << QByteArray(" 09:05:02 - Анна Петрова, 9Б\t"
                                            "Правильных ответов: 7\tОценка: 4\r\n");
    QTest::newRow("interrupted") << ResultsLog::Entry{"A", "B", "C", 2, "Тест прерван!"}
                                 << QByteArray(" 09:05:02 - A B, C\t"
                                               "Правильных ответов: 2\tОценка: Тест прерван!\r\n");
    QTest::newRow("blanks and commas written unchanged")
        << ResultsLog::Entry{"Анна Мария", "Петрова, мл.", " ", 0, "2"}
        << QByteArray(" 09:05:02 - Анна Мария Петрова, мл.,  \t"
                      "Правильных ответов: 0\tОценка: 2\r\n");
    // Pasted line breaks and TABs would split the line or forge its fields.
    QTest::newRow("each run of control characters is one blank")
        << ResultsLog::Entry{"Анна\r\n", "Пет\tрова\n\tОценка: 5",
                             QString("9\x01\x1f\x7f") + QChar(0x85) + "Б", 1, "2"}
        << QByteArray(" 09:05:02 - Анна  Пет рова Оценка: 5, 9 Б\t"
                      "Правильных ответов: 1\tОценка: 2\r\n");
}

void ResultsLogTest::lineIsBuiltFieldForField() {
    QFETCH(ResultsLog::Entry, entry);
    QFETCH(QByteArray, afterDate);
    QCOMPARE(ResultsLog::FormatLine(when, entry), dateText() + afterDate);
}

void ResultsLogTest::linesAreAppendedToWhatIsThere() {
    QTemporaryDir dir;
    const QString log = dir.filePath("QVA.txt");
    QVERIFY(ResultsLog::Append(log, "first\r\n").written());
    QCOMPARE(readBytes(log), QByteArray("first\r\n"));
    QVERIFY(ResultsLog::Append(log, "second\r\n").written());
    QCOMPARE(readBytes(log), QByteArray("first\r\nsecond\r\n"));
}

void ResultsLogTest::newLogIsCreatedForEveryoneTheUmaskAllows_data() {
    QTest::addColumn<uint>("mask");
    QTest::addColumn<uint>("mode");
    QTest::newRow("group may write") << 002u << 0664u;
    QTest::newRow("nothing masked") << 0u << 0666u;
}

void ResultsLogTest::newLogIsCreatedForEveryoneTheUmaskAllows() {
    QFETCH(uint, mask);
    QTemporaryDir dir;
    const QString log = dir.filePath("QVA.txt");
    {
        const Umask umask(mask);
        QVERIFY(ResultsLog::Append(log, "line\r\n").written());
    }
    struct stat status = {};
    QCOMPARE(::stat(QFile::encodeName(log).constData(), &status), 0);
    QTEST(uint(status.st_mode & 0777), "mode");
}

void ResultsLogTest::pathThatCannotTakeALineIsRefusedAtOnce_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("reason");
    // Root writes through permission bits, so these are the failures every run can make.
    QTest::newRow("a folder") << "folder" << Failure::OpenFailed << "по этому пути находится папка";
    QTest::newRow("in a missing folder")
        << "missing folder" << Failure::OpenFailed << "папка не существует";
    // The folder is there: only the create failed, and the reason must not send the
    // teacher looking for a folder.
    QTest::newRow("a link into a missing folder")
        << "dangling link" << Failure::CreateFailed
        << "файл не удалось создать в этой папке: ошибка 2 (" + qt_error_string(ENOENT) + ")";
    QTest::newRow("a FIFO nobody reads")
        << "fifo" << Failure::NotRegularFile << "по этому пути находится не обычный файл";
    QTest::newRow("a FIFO being read") << "fifo with reader" << Failure::NotRegularFile
                                       << "по этому пути находится не обычный файл";
}

void ResultsLogTest::pathThatCannotTakeALineIsRefusedAtOnce() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString log = dir.filePath("QVA.txt");
    int reader = -1;
    if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir("QVA.txt"));
    if (kind == "missing folder")
        log = dir.filePath("gone/QVA.txt");
    if (kind == "dangling link")
        QVERIFY(QFile::link(dir.filePath("gone/QVA.txt"), log));
    if (kind.startsWith("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(log).constData(), 0666), 0);
    if (kind == "fifo with reader") {
        reader = ::open(QFile::encodeName(log).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
    }

    const ResultsLog::AppendResult result = ResultsLog::Append(log, "line\r\n");
    QTEST(result.failure, "failure");
    QTEST(Tester::Logs::Reason(result), "reason");
    if (reader >= 0) {
        char byte;
        QCOMPARE(::read(reader, &byte, 1), ssize_t(0)); // nothing was written into it
        ::close(reader);
    }
}

void ResultsLogTest::appendWaitsForALockHeldElsewhere_data() {
    QTest::addColumn<bool>("killed");
    QTest::newRow("the other process lets go") << false;
    QTest::newRow("the other process is killed") << true;
}

void ResultsLogTest::appendWaitsForALockHeldElsewhere() {
    QFETCH(bool, killed);
    QTemporaryDir dir;
    const QString log = dir.filePath("QVA.txt");
    LockHolder holder(log);
    QVERIFY(holder.locked());

    auto append = std::async(std::launch::async, [&log] {
        return ResultsLog::Append(log, "line\r\n", waitingForTheLock(20s));
    });
    QCOMPARE(append.wait_for(300ms), std::future_status::timeout);
    QCOMPARE(readBytes(log), QByteArray());
    if (killed)
        holder.kill();
    else
        holder.release();
    const ResultsLog::AppendResult result = append.get();
    QVERIFY(result.written());
    QCOMPARE(readBytes(log), QByteArray("line\r\n"));
}

void ResultsLogTest::appendGivesUpOnALockHeldPastTheWait() {
    QTemporaryDir dir;
    const QString log = dir.filePath("QVA.txt");
    QVERIFY(writeBytes(log, "first\r\n"));
    LockHolder holder(log);
    QVERIFY(holder.locked());

    QElapsedTimer waited;
    waited.start();
    const ResultsLog::AppendResult result =
        ResultsLog::Append(log, "line\r\n", waitingForTheLock(200ms));
    QVERIFY(waited.elapsed() >= 200);
    QCOMPARE(result.failure, Failure::LockBusy);
    QCOMPARE(Tester::Logs::Reason(result), QString("файл занят другой программой"));
    QCOMPARE(readBytes(log), QByteArray("first\r\n"));
}

void ResultsLogTest::failedLineIsTakenOutAgain_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<int>("systemError");
    QTest::newRow("write cut by the file-size limit")
        << "size limit" << Failure::WriteFailed << EFBIG;
    QTest::newRow("flush to the disk fails") << "flush" << Failure::FlushFailed << EIO;
}

void ResultsLogTest::failedLineIsTakenOutAgain() {
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString log = dir.filePath("QVA.txt");
    const QByteArray before = "first\r\n";
    QVERIFY(writeBytes(log, before));
    const QByteArray line = QByteArray(100, 'x') + "\r\n";

    ResultsLog::AppendResult result;
    if (fault == "size limit") {
        // Room for part of the line: the write stops in its middle.
        const TestFiles::FileSizeLimit limit(before.size() + 40);
        result = ResultsLog::Append(log, line);
    } else {
        ResultsLog::AppendOptions failingFlush;
        failingFlush.flush = failingWith(EIO);
        result = ResultsLog::Append(log, line, failingFlush);
    }
    QTEST(result.failure, "failure");
    QTEST(result.systemError, "systemError");
    QVERIFY(result.rolledBack);
    QCOMPARE(readBytes(log), before);

    // The next test's line starts a line of its own.
    QVERIFY(ResultsLog::Append(log, "second\r\n").written());
    QCOMPARE(readBytes(log), before + "second\r\n");
}

// The end of the log is where this line starts only once the lock is held: a line
// another writer added while the append waited for the lock survives its rollback.
void ResultsLogTest::rollBackKeepsALineAppendedWhileTheLockWasAwaited() {
    QTemporaryDir dir;
    const QString log = dir.filePath("QVA.txt");
    QVERIFY(writeBytes(log, "first\r\n"));
    ResultsLog::AppendOptions options;
    bool othersLineWritten = false;
    options.lock = [&](int fd) {
        if (!othersLineWritten) { // the first try finds the lock held by a writer that appends
            appendAsAnotherWriter(log, "other\r\n");
            othersLineWritten = true;
            errno = EAGAIN;
            return -1;
        }
        struct flock whole = {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        return ::fcntl(fd, F_OFD_SETLK, &whole);
    };
    options.lockPoll = 1ms;
    options.flush = failingWith(EIO);

    const ResultsLog::AppendResult result = ResultsLog::Append(log, "mine\r\n", options);
    QCOMPARE(result.failure, Failure::FlushFailed);
    QVERIFY(result.rolledBack);
    QCOMPARE(readBytes(log), QByteArray("first\r\nother\r\n"));
}

// Two appends in one process (two windows' lines on their way) hold the lock through
// two descriptors: it must exclude the other one as it excludes another process.
void ResultsLogTest::appendsOfOneProcessExcludeEachOther() {
    QTemporaryDir dir;
    const QString log = dir.filePath("QVA.txt");
    std::promise<void> holding;
    std::promise<void> letGo;
    ResultsLog::AppendOptions holdingTheLock;
    holdingTheLock.flush = [&](int fd) {
        holding.set_value();
        letGo.get_future().wait();
        return ::fdatasync(fd);
    };
    auto first = std::async(std::launch::async,
                            [&] { return ResultsLog::Append(log, "first\r\n", holdingTheLock); });
    QCOMPARE(holding.get_future().wait_for(10s), std::future_status::ready);

    const ResultsLog::AppendResult second =
        ResultsLog::Append(log, "second\r\n", waitingForTheLock(200ms));
    letGo.set_value();
    QCOMPARE(second.failure, Failure::LockBusy);
    QVERIFY(first.get().written());
    QCOMPARE(readBytes(log), QByteArray("first\r\n"));
}

void ResultsLogTest::refusedLockStillWritesTheLineWhole_data() {
    QTest::addColumn<int>("error");
    QTest::newRow("no locks to be had (ENOLCK)") << ENOLCK;
    QTest::newRow("locks not supported (EOPNOTSUPP)") << EOPNOTSUPP;
    QTest::newRow("no lock call (ENOSYS)") << ENOSYS;
}

void ResultsLogTest::refusedLockStillWritesTheLineWhole() {
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString log = dir.filePath("QVA.txt");
    QVERIFY(writeBytes(log, "first\r\n"));
    ResultsLog::AppendOptions lockRefused;
    lockRefused.lock = failingWith(error);
    const ResultsLog::AppendResult result = ResultsLog::Append(log, "second\r\n", lockRefused);
    QVERIFY(result.written());
    QVERIFY(result.lockRefused);
    QCOMPARE(readBytes(log), QByteArray("first\r\nsecond\r\n"));
}

void ResultsLogTest::failureWithoutTheLockIsNeverCutBack_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QByteArray>("left");
    const QByteArray line = QByteArray(100, 'x') + "\r\n";
    QTest::newRow("write cut by the file-size limit")
        << "size limit" << Failure::WriteFailed << "first\r\nother\r\n" + line.left(26);
    QTest::newRow("flush to the disk fails")
        << "flush" << Failure::FlushFailed << "first\r\nother\r\n" + line;
}

// Without the lock the append cannot know which bytes are its own: another machine's
// line may follow. It leaves the file as it is and says a part of a line may be left.
void ResultsLogTest::failureWithoutTheLockIsNeverCutBack() {
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString log = dir.filePath("QVA.txt");
    QVERIFY(writeBytes(log, "first\r\n"));
    ResultsLog::AppendOptions options;
    options.lock = [&log](int) {
        appendAsAnotherWriter(log, "other\r\n"); // between the open and the write
        errno = ENOLCK;
        return -1;
    };
    ResultsLog::AppendResult result;
    if (fault == "size limit") {
        const TestFiles::FileSizeLimit limit(40);
        result = ResultsLog::Append(log, QByteArray(100, 'x') + "\r\n", options);
    } else {
        options.flush = failingWith(EIO);
        result = ResultsLog::Append(log, QByteArray(100, 'x') + "\r\n", options);
    }
    QTEST(result.failure, "failure");
    QVERIFY(result.lockRefused);
    QVERIFY(!result.rolledBack);
    QTEST(readBytes(log), "left");
    QVERIFY(Tester::Logs::Reason(result).endsWith("в конце файла могла остаться часть строки"));
}

// A results folder may let students append but not read. Root reads whatever the
// bits say, so as root the append runs in a child process as the user nobody.
void ResultsLogTest::logThatMayOnlyBeWrittenIsAppendedTo() {
    QTemporaryDir dir;
    const QString log = dir.filePath("QVA.txt");
    QVERIFY(writeBytes(log, "first\r\n"));
    QCOMPARE(::chmod(QFile::encodeName(log).constData(), 0222), 0);
    if (::geteuid() != 0) {
        QVERIFY(ResultsLog::Append(log, "second\r\n").written());
    } else {
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
            ::_exit(dropped && ResultsLog::Append(log, "second\r\n").written() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(log).constData(), 0600), 0); // for the test to read it
    QCOMPARE(readBytes(log), QByteArray("first\r\nsecond\r\n"));
}

void ResultsLogTest::manyProcessesAppendingThroughTheSettingLoseAndTearNoLine() {
    constexpr int writers = 8;
    constexpr int linesEach = 300;
    constexpr int groupLength = 3000; // 6000 bytes a line: more than one pipe buffer
    QTemporaryDir dir;
    const QString log = dir.filePath("lab/QVA.txt");
    QVERIFY(QDir(dir.path()).mkpath("lab"));
    const QString start = dir.filePath("start");
    // The lab's administrator points every machine at one file; a student's own
    // setting does not divert the results.
    QVERIFY(QDir(dir.path()).mkpath("system/QVA") && QDir(dir.path()).mkpath("user/QVA"));
    QVERIFY(writeBytes(dir.filePath("system/QVA/QVA.conf"),
                       "[General]\nResultsLog=" + QFile::encodeName(log) + "\n"));
    QVERIFY(writeBytes(dir.filePath("user/QVA/QVA.conf"), "[General]\nResultsLog=~/mine.txt\n"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.path());
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 0; w < writers; ++w) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(LOG_APPENDER, {"append", dir.filePath("system"), dir.filePath("user"), start,
                                      QString("w%1").arg(w), QString::number(linesEach),
                                      QString::number(groupLength)});
        QVERIFY(process->waitForStarted());
        processes.push_back(std::move(process));
    }
    QVERIFY(writeBytes(start, "go")); // all of them start appending at once
    for (auto& process : processes) {
        QVERIFY(process->waitForFinished(120000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }

    const QDateTime written(QDate(2026, 12, 22), QTime(10, 5, 42));
    const QString group(groupLength, u'ж');
    QSet<QByteArray> expected;
    for (int w = 0; w < writers; ++w) {
        for (int i = 0; i < linesEach; ++i)
            expected.insert(ResultsLog::FormatLine(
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
