// The four profile functions: their return counts and buffer formats, where writes put
// their lines, the scope that parses and writes once, and atomic replacement when a
// write fails.

#include "profilefunctions.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

using namespace Qt::StringLiterals;
using TestFiles::FileSizeLimit;
using TestFiles::readBytes;
using namespace Profile;

// Drives the profile read and write functions against real files in a temporary folder that init()
// renews before every test and row. A test puts bytes on disk, calls a function by the encoded
// path, then compares the return value, the buffer and the file's bytes. Counters of parses and
// writes show how much work was done. Inside a ProfileScope edits gather in memory and reach the
// disk when the outermost scope closes, so those tests check the disk both before and after
// close().
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// Used both for a null pointer argument and for a file that does not exist. An empty byte array
// would mean something else in each case: an empty string, or a file of no bytes.
const std::optional<QByteArray> none;

// The pointer borrows the optional's bytes, so the optional has to outlive the call it is passed
// to.
const char* orNull(const std::optional<QByteArray>& text) {
    return text ? text->constData() : nullptr;
}

// Goes straight to QFile, so it does not touch the counters. Opening for writing truncates an
// existing file, and leaving the function closes it, so the bytes are on disk for the next call.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Hidden and system entries are listed as well, so that a temporary file left behind by a write
// would show up whatever its name.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

QByteArray fixture(const char* name) {
    return readBytes(QStringLiteral(QVA_TEST_DATA "/") + QLatin1String(name));
}

// Reads one value with an empty default, so a missing key and an empty value look the same to the
// caller. The returned count leaves out the closing NUL and is used as the length; up to 4095
// bytes fit.
QByteArray readValue(const QByteArray& file, const char* section, const char* key) {
    std::vector<char> buffer(4096);
    const auto count = GetPrivateProfileStringA(section, key, "", buffer.data(),
                                                std::uint32_t(buffer.size()), file.constData());
    return QByteArray(buffer.data(), count);
}

} // namespace

// init() is no test: Qt Test calls it before every test function and before every row of a table.
// The members are therefore fresh each time, and no test finds a file made by another.
class ProfileFunctionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void stringReadCountsAndFormats_data();
    void stringReadCountsAndFormats();
    void sectionReadCountsAndFormats_data();
    void sectionReadCountsAndFormats();

    void writesChangeOnlyTheirLines_data();
    void writesChangeOnlyTheirLines();
    void writesCreateFileAndAppendSections();
    void refusedWritesReportFailure();
    void editSequencesKeepEveryWrite_data();
    void editSequencesKeepEveryWrite();

    void scopeParsesOnceAndWritesOnce();
    void scopeWithoutChangesWritesNothing();
    void nestedScopeJoinsTheOuterOne();
    void callOutsideScopeSeesTheDisk();
    void startEmptyReplacesTheFileOnlyAtClose();
    void startEmptyWithNothingWrittenRemovesTheFile();

    void failedWriteKeepsOldContent_data();
    void failedWriteKeepsOldContent();
    void fileThatIsNoRegularFileIsNeitherReadNorReplaced();

    void tellsWhetherFileIsUtf8_data();
    void tellsWhetherFileIsUtf8();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    // The path as the functions take it, in the file system's own encoding. It is kept as a member
    // so that constData() stays valid throughout a test.
    QByteArray m_name;
};

void ProfileFunctionsTest::init() {
    // Replacing the pointer destroys the former folder object, which deletes that folder and what
    // is in it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("test.ini"));
    m_name = QFile::encodeName(m_path);
    // The counters live outside this object and would add up from row to row; the tests expect
    // exact numbers counted from here.
    detail::ioCounters() = {};
}

