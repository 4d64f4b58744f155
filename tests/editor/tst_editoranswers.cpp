// A question's answers in the Editor's window, by keys and by the mouse: two to ten of
// them, one right answer or several, a true/false question, each change a step that
// Ctrl+Z takes back, and the file written as the window shows it.

#include "editortestsupport.h"
#include "editorwindow.h"
#include "keyboardinput.h"
#include "questionfileformat.h"
#include "scratchhome.h"
#include "windowtestsupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace EditorTest;
using namespace KeyboardInput;

class EditorAnswersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answersComeAndGoByKeysBetweenTwoAndTen_data();
    void answersComeAndGoByKeysBetweenTwoAndTen();
    void answersComeAndGoByTheMouse();
    void altAndAnAnswersNumberGoesToItsBox();
    void severalRightAnswersAreMarkedWithCheckBoxes();
    void anAnswerIsDuplicatedAfterItself();
    void aTrueFalseQuestionHasTheFilesTwoAnswers();

private:
    TextBox* answer(int k) const {
        return control<TextBox>(m_form.get(), QStringLiteral("Answ_%1").arg(k));
    }
    template <typename Mark> Mark* mark(const char* prefix, int k) const {
        return control<Mark>(m_form.get(),
                             QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(k));
    }
    // How many answer rows the window shows, and that each shows its answer's text.
    int shownAnswers() const;
    const Question& selected() const {
        return m_form->document().question(m_form->document().selected());
    }
    void open(const QList<FileQuestion>& questions);
    void save();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Editor::Form1> m_form;
    QString m_file;
};

