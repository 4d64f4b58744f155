#pragma once
// The one place that turns question-file bytes into text and back. Files made by the
// original Windows tools are Windows-1251; files we write are Windows-1251 when that
// round-trips, otherwise UTF-8 without a byte-order mark.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TextCodec {

enum class Encoding { Utf8, Windows1251 };

// The one test of whether bytes are UTF-8 text, for every choice of an encoding.
bool isValidUtf8(QByteArrayView bytes);
// The encoding a file's text (after any byte-order mark) is read in: UTF-8 when the
// whole text is valid UTF-8, otherwise Windows-1251.
Encoding encodingOf(QByteArrayView text);
QString decode(QByteArrayView bytes, Encoding encoding);
QByteArray encode(const QString& text, Encoding encoding);
// Replaces out's content by the text's bytes, reusing out's room; false when a
// character has none in the encoding (UTF-8 has bytes for every text).
bool encodeInto(QByteArray& out, QStringView text, Encoding encoding);

// Windows-1251 when every text survives encode/decode in it and the encoded bytes are
// not also valid UTF-8 (they would be read back as other letters); otherwise UTF-8.
Encoding chooseEncoding(const QStringList& texts);

} // namespace TextCodec