// The size column is what the function is told about the buffer and count is what it must return.
// The literals carry a suffix that keeps their NULs, so the closing bytes of each format are
// compared too.
void ProfileFunctionsTest::stringReadCountsAndFormats_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<std::optional<QByteArray>>("section");
    QTest::addColumn<std::optional<QByteArray>>("key");
    QTest::addColumn<std::optional<QByteArray>>("defaultValue");
    QTest::addColumn<uint>("size");
    QTest::addColumn<uint>("count");
    QTest::addColumn<QByteArray>("written"); // the bytes expected at the buffer's start

    const auto a = std::optional("a"_ba);
    const auto k = std::optional("k"_ba);
    const auto dflt = std::optional("dflt \t "_ba);
    QTest::newRow("value") << true << a << k << dflt << 10u << 5u << "value\0"_ba;
    // Five letters and the closing NUL need six bytes, so this is the smallest size that holds the
    // value whole. One less than the size is the most a single string can return.
    QTest::newRow("value filling the buffer") << true << a << k << dflt << 6u << 5u << "value\0"_ba;
    QTest::newRow("value cut to size-1") << true << a << k << dflt << 4u << 3u << "val\0"_ba;
    QTest::newRow("value, size 2") << true << a << k << dflt << 2u << 1u << "v\0"_ba;
    QTest::newRow("value, size 1") << true << a << k << dflt << 1u << 0u << "\0"_ba;
    // Nothing may be written, not even a NUL. The guard is then the buffer's first byte and shows
    // any write.
    QTest::newRow("value, size 0") << true << a << k << dflt << 0u << 0u << ""_ba;
    QTest::newRow("missing key gives default without trailing spaces, a tab stays")
        << true << a << std::optional("no"_ba) << dflt << 10u << 6u << "dflt \t\0"_ba;
    // The trailing spaces go first, which brings the quotes to both ends. One pair is then
    // removed, and four characters remain: a quote, a blank, q and a quote.
    QTest::newRow("default loses one pair of double quotes")
        << true << a << std::optional("no"_ba) << std::optional("\"\" q\"\"  "_ba) << 10u << 4u
        << "\" q\"\0"_ba;
    QTest::newRow("default keeps single quotes")
        << true << a << std::optional("no"_ba) << std::optional("'q'"_ba) << 10u << 3u
        << "'q'\0"_ba;
    QTest::newRow("default cut to size-1")
        << true << a << std::optional("no"_ba) << dflt << 3u << 2u << "df\0"_ba;
    QTest::newRow("no default reads as empty")
        << true << a << std::optional("no"_ba) << none << 10u << 0u << "\0"_ba;
    QTest::newRow("missing file gives default")
        << false << a << k << dflt << 10u << 6u << "dflt \t\0"_ba;
    // A list ends each name with a NUL and adds one more at the end. "a" and "bb" give 2 + 3 = 5,
    // since the count leaves out only the last NUL; six bytes are written.
    QTest::newRow("section names") << true << none << none << dflt << 100u << 5u << "a\0bb\0\0"_ba;
    // All six bytes fit and the buffer is the same as with more room, yet the count is 4 and not
    // 5. A return of size-2 thus means that the list filled the buffer or was cut; a byte to spare
    // is needed to get the true count.
    QTest::newRow("section names filling the buffer exactly, size-2")
        << true << none << none << dflt << 6u << 4u << "a\0bb\0\0"_ba;
    QTest::newRow("section names with a byte to spare")
        << true << none << none << dflt << 7u << 5u << "a\0bb\0\0"_ba;
    // Two bytes are kept back for the closing NULs, which leaves "a" and its own NUL. The result
    // has three NULs in a row and still ends properly as a list.
    QTest::newRow("section names cut after a name, size-2")
        << true << none << none << dflt << 4u << 2u << "a\0\0\0"_ba;
    QTest::newRow("section names cut inside a name")
        << true << none << none << dflt << 5u << 3u << "a\0b\0\0"_ba;
    QTest::newRow("section names, size 2") << true << none << none << dflt << 2u << 0u << "\0\0"_ba;
    QTest::newRow("section names, size 1") << true << none << none << dflt << 1u << 0u << "\0"_ba;
    QTest::newRow("section names, size 0") << true << none << none << dflt << 0u << 0u << ""_ba;
    QTest::newRow("no section with a key also lists sections")
        << true << none << k << dflt << 100u << 5u << "a\0bb\0\0"_ba;
    // A list of sections does not fall back to the default: it is an empty list of two NULs. Key
    // names do fall back, as the rows further down show.
    QTest::newRow("section names of a missing file")
        << false << none << none << dflt << 100u << 0u << "\0\0"_ba;
    QTest::newRow("key names") << true << a << none << dflt << 100u << 5u << "k\0Xy\0\0"_ba;
    QTest::newRow("key names cut") << true << a << none << dflt << 4u << 2u << "k\0\0\0"_ba;
    QTest::newRow("key names filling the buffer exactly, size-2")
        << true << a << none << dflt << 6u << 4u << "k\0Xy\0\0"_ba;
    QTest::newRow("key names of a missing section give the default")
        << true << std::optional("zz"_ba) << none << dflt << 100u << 6u << "dflt \t\0"_ba;
    QTest::newRow("key names of a section without keys give the default")
        << true << std::optional("bb"_ba) << none << dflt << 100u << 6u << "dflt \t\0"_ba;
    // The missing default counts as an empty string, and a default is written as a single string
    // even where names were asked for. That makes one NUL here and not the two of an empty list.
    QTest::newRow("key names of a missing file give the default")
        << false << a << none << none << 100u << 0u << "\0"_ba;
}

