#pragma once
// The review of mistakes after the grade: the questions answered wrongly or left
// without an answer in a list, the one selected with the answer given beside it. It is
// made from the mistakes alone (mistakes.h), so it has no right answer to show. Esc
// and "Закрыть" close it back to the result; "Следующий студент" asks for the next
// student, and is enabled as the result screen's own button is.

#include "mistakes.h"

#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace Tester {

class MistakesReview : public QDialog {
    Q_OBJECT

public:
    MistakesReview(QList<Mistake> mistakes, qsizetype asked, QWidget* parent);

    void setNextStudentEnabled(bool enabled);

signals:
    void nextStudentAsked();

private:
    void showMistake(int row);

    QList<Mistake> m_mistakes;
    qsizetype m_asked = 0;
    QListWidget* m_list = nullptr;
    QPlainTextEdit* m_shown = nullptr;
    QPushButton* m_nextStudent = nullptr;
};

} // namespace Tester
