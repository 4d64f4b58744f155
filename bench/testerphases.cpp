// QVA's phase: showing a question whose answer is as long as the whole generated file
// (its own text, line breaks as blanks): Start lays the question and the answers out
// and fits the window to them. Compared with QVA's plain load of the file. A window
// lays out a bounded prefix of any text, so the time stays flat however large the
// answer grows. Drawing is left out: it lays the same bounded lines out once more, and
// a measuring child forked after the warm-up would wait for drawing threads that only
// the parent has.

#include "benchmark.h"
#include "testoptions.h"
#include "testwindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace Bench {

namespace {

constexpr double secondsGoal = 0.2; // well under a second, whatever the text

struct ShownTest {
    std::unique_ptr<Tester::Form1> window;
    QString path;
};

ShownTest& shownTest() {
    static ShownTest test;
    return test;
}

// As many answers as the fixture's questions have, the second of them the long one.
void writeLongAnswer(const Fixture& fixture) {
    Question question;
    question.text = QStringLiteral("Какой из ответов верный?");
    const qsizetype answers = fixture.written.value(0).answers.size();
    for (qsizetype slot = 0; slot < answers; ++slot)
        question.answers << QStringLiteral("Ответ %1").arg(slot + 1);
    question.answers[1] = QString::fromUtf8(fixture.bytes).replace(QStringLiteral("\r\n"), u" "_qs);
    question.rightAnswers = AnswerIndexes::of(1);
    if (const FileError error = WriteQuestionFile(fixture.scratchPath, {question});
        error.failed()) {
        fail(QStringLiteral("cannot write %1: %2").arg(error.path, error.reason));
    }
}

// Untimed, after each run: the test opened again and the details filled, so that the
// next run starts from Registration as a student does.
void reopen() {
    ShownTest& test = shownTest();
    test.window->OpenPath(test.path);
    for (const char* name : {"FirstName", "SecondName", "FromGroup"})
        test.window->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(u"Анна"_qs);
}

void showQuestion(const Fixture& fixture) {
    ensureApplication();
    ShownTest& test = shownTest();
    if (!test.window || test.path != fixture.scratchPath) {
        writeLongAnswer(fixture);
        test.window = std::make_unique<Tester::Form1>();
        test.path = fixture.scratchPath;
        reopen();
    }
    test.window->findChild<QPushButton*>(QStringLiteral("StartTest"))->click();
    const QWidget* frame = test.window->findChild<QWidget*>(QStringLiteral("Question"));
    if (!frame || frame->isHidden()) {
        fail(QStringLiteral("QVA did not start the test on %1").arg(test.path));
    }
}

// A lab's test start: the generated file opened with ShuffleQuestions, ShuffleAnswers
// and QuestionCount, then Start, which draws the questions, orders them and their
// answers, and shows the first. The load is untimed, as a student waits for it once.
struct LabStart {
    std::unique_ptr<Tester::Form1> window;
    QString path;
    int questions = -1;
};

LabStart& labStart() {
    static LabStart start;
    return start;
}

// Untimed, also after each run: the file opened again and the details filled.
void openForLabStart() {
    LabStart& start = labStart();
    start.window->OpenPath(start.path);
    for (const char* name : {"FirstName", "SecondName", "FromGroup"})
        start.window->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(u"Анна"_qs);
}

void startLabTest(const Fixture& fixture) {
    ensureApplication();
    LabStart& start = labStart();
    if (!start.window || start.questions != fixture.questions) {
        start.window = std::make_unique<Tester::Form1>();
        start.window->setCommandLineOptions({{Settings::ShuffleQuestionsKey, u"1"_qs},
                                             {Settings::ShuffleAnswersKey, u"1"_qs},
                                             {Settings::QuestionCountKey, u"30"_qs}});
        start.path = fixture.path;
        start.questions = fixture.questions;
        openForLabStart();
    }
    start.window->findChild<QPushButton*>(QStringLiteral("StartTest"))->click();
    const QWidget* frame = start.window->findChild<QWidget*>(QStringLiteral("Question"));
    if (!frame || frame->isHidden())
        fail(QStringLiteral("QVA did not start the test on %1").arg(fixture.path));
}

} // namespace

void addTesterPhases(PhaseList& phases) {
    Phase show{QStringLiteral("qva show"), QStringLiteral("load"), showQuestion};
    show.secondsGoal = secondsGoal;
    show.cleanup = reopen;
    phases << show;
    // The same with ten answers, the long one among them, beside the load of a file of
    // ten-answer questions.
    Phase showTen{QStringLiteral("ten qva show"), QStringLiteral("ten load"),
                  onTenAnswers(showQuestion)};
    showTen.secondsGoal = secondsGoal;
    showTen.cleanup = reopen;
    phases << showTen;
    Phase lab{QStringLiteral("qva lab start"), QStringLiteral("load"), startLabTest};
    lab.secondsGoal = secondsGoal;
    lab.largestSecondsGoal = secondsGoal;
    lab.cleanup = openForLabStart;
    phases << lab;
}

} // namespace Bench
