/*
 * Checks what ReadQuestionFile makes of a file: the texts it returns, the files it refuses, and
 * that reading leaves the file as it was. The plain tests write bytes to a temporary path, read
 * them back and compare the set with values spelled out here. The table of harder cases names no
 * results: its bytes also go through two other readers, key by key and by a reference profile, and
 * both the refusal and the questions must agree. The last test puts folders, devices and
 * unreadable files in the way and expects an error kind, the path and no questions.
 */
#include "encryption.h"
#include "questionfile.h"
#include "questionfilebykeys.h"
#include "questionfileformat.h"
#include "questionrows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using QuestionRows::rowsOf;

namespace {

// Bytes with NULs inside, all of the literal but its terminating NUL.
template <qsizetype N> QByteArray withNuls(const char (&text)[N]) {
    // The length comes from the array type because a plain char pointer would end at the first
    // NUL: "[\0]\n" has N = 5 and gives 4 bytes. A digit from 0 to 7 right after \0 would join the
    // escape and change the byte.
    return QByteArray(text, N - 1);
}

QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

} // namespace

// Qt Test runs the slots in the order declared here, on one object, so later tests see the files
// left in m_dir. refusesWhatIsNoQuestionFile leaves a file named large there, while
// windowsToolsFileReadsWithItsCyrillicText expects test.qva to be the only file, so the first has
// to stay after the second.
class TestQuestionFile : public QObject {
    Q_OBJECT

private slots:
    void missingFileGivesAnEmptySet();
    void windowsToolsFileReadsWithItsCyrillicText();
    void reading_data();
    void reading();
    void longValueIsReadWhole();
    void repeatedHeadersShareTheFirstSectionsTexts();
    void rightAnswerOfEncryptRoundTrips();
    void sameSetAsTheKeyByKeyPath_data();
    void sameSetAsTheKeyByKeyPath();
    void sameSetAsTheReferenceProfile_data() { sameSetAsTheKeyByKeyPath_data(); }
    void sameSetAsTheReferenceProfile();
    void refusesWhatIsNoQuestionFile_data();
    void refusesWhatIsNoQuestionFile();

private:
    QString writeFile(const QByteArray& bytes);
    QTemporaryDir m_dir;
};

// Each call overwrites the same test.qva, so a path returned earlier leads to the new bytes. A
// failure ends the program, since QVERIFY returns without a value and cannot stand in a function
// that returns a QString. The file closes on return, which flushes the bytes before the caller
// reads them.
QString TestQuestionFile::writeFile(const QByteArray& bytes) {
    QString path = m_dir.filePath(u"test.qva"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file");
    return path;
}

void TestQuestionFile::missingFileGivesAnEmptySet() {
    const FourAnswerColumns set =
        FourAnswerColumns::of(ReadQuestionFile(m_dir.filePath(u"none.qva"_s)).test);
    QCOMPARE(set.size(), 0);
    for (int slot = 0; slot < 4; ++slot)
        QVERIFY(set.answers(slot).isEmpty());
    QVERIFY(set.RightAnswers.isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath(u"none.qva"_s)));
}

void TestQuestionFile::windowsToolsFileReadsWithItsCyrillicText() {
    QFile fixture(QStringLiteral(QVA_TEST_DATA "/windows-tools-cp1251.qva"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray original = fixture.readAll();
    const QString path = writeFile(original);

    // A row is the question, its answers 0 to 3 and the decrypted right answer, split by bars: the
    // first question has 4 in slot 1, and slot 1 is right.
    QCOMPARE(rowsOf(FourAnswerColumns::of(ReadQuestionFile(path).test)),
             (QStringList{
                 u"2+2=?|3|4|5|22|1"_s,
                 u"Столица России?|Москва|Казань|Тверь|Сочи|0"_s,
                 u"Сколько дней в неделе?|5|6|7|8|2"_s,
             }));
    // Reading leaves the file as it was, with no temporary file beside it.
    QFile reread(path);
    QVERIFY(reread.open(QIODevice::ReadOnly));
    QCOMPARE(reread.readAll(), original);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"test.qva"_s});
}

