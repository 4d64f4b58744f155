// The grade, by the five-point rule and by a school's scale, and the validation of question files,
// without a window.

#include "fouranswercolumns.h"
#include "gradescale.h"
#include "testersupport.h"
#include "testfile.h"

#include <QTemporaryDir>
#include <QTest>

using Tester::LoadResult;
using namespace TesterTest;

// Feeds tables of scale texts, question counts and stored right-answer digits to the grading and
// validation functions and compares what they return. Qt Test calls a slot ending in _data first,
// then runs its namesake once for each row. The two remaining slots load question files from disk
// instead. The class has no members of its own, so no slot depends on what another has done.
// LoadResult is declared as a metatype because one table uses it as a column type.
Q_DECLARE_METATYPE(LoadResult)

class GradesAndValidationTest : public QObject {
    Q_OBJECT

private slots:
    void gradeOnTheFivePointScale_data();
    void gradeOnTheFivePointScale();
    void validationAcceptsOnlySlotDigits_data();
    void validationAcceptsOnlySlotDigits();
    void fileFromTheWindowsToolsLoadsItsCyrillicText();
    void emptyOrMissingFileIsRefused();
};

void GradesAndValidationTest::gradeOnTheFivePointScale_data() {
    QTest::addColumn<QString>("scale"); // the lab's GradeScale text; empty: none set
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("grade");

    // The index is the number of right answers. One right gives 1.25, which would round to 1, but
    // no grade is below 2.
    const int four[] = {2, 2, 2, 4, 5}; // 2 right is 2.5, to even: 2
    for (int right = 0; right <= 4; ++right)
        QTest::addRow("4 questions, %d right", right) << "" << 4 << right << four[right];
    // Starts at 5 right, hence ten[right - 5] below. Both halves go to 4, since 3.5 and 4.5 share
    // that even neighbour.
    const int ten[] = {2, 3, 4, 4, 4, 5}; // 3.5 -> 4, 4.5 -> 4
    for (int right = 5; right <= 10; ++right)
        QTest::addRow("10 questions, %d right", right) << "" << 10 << right << ten[right - 5];
    QTest::newRow("1 question, right") << "" << 1 << 1 << 5;
    QTest::newRow("1 question, wrong") << "" << 1 << 0 << 2;
    // Divided first, then multiplied: just above 2.5, and just below 3.5.
    QTest::newRow("294 questions, 147 right") << "" << 294 << 147 << 3;
    // The order of the arithmetic decides this grade. The exact value is 3.5, which would go to
    // the even 4; with 5 / 490 rounded first and then multiplied by 343, the product falls a
    // little short and rounds to 3. Rearranging the formula changes the grade here and in the row
    // above.
    QTest::newRow("490 questions, 343 right") << "" << 490 << 343 << 3;
    // 4 * 5 / 8 is 2.5, to even 2. The scale rows below repeat 4 of 8 and 7 of 8 with other
    // grades, so a scale that is ignored shows up.
    QTest::newRow("4 of 8, no scale") << "" << 8 << 4 << 2;
    QTest::newRow("7 of 8, no scale") << "" << 8 << 7 << 4;

    // A school's scale: each boundary reached exactly counts, one answer short does not.
    const QString school = "50,70,85";
    // 50 % meets the first boundary, so the grade is 3 where the five-point rule gives 2.
    QTest::newRow("4 of 8 by 50,70,85") << school << 8 << 4 << 3;
    QTest::newRow("7 of 8 by 50,70,85") << school << 8 << 7 << 5; // 87.5 %
    QTest::newRow("6 of 8 by 50,70,85") << school << 8 << 6 << 4; // 75 %
    // 37.5 % is under the first boundary; below the whole scale the grade is 2.
    QTest::newRow("3 of 8 by 50,70,85") << school << 8 << 3 << 2;
    QTest::newRow("7 of 10 is 70 % exactly") << school << 10 << 7 << 4;
    QTest::newRow("69 of 100") << school << 100 << 69 << 3;
    QTest::newRow("85 of 100") << school << 100 << 85 << 5;
    QTest::newRow("17 of 20 is 85 % exactly") << school << 20 << 17 << 5;
    // Zero is a permitted boundary, and 0 % reaches it, so even no right answer earns a 3.
    QTest::newRow("0 right by a scale from 0") << "0,1,2" << 10 << 0 << 3;
    // Blanks around the numbers are accepted, and so is 100 as the last boundary.
    QTest::newRow("all right by a scale to 100") << " 98 , 99 , 100 " << 3 << 3 << 5;
    // A value that is not a scale leaves the five-point rule: 4 of 8 is a 2 again.
    for (const char* invalid : {"50,70", "70,50,85", "50,50,85", "50,70,101", "-1,70,85",
                                "50;70;85", "50,70,85,90", "пятьдесят,70,85"})
        QTest::addRow("invalid %s", invalid) << invalid << 8 << 4 << 2;
}

void GradesAndValidationTest::gradeOnTheFivePointScale() {
    QFETCH(QString, scale);
    QFETCH(int, questions);
    QFETCH(int, right);
    QFETCH(int, grade);
    // Empty text and text that is not a scale both come back without a value, and Grade then falls
    // back on the five-point rule. One comparison therefore covers the rows with and without a
    // scale.
    const std::optional<Grades::Scale> parsed = Grades::ParseScale(scale);
    QCOMPARE(Grades::Grade(questions, right, parsed), grade);
    // A parsed scale must survive being written out and read again. The scales are compared, not
    // the texts, because " 98 , 99 , 100 " need not be written back with its blanks.
    if (parsed)
        QCOMPARE(Grades::ParseScale(Grades::ScaleText(*parsed)), parsed);
}

