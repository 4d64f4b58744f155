// The Editor's file commands through the real window and its real dialogs: what they
// leave selected, what reaches the disk, and what a failure keeps.

#include "appfont.h"
#include "editortestsupport.h"
#include "editorwindow.h"
#include "translation.h"
#include "windowtestsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace EditorTest;

// Drives the Editor's main window with clicks, keys and menu actions, and compares the question
// list, the window's document and the bytes on disk afterwards. A test usually writes question
// files into a temporary folder, opens one, edits it, then runs a command while a ModalAnswers
// object holds the replies to the dialogs expected. Those replies have to be queued before the
// command starts, since a modal dialog is answered while the command is still running. The window
// and folder are shared members, renewed before every test row, so no row depends on what another
// left behind.
class EditorCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, and init() and cleanup() around each test function, or around each
    // row where a function has data. A slot whose name ends in _data is not a test itself: it
    // fills the table for the slot of the same name without the suffix.
    void initTestCase();
    void init();
    void cleanup();

    void openAfterNewSelectsTheFirstQuestion();
    void openingAShorterFileSelectsItsFirstQuestion();
    void cancelledOpenChangesNothing();
    void openingAMissingNameGivesAnEmptyListThatSavesNothing();
    void saveKeepsTheListAndItsSelection();
    void saveOfASingleQuestionKeepsItSelected();
    void saveWithNoFileAsksForAName();
    void deleteKeepsThePositionOrMovesToTheNewLast_data();
    void deleteKeepsThePositionOrMovesToTheNewLast();
    void saveAsAppendsTheExtensionUnlessItIsThere_data();
    void saveAsAppendsTheExtensionUnlessItIsThere();
    void saveAfterSaveAsLeavesTheFirstVersionInTheBackup();
    void editsReachTheFileOnSave();

    void failedSaveKeepsFileAndWindowAndSaysWhy_data();
    void failedSaveKeepsFileAndWindowAndSaysWhy();
    void failedSaveAsKeepsTheCurrentFile();

    void changedWorkIsNotSetAsideWithoutAsking_data();
    void changedWorkIsNotSetAsideWithoutAsking();
    void unchangedWorkIsSetAsideWithoutAsking();
    void textsTheFileCannotKeepApartAskFirst_data();
    void textsTheFileCannotKeepApartAskFirst();
    void saveChecksTheWholeSetInOneQuestion_data();
    void saveChecksTheWholeSetInOneQuestion();
    void aRightAnswerChosenByTheUserIsMarked_data();
    void aRightAnswerChosenByTheUserIsMarked();
    void anUnmarkedRightAnswerIsShownAsNoneUntilSaved();
    void deleteAsksOnlyAboutTheOtherQuestions_data();
    void deleteAsksOnlyAboutTheOtherQuestions();
    void saveAsOntoAnExistingFileAsksBeforeReplacingIt();
    void backupThatCannotBeMadeAsksBeforeSaving_data();
    void backupThatCannotBeMadeAsksBeforeSaving();
    void fileThatCannotBeReadIsRefusedAndChangesNothing_data();
    void fileThatCannotBeReadIsRefusedAndChangesNothing();
    void longTextsAreKeptWhole_data();
    void longTextsAreKeptWhole();

private:
    // The questions as the window's document holds them.
    FourAnswerColumns documentSet() const {
        // Built anew from the document at each call, so a test can take one before a command and
        // compare it with another taken after it.
        return FourAnswerColumns::of(m_form->document().questions());
    }
    // Joins the name to the temporary folder without looking at the disk, so it also serves for
    // files that must not exist. The name has to be relative: QTemporaryDir refuses an absolute
    // one.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QString writeFile(const QString& name, const QList<FileQuestion>& questions);
    void openThroughDialog(const QString& file);
    void saveAsThroughDialog(const QString& typed);
    void trigger(const char* action);
    // Rows count from 0, while the question texts and the Editor's messages count from 1:
    // choose(2) selects "Вопрос 3".
    void choose(int index) { list()->setCurrentIndex(index); }
    ListDriver list() const { return questionList(m_form.get()); }
    TextBox* box(const QString& name) const { return control<TextBox>(m_form.get(), name); }
    // k runs from 0 to 3, the same numbering as the stored right answer, so answer(1) is the box
    // whose text ends in " 2" in the generated questions.
    TextBox* answer(int k) const { return box(QStringLiteral("Answ_%1").arg(k)); }
    QStringList entries() const;
    void addQuestion(const QString& text, int right = -1); // -1: no right answer marked
    QRadioButton* option(int k) const {
        return control<QRadioButton>(m_form.get(), QStringLiteral("RQ_%1").arg(k));
    }

    // Declared before the window, so that on destruction the window goes first and its folder is
    // removed after it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Editor::Form1> m_form;
};

namespace {

// The answer texts are numbered from 1 but the right answer from 0. With right "2",
// question("Единственный", "2") has "Единственный 3" as its right answer.
FileQuestion question(const QString& text, const QString& right = "0") {
    return {text, {text + " 1", text + " 2", text + " 3", text + " 4"}, right};
}

// The right answers cycle through the four options, so neighbouring questions differ in them:
// numbered(5) gives 0, 1, 2, 3, 0. A mix-up between questions therefore shows in the right answers
// as well as in the texts.
QList<FileQuestion> numbered(int count, const QString& prefix = QStringLiteral("Вопрос")) {
    QList<FileQuestion> questions;
    for (int i = 0; i < count; ++i)
        questions.append(
            question(QStringLiteral("%1 %2").arg(prefix).arg(i + 1), QString::number(i % 4)));
    return questions;
}

// The ways of leaving the current work that must ask about unsaved changes. Exit goes through the
// menu, CloseWindow through the window's own close().
enum class Command { New, Open, Exit, CloseWindow };

// Reduces generated questions to the form entries() returns, so that the expected list can be
// compared with the shown one directly.
QStringList texts(const QList<FileQuestion>& questions) {
    QStringList result;
    for (const FileQuestion& q : questions)
        result << q.text;
    return result;
}

} // namespace

// Needed for a test column of type Command. It has to stand at global scope, after the enum and
// before the first addColumn<Command>().
Q_DECLARE_METATYPE(Command)

void EditorCommandsTest::initTestCase() {
    // The message boxes' standard buttons in Russian, as the Editor starts under a
    // Russian locale.
    QVERIFY(Translation::installQtRussian(*qApp));
    AppFont::apply();
}

// Runs before every test row. Assigning a new QTemporaryDir deletes the previous row's folder,
// which is why cleanup() must already have destroyed the window that used it.
void EditorCommandsTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(path("temp")));
    // Both variables are set before the window is constructed, so whatever is looked up under them
    // from then on lands in this row's folder and not in the home of whoever runs the tests.
    qputenv("HOME", m_dir->path().toLocal8Bit());
    qputenv("TEMP", path("temp").toLocal8Bit());
    m_form = std::make_unique<Editor::Form1>();
    m_form->show();
    // Clicks and keys are sent to real widgets, so the row starts once the window is on the
    // screen. A failure here makes Qt Test skip the row's test body.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void EditorCommandsTest::cleanup() {
    // Only the window is destroyed here. The folder stays until the next init() replaces it or the
    // test object itself is destroyed.
    m_form.reset();
}

// Writes the file without involving the window and returns its full path, which callers keep for
// opening it and for reading the disk later.
QString EditorCommandsTest::writeFile(const QString& name, const QList<FileQuestion>& questions) {
    QString file = path(name);
    writeBytes(file, questionFileBytes(questions));
    return file;
}

