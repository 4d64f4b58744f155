/*
 * Checks the writer of question files against a second writer and against the reader. The byte
 * test gives one set to QuestionFileByKeys::write, which fills a file, and to
 * QuestionFileWriter::fileBytes, which returns bytes, and wants both equal. The other tests go
 * through WriteQuestionFile: what reads back, what an empty set or a folder in the way leads to,
 * and whether QuestionSectionName gives the name that the reader will list.
 */
#include "encryption.h"
#include "questionfile.h"
#include "questionfilebykeys.h"
#include "questionfilewriter.h"
#include "questionrows.h"
#include "questionshape.h"
#include "testfiles.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using QuestionRows::rowsOf;
using QuestionRows::setOf;
using TestFiles::readBytes;
using TestFiles::writeBytes;
using TestQuestions::questionOf;

namespace {

// A predictable scrambling, so that both writers give the same Ra bytes.
QByteArray fixedScramble(const QByteArray& plain) {
    // Encrypt draws its key at random, so Ra could differ between two writers given the same set.
    // Here the key letter is k for a single digit: 0 becomes k[, 1 becomes kZ and 3 becomes kX.
    return TestFiles::scrambled(plain);
}

QList<Question> questionsOf(const QStringList& rows) {
    return setOf(rows).questions();
}

} // namespace

class TestQuestionFileWriter : public QObject {
    Q_OBJECT

private slots:
    void init();
    void sameBytesAsTheKeyByKeyPath_data();
    void sameBytesAsTheKeyByKeyPath();
    void writtenFileReadsBack_data();
    void writtenFileReadsBack();
    void emptySetRemovesTheFile();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void sectionNameIsTheNameReadBack_data();
    void sectionNameIsTheNameReadBack();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_path;
};

// Qt Test calls init before each test function and each data row, so no row sees another's file.
// Replacing the pointer deletes the previous QTemporaryDir with its files, and m_path then names a
// file that does not exist yet.
void TestQuestionFileWriter::init() {
    m_dir.reset(new QTemporaryDir);
    m_path = m_dir->filePath(u"test.qva"_s);
}

