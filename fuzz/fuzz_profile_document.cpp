// Any bytes as a profile file, and one edit drawn from the input: parsing must keep
// every byte of an untouched file, every listed key must be readable, an edited value
// must read back as written (cut at a NUL, line breaks folded to blanks), and writing
// the document and parsing it again must give the same document.

#include "profiledocument.h"

#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

QByteArray take(FuzzedDataProvider& input) {
    const std::string text = input.ConsumeRandomLengthString(64);
    return QByteArray(text.data(), qsizetype(text.size()));
}

// A value as the file keeps it: cut at a NUL, each run of CR/LF becomes one blank.
QByteArray folded(QByteArray value) {
    if (const qsizetype nul = value.indexOf('\0'); nul >= 0)
        value.truncate(nul);
    QByteArray out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const bool lineBreak = value[i] == '\r' || value[i] == '\n';
        if (!lineBreak)
            out += value[i];
        else if (i == 0 || (value[i - 1] != '\r' && value[i - 1] != '\n'))
            out += ' ';
    }
    return out;
}

void checkReadable(const ProfileDocument& document) {
    const QList<QByteArray> names = document.sectionNames();
    for (qsizetype i = 0; i < names.size() && i < 64; ++i) {
        require(document.hasSection(names[i]));
        for (const QByteArray& key : document.keyNames(names[i]))
            require(document.value(names[i], key).has_value());
        (void)document.sectionLines(names[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int edit = input.ConsumeIntegralInRange(0, 2);
    const bool existingSection = input.ConsumeBool();
    QByteArray section = take(input);
    const QByteArray key = take(input);
    const QByteArray value = take(input);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    ProfileDocument document(bytes);
    require(document.serialize() == bytes);
    checkReadable(document);

    const QList<QByteArray> names = document.sectionNames();
    if (existingSection && !names.isEmpty())
        section = names[qsizetype(std::size_t(section.size()) % std::size_t(names.size()))];
    switch (edit) {
    case 0:
        document.setValue(section, key, value);
        if (ProfileDocument::isWritableKey(key))
            require(document.value(section, key) == folded(value));
        break;
    case 1:
        document.removeKey(section, key);
        break;
    default:
        document.removeSection(section);
        break;
    }

    const QByteArray written = document.serialize();
    const ProfileDocument reread(written);
    require(reread.serialize() == written);
    require(reread.sectionNames() == document.sectionNames());
    require(reread.value(section, key) == document.value(section, key));
    checkReadable(reread);
    return 0;
}