// The member hides the support function of the same name inside this class, so the call must name
// its namespace; without it the member would be found instead.
void EditorCommandsTest::trigger(const char* action) {
    EditorTest::trigger(m_form.get(), action);
}

// The reply is queued first because trigger() does not return until the dialog is closed. An empty
// name stands for cancelling the dialog.
void EditorCommandsTest::openThroughDialog(const QString& file) {
    ModalAnswers answers({typePath(file)});
    trigger("OpenFileMenu");
    QVA_VERIFY_ANSWERED(answers);
}

// The typed path goes in exactly as given, so a caller that leaves out the extension sees what the
// Editor makes of the name. Extra questions, such as one about replacing a file, are not scripted
// here; tests that expect them queue their own replies.
void EditorCommandsTest::saveAsThroughDialog(const QString& typed) {
    ModalAnswers answers({typePath(typed)});
    trigger("SaveFileAsMenu");
    QVA_VERIFY_ANSWERED(answers);
}

// "Добавить вопрос", the text typed, and the right answer marked with a click.
void EditorCommandsTest::addQuestion(const QString& text, int right) {
    // The new question must become the current one with empty boxes, since the typing below goes
    // to whatever the window shows. The answers follow the pattern of question(): for the text
    // "Новый" they are "Новый 1" to "Новый 4".
    QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
    typeText(box("QName"), text);
    for (int k = 0; k < 4; ++k)
        typeText(answer(k), QStringLiteral("%1 %2").arg(text).arg(k + 1));
    // Skipping the click is not the same as marking option 0: the Editor keeps an unmarked right
    // answer apart and asks about it when saving.
    if (right >= 0)
        QTest::mouseClick(option(right), Qt::LeftButton, {}, option(right)->rect().center());
}

// The texts as the list shows them, in order. Comparing them with documentSet() or readBack()
// tells a stale list from a wrong document or file.
QStringList EditorCommandsTest::entries() const {
    QStringList result;
    for (int i = 0; i < list()->count(); ++i)
        result << list()->itemText(i);
    return result;
}

// Goes from one file through New to another. Row 1 is selected first, so a selection surviving
// either step would differ from the expected row 0.
void EditorCommandsTest::openAfterNewSelectsTheFirstQuestion() {
    openThroughDialog(writeFile("first.qva", numbered(4)));
    choose(1);
    trigger("CreateFileMenu");
    // New has to clear the list, the path, the boxes and the document together. A leftover in any
    // one of them would mix the old file into the next.
    QCOMPARE(list()->count(), 0);
    QCOMPARE(shownPath(m_form.get()), QString());
    QCOMPARE(answer(0)->text(), QString());
    QCOMPARE(documentSet().size(), 0);

    const QString file = writeFile("second.qva", numbered(3));
    openThroughDialog(file);
    QCOMPARE(shownPath(m_form.get()), file);
    QCOMPARE(entries(), texts(numbered(3)));
    QCOMPARE(list()->currentIndex(), 0); // a file opens at its first question
    // Polled while events are processed, so the label may be updated a little after the list. It
    // counts from 1: row 0 of three reads "1 из 3".
    QTRY_COMPARE(control<QLabel>(m_form.get(), "QuestionsNum")->text(),
                 QStringLiteral("Вопросы (1 из 3):"));
}

// Row 3 exists in the file of five questions but not in the file of two, whose rows are 0 and 1,
// so an index carried over would point past the end.
void EditorCommandsTest::openingAShorterFileSelectsItsFirstQuestion() {
    openThroughDialog(writeFile("long.qva", numbered(5)));
    choose(3);
    openThroughDialog(writeFile("short.qva", numbered(2, "Короткий")));
    QCOMPARE(entries(), QStringList({"Короткий 1", "Короткий 2"}));
    // Nothing of the previous file's question is left to type into.
    QCOMPARE(list()->currentIndex(), 0);
    // The first answer of the first question: "Короткий 1" plus the answer number 1. The box must
    // follow the new file, not merely the new index.
    QCOMPARE(answer(0)->text(), QStringLiteral("Короткий 1 1"));
    QCOMPARE(box("QName")->text(), QStringLiteral("Короткий 1"));
}

void EditorCommandsTest::cancelledOpenChangesNothing() {
    const QString file = writeFile("kept.qva", numbered(3));
    openThroughDialog(file);
    // A row other than the one a file opens at, so that a cancelled dialog which reopened the file
    // anyway would be noticed.
    choose(2);
    openThroughDialog(QString());
    QCOMPARE(shownPath(m_form.get()), file);
    QCOMPARE(list()->currentIndex(), 2);
    QCOMPARE(list()->count(), 3);
}

void EditorCommandsTest::openingAMissingNameGivesAnEmptyListThatSavesNothing() {
    openThroughDialog(writeFile("before.qva", numbered(2)));
    const QString missing = path("missing.qva");
    // A name with no file behind it is accepted: the window takes the path and holds zero
    // questions, with no error to answer.
    openThroughDialog(missing);
    QCOMPARE(shownPath(m_form.get()), missing);
    QCOMPARE(list()->count(), 0);
    QCOMPARE(documentSet().size(), 0);

    trigger("SaveFileMenu");
    // Saving this untouched empty set must be silent and leave the disk alone: no dialog, no empty
    // file, and no backup of a file that never existed.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY(!QFileInfo::exists(missing + ".bak"));
}

// The list is the file as written: a save keeps it, its selection and its history.
void EditorCommandsTest::saveKeepsTheListAndItsSelection() {
    const QString file = writeFile("three.qva", numbered(3));
    openThroughDialog(file);
    // The last row is chosen because a list refilled by the save would fall back to another row,
    // as it does on opening.
    choose(2);
    // Moves the cursor to the end of the text, so that the typed word is appended and the expected
    // entry is "Вопрос 3 изменён".
    QTest::keyClick(box("QName"), Qt::Key_End, Qt::ControlModifier);
    typeText(box("QName"), " изменён");
    trigger("SaveFileMenu");

    QCOMPARE(entries(), QStringList({"Вопрос 1", "Вопрос 2", "Вопрос 3 изменён"}));
    // The file is compared with the shown list and not with a constant, which ties the two
    // together; the line above has already fixed what the list must say.
    QCOMPARE(readBack(file).QuestionNames, entries());
    QCOMPARE(list()->currentIndex(), 2);
    QCOMPARE(answer(0)->text(), QStringLiteral("Вопрос 3 1"));
}

// With a single row, losing the selection would leave nothing current. The save therefore runs
// first on unchanged work, and the typing afterwards proves that the boxes are still tied to the
// question.
void EditorCommandsTest::saveOfASingleQuestionKeepsItSelected() {
    const QString file = writeFile("one.qva", {question("Единственный", "2")});
    openThroughDialog(file);
    choose(0);
    trigger("SaveFileMenu");
    QCOMPARE(list()->count(), 1);
    QCOMPARE(list()->currentIndex(), 0);
    QCOMPARE(answer(1)->text(), QStringLiteral("Единственный 2"));

    // What is typed next is kept and reaches the file.
    QTest::keyClick(answer(1), Qt::Key_End);
    typeText(answer(1), "!");
    // The document takes the typed text at once, before any save. The second save then only has to
    // carry it to the disk.
    QCOMPARE(documentSet().Answers1, QStringList({"Единственный 2!"}));
    trigger("SaveFileMenu");
    QCOMPARE(readBack(file).Answers1, QStringList({"Единственный 2!"}));
}

