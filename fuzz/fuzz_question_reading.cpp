// Any bytes as a question file, read three ways: the one-pass reading must give exactly
// the set that the key-by-key path gives (GetSectionNames, then ReadKey per key), both
// through mdINIAdv and over the reference profile, whose line rules are its own.

#include "questionfile.h"
#include "questionfilebykeys.h"
#include "questionset.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.qva"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    const QuestionFileRead read = ReadQuestionFile(path);
    const QuestionSet byKeys = QuestionFileByKeys::read(path);
    check(!read.error.failed(), "the error");
    check(QuestionSet::of(read.test).QuestionNames == byKeys.QuestionNames, "the question names");
    for (int slot = 0; slot < 4; ++slot)
        check(QuestionSet::of(read.test).answers(slot) == byKeys.answers(slot), "the answers");
    check(QuestionSet::of(read.test).RightAnswers == byKeys.RightAnswers, "the right answers");
    check(QuestionSet::of(read.test).FixedAnswers == byKeys.FixedAnswers, "the fixed answers");

    const QuestionSet byReference = QuestionFileByKeys::readByReference(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    check(QuestionSet::of(read.test).QuestionNames == byReference.QuestionNames,
          "the reference's question names");
    for (int slot = 0; slot < 4; ++slot)
        check(QuestionSet::of(read.test).answers(slot) == byReference.answers(slot),
              "the reference's answers");
    check(QuestionSet::of(read.test).RightAnswers == byReference.RightAnswers,
          "the reference's right answers");
    check(QuestionSet::of(read.test).FixedAnswers == byReference.FixedAnswers,
          "the reference's fixed answers");
    return 0;
}