void TestQuestionFile::reading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("no sections") << QByteArray("0=a\r\n; nothing else\r\n") << QStringList();
    QTest::newRow("missing Ra reads as an empty right answer")
        << QByteArray("[q]\r\n0=a\r\n1=b\r\n2=c\r\n3=d\r\n") << QStringList{u"q|a|b|c|d|"_s};
    // Ra holds a key letter and the digit XORed with it: 'k' is 0x6B and 'Z' is 0x5A, which gives
    // 0x31, the digit 1. In the same way qA gives 0 in the rows below.
    QTest::newRow("missing answers read as empty texts")
        << QByteArray("[q]\r\n2=c\r\nRa=kZ\r\n") << QStringList{u"q|||c||1"_s};
    QTest::newRow("other keys are ignored")
        << QByteArray("[q]\r\n0=a\r\n4=e\r\nRb=x\r\n1=b\r\n2=c\r\n3=d\r\nRa=kZ\r\nnote=n\r\n")
        << QStringList{u"q|a|b|c|d|1"_s};
    QTest::newRow("key order does not matter")
        << QByteArray("[q]\nRa=kZ\n3=d\n1=b\n0=a\n2=c\n") << QStringList{u"q|a|b|c|d|1"_s};
    QTest::newRow("questions come in section order")
        << QByteArray("[b]\n0=1\n[a]\n0=2\n[c]\n0=3\n")
        << QStringList{u"b|1||||"_s, u"a|2||||"_s, u"c|3||||"_s};
    QTest::newRow("a repeated question is listed twice, with the first one's keys")
        << QByteArray("[q]\n0=first\n[q]\n0=second\n")
        << QStringList{u"q|first||||"_s, u"q|first||||"_s};
    QTest::newRow("utf-8 without a byte-order mark")
        << utf8(u"[Ёж?]\n0=Да\n1=東京\nRa=qA\n"_s) << QStringList{u"Ёж?|Да|東京|||0"_s};
    QTest::newRow("utf-8 with a byte-order mark")
        << QByteArray("\xef\xbb\xbf") + utf8(u"[Ёж?]\r\n0=Да\r\nRa=qA\r\n"_s)
        << QStringList{u"Ёж?|Да||||0"_s};
    // One byte that is not UTF-8 makes the whole file Windows-1251, including the
    // texts that would pass as UTF-8 on their own (C2 A8 is "ВЁ" there, "¨" in UTF-8).
    QTest::newRow("encoding is decided per file")
        << QByteArray("[\xc2\xa8]\r\n0=\xcc\xee\xf1\xea\xe2\xe0\r\n")
        << QStringList{u"ВЁ|Москва||||"_s};
    // A section's Windows-1251 texts are decoded in one call when they lie close
    // together, each on its own when a long line lies between them.
    QTest::newRow("windows-1251 texts far apart in their section")
        << QByteArray("[\xc2\xa8]\r\n0=\xcc\xee\xf1\xea\xe2\xe0\r\n; " + QByteArray(4096, '\xe0') +
                      "\r\n3=\xd1\xee\xf7\xe8\r\n")
        << QStringList{u"ВЁ|Москва|||Сочи|"_s};
    QTest::newRow("no final line break")
        << QByteArray("[q]\r\n0=a\r\nRa=kZ") << QStringList{u"q|a||||1"_s};
}

void TestQuestionFile::reading() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QCOMPARE(rowsOf(FourAnswerColumns::of(ReadQuestionFile(writeFile(bytes)).test)), rows);
}

void TestQuestionFile::longValueIsReadWhole() {
    const QString longAnswer = QString(u"Ответ "_s).repeated(2000).trimmed(); // 12,000 characters
    const QString longQuestion = QString(u'В').repeated(3000);
    // Each Cyrillic letter takes two bytes in UTF-8, so the header line holds about 6,000 bytes
    // and the value about 22,000, which a reader with a small fixed line buffer would cut.
    const QString path = writeFile(utf8(u"["_s + longQuestion + u"]\n1="_s + longAnswer + u"\n"_s));
    const FourAnswerColumns set = FourAnswerColumns::of(ReadQuestionFile(path).test);
    QCOMPARE(set.size(), 1);
    QCOMPARE(set.QuestionNames[0], longQuestion);
    QCOMPARE(set.Answers1[0], longAnswer);
}

void TestQuestionFile::repeatedHeadersShareTheFirstSectionsTexts() {
    // One 4 MB answer under 5,000 headers of the same name: every repeat reads as the
    // first section, and holding 5,000 copies of the answer would take 40 GB.
    const QByteArray answer(4 << 20, 'x');
    const QString path =
        writeFile("[q]\n0=" + answer + "\nRa=kZ\n" + QByteArray("[q]\n0=other\n").repeated(5000));
    const FourAnswerColumns set = FourAnswerColumns::of(ReadQuestionFile(path).test);
    QCOMPARE(set.size(), 5001);
    for (qsizetype i = 0; i < set.size(); ++i) {
        QCOMPARE(set.Answers0[i].constData(), set.Answers0[0].constData()); // shared, not copied
        QCOMPARE(set.RightAnswers[i], u"1"_s);
    }
    // Equal pointers would pass for empty texts as well, so the length shows that the shared text
    // is the whole answer of the first section.
    QCOMPARE(set.Answers0[0].size(), answer.size());
}

