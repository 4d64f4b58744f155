#pragma once
// The question list as the window shows it: one numbered line per question of the
// document, whatever line breaks a pasted text holds, and the search that narrows it
// to the questions whose text or answers hold what was typed.
//
// The model reads the document; whoever changes the document tells the model what
// changed (the edits of the window, the steps of the undo history), so that a view of
// 100,000 questions is never rebuilt for one edit.

#include <QAbstractListModel>
#include <QSortFilterProxyModel>

namespace Editor {

class EditorDocument;

// A text on one line: every line break (CR LF, CR, LF, and Unicode's line and paragraph
// separators) becomes one blank.
QString OneLine(const QString& text);

// A text as the search compares it: letter case folded, ё read as е.
QString SearchFolded(const QString& text);

class QuestionListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit QuestionListModel(const EditorDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: "12. text" on one line; ToolTipRole: the whole text.
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Only a row of this list, moved.
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // The text the search looks in: the question's text and its answers, folded.
    QString searchText(int row) const;

    // What changed in the document.
    void reset();
    void changed(int row);
    void inserted(int first, int count);
    void removed(int first, int count);
    // Taken out at the indexes (ascending), each run of neighbours at once.
    void removedAt(const QList<int>& indexes);
    void moved(int from, int to);
    // Every row from first to last (either order) changed: their numbers and texts.
    void changedRange(int first, int last);

signals:
    // A question dragged to another place in the list: the window moves it, undoably.
    void moveRequested(int from, int to);

private:
    QByteArray origin() const;
    int draggedRow(const QMimeData* data) const; // -1: none of this list's
    const EditorDocument& m_document;
};

// The list narrowed by the search field, as it is typed. The folded texts are kept
// between keys and refolded only for the questions that changed.
class QuestionFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit QuestionFilter(QuestionListModel* questions, QObject* parent = nullptr);

    void setSearch(const QString& search);
    QString search() const { return m_search; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QuestionListModel* m_questions;
    QString m_search;             // folded
    mutable QStringList m_folded; // per source row; empty strings not folded yet
    mutable QList<bool> m_isFolded;
};

} // namespace Editor
