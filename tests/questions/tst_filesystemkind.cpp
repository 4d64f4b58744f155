// Which file systems other machines share (statfs f_type), and that a path is looked
// at where it lies, also before the file exists. This machine's own folders are local.

#include "filesystemkind.h"

#include <QTemporaryDir>
#include <QTest>

class FileSystemKindTest : public QObject {
    Q_OBJECT

private slots:
    void sharedTypes_data();
    void sharedTypes();
    void localFoldersAreNotShared();
};

void FileSystemKindTest::sharedTypes_data() {
    QTest::addColumn<qint64>("type");
    QTest::addColumn<bool>("shared");
    QTest::newRow("NFS") << qint64(0x6969) << true;
    QTest::newRow("SMB") << qint64(0x517B) << true;
    QTest::newRow("CIFS") << qint64(0xFF534D42) << true;
    QTest::newRow("SMB2") << qint64(0xFE534D42) << true;
    QTest::newRow("FUSE: sshfs, smbnetfs") << qint64(0x65735546) << true;
    QTest::newRow("AFS") << qint64(0x5346414F) << true;
    QTest::newRow("Coda") << qint64(0x73757245) << true;
    QTest::newRow("9p") << qint64(0x01021997) << true;
    QTest::newRow("Ceph") << qint64(0x00C36400) << true;
    // A 32-bit f_type holds CIFS's magic as a negative number.
    QTest::newRow("CIFS, sign-extended") << qint64(int32_t(0xFF534D42)) << true;
    QTest::newRow("ext4") << qint64(0xEF53) << false;
    QTest::newRow("tmpfs") << qint64(0x01021994) << false;
    QTest::newRow("Btrfs") << qint64(0x9123683E) << false;
    QTest::newRow("XFS") << qint64(0x58465342) << false;
    QTest::newRow("overlay") << qint64(0x794C7630) << false;
}

void FileSystemKindTest::sharedTypes() {
    QFETCH(qint64, type);
    QFETCH(bool, shared);
    QCOMPARE(FileSystems::IsSharedType(type), shared);
}

void FileSystemKindTest::localFoldersAreNotShared() {
    QTemporaryDir dir;
    QCOMPARE(FileSystems::IsOnSharedFileSystem(dir.path()), std::optional<bool>(false));
    // A log not written yet, in a folder not made yet: where the folder would be.
    QCOMPARE(FileSystems::IsOnSharedFileSystem(dir.filePath("lab/results/%h.txt")),
             std::optional<bool>(false));
}

QTEST_GUILESS_MAIN(FileSystemKindTest)
#include "tst_filesystemkind.moc"
