#include "textcodec.h"

#include <algorithm>

namespace TextCodec {

namespace {

constexpr auto flags = QStringConverter::Flag::Stateless;

const char* nameOf(Encoding encoding) {
    return encoding == Encoding::Utf8 ? "UTF-8" : "windows-1251";
}

} // namespace

bool isValidUtf8(QByteArrayView bytes) {
    return bytes.isValidUtf8();
}

Encoding encodingOf(QByteArrayView text) {
    return isValidUtf8(text) ? Encoding::Utf8 : Encoding::Windows1251;
}

// QString::fromUtf8 would drop a leading U+FEFF; the decoder keeps it when asked to.
Decoder::Decoder(Encoding encoding)
    : m_encoding(encoding),
      m_decoder(nameOf(encoding), flags | QStringConverter::Flag::ConvertInitialBom) {}

QString Decoder::operator()(QByteArrayView bytes) {
    return m_decoder.decode(bytes);
}

void Decoder::decodeEach(std::span<const QByteArrayView> texts, std::span<QString> out) {
    const char* begin = nullptr;
    const char* end = nullptr;
    qsizetype length = 0;
    for (const QByteArrayView text : texts) {
        if (text.isEmpty())
            continue;
        begin = begin ? std::min(begin, text.begin()) : text.begin();
        end = end ? std::max(end, text.end()) : text.end();
        length += text.size();
    }
    // A call into the converter costs as much as some dozens of characters: one call for
    // all pays when little else lies between the texts.
    const bool together = begin && end - begin <= 2 * length + 256;
    if (m_encoding != Encoding::Windows1251 || !together) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            out[i] = texts[i].isEmpty() ? QString() : (*this)(texts[i]);
        return;
    }
    const QString all = (*this)(QByteArrayView(begin, end));
    for (std::size_t i = 0; i < texts.size(); ++i)
        out[i] =
            texts[i].isEmpty() ? QString() : all.sliced(texts[i].begin() - begin, texts[i].size());
}

Encoder::Encoder(Encoding encoding) : m_encoding(encoding) {
    m_encoder.emplace(nameOf(encoding), flags);
}

bool Encoder::appendTo(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + m_encoder->requiredSpace(text.size()));
    char* const end = m_encoder->appendToBuffer(out.data() + start, text);
    out.truncate(end - out.constData());
    // UTF-8 has bytes for every text: a lone half of a surrogate pair, which Qt counts
    // as an error, is written as U+FFFD, as QString::toUtf8 writes it.
    if (m_encoding == Encoding::Utf8 || !m_encoder->hasError())
        return true;
    out.truncate(start);
    // The next text starts without this one's error. Qt 6.4 keeps it through
    // resetState(), and a converter moved into place no longer counts errors.
    m_encoder.emplace(nameOf(m_encoding), flags);
    return false;
}

bool Encoder::encodeInto(QByteArray& out, QStringView text) {
    out.truncate(0);
    return appendTo(out, text);
}

QString decode(QByteArrayView bytes, Encoding encoding) {
    return Decoder(encoding)(bytes);
}

QByteArray encode(const QString& text, Encoding encoding) {
    Encoder encoder(encoding);
    QByteArray bytes;
    if (encoder.encodeInto(bytes, text))
        return bytes;
    // Each character without a byte (each half of a pair, too) becomes '?'.
    QByteArray out;
    out.reserve(text.size());
    for (const QChar& c : text)
        out += encoder.encodeInto(bytes, QStringView(&c, 1)) ? bytes : QByteArray("?");
    return out;
}

Encoding chooseEncoding(const QStringList& texts) {
    bool needsWindows1251 = false; // some text would not read back as UTF-8
    Encoder windows1251(Encoding::Windows1251);
    QByteArray bytes; // reused: a save checks every text of the set
    for (const QString& text : texts) {
        if (!windows1251.encodeInto(bytes, text))
            return Encoding::Utf8;
        needsWindows1251 = needsWindows1251 || encodingOf(bytes) == Encoding::Windows1251;
    }
    return needsWindows1251 ? Encoding::Windows1251 : Encoding::Utf8;
}

} // namespace TextCodec