void TestQuestionFile::rightAnswerOfEncryptRoundTrips() {
    // Encrypt draws its key at random, so the bytes of Ra differ from run to run and only the
    // decrypted digits can be compared.
    QByteArray bytes;
    for (char digit = '0'; digit <= '3'; ++digit)
        bytes += "[q" + QByteArray(1, digit) +
                 "]\nRa=" + Encryption::Encrypt(QByteArray(1, digit)) + "\n";
    QCOMPARE(FourAnswerColumns::of(ReadQuestionFile(writeFile(bytes)).test).RightAnswers,
             (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s}));
}

// The rows state no result, because the two tests using them take it from another reader. Repeated
// keys have different values, so that a reader taking another line than its partner shows: kZ, kY
// and kX decrypt to 1, 2 and 3.
void TestQuestionFile::sameSetAsTheKeyByKeyPath_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("repeated headers") << QByteArray("[q]\n0=a\n[r]\n0=b\n[q]\n0=c\n1=d\n[q]\n");
    QTest::newRow("repeated and missing keys")
        << QByteArray("[q]\n0=a\n0=b\n2=c\nRa=kZ\nRa=kY\n[r]\n1=x\n");
    QTest::newRow("keys in another letter case") << QByteArray("[q]\nRA=kZ\n[r]\nrA=kY\nra=kX\n");
    QTest::newRow("quotes and blanks")
        << QByteArray("[ q ]\n 0 = \" a \" \n1='b'\n2=\"c'\n3=\"\"\nRa = \"kZ\"\n");
    QTest::newRow("lines before the first header and without '='")
        << QByteArray("0=x\nRa=kZ\n[q]\nnote\n;0=y\n1=b\n");
    QTest::newRow("a header holding a NUL lists the names on either side")
        << withNuls("[a\0b]\n0=x\n[a]\n0=y\n[b]\n0=z\n[\0]\n");
    QTest::newRow("a name beside a NUL reaches its section trimmed, or none")
        << withNuls("[a \0c]\n0=x\n[q]\n[a]\n0=y\nRa=kZ\n[q\0a]\n");
    QTest::newRow("one section with an empty name lists nothing") << QByteArray("[]\n0=a\n");
    QTest::newRow("an empty name beside another") << QByteArray("[]\n0=a\n[q]\n0=b\n");
    QTest::newRow("a NUL inside a value") << withNuls("[q]\n0=a\0b\nRa=k\0\n");
    QTest::newRow("windows-1251") << QByteArray("[\xc2\xa8]\r\n0=\xcc\xee\xf1\xea\xe2\xe0\r\n");
    QTest::newRow("utf-8 with a byte-order mark")
        << QByteArray("\xef\xbb\xbf[\xd0\x81]\r\nRa=q\xd0\x81\r\n");
    // Decrypt takes abcde as key ab and cipher de and skips the c, which gives the bytes 5 and 7;
    // for a single byte it gives nothing. Neither is a slot digit, and the readers must still
    // agree.
    QTest::newRow("right answers of other lengths") << QByteArray("[q]\nRa=abcde\n[r]\nRa=\xff\n");
    QTest::newRow("Fixed, repeated, quoted and in a repeated section")
        << QByteArray("[q]\nFixed=1\nfixed=0\n[r]\nFixed=\"1\"\n[s]\nFixed= 1 \n[q]\n0=a\n");

    // The format marker: first, it tells how many answers a question has and is no
    // question; anywhere else, twice or of a later format, it refuses the file.
    const QByteArray marker = '[' + QByteArray(FormatMarkerSection) + "]\n";
    // Keys 0 and 9 alone make ten answers, and Ra names slots 0 and 9. The random key does not
    // upset the comparison, since both readers get the bytes of the same row.
    QTest::newRow("marked: answers up to the highest key, Ra of several digits")
        << marker + "Format=2\n[q]\n0=a\n9=j\nRa=" + Encryption::Encrypt("09") +
               "\n[r]\n1=b\nRa=" + Encryption::Encrypt("1") + "\n[s]\nRa=kZ\n[r]\n2=c\n";
    QTest::newRow("marked: a header holding a NUL names a section of no answers")
        << marker + withNuls("Format=2\n[a\0b]\n0=x\n[b]\n0=y\n1=z\n");
    QTest::newRow("marked: Format in quotes and blanks") << marker + "Format = \" 2 \"\n[q]\n0=a\n";
    QTest::newRow("marker without Format") << marker + "[q]\n0=a\n";
    QTest::newRow("marker of format 3") << marker + "Format=3\n[q]\n0=a\n";
    QTest::newRow("marker of format 1") << marker + "Format=1\n[q]\n0=a\n4=e\nRa=kZ\n";
    QTest::newRow("marker not first") << "[q]\n0=a\n" + marker + "Format=2\n";
    QTest::newRow("marker twice") << marker + "Format=2\n" + marker + "Format=2\n[q]\n";
    QTest::newRow("marker listed after a NUL")
        << withNuls("[q\0") + QByteArray(FormatMarkerSection) + "]\n0=a\n";
    QTest::newRow("marker listed before a NUL, as the first name")
        << '[' + QByteArray(FormatMarkerSection) + withNuls("\0q]\nFormat=2\n0=a\n");
}

