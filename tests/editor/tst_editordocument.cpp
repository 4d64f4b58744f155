// The test being edited, without a window: the checks before a save, what a save and a
// deletion leave in the list, the selection, and when the test counts as changed.

#include "editordocument.h"
#include "editortestsupport.h"
#include "questionfile.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace EditorTest;
using Editor::EditorDocument;

// Drives an EditorDocument directly and compares its list, selection, path and changed flag after
// edits, saves, deletions and reads. The documents are filled in two ways: open() writes a real
// question file and reads it back, while addTo() puts questions in memory only and so can also
// carry unmarked right answers. Qt Test runs init() before every test and every data row, so no
// row sees the document or the directory of the one before. Positions are zero-based throughout,
// except in the strings numbers() builds for the expected columns of the save check.
class EditorDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void saveChecksWhatTheFileWouldHide_data();
    void saveChecksWhatTheFileWouldHide();
    void saveLeavesOutQuestionsWithoutTextAndMarksTheRest();
    void aFailedSaveChangesNothing();
    void onlyTheUsersChoiceMarksARightAnswer();
    void changedStateFollowsEveryEdit_data();
    void changedStateFollowsEveryEdit();
    void selectionAfterDelete_data();
    void selectionAfterDelete();
    void deletionKeepsWhatTheFileDoesNotHold();
    void selectionAfterReading_data();
    void selectionAfterReading();
    void questionsAreAddedAndReadWhole();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // The questions, as read from a file, in a fresh document.
    void open(const QStringList& texts);

    // Declared before the document, so when the test object goes away the document is destroyed
    // first and its directory after it. QTemporaryDir deletes its folder on destruction, so
    // nothing written by a test outlives the next init().
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<EditorDocument> m_document;
};

namespace {

// A question to add, and whether its right answer was never chosen.
struct Added {
    Question question;
    // Travels beside the question rather than in it: addQuestions() takes the flags as a second
    // list.
    bool unmarked = false;
};

// The answers are numbered after the text, so "Третий" gets "Третий 1" to "Третий 4" and a
// misplaced answer shows whose it was. The right answer is stored as "2", unlike the "1" that
// open() writes, which tells added questions from read ones.
Added question(const QString& text, bool unmarked = false) {
    Added added;
    added.question.text = text;
    for (int slot = 0; slot < 4; ++slot)
        added.question.answers.append(QStringLiteral("%1 %2").arg(text).arg(slot + 1));
    added.question.rightAnswers = AnswerIndexes::of(2);
    added.unmarked = unmarked;
    return added;
}

// The two lists are matched by position, so both must grow in the same pass. Everything goes in
// with a single addQuestions() call, on which the tests that count signals depend.
void addTo(EditorDocument& document, const QList<Added>& added) {
    QList<Question> questions;
    QList<bool> unmarked;
    for (const Added& one : added) {
        questions.append(one.question);
        unmarked.append(one.unmarked);
    }
    document.addQuestions(questions, unmarked);
}

// Turns zero-based indexes into the one-based form of the data tables: {3, 4} becomes "4,5", and
// an empty list becomes an empty string, which is how a row says that nothing was found.
QString numbers(const QList<int>& indexes) {
    QStringList shown;
    for (const int index : indexes)
        shown << QString::number(index + 1);
    return shown.join(',');
}

} // namespace

void EditorDocumentTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(path("temp")));
    // The variable belongs to the whole process and still names the former test's directory, so it
    // has to be set again here, and before the document is made.
    qputenv("TEMP", path("temp").toLocal8Bit());
    m_document = std::make_unique<EditorDocument>();
}

void EditorDocumentTest::open(const QStringList& texts) {
    QList<FileQuestion> questions;
    for (const QString& text : texts)
        questions.append({text, {text + " 1", text + " 2", text + " 3", text + " 4"}, "1"});
    // The file name is the same on every call, so a second open() in one test overwrites the first
    // file. A QVERIFY that fails here leaves only this helper; the calling test goes on, though it
    // is already recorded as failed.
    QVERIFY(writeBytes(path("test.qva"), questionFileBytes(questions)));
    QVERIFY(!m_document->open(path("test.qva")).failed());
}

