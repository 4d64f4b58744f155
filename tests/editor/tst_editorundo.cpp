// The Editor's undo history through the real window and its keys: every change to
// the document is undone and redone, typing in one box is one step, the changed state
// follows the history back to the saved point; and moving, duplicating, the preview.

#include "appfont.h"
#include "edithistory.h"
#include "editortestsupport.h"
#include "editorwindow.h"
#include "questionframe.h"
#include "questionlist.h"
#include "questionpreview.h"
#include "scratchhome.h"
#include "translation.h"
#include "windowtestsupport.h"

#include <QCheckBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace EditorTest;

namespace {

// A question as an import brings it: answer 1 right.
Question bankQuestion(const QString& text, const QStringList& answers) {
    Question question;
    question.text = text;
    question.answers = answers;
    question.rightAnswers = AnswerIndexes::of(0);
    return question;
}

} // namespace

// Drives the Editor by keys, mouse and dialogs, then compares the document, the list and the boxes
// after each step through the history. Each test starts from a new window made by init(), and most
// call open() to load numbered questions whose texts tell where they came from. state() turns the
// whole document into strings, so one comparison covers texts, order, marks and the fixed flag.
// The window's modified flag is checked beside it, as it must follow the history and not just the
// last action.
class EditorUndoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typingInOneBoxIsOneStep();
    void everyChangeIsUndoneAndRedone_data();
    void everyChangeIsUndoneAndRedone();
    void theSavedPointIsWhereTheDocumentIsUnchanged();
    void questionsMoveAndDuplicate();
    void anAnswerMovesWithItsMark();
    void draggingAnEntryMovesItsQuestion_data();
    void draggingAnEntryMovesItsQuestion();
    void anImportIsOneStepWithoutASecondCopy();
    void previewShowsTheQuestionAsQvaDoes();

private:
    // Sends the keys to the Editor's window. Inside the class this name hides EditorTest::press,
    // which answers a message box, so that one has to be called with its namespace.
    void press(QKeySequence keys) { QTest::keySequence(m_form.get(), keys); }
    TextBox* box(const QString& name) const { return control<TextBox>(m_form.get(), name); }
    // Counted from 0: answer(1) is the second box, the right answer in every question that open()
    // writes.
    TextBox* answer(int k) const { return box(QStringLiteral("Answ_%1").arg(k)); }
    QStringList state() const; // every question's texts and right answer, in order
    // Writes this many numbered questions to m_file and opens it, which gives an unchanged
    // document with its first question shown.
    void open(int count);

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir so that it is destroyed before the directory it works in.
    std::unique_ptr<Editor::Form1> m_form;
    QString m_file;
};

namespace {

// Spelled out instead of taken from the platform's standard keys, so the tests hold the Editor to
// both ways of redoing on every system.
const QKeySequence Undo(Qt::CTRL | Qt::Key_Z);
const QKeySequence Redo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
const QKeySequence RedoToo(Qt::CTRL | Qt::Key_Y);

// Gives questions that can be told apart by any of their texts: the second is "Вопрос 2" with
// answers from "Вопрос 2 а" to "Вопрос 2 г". The right answer "1" is counted from 0, so it is the
// one ending in "б".
QList<FileQuestion> numbered(int count) {
    QList<FileQuestion> questions;
    for (int i = 1; i <= count; ++i) {
        const QString text = QStringLiteral("Вопрос %1").arg(i);
        questions.append({text, {text + " а", text + " б", text + " в", text + " г"}, "1"});
    }
    return questions;
}

} // namespace

void EditorUndoTest::initTestCase() {
    // Done once, before init() builds the first window, so that Qt's own texts are in Russian from
    // the start.
    QVERIFY(Translation::installQtRussian(*qApp));
    AppFont::apply();
}

void EditorUndoTest::init() {
    m_dir = ScratchHome();
    QVERIFY(m_dir->isValid());
    m_form = std::make_unique<Editor::Form1>();
    m_form->show();
    // Keys and focus need an active window; without the wait the first key presses of a test could
    // be lost.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_file = m_dir->filePath(QStringLiteral("test.qva"));
}

