// The edits of a question's answers: the right answers stay on the answers they marked
// whatever moves, and the number of answers stays between two and ten.

#include "answeredits.h"
#include "questionfileformat.h"

#include <QTest>

using Editor::Entry;

// Runs the Editor's answer edits on an Entry in memory, with no window involved. Rows use a
// compact notation: entryOf builds the entry from strings such as "abcd" and "02", an edit changes
// it, and described turns the result back into one string to compare. The notation has no
// separators, so it relies on one-letter answers and one-digit indexes. Besides the resulting
// answers, the tests check what each edit reports or which flags it leaves on the entry.
class AnswerEditsTest : public QObject {
    Q_OBJECT

private slots:
    void rightAnswersFollowTheirAnswers_data();
    void rightAnswersFollowTheirAnswers();
    void markingOneOrSeveral_data();
    void markingOneOrSeveral();
    void trueFalseIsTwoFixedAnswersInTheFilesWords();
};

namespace {

// "abcd" with right answers "02": answers a to d, a and c right.
Entry entryOf(const QString& answers, const QString& right, bool several = false) {
    Entry e;
    for (const QChar c : answers)
        e.question.answers << QString(c);
    // digitValue() gives -1 for a character that is no digit, so rows must use 0 to 9 only, which
    // is enough for ten answers.
    for (const QChar c : right)
        e.question.rightAnswers.insert(c.digitValue());
    e.severalRight = several;
    return e;
}

// The answers joined, then the right ones' indexes: "abcd 02".
QString described(const Entry& e) {
    QString right;
    for (const int i : e.question.rightAnswers.indexes())
        right += QString::number(i);
    // With no right answer the text ends in the space, as in "acd ", so that trailing space in a
    // row matters.
    return e.question.answers.join(QString()) + u' ' + right;
}

} // namespace

void AnswerEditsTest::rightAnswersFollowTheirAnswers_data() {
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("several");
    QTest::addColumn<QString>("edit"); // add, remove, duplicate, up, down
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("after");
    const auto row = [](const char* name, const char* answers, const char* right, bool several,
                        const char* edit, int slot, bool changed, const QString& after) {
        QTest::newRow(name) << QString::fromUtf8(answers) << QString::fromUtf8(right) << several
                            << QString::fromLatin1(edit) << slot << changed << after;
    };
    // The new answer takes index 1 and pushes "c" from 2 to 3, so its mark becomes 3.
    row("added before the right one", "abcd", "2", false, "add", 1, true, "a_bcd 3");
    // A slot equal to the number of answers is valid and appends.
    row("added at the end", "abcd", "13", true, "add", 4, true, "abcd_ 13");
    row("added to ten", "abcdefghij", "9", false, "add", 0, false, "abcdefghij 9");
    // Both marks lie behind the removed answer and drop by one: 1 and 3 become 0 and 2.
    row("removed before the right ones", "abcd", "13", true, "remove", 0, true, "bcd 02");
    // The mark goes with its answer and no neighbour inherits it.
    row("the right one removed", "abcd", "1", false, "remove", 1, true, "acd ");
    row("removed from two", "ab", "0", false, "remove", 1, false, "ab 0");
    // Three answers have slots 0 to 2, so slot 3 must be refused without a change.
    row("removed past the end", "abc", "0", false, "remove", 3, false, "abc 0");
    // The copy lands at index 2 without a mark, since only one answer may be right.
    row("a right one duplicated, one right", "abc", "1", false, "duplicate", 1, true,
        "abb" + QString::fromUtf8(DuplicateSuffix) + "c 1");
    // With several right answers allowed the copy is marked too, giving 1 and 2.
    row("a right one duplicated, several", "abc", "1", true, "duplicate", 1, true,
        "abb" + QString::fromUtf8(DuplicateSuffix) + "c 12");
    row("duplicated to ten", "abcdefghij", "0", false, "duplicate", 0, false, "abcdefghij 0");
    row("moved up with its mark", "abcd", "2", false, "up", 2, true, "acbd 1");
    // "c" and "d" swap places, so the mark on "d" goes from 3 to 2 while the one on "a" stays.
    row("moved down past a right one", "abcd", "03", true, "down", 2, true, "abdc 02");
    row("the first moved up", "abcd", "0", false, "up", 0, false, "abcd 0");
}

