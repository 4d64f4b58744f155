#pragma once
// The texts of a test's questions and answers, taken from its question file only when
// the file is the one the attempts were made with: its SHA-256 must be the digest the
// details log holds. Any other file is refused with a message, so that no question
// is ever shown beside another question's figures.

#include "attempt.h"
#include "question.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Results {

struct QuestionTexts {
    QList<Question> questions;
    QString error; // why the file was refused; empty when read
};

QuestionTexts OpenQuestionTexts(const QString& path, const QString& sha256);

// The answers of one attempt, a row per question asked in the order asked: its
// number, the answer chosen (its number and, with the texts, its text), right or not,
// and the seconds spent.
QStringList AnswerHeader();
QList<QStringList> AnswerRows(const Attempt& attempt, const QList<Question>& texts);

} // namespace Results