void ProfileFunctionsTest::stringReadCountsAndFormats() {
    QFETCH(bool, fileExists);
    QFETCH(std::optional<QByteArray>, section);
    QFETCH(std::optional<QByteArray>, key);
    QFETCH(std::optional<QByteArray>, defaultValue);
    QFETCH(uint, size);
    QFETCH(uint, count);
    QFETCH(QByteArray, written);

    if (fileExists)
        writeBytes(m_path, "[a]\r\nk=value\r\nXy = 1\r\n; c\r\n[bb]\r\n"_ba);
    const char guard = '\x7f';
    // One byte more than the function is told of, filled with a value that no row expects. It also
    // keeps data() usable when the size is 0.
    std::vector<char> buffer(size + 1, guard);
    QCOMPARE(GetPrivateProfileStringA(orNull(section), orNull(key), orNull(defaultValue),
                                      buffer.data(), size, m_name.constData()),
             count);
    QCOMPARE(QByteArray(buffer.data(), written.size()), written);
    QCOMPARE(buffer[size], guard);
}

// Both lines of the section take 7 and 9 characters, each with a NUL, which makes 18; the final
// NUL is not counted. At size 19 everything fits, but the count is 17, by the same size-2 rule as
// the name lists.
void ProfileFunctionsTest::sectionReadCountsAndFormats_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<uint>("size");
    QTest::addColumn<uint>("count");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("lines as stored") << "a"_ba << 100u << 18u << "k = \"v\"\0bare line\0\0"_ba;
    QTest::newRow("cut, size-2") << "a"_ba << 10u << 8u << "k = \"v\"\0\0\0"_ba;
    QTest::newRow("filling the buffer exactly, size-2")
        << "a"_ba << 19u << 17u << "k = \"v\"\0bare line\0\0"_ba;
    QTest::newRow("size 2") << "a"_ba << 2u << 0u << "\0\0"_ba;
    QTest::newRow("size 1") << "a"_ba << 1u << 0u << "\0"_ba;
    QTest::newRow("size 0") << "a"_ba << 0u << 0u << ""_ba;
    QTest::newRow("empty section") << "empty"_ba << 100u << 0u << "\0\0"_ba;
    QTest::newRow("missing section") << "zz"_ba << 100u << 0u << "\0\0"_ba;
}

void ProfileFunctionsTest::sectionReadCountsAndFormats() {
    QFETCH(QByteArray, section);
    QFETCH(uint, size);
    QFETCH(uint, count);
    QFETCH(QByteArray, written);

    // The line with blanks around it must come back trimmed but with its quotes, unlike a value
    // read by key. "[empty]" holds only a comment, which is no entry, so its list is the same as
    // that of a missing section.
    writeBytes(m_path, "[a]\r\n k = \"v\" \r\n; comment\r\n\r\nbare line\r\n[empty]\r\n; c\r\n"_ba);
    const char guard = '\x7f';
    std::vector<char> buffer(size + 1, guard);
    QCOMPARE(
        GetPrivateProfileSectionA(section.constData(), buffer.data(), size, m_name.constData()),
        count);
    QCOMPARE(QByteArray(buffer.data(), written.size()), written);
    QCOMPARE(buffer[size], guard);
}