namespace {

const QKeySequence AddAnswer(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert);
const QKeySequence RemoveAnswer(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
const QKeySequence DuplicateAnswer(Qt::CTRL | Qt::SHIFT | Qt::Key_D);
const QKeySequence Undo(Qt::CTRL | Qt::Key_Z);

const QList<FileQuestion> OneQuestion = {{QStringLiteral("Столица Италии?"),
                                          {QStringLiteral("Москва"), QStringLiteral("Рим"),
                                           QStringLiteral("Париж"), QStringLiteral("Берлин")},
                                          QStringLiteral("1")}};

} // namespace

void EditorAnswersTest::init() {
    m_dir = ScratchHome();
    QVERIFY(m_dir->isValid());
    m_form = std::make_unique<Editor::Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_file = m_dir->filePath(QStringLiteral("test.qva"));
}

void EditorAnswersTest::cleanup() {
    m_form.reset();
}

void EditorAnswersTest::open(const QList<FileQuestion>& questions) {
    QVERIFY(writeBytes(m_file, questionFileBytes(questions)));
    m_form->OpenPath(m_file);
}

// A save that asks, as every one here does, whether to write a file the Windows tools
// would refuse; Да writes it.
void EditorAnswersTest::save() {
    ModalAnswers::Seen asked;
    ModalAnswers answers({press(QMessageBox::Yes, &asked)});
    press(QKeySequence(QKeySequence::Save));
    QVA_VERIFY_ANSWERED(answers);
    QVERIFY2(asked.text.contains(u"Редактор для Windows"), qPrintable(asked.text));
    QVERIFY(!m_form->isWindowModified());
    QVERIFY(activate(m_form.get())); // as a desktop gives it back once the box closes
}

int EditorAnswersTest::shownAnswers() const {
    int shown = 0;
    while (shown < GreatestAnswers && answer(shown)->isVisibleTo(m_form.get()))
        ++shown;
    for (int k = shown; k < GreatestAnswers; ++k) {
        if (answer(k)->isVisibleTo(m_form.get()))
            return -1; // a gap: rows shown past a hidden one
    }
    for (int k = 0; k < shown; ++k) {
        if (answer(k)->text() != selected().answer(k))
            return -2;
    }
    return shown;
}

void EditorAnswersTest::answersComeAndGoByKeysBetweenTwoAndTen_data() {
    QTest::addColumn<bool>("adding");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("count"); // after them: the last ones changed nothing
    QTest::newRow("removed down to two") << false << 3 << 2;
    QTest::newRow("added up to ten") << true << 7 << 10;
}

void EditorAnswersTest::answersComeAndGoByKeysBetweenTwoAndTen() {
    QFETCH(bool, adding);
    QFETCH(int, presses);
    QFETCH(int, count);
    open(OneQuestion);
    answer(0)->setFocus();
    for (int i = 0; i < presses; ++i)
        press(adding ? AddAnswer : RemoveAnswer);
    QCOMPARE(selected().answers.size(), count);
    QCOMPARE(shownAnswers(), count);
    // Removing the focused first answer each time leaves "Париж" and "Берлин", the right
    // answer gone with "Рим"; each answer is added after the focused one, then focused.
    const QStringList left =
        adding ? QStringList{"Москва", "", "", "", "", "", "", "Рим", "Париж", "Берлин"}
               : QStringList{"Париж", "Берлин"};
    QCOMPARE(selected().answers, left);
    QCOMPARE(selected().isRight(7), adding);      // the mark stayed on "Рим"
    QVERIFY(focused() == answer(adding ? 6 : 0)); // the answer added last, the next one left
    // At the limit the key and the buttons do nothing.
    press(adding ? AddAnswer : RemoveAnswer);
    QCOMPARE(selected().answers.size(), count);
    QCOMPARE(control<QPushButton>(m_form.get(), "AddAnswer")->isEnabled(), !adding);
    QCOMPARE(mark<QToolButton>("RemoveAnswer", 0)->isEnabled(), adding);

    if (adding) { // the answer typed goes into the file with the others
        typeText(answer(1), QStringLiteral("Мадрид"));
        save();
        const Question read = ReadQuestionFile(m_file).test.questions.value(0);
        QCOMPARE(read.answers.size(), 10);
        QCOMPARE(read.answer(1), QStringLiteral("Мадрид"));
        QCOMPARE(read.rightAnswers, AnswerIndexes::of(7));
        press(Undo); // the typing, from the answer's own box
        QCOMPARE(selected().answer(1), QString());
    }
    // Each change was a step of its own.
    press(Undo);
    QCOMPARE(selected().answers.size(), adding ? 9 : 3);
    QCOMPARE(shownAnswers(), adding ? 9 : 3);
    for (int steps = std::abs(count - 4) - 1; steps > 0; --steps)
        press(Undo);
    QCOMPARE(selected().answers, OneQuestion[0].answers);
    QCOMPARE(selected().rightAnswers, AnswerIndexes::of(1));
}

void EditorAnswersTest::answersComeAndGoByTheMouse() {
    open(OneQuestion);
    QTest::mouseClick(mark<QToolButton>("RemoveAnswer", 0), Qt::LeftButton);
    QCOMPARE(selected().answers, QStringList({"Рим", "Париж", "Берлин"}));
    QCOMPARE(selected().rightAnswers, AnswerIndexes::of(0)); // still "Рим"
    QVERIFY(mark<QRadioButton>("RQ", 0)->isChecked());
    QTest::mouseClick(control<QPushButton>(m_form.get(), "AddAnswer"), Qt::LeftButton);
    QCOMPARE(selected().answers, QStringList({"Рим", "Париж", "Берлин", ""}));
    QCOMPARE(shownAnswers(), 4);
    QCOMPARE(focused(), answer(3)); // the new answer is typed next
}

// Alt and the last digit of the number shown beside an answer: 1 to 9, then 0 for the
// tenth; the number of an answer the question does not have goes nowhere.
void EditorAnswersTest::altAndAnAnswersNumberGoesToItsBox() {
    open(OneQuestion);
    answer(0)->setFocus();
    press(QKeySequence(Qt::ALT | Qt::Key_5));
    QCOMPARE(focused(), answer(0));
    for (int i = WindowsToolsAnswers; i < GreatestAnswers; ++i)
        press(AddAnswer);
    QCOMPARE(shownAnswers(), GreatestAnswers);
    for (int slot = GreatestAnswers - 1; slot >= 0; --slot) {
        press(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + (slot + 1) % 10)));
        QCOMPARE(focused(), answer(slot));
    }
}

