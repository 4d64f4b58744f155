#pragma once
// Question files read and written one key at a time through mdINIAdv, as the programs'
// procedures are described: the contract that the one-pass reading and writing must
// meet byte for byte and value for value, kept to compare them against.

#include "fileerror.h"
#include "questionfilewriter.h"
#include "questionset.h"

#include <QString>

namespace QuestionFileByKeys {

// GetSectionNames, then ReadKey of keys 0-3 and Ra for every name; text decoded per
// file (UTF-8 when the file is valid UTF-8, otherwise Windows-1251).
QuestionSet read(const QString& path);

// WriteKey of keys 0-3 and the scrambled Ra for every question into a file started
// empty; an empty set removes the file.
FileError write(const QString& path, const QuestionSet& set,
                QuestionFileWriter::Scramble scramble = Encryption::Encrypt);

} // namespace QuestionFileByKeys
