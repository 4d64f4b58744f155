// Sequences of edits on any bytes, applied to the profile document and to the reference
// profile: after every step both must read, report and write the same, and the document
// must equal a re-parse of its own bytes. The input is the file, then "\n%%\n", then the
// bytes that choose the edits; without the marker the whole input is both.

#include "profileeditsequence.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

class FuzzedChoices : public EditChoices {
public:
    FuzzedChoices(const std::uint8_t* data, std::size_t size) : m_input(data, size) {}
    bool exhausted() override { return m_input.remaining_bytes() == 0; }
    int pick(int count) override { return m_input.ConsumeIntegralInRange(0, count - 1); }
    QByteArray bytes(int maxLength) override {
        const std::string text = m_input.ConsumeRandomLengthString(std::size_t(maxLength));
        return QByteArray(text.data(), qsizetype(text.size()));
    }

private:
    FuzzedDataProvider m_input;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype marker = input.indexOf("\n%%\n");
    const QByteArray file = marker < 0 ? input : input.first(marker);
    // The reference reads its whole text for every query: keep the files small enough
    // for many sequences a second.
    if (file.size() > 1024)
        return 0;
    const qsizetype choicesBegin = marker < 0 ? 0 : marker + 4;
    FuzzedChoices choices(data + choicesBegin, size - std::size_t(choicesBegin));
    const QString difference =
        runEditSequence(QByteArray(file.constData(), file.size()), choices, 40);
    if (!difference.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(difference));
        std::abort();
    }
    return 0;
}
