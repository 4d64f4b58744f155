// What the original Windows test program makes of question files, by the model of its
// reading kept with the tests: its own files and the files this kit writes of
// four-answer questions open with the same questions, and one Ra that names no slot
// 0-3 refuses the whole file.

#include "fouranswercolumns.h"
#include "questionfile.h"
#include "testfiles.h"
#include "windowstools.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using WindowsTools::OpenInTestProgram;
using WindowsTools::ShownQuestion;
using Outcome = WindowsTools::TestProgramOpen::Outcome;

// Lets Outcome be the type of a test data column. The macro has to stand outside any namespace,
// hence its place before the unnamed one.
Q_DECLARE_METATYPE(Outcome)

namespace {

// A question file in Windows-1251 with CR LF: one section a question with keys 0-3 and
// a Ra scrambling the given plain text.
QByteArray fileOf(const QStringList& rightAnswers) {
    // The text is gathered as UTF-8, as the literals are, and converted in one go at the end.
    QByteArray bytes;
    for (qsizetype i = 0; i < rightAnswers.size(); ++i) {
        // The number keeps the section names distinct, so that each question is a section of its
        // own.
        bytes += "[Вопрос " + QByteArray::number(i + 1) + "]\r\n";
        for (int slot = 0; slot < 4; ++slot)
            bytes += QByteArray::number(slot) + "=ответ\r\n";
        bytes += "Ra=" + TestFiles::scrambled(rightAnswers[i].toLatin1()) + "\r\n";
    }
    // The Ra values pass through this conversion too, so their scrambled form has to be plain
    // ASCII to come out unchanged. An empty list gives an empty file.
    return QStringEncoder("windows-1251")(QString::fromUtf8(bytes));
}

} // namespace

class WindowsToolsTest : public QObject {
    Q_OBJECT

private slots:
    void opensItsOwnFile();
    void opensTheKitsFourAnswerFileAsWritten();
    void oneRightAnswerOutsideTheSlotsRefusesTheFile_data();
    void oneRightAnswerOutsideTheSlotsRefusesTheFile();
};

void WindowsToolsTest::opensItsOwnFile() {
    const auto open = OpenInTestProgram(
        TestFiles::readBytes(QStringLiteral(QVA_TEST_DATA "/windows-tools-cp1251.qva")));
    QCOMPARE(open.outcome, Outcome::Opened);
    // The last number is the slot of the right answer: 1 in the first question means "4". The
    // comparison covers text, answers and slot alike.
    const QList<ShownQuestion> expected{
        {"2+2=?", {"3", "4", "5", "22"}, 1},
        {"Столица России?", {"Москва", "Казань", "Тверь", "Сочи"}, 0},
        {"Сколько дней в неделе?", {"5", "6", "7", "8"}, 2},
    };
    QCOMPARE(open.questions, expected);
}

void WindowsToolsTest::opensTheKitsFourAnswerFileAsWritten() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("test.qva"));
    // The columns run in parallel: entry i of each belongs to question i. Entry 1 is "2+2=?" with
    // 3, 4, 5, 22 and right answer "1", which is the 4.
    FourAnswerColumns set;
    set.QuestionNames << "Столица Франции?"
                      << "2+2=?"
                      << "Последний ответ?";
    set.Answers0 << "Париж"
                 << "3"
                 << "а";
    set.Answers1 << "Лион"
                 << "4"
                 << "б";
    set.Answers2 << "Ницца"
                 << "5"
                 << "в";
    set.Answers3 << "Марсель"
                 << "22"
                 << "г";
    set.RightAnswers << "0"
                     << "1"
                     << "3";
    // The second question is fixed, and the file must open all the same; ShownQuestion has no
    // field for it, so the loop leaves it out.
    set.FixedAnswers << false << true << false;
    QVERIFY(!WriteQuestionFile(path, set).failed());

    const auto open = OpenInTestProgram(TestFiles::readBytes(path));
    QCOMPARE(open.outcome, Outcome::Opened);
    // A failed QCOMPARE leaves the function, so the loop below cannot index past the questions
    // that were read.
    QCOMPARE(open.questions.size(), set.size());
    for (qsizetype i = 0; i < set.size(); ++i) {
        QCOMPARE(open.questions[i].text, set.QuestionNames[i]);
        for (int slot = 0; slot < 4; ++slot)
            QCOMPARE(open.questions[i].answers[slot], set.answers(slot)[i]);
        QCOMPARE(open.questions[i].right, set.RightAnswers[i].toInt());
    }
}

void WindowsToolsTest::oneRightAnswerOutsideTheSlotsRefusesTheFile_data() {
    QTest::addColumn<QStringList>("rightAnswers");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("every slot 0-3") << QStringList{"0", "1", "2", "3"} << Outcome::Opened;
    // Three good questions come first, and still none may be shown: the refusal is for the whole
    // file.
    QTest::newRow("slot 4 in the fourth question")
        << QStringList{"0", "1", "2", "4"} << Outcome::Refused;
    // The plain text "02" has two characters, and the model takes exactly one, even though both
    // digits name slots.
    QTest::newRow("two right slots") << QStringList{"02"} << Outcome::Refused;
    QTest::newRow("an empty Ra") << QStringList{"1", ""} << Outcome::Refused;
    // The blank is not trimmed, so this is again two characters and not slot 2.
    QTest::newRow("a digit after a blank") << QStringList{" 2"} << Outcome::Refused;
    // No section at all is an outcome of its own, apart from a refusal over a bad Ra.
    QTest::newRow("no question") << QStringList{} << Outcome::Empty;
}

void WindowsToolsTest::oneRightAnswerOutsideTheSlotsRefusesTheFile() {
    QFETCH(QStringList, rightAnswers);
    QFETCH(Outcome, outcome);
    const auto open = OpenInTestProgram(fileOf(rightAnswers));
    QCOMPARE(open.outcome, outcome);
    // A refused file must give back no questions, including those read before the bad one: with
    // slot 4 in the fourth question, three were already gathered and are cleared.
    QCOMPARE(open.questions.size(), outcome == Outcome::Opened ? rightAnswers.size() : 0);
}

QTEST_GUILESS_MAIN(WindowsToolsTest)
#include "tst_windowstools.moc"
