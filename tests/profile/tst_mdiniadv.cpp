// mdINIAdv: the nine operations over the profile functions, the read buffer that grows
// until lists and values fit, the splitting of NUL lists, and reads that never fail.

#include "mdiniadv.h"
#include "profilefunctions.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using TestFiles::readBytes;
using namespace mdINIAdv;

namespace {

// The file is opened without text mode, so line breaks reach the disk exactly as given.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The functions return the file's raw bytes, so expected Cyrillic text has to be in the file's
// code page as well.
QByteArray windows1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

} // namespace

class MdIniAdvTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void readsQuestionFileOfTheWindowsTools();
    void missingFileReadsAsDefaultAndEmptyLists();
    void valuesAreReadWhole_data();
    void valuesAreReadWhole();
    void listsAreReadWhole_data();
    void listsAreReadWhole();
    void growingBufferParsesTheFileOnce();
    void sectionNamesListEdgeCases();
    void sectionPairsSplitAtTheFirstEquals();
    void writesPlaceSectionsAndKeys();
    void sectionWritesReplaceLines();
    void userTextReadsBackAsWritten();
    void failuresAreContained();

private:
    // Replaced by init; the folder and its files go when the old object does.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Only a path: the file does not exist until a test writes it.
    QString m_path;
};

// Runs before each test function and each data row, so none sees another's files or counts. The
// Cyrillic file name takes a path outside ASCII through the tests that use it.
void MdIniAdvTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("Вопросы.qva"));
    // The counters outlive a single test, and the tests that check exact numbers of parses and
    // writes need them to start at zero.
    Profile::detail::ioCounters() = {};
}

void MdIniAdvTest::readsQuestionFileOfTheWindowsTools() {
    const QString path = QStringLiteral(QVA_TEST_DATA "/windows-tools-cp1251.qva");
    const QByteArray capital = windows1251(QStringLiteral("Столица России?"));
    QCOMPARE(GetSectionNames(path),
             (List{"2+2=?", capital, windows1251(QStringLiteral("Сколько дней в неделе?"))}));
    QCOMPARE(GetKeyNames(path, "2+2=?"), (List{"0", "1", "2", "3", "Ra"}));
    QCOMPARE(ReadKey(path, "2+2=?"_ba, "1"_ba, ""), "4"_ba);
    QCOMPARE(ReadKey(path, "2+2=?"_ba, "3"_ba, ""), "22"_ba);
    // The key list above has Ra, so asking for ra shows that case does not matter for keys.
    QCOMPARE(ReadKey(path, "2+2=?"_ba, "ra"_ba, ""), "kZ"_ba);
    QCOMPARE(ReadKey(path, capital, "0"_ba, ""), windows1251(QStringLiteral("Москва")));
    QCOMPARE(ReadSection(path, "2+2=?"), (List{"0=3", "1=4", "2=5", "3=22", "Ra=kZ"}));
    QCOMPARE(ReadSectionPairs(path, capital).last(), (Pair{"Ra", "qA"}));
}

void MdIniAdvTest::missingFileReadsAsDefaultAndEmptyLists() {
    QCOMPARE(ReadKey(m_path, "s"_ba, "k"_ba, "default"), "default"_ba);
    QCOMPARE(ReadKey(m_path, "s"_ba, "k"_ba, ""), ""_ba);
    QVERIFY(GetSectionNames(m_path).isEmpty());
    QVERIFY(GetKeyNames(m_path, "s").isEmpty());
    QVERIFY(ReadSection(m_path, "s").isEmpty());
    QVERIFY(ReadSectionPairs(m_path, "s").isEmpty());
    // Reading must not create the file.
    QVERIFY(!QFile::exists(m_path));

    // Now the file exists but the key, the section or the entries are missing, and the answers
    // must be the same as without a file.
    writeBytes(m_path, "[s]\r\nk=1\r\n[empty]\r\n"_ba);
    QCOMPARE(ReadKey(m_path, "s"_ba, "missing"_ba, ""), ""_ba);
    QCOMPARE(ReadKey(m_path, "missing"_ba, "k"_ba, "d"), "d"_ba);
    QVERIFY(ReadSection(m_path, "empty").isEmpty());
    QVERIFY(GetKeyNames(m_path, "empty").isEmpty());
}

void MdIniAdvTest::valuesAreReadWhole_data() {
    QTest::addColumn<int>("length");
    // The lengths lie close around 1000, then go far beyond it, where a value cut off by the read
    // buffer would show.
    for (int length : {997, 998, 999, 1000, 1200, 1999, 5000, 300000})
        QTest::addRow("%d characters", length) << length;
}