void TestQuestionFileWriter::sameBytesAsTheKeyByKeyPath_data() {
    QTest::addColumn<QList<Question>>("set");
    QTest::addColumn<QByteArray>("expected"); // where the row pins the bytes themselves

    QTest::newRow("one question, ascii")
        << questionsOf({u"2+2=?|3|4|5|22|1"_s})
        << QByteArray("[2+2=?]\r\n0=3\r\n1=4\r\n2=5\r\n3=22\r\nRa=kZ\r\n");
    QTest::newRow("cyrillic is windows-1251")
        << questionsOf({u"Столица?|Москва|Казань|Тверь|Сочи|0"_s})
        << QByteArray("[\xd1\xf2\xee\xeb\xe8\xf6\xe0?]\r\n0=\xcc\xee\xf1\xea\xe2\xe0\r\n"
                      "1=\xca\xe0\xe7\xe0\xed\xfc\r\n2=\xd2\xe2\xe5\xf0\xfc\r\n"
                      "3=\xd1\xee\xf7\xe8\r\nRa=k[\r\n");
    QTest::newRow("a text outside windows-1251 makes the file utf-8")
        << questionsOf({u"Столица?|Москва|||東京|0"_s, u"q|a|b|c|d|1"_s}) << QByteArray();
    // In Windows-1251 these texts are the bytes C2 A8 and D0 AB, which are also valid UTF-8 for
    // "¨" and "Ы". A file whose bytes all pass as UTF-8 is read as UTF-8, so writing it as
    // Windows-1251 would change the texts.
    QTest::newRow("windows-1251 bytes that pass for utf-8 are written as utf-8")
        << questionsOf({u"ВЁ|Р«|||3|2"_s}) << QByteArray();
    // The section keeps the place of the first q and takes the texts of the last: e to h, and
    // Ra=kX for slot 3.
    QTest::newRow("repeated names: one section with the last one's texts")
        << questionsOf({u"q|a|b|c|d|0"_s, u"r|1|2|3|4|1"_s, u"q|e|f|g|h|3"_s})
        << QByteArray("[q]\r\n0=e\r\n1=f\r\n2=g\r\n3=h\r\nRa=kX\r\n"
                      "[r]\r\n0=1\r\n1=2\r\n2=3\r\n3=4\r\nRa=kZ\r\n");
    QTest::newRow("names that differ only in blanks and line breaks are one section")
        << questionsOf({u" q\t|a|||1|0"_s, u"q|b|||2|1"_s, u"x\r\n\ny|c|||3|2"_s, u"x y|d|||4|3"_s})
        << QByteArray();
    QTest::newRow("empty names") << questionsOf({u"|a|b|c|d|0"_s, u"q||||1|1"_s, u"  |e|||x|2"_s})
                                 << QByteArray();
    QTest::newRow("values with blanks at the edges and quotes are quoted")
        << questionsOf({u"q| a|b\t|\"c\"|'d'|0"_s, u"r|\"e|'f\"|\" g \"|  |1"_s,
                        u"s|\x0ba|b\x0c|\x1ac|d|2"_s})
        << QByteArray();
    QTest::newRow("names and values with brackets, equals signs and semicolons")
        << questionsOf({u"[a]|=b|;c|[d]|e=f|0"_s, u";q]|x|||y|1"_s}) << QByteArray();
    QTest::newRow("line breaks in values fold to one blank")
        << questionsOf({u"q|a\r\nb|\nc|d\r|\r\n\r\n|0"_s}) << QByteArray();
    QTest::newRow("a NUL ends a name or an answer")
        << questionsOf({QString(u"q\0tail|a\0Ж|b|c|d|0"_s), u"Москва|x|||y|1"_s}) << QByteArray();
    QTest::newRow("right answers other than one digit")
        << questionsOf({u"q|a|b|c|d|"_s, u"r|a|b|c|d|21"_s, u"s|a|b|c|d|Ы"_s}) << QByteArray();
    QTest::newRow("nothing") << QList<Question>() << QByteArray();

    // Once cut, Answers2 ends before the second question and RightAnswers is empty, so r loses its
    // g and neither question has a right answer.
    FourAnswerColumns shortLists = setOf({u"q|a|b|c|d|0"_s, u"r|e|f|g|h|1"_s});
    shortLists.Answers2.removeLast();
    shortLists.RightAnswers.clear();
    QTest::newRow("lists shorter than the names read as empty texts")
        << shortLists.questions() << QByteArray();

    // Other shapes: the marker first, each question's answers and right slots as it has
    // them, and a section written again holds the last question's keys alone.
    QTest::newRow("marked: two, ten, several right, fixed")
        << QList<Question>{questionOf(4, {1}), questionOf(2, {0}), questionOf(10, {0, 9}, true)}
        << QByteArray();
    Question tenFixed = questionOf(10, {3}, true);
    Question fourAfter = questionOf(4, {2});
    // The text is copied so that both questions share a section name. The later one has answers 0
    // to 3 and is not fixed, so keys 4 to 9 and Fixed=1 of the first must be gone.
    fourAfter.text = tenFixed.text;
    QTest::newRow("marked: a name again, with fewer answers and not fixed")
        << QList<Question>{tenFixed, questionOf(3, {1}), fourAfter} << QByteArray();
    Question outside = questionOf(5, {4});
    outside.answers[2] = u"東京"_s;
    QTest::newRow("marked, utf-8") << QList<Question>{outside} << QByteArray();
    // Fixed alone does not call for the marker: four answers with one right slot keep the plain
    // layout, and Fixed=1 is one more key.
    QTest::newRow("four answers, fixed: no marker")
        << QList<Question>{questionOf(4, {3}, true)}
        << TextCodec::encode(u"[Вопрос с 4 ответами]\r\n0=Ответ 1\r\n1=Ответ 2\r\n2=Ответ 3\r\n"
                             u"3=Ответ 4\r\nRa=kX\r\nFixed=1\r\n"_s,
                             TextCodec::Encoding::Windows1251);
}

void TestQuestionFileWriter::sameBytesAsTheKeyByKeyPath() {
    QFETCH(QList<Question>, set);
    QFETCH(QByteArray, expected);
    QVERIFY(!QuestionFileByKeys::write(m_path, set, fixedScramble).failed());
    const QByteArray byKeys = readBytes(m_path);
    QCOMPARE(QuestionFileWriter::fileBytes(set, fixedScramble), byKeys);
    // Both writers have agreed by now, so a pinned value checks both; an empty one means that the
    // row only compares them.
    if (!expected.isEmpty())
        QCOMPARE(byKeys, expected);
}

// The row with a NUL depends on cutting the text before choosing the encoding. With Ж counted, the
// Windows-1251 bytes would not pass as UTF-8 and that encoding would seem to fit; after the cut
// only C2 A8 is left outside ASCII, and UTF-8 has to be chosen.
void TestQuestionFileWriter::writtenFileReadsBack_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("readBack");
    const QStringList questions{u"Столица?|Москва|Казань|Тверь|Сочи|0"_s, u"2+2=?|3|4|5|22|1"_s,
                                u"Цвет?|красный|синий|зелёный|чёрный|3"_s};
    QTest::newRow("windows-1251") << questions << questions;
    QTest::newRow("utf-8") << questions + QStringList{u"東京?|a|b|c|d|2"_s}
                           << questions + QStringList{u"東京?|a|b|c|d|2"_s};
    // Only "x" is kept of the answer: the file holds "ВЁ" alone, whose Windows-1251
    // bytes would read back as the UTF-8 "¨".
    QTest::newRow("what a NUL cuts off does not choose the encoding")
        << QStringList{QString(u"ВЁ|x\0Ж|||y|1"_s)} << QStringList{u"ВЁ|x|||y|1"_s};
}

