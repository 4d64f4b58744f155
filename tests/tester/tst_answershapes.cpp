// QVA's window for questions of every shape: two to ten answers chosen by the digits,
// Space, the arrows and the mouse; check boxes under the line about several right
// answers where several are right, graded all or nothing; and a test mixing shapes,
// where nothing chosen of one question is left on the next.

#include "appfont.h"
#include "keyboardinput.h"
#include "optiongroup.h"
#include "questionfile.h"
#include "questionshape.h"
#include "testersupport.h"
#include "translation.h"
#include "windowdriver.h"

#include <QAccessible>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

using namespace TesterTest;
using TestQuestions::questionOf;

namespace {

// One step of the student: a digit ("1" to "9", "0"), "space", "up", "down", or
// "click N" for the answer in slot N.
void act(const WindowDriver& ui, const QString& step) {
    if (step.startsWith(QStringLiteral("click ")))
        ui.choose(step.mid(6).toInt());
    else if (step == QStringLiteral("space"))
        KeyboardInput::press(Qt::Key_Space);
    else if (step == QStringLiteral("up"))
        KeyboardInput::press(Qt::Key_Up);
    else if (step == QStringLiteral("down"))
        KeyboardInput::press(Qt::Key_Down);
    else if (step.startsWith(QStringLiteral("keypad ")))
        QTest::keyClick(KeyboardInput::focused(), Qt::Key(Qt::Key_0 + step.mid(7).toInt()),
                        Qt::KeypadModifier);
    else
        KeyboardInput::type(step);
}

} // namespace

class AnswerShapesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answersChosenByKeysAndMouse_data();
    void answersChosenByKeysAndMouse();
    void eachQuestionShowsItsOwnShape();
    void shuffledAnswersAreGradedByTheAnswerShown();

private:
    void startTest(const QList<Question>& questions);

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<Tester::Form1> m_window;
    std::unique_ptr<WindowDriver> m_ui;
};

void AnswerShapesTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(Translation::installQtRussian(*qApp));
    AppFont::apply();
}

void AnswerShapesTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    useAsHomeWithoutSettings(*m_home);
    m_window = std::make_unique<Tester::Form1>();
    m_ui = std::make_unique<WindowDriver>(*m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void AnswerShapesTest::cleanup() {
    m_ui.reset();
    m_window.reset();
    m_home.reset();
}

void AnswerShapesTest::startTest(const QList<Question>& questions) {
    const QString path = m_home->filePath("shapes.qva");
    QVERIFY(!WriteQuestionFile(path, questions).failed());
    m_window->OpenPath(path);
    m_ui->register_("Анна", "Петрова", "9Б");
    QTest::mouseClick(m_ui->button("StartTest"), Qt::LeftButton);
    QVERIFY(m_ui->button("NextQ")->isVisible());
}

// One question answered by the steps, then "Далее": what is chosen on screen after the
// steps, and whether the question counted.
void AnswerShapesTest::answersChosenByKeysAndMouse_data() {
    QTest::addColumn<Question>("question");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("chosen"); // screen slots checked after the steps
    QTest::addColumn<bool>("right");

    const Question two = questionOf(2, {1});
    QTest::newRow("two: digit") << two << QStringList{"2"} << QList<int>{1} << true;
    QTest::newRow("two: a digit past the answers does nothing")
        << two << QStringList{"3"} << QList<int>{} << false;
    QTest::newRow("two: Down from none, then round")
        << two << QStringList{"down", "down", "down"} << QList<int>{0} << false;
    QTest::newRow("two: Space on the focused first")
        << two << QStringList{"space"} << QList<int>{0} << false;
    QTest::newRow("two: click") << two << QStringList{"click 1"} << QList<int>{1} << true;

    const Question ten = questionOf(10, {9});
    QTest::newRow("ten: 0 is the tenth") << ten << QStringList{"0"} << QList<int>{9} << true;
    QTest::newRow("ten: the keypad's digits")
        << ten << QStringList{"keypad 4", "keypad 0"} << QList<int>{9} << true;
    QTest::newRow("ten: Up from none is the last")
        << ten << QStringList{"up"} << QList<int>{9} << true;
    QTest::newRow("ten: another digit takes the place")
        << ten << QStringList{"0", "7"} << QList<int>{6} << false;
    QTest::newRow("ten: click the seventh, Down to the eighth")
        << ten << QStringList{"click 6", "down"} << QList<int>{7} << false;

    const Question several = questionOf(5, {0, 2});
    QTest::newRow("several: digits toggle each")
        << several << QStringList{"1", "3"} << QList<int>{0, 2} << true;
    QTest::newRow("several: a digit again clears it")
        << several << QStringList{"1", "2", "3", "2"} << QList<int>{0, 2} << true;
    QTest::newRow("several: one of them is wrong")
        << several << QStringList{"3"} << QList<int>{2} << false;
    QTest::newRow("several: one more is wrong")
        << several << QStringList{"1", "2", "3"} << QList<int>{0, 1, 2} << false;
    QTest::newRow("several: Down moves, Space toggles")
        << several << QStringList{"space", "down", "down", "space"} << QList<int>{0, 2} << true;
    QTest::newRow("several: Up from the first goes round, chooses nothing")
        << several << QStringList{"up", "up"} << QList<int>{} << false;
    QTest::newRow("several: clicks, one taken back")
        << several << QStringList{"click 0", "click 1", "click 2", "click 1"} << QList<int>{0, 2}
        << true;
    QTest::newRow("several of ten: the first and the tenth")
        << questionOf(10, {0, 9}) << QStringList{"0", "1"} << QList<int>{0, 9} << true;
}

void AnswerShapesTest::answersChosenByKeysAndMouse() {
    QFETCH(Question, question);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, chosen);
    QFETCH(bool, right);
    Question last = questionOf(2, {0});
    last.text = QStringLiteral("Последний вопрос");
    startTest({question, last});

    const auto count = int(question.answers.size());
    const bool several = question.rightAnswers.size() > 1;
    QCOMPARE(m_ui->question()->answerCount(), count);
    for (const QString& step : std::as_const(steps))
        act(*m_ui, step);
    QList<int> checked;
    for (int slot = 0; slot < GreatestAnswers; ++slot) {
        QCOMPARE(m_ui->option(slot)->isVisibleTo(m_window.get()), slot < count);
        if (slot < count)
            QCOMPARE(m_ui->option(slot)->isCheckBox(), several);
        if (m_ui->option(slot)->isChecked())
            checked << slot;
    }
    QCOMPARE(checked, chosen);
    QCOMPARE(m_ui->button("NextQ")->isEnabled(), !chosen.isEmpty());

    // "Далее" by Enter, the last question answered wrongly: the right count is this one's.
    KeyboardInput::press(Qt::Key_Return);
    if (chosen.isEmpty())
        m_ui->next(); // disabled: nothing happens, as nothing was chosen
    QCOMPARE(m_ui->label("QNum")->text(), chosen.isEmpty() ? QStringLiteral("Вопрос №1 из 2:")
                                                           : QStringLiteral("Вопрос №2 из 2:"));
    if (chosen.isEmpty())
        return;
    act(*m_ui, "2");
    m_ui->next();
    QCOMPARE(m_ui->label("QNum")->text(),
             QStringLiteral("Правильных ответов: %1").arg(right ? 1 : 0));
}

