// Any bytes as a question file, read three ways: the one-pass reading must give exactly
// the questions that the key-by-key path gives (GetSectionNames, then ReadKey per key),
// both through mdINIAdv and over the reference profile, whose line rules are its own,
// and refuse a file exactly when they do.

#include "questionfile.h"
#include "questionfilebykeys.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "the readings differ in %s\n", what);
    std::abort();
}

void compare(const QuestionFileRead& read, const QuestionFileByKeys::Reading& byKeys,
             const char* refusal, const char* questions) {
    check(read.error.failed() == byKeys.refused, refusal);
    check(read.test.questions == byKeys.questions, questions);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.qva"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();

    const QuestionFileRead read = ReadQuestionFile(path);
    compare(read, QuestionFileByKeys::read(path), "the refusal", "the questions");
    compare(read, QuestionFileByKeys::readByReference(bytes), "the reference's refusal",
            "the reference's questions");
    return 0;
}
