// A question whose answers stay in place when a test shuffles answers: the key Fixed=1
// of its section, read by both programs, marked in the Editor's document, and kept by
// every save and deletion; a file without the key is saved as it always was.

#include "editordocument.h"
#include "encryption.h"
#include "fouranswercolumns.h"
#include "questionfile.h"
#include "questionfilewriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using Editor::EditorDocument;

namespace {

// Three questions as the Windows tools write them (CR LF), the second kept in place.
QByteArray fileWithAFixedQuestion() {
    QByteArray bytes;
    for (int i = 1; i <= 3; ++i) {
        bytes += "[Q" + QByteArray::number(i) + "]\r\n";
        for (int slot = 0; slot < 4; ++slot)
            bytes += QByteArray::number(slot) + "=a" + QByteArray::number(slot) + "\r\n";
        bytes += "Ra=" + Encryption::Encrypt("1") + "\r\n";
        if (i == 2)
            bytes += "Fixed=1\r\n";
    }
    return bytes;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The section of the question in the file's bytes, from its header to the next.
QByteArray section(const QByteArray& bytes, const QByteArray& name) {
    const qsizetype start = bytes.indexOf("[" + name + "]");
    const qsizetype end = bytes.indexOf("\n[", start);
    return start < 0 ? QByteArray() : bytes.mid(start, end < 0 ? -1 : end + 1 - start);
}

QList<bool> fixedOf(const EditorDocument& document) {
    QList<bool> flags;
    for (int i = 0; i < document.count(); ++i)
        flags << document.answersFixed(i);
    return flags;
}

} // namespace

class FixedAnswersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void readByTheSharedReading_data();
    void readByTheSharedReading();
    void keptThroughOpenAndSave();
    void markedAndUnmarkedInTheDocument();
    void keptThroughADeletion();
    void fileWithoutTheKeySavedAsItWas();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<EditorDocument> m_document;
};

void FixedAnswersTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("HOME", QFile::encodeName(m_dir->path()));
    qputenv("TEMP", QFile::encodeName(m_dir->path()));
    m_document = std::make_unique<EditorDocument>();
}

void FixedAnswersTest::readByTheSharedReading_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("Fixed=1") << QByteArray("Fixed=1") << true;
    QTest::newRow("the key in other letters") << QByteArray("fixed=1") << true;
    QTest::newRow("Fixed=0") << QByteArray("Fixed=0") << false;
    QTest::newRow("another value") << QByteArray("Fixed=yes") << false;
    QTest::newRow("no key") << QByteArray("Other=1") << false;
}

void FixedAnswersTest::readByTheSharedReading() {
    QFETCH(QByteArray, line);
    QFETCH(bool, fixed);
    QVERIFY(write(path("t.qva"), "[Q]\r\n0=a\r\n1=b\r\n2=c\r\n3=d\r\n" + line +
                                     "\r\nRa=" + Encryption::Encrypt("2") + "\r\n[R]\r\n0=e\r\n"));
    const FourAnswerColumns read = FourAnswerColumns::of(ReadQuestionFile(path("t.qva")).test);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.answersFixed(0), fixed);
    QVERIFY(!read.answersFixed(1));
    QCOMPARE(read.RightAnswers[0], "2"); // the other keys as before
}

void FixedAnswersTest::keptThroughOpenAndSave() {
    QVERIFY(write(path("t.qva"), fileWithAFixedQuestion()));
    QVERIFY(!m_document->open(path("t.qva")).failed());
    QCOMPARE(fixedOf(*m_document), (QList<bool>{false, true, false}));
    // Another question edited, then saved: the key stays in its own section only.
    m_document->select(0);
    QVERIFY(m_document->setSelectedAnswer(0, "edited"));
    QVERIFY(m_document->save(path("t.qva")).written());
    const QByteArray saved = readAll(path("t.qva"));
    QVERIFY(section(saved, "Q2").contains("Fixed=1\r\n"));
    QVERIFY(!section(saved, "Q1").contains("Fixed"));
    QVERIFY(!section(saved, "Q3").contains("Fixed"));
    QVERIFY(!m_document->reread().failed());
    QCOMPARE(fixedOf(*m_document), (QList<bool>{false, true, false}));
    // Saved again untouched: still there.
    QVERIFY(m_document->save(path("t.qva")).written());
    QVERIFY(section(readAll(path("t.qva")), "Q2").contains("Fixed=1\r\n"));
}

void FixedAnswersTest::markedAndUnmarkedInTheDocument() {
    QVERIFY(write(path("t.qva"), fileWithAFixedQuestion()));
    QVERIFY(!m_document->open(path("t.qva")).failed());
    m_document->select(1);
    QVERIFY(!m_document->setSelectedAnswersFixed(true)); // already so: no change
    QVERIFY(!m_document->isModified());
    QVERIFY(m_document->setSelectedAnswersFixed(false));
    m_document->addQuestion(); // a question added after the flags the file gave
    QVERIFY(m_document->renameSelected("Q4"));
    QVERIFY(m_document->setSelectedAnswersFixed(true));
    QVERIFY(m_document->isModified());
    QVERIFY(m_document->save(path("t.qva")).written());
    const QByteArray saved = readAll(path("t.qva"));
    QVERIFY(!section(saved, "Q2").contains("Fixed"));
    QVERIFY(section(saved, "Q4").contains("Fixed=1\r\n"));
    const QList<Question> questions = m_document->questions();
    QVERIFY(questions.last().fixed);
}

void FixedAnswersTest::keptThroughADeletion() {
    QVERIFY(write(path("t.qva"), fileWithAFixedQuestion()));
    QVERIFY(!m_document->open(path("t.qva")).failed());
    m_document->select(0);
    QVERIFY(!m_document->deleteSelected().failed());
    QCOMPARE(m_document->texts(), (QStringList{"Q2", "Q3"}));
    QCOMPARE(fixedOf(*m_document), (QList<bool>{true, false}));
}

// A set without the flag is written as it always was: nothing is added to any section,
// whether the set carries a list of flags (all off) or, made elsewhere, none.
void FixedAnswersTest::fileWithoutTheKeySavedAsItWas() {
    FourAnswerColumns set = FourAnswerColumns::of(
        ReadQuestionFile(QStringLiteral(QVA_TEST_DATA "/windows-tools-cp1251.qva")).test);
    QVERIFY(set.size() > 0);
    QCOMPARE(set.FixedAnswers, QList<bool>(set.size(), false));
    const auto plain = [](const QByteArray& bytes) { return bytes; };
    const QByteArray withFlags = QuestionFileWriter::fileBytes(set, plain);
    set.FixedAnswers.clear();
    QCOMPARE(QuestionFileWriter::fileBytes(set, plain), withFlags);
    QVERIFY(!withFlags.contains("Fixed"));
    QCOMPARE(withFlags.count("\r\n"), 6 * set.size()); // a header and five keys each
}

QTEST_GUILESS_MAIN(FixedAnswersTest)
#include "tst_fixedanswers.moc"