void TestQuestionFileWriter::writtenFileReadsBack() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, readBack);
    // An old file is there first, so the test covers replacing a file and not just creating one.
    QVERIFY(writeBytes(m_path, "old"));
    QVERIFY(!WriteQuestionFile(m_path, setOf(rows)).failed());
    const QuestionFileRead read = ReadQuestionFile(m_path);
    QVERIFY(!read.error.failed());
    QCOMPARE(rowsOf(FourAnswerColumns::of(read.test)), readBack);
    // Hidden files are listed too, because a temporary file left behind could have a name starting
    // with a dot.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"test.qva"_s});
}

void TestQuestionFileWriter::emptySetRemovesTheFile() {
    QVERIFY(writeBytes(m_path, "[q]\r\n0=a\r\n"));
    QVERIFY(!WriteQuestionFile(m_path, FourAnswerColumns()).failed());
    QVERIFY(!QFile::exists(m_path));
    QVERIFY(!WriteQuestionFile(m_path, FourAnswerColumns()).failed()); // nothing left to remove
}

void TestQuestionFileWriter::failedWriteKeepsTheOldFile_data() {
    QTest::addColumn<FourAnswerColumns>("set");
    QTest::newRow("questions") << setOf({u"q|a|b|c|d|0"_s});
    QTest::newRow("nothing") << FourAnswerColumns();
}

// A folder stands where the file should go. Both rows must refuse it, the one with questions to
// write and the one whose empty set would otherwise remove the path; the file inside shows that
// the folder was neither replaced nor emptied.
void TestQuestionFileWriter::failedWriteKeepsTheOldFile() {
    QFETCH(FourAnswerColumns, set);
    QVERIFY(QDir().mkdir(m_path));
    QVERIFY(writeBytes(m_path + u"/inside"_s, "kept"));
    const FileError error = WriteQuestionFile(m_path, set);
    QCOMPARE(error.kind, FileError::Kind::NotRegularFile);
    QCOMPARE(error.path, m_path);
    QCOMPARE(readBytes(m_path + u"/inside"_s), QByteArray("kept"));
}

void TestQuestionFileWriter::sectionNameIsTheNameReadBack_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << u"Столица России?"_s << u"Столица России?"_s;
    QTest::newRow("blanks at the edges") << u" \t 2+2=? \t"_s << u"2+2=?"_s;
    QTest::newRow("blanks inside stay") << u"a \t b"_s << u"a \t b"_s;
    QTest::newRow("line-break runs fold to one blank") << u"a\r\n\r\nb\rc\nd"_s << u"a b c d"_s;
    QTest::newRow("line breaks at the edges go") << u"\r\nq\n"_s << u"q"_s;
    QTest::newRow("a NUL ends the name") << QString(u"q\0r"_s) << u"q"_s;
    QTest::newRow("brackets stay") << u"[a]]b["_s << u"[a]]b["_s;
    QTest::newRow("only blanks") << u" \t\r\n"_s << QString();
    QTest::newRow("outside windows-1251") << u"  東京\n"_s << u"東京"_s;
    QTest::newRow("vertical tab, form feed and Ctrl-Z are blanks") << u"\x0b q\x0c\x1a"_s << u"q"_s;
}

void TestQuestionFileWriter::sectionNameIsTheNameReadBack() {
    // The text serves as a whole row of setOf, so it must hold no bar; the answers of that
    // question are then empty.
    QFETCH(QString, text);
    QFETCH(QString, name);
    // Beside another question, so that an empty name is listed too.
    QVERIFY(!WriteQuestionFile(m_path, setOf({u"другой|a|b|c|d|0"_s, text})).failed());
    const FourAnswerColumns read = FourAnswerColumns::of(ReadQuestionFile(m_path).test);
    QCOMPARE(read.size(), 2);
    // The name is compared with the reader first and with the table second: the first check
    // catches a rule changed on one side only, the second a rule changed on both.
    QCOMPARE(QuestionSectionName(text), read.QuestionNames[1]);
    QCOMPARE(QuestionSectionName(text), name);
}

QTEST_GUILESS_MAIN(TestQuestionFileWriter)
#include "tst_questionfilewriter.moc"
