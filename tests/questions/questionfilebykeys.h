#pragma once
// Question files read and written one key at a time, as the programs' procedures are
// described: the contract that the one-pass reading and writing must meet byte for byte
// and value for value, kept to compare them against. The reading is kept twice: through
// mdINIAdv (the product's own per-key path) and over the reference profile, whose line
// rules are its own, so that a rule the scanner gets wrong shows as a difference.
//
// Both know the format marker: a first section of that name gives the file's format
// (a question of the first format has keys 0-3, of a later one as many answers as its
// highest answer key says), and is no question; the marker anywhere else, or naming a
// format above this build's, refuses the file.

#include "fileerror.h"
#include "question.h"
#include "questionfilewriter.h"

#include <QString>

namespace QuestionFileByKeys {

struct Reading {
    QList<Question> questions;
    bool refused = false; // the file is not read; the questions are then none
};

// GetSectionNames, then ReadKey of the marker's Format and of keys 0-9, Ra and Fixed for
// every name; text decoded per file (UTF-8 when the file is valid UTF-8, otherwise
// Windows-1251).
Reading read(const QString& path);

// The same reading over the reference profile of the file's bytes: the list of section
// names as GetSectionNames splits it, then the value of each key as a read returns it.
Reading readByReference(const QByteArray& bytes);

// Into a file started empty: the marker's Format first when the Windows tools do not
// hold every question, then for every question its section's earlier keys deleted and
// WriteKey of its answers, the scrambled Ra and Fixed=1 when fixed; no questions remove
// the file. A question named as the marker is refused, and nothing is written.
FileError write(const QString& path, const QList<Question>& questions,
                QuestionFileWriter::Scramble scramble = Encryption::Encrypt);

} // namespace QuestionFileByKeys
