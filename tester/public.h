#pragma once
// The test program's question store: the program-wide QuestionSet, the reading with
// the validation on top, and the grade.

#include "questionfile.h"

#include <QString>

namespace Tester::Public {

// The loaded test; replaced whole by every load, kept after a test ends.
extern QuestionSet Questions;
// SHA-256 of the bytes Questions was read from (DetailsLine::Digest), empty when none.
extern QString QuestionsDigest;

enum class LoadResult {
    Accepted,           // every right answer is a slot "0" to "3"
    NoQuestions,        // an empty or missing file: refused without a message
    InvalidRightAnswer, // refused with InvalidFileMessage
    NotRead,            // a folder, a FIFO, too large or unreadable: refused with NotReadMessage
};

// The validation: the first question whose right answer is not exactly one of "0",
// "1", "2", "3" refuses the set; a set without questions is refused too.
LoadResult Validate(const QuestionSet& set);
// The index of that first question, -1 when there is none.
qsizetype FirstInvalidQuestion(const QuestionSet& set);

// Reads the file into Questions and validates it; a file that was not read at all
// leaves Questions empty and says why in notRead.
LoadResult LoadQuestions(const QString& path, FileError* notRead = nullptr);

// The refusal's words, then which question of the set refused it (its number and the
// start of its text) and why, so that the teacher finds it in the Editor.
QString InvalidFileMessage(const QuestionSet& set, qsizetype question);

// Names the file that was not read and the reason.
QString NotReadMessage(const FileError& error);

// 5 / questionCount * rightCount in double (divided first, as the scale always has
// been), rounded to the nearest integer with halves to even.
int GradeValue(qsizetype questionCount, int rightCount);
// The grade on the five-point scale, 2 to 5: GradeValue, below 3 always 2.
int Grade(qsizetype questionCount, int rightCount);
// What the window shows and the log records: Grade in decimal.
QString GradeText(qsizetype questionCount, int rightCount);

} // namespace Tester::Public
