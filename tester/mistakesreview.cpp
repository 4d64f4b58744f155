/*
 * Builds a dialog with a list of mistakes on the left and the selected one's text on the right.
 * The list gets one row per mistake, in the order of m_mistakes, so a row number is also the index
 * into it; sorting or filtering the list would break that. A change of the current row leads to
 * showMistake(), which rebuilds the text from the stored mistake. The dialog itself decides
 * nothing about the next student: it passes the click on and lets its owner enable the button.
 */
#include "mistakesreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Tester {

MistakesReview::MistakesReview(QList<Mistake> mistakes, qsizetype asked, QWidget* parent)
    : QDialog(parent), m_mistakes(std::move(mistakes)), m_asked(asked) {
    setObjectName(QStringLiteral("MistakesReview"));
    setWindowTitle(tr("Мои ошибки"));
    setAccessibleName(windowTitle());

    auto* listLabel = new QLabel(tr("&Вопросы:"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Mistakes"));
    m_list->setAccessibleName(tr("Вопросы с ошибками"));
    listLabel->setBuddy(m_list);
    for (const Mistake& mistake : std::as_const(m_mistakes)) {
        // place counts from 0, so place 0 is listed as question 1. Numbers may skip, as questions
        // answered right have no row.
        auto* item = new QListWidgetItem(tr("Вопрос %1").arg(mistake.place + 1), m_list);
        item->setToolTip(mistake.given.isEmpty() ? tr("Нет ответа") : tr("Неверный ответ"));
    }

    auto* shownLabel = new QLabel(tr("Вопрос и &ваш ответ:"), this);
    m_shown = new QPlainTextEdit(this);
    m_shown->setObjectName(QStringLiteral("Shown"));
    m_shown->setReadOnly(true);
    m_shown->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_shown->setTabChangesFocus(true);
    m_shown->setAccessibleName(tr("Вопрос и ваш ответ"));
    shownLabel->setBuddy(m_shown);

    // Neither button is a default: Enter does nothing here, as on the result screen.
    m_nextStudent = new QPushButton(tr("&Следующий студент"), this);
    m_nextStudent->setObjectName(QStringLiteral("ReviewNextStudent"));
    m_nextStudent->setAccessibleName(tr("Следующий студент"));
    // A push button inside a dialog is auto-default unless this is turned off, and Enter would
    // then press it.
    m_nextStudent->setAutoDefault(false);
    m_nextStudent->setEnabled(false);
    auto* close = new QPushButton(tr("&Закрыть"), this);
    close->setObjectName(QStringLiteral("ReviewClose"));
    close->setAccessibleName(tr("Закрыть"));
    close->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(m_list);
    auto* right = new QVBoxLayout;
    right->addWidget(shownLabel);
    right->addWidget(m_shown);
    auto* panes = new QHBoxLayout;
    panes->addLayout(left, 1);
    panes->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_nextStudent);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes);
    layout->addLayout(buttons);
    resize(560, 360);

    // Connected before the row is set below, so that selecting the first row already fills the
    // text pane. With no mistakes there is no row to select and the pane stays empty.
    connect(m_list, &QListWidget::currentRowChanged, this, &MistakesReview::showMistake);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Signal to signal: the click closes nothing here.
    connect(m_nextStudent, &QPushButton::clicked, this, &MistakesReview::nextStudentAsked);
    m_list->setCurrentRow(0);
    m_list->setFocus();
}

void MistakesReview::setNextStudentEnabled(bool enabled) {
    m_nextStudent->setEnabled(enabled);
}

void MistakesReview::showMistake(int row) {
    // The list reports row -1 when it has no current item.
    if (row < 0 || row >= m_mistakes.size()) {
        m_shown->clear();
        return;
    }
    const Mistake& mistake = m_mistakes.at(row);
    // Of a question with several right answers, an answer given may be one of them: it
    // is the choice as a whole that was wrong.
    QString given;
    // The empty case comes first because the last branch takes given.first(), which needs at least
    // one answer.
    if (mistake.given.isEmpty())
        given = tr("Вы не дали ответа.");
    else if (mistake.severalRight)
        given = tr("Ваши ответы (неверно: засчитываются только все правильные ответы и только "
                   "они):") +
                QStringLiteral("\n• ") + mistake.given.join(QStringLiteral("\n• "));
    else
        given = tr("Ваш ответ (неверный): %1").arg(mistake.given.first());
    // With place 2 and 10 questions asked the heading reads "Вопрос 3 из 10". The question and the
    // answers are joined on after the arg() calls, so a "%1" inside them stays as written.
    m_shown->setPlainText(tr("Вопрос %1 из %2").arg(mistake.place + 1).arg(m_asked) +
                          QStringLiteral("\n\n") + mistake.question + QStringLiteral("\n\n") +
                          given);
}

} // namespace Tester
