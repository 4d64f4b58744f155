#include "editordocument.h"

#include "backup.h"
#include "questionfile.h"

#include <QHash>
#include <algorithm>

namespace Editor {

namespace {

QuestionSet& set() {
    return Public::Questions;
}

} // namespace

EditorDocument::EditorDocument(QObject* parent) : QObject(parent) {}

QString EditorDocument::answer(int index, int slot) const {
    return set().answers(slot).value(index);
}

QString EditorDocument::rightAnswer(int index) const {
    return set().RightAnswers.value(index);
}

bool EditorDocument::answersFixed(int index) const {
    return set().answersFixed(index);
}

QList<EditorDocument::Question> EditorDocument::questions() const {
    QList<Question> all;
    all.reserve(count());
    for (int i = 0; i < count(); ++i) {
        Question q;
        q.text = m_texts[i];
        for (int slot = 0; slot < 4; ++slot)
            q.answers[slot] = answer(i, slot);
        q.rightAnswer = rightAnswer(i);
        q.unmarked = isUnmarked(i);
        q.answersFixed = answersFixed(i);
        all.append(q);
    }
    return all;
}

void EditorDocument::addQuestions(const QList<Question>& questions) {
    if (questions.isEmpty())
        return;
    const int first = count();
    append(questions);
    emit questionsAdded(first, int(questions.size()));
}

void EditorDocument::append(const QList<Question>& questions) {
    // Entry i of the set's lists is question i, whatever the set held beyond the list.
    const int first = count();
    for (int slot = 0; slot < 4; ++slot)
        set().answers(slot).resize(first);
    set().RightAnswers.resize(first);
    set().FixedAnswers.resize(first);
    for (const Question& q : questions) {
        m_texts.append(q.text);
        for (int slot = 0; slot < 4; ++slot)
            set().answers(slot).append(q.answers[slot]);
        set().RightAnswers.append(q.rightAnswer);
        set().FixedAnswers.append(q.answersFixed);
        m_unmarked.append(q.unmarked);
    }
    setModified(true);
}

EditorDocument::Question EditorDocument::questionAt(int index) const {
    Question q;
    q.text = m_texts.value(index);
    for (int slot = 0; slot < 4; ++slot)
        q.answers[std::size_t(slot)] = answer(index, slot);
    q.rightAnswer = rightAnswer(index);
    q.unmarked = isUnmarked(index);
    q.answersFixed = answersFixed(index);
    return q;
}

void EditorDocument::replace(int index, const Question& question) {
    if (index < 0 || index >= count())
        return;
    m_texts[index] = question.text;
    m_unmarked[index] = question.unmarked;
    for (int slot = 0; slot < 4; ++slot)
        set().answers(slot)[index] = question.answers[std::size_t(slot)];
    set().RightAnswers[index] = question.rightAnswer;
    if (set().FixedAnswers.size() <= index)
        set().FixedAnswers.resize(count());
    set().FixedAnswers[index] = question.answersFixed;
    setModified(true);
    emit questionReplaced(index);
}

void EditorDocument::insert(int at, const QList<Question>& questions) {
    at = std::clamp(at, 0, count());
    insertQuestions(at, questions);
    if (m_selected >= at)
        m_selected += int(questions.size());
    setModified(true);
    emit questionsInserted(at, int(questions.size()));
}

void EditorDocument::insertQuestions(int at, const QList<Question>& questions) {
    set().FixedAnswers.resize(count());
    for (int slot = 0; slot < 4; ++slot)
        set().answers(slot).resize(count());
    set().RightAnswers.resize(count());
    int i = at;
    for (const Question& q : questions) {
        m_texts.insert(i, q.text);
        m_unmarked.insert(i, q.unmarked);
        for (int slot = 0; slot < 4; ++slot)
            set().answers(slot).insert(i, q.answers[std::size_t(slot)]);
        set().RightAnswers.insert(i, q.rightAnswer);
        set().FixedAnswers.insert(i, q.answersFixed);
        ++i;
    }
}

QList<EditorDocument::Question> EditorDocument::take(const QList<int>& indexes) {
    QList<Question> taken;
    for (const int index : indexes)
        taken.append(questionAt(index));
    leaveOut(indexes);
    setModified(true);
    emit questionsTaken(indexes);
    return taken;
}

void EditorDocument::move(int from, int to) {
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    const QList<Question> moving = {questionAt(from)};
    int selected = m_selected;
    if (selected == from)
        selected = to; // the selection goes with the question
    else if (from < selected && selected <= to)
        --selected;
    else if (to <= selected && selected < from)
        ++selected;
    leaveOut({from});
    insertQuestions(to, moving);
    m_selected = selected;
    setModified(true);
    emit questionMoved(from, to);
}

void EditorDocument::select(int index) {
    m_selected = index >= 0 && index < count() ? index : -1;
}

bool EditorDocument::renameSelected(const QString& text) {
    if (m_selected < 0 || m_texts[m_selected] == text)
        return false;
    m_texts[m_selected] = text;
    setModified(true);
    return true;
}

bool EditorDocument::setSelectedAnswer(int slot, const QString& text) {
    QStringList& answers = set().answers(slot);
    if (m_selected < 0 || m_selected >= answers.size() || answers[m_selected] == text)
        return false;
    answers[m_selected] = text;
    setModified(true);
    return true;
}

bool EditorDocument::setSelectedRightAnswer(int slot, Choice choice) {
    QStringList& rightAnswers = set().RightAnswers;
    if (m_selected < 0 || m_selected >= rightAnswers.size())
        return false;
    if (choice == Choice::ByUser)
        m_unmarked[m_selected] = false; // the user's choice, even of the answer stored already
    const QString digit = QString::number(slot);
    if (rightAnswers[m_selected] == digit)
        return false;
    rightAnswers[m_selected] = digit;
    if (choice == Choice::ByUser)
        setModified(true); // a blank shown as answer 1 is no change
    return true;
}

bool EditorDocument::setSelectedAnswersFixed(bool fixed) {
    QList<bool>& flags = set().FixedAnswers;
    if (m_selected < 0 || answersFixed(m_selected) == fixed)
        return false;
    if (flags.size() <= m_selected)
        flags.resize(m_selected + 1);
    flags[m_selected] = fixed;
    setModified(true);
    return true;
}

void EditorDocument::addQuestion() {
    Question blank;
    blank.unmarked = true;
    append({blank});
    m_selected = count() - 1;
}

void EditorDocument::newFile() {
    Public::NewQuestions();
    m_texts.clear();
    m_unmarked.clear();
    m_selected = -1;
    m_disk = {};
    setPath(QString());
    setModified(false);
}

int EditorDocument::refreshSelection(int selected, int countBefore, int countAfter) {
    int a = std::max(selected, 0);
    if (countBefore < a + 2)
        --a;
    return a >= 0 && a < countAfter ? a : -1;
}

void EditorDocument::takeReadTexts(int selectedBefore, int countBefore) {
    m_texts = set().QuestionNames;
    m_unmarked = QList<bool>(m_texts.size(), false);
    m_selected = refreshSelection(selectedBefore, countBefore, count());
}

FileError EditorDocument::open(const QString& path, QuestionSet* replaced) {
    // Taken before the reading: a version saved while it reads is then seen as a change.
    const DiskVersion version = DiskVersion::read(path);
    if (FileError refused = Public::LoadQuestions(path, replaced); refused.failed())
        return refused; // the file and the set stay
    takeReadTexts(m_selected, count());
    m_disk = version;
    setPath(path);
    setModified(false);
    return {};
}

bool EditorDocument::changedOnDisk(DiskCheck how) const {
    return !m_path.isEmpty() && ChangedOnDisk(m_disk, m_path, how);
}

FileError EditorDocument::keepDiskVersionBeside(QString* keptPath) const {
    const QString kept = OtherVersionPath(m_path);
    if (FileError failed = CopyWhole(m_path, kept); failed.failed())
        return failed;
    if (keptPath)
        *keptPath = kept;
    return {};
}

SaveCheck EditorDocument::checkSave() const {
    return CheckSave(m_texts, m_unmarked);
}

SaveCheck EditorDocument::checkDelete() const {
    return CheckDelete(m_texts, m_selected);
}

// Keeps the selected question selected; when it is left out, the one after it (or the
// new last one) takes its place, as after a deletion.
void EditorDocument::leaveOut(const QList<int>& indexes) {
    if (indexes.isEmpty())
        return;
    const auto before = std::lower_bound(indexes.cbegin(), indexes.cend(), m_selected);
    const int selected = m_selected < 0 ? -1 : m_selected - int(before - indexes.cbegin());
    for (auto index = indexes.crbegin(); index != indexes.crend(); ++index) {
        m_texts.removeAt(*index);
        m_unmarked.removeAt(*index);
    }
    Public::LeaveOut(indexes);
    m_selected = std::min(selected, count() - 1);
}

Public::SaveOutcome EditorDocument::save(const QString& path,
                                         const Public::SaveWithoutBackup& saveWithoutBackup) {
    const SaveCheck check = checkSave();
    Public::SaveOutcome saved = Public::SaveQuestions(path, m_texts, saveWithoutBackup);
    if (!saved.written())
        return saved;
    // What the teacher sees is what the students get: the questions the file left out
    // leave the list, and the right answers stand as saved.
    leaveOut(check.withoutText);
    m_unmarked.fill(false);
    m_disk = DiskVersion::read(path);
    setPath(path);
    setModified(false);
    return saved;
}

FileError EditorDocument::reread(QuestionSet* replaced) {
    const int selected = m_selected;
    if (FileError failed = Public::LoadQuestions(m_path, replaced); failed.failed())
        return failed; // written, but not readable now: the document keeps what it had
    takeReadTexts(selected, count());
    // A single question would be left unselected: keep the one being edited.
    if (m_selected < 0 && selected >= 0 && selected < count())
        m_selected = selected;
    return {};
}

FileError EditorDocument::deleteSelected() {
    // Same-text questions merge with the last one's values, and so with its flag.
    QHash<QString, bool> unmarkedByName;
    for (int i = 0; i < count(); ++i)
        unmarkedByName.insert(QuestionSectionName(m_texts[i]), m_unmarked[i]);
    const int countBefore = count();
    if (FileError failed = Public::DeleteQuestion(m_texts, m_selected); failed.failed())
        return failed;
    takeReadTexts(m_selected, countBefore);
    for (int i = 0; i < count(); ++i)
        m_unmarked[i] = unmarkedByName.value(m_texts[i]);
    setModified(true);
    return {};
}

void EditorDocument::setModified(bool modified) {
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void EditorDocument::setPath(const QString& path) {
    if (m_path == path)
        return;
    m_path = path;
    emit pathChanged(path);
}

} // namespace Editor
