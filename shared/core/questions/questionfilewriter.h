#pragma once
// Building a question file's bytes in one buffer, as the Editor saves a set.

#include "encryption.h"
#include "questionset.h"

#include <QByteArray>
#include <QStringView>

namespace QuestionFileWriter {

// Scrambles a right answer's bytes for the file; Encryption::Encrypt, or a fixed
// scrambling where the bytes must be predictable.
using Scramble = QByteArray (*)(const QByteArray& plain);

// The bytes of a new file holding the set: one section per question name in the order
// the names first appear, keys 0-3 and Ra; a name the set repeats is one section with
// the last such question's texts. Windows-1251 when every text the file holds fits and
// some text's bytes are not also valid UTF-8 (the file would read back as UTF-8), else
// UTF-8; texts the file does not hold (cut off by a NUL, or of a question whose name a
// later one takes) have no say.
QByteArray fileBytes(const QuestionSet& set, Scramble scramble = Encryption::Encrypt);

// The part of a question text or answer a profile file keeps: the file's names and
// values are C strings, so a NUL ends them.
QStringView storedText(const QString& text);

} // namespace QuestionFileWriter
