#include "questionlist.h"

#include "editordocument.h"
#include "question.h"

#include <QCoreApplication>
#include <QMimeData>
#include <algorithm>

namespace Editor {

namespace {
const QString RowMimeType = QStringLiteral("application/x-qva-question-row");
// A list line is read at a glance; the tooltip and the boxes show the rest.
constexpr int LongestListLine = 300;
} // namespace

QString OneLine(const QString& text) {
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : line) {
        switch (c.unicode()) {
        case u'\r':
        case u'\n':
        case 0x2028: // line separator
        case 0x2029: // paragraph separator
            c = u' ';
            break;
        default:
            break;
        }
    }
    return line;
}

QString SearchFolded(const QString& text) {
    QString folded = text.toCaseFolded();
    folded.replace(u'ё', u'е');
    return folded;
}

QuestionListModel::QuestionListModel(const EditorDocument& document, QObject* parent)
    : QAbstractListModel(parent), m_document(document) {}

int QuestionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_document.count();
}

QVariant QuestionListModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (!index.isValid() || row >= m_document.count())
        return {};
    if (role == Qt::DisplayRole)
        return QStringLiteral("%1. %2").arg(row + 1).arg(
            OneLine(m_document.text(row).left(LongestListLine)));
    if (role == Qt::ToolTipRole)
        return m_document.text(row).left(qsizetype(LongestListLine) * 10);
    return {};
}

Qt::ItemFlags QuestionListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList QuestionListModel::mimeTypes() const {
    return {RowMimeType};
}

// The dragged row with the list it was taken from: another Editor window of this
// process (or another process) lists another document, whose row numbers mean nothing here.
QByteArray QuestionListModel::origin() const {
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(quintptr(this));
}

QMimeData* QuestionListModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.size() != 1)
        return nullptr;
    auto* data = new QMimeData;
    data->setData(RowMimeType, origin() + ':' + QByteArray::number(indexes.first().row()));
    return data;
}

int QuestionListModel::draggedRow(const QMimeData* data) const {
    if (!data || !data->hasFormat(RowMimeType))
        return -1;
    const QByteArray dragged = data->data(RowMimeType);
    const qsizetype rowStart = dragged.lastIndexOf(':') + 1;
    if (dragged.first(std::max<qsizetype>(rowStart - 1, 0)) != origin())
        return -1;
    bool read = false;
    const int row = dragged.sliced(rowStart).toInt(&read);
    return read && row >= 0 && row < m_document.count() ? row : -1;
}

bool QuestionListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                        const QModelIndex&) const {
    return action == Qt::MoveAction && draggedRow(data) >= 0;
}

bool QuestionListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                     const QModelIndex& parent) {
    const int from = action == Qt::MoveAction ? draggedRow(data) : -1;
    if (from < 0)
        return false;
    // Dropped on an entry: before it; past the end: last.
    int before = row >= 0 ? row : parent.isValid() ? parent.row() : m_document.count();
    const int to = before > from ? before - 1 : before;
    if (to != from)
        emit moveRequested(from, to);
    return false; // the move is the window's, so the view removes nothing itself
}

QString QuestionListModel::searchText(int row) const {
    QString all = m_document.text(row);
    for (const QString& answer : m_document.question(row).answers)
        all += QLatin1Char('\n') + answer;
    return SearchFolded(all);
}

void QuestionListModel::reset() {
    beginResetModel();
    endResetModel();
}

void QuestionListModel::changed(int row) {
    changedRange(row, row);
}

void QuestionListModel::changedRange(int first, int last) {
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, m_document.count() - 1);
    if (first <= last)
        emit dataChanged(index(first), index(last));
}

void QuestionListModel::inserted(int first, int count) {
    beginInsertRows({}, first, first + count - 1);
    endInsertRows();
    changedRange(first + count, m_document.count() - 1); // their numbers
}

void QuestionListModel::removed(int first, int count) {
    beginRemoveRows({}, first, first + count - 1);
    endRemoveRows();
    changedRange(first, m_document.count() - 1);
}

void QuestionListModel::removedAt(const QList<int>& indexes) {
    // From the last run to the first, so that each run's rows are still where they were;
    // the rows are gone from the document already, which the view does not read here.
    qsizetype end = indexes.size();
    while (end > 0) {
        qsizetype start = end - 1;
        while (start > 0 && indexes[start - 1] == indexes[start] - 1)
            --start;
        const int first = indexes[start];
        const int count = int(end - start);
        beginRemoveRows({}, first, first + count - 1);
        endRemoveRows();
        end = start;
    }
    if (!indexes.isEmpty())
        changedRange(indexes.first(), m_document.count() - 1); // their numbers
}

void QuestionListModel::moved(int from, int to) {
    // Rows move before the destination row: one further down when moving down.
    if (beginMoveRows({}, from, from, {}, to > from ? to + 1 : to))
        endMoveRows();
    changedRange(from, to);
}

QuestionFilter::QuestionFilter(QuestionListModel* questions, QObject* parent)
    : QSortFilterProxyModel(parent), m_questions(questions) {
    setSourceModel(questions);
    // The list changes as the search is typed, not as a question is: the question being
    // edited never leaves the list under the teacher's hands.
    setDynamicSortFilter(false);
    const auto forget = [this] {
        m_folded.clear();
        m_isFolded.clear();
    };
    connect(questions, &QAbstractItemModel::modelReset, this, forget);
    connect(questions, &QAbstractItemModel::rowsInserted, this, forget);
    connect(questions, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(questions, &QAbstractItemModel::rowsMoved, this, forget);
    connect(questions, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                for (int row = first.row(); row <= last.row() && row < m_isFolded.size(); ++row)
                    m_isFolded[row] = false;
            });
}

void QuestionFilter::setSearch(const QString& search) {
    const QString folded = SearchFolded(search);
    if (folded == m_search)
        return;
    m_search = folded;
    invalidateRowsFilter();
}

bool QuestionFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (m_search.isEmpty())
        return true;
    const int rows = m_questions->rowCount();
    if (m_isFolded.size() != rows) {
        m_folded = QStringList(rows);
        m_isFolded = QList<bool>(rows, false);
    }
    if (!m_isFolded[sourceRow]) {
        m_folded[sourceRow] = m_questions->searchText(sourceRow);
        m_isFolded[sourceRow] = true;
    }
    return m_folded[sourceRow].contains(m_search);
}

} // namespace Editor
