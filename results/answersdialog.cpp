/*
 * Shows one attempt as a read-only table under a line of totals. AnswerHeader and AnswerRows
 * supply the texts of the cells, and the constructor lays them out once. The dialog keeps neither
 * the attempt nor the question texts.
 */
#include "answersdialog.h"

#include "questiontexts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Results {

AnswersDialog::AnswersDialog(const Attempt& attempt, const QList<Question>& texts, QWidget* parent)
    : QDialog(parent) {
    const Student& who = *attempt.student;
    setWindowTitle(tr("Ответы: %1 %2, %3").arg(who.firstName, who.surname, who.group));
    auto* layout = new QVBoxLayout(this);
    // The two texts fill %1 and %2 in one call. Each number then takes the lowest marker left, so
    // right must come before asked.
    auto* about = new QLabel(tr("%1, %2: правильных ответов %3 из %4")
                                 .arg(attempt.test->name, attempt.whenText())
                                 .arg(attempt.right)
                                 .arg(attempt.asked),
                             this);
    about->setWordWrap(true);
    layout->addWidget(about);
    const QStringList header = AnswerHeader();
    const QList<QStringList> rows = AnswerRows(attempt, texts);
    m_table = new QTableWidget(int(rows.size()), int(header.size()), this);
    m_table->setObjectName(QStringLiteral("AnswersTable"));
    m_table->setHorizontalHeaderLabels(header);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    // The index counts AnswerHeader's columns from 0: if their order changes, this must follow.
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            m_table->setItem(int(r), int(c), new QTableWidgetItem(rows[r][c]));
    }
    layout->addWidget(m_table, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 420);
}

} // namespace Results
