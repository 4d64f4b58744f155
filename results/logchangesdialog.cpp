/*
 * Shows a list of log changes as a read-only table and lets the user close it or ask for the
 * changes to be forgotten. The constructor does all the work: it copies the list into table items
 * and keeps no reference to it, so later changes don't appear in an open dialog. Forgetting is
 * only announced by a signal; whoever opened the dialog must connect to it and act.
 */
#include "logchangesdialog.h"

#include "resultslogparser.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Results {

QString LogChangesDialog::kindText(LogMemory::Kind kind) {
    switch (kind) {
    case LogMemory::Kind::Changed:
        return tr("строка изменена");
    case LogMemory::Kind::Vanished:
        return tr("строка удалена");
    // Leaves the switch for the return below, which also gives a text to a value outside the
    // enumerators.
    case LogMemory::Kind::Replaced:
        break;
    }
    return tr("журнал заменён другим файлом");
}

LogChangesDialog::LogChangesDialog(const QList<LogChange>& changes, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Изменения журналов"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        changes.isEmpty()
            ? tr("После чтения журналы не менялись.")
            : tr("Эти строки журналов изменены или удалены после того, как были прочитаны. "
                 "Результаты удалённых строк остаются в таблице с пометкой, пока изменения "
                 "не забыты."),
        this);
    label->setObjectName(QStringLiteral("ChangesSummary"));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* table = new QTableWidget(int(changes.size()), 5, this);
    table->setObjectName(QStringLiteral("ChangesTable"));
    // Reads the title back, so the title must be set before this.
    table->setAccessibleName(windowTitle());
    table->setHorizontalHeaderLabels(
        {tr("Файл"), tr("Строка"), tr("Изменение"), tr("Было"), tr("Стало")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table for the buttons instead of walking through the cells.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    for (int row = 0; row < changes.size(); ++row) {
        const LogMemory::Difference& d = changes[row].difference;
        table->setItem(row, 0, new QTableWidgetItem(changes[row].path));
        // A line number of 12 shows as "12"; zero or less leaves the cell empty.
        auto* number = new QTableWidgetItem(d.line > 0 ? QString::number(d.line) : QString());
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, 1, number);
        table->setItem(row, 2, new QTableWidgetItem(kindText(d.kind)));
        table->setItem(row, 3, new QTableWidgetItem(ResultsLog::DecodeLine(d.was)));
        table->setItem(row, 4, new QTableWidgetItem(ResultsLog::DecodeLine(d.now)));
    }
    // Widths are measured from the cells, so this comes after the loop has filled them.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button of this role makes the box emit neither accepted nor rejected, hence its own
    // connection below.
    QPushButton* dismiss =
        buttons->addButton(tr("&Забыть изменения"), QDialogButtonBox::DestructiveRole);
    dismiss->setObjectName(QStringLiteral("DismissChanges"));
    dismiss->setEnabled(!changes.isEmpty());
    // Forgetting is for good: Enter closes the list, only the button itself forgets.
    dismiss->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    connect(dismiss, &QPushButton::clicked, this, [this] {
        // Emitted before the dialog closes, so directly connected slots finish first.
        emit dismissRequested();
        accept();
    });
    // Close has the reject role, so it ends the dialog as Escape does, forgetting nothing.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(900, 360);
}

} // namespace Results
