// Any bytes as a question file: the reading must neither crash nor lose its shape
// (six lists of one length), and our UTF-8 check must agree with Qt's decoder.

#include "questionfile.h"
#include "textcodec.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    QStringDecoder qtUtf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    (void)QString(qtUtf8.decode(bytes));
    if (TextCodec::isValidUtf8(bytes) == qtUtf8.hasError())
        std::abort();

    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.qva"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
    file.close();

    const QuestionSet set = ReadQuestionFile(path).set;
    for (int slot = 0; slot < 4; ++slot) {
        if (set.answers(slot).size() != set.size())
            std::abort();
    }
    if (set.RightAnswers.size() != set.size())
        std::abort();
    return 0;
}
