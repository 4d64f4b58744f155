#include "unreadabledialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Results {

UnreadableDialog::UnreadableDialog(const QList<UnreadableLine>& lines, qint64 count,
                                   QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Нераспознанные строки"));
    auto* layout = new QVBoxLayout(this);
    QString text = count == 0 ? tr("Все строки журналов прочитаны.")
                              : tr("Эти строки не похожи на записи о тестах и не показаны:");
    if (count > lines.size())
        text += tr(" в списке %1 из %2.").arg(lines.size()).arg(count);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("UnreadableSummary"));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* table = new QTableWidget(int(lines.size()), 3, this);
    table->setObjectName(QStringLiteral("UnreadableTable"));
    table->setAccessibleName(windowTitle());
    table->setHorizontalHeaderLabels({tr("Файл"), tr("Строка"), tr("Текст")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < lines.size(); ++row) {
        const UnreadableLine& line = lines[row];
        table->setItem(row, 0, new QTableWidgetItem(line.file));
        auto* number = new QTableWidgetItem(QString::number(line.line));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, 1, number);
        table->setItem(row, 2, new QTableWidgetItem(line.text));
    }
    table->resizeColumnsToContents();
    // The text wraps in its column, so that a line is seen whole (its grade too).
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table->setWordWrap(true);
    table->resizeRowsToContents();
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 360);
}

} // namespace Results
