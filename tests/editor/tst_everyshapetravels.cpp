// One question of each shape travels the whole kit as one value: the Editor's document
// saves it, the file reads back as it, a document opening that file holds it and saves
// it so again, a test of it is right when its right answers are chosen, and
// each interchange format that holds the shape brings it back into a document as it
// was (a format keeps no fixed answer order but a true/false question's own).

#include "editordocument.h"
#include "interchange.h"
#include "questionfile.h"
#include "questionshape.h"
#include "testsession.h"

#include <QTemporaryDir>
#include <QTest>

using Editor::EditorDocument;
using TestQuestions::shaped;

namespace {

const QStringList& trueFalseAnswers() {
    static const QStringList answers{QStringLiteral("Верно"), QStringLiteral("Неверно")};
    return answers;
}

QStringList numbered(int count) {
    QStringList answers;
    for (int i = 1; i <= count; ++i)
        answers << QStringLiteral("Ответ %1").arg(i);
    return answers;
}

// The value as a document holds it after reading it from the file at path.
QList<Question> openedFrom(const QString& path) {
    EditorDocument document;
    if (document.open(path).failed())
        return {};
    return document.questions();
}

} // namespace

class EveryShapeTravelsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void throughFileDocumentTestAndFormats_data();
    void throughFileDocumentTestAndFormats();

private:
    QString path(const char* name) const { return m_dir->filePath(QString::fromUtf8(name)); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void EveryShapeTravelsTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void EveryShapeTravelsTest::throughFileDocumentTestAndFormats_data() {
    QTest::addColumn<Question>("question");
    QTest::newRow("two answers") << shaped(QStringLiteral("Два"), numbered(2), {1});
    QTest::newRow("three answers") << shaped(QStringLiteral("Три"), numbered(3), {0});
    QTest::newRow("four answers") << shaped(QStringLiteral("Четыре"), numbered(4), {3});
    QTest::newRow("five answers") << shaped(QStringLiteral("Пять"), numbered(5), {4});
    QTest::newRow("ten answers") << shaped(QStringLiteral("Десять"), numbered(10), {9});
    QTest::newRow("true/false") << shaped(QStringLiteral("Земля круглая"), trueFalseAnswers(), {0},
                                          true);
    QTest::newRow("several right") << shaped(QStringLiteral("Чётные"), numbered(5), {1, 3});
    QTest::newRow("four answers, fixed")
        << shaped(QStringLiteral("По порядку"), numbered(4), {2}, true);
    QTest::newRow("ten answers, several right, fixed")
        << shaped(QStringLiteral("Всё сразу"), numbered(10), {0, 5, 9}, true);
}

void EveryShapeTravelsTest::throughFileDocumentTestAndFormats() {
    QFETCH(Question, question);
    const QList<Question> value{question};

    // The Editor writes it, and the file holds it.
    EditorDocument written;
    written.addQuestions(value);
    QVERIFY(written.save(path("written.qva")).written());
    const QuestionFileRead read = ReadQuestionFile(path("written.qva"));
    QVERIFY(!read.error.failed());
    QCOMPARE(read.test.questions, value);

    // The Editor opens it as it is, and saves it so again.
    EditorDocument opened;
    QVERIFY(!opened.open(path("written.qva")).failed());
    QCOMPARE(opened.questions(), value);
    opened.markModified(true);
    QVERIFY(opened.save(path("again.qva")).written());
    QCOMPARE(openedFrom(path("again.qva")), value);

    // A test of it counts its right answers chosen, and only them.
    Tester::TestSession session(
        read.test, {QStringLiteral("Анна"), QStringLiteral("Петрова"), QStringLiteral("9Б")});
    const QList<int> right = question.rightAnswers.indexes();
    if (right.size() == 1) {
        session.choose(right.first());
    } else {
        for (const int slot : right)
            session.toggle(slot);
    }
    QVERIFY(!session.next());
    QCOMPARE(session.RightCount(), 1);

    // Each format that holds it brings it back into a document.
    for (const Interchange::FormatInfo& info : Interchange::formats()) {
        const QString name = info.name.toString();
        const Interchange::Exported exported = Interchange::exportSet(info.format, value);
        if (info.unfit && !info.unfit(question).isEmpty()) {
            QVERIFY2(exported.bytes.isEmpty(), qPrintable(name));
            continue;
        }
        const Interchange::Imported imported =
            Interchange::importBytes(info.format, exported.bytes);
        EditorDocument brought;
        brought.addQuestions(imported.questions);
        QVERIFY2(brought.save(path("imported.qva")).written(), qPrintable(name));
        Question expected = question;
        expected.fixed =
            question.fixed && info.keepsTrueFalse && question.answers == trueFalseAnswers();
        QCOMPARE(openedFrom(path("imported.qva")), QList<Question>{expected});
    }
}

QTEST_GUILESS_MAIN(EveryShapeTravelsTest)
#include "tst_everyshapetravels.moc"
