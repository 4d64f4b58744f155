// Questions of every shape through the question file: two to ten answers, true/false as
// two answers, several right answers, Fixed. Each is read back as it was written; a file
// holding one the Windows tools do not hold starts with the format marker, which their
// test program refuses whole, and a file of four-answer, one-right questions has none.

#include "encryption.h"
#include "questionfile.h"
#include "questionfileformat.h"
#include "questionshape.h"
#include "testfiles.h"
#include "windowstools.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using Outcome = WindowsTools::TestProgramOpen::Outcome;

using TestQuestions::questionOf;

namespace {

// The marker's header as the kit writes it when every text fits Windows-1251.
const QByteArray markerHeader =
    QStringEncoder("windows-1251")(u'[' + QString::fromUtf8(FormatMarkerSection) + u']');

// A first question, the same in every file.
Question first() {
    Question q = questionOf(4, {1});
    q.text = QStringLiteral("Первый вопрос");
    return q;
}

// The plain text of every Ra line of a file, in order.
QStringList plainRightAnswers(const QByteArray& bytes) {
    QStringList plain;
    static const QRegularExpression line(QStringLiteral("^Ra=(.*)\r$"),
                                         QRegularExpression::MultilineOption);
    auto it = line.globalMatch(QString::fromLatin1(bytes));
    while (it.hasNext())
        plain << QString::fromLatin1(Encryption::Decrypt(it.next().captured(1).toLatin1()));
    return plain;
}

} // namespace

class QuestionShapesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void everyShapeReadsBackAsWritten_data();
    void everyShapeReadsBackAsWritten();
    void aFileNoLongerNeedingTheMarkerLosesIt();
    void aQuestionNamedAsTheMarkerIsNotSaved();
    void aFileWithoutTheMarkerReadsAsTheWindowsToolsDo();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void QuestionShapesTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("shapes.qva"));
}

void QuestionShapesTest::everyShapeReadsBackAsWritten_data() {
    QTest::addColumn<Question>("question");
    QTest::addColumn<QString>("storedRight");
    QTest::addColumn<bool>("marked");
    QTest::newRow("four answers, one right") << questionOf(4, {2}) << "2" << false;
    QTest::newRow("four answers, one right, fixed") << questionOf(4, {0}, true) << "0" << false;
    Question trueFalse = questionOf(2, {1});
    trueFalse.answers = QStringList{"Верно", "Неверно"};
    QTest::newRow("true/false") << trueFalse << "1" << true;
    QTest::newRow("two answers") << questionOf(2, {0}) << "0" << true;
    QTest::newRow("three answers") << questionOf(3, {2}) << "2" << true;
    QTest::newRow("five answers, the last right") << questionOf(5, {4}) << "4" << true;
    QTest::newRow("ten answers, the last right") << questionOf(10, {9}) << "9" << true;
    QTest::newRow("four answers, two right") << questionOf(4, {0, 2}) << "02" << true;
    QTest::newRow("ten answers, four right, fixed")
        << questionOf(10, {0, 3, 8, 9}, true) << "0389" << true;
    QTest::newRow("every answer right") << questionOf(3, {0, 1, 2}) << "012" << true;
}

void QuestionShapesTest::everyShapeReadsBackAsWritten() {
    QFETCH(Question, question);
    QFETCH(QString, storedRight);
    QFETCH(bool, marked);
    // After a four-answer question, so that the file's first question is the same in all.
    const QList<Question> questions{first(), question};
    QVERIFY(!WriteQuestionFile(m_path, questions).failed());

    const QByteArray bytes = TestFiles::readBytes(m_path);
    QCOMPARE(bytes.startsWith(markerHeader + "\r\nFormat=2\r\n["), marked);
    QCOMPARE(bytes.count(markerHeader), marked ? 1 : 0);
    QCOMPARE(plainRightAnswers(bytes), (QStringList{"1", storedRight}));

    const QuestionFileRead read = ReadQuestionFile(m_path);
    QVERIFY(!read.error.failed());
    QCOMPARE(read.test.questions, questions);

    // The Windows test program refuses a marked file whole, and gives the others as written.
    const auto open = WindowsTools::OpenInTestProgram(bytes);
    QCOMPARE(open.outcome, marked ? Outcome::Refused : Outcome::Opened);
}

void QuestionShapesTest::aFileNoLongerNeedingTheMarkerLosesIt() {
    QList<Question> questions{first(), questionOf(5, {3})};
    QVERIFY(!WriteQuestionFile(m_path, questions).failed());
    QVERIFY(TestFiles::readBytes(m_path).startsWith(markerHeader));

    questions.removeLast();
    QVERIFY(!WriteQuestionFile(m_path, questions).failed());
    const QByteArray bytes = TestFiles::readBytes(m_path);
    QVERIFY(!bytes.contains(markerHeader));
    QCOMPARE(WindowsTools::OpenInTestProgram(bytes).outcome, Outcome::Opened);
    QCOMPARE(ReadQuestionFile(m_path).test.questions, questions);
}

void QuestionShapesTest::aQuestionNamedAsTheMarkerIsNotSaved() {
    const QByteArray before = "[2+2=?]\r\n0=3\r\n1=4\r\n2=5\r\n3=22\r\nRa=kZ\r\n";
    QVERIFY(TestFiles::writeBytes(m_path, before));
    Question named = questionOf(4, {0});
    named.text = QString::fromUtf8(FormatMarkerSection);
    // The same section name: line breaks fold to a blank, the edges are trimmed.
    Question namedSo = named;
    namedSo.text = QStringLiteral("\n ") +
                   QString(named.text).replace(QStringLiteral(" ("), QStringLiteral("\r\n(")) +
                   QStringLiteral("\t");
    for (const QList<Question>& questions :
         {QList<Question>{named}, QList<Question>{questionOf(5, {0}), named},
          QList<Question>{namedSo}}) {
        const FileError error = WriteQuestionFile(m_path, questions);
        QCOMPARE(error.kind, FileError::Kind::MarkerQuestion);
        QCOMPARE(TestFiles::readBytes(m_path), before);
    }
}

// A fifth answer and a Ra of two digits are what the Windows tools never read: without
// the marker they are not read here either, and the file is written back as it was.
void QuestionShapesTest::aFileWithoutTheMarkerReadsAsTheWindowsToolsDo() {
    const QByteArray bytes =
        "[q]\r\n0=a\r\n1=b\r\n2=c\r\n3=d\r\n4=e\r\nRa=" + TestFiles::scrambled("02") +
        "\r\n[r]\r\n0=a\r\n1=b\r\nRa=" + TestFiles::scrambled("1") + "\r\n";
    QVERIFY(TestFiles::writeBytes(m_path, bytes));
    const QList<Question> read = ReadQuestionFile(m_path).test.questions;
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].answers, (QStringList{"a", "b", "c", "d"}));
    QVERIFY(read[0].rightAnswers.isEmpty());
    QCOMPARE(read[0].unreadRightAnswer, QStringLiteral("02"));
    QCOMPARE(read[1].answers, (QStringList{"a", "b", "", ""}));
    QVERIFY(read[1].isRight(1));
    QVERIFY(!WriteQuestionFile(m_path, read).failed());
    QVERIFY(!TestFiles::readBytes(m_path).contains(markerHeader));
}

QTEST_GUILESS_MAIN(QuestionShapesTest)
#include "tst_questionshapes.moc"
