// Every kind of file the kit writes, compared byte for byte with the files it wrote
// when the question value took over from the older shapes: the Editor's save (both
// encodings, Fixed, a file's irregular right answers, edits, a deletion) and the
// command line's import and export in each format. A scrambled right answer is random
// by design: each Ra line is compared by what it decodes to.
// QVA_WRITE_GOLDEN=1 writes the expected files anew into the source tree.

#include "editordocument.h"
#include "editortestsupport.h"
#include "interchange.h"
#include "interchangecommand.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using Editor::EditorDocument;

namespace {

// Runs the Editor's save and the command line's import and export on fixed inputs and compares
// what they write with expected files. Each data row pairs an expected file's name with a function
// that does the work and returns the path it wrote, or an empty string on failure. The test calls
// that function on a fresh document and temporary directory, reads the bytes back and, for
// question files, replaces the random stored right answers by their plain form before comparing.
// Inputs and expected files share one folder in the source tree.
const QString goldenFolder = QStringLiteral(QVA_TEST_DATA "/golden");

QString golden(const QString& name) {
    return goldenFolder + u'/' + name;
}

// Each Ra line's stored form replaced by "{plain}", after checking that its key is of
// lowercase letters.
QByteArray withRightAnswersDecoded(const QByteArray& bytes) {
    // The masked bytes carry "Ra=##" where a stored form stood, and the stored forms and decoded
    // answers are parallel lists in file order, so one index serves both.
    const EditorTest::Unscrambled unscrambled = EditorTest::unscramble(bytes);
    QByteArray out = unscrambled.masked;
    qsizetype from = 0;
    for (qsizetype i = 0; i < unscrambled.storedForms.size(); ++i) {
        const QByteArray& stored = unscrambled.storedForms[i];
        const QByteArray key = stored.first(stored.size() / 2);
        // A stored form must have an even length, its first half being the key. A form that breaks
        // this goes into the output as "malformed" with its raw bytes, so a failed comparison
        // shows what was written.
        const bool wellFormed =
            stored.size() % 2 == 0 &&
            std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        const QByteArray shown =
            "{" + (wellFormed ? unscrambled.rightAnswers[i] : "malformed " + stored) + "}";
        // Searching on from the last replacement keeps the matches in step with the list. Adding 3
        // steps over "Ra=", so only the two marks are replaced: with "Ra=##" at 10, from becomes
        // 13, bytes 13 and 14 give way to "{1}", and the next search starts at 16.
        from = out.indexOf("Ra=##", from) + 3;
        out.replace(from, 2, shown);
        from += shown.size();
    }
    return out;
}

} // namespace

class GoldenFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void filesAreWrittenAsBefore_data();
    void filesAreWrittenAsBefore();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // A copy of an input fixture opened in a fresh document.
    void open(const QString& fixture);
    QString saved(const QString& name);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<EditorDocument> m_document;
};

// Qt Test calls this before every data row, so no row sees the files or the document of another.
void GoldenFilesTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_document = std::make_unique<EditorDocument>();
}

void GoldenFilesTest::open(const QString& fixture) {
    // QFile::copy refuses to overwrite, hence the removal first. Working on a copy keeps the
    // fixture in the source tree out of reach of whatever the document writes.
    const QString copy = path(QStringLiteral("opened.qva"));
    QFile::remove(copy);
    QVERIFY(QFile::copy(golden(fixture), copy));
    QVERIFY(!m_document->open(copy).failed());
}

QString GoldenFilesTest::saved(const QString& name) {
    const QString target = path(name);
    const auto outcome = m_document->save(target);
    // An empty path tells the test that the save failed; producers pass it on unchanged.
    return outcome.written() ? target : QString();
}

using Producer = std::function<QString(GoldenFilesTest&)>;
// Lets QTest carry the function in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(Producer)

