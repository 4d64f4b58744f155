/*
 * Presents one test's item analysis as a flat table, a row for each analysed question. setItems()
 * replaces the data and derives the columns from it; the other methods only read these two, so
 * they must change together.
 */
#include "questionsmodel.h"

#include <limits>

namespace Results {

void QuestionsModel::setItems(TestItems items) {
    // The number of columns may change along with the rows, so views are told to start over rather
    // than of single changes.
    beginResetModel();
    m_items = std::move(items);
    m_columns = ItemColumns::of({m_items});
    endResetModel();
}

int QuestionsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_items.analysis.questions.size());
}

int QuestionsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns.count();
}

QVariant QuestionsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const QuestionFigures& f = m_items.analysis.questions[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return ItemCell(f, column, m_items.texts, m_columns);
    case FlaggedRole:
        return !ItemFlagsText(f).isEmpty();
    case Qt::ToolTipRole: {
        // The question's number indexes the file's texts, not the row. The texts are empty until a
        // file is open, which this check covers too.
        if (column != TextColumn || f.question >= m_items.texts.size())
            return {};
        const Question& question = m_items.texts[f.question];
        QStringList answers;
        for (int slot = 0; slot < question.answers.size(); ++slot)
            answers << QStringLiteral("%1. %2").arg(slot + 1).arg(question.answers[slot]);
        return answers.join(u'\n');
    }
    case SortRole: {
        // A figure that is missing sorts below every other.
        QVariant value = ItemValue(f, column, m_items.texts, m_columns);
        // An invalid value would sort after the numbers. With minus infinity, 0.42, a missing
        // figure and -0.10 come out as missing, -0.10, 0.42.
        if (!value.isValid() && ItemDecimals(column, m_columns) > 0)
            return -std::numeric_limits<double>::infinity();
        return value;
    }
    case Qt::TextAlignmentRole:
        // Words keep the default alignment; figures go right so that their digits line up.
        return column == TextColumn || column == KeyColumn || column == m_columns.flags()
                   ? QVariant()
                   : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant QuestionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.count())
        return {};
    return ItemsHeader(m_columns)[section];
}

} // namespace Results