void AnswerEditsTest::rightAnswersFollowTheirAnswers() {
    QFETCH(QString, answers);
    QFETCH(QString, right);
    QFETCH(bool, several);
    QFETCH(QString, edit);
    QFETCH(int, slot);
    QFETCH(bool, changed);
    QFETCH(QString, after);
    Entry e = entryOf(answers, right, several);
    bool done = false;
    if (edit == "add")
        done = Editor::AddAnswer(e, slot);
    else if (edit == "remove")
        done = Editor::RemoveAnswer(e, slot);
    else if (edit == "duplicate")
        done = Editor::DuplicateAnswer(e, slot);
    else
        done = Editor::MoveAnswer(e, slot, edit == "up" ? -1 : +1);
    // An added answer is empty and would vanish in the joined text; "_" makes its position
    // visible. This comes after the edit, so the edit never sees it.
    for (QString& answer : e.question.answers)
        answer = answer.isEmpty() ? QStringLiteral("_") : answer;
    QCOMPARE(done, changed);
    QCOMPARE(described(e), after);
}

void AnswerEditsTest::markingOneOrSeveral_data() {
    QTest::addColumn<bool>("several");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QList<int>>("marks"); // slot + 1 marks it, -(slot + 1) unmarks it
    QTest::addColumn<int>("switchTo");     // 0: no switch, 1: to several, -1: to one
    QTest::addColumn<QString>("after");
    QTest::newRow("one: marking moves the mark") << false << "1" << QList<int>{3} << 0 << "abcd 2";
    // With a single right answer the mark can be moved but not taken away.
    QTest::newRow("one: unmarking keeps it") << false << "1" << QList<int>{-2} << 0 << "abcd 1";
    QTest::newRow("several: each on its own")
        << true << "1" << QList<int>{3, 4, -2} << 0 << "abcd 23";
    // The same unmarking is allowed here and leaves no right answer.
    QTest::newRow("several: none left") << true << "1" << QList<int>{-2} << 0 << "abcd ";
    // Answer 1 stored as right while nothing was marked is no mark of the teacher's.
    QTest::newRow("several: the first mark replaces the stored one")
        << true << "0" << QList<int>{3, 4} << 0 << "abcd 23";
    // Of 1 and 3 the lower index survives.
    QTest::newRow("back to one keeps the first") << true << "13" << QList<int>{} << -1 << "abcd 1";
    QTest::newRow("to several keeps the one") << false << "2" << QList<int>{} << 1 << "abcd 2";
}

void AnswerEditsTest::markingOneOrSeveral() {
    QFETCH(bool, several);
    QFETCH(QString, right);
    QFETCH(QList<int>, marks);
    QFETCH(int, switchTo);
    QFETCH(QString, after);
    Entry e = entryOf(QStringLiteral("abcd"), right, several);
    // Set in every row, so the first mark has a stored answer to replace: from "0", marking slots
    // 2 and 3 gives "23", not "023".
    e.unmarked = true; // a mark is the user's choice
    // The offset by one gives slot 0 a sign: 3 marks slot 2, and -2 unmarks slot 1.
    for (const int mark : marks)
        Editor::MarkRight(e, std::abs(mark) - 1, mark > 0);
    if (switchTo != 0)
        Editor::SetSeveralRight(e, switchTo > 0);
    QCOMPARE(described(e), after);
    // Any call to MarkRight clears the flag, even the unmarking that changes nothing; switching
    // the mode alone leaves it set.
    QCOMPARE(e.unmarked, marks.isEmpty());
    QCOMPARE(e.severalRight, switchTo == 0 ? several : switchTo > 0);
}

void AnswerEditsTest::trueFalseIsTwoFixedAnswersInTheFilesWords() {
    const Question q = Editor::TrueFalseQuestion();
    QCOMPARE(q.answers, QStringList({QStringLiteral("Верно"), QStringLiteral("Неверно")}));
    QVERIFY(q.fixed);
    // The first answer is stored as right from the start.
    QCOMPARE(q.rightAnswers, AnswerIndexes::of(0));
}

QTEST_MAIN(AnswerEditsTest)
#include "tst_answeredits.moc"