void GoldenFilesTest::filesAreWrittenAsBefore_data() {
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Producer>("produce");
    const auto reopenedAndSaved = [](const QString& fixture) {
        // The fixture's name is captured by value because the producer runs only after the data
        // function has returned.
        return Producer([fixture](GoldenFilesTest& t) {
            t.open(fixture);
            return t.saved(QStringLiteral("saved.qva"));
        });
    };
    QTest::newRow("Windows-1251 file with irregular right answers, saved")
        << "saved-cp1251.qva" << reopenedAndSaved(QStringLiteral("input-cp1251.qva"));
    QTest::newRow("UTF-8 file, saved")
        << "saved-utf8.qva" << reopenedAndSaved(QStringLiteral("input-utf8.qva"));
    QTest::newRow("edited: renamed, answers, right answer, Fixed, a new unmarked question")
        << "saved-after-edits.qva" << Producer([](GoldenFilesTest& t) {
               t.open(QStringLiteral("input-cp1251.qva"));
               // The private members are within reach because the lambda is written inside a
               // member function of the class.
               EditorDocument& d = *t.m_document;
               d.select(0);
               d.renameSelected(QStringLiteral("2+3=?"));
               d.setSelectedAnswer(3, QStringLiteral("5"));
               d.setSelectedRightAnswer(3, EditorDocument::Choice::ByUser);
               d.select(2);
               d.setSelectedRightAnswer(1, EditorDocument::Choice::ByUser);
               d.select(3);
               d.setSelectedAnswersFixed(true);
               d.select(1);
               d.setSelectedAnswersFixed(false);
               // The new question becomes the selected one, so the rename and the answer below go
               // to it. No right answer is chosen for it, which makes it the unmarked question of
               // this row.
               d.addQuestion();
               d.renameSelected(QStringLiteral("Новый вопрос"));
               d.setSelectedAnswer(0, QStringLiteral("ответ"));
               d.addQuestion(); // no text: left out
               return t.saved(QStringLiteral("edited.qva"));
           });
    QTest::newRow("a question deleted, then saved")
        << "saved-after-delete.qva" << Producer([](GoldenFilesTest& t) {
               t.open(QStringLiteral("input-cp1251.qva"));
               t.m_document->select(1);
               if (t.m_document->deleteSelected().failed())
                   return QString();
               return t.saved(QStringLiteral("deleted.qva"));
           });
    for (const char* fixture :
         {"import-aiken.txt", "import-cp1251.csv", "import-moodle.xml", "import.gift"}) {
        const QString input = golden(QLatin1String(fixture));
        QTest::addRow("imported from %s", fixture)
            << QStringLiteral("imported-%1.qva").arg(QLatin1String(fixture))
            << Producer([input](GoldenFilesTest& t) {
                   const QString output = t.path(QStringLiteral("imported.qva"));
                   // The command returns 0 on success; any other result becomes the empty path
                   // that fails the row.
                   return Interchange::Command::importFile(input, output, true) == 0 ? output
                                                                                     : QString();
               });
    }
    // The rows follow the program's own list of formats, so a format added there gets a row here
    // and needs an expected file named "exported-" plus its name.
    for (const Interchange::FormatInfo& info : Interchange::formats()) {
        const Interchange::Format format = info.format;
        const QString name = info.name.toString();
        QTest::addRow("exported as %s", qPrintable(name))
            << QStringLiteral("exported-%1").arg(name) << Producer([format](GoldenFilesTest& t) {
                   const QString output = t.path(QStringLiteral("exported"));
                   return Interchange::Command::exportFile(
                              format, golden(QStringLiteral("input-cp1251.qva")), output, true) == 0
                              ? output
                              : QString();
               });
    }
}

void GoldenFilesTest::filesAreWrittenAsBefore() {
    QFETCH(QString, expected);
    QFETCH(Producer, produce);
    const QString written = produce(*this);
    QVERIFY2(!written.isEmpty(), "the file was not written");
    const QByteArray bytes = TestFiles::readBytes(written);
    const bool isQuestionFile = expected.endsWith(u".qva");
    const QByteArray compared = isQuestionFile ? withRightAnswersDecoded(bytes) : bytes;
    // Only the variable's presence counts, so even QVA_WRITE_GOLDEN=0 rewrites the files. What is
    // written is the decoded form, so the expected .qva files hold "{plain}" in their Ra lines,
    // and the comparison below then reads back what was just stored.
    if (qEnvironmentVariableIsSet("QVA_WRITE_GOLDEN"))
        QVERIFY(TestFiles::writeBytes(golden(expected), compared));
    QCOMPARE(compared, TestFiles::readBytes(golden(expected)));
}

QTEST_GUILESS_MAIN(GoldenFilesTest)
#include "tst_goldenfiles.moc"