void GradesAndValidationTest::validationAcceptsOnlySlotDigits_data() {
    QTest::addColumn<QStringList>("rightAnswers");
    QTest::addColumn<int>("answers"); // of every question
    QTest::addColumn<LoadResult>("result");
    // Several refusals share InvalidRightAnswer, so the message is what tells them apart.
    QTest::addColumn<QString>("reason"); // the end of the refusal's message

    // The stored digits count from 0 but the message counts from 1: with four answers the digits 0
    // to 3 are valid, and the text says 1–4.
    const QString notAnAnswer = "правильный ответ не один из ответов 1–%1.";
    QTest::newRow("all four slots")
        << QStringList{"0", "1", "2", "3"} << 4 << LoadResult::Accepted << QString();
    QTest::newRow("one question") << QStringList{"3"} << 4 << LoadResult::Accepted << QString();
    QTest::newRow("fourth is 4") << QStringList{"0", "1", "2", "4"} << 4
                                 << LoadResult::InvalidRightAnswer << notAnAnswer.arg(4);
    QTest::newRow("fourth is empty")
        << QStringList{"0", "1", "2", ""} << 4 << LoadResult::InvalidRightAnswer
        << "правильный ответ не указан.";
    // The digits are taken strictly: a blank is not skipped, unlike in a grade scale.
    QTest::newRow("a blank before the digit")
        << QStringList{" 1"} << 4 << LoadResult::InvalidRightAnswer << notAnAnswer.arg(4);
    QTest::newRow("no questions") << QStringList{} << 4 << LoadResult::NoQuestions << QString();
    // Other shapes: two to ten answers, one or several right.
    QTest::newRow("two right answers")
        << QStringList{"01"} << 4 << LoadResult::Accepted << QString();
    // Several right answers are stored as one string with a digit for each, in ascending order.
    // "01" names the first and second answers; "10" names the same two and is refused.
    QTest::newRow("right digits not ascending")
        << QStringList{"10"} << 4 << LoadResult::InvalidRightAnswer << notAnAnswer.arg(4);
    QTest::newRow("two answers") << QStringList{"1", "0"} << 2 << LoadResult::Accepted << QString();
    // The upper limit follows the question's own answer count: digit 2 is fine with four answers
    // but out of range with two.
    QTest::newRow("two answers, the third right")
        << QStringList{"2"} << 2 << LoadResult::InvalidRightAnswer << notAnAnswer.arg(2);
    QTest::newRow("ten answers, the tenth and first right")
        << QStringList{"9", "09"} << 10 << LoadResult::Accepted << QString();
    // Digit 0 does exist among one answer, so it is the count that is refused, and the message
    // must say so.
    QTest::newRow("one answer") << QStringList{"0"} << 1 << LoadResult::InvalidRightAnswer
                                << "у вопроса меньше 2 ответов.";
}

void GradesAndValidationTest::validationAcceptsOnlySlotDigits() {
    QFETCH(QStringList, rightAnswers);
    QFETCH(int, answers);
    QFETCH(QString, reason);
    Test test;
    for (const QString& right : rightAnswers) {
        // The new question is already counted when its text is made, so the first one is "q1".
        Question& question = test.questions.emplace_back();
        question.text = "q" + QString::number(test.size());
        // All answers have the same text, so the accepted rows also show that repeated answers are
        // no reason for refusal.
        question.answers = QStringList(answers, QStringLiteral("a"));
        SetStoredRightAnswer(question, right);
    }
    QTEST(Tester::Validate(test), "result");
    // Accepted and empty sets have no invalid question to ask about, so the message is requested
    // just for rows that name a reason.
    if (!reason.isEmpty()) {
        const QString message =
            Tester::InvalidFileMessage(test, Tester::FirstInvalidQuestion(test));
        // Only the end is compared, which leaves the wording before the reason free to change.
        QVERIFY2(message.endsWith(reason), qPrintable(message));
    }
}

void GradesAndValidationTest::fileFromTheWindowsToolsLoadsItsCyrillicText() {
    // QVA_TEST_DATA must be a string literal supplied by the build, since it is joined to the file
    // name at compile time.
    const QString path = QStringLiteral(QVA_TEST_DATA "/windows-tools-cp1251.qva");
    const Tester::LoadedTest loaded = Tester::LoadQuestions(path);
    QCOMPARE(loaded.result, LoadResult::Accepted);
    // Turns the questions into parallel columns: index 1 in each is the second question. Its
    // stored digit is "0", so its right answer, "Москва", is looked up in Answers0.
    const FourAnswerColumns set = FourAnswerColumns::of(loaded.test);
    QCOMPARE(set.QuestionNames,
             QStringList({"2+2=?", "Столица России?", "Сколько дней в неделе?"}));
    QCOMPARE(set.Answers0.at(1), QString("Москва"));
    QCOMPARE(set.RightAnswers, QStringList({"1", "0", "2"}));
}

void GradesAndValidationTest::emptyOrMissingFileIsRefused() {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.qva");
    // This file exists with no bytes, while missing.qva below is never created. Both must end as
    // NoQuestions with an empty set, so the result alone does not tell a caller which it was.
    QVERIFY(writeBytes(empty, {}));
    const Tester::LoadedTest fromEmpty = Tester::LoadQuestions(empty);
    QCOMPARE(fromEmpty.result, LoadResult::NoQuestions);
    QCOMPARE(fromEmpty.test.size(), 0);
    const Tester::LoadedTest fromMissing = Tester::LoadQuestions(dir.filePath("missing.qva"));
    QCOMPARE(fromMissing.result, LoadResult::NoQuestions);
    QCOMPARE(fromMissing.test.size(), 0);
}

// Starts a QCoreApplication without the GUI, so nothing in this test may create a widget. The moc
// output is included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(GradesAndValidationTest)
#include "tst_gradesandvalidation.moc"