void EditorDocumentTest::saveChecksWhatTheFileWouldHide_data() {
    QTest::addColumn<QStringList>("texts"); // "?" at the end: added, right answer unmarked
    QTest::addColumn<QString>("withoutText");
    QTest::addColumn<QString>("sameText");
    QTest::addColumn<QString>("caseTwins");
    QTest::addColumn<QString>("unmarked");
    QTest::newRow("nothing") << QStringList{"a", "b"} << ""
                             << ""
                             << ""
                             << "";
    // "Нет?" loses its mark and becomes an unmarked "Нет", so questions 4 and 5 have the same text
    // and 4 is also reported as unmarked. Question 2 is empty, and 1 and 3 differ only in case.
    // One question can thus appear under two kinds.
    QTest::newRow("each kind once") << QStringList{"Да", "", "да", "Нет?", "Нет"} << "2"
                                    << "4,5"
                                    << "1,3"
                                    << "4";
}

void EditorDocumentTest::saveChecksWhatTheFileWouldHide() {
    QFETCH(QStringList, texts);
    QFETCH(QString, withoutText);
    QFETCH(QString, sameText);
    QFETCH(QString, caseTwins);
    QFETCH(QString, unmarked);
    QList<Added> questions;
    for (QString text : texts) {
        const bool added = text.endsWith('?');
        // The loop takes each text by value because this shortens it; chop(0) leaves a text
        // without the mark as it was.
        text.chop(added ? 1 : 0);
        questions.append(question(text, added));
    }
    addTo(*m_document, questions);
    const Editor::SaveCheck check = m_document->checkSave();
    QCOMPARE(numbers(check.withoutText), withoutText);
    // value(0) yields an empty list when there are no groups, where indexing would be out of
    // range. Only the first group is compared, so a row can describe one group of each kind.
    QCOMPARE(numbers(check.sameText.value(0)), sameText);
    QCOMPARE(numbers(check.caseTwins.value(0)), caseTwins);
    QCOMPARE(numbers(check.unmarked), unmarked);
}

void EditorDocumentTest::saveLeavesOutQuestionsWithoutTextAndMarksTheRest() {
    // A text of one space must count as no text, just like the empty one, so the save drops
    // positions 1 and 3 and keeps 0, 2 and 4.
    addTo(*m_document, {question("Первый"), question(" "), question("Третий", true), question(""),
                        question("Пятый")});
    m_document->select(3); // left out: the one after it takes its place
    QSignalSpy pathShown(m_document.get(), &EditorDocument::pathChanged);

    const QString file = path("saved.qva");
    QVERIFY(m_document->save(file).written());
    QCOMPARE(m_document->texts(), QStringList({"Первый", "Третий", "Пятый"}));
    // The question from position 2 is now at 1, and its answers must have moved with it.
    QCOMPARE(m_document->answer(1, 0), QStringLiteral("Третий 1"));
    // Position 3 was selected and dropped; the question after it, formerly at 4, is now at 2.
    QCOMPARE(m_document->selected(), 2);
    QVERIFY(m_document->checkSave().clean()); // nothing left to ask about
    QCOMPARE(m_document->path(), file);
    QCOMPARE(pathShown.count(), 1);
    QVERIFY(!m_document->isModified());
    QCOMPARE(FourAnswerColumns::of(ReadQuestionFile(file).test).QuestionNames, m_document->texts());

    // Reads from the path that the save has just set, so this also shows that the document and its
    // file agree.
    QVERIFY(!m_document->reread().failed());
    QCOMPARE(m_document->texts(), QStringList({"Первый", "Третий", "Пятый"}));
}

void EditorDocumentTest::aFailedSaveChangesNothing() {
    addTo(*m_document, {question("Первый", true), question("")});
    // A directory with the target's name makes the write fail. The document must then keep its
    // blank question, its unmarked flag, its empty path and its changed state, since a save may
    // tidy the list only once the file is written.
    QVERIFY(QDir().mkpath(path("folder.qva")));
    QVERIFY(m_document->save(path("folder.qva")).error.failed());
    QCOMPARE(m_document->count(), 2);
    QVERIFY(m_document->isUnmarked(0));
    QCOMPARE(m_document->path(), QString());
    QVERIFY(m_document->isModified());
}