void EditorCommandsTest::saveWithNoFileAsksForAName() {
    // Marks option 1, so the file must later hold "1" and the save has no unmarked answer to ask
    // about.
    addQuestion(QStringLiteral("Новый"), 1);
    // The key goes where a user's would: to the focused control of the active window.
    const auto pressCtrlS = [this] {
        // Done before each press, since a dialog that has just closed may have taken the
        // activation with it. If the wait fails, QVERIFY leaves just this lambda, and the key is
        // not sent.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTest::keyClick(m_form->focusWidget(), Qt::Key_S, Qt::ControlModifier);
    };
    const auto files = [this] {
        // Lists plain files only, so the "temp" folder made by init() does not count.
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    };
    const QStringList before = files();
    {
        ModalAnswers answers({typePath(QString())}); // the dialog comes, and is cancelled
        pressCtrlS();
        QVA_VERIFY_ANSWERED(answers);
    }
    // Cancelling the name dialog cancels the save: no file appears and the work still counts as
    // unsaved, so the same key can be tried again below.
    QCOMPARE(files(), before);
    QVERIFY(m_form->isWindowModified());
    {
        ModalAnswers answers({typePath(path("новый"))});
        pressCtrlS();
        QVA_VERIFY_ANSWERED(answers);
    }
    // The window takes over the completed name, extension included, and not the name that was
    // typed.
    QCOMPARE(shownPath(m_form.get()), path("новый.QVA"));
    const FourAnswerColumns saved = readBack(path("новый.QVA"));
    QCOMPARE(saved.QuestionNames, QStringList({"Новый"}));
    QCOMPARE(saved.RightAnswers, QStringList({"1"}));
    // The modified mark goes only after a save that reached the disk; the cancelled one above kept
    // it.
    QVERIFY(!m_form->isWindowModified());
}

// selectedAfter is the row expected after the deletion, -1 when no question is left. Deleting row
// 2 of three leaves rows 0 and 1, so the selection moves to 1; deleting row 0 keeps row 0, which
// then shows "Вопрос 2".
void EditorCommandsTest::deleteKeepsThePositionOrMovesToTheNewLast_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("first") << 3 << 0 << QStringList{"Вопрос 2", "Вопрос 3"} << 0;
    QTest::newRow("last") << 3 << 2 << QStringList{"Вопрос 1", "Вопрос 2"} << 1;
    QTest::newRow("only") << 1 << 0 << QStringList{} << -1;
}

void EditorCommandsTest::deleteKeepsThePositionOrMovesToTheNewLast() {
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(QStringList, left);
    QFETCH(int, selectedAfter);
    const QString file = writeFile("delete.qva", numbered(count));
    // Taken before the deletion to show at the end that deleting changes the document and not the
    // file.
    const QByteArray onDisk = readBytes(file);
    openThroughDialog(file);
    choose(selected);
    // Remembered so that the branch for the last question can show that the box held a text before
    // it was emptied.
    const QString shownAnswer = answer(0)->text();

    QTest::mouseClick(control<QPushButton>(m_form.get(), "DeleteQuestion"), Qt::LeftButton);
    QCOMPARE(entries(), left);
    QCOMPARE(documentSet().QuestionNames, left);
    QCOMPARE(list()->currentIndex(), selectedAfter);
    if (selectedAfter >= 0) {
        // The box is compared with the document at the new row, which catches a list that moved
        // while the boxes still show the deleted question.
        QCOMPARE(answer(0)->text(), documentSet().Answers0[selectedAfter]);
    } else {
        // The deleted question's texts are gone with it, and nothing can be typed.
        QVERIFY(!shownAnswer.isEmpty());
        QCOMPARE(answer(0)->text(), QString());
        QVERIFY(!answer(0)->isEnabled());
        QVERIFY(!control<QPushButton>(m_form.get(), "DeleteQuestion")->isEnabled());
    }
    // Two halves of one rule: the bytes are untouched, and the window is marked as modified so
    // that the change is not lost without a question.
    QCOMPARE(readBytes(file), onDisk); // the next save takes it to the file
    QVERIFY(m_form->isWindowModified());
}

// The extension is recognised whatever its letter case and then left as typed: "Mixed.QvA" stays.
// Another extension does not count, so "test.txt" becomes "test.txt.QVA".
void EditorCommandsTest::saveAsAppendsTheExtensionUnlessItIsThere_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "test"
                                  << "test.QVA";
    QTest::newRow("another extension") << "test.txt"
                                       << "test.txt.QVA";
    QTest::newRow("lowercase") << "Test.qva"
                               << "Test.qva";
    QTest::newRow("mixed case") << "Mixed.QvA"
                                << "Mixed.QvA";
}

void EditorCommandsTest::saveAsAppendsTheExtensionUnlessItIsThere() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    openThroughDialog(writeFile("source.qva", numbered(3)));
    // A row other than the first, so that a list filled again by Save As would show as a changed
    // selection.
    choose(2);
    saveAsThroughDialog(path(typed));

    QCOMPARE(shownPath(m_form.get()), path(written));
    QCOMPARE(readBack(path(written)).QuestionNames, texts(numbered(3)));
    QCOMPARE(list()->currentIndex(), 2); // not refilled, unlike Save
    // Where the extension was added, nothing may be left under the bare name: for "test" only
    // "test.QVA" is written.
    if (written != typed)
        QVERIFY(!QFileInfo::exists(path(typed)));
}

void EditorCommandsTest::saveAfterSaveAsLeavesTheFirstVersionInTheBackup() {
    openThroughDialog(writeFile("source.qva", numbered(2)));
    choose(0);
    saveAsThroughDialog(path("name"));
    const QString file = path("name.QVA");
    const QByteArray firstVersion = readBytes(file);
    QVERIFY(!firstVersion.isEmpty());
    // Save As to a new name has no earlier contents to keep, so the first backup comes from the
    // Save that follows.
    QVERIFY(!QFileInfo::exists(file + ".bak"));

    QTest::keyClick(answer(3), Qt::Key_End);
    typeText(answer(3), " и ещё");
    trigger("SaveFileMenu");
    // The backup equals the file as it stood just before this save, byte for byte, while the file
    // itself has the edit. answer(3) is the fourth box, hence "Вопрос 1 4 и ещё".
    QCOMPARE(readBytes(file + ".bak"), firstVersion);
    QCOMPARE(readBack(file).Answers3[0], QStringLiteral("Вопрос 1 4 и ещё"));
}

void EditorCommandsTest::editsReachTheFileOnSave() {
    const QString file = writeFile("edited.qva", numbered(2));
    openThroughDialog(file);
    QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
    typeText(box("QName"), "Третий");
    for (int k = 0; k < 4; ++k)
        typeText(answer(k), QStringLiteral("ответ %1").arg(k));
    // The third option, stored as "2". The two generated questions have "0" and "1", so the file
    // must list 0, 1, 2.
    auto* third = control<QRadioButton>(m_form.get(), "RQ_2");
    QTest::mouseClick(third, Qt::LeftButton, {}, third->rect().center());
    trigger("SaveFileMenu");

    // The right answers are checked on their own, since in the masked text each stands as "##" and
    // could not be compared there.
    const Unscrambled written = unscramble(readBytes(file));
    QCOMPARE(written.rightAnswers, QList<QByteArray>({"0", "1", "2"}));
    // All of it fits Windows-1251, so the file is written in it for the Windows tools.
    const QByteArray answer = "\xee\xf2\xe2\xe5\xf2"; // "ответ"
    // The added question must be the last section: its text in brackets, the answers under the
    // keys 0 to 3, then the right answer, each line ended by CR LF. Checking the end alone leaves
    // the first two questions out of it.
    QVERIFY(written.masked.endsWith("[\xd2\xf0\xe5\xf2\xe8\xe9]\r\n0=" + answer +
                                    " 0\r\n1=" + answer + " 1\r\n2=" + answer +
                                    " 2\r\n3=" + answer + " 3\r\nRa=##\r\n"));
    QCOMPARE(entries(), QStringList({"Вопрос 1", "Вопрос 2", "Третий"}));
}