void EditorAnswersTest::severalRightAnswersAreMarkedWithCheckBoxes() {
    open(OneQuestion);
    auto* several = control<QCheckBox>(m_form.get(), "SeveralRight");
    several->setFocus();
    press(Qt::Key_Space);
    QVERIFY(several->isChecked());
    for (int k = 0; k < 4; ++k) {
        QVERIFY(!mark<QRadioButton>("RQ", k)->isVisibleTo(m_form.get()));
        QVERIFY(mark<QCheckBox>("RC", k)->isVisibleTo(m_form.get()));
        QCOMPARE(mark<QCheckBox>("RC", k)->isChecked(), k == 1); // the one right answer kept
    }
    // From "Рим"'s box, Tab reaches its check box; Space there and on "Берлин"'s.
    answer(2)->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(focused(), mark<QCheckBox>("RC", 2));
    press(Qt::Key_Space);
    mark<QCheckBox>("RC", 1)->setFocus();
    press(Qt::Key_Space); // "Рим" unmarked
    QCOMPARE(selected().rightAnswers.indexes(), QList<int>({2}));
    QTest::mouseClick(mark<QCheckBox>("RC", 3), Qt::LeftButton);
    QCOMPARE(selected().rightAnswers.indexes(), QList<int>({2, 3}));
    save();
    QCOMPARE(ReadQuestionFile(m_file).test.questions.value(0).rightAnswers.indexes(),
             QList<int>({2, 3}));

    // Back to one right answer: the first of them stays, shown by its option.
    auto* menu = control<QAction>(m_form.get(), "SeveralRightMenu");
    QVERIFY(menu->isChecked());
    menu->trigger();
    QVERIFY(!several->isChecked());
    QVERIFY(mark<QRadioButton>("RQ", 2)->isChecked());
    QCOMPARE(selected().rightAnswers, AnswerIndexes::of(2));
    press(Undo);
    QVERIFY(several->isChecked());
    QCOMPARE(selected().rightAnswers.indexes(), QList<int>({2, 3}));
    QVERIFY(mark<QCheckBox>("RC", 3)->isChecked());

    // A question added, its right answer never marked: no check box shows answer 1, which
    // is stored as right, and the first one checked is the only right answer.
    QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
    trigger(m_form.get(), "SeveralRightMenu");
    QVERIFY(several->isChecked());
    for (int k = 0; k < 4; ++k)
        QVERIFY(!mark<QCheckBox>("RC", k)->isChecked());
    QTest::mouseClick(mark<QCheckBox>("RC", 2), Qt::LeftButton);
    QCOMPARE(selected().rightAnswers, AnswerIndexes::of(2));
}

void EditorAnswersTest::anAnswerIsDuplicatedAfterItself() {
    open(OneQuestion);
    answer(1)->setFocus();
    press(DuplicateAnswer);
    QCOMPARE(selected().answers,
             QStringList(
                 {"Москва", "Рим", "Рим" + QString::fromUtf8(DuplicateSuffix), "Париж", "Берлин"}));
    QCOMPARE(selected().rightAnswers, AnswerIndexes::of(1)); // one right: the copy is not
    QCOMPARE(focused(), answer(2));
    press(Undo);
    QCOMPARE(selected().answers, OneQuestion[0].answers);
}

void EditorAnswersTest::aTrueFalseQuestionHasTheFilesTwoAnswers() {
    open(OneQuestion);
    trigger(m_form.get(), "AddTrueFalseMenu");
    QCOMPARE(m_form->document().count(), 2);
    QCOMPARE(m_form->document().selected(), 1);
    QCOMPARE(selected().answers, QStringList({"Верно", "Неверно"}));
    QCOMPARE(shownAnswers(), 2);
    QVERIFY(!mark<QToolButton>("RemoveAnswer", 0)->isEnabled()); // two is the least
    QVERIFY(!mark<QRadioButton>("RQ", 0)->isChecked() && !mark<QRadioButton>("RQ", 1)->isChecked());
    QCOMPARE(focused(), control<TextBox>(m_form.get(), "QName"));
    typeText(control<TextBox>(m_form.get(), "QName"), QStringLiteral("Земля круглая."));
    QTest::mouseClick(mark<QRadioButton>("RQ", 0), Qt::LeftButton);
    save();
    const Question read = ReadQuestionFile(m_file).test.questions.value(1);
    QCOMPARE(read.answers, QStringList({"Верно", "Неверно"}));
    QCOMPARE(read.rightAnswers, AnswerIndexes::of(0));
    QVERIFY(read.fixed);
}

QTEST_MAIN(EditorAnswersTest)
#include "tst_editoranswers.moc"
