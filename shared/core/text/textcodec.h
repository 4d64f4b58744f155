#pragma once
// The one place that turns question-file bytes into text and back. Files made by the
// original Windows tools are Windows-1251; files we write are Windows-1251 when that
// round-trips, otherwise UTF-8 without a byte-order mark. The conversions are Qt's own
// (QStringDecoder, QStringEncoder).

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <optional>
#include <span>

namespace TextCodec {

enum class Encoding { Utf8, Windows1251 };

// The one test of whether bytes are UTF-8 text, for every choice of an encoding.
bool isValidUtf8(QByteArrayView bytes);
// The encoding a file's text (after any byte-order mark) is read in: UTF-8 when the
// whole text is valid UTF-8, otherwise Windows-1251.
Encoding encodingOf(QByteArrayView text);

// Many texts of one encoding through one converter, as a file's texts are. A leading
// U+FEFF belongs to the text: a file's byte-order mark is gone before this.
// Neither is ever copied or moved: Qt 6.4's converters for Windows-1251 stop counting
// unconvertible characters once moved.
class Decoder {
public:
    explicit Decoder(Encoding encoding);
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    QString operator()(QByteArrayView bytes);
    // Decodes each of texts into out: texts that lie close together in one buffer, as
    // those of one section of a file do, are converted in one call where each byte is
    // one character (Windows-1251), and each on its own otherwise.
    void decodeEach(std::span<const QByteArrayView> texts, std::span<QString> out);

private:
    Encoding m_encoding;
    QStringDecoder m_decoder;
};

class Encoder {
public:
    explicit Encoder(Encoding encoding);
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    // Appends the text's bytes to out; false when a character has none in the encoding
    // (UTF-8 has bytes for every text), and out is then as it was.
    bool appendTo(QByteArray& out, QStringView text);
    // Replaces out's content by the text's bytes, reusing out's room.
    bool encodeInto(QByteArray& out, QStringView text);

private:
    Encoding m_encoding;
    std::optional<QStringEncoder> m_encoder;
};

QString decode(QByteArrayView bytes, Encoding encoding);
// Characters the encoding lacks become '?'.
QByteArray encode(const QString& text, Encoding encoding);

// Windows-1251 when every text survives encode/decode in it and the encoded bytes are
// not also valid UTF-8 (they would be read back as other letters); otherwise UTF-8.
Encoding chooseEncoding(const QStringList& texts);

} // namespace TextCodec