// Three ways for a write to fail: a path leading through a regular file, a folder under the
// target's own name, and a limit on file size that the grown set exceeds.
void EditorCommandsTest::failedSaveKeepsFileAndWindowAndSaysWhy_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("fileSizeLimit"); // 0: none
    QTest::newRow("parent is a regular file") << "plain-file/test.qva" << 0;
    QTest::newRow("target is a folder") << "folder.qva" << 0;
    QTest::newRow("disk full") << "existing.qva" << 400;
}

void EditorCommandsTest::failedSaveKeepsFileAndWindowAndSaysWhy() {
    QFETCH(QString, target);
    QFETCH(int, fileSizeLimit);
    QVERIFY(writeBytes(path("plain-file"), "not a folder"));
    // Present in each row, but the target only of the last one, where an earlier file with
    // contents has to survive the failure.
    writeFile("existing.qva", numbered(2));
    const QString file = path(target);
    const QByteArray before = readBytes(file);

    // In the first two rows no file can be read under this name, so the window takes the path with
    // an empty list, and the set to be saved consists of the questions added below.
    m_form->OpenPath(file);
    QVERIFY(QDir().mkpath(path("folder.qva"))); // a folder is refused when opened
    // Six questions make the work modified and, in the size row, bring the two from the file to
    // eight, more than the limit lets through.
    for (int i = 0; i < 6; ++i) {
        addQuestion(QStringLiteral("Добавленный вопрос %1").arg(i), 1);
    }
    // The last added question would be current otherwise; row 1 makes a changed selection visible
    // after the failure.
    choose(1);
    const QStringList shown = entries();
    const FourAnswerColumns set = documentSet();

    ModalAnswers::Seen message;
    {
        // The limit lives only as long as this block, so the checks below run without it. The
        // optional stays empty for rows whose failure comes from the path.
        std::optional<FileSizeLimit> limit;
        if (fileSizeLimit > 0)
            limit.emplace(fileSizeLimit);
        ModalAnswers answers({press(QMessageBox::Ok, &message)});
        trigger("SaveFileMenu");
        QVA_VERIFY_ANSWERED(answers);
    }
    // The message must name the file as the platform writes paths, so the expected path is
    // converted in the same way.
    QCOMPARE(message.title, Editor::Form1::Caption());
    QCOMPARE(message.icon, QMessageBox::Critical);
    QVERIFY2(message.text.contains(QStringLiteral("не сохранён")), qPrintable(message.text));
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(file)), qPrintable(message.text));

    // After a failure the disk, the list, the selection, the path and the document must all be as
    // before, and the work still counts as unsaved, so that it can be saved again or elsewhere.
    QCOMPARE(readBytes(file), before);
    QCOMPARE(entries(), shown);
    QCOMPARE(list()->currentIndex(), 1);
    QCOMPARE(shownPath(m_form.get()), file);
    QCOMPARE(documentSet().Answers1, set.Answers1);
    QCOMPARE(documentSet().RightAnswers, set.RightAnswers);
    QVERIFY(m_form->isWindowModified());
}

// The set of twenty questions is larger than the limit, so the write under the new name fails. The
// window must go on with the old file, or the next Save would aim at a name that was never
// written.
void EditorCommandsTest::failedSaveAsKeepsTheCurrentFile() {
    const QString file = writeFile("current.qva", numbered(20));
    openThroughDialog(file);
    ModalAnswers::Seen message;
    {
        FileSizeLimit limit(100);
        // Two dialogs come in turn: the file name, then the report of the failure.
        ModalAnswers answers({typePath(path("copy")), press(QMessageBox::Ok, &message)});
        trigger("SaveFileAsMenu");
        QVA_VERIFY_ANSWERED(answers);
    }
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(path("copy.QVA"))),
             qPrintable(message.text));
    QCOMPARE(shownPath(m_form.get()), file);
    // No partly written file may remain under the new name either.
    QVERIFY(!QFileInfo::exists(path("copy.QVA")));
}

// Each row names a command, a reply and the outcome. Нет goes on without saving, Отмена stays, and
// Да goes on only if the save succeeds. Where hasFile is false, saveFails means that the Save As
// dialog is cancelled.
void EditorCommandsTest::changedWorkIsNotSetAsideWithoutAsking_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("hasFile");   // else the work was never saved: Да means Save As
    QTest::addColumn<int>("answer");     // QMessageBox::StandardButton
    QTest::addColumn<bool>("saveFails"); // the file has become a folder
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");

    // Kept as int because the column is int; the test converts the value back to a button.
    const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel;
    QTest::newRow("New, Да: saved, then a new file")
        << Command::New << true << yes << false << true << true;
    QTest::newRow("New, Нет: a new file, nothing saved")
        << Command::New << true << no << false << true << false;
    QTest::newRow("New, Отмена: all stays")
        << Command::New << true << cancel << false << false << false;
    QTest::newRow("Open, Да") << Command::Open << true << yes << false << true << true;
    QTest::newRow("Open, Нет") << Command::Open << true << no << false << true << false;
    QTest::newRow("Open, Отмена") << Command::Open << true << cancel << false << false << false;
    QTest::newRow("Exit, Да") << Command::Exit << true << yes << false << true << true;
    QTest::newRow("Exit, Нет") << Command::Exit << true << no << false << true << false;
    QTest::newRow("Exit, Отмена") << Command::Exit << true << cancel << false << false << false;
    QTest::newRow("closing the window, Да")
        << Command::CloseWindow << true << yes << false << true << true;
    QTest::newRow("closing the window, Отмена")
        << Command::CloseWindow << true << cancel << false << false << false;
    QTest::newRow("a failed save cancels Exit")
        << Command::Exit << true << yes << true << false << false;
    QTest::newRow("a failed save cancels Open")
        << Command::Open << true << yes << true << false << false;
    QTest::newRow("never saved, Да goes through Save As")
        << Command::New << false << yes << false << true << true;
    QTest::newRow("never saved, Save As cancelled cancels New")
        << Command::New << false << yes << true << false << false;
}