void EditorDocumentTest::onlyTheUsersChoiceMarksARightAnswer() {
    open({"Первый"});
    QVERIFY(!m_document->isUnmarked(0)); // read from a file
    m_document->addQuestion();
    QCOMPARE(m_document->selected(), 1);
    QCOMPARE(m_document->rightAnswer(1), QStringLiteral("0"));
    QVERIFY(m_document->isUnmarked(1));
    // Showing an answer in the window is not a choice, so the flag must survive it; otherwise
    // merely looking at a new question would mark it.
    m_document->setSelectedRightAnswer(0, EditorDocument::Choice::Shown);
    QVERIFY(m_document->isUnmarked(1));
    // The stored answer is already "0", so the call returns false, yet the flag is cleared. The
    // return value therefore does not tell whether the question was marked.
    QVERIFY(!m_document->setSelectedRightAnswer(0, EditorDocument::Choice::ByUser));
    QVERIFY(!m_document->isUnmarked(1)); // chosen, though the stored answer stays
}

void EditorDocumentTest::changedStateFollowsEveryEdit_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("changed");
    QTest::newRow("rename") << "rename" << true;
    QTest::newRow("rename to the same text") << "same text" << false;
    QTest::newRow("an answer") << "answer" << true;
    QTest::newRow("the right answer, chosen") << "right answer" << true;
    QTest::newRow("a blank right answer shown as answer 1") << "shown" << false;
    QTest::newRow("add") << "add" << true;
    QTest::newRow("add questions") << "add questions" << true;
    QTest::newRow("delete") << "delete" << true;
    QTest::newRow("an edit with nothing selected") << "no selection" << false;
}

void EditorDocumentTest::changedStateFollowsEveryEdit() {
    QFETCH(QString, edit);
    QFETCH(bool, changed);
    // The first question has a blank right answer, which the "shown" row needs: displaying it as
    // answer 1 must not count as an edit.
    QVERIFY(
        writeBytes(path("test.qva"), questionFileBytes({{"Первый", {"1", "2", "3", "4"}, ""},
                                                        {"Второй", {"1", "2", "3", "4"}, "1"}})));
    QVERIFY(!m_document->open(path("test.qva")).failed());
    m_document->select(edit == "no selection" ? -1 : 0);
    // Created after the opening and the selection, so it counts only what the edit itself reports.
    QSignalSpy reported(m_document.get(), &EditorDocument::modifiedChanged);
    if (edit == "rename" || edit == "no selection")
        m_document->renameSelected(QStringLiteral("Новый"));
    else if (edit == "same text")
        m_document->renameSelected(QStringLiteral("Первый"));
    else if (edit == "answer")
        m_document->setSelectedAnswer(2, QStringLiteral("другой"));
    else if (edit == "right answer")
        m_document->setSelectedRightAnswer(3, EditorDocument::Choice::ByUser);
    else if (edit == "shown")
        m_document->setSelectedRightAnswer(0, EditorDocument::Choice::Shown);
    else if (edit == "add")
        m_document->addQuestion();
    else if (edit == "add questions")
        addTo(*m_document, {question("Третий")});
    else if (edit == "delete")
        QVERIFY(!m_document->deleteSelected().failed());
    QCOMPARE(m_document->isModified(), changed);
    // One edit gives exactly one signal, and an edit that changes nothing gives none.
    QCOMPARE(reported.count(), changed ? 1 : 0);

    // Opening, saving and "Создать" leave a test with nothing changed.
    if (changed) {
        QVERIFY(m_document->save(path("test.qva")).written());
        QVERIFY(!m_document->isModified());
        // The save has just cleared the changed state, so without another edit the check after
        // newFile() would hold whatever newFile() did.
        m_document->renameSelected(QStringLiteral("Ещё"));
        m_document->newFile();
        QVERIFY(!m_document->isModified());
        QCOMPARE(m_document->count(), 0);
        QCOMPARE(m_document->path(), QString());
    }
}

void EditorDocumentTest::selectionAfterDelete_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("first") << QStringList{"A", "B", "C"} << 0 << QStringList{"B", "C"} << 0;
    QTest::newRow("middle") << QStringList{"A", "B", "C"} << 1 << QStringList{"A", "C"} << 1;
    // No question follows the deleted one, so the selection steps back from 2 to 1; in the rows
    // above it keeps its number and lands on the next question.
    QTest::newRow("last") << QStringList{"A", "B", "C"} << 2 << QStringList{"A", "B"} << 1;
    QTest::newRow("only") << QStringList{"A"} << 0 << QStringList{} << -1;
    // Deletion goes by text: both "A" go, at 0 and 2, and "B" moves up to 0.
    QTest::newRow("with its twin")
        << QStringList{"A", "B", "A", "C"} << 0 << QStringList{"B", "C"} << 0;
}

