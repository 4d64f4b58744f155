/*
 * Keeps log entries in shared blocks and presents them as one table. EntryRows lays the blocks end
 * to end, so adding a block copies none of its entries. The cell texts and values come from
 * functions that need just an entry, which lets EntriesFilter and the CSV export use them too. New
 * entries come in as inserted rows through appendBlocks, while setBlocks replaces everything under
 * a reset.
 */
#include "entriesmodel.h"

#include <QFileInfo>
#include <QLocale>

namespace Results {

EntryRows::EntryRows(QList<EntryBlock> blocks) {
    for (const EntryBlock& block : blocks)
        append(block);
}

void EntryRows::append(const EntryBlock& block) {
    // An empty block would repeat the previous end and own no row.
    if (block->isEmpty())
        return;
    m_blocks.append(block);
    // Each end is the number of rows up to and including its block: blocks of 3 and 4 entries give
    // 3 and 7.
    m_ends.push_back(size() + block->size());
}

const Entry& EntryRows::operator[](qsizetype row) const {
    // Finds the first end greater than the row. With ends 3 and 7, row 2 is entry 2 of block 0,
    // and row 3 is entry 0 of block 1; a search for an end not less than the row would put row 3
    // past the end of block 0. The row must be below size(), as it is not checked.
    const auto end = std::upper_bound(m_ends.cbegin(), m_ends.cend(), row);
    const qsizetype block = end - m_ends.cbegin();
    const qsizetype start = block == 0 ? 0 : m_ends[size_t(block - 1)];
    return (*m_blocks[block])[row - start];
}

int EntriesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EntriesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString EntriesModel::rightCountText(const Entry& entry) {
    return entry.unfinished ? QString() : QString::number(entry.rightCount);
}

QString EntriesModel::gradeCellText(const Entry& entry) {
    // Comes first, so an unfinished test gives an empty cell whatever its other fields hold.
    if (entry.unfinished)
        return {};
    if (entry.interrupted())
        return tr("прерван");
    // A grade written otherwise than the right answers give it: changed by hand.
    return entry.gradeMismatch ? tr("%1 (не по ответам)").arg(entry.grade)
                               : QString::number(entry.grade);
}

// Puts state, grade and removal into one text, for output such as the CSV that has no separate
// columns for them. An unfinished entry returns early and so gets no removal mark.
QString EntriesModel::gradeText(const Entry& entry) {
    if (entry.unfinished)
        return stateText(entry);
    const QString grade = gradeCellText(entry);
    // A result whose line vanished or changed after it was read here: kept, marked.
    return entry.removed ? tr("%1 (удалена из журнала)").arg(grade) : grade;
}

QString EntriesModel::removedText(const Entry& entry) {
    return entry.removed ? tr("удалена из журнала") : QString();
}

QString EntriesModel::whenText(const Entry& e) {
    if (!e.dateUnsure)
        return QLocale().toString(e.when, QLocale::ShortFormat);
    // As the log has it, marked: a date read one way may be the other.
    return tr("%1 %2 (?)").arg(e.writtenDate, e.when.time().toString(u"HH:mm:ss"));
}

QString EntriesModel::stateText(const Entry& entry) {
    return entry.unfinished ? tr("не завершён") : QString();
}

QVariant EntriesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    return cellData(m_rows[index.row()], index.column(), role);
}

QVariant EntriesModel::cellData(const Entry& e, int column, int role) {
    if (role == Qt::DisplayRole) {
        switch (column) {
        case When:
            return whenText(e);
        case Student:
            return e.student;
        case Group:
            return e.group;
        case RightCount:
            // An empty value instead of 0, which would look like a test with no right answers.
            // Otherwise the number stays a number.
            return e.unfinished ? QVariant() : QVariant(e.rightCount);
        case Grade:
            return gradeCellText(e);
        case File:
            return QFileInfo(e.file).fileName();
        case State:
            return stateText(e);
        case Removed:
            return removedText(e);
        default:
            return {};
        }
    }
    // Sorting uses values where the shown text would order wrongly: as text, 10 comes before 9,
    // and dates follow the locale's format.
    if (role == SortRole) {
        switch (column) {
        case When:
            return e.when;
        case RightCount:
            // Below 0, so an unfinished test sorts apart from one with no right answers.
            return e.unfinished ? -1 : e.rightCount;
        case Grade:
            return e.unfinished ? -1 : e.grade; // below an interrupted test
        case File:
            // The whole path, though the cell shows just the name: files of one name in different
            // folders stay grouped apart.
            return e.file;
        default:
            return cellData(e, column, Qt::DisplayRole);
        }
    }
    if (role == Qt::ToolTipRole && column == When && e.dateUnsure)
        return tr("Дата не определена точно: по этой строке и другим строкам журнала "
                  "нельзя сказать, что в «%1» день, а что месяц")
            .arg(e.writtenDate);
    if (role == Qt::ToolTipRole && column == Grade && e.gradeMismatch)
        return tr("Оценка не следует из числа правильных ответов, числа заданных вопросов "
                  "и шкалы, записанных в подробностях этого теста");
    if (role == Qt::ToolTipRole && column == File)
        return e.unfinished ? e.file : tr("%1, строка %2").arg(e.file).arg(e.line);
    if (role == Qt::TextAlignmentRole && (column == RightCount || column == Grade))
        return int(Qt::AlignCenter);
    return {};
}

QVariant EntriesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles are left to the base class, which numbers the rows.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case When:
        return tr("Дата и время");
    case Student:
        return tr("Студент");
    case Group:
        return tr("Группа");
    case RightCount:
        return tr("Правильных ответов");
    case Grade:
        return tr("Оценка");
    case File:
        return tr("Файл");
    case State:
        return tr("Состояние");
    case Removed:
        return tr("Журнал");
    default:
        return {};
    }
}

// Copies every entry into a new list, unlike the sharing of blocks elsewhere here.
QList<Entry> EntriesModel::entries() const {
    QList<Entry> all;
    all.reserve(m_rows.size());
    m_rows.forEach([&all](const Entry& entry, qsizetype) { all.append(entry); });
    return all;
}

void EntriesModel::setBlocks(QList<EntryBlock> blocks) {
    beginResetModel();
    m_rows = EntryRows(std::move(blocks));
    endResetModel();
}

void EntriesModel::appendBlocks(const QList<EntryBlock>& blocks) {
    qsizetype added = 0;
    for (const EntryBlock& block : blocks)
        added += block->size();
    // With nothing added the last row would come before the first, a range beginInsertRows does
    // not accept.
    if (added == 0)
        return;
    const int first = int(m_rows.size());
    // Must be called before the rows change, hence the count beforehand: 4 entries added to 10
    // rows are announced as rows 10 to 13.
    beginInsertRows({}, first, first + int(added) - 1);
    for (const EntryBlock& block : blocks)
        m_rows.append(block);
    endInsertRows();
}

// The list is moved into a block of its own; if it is empty, append skips it and the table has no
// rows.
void EntriesModel::setEntries(QList<Entry> entries) {
    setBlocks({std::make_shared<const QList<Entry>>(std::move(entries))});
}

void EntriesModel::appendEntries(QList<Entry> entries) {
    appendBlocks({std::make_shared<const QList<Entry>>(std::move(entries))});
}

} // namespace Results