// Several right, then one right of ten, then several again: the kind of answer, the
// line about several right answers and what is chosen follow the question on screen.
void AnswerShapesTest::eachQuestionShowsItsOwnShape() {
    startTest({questionOf(3, {0, 1}), questionOf(10, {4}), questionOf(4, {1, 3})});
    auto* hint = m_ui->find<QLabel>("SeveralRightHint");
    auto* group = m_ui->find<OptionGroup>("AnsW");
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("Правильных ответов может быть несколько"));
    QVERIFY(!group->exclusive());
    // A screen reader announces check boxes, and the frame says why.
    QCOMPARE(QAccessible::queryAccessibleInterface(m_ui->option(0))->role(), QAccessible::CheckBox);
    QCOMPARE(m_ui->question()->accessibleDescription(), hint->text());
    // The hint lies between the caption and the first answer, over none of them.
    QVERIFY(hint->geometry().bottom() < m_ui->option(0)->geometry().top());
    act(*m_ui, "1");
    act(*m_ui, "2");
    // The answers are one Tab stop: on to "Далее", and back in at the first answer.
    KeyboardInput::press(Qt::Key_Tab);
    QCOMPARE(KeyboardInput::focused(), m_ui->button("NextQ"));
    KeyboardInput::press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(KeyboardInput::focused(), m_ui->option(0));
    m_ui->next();

    QVERIFY(!hint->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(m_ui->option(0))->role(),
             QAccessible::RadioButton);
    QVERIFY(group->exclusive());
    for (int slot = 0; slot < GreatestAnswers; ++slot) {
        QVERIFY(!m_ui->option(slot)->isChecked());
        QVERIFY(!m_ui->option(slot)->isCheckBox());
    }
    QVERIFY(!m_ui->button("NextQ")->isEnabled());
    act(*m_ui, "5");
    act(*m_ui, "3"); // an option button: the second digit moves the choice
    QCOMPARE(group->checkedId(), 2);
    QVERIFY(!m_ui->option(4)->isChecked());
    m_ui->next();

    QVERIFY(hint->isVisible());
    for (int slot = 0; slot < 4; ++slot)
        QVERIFY(!m_ui->option(slot)->isChecked());
    act(*m_ui, "2");
    act(*m_ui, "4");
    m_ui->next();
    QCOMPARE(m_ui->label("QNum")->text(), QStringLiteral("Правильных ответов: 2"));
}

// Ten answers shuffled, two of them right: the digits choose the answers as shown, and
// the question counts by the answers, whatever their places.
void AnswerShapesTest::shuffledAnswersAreGradedByTheAnswerShown() {
    QRandomGenerator random(26);
    m_window->setRandomSource(&random);
    m_window->setCommandLineOptions({{"ShuffleAnswers", "1"}});
    startTest({questionOf(10, {3, 7})});
    QStringList shown;
    for (int slot = 0; slot < GreatestAnswers; ++slot)
        shown << m_ui->option(slot)->caption();
    QVERIFY2(shown != questionOf(10, {}).answers, "the answers are shuffled");
    for (const QString& right : {QStringLiteral("Ответ 4"), QStringLiteral("Ответ 8")})
        KeyboardInput::type(QString::number((shown.indexOf(right) + 1) % 10));
    m_ui->next();
    QCOMPARE(m_ui->label("QNum")->text(), QStringLiteral("Правильных ответов: 1"));
}

QTEST_MAIN(AnswerShapesTest)
#include "tst_answershapes.moc"