// The rows name an edit and the one stretch of the fixture that it may change. All other bytes are
// compared as they stand, so a write that tidies up elsewhere fails.
void ProfileFunctionsTest::writesChangeOnlyTheirLines_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    // The expected file is the fixture with the bytes `before` replaced by `after`.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // The line is rebuilt as key, equals sign and value, which drops the old blanks. The key keeps
    // the spelling of the file, "Name", although the call says "name".
    QTest::newRow("value replaced in place, blanks and all") << "set"
                                                             << "General"_ba
                                                             << "name"_ba
                                                             << "New"_ba
                                                             << "  Name = Old value   \r\n"_ba
                                                             << "Name=New\r\n"_ba;
    // A line without an equals sign counts as an entry, so the new key goes below it. Whatever
    // blank lines and comments close the section stay after the new key.
    QTest::newRow("new key after the section's last entry") << "set"
                                                            << "General"_ba
                                                            << "Added"_ba
                                                            << "1"_ba
                                                            << "NoEquals line\r\n"_ba
                                                            << "NoEquals line\r\nAdded=1\r\n"_ba;
    QTest::newRow("first of repeated keys set") << "set"
                                                << "Second"_ba
                                                << "key"_ba
                                                << "3"_ba
                                                << "KEY=first\r\n"_ba
                                                << "KEY=3\r\n"_ba;
    QTest::newRow("new key in the last section") << "set"
                                                 << "Last"_ba
                                                 << "y"_ba
                                                 << "2"_ba
                                                 << "x = 1\r\n"_ba
                                                 << "x = 1\r\ny=2\r\n"_ba;
    QTest::newRow("new section after all others") << "set"
                                                  << "New"_ba
                                                  << "k"_ba
                                                  << "v"_ba
                                                  << "x = 1\r\n"_ba
                                                  << "x = 1\r\n[New]\r\nk=v\r\n"_ba;
    QTest::newRow("value with blanks quoted") << "set"
                                              << "Last"_ba
                                              << "x"_ba
                                              << " 1 "_ba
                                              << "x = 1\r\n"_ba
                                              << "x=\" 1 \"\r\n"_ba;
    // With nothing to replace, the expected file is the original, and the test then also demands
    // that no write took place.
    QTest::newRow("same value again changes nothing") << "set"
                                                      << "General"_ba
                                                      << "Path"_ba
                                                      << "/usr/share"_ba
                                                      << ""_ba
                                                      << ""_ba;
    QTest::newRow("key deleted") << "deleteKey"
                                 << "General"_ba
                                 << "PATH"_ba
                                 << ""_ba
                                 << "Path=/usr/share\r\n"_ba
                                 << ""_ba;
    QTest::newRow("missing key deleted changes nothing") << "deleteKey"
                                                         << "General"_ba
                                                         << "none"_ba
                                                         << ""_ba
                                                         << ""_ba
                                                         << ""_ba;
    // The section reaches to the next header, so its closing blank line and comment go with it.
    // Replacing its lines, two rows down, keeps them.
    QTest::newRow("section deleted up to the next header")
        << "deleteSection"
        << "Second"_ba
        << ""_ba
        << ""_ba
        << "[Second]\r\nKEY=first\r\nkey=second\r\n\r\n; end of the second section\r\n"_ba
        << ""_ba;
    // Section names match by exact case, so "second" does not touch "[Second]". Deleting what is
    // not there still reports success.
    QTest::newRow("missing section deleted changes nothing") << "deleteSection"
                                                             << "second"_ba
                                                             << ""_ba
                                                             << ""_ba
                                                             << ""_ba
                                                             << ""_ba;
    QTest::newRow("section lines replaced, trailing blank and comment kept")
        << "setSection"
        << "Second"_ba
        << ""_ba
        << "a=1\0b = 2\0\0"_ba
        << "KEY=first\r\nkey=second\r\n"_ba
        << "a=1\r\nb = 2\r\n"_ba;
    // Two NULs are an empty list. A comment between the first and the last entry goes with them,
    // while the header and what follows the last entry stay.
    QTest::newRow("section emptied") << "setSection"
                                     << "General"_ba
                                     << ""_ba
                                     << "\0\0"_ba
                                     << "  Name = Old value   \r\n; a comment inside General\r\n"
                                        "Path=/usr/share\r\nNoEquals line\r\n"_ba
                                     << ""_ba;
}

void ProfileFunctionsTest::writesChangeOnlyTheirLines() {
    QFETCH(QString, edit);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    const QByteArray original = fixture("profile-hand-edited-crlf.ini");
    // The rows are written with CR LF. Should the fixture arrive with other line ends, this stops
    // the test with a clear cause instead of a mismatch further on.
    QVERIFY(original.contains("\r\n"));
    writeBytes(m_path, original);
    QByteArray expected = original;
    if (!before.isEmpty()) {
        // replace() changes every occurrence, so the expected file is right only if the stretch
        // occurs exactly once.
        QCOMPARE(expected.count(before), 1);
        expected.replace(before, after);
    }

    // A null value deletes the key, and a null key deletes the section even though a value is
    // passed along with it.
    bool ok = false;
    if (edit == "set")
        ok = WritePrivateProfileStringA(section.constData(), key.constData(), value.constData(),
                                        m_name.constData());
    else if (edit == "deleteKey")
        ok = WritePrivateProfileStringA(section.constData(), key.constData(), nullptr,
                                        m_name.constData());
    else if (edit == "deleteSection")
        ok = WritePrivateProfileStringA(section.constData(), nullptr, "", m_name.constData());
    else if (edit == "setSection")
        ok =
            WritePrivateProfileSectionA(section.constData(), value.constData(), m_name.constData());
    QVERIFY(ok);
    QCOMPARE(readBytes(m_path), expected);
    // A changed file is written once and an unchanged one not at all. The folder listing below
    // then shows that the write left no helper file beside the target.
    QCOMPARE(detail::ioCounters().writes, expected == original ? 0 : 1);
    QCOMPARE(entries(m_dir->path()), QStringList{"test.ini"});
}