void MdIniAdvTest::valuesAreReadWhole() {
    QFETCH(int, length);
    QByteArray value(length, 'a');
    // Every seventh character is a digit that varies with its position (0 at 0, 7 at 7, 4 at 14),
    // so a lost or shifted piece is noticed, which a run of equal letters would hide.
    for (int i = 0; i < length; i += 7)
        value[i] = char('0' + i % 10);
    WriteKey(m_path, "s", "k", value);
    QCOMPARE(ReadKey(m_path, "s"_ba, "k"_ba, ""), value);
    // The default has to come back whole too, however long it is.
    QCOMPARE(ReadKey(m_path, "s"_ba, "missing"_ba, value), value);
}

// A list takes each name with its NUL and one closing NUL: 300 names of 10 characters need 300 *
// 11 + 1 = 3301. Single names of 996 to 999 characters give lists of 998 to 1001, and one of 1998
// gives 2000.
void MdIniAdvTest::listsAreReadWhole_data() {
    QTest::addColumn<int>("sections");
    QTest::addColumn<int>("nameLength");
    QTest::newRow("300 names of 10 characters") << 300 << 10;
    // One name whose list (name, NUL, NUL) meets the first buffer's edges.
    for (int length : {996, 997, 998, 999, 1998})
        QTest::addRow("one name of %d characters", length) << 1 << length;
    QTest::newRow("20000 names") << 20000 << 12;
}

void MdIniAdvTest::listsAreReadWhole() {
    QFETCH(int, sections);
    QFETCH(int, nameLength);
    List names;
    QByteArray file;
    for (int i = 0; i < sections; ++i) {
        // Pads the number to the wanted length, 7 becoming nnnnnnnnn7 at length 10, so the names
        // stay distinct.
        QByteArray name = QByteArray::number(i).rightJustified(nameLength, 'n');
        file += '[' + name + "]\r\n" + name + "=v\r\n";
        names.append(name);
    }
    writeBytes(m_path, file);
    QCOMPARE(GetSectionNames(m_path), names);
    // The last section is found only if the file was read to its end.
    QCOMPARE(GetKeyNames(m_path, names.last()), List{names.last()});
    QCOMPARE(ReadSection(m_path, names.last()), List{names.last() + "=v"});
}

void MdIniAdvTest::growingBufferParsesTheFileOnce() {
    QByteArray file = "[s]\r\nk=" + QByteArray(100000, 'x') + "\r\n";
    for (int i = 0; i < 1000; ++i)
        file += "[section " + QByteArray::number(i) + "]\r\n";
    writeBytes(m_path, file);
    QCOMPARE(ReadKey(m_path, "s"_ba, "k"_ba, "").size(), 100000);
    QCOMPARE(GetSectionNames(m_path).size(), 1001);
    // One parse for each of the two calls: a result that outgrows the buffer must not make the
    // file be parsed again.
    QCOMPARE(Profile::detail::ioCounters().parses, 2);
}

void MdIniAdvTest::sectionNamesListEdgeCases() {
    // One empty section name is a one-character list, which reads as no sections.
    writeBytes(m_path, "[]\r\nk=v\r\n"_ba);
    QVERIFY(GetSectionNames(m_path).isEmpty());
    // The section is still there and can be read by its empty name; only the list cannot show it.
    QCOMPARE(ReadKey(m_path, ""_ba, "k"_ba, ""), "v"_ba);

    // Beside other names the empty one is listed. A repeated name is listed twice, and a and A are
    // different sections.
    writeBytes(m_path, "[a]\r\n[]\r\n[A]\r\n[a]\r\n"_ba);
    QCOMPARE(GetSectionNames(m_path), (List{"a", "", "A", "a"}));
}

void MdIniAdvTest::sectionPairsSplitAtTheFirstEquals() {
    writeBytes(m_path, "[s]\r\na=b=c\r\nbare\r\nempty=\r\n; note\r\nk = v\r\n"_ba);
    // A line without an equals sign gives a pair with only its first part, the comment gives none,
    // and the blanks around an equals sign stay in both halves.
    QCOMPARE(ReadSectionPairs(m_path, "s"),
             (QList<Pair>{{"a", "b=c"}, {"bare"}, {"empty", ""}, {"k ", " v"}}));
}