void EditorCommandsTest::changedWorkIsNotSetAsideWithoutAsking() {
    QFETCH(Command, command);
    QFETCH(bool, hasFile);
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    const QString file = writeFile("work.qva", numbered(2));
    // What Open goes on to. Its texts and its number of questions differ from those of the current
    // file, so the list tells which file is shown.
    const QString next = writeFile("next.qva", numbered(3, "Другой"));
    const QByteArray before = readBytes(file);
    // Two starting points: an opened file, which is unmodified, or a question typed into a window
    // without a file, which is modified from the start. The check below asks for an unmodified
    // window only in the first case.
    if (hasFile) {
        m_form->OpenPath(file);
    } else {
        QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
        typeText(box("QName"), "Вопрос 1");
        for (int k = 0; k < 4; ++k) // a complete question: the save finds nothing to ask
            typeText(this->answer(k), QStringLiteral("Ответ %1").arg(k + 1));
        QTest::mouseClick(option(0), Qt::LeftButton, {}, option(0)->rect().center());
    }
    choose(0);
    QVERIFY(!hasFile || !m_form->isWindowModified());
    // The fetched value named answer hides the member function of that name here, hence this->.
    QTest::keyClick(this->answer(1), Qt::Key_End);
    typeText(this->answer(1), " правка");
    QVERIFY(m_form->isWindowModified());
    // "[*]" is Qt's place for the modified mark. Without it in the title, the window could not
    // show that the work has changed.
    QVERIFY(m_form->windowTitle().contains("[*]"));
    const QStringList shown = entries();
    // The file is swapped for a folder only after it was opened, since a folder could not have
    // been opened in the first place.
    if (saveFails && hasFile) {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
    }

    QList<ModalAnswers::Answer> given;
    ModalAnswers::Seen asked;
    // The replies are queued in the order the dialogs come. For Exit with Да and a failing save
    // they are Да, then OK for the failure; for Open with Да they are Да, then the name of the
    // next file.
    given << press(QMessageBox::StandardButton(answer), &asked);
    if (answer == QMessageBox::Yes && !hasFile) // Save As: its dialog
        given << typePath(saveFails ? QString() : path("new"));
    if (answer == QMessageBox::Yes && saveFails && hasFile)
        given << press(QMessageBox::Ok); // the failure is reported
    // The open dialog is expected only if the command goes on. After Отмена or a failed save its
    // appearance would be a dialog without a reply.
    if (goesOn && command == Command::Open)
        given << typePath(next);
    ModalAnswers answers(given);
    switch (command) {
    case Command::New:
        trigger("CreateFileMenu");
        break;
    case Command::Open:
        trigger("OpenFileMenu");
        break;
    case Command::Exit:
        trigger("ExitMenu");
        break;
    case Command::CloseWindow:
        m_form->close();
        break;
    }
    QVA_VERIFY_ANSWERED(answers);

    QCOMPARE(asked.title, Editor::Form1::Caption());
    QCOMPARE(asked.text, QStringLiteral("Сохранить изменения в файле с вопросами?"));
    QCOMPARE(asked.icon, QMessageBox::Question);
    // The order of buttons in a message box depends on the platform's style, so the labels are
    // sorted before the comparison.
    asked.buttons.sort();
    QCOMPARE(asked.buttons, QStringList({"Да", "Нет", "Отмена"}));

    // A question typed without a file has the answers "Ответ 1" to "Ответ 4", while the opened
    // file has "Вопрос 1 1" and so on. The expected text of the second answer therefore depends on
    // the starting point.
    const QString savedFile = hasFile ? file : path("new.QVA");
    const QString edited =
        hasFile ? QStringLiteral("Вопрос 1 2 правка") : QStringLiteral("Ответ 2 правка");
    // value(0) gives an empty string when nothing was read, so a missing question fails the
    // comparison instead of stopping the program.
    if (saved)
        QCOMPARE(readBack(savedFile).Answers1.value(0), edited);
    else if (hasFile && !saveFails)
        QCOMPARE(readBytes(file), before);
    if (!hasFile && !saved)
        QVERIFY(!QFileInfo::exists(path("new.QVA")));

    // If the command was stopped, the window, its list and the edit are all still there and still
    // unsaved, whether the stop came from Отмена or from a failed save.
    if (!goesOn) {
        QVERIFY(m_form->isVisible());
        QCOMPARE(entries(), shown);
        QCOMPARE(documentSet().Answers1.value(0), edited);
        QVERIFY(m_form->isWindowModified());
        return;
    }
    // After going on, New and Open leave an unmodified window with the new contents, and the other
    // two leave no visible window.
    switch (command) {
    case Command::New:
        QCOMPARE(list()->count(), 0);
        QVERIFY(!m_form->isWindowModified());
        break;
    case Command::Open:
        QCOMPARE(entries(), texts(numbered(3, "Другой")));
        QVERIFY(!m_form->isWindowModified());
        break;
    case Command::Exit:
    case Command::CloseWindow:
        QVERIFY(!m_form->isVisible());
        break;
    }
}

void EditorCommandsTest::unchangedWorkIsSetAsideWithoutAsking() {
    // The first question has a blank right answer, the one value that showing a question changes
    // in the document.
    const QString file = writeFile("blank-right.qva", {question("Первый", ""), question("Второй")});
    openThroughDialog(file);
    // Showing a question stores its texts back and a blank right answer as "0": no change.
    choose(0);
    choose(1);
    choose(0);
    // The document did change here, from blank to "0", yet the window must not count it as the
    // user's change.
    QCOMPARE(documentSet().RightAnswers[0], QStringLiteral("0"));
    QVERIFY(!m_form->isWindowModified());
    // Marking the option already marked changes nothing either.
    auto* first = control<QRadioButton>(m_form.get(), "RQ_0");
    QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
    QVERIFY(!m_form->isWindowModified());

    // With no replies queued, the check after the two commands demands that neither New nor Exit
    // brought up a dialog.
    ModalAnswers answers({});
    trigger("CreateFileMenu");
    QCOMPARE(list()->count(), 0);
    QVERIFY(!m_form->isWindowModified());
    trigger("ExitMenu");
    QVA_VERIFY_ANSWERED(answers);
    QVERIFY(!m_form->isVisible());
}

// Blanks around a text do not tell questions apart, so " Столица? " equals "Столица?", and a text
// of blanks counts as none. The messages number questions from 1 and the selection from 0: for
// questions 2 and 4, Нет selects row 3, the later one.
void EditorCommandsTest::textsTheFileCannotKeepApartAskFirst_data() {
    QTest::addColumn<QString>("command"); // the menu entry, or "" for "Удалить вопрос"
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("said"); // part of the question
    QTest::addColumn<int>("selected"); // after "Нет"

    const int yes = QMessageBox::Yes, no = QMessageBox::No;
    const QStringList same{"Первый", "Столица?", "Третий", " Столица? "};
    const QStringList blank{"Первый", "Второй", "   "};
    QTest::newRow("Save, same text, Нет")
        << "SaveFileMenu" << same << no << "У вопросов 2 и 4 одинаковый текст «Столица?»" << 3;
    // An empty said matches whatever message comes, and -1 is not looked at, since the selection
    // is checked only after Нет.
    QTest::newRow("Save, same text, Да") << "SaveFileMenu" << same << yes << "" << -1;
    QTest::newRow("Save, no text, Нет")
        << "SaveFileMenu" << blank << no << "У вопроса 3 нет текста" << 2;
    QTest::newRow("Save As, same text, Нет") << "SaveFileAsMenu" << same << no << "" << 3;
    QTest::newRow("Save As, no text, Да") << "SaveFileAsMenu" << blank << yes << "" << -1;
}

