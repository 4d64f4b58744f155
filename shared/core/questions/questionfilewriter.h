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

// Whether the original Windows tools hold every question as it is (Question::
// windowsToolsShape); a file holding one they do not starts with the format marker.
bool WindowsToolsHold(const QList<Question>& questions);

// Whether a question of this text would have the format marker's section: such a
// question is not written.
bool NamedAsMarker(const QString& text);
// The first question so named, or -1.
qsizetype QuestionNamedAsMarker(const QList<Question>& questions);

// The bytes of a new file holding the questions: the format marker first when the
// Windows tools do not hold them, then one section per question text in the order the
// texts first appear, keys 0 to one below its number of answers and Ra; a text repeated is one
// section with the last such question's texts. Windows-1251 when every text the file holds fits and
// some text's bytes are not also valid UTF-8 (the file would read back as UTF-8), else
// UTF-8; texts the file does not hold (cut off by a NUL, or of a question whose name a
// later one takes) have no say.
QByteArray fileBytes(const QList<Question>& questions, Scramble scramble = Encryption::Encrypt);

// The part of a question text or answer a profile file keeps: the file's names and
// values are C strings, so a NUL ends them.
QStringView storedText(const QString& text);

} // namespace QuestionFileWriter