void ProfileFunctionsTest::writesCreateFileAndAppendSections() {
    // Deleting from a file that does not exist succeeds, as there is nothing left to remove, and
    // must not create an empty file.
    QVERIFY(WritePrivateProfileStringA("a", nullptr, nullptr, m_name.constData()));
    QVERIFY(WritePrivateProfileStringA("a", "k", nullptr, m_name.constData()));
    QVERIFY2(!QFile::exists(m_path), "deleting from a missing file creates nothing");

    // An equals sign is allowed in a section name though not in a key, because a header is not
    // split at it.
    QVERIFY(WritePrivateProfileStringA("2+2=?", "0", "3", m_name.constData()));
    QCOMPARE(readBytes(m_path), "[2+2=?]\r\n0=3\r\n"_ba);
    QVERIFY(WritePrivateProfileStringA("second", "k", "v", m_name.constData()));
    QVERIFY(WritePrivateProfileSectionA("third", "a=1\0b=2\0\0", m_name.constData()));
    // Goes back to the first section after two others were added: the key must land below "0=3"
    // and not at the end of the file.
    QVERIFY(WritePrivateProfileStringA("2+2=?", "1", "4", m_name.constData()));
    QCOMPARE(readBytes(m_path),
             "[2+2=?]\r\n0=3\r\n1=4\r\n[second]\r\nk=v\r\n[third]\r\na=1\r\nb=2\r\n"_ba);

    // The last line has no break, so one is added before the new header, or the file would hold
    // "k=1[b]". The added breaks are CR LF while the existing LF is left alone.
    writeBytes(m_path, "[a]\nk=1"_ba);
    QVERIFY(WritePrivateProfileStringA("b", "k", "2", m_name.constData()));
    QCOMPARE(readBytes(m_path), "[a]\nk=1\r\n[b]\r\nk=2\r\n"_ba);
}

void ProfileFunctionsTest::refusedWritesReportFailure() {
    writeBytes(m_path, "[a]\r\nk=1\r\n"_ba);
    // In order: a key with an equals sign, a key that reads as a comment, a list with a header
    // among its lines, a null section and an empty path. The file must keep its bytes through all
    // five.
    QVERIFY(!WritePrivateProfileStringA("a", "x=y", "v", m_name.constData()));
    QVERIFY(!WritePrivateProfileStringA("a", ";x", "v", m_name.constData()));
    QVERIFY(!WritePrivateProfileSectionA("a", "k=2\0[b]\0\0", m_name.constData()));
    QVERIFY(!WritePrivateProfileStringA(nullptr, "k", "v", m_name.constData()));
    QVERIFY(!WritePrivateProfileStringA("a", "k", "v", ""));
    QCOMPARE(readBytes(m_path), "[a]\r\nk=1\r\n"_ba);

    // Within a scope a refusal is remembered: the later write succeeds and reaches the disk, but
    // close() still returns false and the error names the file.
    ProfileScope scope;
    QVERIFY(!WritePrivateProfileStringA("a", "[x]", "v", m_name.constData()));
    QVERIFY(WritePrivateProfileStringA("a", "k", "2", m_name.constData()));
    QVERIFY(!scope.close());
    QCOMPARE(scope.error().kind, FileError::Kind::WriteFailed);
    QCOMPARE(scope.error().path, m_path);
    QCOMPARE(readBytes(m_path), "[a]\r\nk=2\r\n"_ba);
}

// Each step is "write S K V", "deleteKey S K", "deleteSection S", "writeSection S L1|L2"
// or "read S K V" (V "-" for the default); the file must end as expected. Every row runs
// call by call and inside one scope, where the edits meet in one document.
void ProfileFunctionsTest::editSequencesKeepEveryWrite_data() {
    QTest::addColumn<bool>("inScope");
    QTest::addColumn<std::optional<QByteArray>>("initial"); // none: no file
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("expected");

    // Adds each sequence twice under different names. The expected bytes are the same for both, so
    // edits gathered in one document must end like edits that go through the disk one at a time.
    const auto add = [](const char* name, const std::optional<QByteArray>& initial,
                        const QStringList& steps, const QByteArray& expected) {
        for (const bool inScope : {false, true})
            QTest::addRow("%s%s", name, inScope ? ", in a scope" : "")
                << inScope << initial << steps << expected;
    };
    add("section added and removed in a missing file, then written again", none,
        {"write a k 1", "deleteSection a", "read a k -", "write a k 2", "read a k 2"},
        "[a]\r\nk=2\r\n"_ba);
    // A section that was removed and is written again goes to the end, so "[a]" now comes after
    // "[b]". The key for "b" joins the section that never left.
    add("sections added, the first removed, both written again", none,
        {"write a k 1", "write b k 1", "deleteSection a", "write b j 2", "write a k 3"},
        "[b]\r\nk=1\r\nj=2\r\n[a]\r\nk=3\r\n"_ba);
    add("key added and removed, then the section", std::optional(""_ba),
        {"write a k 1", "write a j 2", "deleteKey a K", "read a k -", "deleteSection a",
         "read a j -"},
        ""_ba);
    // Each removal takes one copy. The first uncovers "k=2", the write turns that copy into "k=3",
    // and the second removal leaves no copy and an empty file.
    add("repeated header uncovered by a removal, then written",
        std::optional("[a]\r\nk=1\r\n[a]\r\nk=2\r\n"_ba),
        {"deleteSection a", "read a k 2", "write a k 3", "deleteSection a", "read a k -"}, ""_ba);
    // Replacing the first copy also empties the second, so "j" is gone at once. The bare second
    // header stays in the file, and the new key goes to the first copy.
    add("section written over a repeated one, then a key",
        std::optional("[a]\r\nk=1\r\n[a]\r\nj=2\r\n"_ba),
        {"writeSection a x=1", "read a j -", "write a y 2"}, "[a]\r\nx=1\r\ny=2\r\n[a]\r\n"_ba);
}

