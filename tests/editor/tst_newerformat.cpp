// A question file a newer kit wrote, marked by its first section, opens nowhere in this
// build: QVA, the Editor and the Editor's export refuse it with the same reason, and
// the file stays byte for byte as it was. A marker of this build's format is no
// question; one that is not first, or a second one, refuses the file.

#include "../../tester/testfile.h"
#include "editordocument.h"
#include "interchangecommand.h"
#include "questionfile.h"
#include "questionfileformat.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds small question files in memory, with a format marker section before, after or around one
// question, and checks how the reading code takes them. Both tests write the bytes to a temporary
// file, read it through the shared reader, and then try the test program's loader and the Editor's
// document on it. A refused file must give the same kind of error in the reader and the Editor,
// yield no questions and keep its bytes.
const QByteArray question = "[2+2=?]\r\n0=3\r\n1=4\r\n2=5\r\n3=22\r\nRa=kZ\r\n";

// For "3" this gives the section header, then "Format=3", both ended by CR LF, ready to be joined
// to a question.
QByteArray marker(const QByteArray& format) {
    return "[" + QByteArray(FormatMarkerSection) + "]\r\nFormat=" + format + "\r\n";
}

} // namespace

// Needed for the error kind to serve as a data column.
Q_DECLARE_METATYPE(FileError::Kind)

class NewerFormatTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void aNewerFormatOpensNowhere_data();
    void aNewerFormatOpensNowhere();
    void theMarkerIsNoQuestionAndComesFirstOnce_data();
    void theMarkerIsNoQuestionAndComesFirstOnce();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void NewerFormatTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("newer.qva"));
}

void NewerFormatTest::aNewerFormatOpensNowhere_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("the next format") << marker("3") + question;
    QTest::newRow("a format far ahead") << marker("17") + question;
    // A value that is not a whole number counts as newer, as does a missing one in the next row:
    // what cannot be understood is refused rather than guessed at.
    QTest::newRow("a format this build cannot read as a number") << marker("2.1") + question;
    QTest::newRow("a marker without Format")
        << "[" + QByteArray(FormatMarkerSection) + "]\r\n" + question;
    // Greek letters have no place in Windows-1251, so this row brings the marker together with
    // UTF-8 text; the question's lines also end in LF alone.
    QTest::newRow("the marker in UTF-8 among texts Windows-1251 lacks")
        << marker("3") + "[Ωмега]\n0=α\n1=β\n2=γ\n3=δ\nRa=kZ\n";
}

void NewerFormatTest::aNewerFormatOpensNowhere() {
    QFETCH(QByteArray, bytes);
    QVERIFY(TestFiles::writeBytes(m_path, bytes));

    const QuestionFileRead read = ReadQuestionFile(m_path);
    QCOMPARE(read.error.kind, FileError::Kind::NewerFormat);
    QCOMPARE(read.test.size(), 0);

    const Tester::LoadedTest loaded = Tester::LoadQuestions(m_path);
    QCOMPARE(loaded.result, Tester::LoadResult::NotRead);
    // Only a fragment of the message is compared, so the rest of its wording may change freely.
    QVERIFY(Tester::NotReadMessage(loaded.error).contains(u"более новой версией QVA"));

    Editor::EditorDocument document;
    const FileError refused = document.open(m_path);
    QCOMPARE(refused.kind, FileError::Kind::NewerFormat);
    // A refused open must leave the fresh document as it was, with neither questions nor a path
    // that a later save could use.
    QCOMPARE(document.count(), 0);
    QVERIFY(document.path().isEmpty());

    const QString exported = m_dir->filePath(QStringLiteral("exported.txt"));
    // The export reports the refusal by returning 1, and must not leave even an empty output file
    // behind.
    QCOMPARE(Interchange::Command::exportFile(Interchange::Format::Aiken, m_path, exported, true),
             1);
    QVERIFY(!QFile::exists(exported));

    QCOMPARE(TestFiles::readBytes(m_path), bytes);
}

void NewerFormatTest::theMarkerIsNoQuestionAndComesFirstOnce_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<FileError::Kind>("refusal");
    QTest::addColumn<int>("questions");
    QTest::newRow("this build's format") << marker("2") + question << FileError::Kind::None << 1;
    QTest::newRow("the first format") << marker("1") + question << FileError::Kind::None << 1;
    // The question stands before the misplaced marker, yet zero questions are expected: the whole
    // file is refused, not just the part from the marker on.
    QTest::newRow("a marker that is not first")
        << question + marker("2") << FileError::Kind::MisplacedMarker << 0;
    QTest::newRow("a second marker")
        << marker("2") + question + marker("2") << FileError::Kind::MisplacedMarker << 0;
    // Zero questions without an error, which is why the error kind is compared as well as the
    // count.
    QTest::newRow("a marker alone") << marker("2") << FileError::Kind::None << 0;
}

void NewerFormatTest::theMarkerIsNoQuestionAndComesFirstOnce() {
    QFETCH(QByteArray, bytes);
    QFETCH(FileError::Kind, refusal);
    QFETCH(int, questions);
    QVERIFY(TestFiles::writeBytes(m_path, bytes));
    const QuestionFileRead read = ReadQuestionFile(m_path);
    QCOMPARE(read.error.kind, refusal);
    QCOMPARE(read.test.size(), questions);
    // Accepted files end here; the checks below concern refusals only.
    if (refusal == FileError::Kind::None)
        return;
    const Tester::LoadedTest loaded = Tester::LoadQuestions(m_path);
    QCOMPARE(loaded.result, Tester::LoadResult::NotRead);
    QVERIFY(Tester::NotReadMessage(loaded.error).contains(u"раздел формата"));
    Editor::EditorDocument document;
    QCOMPARE(document.open(m_path).kind, refusal);
    QCOMPARE(TestFiles::readBytes(m_path), bytes);
}

QTEST_GUILESS_MAIN(NewerFormatTest)
#include "tst_newerformat.moc"