void TestQuestionFile::sameSetAsTheKeyByKeyPath() {
    QFETCH(QByteArray, bytes);
    const QString path = writeFile(bytes);
    const QuestionFileByKeys::Reading byKeys = QuestionFileByKeys::read(path);
    const QuestionFileRead read = ReadQuestionFile(path);
    // The refusal is compared too: a file that one path refuses and the other reads as an empty
    // set could pass on the questions alone.
    QCOMPARE(read.error.failed(), byKeys.refused);
    QCOMPARE(read.test.questions, byKeys.questions);
}

// The reference profile has line rules of its own: a rule the scanner gets wrong reads
// differently there, where the key-by-key path over the document shares the scanner.
void TestQuestionFile::sameSetAsTheReferenceProfile() {
    QFETCH(QByteArray, bytes);
    const QuestionFileByKeys::Reading byReference = QuestionFileByKeys::readByReference(bytes);
    const QuestionFileRead read = ReadQuestionFile(writeFile(bytes));
    QCOMPARE(read.error.failed(), byReference.refused);
    QCOMPARE(read.test.questions, byReference.questions);
}

void TestQuestionFile::refusesWhatIsNoQuestionFile_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<FileError::Kind>("kind");
    QTest::newRow("folder") << u"folder"_s << FileError::Kind::NotRegularFile;
    QTest::newRow("fifo, never opened for reading") << u"fifo"_s << FileError::Kind::NotRegularFile;
    QTest::newRow("device") << u"device"_s << FileError::Kind::NotRegularFile;
    QTest::newRow("a kernel file that calls itself regular")
        << u"/proc/self/pagemap"_s << FileError::Kind::NotRegularFile;
    QTest::newRow("above the size cap, sparse") << u"large"_s << FileError::Kind::TooLarge;
    QTest::newRow("a link to itself") << u"loop"_s << FileError::Kind::Unreadable;
    QTest::newRow("no permission to read") << u"unreadable"_s << FileError::Kind::Unreadable;
}

// The first column is both the file's name inside m_dir and the choice of what is made there; a
// value starting with a slash is a path of its own.
void TestQuestionFile::refusesWhatIsNoQuestionFile() {
    QFETCH(QString, what);
    QFETCH(FileError::Kind, kind);
    QString path = m_dir.filePath(what);
    const QByteArray name = QFile::encodeName(path);
    if (what == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (what == u"fifo") {
        // Opening a fifo for reading normally blocks until something opens it for writing, so a
        // reader that did not look at the file's kind first would hang here.
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (what == u"device") {
        path = u"/dev/zero"_s; // reads without end
    } else if (what.startsWith(u'/')) {
        // QTemporaryDir::filePath takes relative names only, so for an absolute path its result is
        // replaced.
        path = what;
    } else if (what == u"large") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 256 << 20 is 268,435,456, so the file is one byte over 256 MiB.
        QVERIFY(file.resize((qint64(256) << 20) + 1)); // a hole: no disk is used
    } else if (what == u"loop") {
        QVERIFY(QFile::link(path, path));
    } else {
        if (::geteuid() == 0)
            QSKIP("root reads a file whatever its permissions");
        writeFile("[q]\n0=a\n");
        QVERIFY(QFile::rename(m_dir.filePath(u"test.qva"_s), path));
        // This comes last, because writeFile needs a file it can write. The temporary folder can
        // still be removed, as deleting a file depends on the rights of its folder.
        QVERIFY(QFile::setPermissions(path, {}));
    }
    const QuestionFileRead read = ReadQuestionFile(path);
    QCOMPARE(read.error.kind, kind);
    QCOMPARE(read.error.path, path);
    if (kind == FileError::Kind::Unreadable)
        QVERIFY2(!read.error.reason.isEmpty(), "the system's reason is kept");
    // A refused file must give an empty set, not a part of one.
    QCOMPARE(FourAnswerColumns::of(read.test).size(), 0);
}

QTEST_GUILESS_MAIN(TestQuestionFile)
#include "tst_questionfile.moc"
