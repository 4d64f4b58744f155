#pragma once
// The test program's reading of a question file: the reading both programs share with
// the validation on top, the messages of a refusal, and the grade.

#include "questionfile.h"

#include <QString>

namespace Tester {

enum class LoadResult {
    Accepted,           // every question has two to ten answers and right ones among them
    NoQuestions,        // an empty or missing file: refused without a message
    InvalidRightAnswer, // refused with InvalidFileMessage
    NotRead, // a folder, a FIFO, too large, unreadable, a newer kit's: refused with NotReadMessage
};

struct LoadedTest {
    LoadResult result = LoadResult::NoQuestions;
    Test test;       // with the digest of its bytes; empty when the file was not read
    FileError error; // why the file was not read (NotRead)
};

// The validation: the first question with fewer than two answers, or whose right answers
// name none of its answers, refuses the test (of a file in the Windows tools' shape, a
// right answer that is not exactly one of "0", "1", "2", "3"); a test without questions
// is refused too.
LoadResult Validate(const Test& test);
// The index of that first question, -1 when there is none.
qsizetype FirstInvalidQuestion(const Test& test);

// Reads the file and validates it.
LoadedTest LoadQuestions(const QString& path);

// The refusal's words, then which question of the test refused it (its number and the
// start of its text) and why, so that the teacher finds it in the Editor.
QString InvalidFileMessage(const Test& test, qsizetype question);

// Names the file that was not read and the reason.
QString NotReadMessage(const FileError& error);

} // namespace Tester
