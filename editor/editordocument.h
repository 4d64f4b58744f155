#pragma once
// The test being edited, without a window: the open file's path, the questions as the
// list shows them (their texts, answers, right answers, and whether the right answer
// was ever marked), the selected question and whether anything changed since the file
// was opened or saved. The window shows it and hands every edit to it; the file
// commands run here, through the store (Public), which keeps the program-wide set.
//
// A question's text lives here, not in the set: renaming edits the list entry only,
// and QuestionNames keeps the texts as last read, as the store expects.

#include "diskversion.h"
#include "fileerror.h"
#include "public.h"
#include "questionset.h"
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
    // One question whole, for the commands that read or add questions in bulk.
    struct Question {
        QString text;
        std::array<QString, 4> answers;
        QString rightAnswer = QStringLiteral("0"); // as stored: a slot 0-3 as one digit
        bool unmarked = false;                     // its right answer was never chosen by the user
        bool answersFixed = false;                 // kept in place when a test shuffles answers
    };

    explicit EditorDocument(QObject* parent = nullptr);

    // The file: "" for a new, never saved test.
    QString path() const { return m_path; }
    bool isModified() const { return m_modified; }

    int count() const { return int(m_texts.size()); }
    const QStringList& texts() const { return m_texts; }
    QString text(int index) const { return m_texts.value(index); }
    QString answer(int index, int slot) const;
    QString rightAnswer(int index) const;
    bool isUnmarked(int index) const { return m_unmarked.value(index); }
    // The question's answers stay in their places when a test shows answers shuffled.
    bool answersFixed(int index) const;

    // Every question, in list order.
    QList<Question> questions() const;
    // Appends the questions after the last one; the selection stays.
    void addQuestions(const QList<Question>& questions);

    // Edits by place, for the undo history: each replaces, inserts, takes out or moves
    // whole questions, marks the document changed and tells of it.
    Question questionAt(int index) const;
    void replace(int index, const Question& question);
    void insert(int at, const QList<Question>& questions);
    // Takes out the questions at the indexes (ascending) and gives them back.
    QList<Question> take(const QList<int>& indexes);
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
    // "Добавить вопрос": empty texts, answer 1 stored as right but not marked; selected.
    void addQuestion();

    // "Создать": no questions, no file.
    void newFile();
    // Reads the file; on success it is the document's file, the selection follows the
    // list's rule (see refreshSelection) and nothing has changed. On failure nothing
    // changes. The set replaced is handed over for the caller to free (see Public).
    FileError open(const QString& path, QuestionSet* replaced = nullptr);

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
    Public::SaveOutcome save(const QString& path,
                             const Public::SaveWithoutBackup& saveWithoutBackup = {});
    // Reads the document's file back after a save, so that the list shows the file as
    // written; a single question that was selected stays selected.
    FileError reread(QuestionSet* replaced = nullptr);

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
    void append(const QList<Question>& questions);
    void setModified(bool modified);
    void setPath(const QString& path);
    // The texts read into the set become the list; every question is marked.
    void takeReadTexts(int selectedBefore, int countBefore);
    void leaveOut(const QList<int>& indexes);
    void insertQuestions(int at, const QList<Question>& questions);

    QString m_path;
    DiskVersion m_disk; // of m_path, as last opened or saved here
    QStringList m_texts;
    QList<bool> m_unmarked;
    int m_selected = -1;
    bool m_modified = false;
};

} // namespace Editor
