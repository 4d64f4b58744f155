/*
 * Turns each change of the document into a QUndoStack step and keeps the document's changed flag
 * in line with the stack's clean point. EditHistory builds a step and push() gives it to the
 * stack, which runs it at once through redo(), so the step itself makes the change the first time
 * too. Later undos and redos run the same step and then emit stepShown. After a push the texts
 * held by all steps are summed, and past the bound the history is dropped.
 */
#include "edithistory.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QUndoCommand>
#include <QUndoStack>

namespace Editor {

using Entry = EditorDocument::Entry;

qint64 HeldBytes(const Entry& entry) {
    const Question& question = entry.question;
    qint64 bytes = question.text.size() + question.unreadRightAnswer.value_or(QString()).size();
    for (const QString& answer : question.answers)
        bytes += answer.size();
    // QString sizes count UTF-16 units of two bytes: a text of 10 and four answers of 5 make 30
    // units, 60 bytes.
    return bytes * qint64(sizeof(QChar));
}

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("Editor::EditHistory", text);
}

} // namespace

// A step of the history. The first redo is the step being done, shown already by the
// window that asked for it; later ones, and undos, tell which question to show.
class Step : public QUndoCommand {
public:
    Step(EditorDocument& document, EditHistory& history, const QString& text)
        : QUndoCommand(text), m_document(document), m_history(history) {}

    // apply() runs before the signal, so a listener already finds the document changed.
    void redo() final {
        const int shown = apply();
        if (m_done)
            emit m_history.stepShown(shown);
        m_done = true;
    }
    void undo() final { emit m_history.stepShown(unapply()); }

    virtual qint64 heldBytes() const { return 0; }

protected:
    virtual int apply() = 0;
    virtual int unapply() = 0;

    EditorDocument& m_document;

private:
    EditHistory& m_history;
    bool m_done = false;
};

namespace {

qint64 heldBytes(const QList<Entry>& questions) {
    qint64 bytes = 0;
    for (const Entry& q : questions)
        bytes += HeldBytes(q);
    return bytes;
}

class EditStep : public Step {
public:
    // The entry before the edit is read from the document here, so the step must be built before
    // the change is made.
    EditStep(EditorDocument& document, EditHistory& history, int index, const Entry& after,
             EditHistory::Part part)
        : Step(document, history, tr("Правка вопроса %1").arg(index + 1)), m_index(index),
          m_before(document.entryAt(index)), m_after(after), m_part(part) {}

    // QUndoStack tries to merge only steps with equal ids; the other steps keep the default -1,
    // which is not merged.
    int id() const override { return 1; }
    // Called on the older step once the newer one has run. The older keeps its m_before and takes
    // the newer m_after: typing "a", then "ab" into an empty box leaves one step from "" to "ab".
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = dynamic_cast<const EditStep*>(other);
        // Answer0 is 4, so the third answer's box is 6. RightAnswer, FixedAnswers and Answers lie
        // below it and stay steps of their own.
        const bool typing =
            m_part == EditHistory::Part::Text || m_part >= EditHistory::Part::Answer0;
        if (!next || !typing || next->m_index != m_index || next->m_part != m_part)
            return false;
        m_after = next->m_after;
        return true;
    }
    qint64 heldBytes() const override { return HeldBytes(m_before) + HeldBytes(m_after); }

protected:
    int apply() override {
        m_document.replace(m_index, m_after);
        return m_index;
    }
    int unapply() override {
        m_document.replace(m_index, m_before);
        return m_index;
    }

private:
    int m_index;
    Entry m_before;
    Entry m_after;
    EditHistory::Part m_part;
};

// Questions put in at a place; while the step stands they are the document's alone.
class InsertStep : public Step {
public:
    InsertStep(EditorDocument& document, EditHistory& history, int at, QList<Entry> questions,
               bool done)
        : Step(document, history,
               questions.size() == 1 ? tr("Добавление вопроса")
                                     : tr("Добавление вопросов: %1").arg(questions.size())),
          m_at(at), m_count(int(questions.size())), m_held(std::move(questions)),
          m_alreadyIn(done) {}

    // Qualified, because the member's name hides the free function.
    qint64 heldBytes() const override { return ::Editor::heldBytes(m_held); }

protected:
    int apply() override {
        // The first redo must not insert a second time. The flag is dropped so that a redo after
        // an undo does insert, from what unapply() took out.
        if (m_alreadyIn) { // as an import adds them
            m_alreadyIn = false;
            m_held.clear();
            return m_at;
        }
        m_document.insert(m_at, m_held);
        m_held.clear();
        return m_at;
    }
    // Shows the question now at the place, or the new last one: one added at 3 to a list of 3
    // gives min(3, 2) = 2 when undone, and an emptied list gives -1.
    int unapply() override {
        QList<int> indexes;
        indexes.reserve(m_count);
        for (int i = m_at; i < m_at + m_count; ++i)
            indexes.append(i);
        m_held = m_document.take(indexes);
        return std::min(m_at, m_document.count() - 1);
    }

private:
    int m_at;
    // Declared before m_held, so it is initialised before the constructor moves the list away.
    int m_count;
    QList<Entry> m_held; // only while undone
    bool m_alreadyIn;
};

