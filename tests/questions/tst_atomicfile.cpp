/*
 * Runs the atomic write, replace and remove functions on real files and checks after each what is
 * left on disk. Every test works on one path in a temporary folder of its own, made anew before
 * it. Failures are brought about in three ways: by swapping the process-wide flush hooks for ones
 * that fail, by limiting the file size, and by killing a forked writer in the middle of its work.
 * The checks then compare the returned error, the file's bytes and often the folder's whole
 * listing, so a leftover temporary file shows.
 */
#include "atomicfile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using TestFiles::readBytes;
using TestFiles::writeBytes;

namespace {

// Makes one of the flushes to disk fail with EIO while the object lives.
class FailingSync {
public:
    // The initializer saves the hook before the body overwrites it. The replacement acts as a
    // failing fsync does: it returns -1 with the cause in errno.
    explicit FailingSync(AtomicFile::detail::SyncCall& call) : m_call(call), m_saved(call) {
        call = [](int) {
            errno = EIO;
            return -1;
        };
    }
    // The hook is shared by the whole process; left in place, it would fail the writes of every
    // later test.
    ~FailingSync() { m_call = m_saved; }
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;

private:
    AtomicFile::detail::SyncCall& m_call;
    AtomicFile::detail::SyncCall m_saved;
};

// Gives gid_t(-1) when the file cannot be examined.
gid_t groupOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_gid : gid_t(-1);
}

// A group other than the file's that this user may give the file, or -1.
gid_t anotherSettableGroup(gid_t current) {
    if (::geteuid() == 0)
        return current == 65534 ? 65533 : 65534; // root may set any group
    // With more than 256 groups getgroups returns -1, so the loop does not run and the answer is
    // that there is no group.
    gid_t groups[256];
    const int count = ::getgroups(256, groups);
    for (int i = 0; i < count; ++i) {
        if (groups[i] != current)
            return groups[i];
    }
    return gid_t(-1);
}

} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void replacesTheFileKeepingItsPermissions();
    void createsAMissingFile();
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void parentThatIsAFileFails();
    void failedWriteLeavesTheOldFileWhole_data();
    void failedWriteLeavesTheOldFileWhole();
    void failedFolderSyncIsReported_data();
    void failedFolderSyncIsReported();
    void killedWriterLeavesTheOldFileWhole();
    void replacedFileKeepsItsGroup();
    void removal();

private:
    QString m_path;
    QScopedPointer<QTemporaryDir> m_dir;
    // Hidden entries are listed too, so that a leftover whose name starts with a dot is not
    // missed.
    QStringList entries() const {
        return QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

// Called by Qt Test before each test function and each data row. Resetting the pointer deletes the
// previous folder with its contents, and the path is set again because a test may have pointed it
// elsewhere.
void TestAtomicFile::init() {
    m_dir.reset(new QTemporaryDir);
    m_path = m_dir->filePath(u"test.qva"_s);
}

void TestAtomicFile::replacesTheFileKeepingItsPermissions() {
    QVERIFY(writeBytes(m_path, "old content"));
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const FileError error = WriteFileAtomically(m_path, "new");
    QVERIFY(!error.failed());
    QCOMPARE(readBytes(m_path), QByteArray("new"));
    // Qt reports the current user's rights beside the owner's, so the two User flags appear though
    // only Owner and Group were set.
    QCOMPARE(QFile::permissions(m_path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                             QFile::WriteUser | QFile::ReadGroup);
    QCOMPARE(entries(), QStringList{u"test.qva"_s});
}

void TestAtomicFile::createsAMissingFile() {
    QVERIFY(!WriteFileAtomically(m_path, "").failed());
    QVERIFY(QFileInfo(m_path).isFile());
    QCOMPARE(readBytes(m_path), QByteArray());
}

void TestAtomicFile::refusesWhatIsNotARegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << u"folder"_s;
    QTest::newRow("fifo") << u"fifo"_s; // opening it for writing would block without a reader
    QTest::newRow("link to a folder") << u"link"_s;
}

void TestAtomicFile::refusesWhatIsNotARegularFile() {
    QFETCH(QString, kind);
    const QString folder = m_dir->filePath(u"folder"_s);
    QVERIFY(QDir().mkdir(folder));
    if (kind == u"folder")
        m_path = folder;
    else if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(folder, m_path));
    // Listed after the setup, so the comparison covers only what the refused write does.
    const QStringList before = entries();

    const FileError error = WriteFileAtomically(m_path, "new");
    QCOMPARE(error.kind, FileError::Kind::NotRegularFile);
    QCOMPARE(error.path, m_path);
    QCOMPARE(entries(), before);
    // For the link row this shows that nothing was written through the link into its target.
    QVERIFY(QDir(folder).isEmpty());
}

void TestAtomicFile::parentThatIsAFileFails() {
    QVERIFY(writeBytes(m_path, "a file"));
    // The path leads through a regular file, so no file can be created there; this counts as a
    // failed write, not as a target of the wrong kind.
    const FileError error = WriteFileAtomically(m_path + u"/inner.qva"_s, "new");
    QCOMPARE(error.kind, FileError::Kind::WriteFailed);
    QVERIFY(!error.reason.isEmpty());
    QCOMPARE(readBytes(m_path), QByteArray("a file"));
}

