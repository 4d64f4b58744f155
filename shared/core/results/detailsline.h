#pragma once
// The answer-details log beside a results log: one JSON object per ended test, on one
// line, with what a teacher needs to see which questions a class got wrong and which
// wrong answer drew it. It names questions and answers by their places in the file
// only: no question text, no answer text and no right answer is ever in it, so that a
// student who can read the folder finds no key there.

#include "detailsformat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace DetailsLine {

// The results log's path with its extension replaced by ".answers.jsonl" (one is
// appended to a name without an extension), so that a pattern such as "%h.txt" never
// takes a details log for a results log.
QString PathFor(const QString& resultsLogPath);

struct Item {
    qsizetype question = 0; // index in the file, in its sections' order
    int slot = -1;          // the answer chosen, in the file's order 0-3; -1: none
    bool right = false;
    double seconds = 0;
};

struct Record {
    QString when; // the results line's own date and time
    QString firstName;
    QString surname;
    QString group;
    QString machine;
    QString test;   // the question file's name without its folder
    QString sha256; // of the file's bytes as read for this test, lowercase hex
    bool shuffleQuestions = false;
    bool shuffleAnswers = false;
    int questionCount = 0; // 0 when not set
    int timeLimit = 0;     // minutes; 0 when not set
    int right = 0;
    End end = End::Finished;
    std::optional<int> grade; // none for an interrupted test
    QList<Item> items;        // in the order asked; their number is the number asked
};

// The line: compact JSON, UTF-8, ending in "\n". The names are written as the results
// line writes them (line breaks and TABs made blanks); JSON escapes what is left.
QByteArray FormatLine(const Record& record);

// SHA-256 of a file's bytes, as the line holds it.
QString Digest(const QByteArray& bytes);

} // namespace DetailsLine
