#pragma once
// The answers one student gave in one test: a row per question asked, in the order
// asked (answerdetails.h), with the texts once the test's question file is open.

#include "attempt.h"
#include "question.h"

#include <QDialog>

class QTableWidget;

namespace Results {

class AnswersDialog : public QDialog {
    Q_OBJECT

public:
    AnswersDialog(const Attempt& attempt, const QList<Question>& texts, QWidget* parent = nullptr);

    const QTableWidget* table() const { return m_table; }

private:
    QTableWidget* m_table = nullptr;
};

} // namespace Results
