// Any bytes as a question bank in each format: no reader may crash, hang or give a
// question a question file cannot hold. The same bytes as texts of a set the format can
// carry (RoundTripSets): the set written in the format must read back as itself, with
// nothing to report either way.

#include "fuzzcheck.h"
#include "interchange.h"
#include "questionfile.h"
#include "questionset.h"
#include "roundtripsets.h"

#include <cstdint>

namespace {

bool sameSets(const QuestionSet& a, const QuestionSet& b) {
    return a.QuestionNames == b.QuestionNames && a.Answers0 == b.Answers0 &&
           a.Answers1 == b.Answers1 && a.Answers2 == b.Answers2 && a.Answers3 == b.Answers3 &&
           a.RightAnswers == b.RightAnswers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const Interchange::FormatInfo& info : Interchange::formats()) {
        const Interchange::Format format = info.format;
        const Interchange::Imported read = Interchange::importBytes(format, bytes);
        const QuestionSet& set = QuestionSet::of(read.questions);
        for (qsizetype i = 0; i < set.size(); ++i) {
            CHECK(QuestionSectionName(set.QuestionNames[i]) == set.QuestionNames[i]);
            CHECK(!set.QuestionNames[i].isEmpty());
            CHECK(set.RightAnswers[i].size() == 1 && set.RightAnswers[i] >= u"0" &&
                  set.RightAnswers[i] <= u"3");
        }
    }

    // The texts: the bytes as UTF-8, one text between each two 0x01 bytes.
    const QStringList texts = QString::fromUtf8(bytes).split(QChar(1));
    for (const Interchange::FormatInfo& info : Interchange::formats()) {
        const Interchange::Format format = info.format;
        const QuestionSet set = RoundTripSets::setOfTexts(format, texts);
        const Interchange::Exported written = Interchange::exportSet(format, set);
        CHECK(written.notes.isEmpty());
        const Interchange::Imported read = Interchange::importBytes(format, written.bytes);
        CHECK(read.notes.isEmpty());
        CHECK(sameSets(QuestionSet::of(read.questions), set));
    }
    return 0;
}