void ProfileFunctionsTest::editSequencesKeepEveryWrite() {
    QFETCH(bool, inScope);
    QFETCH(std::optional<QByteArray>, initial);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, expected);

    if (initial)
        writeBytes(m_path, *initial);
    // Opened after the initial file is written and kept for the whole loop. Without emplace() it
    // stays empty, and each step then reads and writes the disk by itself.
    std::optional<ProfileScope> scope;
    if (inScope)
        scope.emplace();
    for (const QString& step : steps) {
        // Steps are split at blanks, so no name or value in them may contain one. For a section,
        // the bars between its lines become NULs and two more are added to close the list.
        const QList<QByteArray> words = step.toLatin1().split(' ');
        const char* name = m_name.constData();
        const QByteArray& op = words[0];
        if (op == "write")
            QVERIFY(WritePrivateProfileStringA(words[1], words[2], words[3], name));
        else if (op == "deleteKey")
            QVERIFY(WritePrivateProfileStringA(words[1], words[2], nullptr, name));
        else if (op == "deleteSection")
            QVERIFY(WritePrivateProfileStringA(words[1], nullptr, nullptr, name));
        else if (op == "writeSection")
            QVERIFY(WritePrivateProfileSectionA(
                words[1], QByteArray(words[2]).replace('|', '\0') + "\0\0"_ba, name));
        else
            QCOMPARE(readValue(m_name, words[1], words[2]), words[3] == "-" ? ""_ba : words[3]);
    }
    // Must come before the file is compared, because until then the edits exist only in memory.
    if (scope)
        QVERIFY(scope->close());
    QCOMPARE(readBytes(m_path), expected);
}

void ProfileFunctionsTest::scopeParsesOnceAndWritesOnce() {
    const QByteArray original = fixture("windows-tools-cp1251.qva");
    writeBytes(m_path, original);
    ProfileScope scope;
    // Every round reads and then writes keys 10 to 59 in the same section. Without a shared
    // document this alone would take 100 parses and 50 writes.
    for (int i = 0; i < 50; ++i) {
        QCOMPARE(readValue(m_name, "2+2=?", "1"), "4"_ba);
        QVERIFY(WritePrivateProfileStringA("2+2=?", QByteArray::number(i + 10).constData(), "x",
                                           m_name.constData()));
    }
    // Deletes the section that all the new keys went into, so the file at the end is the original
    // from its second header on and shows none of the 50 writes.
    QVERIFY(WritePrivateProfileStringA("2+2=?", nullptr, nullptr, m_name.constData()));
    QCOMPARE(readValue(m_name, "2+2=?", "1"), ""_ba);
    QCOMPARE(detail::ioCounters().parses, 1);
    QCOMPARE(detail::ioCounters().writes, 0);
    // The disk still has the old bytes although the read just above already sees the section gone.
    QCOMPARE(readBytes(m_path), original);

    QVERIFY(scope.close());
    QVERIFY(!scope.error().failed());
    QCOMPARE(detail::ioCounters().writes, 1);
    QCOMPARE(readBytes(m_path), original.mid(original.indexOf("[\xD1")));
    QCOMPARE(entries(m_dir->path()), QStringList{"test.ini"});
}

void ProfileFunctionsTest::scopeWithoutChangesWritesNothing() {
    writeBytes(m_path, "[a]\r\nk=1\r\n"_ba);
    {
        // No close() is called: the scope ends with the block, and the counter below shows that
        // this way of ending writes nothing either when no edit changed anything.
        ProfileScope scope;
        QCOMPARE(readValue(m_name, "a", "k"), "1"_ba);
        QVERIFY(WritePrivateProfileStringA("a", "k", "1", m_name.constData()));
        QVERIFY(WritePrivateProfileStringA("zz", nullptr, nullptr, m_name.constData()));
    }
    QCOMPARE(detail::ioCounters().writes, 0);
}

void ProfileFunctionsTest::nestedScopeJoinsTheOuterOne() {
    ProfileScope outer;
    {
        ProfileScope inner;
        QVERIFY(WritePrivateProfileStringA("a", "k", "1", m_name.constData()));
        // Closing the inner scope reports success but leaves the writing to the outer one, so the
        // file must still be absent afterwards. The read that follows gets the value from the
        // shared document.
        QVERIFY(inner.close());
    }
    QVERIFY(!QFile::exists(m_path));
    QCOMPARE(readValue(m_name, "a", "k"), "1"_ba);
    QVERIFY(outer.close());
    QCOMPARE(readBytes(m_path), "[a]\r\nk=1\r\n"_ba);
    // The one parse is the attempt to load the missing file. The inner scope and the later read
    // did not load it again.
    QCOMPARE(detail::ioCounters().parses, 1);
}

