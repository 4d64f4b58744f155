/*
 * Keeps the test as three parallel lists, of questions, unmarked flags and several-right flags,
 * which must have the same length and order at all times. Edits by place change the three
 * together, adjust the selection where places shift, set the changed flag and then signal, so that
 * listeners see the finished state. Reading a file goes through takeRead(), which rebuilds all
 * three; that path and save() send no signal about the list, so the caller has to refresh its view
 * and deal with the undo history, whose steps name questions by place.
 */
#include "editordocument.h"

#include "backup.h"
#include "questionfile.h"
#include "questionfilewriter.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace Editor {

namespace {

// Gives only the starting value: afterwards the list's flag stands by itself, so a question may
// allow several right answers while it has one marked.
QList<bool> severalRightOf(const QList<Question>& questions) {
    QList<bool> several;
    several.reserve(questions.size());
    for (const Question& q : questions)
        several.append(q.severalRight());
    return several;
}

} // namespace

EditorDocument::EditorDocument(QObject* parent) : QObject(parent) {}

// That the right answer is still unmarked is no part of a Question; whoever adds the blank passes
// that flag along.
Question EditorDocument::blankQuestion() {
    Question blank;
    blank.answers = QStringList(WindowsToolsAnswers);
    blank.rightAnswers = AnswerIndexes::of(0);
    return blank;
}

const Question& EditorDocument::question(int index) const {
    // Static, so that the reference returned for an index outside the list stays valid.
    static const Question none;
    return index >= 0 && index < count() ? m_questions[index] : none;
}

QStringList EditorDocument::texts() const {
    QStringList all;
    all.reserve(count());
    for (const Question& q : m_questions)
        all.append(q.text);
    return all;
}

void EditorDocument::addQuestions(const QList<Question>& questions, const QList<bool>& unmarked) {
    if (questions.isEmpty())
        return;
    // Taken before the append: two questions added to three are announced as first 3, count 2.
    const int first = count();
    append(questions, unmarked);
    emit questionsAdded(first, int(questions.size()));
}

void EditorDocument::append(const QList<Question>& questions, const QList<bool>& unmarked) {
    m_questions.append(questions);
    // value() gives false past the end, so a short or empty unmarked list still yields one flag
    // for each question.
    for (qsizetype i = 0; i < questions.size(); ++i)
        m_unmarked.append(unmarked.value(i));
    m_severalRight.append(severalRightOf(questions));
    setModified(true);
}

EditorDocument::Entry EditorDocument::entryAt(int index) const {
    return {question(index), isUnmarked(index), severalRight(index)};
}

void EditorDocument::replace(int index, const Entry& entry) {
    if (index < 0 || index >= count())
        return;
    m_questions[index] = entry.question;
    m_unmarked[index] = entry.unmarked;
    m_severalRight[index] = entry.severalRight;
    setModified(true);
    emit questionReplaced(index);
}

// A selection at or after the place moves with its question: with 2 selected, three entries put in
// at 2 make it 5. With none selected, -1 is below the clamped place and stays.
void EditorDocument::insert(int at, const QList<Entry>& entries) {
    at = std::clamp(at, 0, count());
    insertEntries(at, entries);
    if (m_selected >= at)
        m_selected += int(entries.size());
    setModified(true);
    emit questionsInserted(at, int(entries.size()));
}

// Leaves the selection, the changed flag and the signals to the caller, since insert() and move()
// treat the selection differently.
void EditorDocument::insertEntries(int at, const QList<Entry>& entries) {
    int i = at;
    for (const Entry& entry : entries) {
        m_questions.insert(i, entry.question);
        m_unmarked.insert(i, entry.unmarked);
        m_severalRight.insert(i, entry.severalRight);
        ++i;
    }
}

// Copies all entries before removing the first, because the indexes refer to the list as it was.
// They must ascend and lie within the list.
QList<EditorDocument::Entry> EditorDocument::take(const QList<int>& indexes) {
    QList<Entry> taken;
    for (const int index : indexes)
        taken.append(entryAt(index));
    leaveOut(indexes);
    setModified(true);
    emit questionsTaken(indexes);
    return taken;
}

// to is the place the question has afterwards, counted with it taken out: move(0, 2) turns A B C D
// into B C A D. B, if selected at 1, is then selected at 0.
void EditorDocument::move(int from, int to) {
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    const QList<Entry> moving = {entryAt(from)};
    // Worked out on a copy, because leaveOut() below treats the question as deleted and shifts
    // m_selected by its own rule; the copy is stored once the question is back.
    int selected = m_selected;
    if (selected == from)
        selected = to; // the selection goes with the question
    else if (from < selected && selected <= to)
        --selected;
    else if (to <= selected && selected < from)
        ++selected;
    leaveOut({from});
    insertEntries(to, moving);
    m_selected = selected;
    setModified(true);
    emit questionMoved(from, to);
}

