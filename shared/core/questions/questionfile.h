#pragma once
// Question files as both programs read them and as the Editor writes them.

#include "fileerror.h"
#include "question.h"

#include <QString>

struct QuestionFileRead {
    Test test;
    FileError error; // set when the file exists but was not read; the test is then empty
};

// Whether a reading also takes the digest of the bytes (DetailsLine::Digest): the test
// program records it, the Editor has no use for it.
enum class TestDigest { Skipped, Taken };

// The reading both programs share: the section names in file order, keys 0-3 of each
// and the unscrambled Ra; text decoded per file (UTF-8 when the file is valid UTF-8,
// otherwise Windows-1251). A missing file gives an empty test and no error; a file that
// is not a regular file, too large, unreadable or of a newer kit's format is not read
// and reports why.
QuestionFileRead ReadQuestionFile(const QString& path, TestDigest digest = TestDigest::Skipped);

// Writes the questions as a new question file: one section per question in order, keys
// 0-3 and the scrambled Ra, Windows-1251 when every text fits (and the bytes are not
// also valid UTF-8), else UTF-8. Replaces the file atomically; no questions remove it.
// On failure the old file is left as it was.
FileError WriteQuestionFile(const QString& path, const QList<Question>& questions);

// The section name a question text becomes in the file, as it reads back: two texts
// with the same name are one section of the file, and an empty name does not survive.
QString QuestionSectionName(const QString& text);
