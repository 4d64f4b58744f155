#pragma once
// Question files read and written one key at a time, as the programs' procedures are
// described: the contract that the one-pass reading and writing must meet byte for byte
// and value for value, kept to compare them against. The reading is kept twice: through
// mdINIAdv (the product's own per-key path) and over the reference profile, whose line
// rules are its own, so that a rule the scanner gets wrong shows as a difference.

#include "fileerror.h"
#include "questionfilewriter.h"
#include "questionset.h"

#include <QString>

namespace QuestionFileByKeys {

// GetSectionNames, then ReadKey of keys 0-3 and Ra for every name; text decoded per
// file (UTF-8 when the file is valid UTF-8, otherwise Windows-1251).
QuestionSet read(const QString& path);

// The same reading over the reference profile of the file's bytes: the list of section
// names as GetSectionNames splits it, then the value of each key as a read returns it.
QuestionSet readByReference(const QByteArray& bytes);

// WriteKey of keys 0-3 and the scrambled Ra for every question into a file started
// empty; an empty set removes the file.
FileError write(const QString& path, const QuestionSet& set,
                QuestionFileWriter::Scramble scramble = Encryption::Encrypt);

} // namespace QuestionFileByKeys
