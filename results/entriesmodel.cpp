#include "entriesmodel.h"

#include <QFileInfo>
#include <QLocale>

namespace Results {

int EntriesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

int EntriesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString EntriesModel::gradeText(const Entry& entry) {
    return entry.interrupted() ? QStringLiteral("прерван") : QString::number(entry.grade);
}

QVariant EntriesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry& e = m_entries[index.row()];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case When:
            return QLocale().toString(e.when, QLocale::ShortFormat);
        case Student:
            return e.student;
        case Group:
            return e.group;
        case RightCount:
            return e.rightCount;
        case Grade:
            return gradeText(e);
        case File:
            return QFileInfo(e.file).fileName();
        default:
            return {};
        }
    }
    if (role == SortRole) {
        switch (index.column()) {
        case When:
            return e.when;
        case RightCount:
            return e.rightCount;
        case Grade:
            return e.grade;
        case File:
            return e.file;
        default:
            return data(index, Qt::DisplayRole);
        }
    }
    if (role == Qt::ToolTipRole && index.column() == File)
        return QStringLiteral("%1, строка %2").arg(e.file).arg(e.line);
    if (role == Qt::TextAlignmentRole && (index.column() == RightCount || index.column() == Grade))
        return int(Qt::AlignCenter);
    return {};
}

QVariant EntriesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case When:
        return QStringLiteral("Дата и время");
    case Student:
        return QStringLiteral("Студент");
    case Group:
        return QStringLiteral("Группа");
    case RightCount:
        return QStringLiteral("Правильных ответов");
    case Grade:
        return QStringLiteral("Оценка");
    case File:
        return QStringLiteral("Файл");
    default:
        return {};
    }
}

void EntriesModel::setEntries(QList<Entry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void EntriesModel::appendEntries(const QList<Entry>& entries) {
    if (entries.isEmpty())
        return;
    const int first = int(m_entries.size());
    beginInsertRows({}, first, first + int(entries.size()) - 1);
    m_entries += entries;
    endInsertRows();
}

} // namespace Results