void EditorCommandsTest::textsTheFileCannotKeepApartAskFirst() {
    QFETCH(QString, command);
    QFETCH(QStringList, texts);
    QFETCH(int, answer);
    QFETCH(QString, said);
    QFETCH(int, selected);
    // The file starts with distinct generated texts, as many as the row needs; the clashing ones
    // are then typed over them in the window.
    const QString file = writeFile("merged.qva", numbered(int(texts.size())));
    const QByteArray before = readBytes(file);
    m_form->OpenPath(file);
    for (int i = 0; i < texts.size(); ++i) {
        choose(i);
        replaceText(box("QName"), texts[i]);
    }
    // Back to the first question, which has no fault in either set, so that a jump to the faulty
    // one after Нет can be seen.
    choose(0);

    ModalAnswers::Seen asked;
    QList<ModalAnswers::Answer> given;
    // The replies follow the order of the dialogs: the file name, the question about replacing the
    // file, and then the one about the texts.
    if (command == "SaveFileAsMenu")
        given << typePath(file) << press(QMessageBox::Yes); // replacing the file is fine
    given << press(QMessageBox::StandardButton(answer), &asked);
    ModalAnswers answers(given);
    if (command.isEmpty())
        QTest::mouseClick(control<QPushButton>(m_form.get(), "DeleteQuestion"), Qt::LeftButton);
    else
        trigger(qPrintable(command));
    QVA_VERIFY_ANSWERED(answers);
    QCOMPARE(asked.icon, QMessageBox::Question);
    QVERIFY2(asked.text.contains(said), qPrintable(asked.text));

    // Нет keeps the typed texts as they are, blanks included, writes nothing, and leaves the
    // faulty question selected with its text in the box, ready to be corrected.
    if (answer == QMessageBox::No) {
        QCOMPARE(readBytes(file), before);
        QCOMPARE(entries(), texts);
        QCOMPARE(list()->currentIndex(), selected);
        QCOMPARE(box("QName")->text(), texts[selected]);
        return;
    }
    if (command.isEmpty())
        QCOMPARE(entries(), QStringList({"Столица?", "Третий"})); // merged, then deleted
    else
        QVERIFY(readBytes(file) != before);
}

// Each case runs for Save and for Save As. With Нет the selection goes to the lowest row at fault:
// in the combined case question 3 is unmarked, 4 has no text and 5 repeats 2, so row 2 is
// selected.
void EditorCommandsTest::saveChecksTheWholeSetInOneQuestion_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("added"); // after "Вопрос 1", "Вопрос 2"; "?" ends unmarked
    QTest::addColumn<QStringList>("said");  // each line of the one question
    QTest::addColumn<int>("selected");      // after "Нет"
    QTest::addColumn<QStringList>("saved"); // after "Да": the file and the list

    // Questions 1 and 2 are in every expected result. A question without text is dropped from it,
    // while an unmarked one and one that differs only in letter case are kept.
    const QStringList twoRead = {"Вопрос 1", "Вопрос 2"};
    for (const char* command : {"SaveFileMenu", "SaveFileAsMenu"}) {
        const QString name = QString::fromLatin1(command) + ", ";
        QTest::newRow(qPrintable(name + "no text"))
            << command << QStringList{""} << QStringList{"У вопроса 3 нет текста"} << 2 << twoRead;
        QTest::newRow(qPrintable(name + "right answer never marked"))
            << command << QStringList{"Новый?"}
            << QStringList{"У вопроса 3 не отмечен правильный ответ: правильным будет ответ 1."}
            << 2 << twoRead + QStringList{"Новый"};
        QTest::newRow(qPrintable(name + "letter case"))
            << command << QStringList{"вопрос 1"}
            << QStringList{"Тексты вопросов 1 и 3 («Вопрос 1», «вопрос 1») различаются только "
                           "регистром букв: прежние QVA и Редактор, программы для Windows, "
                           "прочтут их как один вопрос, с ответами вопроса 1."}
            << 2 << twoRead + QStringList{"вопрос 1"};
        QTest::newRow(qPrintable(name + "all three"))
            << command << QStringList{"Новый?", "", "ВОПРОС 2"}
            << QStringList{"У вопроса 4 нет текста",
                           "Тексты вопросов 2 и 5 («Вопрос 2», «ВОПРОС 2»)",
                           "У вопроса 3 не отмечен правильный ответ"}
            << 2 << twoRead + QStringList{"Новый", "ВОПРОС 2"};
    }
}

void EditorCommandsTest::saveChecksTheWholeSetInOneQuestion() {
    QFETCH(QString, command);
    QFETCH(QStringList, added);
    QFETCH(QStringList, said);
    QFETCH(int, selected);
    QFETCH(QStringList, saved);
    const QString file = writeFile("test.qva", numbered(2));
    // For Save As the name is typed without its extension, so the file to look at is the completed
    // one.
    const QString target = command == "SaveFileMenu" ? file : path("copy.QVA");
    m_form->OpenPath(file);
    for (QString text : added) {
        // A closing "?" in the table is an instruction and not part of the text: "Новый?" is typed
        // as "Новый" with no option marked. The others get option 2.
        const bool unmarked = text.endsWith('?');
        text.chop(unmarked ? 1 : 0);
        addQuestion(text, unmarked ? -1 : 2);
    }
    choose(0);
    const QStringList shown = entries();

    // Both replies are given in the same window, one after the other, so Нет must leave everything
    // ready for the second try. As Нет writes nothing, Save As finds no file to replace the second
    // time either.
    for (const int answer : {QMessageBox::No, QMessageBox::Yes}) {
        const QByteArray before = readBytes(target);
        ModalAnswers::Seen asked;
        QList<ModalAnswers::Answer> given;
        if (command == "SaveFileAsMenu")
            given << typePath(path("copy"));
        given << press(QMessageBox::StandardButton(answer), &asked);
        ModalAnswers answers(given);
        trigger(qPrintable(command));
        QVA_VERIFY_ANSWERED(answers); // one question, whatever it lists
        QCOMPARE(asked.icon, QMessageBox::Question);
        // The wording is matched by parts, so the order of the listed faults is not fixed here;
        // the closing question is.
        for (const QString& line : said)
            QVERIFY2(asked.text.contains(line), qPrintable(asked.text));
        QVERIFY(asked.text.endsWith(QStringLiteral("Сохранить всё равно?")));
        if (answer == QMessageBox::No) {
            QCOMPARE(readBytes(target), before);
            QCOMPARE(entries(), shown);
            QCOMPARE(list()->currentIndex(), selected);
            QVERIFY(m_form->isWindowModified());
        }
    }
    // What the teacher sees is what the students get.
    const QByteArray bytes = readBytes(target);
    // An empty pair of brackets would be the heading of a question without text.
    QVERIFY2(!bytes.contains("[]"), bytes.constData());
    const FourAnswerColumns written = readBack(target);
    QCOMPARE(written.QuestionNames, saved);
    // The list must drop what the file dropped; otherwise the window would go on showing a
    // question that is not stored.
    QCOMPARE(entries(), saved);
    // Only rows that add "Новый" reach this; in the others indexOf() gives -1. The unmarked
    // question must be stored with "0", the answer 1 that the message announced.
    if (const qsizetype unmarked = saved.indexOf(QStringLiteral("Новый")); unmarked >= 0)
        QCOMPARE(written.RightAnswers[unmarked], QStringLiteral("0"));
    QCOMPARE(shownPath(m_form.get()), target);

    // What the save settled is not asked again; texts that still differ only in case are.
    ModalAnswers::Seen again;
    // Taken from the expected messages: a row that speaks of two texts differing in case gets one
    // more Да for the second save, and the other rows get no reply, so there any dialog is a
    // failure.
    const bool twins = QStringList(said).join(' ').contains(QStringLiteral("Тексты вопросов"));
    ModalAnswers next(twins ? QList<ModalAnswers::Answer>{press(QMessageBox::Yes, &again)}
                            : QList<ModalAnswers::Answer>{});
    trigger("SaveFileMenu");
    QVA_VERIFY_ANSWERED(next);
    QVERIFY2(!again.text.contains(QStringLiteral("нет текста")) &&
                 !again.text.contains(QStringLiteral("не отмечен")),
             qPrintable(again.text));
}

