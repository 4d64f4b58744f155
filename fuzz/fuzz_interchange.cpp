// Any bytes as a question bank in each format: no reader may crash, hang or give a
// question a question file cannot hold. The same bytes as texts of a set of every shape
// the format can carry (RoundTripSets): the set written in the format must read back as
// itself, with nothing to report either way but the grading of several right answers.

#include "fuzzcheck.h"
#include "interchange.h"
#include "questionfile.h"
#include "roundtripsets.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const Interchange::FormatInfo& info : Interchange::formats()) {
        const Interchange::Imported read = Interchange::importBytes(info.format, bytes);
        for (const Question& question : read.questions) {
            CHECK(QuestionSectionName(question.text) == question.text);
            CHECK(!question.text.isEmpty());
            CHECK(!question.rightAnswers.isEmpty() && !question.unreadRightAnswer);
            CHECK(question.rightAnswers.indexes().last() < question.answers.size());
            CHECK(RoundTripSets::fileHoldsShape(question));
        }
    }

    // The texts: the bytes as UTF-8, one text between each two 0x01 bytes.
    const QStringList texts = QString::fromUtf8(bytes).split(QChar(1));
    for (const Interchange::FormatInfo& info : Interchange::formats()) {
        const Interchange::Format format = info.format;
        const QList<Question> set = RoundTripSets::setOfTexts(format, texts);
        const Interchange::Exported written = Interchange::exportSet(format, set);
        CHECK(written.notes.isEmpty());
        const Interchange::Imported read = Interchange::importBytes(format, written.bytes);
        // Only each question with several right answers is told something: that it is
        // graded all or nothing.
        const qsizetype several = std::count_if(set.cbegin(), set.cend(),
                                                [](const Question& q) { return q.severalRight(); });
        CHECK(read.notes.size() == several);
        for (const Interchange::Note& note : read.notes)
            CHECK(note.kind == Interchange::Note::Kind::Changed);
        CHECK(RoundTripSets::rows(read.questions) == RoundTripSets::rows(set));
    }
    return 0;
}
