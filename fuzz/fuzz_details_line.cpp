// The viewer's own reading of an answer-details line, a scanner that takes the fields
// straight from the bytes, against the plain reading through QJsonDocument. The
// scanner is the stricter (it refuses raw control characters in a text, which
// RFC 8259 forbids and QJsonDocument lets through), so: whatever the scanner takes, the
// plain reading takes with the same fields; and whatever the plain reading takes,
// written again as QVA writes it (QJsonDocument, compact), the scanner takes too.

#include "answerdetails.h"
#include "detailsbydocument.h"
#include "fuzzcheck.h"

#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

namespace {} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView line(reinterpret_cast<const char*>(data), qsizetype(size));
    auto scanned = Results::ParseDetailsLine(line);
    const auto plain = Results::ParseDetailsLineByDocument(line);
    CHECK(!scanned || plain);
    if (!plain)
        return 0;
    if (!scanned) {
        const QByteArray asWritten =
            QJsonDocument::fromJson(line.toByteArray()).toJson(QJsonDocument::Compact);
        scanned = Results::ParseDetailsLine(asWritten);
        CHECK(scanned.has_value());
    }
    CHECK(scanned->version == plain->version && scanned->event == plain->event &&
          scanned->id == plain->id && scanned->at == plain->at &&
          scanned->fileQuestions == plain->fileQuestions && scanned->timeLimit == plain->timeLimit);
    CHECK(scanned->when == plain->when && scanned->firstName == plain->firstName &&
          scanned->surname == plain->surname && scanned->group == plain->group &&
          scanned->machine == plain->machine && scanned->test == plain->test &&
          scanned->sha256 == plain->sha256);
    CHECK(scanned->asked == plain->asked && scanned->right == plain->right &&
          scanned->end == plain->end && scanned->grade == plain->grade);
    CHECK(scanned->items == plain->items);
    return 0;
}