// In each row the stored right answer ends as "0". What differs is whether the user chose it, and
// so whether the save asks.
void EditorCommandsTest::aRightAnswerChosenByTheUserIsMarked_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("asked");
    QTest::newRow("a click on the first option, as stored") << "click" << false;
    QTest::newRow("a key") << "key" << false;
    QTest::newRow("shown again, never chosen") << "shown" << true;
}

void EditorCommandsTest::aRightAnswerChosenByTheUserIsMarked() {
    QFETCH(QString, how);
    QFETCH(bool, asked);
    m_form->OpenPath(writeFile("test.qva", numbered(2)));
    // No option is marked here, so the branches below alone decide how the right answer comes
    // about.
    addQuestion(QStringLiteral("Третий"));
    if (how == "click") {
        QTest::mouseClick(option(0), Qt::LeftButton, {}, option(0)->rect().center());
    } else if (how == "key") {
        option(1)->setFocus(); // Up chooses the first option, whose answer is stored
        QTest::keyClick(option(1), Qt::Key_Up);
        QVERIFY(option(0)->isChecked());
    } else {
        choose(0);
        choose(2); // showing it selects the first option, as no user did
    }
    // Empty for the click and the key, which makes any question from the save a failure.
    QList<ModalAnswers::Answer> given;
    if (asked)
        given << press(QMessageBox::Yes);
    ModalAnswers answers(given);
    trigger("SaveFileMenu");
    QVA_VERIFY_ANSWERED(answers);
    // The third question, at index 2, holds the same value however it was reached.
    QCOMPARE(readBack(path("test.qva")).RightAnswers.value(2), "0");
}

void EditorCommandsTest::anUnmarkedRightAnswerIsShownAsNoneUntilSaved() {
    // Reads the four options in order, so that a second marked option is caught along with a wrong
    // one.
    const auto checked = [this] {
        QList<bool> options;
        for (int k = 0; k < 4; ++k)
            options << option(k)->isChecked();
        return options;
    };
    const QList<bool> none{false, false, false, false};
    const QList<bool> first{true, false, false, false};
    m_form->OpenPath(writeFile("test.qva", numbered(2)));
    addQuestion(QStringLiteral("Третий"));
    choose(0);
    QCOMPARE(checked(), first); // read from the file: marked
    choose(2);
    QCOMPARE(checked(), none); // as after "Добавить вопрос"

    // The save asks about the unmarked question, and Да accepts answer 1 for it.
    ModalAnswers answers({press(QMessageBox::Yes)});
    trigger("SaveFileMenu");
    QVA_VERIFY_ANSWERED(answers);
    // Goes to another question and back, so that the options are set afresh from the document and
    // not left from before the save.
    choose(0);
    choose(2);
    QCOMPARE(checked(), first); // saved: answer 1 is the file's right answer now
}

// The reply is needed only where another question has the deleted one's text, since both go
// together: deleting the first "Первый" also removes question 3 and leaves "Второй". A text
// missing elsewhere stays in the list and is not mentioned.
void EditorCommandsTest::deleteAsksOnlyAboutTheOtherQuestions_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("said"); // "": nothing asked
    QTest::addColumn<QStringList>("left");
    QTest::newRow("the only question, without text") << QStringList{""} << 0 << "" << QStringList{};
    QTest::newRow("a question without text among others")
        << QStringList{"Первый", " ", "Третий"} << 1 << "" << QStringList{"Первый", "Третий"};
    // The deletion touches no other question: the save asks about those.
    QTest::newRow("another one without text")
        << QStringList{"Первый", "Второй", ""} << 0 << "" << QStringList{"Второй", ""};
    QTest::newRow("one of the deleted one's text")
        << QStringList{"Первый", "Второй", "Первый"} << 0
        << "У вопроса 3 тот же текст, что у удаляемого: он будет удалён вместе с ним."
        << QStringList{"Второй"};
}

void EditorCommandsTest::deleteAsksOnlyAboutTheOtherQuestions() {
    QFETCH(QStringList, texts);
    QFETCH(int, deleted);
    QFETCH(QString, said);
    QFETCH(QStringList, left);
    m_form->OpenPath(writeFile("test.qva", numbered(int(texts.size()))));
    for (int i = 0; i < texts.size(); ++i) {
        choose(i);
        replaceText(box("QName"), texts[i]);
    }
    // Typing left the last question selected, so the one to delete must be chosen again.
    choose(deleted);

    ModalAnswers::Seen asked;
    QList<ModalAnswers::Answer> given;
    // When said is empty the queue is empty too, and the deletion must go through without a
    // dialog.
    if (!said.isEmpty())
        given << press(QMessageBox::Yes, &asked);
    ModalAnswers answers(given);
    QTest::mouseClick(control<QPushButton>(m_form.get(), "DeleteQuestion"), Qt::LeftButton);
    QVA_VERIFY_ANSWERED(answers);
    // Compared whole, so the message can list no fault beyond the expected one.
    if (!said.isEmpty())
        QCOMPARE(asked.text, said + QStringLiteral("\n\nУдалить вопрос всё равно?"));
    QCOMPARE(entries(), left);
}

// Goes through refusal and consent twice: first for a name typed in full, where Qt's dialog asks,
// then for a name that exists only once the extension is added, where the Editor has to ask.
void EditorCommandsTest::saveAsOntoAnExistingFileAsksBeforeReplacingIt() {
    const QString other = writeFile("other.qva", numbered(1, "Чужой"));
    const QByteArray theirs = readBytes(other);
    m_form->OpenPath(writeFile("mine.qva", numbered(2)));

    // Qt's own dialog asks; "No" goes back to the dialog, which is then cancelled.
    {
        // Three replies: the name, No to replacing, and closing the file dialog, which is open
        // again after the No.
        ModalAnswers answers({typePath(other), press(QMessageBox::No),
                              [](QWidget* modal) { ModalAnswers::closeModal(modal); }});
        trigger("SaveFileAsMenu");
        QVA_VERIFY_ANSWERED(answers);
    }
    QCOMPARE(readBytes(other), theirs);
    QCOMPARE(shownPath(m_form.get()), path("mine.qva"));

    {
        ModalAnswers answers({typePath(other), press(QMessageBox::Yes)});
        trigger("SaveFileAsMenu");
        QVA_VERIFY_ANSWERED(answers);
    }
    QCOMPARE(readBack(other).QuestionNames, texts(numbered(2)));
    // The replaced file is not lost: its former contents become the backup next to it.
    QCOMPARE(readBytes(other + ".bak"), theirs);
    QCOMPARE(shownPath(m_form.get()), other);

    // Typed without its extension, the name the Editor completes is asked about too.
    const QString completed = writeFile("third.QVA", numbered(1, "Третий"));
    const QByteArray third = readBytes(completed);
    ModalAnswers::Seen asked;
    {
        // Here No ends the command: unlike after Qt's own question, no further dialog follows that
        // would need a reply.
        ModalAnswers answers({typePath(path("third")), press(QMessageBox::No, &asked)});
        trigger("SaveFileAsMenu");
        QVA_VERIFY_ANSWERED(answers);
    }
    QCOMPARE(asked.text, QStringLiteral("Файл «%1» уже существует. Заменить его?")
                             .arg(QDir::toNativeSeparators(completed)));
    QCOMPARE(readBytes(completed), third);
    QCOMPARE(shownPath(m_form.get()), other);
    {
        ModalAnswers answers({typePath(path("third")), press(QMessageBox::Yes)});
        trigger("SaveFileAsMenu");
        QVA_VERIFY_ANSWERED(answers);
    }
    QCOMPARE(readBack(completed).QuestionNames, texts(numbered(2)));
    QCOMPARE(shownPath(m_form.get()), completed);
}