void MdIniAdvTest::writesPlaceSectionsAndKeys() {
    WriteKey(m_path, "first", "0", "a");
    QCOMPARE(readBytes(m_path), "[first]\r\n0=a\r\n"_ba);
    WriteKey(m_path, "second", "0", "b");
    // The second section already follows, so the new key has to go in at the end of the first one
    // and not at the end of the file.
    WriteKey(m_path, "first", "1", "c");
    WriteKey(m_path, "first", "0", "A");
    QCOMPARE(readBytes(m_path), "[first]\r\n0=A\r\n1=c\r\n[second]\r\n0=b\r\n"_ba);

    const QByteArray before = readBytes(m_path);
    DeleteSection(m_path, "missing");
    DeleteKey(m_path, "first", "missing");
    QCOMPARE(readBytes(m_path), before);

    DeleteKey(m_path, "first", "0");
    QCOMPARE(readBytes(m_path), "[first]\r\n1=c\r\n[second]\r\n0=b\r\n"_ba);
    DeleteSection(m_path, "first");
    QCOMPARE(readBytes(m_path), "[second]\r\n0=b\r\n"_ba);
    // Four key writes and two deletions that found their target; the two deletions of missing
    // names must not write.
    QCOMPARE(Profile::detail::ioCounters().writes, 6);
}

void MdIniAdvTest::sectionWritesReplaceLines() {
    writeBytes(m_path, "[s]\r\nold=1\r\n[t]\r\nx=1\r\n"_ba);
    // The empty string gives no line.
    WriteSection(m_path, "s", {"a=1", "", "b=2"});
    QCOMPARE(readBytes(m_path), "[s]\r\na=1\r\nb=2\r\n[t]\r\nx=1\r\n"_ba);
    // Only the first equals sign separates, so v=w survives as a value. A pair with just a key is
    // written with an equals sign, and an empty pair is left out.
    WriteSectionPairs(m_path, "t", {{"k", "v=w"}, {"lone"}, {}});
    QCOMPARE(ReadSection(m_path, "t"), (List{"k=v=w", "lone="}));
    // An empty list still creates the section, as a bare header.
    WriteSection(m_path, "new", {});
    QCOMPARE(GetSectionNames(m_path), (List{"s", "t", "new"}));
    QVERIFY(ReadSection(m_path, "new").isEmpty());
}

void MdIniAdvTest::userTextReadsBackAsWritten() {
    // Outer blanks and quotes are what a plain write would lose on reading back.
    const List values{" leading", "trailing\t", "\"quoted\"", "'single'", "", "a=b"};
    for (qsizetype i = 0; i < values.size(); ++i)
        WriteKey(m_path, "s", QByteArray::number(i), values[i]);
    // The default x tells the stored empty value from a missing key.
    for (qsizetype i = 0; i < values.size(); ++i)
        QCOMPARE(ReadKey(m_path, "s"_ba, QByteArray::number(i), "x"), values[i]);

    // CR LF inside a name becomes one space, and so does the LF in the value.
    WriteKey(m_path, "two\r\nlines", "0", "answer\nwith break");
    QCOMPARE(GetSectionNames(m_path), (List{"s", "two lines"}));
    QCOMPARE(ReadKey(m_path, "two lines"_ba, "0"_ba, ""), "answer with break"_ba);
}

void MdIniAdvTest::failuresAreContained() {
    // A folder in place of the file: reads fall back to the default or an empty list, and writes
    // leave the folder standing.
    const QString folder = m_dir->path();
    QCOMPARE(ReadKey(folder, "s"_ba, "k"_ba, "d"), "d"_ba);
    QVERIFY(GetSectionNames(folder).isEmpty());
    QVERIFY(ReadSectionPairs(folder, "s").isEmpty());
    WriteKey(folder, "s", "k", "v");
    DeleteSection(folder, "s");
    QVERIFY(QFileInfo(folder).isDir());

    writeBytes(m_path, "[s]\r\nk=1\r\n"_ba);
    // Nothing can be created below a regular file, so this write has to fail without harming that
    // file.
    const QString underFile = m_path + "/child.qva";
    WriteKey(underFile, "s", "k", "v");
    QCOMPARE(ReadKey(underFile, "s"_ba, "k"_ba, "d"), "d"_ba);
    QCOMPARE(readBytes(m_path), "[s]\r\nk=1\r\n"_ba);
    // Hidden files are listed as well, so that a file left behind by a failed write would show up
    // here.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Вопросы.qva"});
}

// The tests run without an application object.
QTEST_APPLESS_MAIN(MdIniAdvTest)
#include "tst_mdiniadv.moc"