void EditorDocumentTest::selectionAfterDelete() {
    QFETCH(QStringList, texts);
    QFETCH(int, selected);
    QFETCH(QStringList, left);
    QFETCH(int, selectedAfter);
    for (const QString& text : texts)
        addTo(*m_document, {question(text)});
    m_document->select(selected);
    QVERIFY(!m_document->deleteSelected().failed());
    QCOMPARE(m_document->texts(), left);
    QCOMPARE(m_document->selected(), selectedAfter);
}

void EditorDocumentTest::deletionKeepsWhatTheFileDoesNotHold() {
    addTo(*m_document, {question("A"), question("B"), question("C", true), question("B", true)});
    // "C" marked with check boxes, one of them checked: a mode the file does not hold.
    EditorDocument::Entry several = m_document->entryAt(2);
    several.severalRight = true;
    // The entry was edited as a local copy, so it has to be put back for the document to see the
    // mode.
    m_document->replace(2, several);
    m_document->select(0);
    QVERIFY(!m_document->deleteSelected().failed());
    QCOMPARE(m_document->texts(), QStringList({"B", "C"}));
    // The two "B" merged with the later one's values, its flag included.
    QVERIFY(m_document->isUnmarked(0));
    // "C" moved from position 2 to 1 when "A" went, and its flag and its check box mode must
    // follow it there.
    QVERIFY(m_document->isUnmarked(1));
    QVERIFY(!m_document->severalRight(0));
    QVERIFY(m_document->severalRight(1));
}

void EditorDocumentTest::selectionAfterReading_data() {
    QTest::addColumn<int>("before"); // questions before
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("after"); // questions in the file read
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("nothing selected: the first") << 4 << -1 << 3 << 0;
    QTest::newRow("nothing before") << 0 << -1 << 3 << -1;
    QTest::newRow("the same position") << 5 << 1 << 2 << 1;
    QTest::newRow("past the new end") << 5 << 3 << 2 << -1;
    // Position 2 still exists in the new file, but a selection on the last of the old questions
    // moves up by one, to 1. Compare the row "the same position", where 1 of 5 was not the last
    // and stays 1.
    QTest::newRow("the last one: one up") << 3 << 2 << 3 << 1;
}

void EditorDocumentTest::selectionAfterReading() {
    QFETCH(int, before);
    QFETCH(int, selected);
    QFETCH(int, after);
    QFETCH(int, selectedAfter);
    QStringList texts;
    for (int i = 0; i < before; ++i)
        texts << QStringLiteral("Старый %1").arg(i + 1);
    open(texts);
    m_document->select(selected);
    texts.clear();
    for (int i = 0; i < after; ++i)
        texts << QStringLiteral("Новый %1").arg(i + 1);
    // The second read goes into the same document, so the selection made above is the one carried
    // over. The new texts differ from the old ones, which proves that the list was replaced.
    open(texts);
    QCOMPARE(m_document->selected(), selectedAfter);
    QCOMPARE(m_document->texts(), texts);
}

void EditorDocumentTest::questionsAreAddedAndReadWhole() {
    open({"Первый"});
    QSignalSpy added(m_document.get(), &EditorDocument::questionsAdded);
    m_document->select(0);
    addTo(*m_document, {question("Второй"), question("Третий", true)});
    QCOMPARE(added.count(), 1);
    // One question was there before, so the first new one is at index 1; both additions are
    // reported by one signal.
    QCOMPARE(added[0], QVariantList({1, 2}));
    QCOMPARE(m_document->selected(), 0); // the selection stays

    const QList<Question> all = m_document->questions();
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[0].text, QStringLiteral("Первый"));
    QCOMPARE(StoredRightAnswer(all[0]), QStringLiteral("1"));
    QCOMPARE(all[2].answers[3], QStringLiteral("Третий 4"));
    QCOMPARE(StoredRightAnswer(all[2]), QStringLiteral("2"));
    QVERIFY(m_document->isUnmarked(2));
    QVERIFY(m_document->save(path("all.qva")).written());
    // Answers3 holds the fourth answers, counted from zero, so the column shows that read and
    // added questions alike reach the file with their last answer.
    QCOMPARE(FourAnswerColumns::of(ReadQuestionFile(path("all.qva")).test).Answers3,
             QStringList({"Первый 4", "Второй 4", "Третий 4"}));
}

QTEST_MAIN(EditorDocumentTest)
#include "tst_editordocument.moc"
