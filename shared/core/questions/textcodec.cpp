#include "textcodec.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace TextCodec {

namespace {

// Windows-1251 has one byte per character. Its table is taken once from Qt's ICU-backed
// converter; a large file has half a million texts, and a lookup per character is
// several times faster than a call into ICU per text.
class Windows1251 {
public:
    static const Windows1251& table() {
        static const Windows1251 instance;
        return instance;
    }

    char16_t toUnicode(unsigned char byte) const { return m_toUnicode[byte]; }
    // The byte for a character, or -1 when Windows-1251 has none.
    int fromUnicode(char16_t c) const { return m_fromUnicode[c]; }

private:
    Windows1251() {
        m_fromUnicode.fill(-1);
        QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            const QString text = decoder.decode(QByteArrayView(&c, 1));
            m_toUnicode[byte] = text.size() == 1 ? text[0].unicode() : char16_t(0xFFFD);
        }
        for (int byte = 255; byte >= 0; --byte) // the lowest byte wins for a character
            m_fromUnicode[m_toUnicode[byte]] = qint16(byte);
    }

    std::array<char16_t, 256> m_toUnicode{};
    std::array<qint16, 0x10000> m_fromUnicode;
};

// Encodes into out, which has room for the text (one byte a character); characters
// Windows-1251 lacks become '?'. Returns whether there were none, that is, whether the
// text reads back as itself.
bool encodeWindows1251(QStringView text, char* out) {
    const Windows1251& table = Windows1251::table();
    qsizetype unmapped = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = table.fromUnicode(text[i].unicode());
        unmapped += byte < 0;
        out[i] = byte < 0 ? '?' : char(byte);
    }
    return unmapped == 0;
}

// Whether every character has a byte in Windows-1251.
bool fitsWindows1251(QStringView text) {
    const Windows1251& table = Windows1251::table();
    return std::all_of(text.begin(), text.end(),
                       [&](QChar c) { return table.fromUnicode(c.unicode()) >= 0; });
}

} // namespace

bool isValidUtf8(QByteArrayView bytes) {
    return bytes.isValidUtf8();
}

Encoding encodingOf(QByteArrayView text) {
    return isValidUtf8(text) ? Encoding::Utf8 : Encoding::Windows1251;
}

QString decode(QByteArrayView bytes, Encoding encoding) {
    if (encoding == Encoding::Utf8) {
        // A leading U+FEFF belongs to the text: the file's mark is gone before this.
        // (QString::fromUtf8 would drop it.)
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                        QStringConverter::Flag::ConvertInitialBom);
        return utf8.decode(bytes);
    }
    const Windows1251& table = Windows1251::table();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(table.toUnicode(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray encode(const QString& text, Encoding encoding) {
    if (encoding == Encoding::Utf8)
        return text.toUtf8();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    encodeWindows1251(text, bytes.data());
    return bytes;
}

bool encodeInto(QByteArray& out, QStringView text, Encoding encoding) {
    if (encoding == Encoding::Utf8) {
        out = text.toUtf8();
        return true;
    }
    out.resize(text.size());
    return encodeWindows1251(text, out.data());
}

Encoding chooseEncoding(const QStringList& texts) {
    bool needsWindows1251 = false; // some text would not read back as UTF-8
    QByteArray bytes;              // reused: a save checks every text of the set
    for (const QString& text : texts) {
        if (needsWindows1251) {
            if (!fitsWindows1251(text))
                return Encoding::Utf8;
            continue;
        }
        bytes.resize(text.size());
        if (!encodeWindows1251(text, bytes.data()))
            return Encoding::Utf8;
        needsWindows1251 = !isValidUtf8(bytes);
    }
    return needsWindows1251 ? Encoding::Windows1251 : Encoding::Utf8;
}

} // namespace TextCodec
