#include "textcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace TextCodec {

namespace {

// Opening an ICU converter costs about as much as decoding a short text, and a large
// file has hundreds of thousands of them: keep one stateless converter per encoding.
// Their error flags are never consulted, so they may stay set.
QStringDecoder& decoder(Encoding encoding) {
    constexpr auto flags =
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    thread_local QStringDecoder utf8(QStringConverter::Utf8, flags);
    thread_local QStringDecoder cp1251("windows-1251", flags);
    return encoding == Encoding::Utf8 ? utf8 : cp1251;
}

QStringEncoder& encoder(Encoding encoding) {
    constexpr auto flags = QStringConverter::Flag::Stateless;
    thread_local QStringEncoder utf8(QStringConverter::Utf8, flags);
    thread_local QStringEncoder cp1251("windows-1251", flags);
    return encoding == Encoding::Utf8 ? utf8 : cp1251;
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

// The well-formed sequences of Unicode's table 3-7: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        qsizetype length = 0;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (qsizetype i = 2; i < length; ++i) {
            if (!isContinuation(p[i]))
                return false;
        }
        p += length;
    }
    return true;
}

QString decode(QByteArrayView bytes, Encoding encoding) {
    return decoder(encoding).decode(bytes);
}

QByteArray encode(const QString& text, Encoding encoding) {
    return encoder(encoding).encode(text);
}

Encoding chooseEncoding(const QStringList& texts) {
    bool needsWindows1251 = false; // some text would not read back as UTF-8
    for (const QString& text : texts) {
        const QByteArray bytes = encode(text, Encoding::Windows1251);
        if (decode(bytes, Encoding::Windows1251) != text)
            return Encoding::Utf8;
        if (!needsWindows1251 && !isValidUtf8(bytes))
            needsWindows1251 = true;
    }
    return needsWindows1251 ? Encoding::Windows1251 : Encoding::Utf8;
}

} // namespace TextCodec