void EditorUndoTest::cleanup() {
    // Closes the window while its directory still exists, since init() replaces m_dir only before
    // the next test.
    m_form.reset();
}

void EditorUndoTest::open(int count) {
    QVERIFY(writeBytes(m_file, questionFileBytes(numbered(count))));
    m_form->OpenPath(m_file);
}

QStringList EditorUndoTest::state() const {
    QStringList all;
    // Each question becomes one line with its fields joined by a bar: text, answers, right answer,
    // fixed flag. A question that is not fixed ends in an empty field, so turning the flag on
    // changes the line.
    for (const Question& q : m_form->document().questions()) {
        QStringList line = {q.text};
        for (const QString& answer : q.answers)
            line << answer;
        line << StoredRightAnswer(q) << (q.fixed ? "fixed" : "");
        all << line.join('|');
    }
    return all;
}

void EditorUndoTest::typingInOneBoxIsOneStep() {
    open(2);
    const QStringList opened = state();
    box("QName")->setFocus();
    // Puts the cursor after the text, so the letters are added at the end. The answer box below
    // gets no such key, and its "!!" lands in front.
    QTest::keyClick(box("QName"), Qt::Key_End, Qt::ControlModifier);
    typeText(box("QName"), "абв");
    answer(1)->setFocus();
    // Moving to another box starts a new step, so the history now holds two: the three letters and
    // the two marks, not five single keys.
    typeText(answer(1), "!!");
    QCOMPARE(box("QName")->text(), QStringLiteral("Вопрос 1абв"));
    QVERIFY(m_form->isWindowModified());

    press(Undo); // the answer's typing, whole
    QCOMPARE(answer(1)->text(), QStringLiteral("Вопрос 1 б"));
    QCOMPARE(box("QName")->text(), QStringLiteral("Вопрос 1абв"));
    press(Undo); // the text's
    QCOMPARE(box("QName")->text(), QStringLiteral("Вопрос 1"));
    // The list shows the question's text as well, so undo has to refresh it along with the box.
    QCOMPARE(questionList(m_form.get()).itemText(0), QStringLiteral("Вопрос 1"));
    QCOMPARE(state(), opened);
    QVERIFY(!m_form->isWindowModified()); // back where the file was opened

    // Redo goes forward in the order of the typing: the question's text comes back first, then the
    // answer's.
    press(Redo);
    QCOMPARE(box("QName")->text(), QStringLiteral("Вопрос 1абв"));
    press(RedoToo);
    QCOMPARE(answer(1)->text(), QStringLiteral("!!Вопрос 1 б")); // typed at its start
    QVERIFY(m_form->isWindowModified());
}