void EditorDocument::select(int index) {
    m_selected = index >= 0 && index < count() ? index : -1;
}

bool EditorDocument::renameSelected(const QString& text) {
    if (m_selected < 0 || m_questions[m_selected].text == text)
        return false;
    m_questions[m_selected].text = text;
    setModified(true);
    return true;
}

bool EditorDocument::setSelectedAnswer(int slot, const QString& text) {
    if (m_selected < 0 || slot < 0 || slot >= m_questions[m_selected].answers.size() ||
        m_questions[m_selected].answers[slot] == text)
        return false;
    m_questions[m_selected].answers[slot] = text;
    setModified(true);
    return true;
}

bool EditorDocument::setSelectedRightAnswer(int slot, Choice choice) {
    if (m_selected < 0)
        return false;
    if (choice == Choice::ByUser)
        m_unmarked[m_selected] = false; // the user's choice, even of the answer stored already
    Question& question = m_questions[m_selected];
    const AnswerIndexes chosen = AnswerIndexes::of(slot);
    // An unread text counts as a difference even if the slot matches, so a choice replaces it with
    // that slot.
    if (!question.unreadRightAnswer && question.rightAnswers == chosen)
        return false;
    question.rightAnswers = chosen;
    question.unreadRightAnswer.reset();
    if (choice == Choice::ByUser)
        setModified(true); // a blank shown as answer 1 is no change
    return true;
}

bool EditorDocument::setSelectedAnswersFixed(bool fixed) {
    if (m_selected < 0 || m_questions[m_selected].fixed == fixed)
        return false;
    m_questions[m_selected].fixed = fixed;
    setModified(true);
    return true;
}

// Goes through append(), not addQuestions(), so questionsAdded is not emitted and the undo history
// records no step from it.
void EditorDocument::addQuestion() {
    append({blankQuestion()}, {true});
    m_selected = count() - 1;
}

void EditorDocument::newFile() {
    m_questions.clear();
    m_unmarked.clear();
    m_severalRight.clear();
    m_selected = -1;
    m_beyondWindowsTools = false;
    m_disk = {};
    setPath(QString());
    setModified(false);
}

// Selected 2 of 3 gives 1, because 3 < 2 + 2; selected 1 of 3 stays 1. The only question gives -1,
// and no selection in a list of two or more gives 0. A place past the new end gives -1.
int EditorDocument::refreshSelection(int selected, int countBefore, int countAfter) {
    int a = std::max(selected, 0);
    if (countBefore < a + 2)
        --a;
    return a >= 0 && a < countAfter ? a : -1;
}

// Sets the lists, the selection and m_beyondWindowsTools; the path, the disk version and the
// changed flag are the caller's. countBefore comes as an argument because the old list is gone
// when the selection is worked out.
void EditorDocument::takeRead(QList<Question> read, int selectedBefore, int countBefore,
                              QList<Question>* replaced) {
    // Handing the old list out lets the caller choose when to free it; otherwise it is freed here.
    if (replaced)
        *replaced = std::exchange(m_questions, std::move(read));
    else
        m_questions = std::move(read);
    m_unmarked = QList<bool>(m_questions.size(), false);
    m_severalRight = severalRightOf(m_questions);
    m_selected = refreshSelection(selectedBefore, countBefore, count());
    m_beyondWindowsTools = !QuestionFileWriter::WindowsToolsHold(m_questions);
}

FileError EditorDocument::open(const QString& path, QList<Question>* replaced) {
    // Taken before the reading: a version saved while it reads is then seen as a change.
    const DiskVersion version = DiskVersion::read(path);
    QuestionFileRead read = ReadQuestionFile(path);
    if (read.error.failed())
        return read.error; // the file and the questions stay
    takeRead(std::move(read.test.questions), m_selected, count(), replaced);
    m_disk = version;
    setPath(path);
    setModified(false);
    return {};
}

// A test without a file has nothing on disk to compare with, so the answer is false.
bool EditorDocument::changedOnDisk(DiskCheck how) const {
    return !m_path.isEmpty() && ChangedOnDisk(m_disk, m_path, how);
}

// Copies what is on disk, not the document's questions. keptPath may be null and is set only on
// success.
FileError EditorDocument::keepDiskVersionBeside(QString* keptPath) const {
    const QString kept = OtherVersionPath(m_path);
    if (FileError failed = CopyWhole(m_path, kept); failed.failed())
        return failed;
    if (keptPath)
        *keptPath = kept;
    return {};
}