void EditorCommandsTest::backupThatCannotBeMadeAsksBeforeSaving_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Да: saved without it") << int(QMessageBox::Yes);
    QTest::newRow("Нет: nothing written") << int(QMessageBox::No);
}

void EditorCommandsTest::backupThatCannotBeMadeAsksBeforeSaving() {
    QFETCH(int, answer);
    const QString file = writeFile("test.qva", numbered(2));
    const QByteArray before = readBytes(file);
    // A folder under the backup's name stands in the way of creating the backup, while the
    // question file itself can still be written.
    QVERIFY(QDir().mkpath(file + ".bak"));
    m_form->OpenPath(file);
    choose(1);
    QTest::keyClick(this->answer(0), Qt::Key_End);
    typeText(this->answer(0), " правка");

    ModalAnswers::Seen asked;
    ModalAnswers answers({press(QMessageBox::StandardButton(answer), &asked)});
    trigger("SaveFileMenu");
    QVA_VERIFY_ANSWERED(answers);
    // Only the beginning and the end are compared; the cause named between them is left open.
    QVERIFY2(asked.text.startsWith(QStringLiteral("Резервная копия не создана: %1.bak: ")
                                       .arg(QDir::toNativeSeparators(file))),
             qPrintable(asked.text));
    QVERIFY(asked.text.endsWith(QStringLiteral(". Сохранить файл без неё?")));
    QCOMPARE(asked.icon, QMessageBox::Question);

    QVERIFY(QFileInfo(file + ".bak").isDir());
    // The edit went to the first answer of row 1, hence "Вопрос 2 1 правка". After Нет neither the
    // file nor the unsaved state has changed, so the edit is still there to be saved.
    if (answer == QMessageBox::Yes) {
        QCOMPARE(readBack(file).Answers0.value(1), QStringLiteral("Вопрос 2 1 правка"));
        QVERIFY(!m_form->isWindowModified());
    } else {
        QCOMPARE(readBytes(file), before);
        QVERIFY(m_form->isWindowModified());
    }
}

// The folder and the FIFO share one reason, as neither is a regular file; the size has its own.
void EditorCommandsTest::fileThatCannotBeReadIsRefusedAndChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder.qva"
                              << "это не файл, а папка или устройство";
    QTest::newRow("a FIFO") << "fifo.qva"
                            << "это не файл, а папка или устройство";
    QTest::newRow("above the size a question file can have")
        << "huge.qva"
        << "файл слишком велик для файла с вопросами";
}

void EditorCommandsTest::fileThatCannotBeReadIsRefusedAndChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // All three obstacles are made in every row, and the row's name picks the one to open.
    QVERIFY(QDir().mkpath(path("folder.qva")));
    // An ordinary open of a FIFO for reading waits until something writes to it, so without a
    // refusal beforehand this row would hang.
    QCOMPARE(::mkfifo(QFile::encodeName(path("fifo.qva")).constData(), 0600), 0);
    QFile huge(path("huge.qva"));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(300) << 20)); // sparse
    huge.close();
    const QString file = writeFile("current.qva", numbered(3));
    openThroughDialog(file);
    choose(1);
    // Leaves unsaved work in the window. The single reply queued below then also shows that the
    // refusal comes without a question about saving first.
    typeText(answer(0), " правка");
    const FourAnswerColumns set = documentSet();

    // As the open dialog hands it over (the dialog itself would enter a folder).
    ModalAnswers::Seen told;
    ModalAnswers answers({press(QMessageBox::Ok, &told)});
    m_form->OpenPath(path(name));
    QVA_VERIFY_ANSWERED(answers);
    QCOMPARE(told.icon, QMessageBox::Critical);
    // Both values go in with one arg() call, so a percent sign in the path cannot be taken for the
    // second placeholder.
    QCOMPARE(told.text, QStringLiteral("Файл с вопросами не открыт: %1: %2.")
                            .arg(QDir::toNativeSeparators(path(name)), reason));

    QCOMPARE(shownPath(m_form.get()), file);
    QCOMPARE(entries(), texts(numbered(3)));
    // The document must still hold the unsaved edit of the current file, along with its path, list
    // and selection.
    QCOMPARE(documentSet().Answers0, set.Answers0);
    QCOMPARE(list()->currentIndex(), 1);
    QVERIFY(m_form->isWindowModified());
}

void EditorCommandsTest::longTextsAreKeptWhole_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("editable");
    QTest::newRow("40,000 characters: beyond a box's default limit") << 40'000 << true;
    QTest::newRow("150,000 characters: shown cut and read-only") << 150'000 << false;
}

void EditorCommandsTest::longTextsAreKeptWhole() {
    QFETCH(int, length);
    QFETCH(bool, editable);
    QString longText;
    // The words are numbered, so a piece that is lost, repeated or moved changes the text and not
    // merely its length.
    for (int i = 0; longText.size() < length; ++i)
        longText += QStringLiteral("слово%1 ").arg(i);
    // Leaves room for one last character, so the result has exactly the wanted length: 39,999 and
    // 1 for the row of 40,000.
    longText.truncate(length - 1);
    longText += QChar(u'я'); // a blank at the end would be trimmed, as the file format does
    FileQuestion q = question("Короткий");
    q.answers[2] = longText;
    const QString file = writeFile("long.qva", {question("Первый"), q, question("Третий")});
    openThroughDialog(file);
    choose(1);

    // Checks the document before the box, so a text cut while reading is told from one cut only
    // for display.
    QCOMPARE(documentSet().Answers2[1].size(), length);
    QCOMPARE(answer(2)->isReadOnly(), !editable);
    if (editable) {
        QCOMPARE(answer(2)->text().size(), length);
        QCOMPARE(answer(2)->text(), longText);
        QVERIFY(answer(2)->toolTip().isEmpty());
        // Typed at its end, the text grows past every default limit.
        QTest::keyClick(answer(2), Qt::Key_End, Qt::ControlModifier);
        typeText(answer(2), "!");
        longText += "!";
    } else {
        // The box shows only the beginning, while its tooltip gives the full length.
        QCOMPARE(answer(2)->text(), longText.left(Editor::Form1::LongestShownText));
        QVERIFY2(answer(2)->toolTip().contains(QString::number(length)),
                 qPrintable(answer(2)->toolTip()));
        // The box is read-only, so this key must have no effect; longText is left as it was, and
        // the comparison below would reveal an added "!".
        typeText(answer(2), "!");
        typeText(answer(0), " правка"); // a change elsewhere, so the save has work to do
    }
    QCOMPARE(documentSet().Answers2[1], longText);
    // Leaving a question stores its boxes back, so going away and returning would put a cut text
    // into the document if the shown part were taken for the whole.
    choose(0);
    choose(1);
    trigger("SaveFileMenu");
    QCOMPARE(readBack(file).Answers2.value(1), longText);
    // A short text shown in the same box afterwards is editable again.
    choose(0);
    // Read-only state and tooltip belong to the text shown and not to the box, so both must be
    // gone once the first question's short answer appears.
    QVERIFY(!answer(2)->isReadOnly());
    QVERIFY(answer(2)->toolTip().isEmpty());
}

// Supplies main() with an application object and runs the slots of the class. The moc output is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(EditorCommandsTest)
#include "tst_editorcommands.moc"