void TestAtomicFile::failedWriteLeavesTheOldFileWhole_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("newFile"); // WriteNewFileAtomically, else WriteFileAtomically
    QTest::newRow("file-size limit") << u"limit"_s << false;
    QTest::newRow("failed flush to disk") << u"sync"_s << false;
    QTest::newRow("a new file: file-size limit") << u"limit"_s << true;
    QTest::newRow("a new file: failed flush to disk") << u"sync"_s << true;
}

void TestAtomicFile::failedWriteLeavesTheOldFileWhole() {
    QFETCH(QString, fault);
    const QByteArray old(4096, 'o');
    QVERIFY(writeBytes(m_path, old));
    FileError error;
    {
        // Only one of the two is filled, and both end with this block, so the checks below run
        // without the fault. The limit of 1000 bytes stops the 8192-byte write partway; the
        // failing flush comes after the bytes were accepted.
        std::optional<TestFiles::FileSizeLimit> limit;
        std::optional<FailingSync> failingSync;
        if (fault == u"limit")
            limit.emplace(1000);
        else
            failingSync.emplace(AtomicFile::detail::dataSync);
        QFETCH(bool, newFile);
        error = newFile ? WriteNewFileAtomically(m_path, QByteArray(8192, 'n'), 0600, getgid())
                        : WriteFileAtomically(m_path, QByteArray(8192, 'n'));
    }
    QCOMPARE(error.kind, FileError::Kind::WriteFailed);
    QVERIFY2(!error.reason.isEmpty(), "the system's reason is kept");
    QCOMPARE(readBytes(m_path), old);
    QCOMPARE(entries(), QStringList{u"test.qva"_s}); // no temporary file left behind
}

void TestAtomicFile::failedFolderSyncIsReported_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("a file replaced") << "replace";
    QTest::newRow("a file removed") << "remove";
    QTest::newRow("a new file put in place") << "new file";
}

void TestAtomicFile::failedFolderSyncIsReported() {
    QFETCH(QString, operation);
    QVERIFY(writeBytes(m_path, "old"));
    FileError error;
    {
        FailingSync failingSync(AtomicFile::detail::folderSync);
        error = operation == "replace"  ? WriteFileAtomically(m_path, "new")
                : operation == "remove" ? RemoveFileDurably(m_path)
                                        : WriteNewFileAtomically(m_path, "new", 0600, getgid());
    }
    // The name is changed already, but a power cut could undo it: no success to report.
    QCOMPARE(error.kind, FileError::Kind::WriteFailed);
    // The reason must be the text of the flush's own errno, not of some later call's.
    QCOMPARE(error.reason, qt_error_string(EIO));
    // The change is not rolled back: a removed file stays gone, a replaced one keeps its name.
    QCOMPARE(entries(), operation == "remove" ? QStringList{} : QStringList{u"test.qva"_s});
}

void TestAtomicFile::killedWriterLeavesTheOldFileWhole() {
    const QByteArray old(4096, 'o');
    QVERIFY(writeBytes(m_path, old));
    // The hook is replaced in the child's copy of memory alone, so the parent needs no restoring.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Killed once the new bytes are written, just before they would be put in place.
        AtomicFile::detail::dataSync = [](int) {
            ::raise(SIGKILL);
            return 0;
        };
        // Should the hook not be reached, the child exits normally and the signal check below
        // fails. Leaving by _exit skips destructors, so the child does not delete the temporary
        // folder the parent still uses.
        WriteFileAtomically(m_path, QByteArray(8192, 'n'));
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(readBytes(m_path), old);
}

void TestAtomicFile::replacedFileKeepsItsGroup() {
    QVERIFY(writeBytes(m_path, "old"));
    const gid_t group = anotherSettableGroup(groupOf(m_path));
    if (group == gid_t(-1))
        QSKIP("this user belongs to no second group to give the file");
    // An owner of -1 leaves the owner as it is; only the group changes.
    QCOMPARE(::chown(QFile::encodeName(m_path).constData(), uid_t(-1), group), 0);
    QVERIFY(!WriteFileAtomically(m_path, "new").failed());
    QCOMPARE(readBytes(m_path), QByteArray("new"));
    QCOMPARE(groupOf(m_path), group);
}

void TestAtomicFile::removal() {
    QVERIFY(writeBytes(m_path, "old"));
    QVERIFY(!RemoveFileDurably(m_path).failed());
    QVERIFY(!QFile::exists(m_path));
    QVERIFY2(!RemoveFileDurably(m_path).failed(), "a missing file is already removed");

    // The same name now belongs to a folder, which must be refused and left standing.
    QVERIFY(QDir().mkdir(m_path));
    QCOMPARE(RemoveFileDurably(m_path).kind, FileError::Kind::NotRegularFile);
    QVERIFY(QFileInfo(m_path).isDir());
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
