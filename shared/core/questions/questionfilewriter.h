#pragma once
// Building a question file's bytes in one buffer, as the Editor saves a test.

#include "encryption.h"
#include "question.h"

#include <QByteArray>
#include <QStringView>

namespace QuestionFileWriter {

// Scrambles a right answer's bytes for the file; Encryption::Encrypt, or a fixed
// scrambling where the bytes must be predictable.
using Scramble = QByteArray (*)(const QByteArray& plain);

// The bytes of a new file holding the questions: one section per question text in the
// order the texts first appear, keys 0-3 and Ra; a text repeated is one section with
// the last such question's texts. Windows-1251 when every text the file holds fits and
// some text's bytes are not also valid UTF-8 (the file would read back as UTF-8), else
// UTF-8; texts the file does not hold (cut off by a NUL, or of a question whose name a
// later one takes) have no say.
QByteArray fileBytes(const QList<Question>& questions, Scramble scramble = Encryption::Encrypt);

// The part of a question text or answer a profile file keeps: the file's names and
// values are C strings, so a NUL ends them.
QStringView storedText(const QString& text);

} // namespace QuestionFileWriter
