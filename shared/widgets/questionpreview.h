#pragma once
// A question as QVA shows it to the student: QVA's question frame at its design size,
// the question in its caption or wrapped above the answers, each answer a wrapping
// option of one group, which the arrow keys move as in a test; check boxes under the
// line about several right answers where several are right. The answers are shown in
// the order given (the file's order); nothing chosen here is stored anywhere.

#include "question.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class OptionGroup;
class QuestionFrame;
class WrappingOption;

class QuestionPreview : public QWidget {
    Q_OBJECT

public:
    explicit QuestionPreview(QWidget* parent = nullptr);

    // Shows the question with its answers, none chosen, from the question's top.
    void showQuestion(const QString& text, const QStringList& answers, bool severalRight = false);
    void showQuestion(const Question& question) {
        showQuestion(question.text, question.answers, question.severalRight());
    }

    const QuestionFrame* frame() const { return m_frame; }
    QString answerShown(int slot) const;

private:
    QuestionFrame* m_frame = nullptr;
    OptionGroup* m_group = nullptr;
    QList<WrappingOption*> m_options;
};
