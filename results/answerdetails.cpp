#include "answerdetails.h"

#include "comparisonrules.h"
#include "detailsformat.h"
#include "detailsline.h"
#include "jsonscanner.h"
#include "textcodec.h"

#include <algorithm>
#include <utility>

namespace Results {

namespace Key = DetailsLine::Key;

namespace {

// Longer on one question is no test a lab gives: such a number is a forged or broken line.
constexpr double MostSecondsOnAQuestion = 24 * 60 * 60;

// The keys of one object that the reader does not know, so that one given twice is
// seen: JSON readers differ on which of the two they take, so the line is no record.
class UnknownKeys {
public:
    bool addFirst(QByteArrayView key) {
        if (m_keys.contains(key))
            return false;
        m_keys.append(key.toByteArray());
        return true;
    }

private:
    QList<QByteArray> m_keys;
};

// A whole number from 0 to a billion.
bool count(JsonScanner& json, int& to) {
    double value = 0;
    if (json.peek() != JsonScanner::Kind::Number || !json.number(value) || value < 0 ||
        value > 1e9 || value != double(qint64(value)))
        return false;
    to = int(value);
    return true;
}

bool boolean(JsonScanner& json, bool& to) {
    const JsonScanner::Kind kind = json.peek();
    if (kind != JsonScanner::Kind::True && kind != JsonScanner::Kind::False)
        return false;
    to = kind == JsonScanner::Kind::True;
    return json.literal(kind);
}

bool text(JsonScanner& json, QString& to) {
    return json.peek() == JsonScanner::Kind::String && json.string(to);
}

// Slot: 0..3 or null.
bool slot(JsonScanner& json, qint8& to) {
    if (json.peek() == JsonScanner::Kind::Null) {
        to = AnsweredItem::NoSlot;
        return json.literal(JsonScanner::Kind::Null);
    }
    int value = 0;
    if (!count(json, value) || value > 3)
        return false;
    to = qint8(value);
    return true;
}

bool item(JsonScanner& json, AnsweredItem& to) {
    if (json.peek() != JsonScanner::Kind::Object || !json.beginObject())
        return false;
    bool hasQ = false, hasSlot = false, hasRight = false, hasSeconds = false;
    UnknownKeys unknown;
    QByteArrayView keyBytes;
    bool first = true;
    // Each known key once: a second one is a fault of the line.
    const auto once = [](bool& has, bool read) { return !std::exchange(has, true) && read; };
    while (json.nextKey(keyBytes, first)) {
        const QLatin1StringView key(keyBytes);
        bool read = true;
        if (key == Key::Question) {
            int q = 0;
            read = once(hasQ, count(json, q));
            to.question = q;
        } else if (key == Key::Slot) {
            read = once(hasSlot, slot(json, to.slot));
        } else if (key == Key::Right) {
            read = once(hasRight, boolean(json, to.right));
        } else if (key == Key::Seconds) {
            double seconds = 0;
            read =
                once(hasSeconds, json.peek() == JsonScanner::Kind::Number && json.number(seconds) &&
                                     seconds >= 0 && seconds <= MostSecondsOnAQuestion);
            to.seconds = float(seconds);
        } else {
            read = unknown.addFirst(keyBytes) && json.skipValue();
        }
        if (!read)
            return false;
    }
    return json.ok() && hasQ && hasSlot && hasRight && hasSeconds;
}

bool items(JsonScanner& json, QList<AnsweredItem>& to) {
    if (json.peek() != JsonScanner::Kind::Array || !json.beginArray())
        return false;
    bool first = true;
    while (json.nextElement(first)) {
        AnsweredItem read;
        if (!item(json, read))
            return false;
        to.append(read);
    }
    return json.ok();
}

// The grade: 2..5, or null (as NoGrade).
constexpr int NoGrade = -1;
bool grade(JsonScanner& json, int& to) {
    if (json.peek() == JsonScanner::Kind::Null) {
        to = NoGrade;
        return json.literal(JsonScanner::Kind::Null);
    }
    int value = 0;
    if (!count(json, value) || value < 2 || value > 5)
        return false;
    to = value;
    return true;
}

} // namespace

std::optional<AnswerDetails> ParseDetailsLine(QByteArrayView line) {
    // A JSON text is UTF-8 throughout (RFC 8259): a line with other bytes anywhere, in
    // a text or a key the scanner would skip, is no details line.
    if (!TextCodec::isValidUtf8(line))
        return std::nullopt;
    JsonScanner json(line);
    if (json.peek() != JsonScanner::Kind::Object || !json.beginObject())
        return std::nullopt;
    AnswerDetails read;
    int version = 0;
    QString end;
    int gradeRead = NoGrade;
    enum Field {
        V,
        When,
        First,
        Surname,
        Group,
        Machine,
        TestName,
        Sha,
        Asked,
        Right,
        End,
        Grade,
        Items,
        Fields
    };
    bool has[Fields] = {};
    UnknownKeys unknown;
    QByteArrayView keyBytes;
    bool first = true;
    while (json.nextKey(keyBytes, first)) {
        const QLatin1StringView key(keyBytes);
        bool ok = true;
        const auto field = [&](Field f, bool readIt) {
            ok = !std::exchange(has[f], true) && readIt;
        };
        if (key == Key::Version)
            field(V, count(json, version));
        else if (key == Key::When)
            field(When, text(json, read.when));
        else if (key == Key::FirstName)
            field(First, text(json, read.firstName));
        else if (key == Key::Surname)
            field(Surname, text(json, read.surname));
        else if (key == Key::Group)
            field(Group, text(json, read.group));
        else if (key == Key::Machine)
            field(Machine, text(json, read.machine));
        else if (key == Key::Test)
            field(TestName, text(json, read.test));
        else if (key == Key::Sha256)
            field(Sha, text(json, read.sha256));
        else if (key == Key::Asked)
            field(Asked, count(json, read.asked));
        else if (key == Key::Right)
            field(Right, count(json, read.right));
        else if (key == Key::Ending)
            field(End, text(json, end));
        else if (key == Key::Grade)
            field(Grade, grade(json, gradeRead));
        else if (key == Key::Items)
            field(Items, items(json, read.items));
        else
            ok = unknown.addFirst(keyBytes) && json.skipValue();
        if (!ok)
            return std::nullopt;
    }
    if (!json.ok() || !json.atEnd() ||
        std::find(std::begin(has), std::end(has), false) != std::end(has) ||
        version != DetailsLine::FormatVersion)
        return std::nullopt;
    const std::optional<DetailsLine::End> ended = DetailsLine::EndOfWord(end);
    if (!ended || (gradeRead != NoGrade) == (*ended == DetailsLine::End::Interrupted))
        return std::nullopt;
    read.end = *ended;
    read.grade = gradeRead == NoGrade ? 0 : gradeRead;
    if (read.items.size() != read.asked || read.right > read.asked)
        return std::nullopt;
    return read;
}

const Attempt* FindAttempt(const QList<AttemptBlock>& blocks, const QString& log, qint64 line) {
    for (const AttemptBlock& block : blocks) {
        for (const Attempt& attempt : *block) {
            if (attempt.resultsLine == line && attempt.log == log)
                return &attempt;
        }
    }
    return nullptr;
}

QString Attempt::studentKey() const {
    return groupKey(details.firstName + details.surname) + u'\n' + groupKey(details.group);
}

} // namespace Results
