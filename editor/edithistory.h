#pragma once
// The Editor's undo history: every change to the document is one step that can be
// undone and redone (Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y, and the "Правка" menu). Typing in
// one box of one question is one step until another box or question is edited, as in
// text editors; marking a right answer, adding, deleting, moving, duplicating and an
// import are a step each.
//
// A step keeps only what it needs to go back and forth: the question before and after
// an edit, the questions a deletion took out, and of an addition nothing while it
// stands (its questions are the document's), so that an import of 100,000 questions
// is one step without a second copy of the bank. The history is bounded: MostSteps
// steps, and when the questions it holds outgrow MostHeldBytes it starts afresh.
//
// The document's changed state follows the history: undone back to the point where
// the file was opened or saved, the document is unchanged again.

#include "editordocument.h"

#include <QObject>

class QUndoStack;

namespace Editor {

class EditHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int MostSteps = 1000;
    static constexpr qint64 MostHeldBytes = 256LL * 1024 * 1024;

    // What an edit of one question changed; typing in the same box of the same
    // question merges into one step. Typing in answer k's box is Answer0 + k; Answers
    // is an answer added, removed, duplicated or moved.
    enum class Part { Text, RightAnswer, FixedAnswers, Answers, Answer0 };

    EditHistory(EditorDocument& document, QObject* parent = nullptr);

    QUndoStack* stack() const { return m_stack; }

    // Each records a step and does it.
    void edit(int index, const EditorDocument::Entry& after, Part part);
    void insert(int at, const QList<EditorDocument::Entry>& questions);
    void remove(const QList<int>& indexes);
    void move(int from, int to);

    // Opened or saved: this is the saved point. Read anew: nothing to go back to.
    void markSaved();
    void clear();

    // The bytes of question texts the steps hold.
    qint64 heldBytes() const;

signals:
    // A step undone or redone: the question to show (-1: none).
    void stepShown(int index);

private:
    void push(class Step* step);
    void forgetWhenTooLarge();

    EditorDocument& m_document;
    QUndoStack* m_stack;
    bool m_clearing = false;
};

// The bytes a question's texts take.
qint64 HeldBytes(const EditorDocument::Entry& question);

} // namespace Editor