void EditorUndoTest::everyChangeIsUndoneAndRedone_data() {
    QTest::addColumn<QString>("change");
    for (const char* change : {"mark", "fixed", "add", "delete", "move", "duplicate", "import"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void EditorUndoTest::everyChangeIsUndoneAndRedone() {
    QFETCH(QString, change);
    open(3);
    // The middle of three questions is chosen, so it has a neighbour to move past and one that
    // must shift when it is deleted.
    questionList(m_form.get()).setCurrentIndex(1);
    const QStringList before = state();
    if (change == "mark") {
        // The opened question has answer 1 marked, counted from 0, so clicking option 3 is a real
        // change.
        auto* option = control<QRadioButton>(m_form.get(), "RQ_3");
        QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
    } else if (change == "fixed") {
        QTest::mouseClick(control<QCheckBox>(m_form.get(), "FixedAnswers"), Qt::LeftButton);
    } else if (change == "add") {
        QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
    } else if (change == "delete") {
        press(QKeySequence(Qt::CTRL | Qt::Key_Delete)); // asks nothing: it can be undone
    } else if (change == "move") {
        press(QKeySequence(Qt::ALT | Qt::Key_Down));
    } else if (change == "duplicate") {
        press(QKeySequence(Qt::CTRL | Qt::Key_D));
    } else { // through the File menu, its dialog and its report
        const QString bank = m_dir->filePath(QStringLiteral("bank.gift"));
        QVERIFY(writeBytes(bank, "::a::Из банка {=1 ~2 ~3 ~4}\n"));
        // Two dialogs follow each other: the first takes the path of the bank, the second is the
        // report closed with OK.
        ModalAnswers answers({typePath(bank), EditorTest::press(QMessageBox::Ok)});
        trigger(m_form.get(), "ImportMenu");
        QVA_VERIFY_ANSWERED(answers);
        // Three questions were open, at 0 to 2, so the imported one at 3 stands after them all.
        QCOMPARE(questionList(m_form.get()).itemText(3), QStringLiteral("Из банка"));
        // Offscreen, no window manager gives the focus back once the report is closed.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    const QStringList after = state();
    // Guards the checks below: if the action had done nothing, comparing the state after undo with
    // the one before would prove nothing.
    QVERIFY(after != before);
    QVERIFY(m_form->isWindowModified());

    ModalAnswers none({}); // neither step asks anything
    press(Undo);
    QCOMPARE(state(), before);
    QVERIFY(!m_form->isWindowModified());
    // The list is counted apart from the document, because a step could restore the questions and
    // leave the list behind.
    QCOMPARE(questionList(m_form.get()).count(), int(before.size()));
    press(RedoToo);
    QCOMPARE(state(), after);
    QVERIFY(m_form->isWindowModified());
    QCOMPARE(questionList(m_form.get()).count(), int(after.size()));
    QVA_VERIFY_ANSWERED(none);
}

// Two steps with the save between them: typing in the text, Save, typing in an answer. One undo
// reaches the saved point, and a second goes past it, where the document differs from the file
// again. This also shows that saving keeps the earlier history.
void EditorUndoTest::theSavedPointIsWhereTheDocumentIsUnchanged() {
    open(2);
    typeText(box("QName"), "1");
    press(QKeySequence::Save);
    QVERIFY(!m_form->isWindowModified());
    answer(0)->setFocus();
    typeText(answer(0), "2");
    press(Undo);
    QVERIFY(!m_form->isWindowModified()); // the saved point
    press(Undo);
    QVERIFY(m_form->isWindowModified()); // before it: the file has the typing
    QCOMPARE(box("QName")->text(), QStringLiteral("Вопрос 1"));
}

void EditorUndoTest::questionsMoveAndDuplicate() {
    open(3);
    questionList(m_form.get()).setCurrentIndex(0);
    press(QKeySequence(Qt::ALT | Qt::Key_Down));
    press(QKeySequence(Qt::ALT | Qt::Key_Down));
    press(QKeySequence(Qt::ALT | Qt::Key_Down)); // already last: nothing
    QCOMPARE(m_form->document().texts(), QStringList({"Вопрос 2", "Вопрос 3", "Вопрос 1"}));
    QCOMPARE(questionList(m_form.get()).currentIndex(), 2); // the selection goes with it
    // Numbers belong to places and not to questions: the entry now at index 2 shows 3, though its
    // text is "Вопрос 1".
    QCOMPARE(questionList(m_form.get()).number(2), 3);
    press(QKeySequence(Qt::ALT | Qt::Key_Up));
    QCOMPARE(m_form->document().texts(), QStringList({"Вопрос 2", "Вопрос 1", "Вопрос 3"}));

    press(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The selected question is at index 1, so its copy goes in at index 2, right after it, and
    // becomes the selected one. The checks below look at the copy's answers and mark.
    QCOMPARE(m_form->document().texts(),
             QStringList({"Вопрос 2", "Вопрос 1", "Вопрос 1 (копия)", "Вопрос 3"}));
    QCOMPARE(questionList(m_form.get()).currentIndex(), 2);
    QCOMPARE(answer(3)->text(), QStringLiteral("Вопрос 1 г"));
    QCOMPARE(m_form->document().rightAnswer(2), QStringLiteral("1"));
}

void EditorUndoTest::anAnswerMovesWithItsMark() {
    open(1);
    answer(1)->setFocus(); // answer 2, the right one
    // The same keys move a whole question in the test above. Here the focus is in an answer box,
    // so they move that answer within its question.
    press(QKeySequence(Qt::ALT | Qt::Key_Down));
    QCOMPARE(answer(1)->text(), QStringLiteral("Вопрос 1 в"));
    QCOMPARE(answer(2)->text(), QStringLiteral("Вопрос 1 б"));
    // The right answer is kept as an index, so it must go from 1 to 2 with the text; otherwise the
    // mark would pass to the answer that took its place.
    QCOMPARE(m_form->document().rightAnswer(0), QStringLiteral("2"));
    QVERIFY(control<QRadioButton>(m_form.get(), "RQ_2")->isChecked());
    QCOMPARE(QApplication::focusWidget(), answer(2)); // the focus goes with it
    // A single undo brings back both the order and the mark, so the two changes are one step.
    press(Undo);
    QCOMPARE(m_form->document().rightAnswer(0), QStringLiteral("1"));
    QCOMPARE(answer(1)->text(), QStringLiteral("Вопрос 1 б"));
}

// A question dragged in the list. Qt's drag loop does not run on the offscreen platform
// (a drag ends as it starts), so the drop comes as the view gets it from a drag: the
// events of a drag over its viewport, carrying what the list gives a drag of the entry.
void EditorUndoTest::draggingAnEntryMovesItsQuestion_data() {
    QTest::addColumn<int>("dragged");
    QTest::addColumn<QString>("droppedAt");
    QTest::addColumn<QStringList>("moved");
    QTest::newRow("below the last") << 0 << "below" << QStringList({"2", "3", "1"});
    QTest::newRow("over the first's top") << 2 << "top" << QStringList({"3", "1", "2"});
    QTest::newRow("over the lower half of an entry")
        << 0 << "lower half" << QStringList({"2", "1", "3"});
    QTest::newRow("from another window's list") << -1 << "below" << QStringList({"1", "2", "3"});
}

void EditorUndoTest::draggingAnEntryMovesItsQuestion() {
    QFETCH(int, dragged);
    QFETCH(QString, droppedAt);
    QFETCH(QStringList, moved);
    open(3);
    QListView* view = questionList(m_form.get()).view();
    // Rectangles come in the viewport's coordinates, which are also those of the drag events sent
    // to it below.
    const auto rect = [view](int row) { return view->visualRect(view->model()->index(row, 0)); };
    Editor::Form1 other; // the same file open in a second window
    other.OpenPath(m_file);
    const ListDriver from = dragged >= 0 ? questionList(m_form.get()) : questionList(&other);
    // For the drag from the other window, -1 becomes 0: its first entry is taken. Both windows
    // have the same file open, so only the source of the drag sets this row apart.
    from.setCurrentIndex(std::max(dragged, 0));
    // The caller owns what mimeData() returns, and the events below only point to it, so it is
    // kept until the test ends.
    std::unique_ptr<QMimeData> data(
        from.view()->model()->mimeData(from.view()->selectionModel()->selectedIndexes()));
    QVERIFY(data);
    // The first point is two row heights under the middle of the last entry, past the end of the
    // list. The second is one pixel inside the top of the first entry, which means before it. The
    // third is a quarter of a height under the middle of entry 1, which means after it: dragging
    // entry 0 there gives 2, 1, 3.
    const QPoint at = droppedAt == "below" ? rect(2).center() + QPoint(0, 2 * rect(2).height())
                      : droppedAt == "top" ? rect(0).topLeft() + QPoint(4, 1)
                                           : rect(1).center() + QPoint(0, rect(1).height() / 4);
    QWidget* viewport = view->viewport();
    // Enter, move and drop are sent in the order a real drag has, since the view prepares for a
    // drop while the drag is over it.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent over(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &over);
    QCOMPARE(over.isAccepted(), dragged >= 0); // the pointer tells whether it may drop
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);

    QStringList expected;
    for (const QString& n : moved)
        expected << "Вопрос " + n;
    QCOMPARE(m_form->document().texts(), expected);
    // A refused drop must leave the document unmodified. There is no moved entry here, so the
    // checks of the selection and undo do not apply.
    if (dragged < 0) {
        QVERIFY(!m_form->isWindowModified());
        return;
    }
    // Finds where the dragged question ended up: entry 0 is question "1", and in the order 2, 3, 1
    // it is at 2. The counter must then read 3 of 3.
    const int place = int(moved.indexOf(QString::number(dragged + 1)));
    // The selection goes with it: the list's, the document's (which typing edits) and
    // the counter's.
    QCOMPARE(questionList(m_form.get()).currentIndex(), place);
    QCOMPARE(m_form->document().selected(), place);
    QCOMPARE(control<QLabel>(m_form.get(), "QuestionsNum")->text(),
             QStringLiteral("Вопросы (%1 из 3):").arg(place + 1));
    QCOMPARE(box("QName")->text(), "Вопрос " + QString::number(dragged + 1));
    press(Undo); // one step
    QCOMPARE(m_form->document().texts(), QStringList({"Вопрос 1", "Вопрос 2", "Вопрос 3"}));
    QVERIFY(!m_form->isWindowModified());
}

// Follows a large import through undo and redo to see who holds the questions. The document has
// them while they are in the test, and the history has them only while they are undone, so they
// are never counted in both.
void EditorUndoTest::anImportIsOneStepWithoutASecondCopy() {
    open(1);
    QList<Question> bank;
    for (int i = 0; i < 1000; ++i)
        bank.append(bankQuestion(QStringLiteral("Из банка %1").arg(i), {"а", "б", "в", "г"}));
    // Added straight to the document, without the menu's dialogs; the 1000 questions join the one
    // opened and make 1001.
    m_form->document().addQuestions(bank);
    QCOMPARE(m_form->document().count(), 1001);
    auto* history = m_form->findChild<Editor::EditHistory*>();
    QVERIFY(history);
    QCOMPARE(history->heldBytes(), 0); // the questions are the document's alone
    // One step for the whole import, not one for each question, so a single undo takes it all
    // back.
    QCOMPARE(history->stack()->count(), 1);

    press(Undo);
    QCOMPARE(m_form->document().count(), 1);
    QCOMPARE(questionList(m_form.get()).count(), 1);
    QVERIFY(history->heldBytes() > 0); // now only the history has them
    press(Redo);
    QCOMPARE(m_form->document().count(), 1001);
    // Redo hands the questions back to the document, and the history's share falls to zero again.
    QCOMPARE(history->heldBytes(), 0);
    QCOMPARE(history->stack()->undoLimit(), Editor::EditHistory::MostSteps);
}

void EditorUndoTest::previewShowsTheQuestionAsQvaDoes() {
    open(2);
    // The second question is chosen, so a preview that always showed the first one would fail.
    questionList(m_form.get()).setCurrentIndex(1);
    press(QKeySequence(Qt::Key_F5));
    auto* preview = m_form->findChild<QuestionPreview*>();
    QVERIFY(preview);
    // Waits for the window to appear instead of checking once, as showing it may take a turn of
    // the event loop.
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(preview->frame()->caption(), QStringLiteral("Вопрос 2"));
    for (int k = 0; k < 4; ++k)
        QCOMPARE(preview->answerShown(k), numbered(2)[1].answers[k]); // the file's order
    // It follows the editing.
    m_form->activateWindow();
    box("QName")->setFocus();
    typeText(box("QName"), "?");
    // The "?" comes first because the cursor was not moved to the end. The preview is read at
    // once, without waiting, so it has to follow each change directly.
    QCOMPARE(preview->frame()->caption(), QStringLiteral("?Вопрос 2"));
}

QTEST_MAIN(EditorUndoTest)
#include "tst_editorundo.moc"