class RemoveStep : public Step {
public:
    // The indexes must ascend without duplicates: take() removes from the back by them, and
    // unapply() puts back from the front.
    RemoveStep(EditorDocument& document, EditHistory& history, QList<int> indexes)
        : Step(document, history, tr("Удаление вопроса %1").arg(indexes.value(0) + 1)),
          m_indexes(std::move(indexes)) {}

    qint64 heldBytes() const override { return ::Editor::heldBytes(m_held); }

protected:
    int apply() override {
        m_held = m_document.take(m_indexes);
        return std::min(m_indexes.value(0), m_document.count() - 1);
    }
    // With B and D taken from A B C D E, the indexes are 1 and 3: B at 1 gives A B C E, then D at
    // 3 fits its old place. In the other order D would land one place too far.
    int unapply() override {
        // Back in ascending order, each at its own place.
        for (qsizetype i = 0; i < m_indexes.size(); ++i)
            m_document.insert(m_indexes[i], {m_held[i]});
        m_held.clear();
        return m_indexes.value(0);
    }

private:
    QList<int> m_indexes;
    QList<Entry> m_held; // only while done
};

class MoveStep : public Step {
public:
    MoveStep(EditorDocument& document, EditHistory& history, int from, int to)
        : Step(document, history, tr("Перемещение вопроса %1").arg(from + 1)), m_from(from),
          m_to(to) {}

protected:
    int apply() override {
        m_document.move(m_from, m_to);
        return m_to;
    }
    int unapply() override {
        m_document.move(m_to, m_from);
        return m_from;
    }

private:
    int m_from;
    int m_to;
};

} // namespace

EditHistory::EditHistory(EditorDocument& document, QObject* parent)
    : QObject(parent), m_document(document), m_stack(new QUndoStack(this)) {
    // QUndoStack accepts a limit only while it is empty, so this stays ahead of the first push.
    m_stack->setUndoLimit(MostSteps);
    // Undoing a step changes the document and so marks it modified; the stack reports the clean
    // point after that, and this sets the flag back.
    connect(m_stack, &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (!m_clearing)
            m_document.markModified(!clean);
    });
    // Questions an import appended: one step, done already.
    connect(&m_document, &EditorDocument::questionsAdded, this, [this](int first, int count) {
        // Default entries, there for their number alone; the first redo clears them.
        QList<Entry> none;
        none.resize(count);
        push(new InsertStep(m_document, *this, first, std::move(none), true));
    });
}

// The stack owns the step from here and deletes it at once if an earlier step merges it, so it
// must not be used after the push.
void EditHistory::push(Step* step) {
    m_stack->push(step);
    forgetWhenTooLarge();
}

void EditHistory::edit(int index, const Entry& after, Part part) {
    if (index < 0 || index >= m_document.count())
        return;
    push(new EditStep(m_document, *this, index, after, part));
}

// at must lie within 0 to count(): the document clamps it, but an undo takes out from the place as
// given.
void EditHistory::insert(int at, const QList<Entry>& questions) {
    if (!questions.isEmpty())
        push(new InsertStep(m_document, *this, at, questions, false));
}

void EditHistory::remove(const QList<int>& indexes) {
    if (!indexes.isEmpty())
        push(new RemoveStep(m_document, *this, indexes));
}

void EditHistory::move(int from, int to) {
    if (from != to && from >= 0 && to >= 0 && from < m_document.count() && to < m_document.count())
        push(new MoveStep(m_document, *this, from, to));
}

void EditHistory::markSaved() {
    const QScopedValueRollback clearing(m_clearing, true);
    m_stack->setClean();
}

void EditHistory::clear() {
    // An emptied stack counts as clean; without the flag, cleanChanged would mark a changed
    // document as unchanged.
    const QScopedValueRollback clearing(m_clearing, true);
    m_stack->clear();
}

qint64 EditHistory::heldBytes() const {
    qint64 bytes = 0;
    // The cast holds as long as push() alone puts steps on the stack. Undone steps still waiting
    // for a redo count too.
    for (int i = 0; i < m_stack->count(); ++i)
        bytes += static_cast<const Step*>(m_stack->command(i))->heldBytes();
    return bytes;
}

// QUndoStack drops its oldest steps by number only; past the memory bound the history
// starts afresh from the document as it stands, which stays changed.
void EditHistory::forgetWhenTooLarge() {
    if (heldBytes() <= MostHeldBytes)
        return;
    const bool modified = m_document.isModified();
    clear();
    // Without this the empty stack would be the clean point, and undoing later steps back to it
    // would call the document unchanged although its earlier edits are unsaved.
    if (modified)
        m_stack->resetClean();
}

} // namespace Editor