void ProfileFunctionsTest::callOutsideScopeSeesTheDisk() {
    writeBytes(m_path, "[a]\r\nk=1\r\n"_ba);
    QCOMPARE(readValue(m_name, "a", "k"), "1"_ba);
    // Changes the file behind the functions' back. The next read has to return 2, so nothing may
    // be kept from one call to the next when no scope is open.
    writeBytes(m_path, "[a]\r\nk=2\r\n"_ba);
    QCOMPARE(readValue(m_name, "a", "k"), "2"_ba);
    QVERIFY(WritePrivateProfileStringA("a", "j", "3", m_name.constData()));
    QCOMPARE(readBytes(m_path), "[a]\r\nk=2\r\nj=3\r\n"_ba);
    // Two reads and one write, each of which loads the file anew.
    QCOMPARE(detail::ioCounters().parses, 3);
    QCOMPARE(detail::ioCounters().writes, 1);
}

void ProfileFunctionsTest::startEmptyReplacesTheFileOnlyAtClose() {
    const QByteArray original = fixture("windows-tools-cp1251.qva");
    writeBytes(m_path, original);
    ProfileScope scope;
    // Begins with an empty document in place of the file's content, which is why the old key reads
    // as empty and no parse is counted. The old file stays on disk until the close, so giving up
    // before that would not have lost it.
    scope.startEmpty(m_path);
    QCOMPARE(readValue(m_name, "2+2=?", "0"), ""_ba);
    QVERIFY(WritePrivateProfileStringA("new", "0", "a", m_name.constData()));
    QCOMPARE(readBytes(m_path), original);
    QVERIFY(scope.close());
    QCOMPARE(readBytes(m_path), "[new]\r\n0=a\r\n"_ba);
    QCOMPARE(detail::ioCounters().parses, 0);
}

void ProfileFunctionsTest::startEmptyWithNothingWrittenRemovesTheFile() {
    writeBytes(m_path, "[a]\r\nk=1\r\n"_ba);
    {
        ProfileScope scope;
        scope.startEmpty(m_path);
        QVERIFY(QFile::exists(m_path));
        QVERIFY(scope.close());
    }
    QVERIFY(!QFile::exists(m_path));

    ProfileScope again;
    // Doing the same with the file already gone must succeed as well. Neither the removal nor this
    // empty round counts as a write.
    again.startEmpty(m_path);
    QVERIFY(again.close());
    QVERIFY(!QFile::exists(m_path));
    QCOMPARE(detail::ioCounters().writes, 0);
}

void ProfileFunctionsTest::failedWriteKeepsOldContent_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("inScope");

    // Three ways for a write to fail, each tried as a single call, where the call itself reports
    // it, and in a scope, where close() does.
    for (const char* failure :
         {"target is a folder", "parent is a regular file", "file size limit"}) {
        QTest::addRow("%s, single call", failure) << QString::fromLatin1(failure) << false;
        QTest::addRow("%s, at the end of a scope", failure) << QString::fromLatin1(failure) << true;
    }
}

void ProfileFunctionsTest::failedWriteKeepsOldContent() {
    QFETCH(QString, failure);
    QFETCH(bool, inScope);

    const QString folder = m_dir->path();
    QString target = m_path;
    std::optional<FileSizeLimit> limit;
    const QByteArray oldContent = "[a]\r\nk=old\r\n"_ba;
    // At 64 KiB the value is far above the 4096 bytes allowed in the size limit case, so the write
    // breaks off with part of the data already accepted.
    const QByteArray bigValue(qsizetype(64) * 1024, 'x');
    if (failure == "target is a folder") {
        // The folder takes the very name of the target, and the file put inside it shows
        // afterwards whether the folder was left as it was.
        QVERIFY(QDir(folder).mkdir("test.ini"));
        writeBytes(m_path + "/inside", oldContent);
    } else if (failure == "parent is a regular file") {
        writeBytes(m_path, oldContent);
        target = m_path + "/child.ini";
    } else {
        writeBytes(m_path, oldContent);
    }
    const QByteArray name = QFile::encodeName(target);
    const auto write = [&] {
        return WritePrivateProfileStringA("a", "k", bigValue.constData(), name.constData());
    };

    if (inScope) {
        ProfileScope scope;
        // The result is left unchecked because it depends on the failure: some targets are refused
        // at once, others are noticed when the scope writes. close() has to report either.
        write();
        if (failure == "file size limit")
            limit.emplace(4096);
        QVERIFY(!scope.close());
        // Lifted before anything else is checked, so that the limit does not reach beyond the
        // write under test.
        limit.reset();
        // The kind tells a target that is not a regular file from a write that the system refused.
        // The reason is left empty here because its text comes from the system; below it is only
        // required to be there.
        const FileError expected{failure == "target is a folder" ? FileError::Kind::NotRegularFile
                                                                 : FileError::Kind::WriteFailed,
                                 target,
                                 {}};
        QCOMPARE(scope.error().kind, expected.kind);
        QCOMPARE(scope.error().path, expected.path);
        if (expected.kind == FileError::Kind::WriteFailed)
            QVERIFY2(!scope.error().reason.isEmpty(), "the system's reason is kept");
    } else {
        if (failure == "file size limit")
            limit.emplace(4096);
        QVERIFY(!write());
        limit.reset();
    }

    // Nothing may remain beside the target, even when the write broke off halfway. The old content
    // is compared next, as a failed replacement must not have touched it.
    QCOMPARE(entries(folder), QStringList{"test.ini"});
    if (failure == "target is a folder")
        QCOMPARE(readBytes(m_path + "/inside"), oldContent);
    else
        QCOMPARE(readBytes(m_path), oldContent);
}

