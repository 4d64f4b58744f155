#pragma once
// The answer-details log beside a results log: one JSON object per line, a start line
// when a test starts and an end line when it ends, both with the test's id, so that a
// test that never ended (a killed QVA, a power cut) still leaves its start; the end
// line holds what a teacher needs to see which questions a class got wrong and which
// wrong answer drew it. It names questions and answers by their places in the file
// only: no question text, no answer text and no right answer is ever in it, so that a
// student who can read the folder finds no key there. The README gives the format.

#include "detailsformat.h"
#include "gradescale.h"

#include <QByteArray>
#include <QDateTime>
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
    int slot = -1;          // the answer chosen, in the file's order; -1: none
    // For a question with several right answers: every answer chosen, in the file's
    // order, written in place of the one slot.
    std::optional<QList<int>> slotList;
    int answers = 4; // how many the question has
    bool shown = false;
    bool right = false;
    double seconds = 0;
};

struct Record {
    Event event = Event::End;
    QString id;   // the test's, the same in its start and end lines (NewId)
    QDateTime at; // when the line was made, written with its offset from UTC
    QString when; // the results line's own date and time (end lines only)
    QString firstName;
    QString surname;
    QString group;
    QString machine;
    QString test;   // the question file's name without its folder
    QString sha256; // of the file's bytes as read for this test, lowercase hex
    bool shuffleQuestions = false;
    bool shuffleAnswers = false;
    int questionCount = 0;       // 0 when not set
    int timeLimit = 0;           // minutes; 0 when not set
    qsizetype fileQuestions = 0; // the questions the file holds
    int right = 0;
    End end = End::Finished;
    std::optional<int> grade;                // none for an interrupted test
    std::optional<Grades::Scale> gradeScale; // none: the five-point rule
    QList<Item> items;                       // in the order asked; their number is the number asked
};

// The line: compact JSON, UTF-8, ending in "\n". The names are written as the results
// line writes them (line breaks and TABs made blanks); JSON escapes what is left. A
// start line holds the questions drawn and no answers, right count, end or grade.
QByteArray FormatLine(const Record& record);

// A new test's id: 128 random bits from the system's source, as 32 lowercase hex digits.
QString NewId();

// A time as the line's "at" holds it: ISO 8601 to the second with the offset from UTC
// ("2026-12-22T10:05:42+03:00"), so that it reads the same under every locale.
QString AtText(const QDateTime& at);

// SHA-256 of a file's bytes, as the line holds it.
QString Digest(const QByteArray& bytes);

} // namespace DetailsLine