SaveCheck EditorDocument::checkSave() const {
    SaveCheck check = CheckSave(texts(), m_unmarked);
    CheckShapes(check, m_questions, m_beyondWindowsTools);
    return check;
}

SaveCheck EditorDocument::checkDelete() const {
    return CheckDelete(texts(), m_selected);
}

// Keeps the selected question selected; when it is left out, the one after it (or the
// new last one) takes its place, as after a deletion.
void EditorDocument::leaveOut(const QList<int>& indexes) {
    if (indexes.isEmpty())
        return;
    // The removed indexes before the selection are counted by binary search, hence the ascending
    // order. With D selected at 3 in A B C D E and 1 and 3 removed, one lies before it: 2, which
    // is E in A C E.
    const auto before = std::lower_bound(indexes.cbegin(), indexes.cend(), m_selected);
    const int selected = m_selected < 0 ? -1 : m_selected - int(before - indexes.cbegin());
    // From the back, so that the indexes still to come keep their meaning.
    for (auto index = indexes.crbegin(); index != indexes.crend(); ++index) {
        m_questions.removeAt(*index);
        m_unmarked.removeAt(*index);
        m_severalRight.removeAt(*index);
    }
    // When the last question went, the new last one is taken; an emptied list gives -1.
    m_selected = std::min(selected, count() - 1);
}

FileStore::SaveOutcome EditorDocument::save(const QString& path,
                                            const FileStore::SaveWithoutBackup& saveWithoutBackup) {
    // Made before the list changes, because its indexes refer to the list as written and are used
    // for leaving questions out below.
    const SaveCheck check = checkSave();
    FileStore::SaveOutcome saved = FileStore::SaveQuestions(path, m_questions, saveWithoutBackup);
    if (!saved.written())
        return saved;
    // What the teacher sees is what the students get: the questions the file left out
    // leave the list, and the right answers stand as saved.
    leaveOut(check.withoutText);
    // Questions of the same text are still separate entries here; reread() is what shows them as
    // the file holds them.
    m_unmarked.fill(false);
    m_beyondWindowsTools = !QuestionFileWriter::WindowsToolsHold(m_questions);
    // Read after the write, so that the document's own save is not later taken for someone else's
    // version.
    m_disk = DiskVersion::read(path);
    setPath(path);
    setModified(false);
    return saved;
}

FileError EditorDocument::reread(QList<Question>* replaced) {
    // Kept because takeRead() overwrites m_selected: for a single question refreshSelection(0, 1,
    // 1) gives -1, and the 0 is put back below.
    const int selected = m_selected;
    QuestionFileRead read = ReadQuestionFile(m_path);
    if (read.error.failed())
        return read.error; // written, but not readable now: the document keeps what it had
    takeRead(std::move(read.test.questions), selected, count(), replaced);
    // A single question would be left unselected: keep the one being edited.
    if (m_selected < 0 && selected >= 0 && selected < count())
        m_selected = selected;
    return {};
}

FileError EditorDocument::deleteSelected() {
    // What the file does not hold stays with each question: same-text questions merge
    // with the last one's values, and so with its flags.
    QHash<QString, bool> unmarkedByName;
    QHash<QString, bool> severalByName;
    for (int i = 0; i < count(); ++i) {
        // Keyed by section name, because the questions read back are looked up by the text they
        // come back with. A later insert under the same name overwrites the earlier one, so the
        // last question's flags win.
        const QString name = QuestionSectionName(m_questions[i].text);
        unmarkedByName.insert(name, m_unmarked[i]);
        severalByName.insert(name, m_severalRight[i]);
    }
    // Taken before takeRead() replaces the list, as the selection rule needs the old length.
    const int countBefore = count();
    QuestionFileRead read = FileStore::DeleteQuestion(m_questions, m_selected);
    if (read.error.failed())
        return read.error;
    takeRead(std::move(read.test.questions), m_selected, countBefore);
    // takeRead() has just marked every question and derived the several-right flags anew. A
    // question with check boxes but one right answer may read back as false; the flag remembered
    // by name keeps its check boxes.
    for (int i = 0; i < count(); ++i) {
        m_unmarked[i] = unmarkedByName.value(m_questions[i].text);
        m_severalRight[i] = m_severalRight[i] || severalByName.value(m_questions[i].text);
    }
    setModified(true);
    return {};
}

// Signals real changes only, and after storing the value, so that a listener asking isModified()
// gets the new state.
void EditorDocument::setModified(bool modified) {
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

// Saving to or reopening the same path emits nothing.
void EditorDocument::setPath(const QString& path) {
    if (m_path == path)
        return;
    m_path = path;
    emit pathChanged(path);
}

} // namespace Editor