void ProfileFunctionsTest::fileThatIsNoRegularFileIsNeitherReadNorReplaced() {
    // Opening a named pipe for reading waits until someone opens it for writing, so a function
    // that did not check the file type first would hang here.
    QCOMPARE(::mkfifo(m_name.constData(), 0600), 0);
    QCOMPARE(readValue(m_name, "a", "k"), ""_ba);
    QVERIFY(!WritePrivateProfileStringA("a", "k", "v", m_name.constData()));
    QVERIFY(QFileInfo(m_path).exists() && !QFileInfo(m_path).isFile());

    ProfileScope scope;
    // The refusal comes with the call and not only at the close, and close() then repeats it with
    // the kind and the path.
    QVERIFY(!WritePrivateProfileStringA("a", "k", "v", m_name.constData()));
    QVERIFY(!scope.close());
    QCOMPARE(scope.error().kind, FileError::Kind::NotRegularFile);
    QCOMPARE(scope.error().path, m_path);
    QVERIFY(QFileInfo(m_path).exists() && !QFileInfo(m_path).isFile());
}

// The rows without any bytes above 7F and the missing file count as UTF-8, so that answer is the
// one given whenever nothing speaks against it.
void ProfileFunctionsTest::tellsWhetherFileIsUtf8_data() {
    QTest::addColumn<std::optional<QByteArray>>("bytes");
    QTest::addColumn<bool>("utf8");

    QTest::newRow("Windows tools fixture")
        << std::optional(fixture("windows-tools-cp1251.qva")) << false;
    QTest::newRow("UTF-8 Cyrillic") << std::optional("[Столица?]\r\n0=Москва\r\n"_ba) << true;
    QTest::newRow("UTF-8 with byte-order mark")
        << std::optional("\xEF\xBB\xBF[Столица?]\r\n"_ba) << true;
    QTest::newRow("only a byte-order mark") << std::optional("\xEF\xBB\xBF"_ba) << true;
    QTest::newRow("ASCII") << std::optional("[2+2=?]\r\n0=3\r\n"_ba) << true;
    // D0 announces a sequence of two bytes, but the closing bracket that follows cannot be its
    // second byte.
    QTest::newRow("cut sequence") << std::optional("[\xD0]"_ba) << false;
    // C0 AF would spell the slash, 2F, in two bytes. UTF-8 allows only the shortest form, so a
    // check that looks merely at lead and continuation bytes would wrongly accept it.
    QTest::newRow("overlong form") << std::optional("[\xC0\xAF]"_ba) << false;
    QTest::newRow("missing file") << none << true;
}

void ProfileFunctionsTest::tellsWhetherFileIsUtf8() {
    QFETCH(std::optional<QByteArray>, bytes);
    QFETCH(bool, utf8);

    if (bytes)
        writeBytes(m_path, *bytes);
    QCOMPARE(ProfileFileEncoding(m_path) == TextCodec::Encoding::Utf8, utf8);
    ProfileScope scope;
    // Loads the file into the scope, so that the next line asks about a document already in memory
    // and not about the disk.
    QCOMPARE(readValue(m_name, "x", "y"), ""_ba);
    QCOMPARE(ProfileFileEncoding(m_path) == TextCodec::Encoding::Utf8, utf8);
    // One parse for the question asked outside the scope and one for the read inside it. The
    // second question must reuse the loaded document and add none.
    QCOMPARE(detail::ioCounters().parses, 2);
}

// No application object is created, so what is called above has to work without one.
QTEST_APPLESS_MAIN(ProfileFunctionsTest)
#include "tst_profilefunctions.moc"
