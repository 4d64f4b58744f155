#pragma once
// The test being edited, without a window: the open file's path, its questions as the
// list shows them and whether each one's right answer was ever marked, the selected
// question and whether anything changed since the file was opened or saved. The
// window shows it and hands every edit to it; the file commands run here, through the
// file store.

#include "diskversion.h"
#include "fileerror.h"
#include "filestore.h"
#include "question.h"
#include "savecheck.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

namespace Editor {

class EditorDocument : public QObject {
    Q_OBJECT

public:
    explicit EditorDocument(QObject* parent = nullptr);

    // The file: "" for a new, never saved test.
    QString path() const { return m_path; }
    bool isModified() const { return m_modified; }

    int count() const { return int(m_questions.size()); }
    QStringList texts() const;
    QString text(int index) const { return question(index).text; }
    QString answer(int index, int slot) const { return question(index).answer(slot); }
    // Ra's plain text: the right answers' slot digits ("1", "02"), or what the file held.
    QString rightAnswer(int index) const { return StoredRightAnswer(question(index)); }
    bool isUnmarked(int index) const { return m_unmarked.value(index); }
    // Whether the question's answers are marked each on its own (check boxes), so that
    // several may be right; a question read with several right answers starts so.
    bool severalRight(int index) const { return m_severalRight.value(index); }
    // The question's answers stay in their places when a test shows answers shuffled.
    bool answersFixed(int index) const { return question(index).fixed; }

    // Every question, in list order.
    const QList<Question>& questions() const { return m_questions; }
    // The question at index; an empty one outside the list.
    const Question& question(int index) const;
    // Appends the questions after the last one; the selection stays. Entry i of unmarked
    // tells whether question i's right answer was never chosen (see isUnmarked); the
    // questions past its end count as marked.
    void addQuestions(const QList<Question>& questions, const QList<bool>& unmarked = {});

    // A question as the list holds it: the question, whether its right answer was never
    // chosen (see isUnmarked) and whether several may be right (see severalRight).
    struct Entry {
        Question question;
        bool unmarked = false;
        bool severalRight = false;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Edits by place, for the undo history: each replaces, inserts, takes out or moves
    // whole entries, marks the document changed and tells of it.
    Entry entryAt(int index) const;
    void replace(int index, const Entry& entry);
    void insert(int at, const QList<Entry>& entries);
    // Takes out the entries at the indexes (ascending) and gives them back.
    QList<Entry> take(const QList<int>& indexes);
    void move(int from, int to);
    // The undo history's record of whether the document is back at its saved point.
    void markModified(bool modified) { setModified(modified); }

    // The selected question, -1 for none.
    int selected() const { return m_selected; }
    void select(int index); // outside the list: none

    // Edits of the selected question; each does nothing with no question selected, and
    // returns whether it changed a stored value.
    bool renameSelected(const QString& text);
    bool setSelectedAnswer(int slot, const QString& text);
    // Shown: the window showing the question stores what it shows ("" reads as 0); that
    // is no change, and does not mark the right answer.
    enum class Choice { ByUser, Shown };
    bool setSelectedRightAnswer(int slot, Choice choice);
    bool setSelectedAnswersFixed(bool fixed);
    // What "Добавить вопрос" adds: empty texts, answer 1 stored as right.
    static Question blankQuestion();
    // "Добавить вопрос": empty texts, answer 1 stored as right but not marked; selected.
    void addQuestion();

    // "Создать": no questions, no file.
    void newFile();
    // Reads the file; on success it is the document's file, the selection follows the
    // list's rule (see refreshSelection) and nothing has changed. On failure nothing
    // changes. The questions replaced are handed over for the caller to free.
    FileError open(const QString& path, QList<Question>* replaced = nullptr);

    // Whether the document's file holds another version than the one last opened or
    // saved here: someone else saved over it in between (see DiskVersion).
    bool changedOnDisk(DiskCheck how) const;
    // Copies the file as it is on disk to a name of its own beside it (OtherVersionPath),
    // before a save replaces a version that is not this document's.
    FileError keepDiskVersionBeside(QString* keptPath) const;

    // What writing the list as it stands would hide (see SaveCheck).
    SaveCheck checkSave() const;
    SaveCheck checkDelete() const;

    // Writes every question to path. Once written, the questions without text are left
    // out of the list too, every right answer counts as marked, path is the document's
    // file and nothing has changed. A declined or failed save changes nothing.
    FileStore::SaveOutcome save(const QString& path,
                                const FileStore::SaveWithoutBackup& saveWithoutBackup = {});
    // Reads the document's file back after a save, so that the list shows the file as
    // written; a single question that was selected stays selected.
    FileError reread(QList<Question>* replaced = nullptr);

    // Deletes the selected question by the store's round trip; the selection follows
    // the list's rule. On failure nothing changes.
    FileError deleteSelected();

    // The list's rule for the position after its entries were read anew: the same
    // position, one up when the last entry was selected, none past the new end.
    static int refreshSelection(int selected, int countBefore, int countAfter);

signals:
    void modifiedChanged(bool modified);
    void pathChanged(const QString& path);
    // Questions appended by addQuestions, for a window to list them.
    void questionsAdded(int first, int count);
    // The edits by place, for a window to follow.
    void questionReplaced(int index);
    void questionsInserted(int at, int count);
    void questionsTaken(const QList<int>& indexes);
    void questionMoved(int from, int to);

private:
    void append(const QList<Question>& questions, const QList<bool>& unmarked);
    void setModified(bool modified);
    void setPath(const QString& path);
    // The questions read become the list; every question is marked.
    void takeRead(QList<Question> read, int selectedBefore, int countBefore,
                  QList<Question>* replaced = nullptr);
    void leaveOut(const QList<int>& indexes);
    void insertEntries(int at, const QList<Entry>& entries);

    QString m_path;
    DiskVersion m_disk; // of m_path, as last opened or saved here
    QList<Question> m_questions;
    QList<bool> m_unmarked;
    QList<bool> m_severalRight;
    int m_selected = -1;
    bool m_modified = false;
    // Whether the file as last opened or saved here holds what the Windows tools do not
    // (and so starts with the format marker).
    bool m_beyondWindowsTools = false;
};

} // namespace Editor
