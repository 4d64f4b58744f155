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

} // namespace

bool isValidUtf8(QByteArrayView bytes) {
    return bytes.isValidUtf8();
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
