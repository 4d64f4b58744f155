#include "answerdetails.h"

#include "detailsformat.h"
#include "detailsline.h"
#include "jsonscanner.h"
#include "textcodec.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Results {

namespace Key = DetailsLine::Key;

namespace {

// A key as scanned, compared with the format's names in place: a details line has some
// two hundred keys, each compared with several names.
struct ScannedKey {
    QByteArrayView bytes;
    bool operator==(QLatin1StringView name) const {
        // Names of one length mostly differ in their first letter: no call for those.
        return bytes.size() == name.size() && !bytes.isEmpty() && bytes[0] == name[0] &&
               std::memcmp(bytes.data(), name.data(), size_t(name.size())) == 0;
    }
};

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

// null for the five-point rule, or the three least percentages; a list that is no
// scale leaves the scale unknown, anything else refuses the line.
bool scale(JsonScanner& json, AnswerDetails& read) {
    if (json.peek() == JsonScanner::Kind::Null)
        return json.literal(JsonScanner::Kind::Null);
    if (json.peek() != JsonScanner::Kind::Array || !json.beginArray())
        return false;
    QStringList parts;
    bool first = true;
    while (json.nextElement(first)) {
        int percent = 0;
        if (!count(json, percent))
            return false;
        parts << QString::number(percent);
    }
    read.gradeScale = Grades::ParseScale(parts.join(u','));
    read.gradeScaleKnown = read.gradeScale.has_value();
    return json.ok();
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

// Slot: an answer's place or null; checked against the question's answers later.
bool slot(JsonScanner& json, qint8& to) {
    if (json.peek() == JsonScanner::Kind::Null) {
        to = AnsweredItem::NoSlot;
        return json.literal(JsonScanner::Kind::Null);
    }
    int value = 0;
    if (!count(json, value) || value >= AnsweredItem::MostAnswers)
        return false;
    to = qint8(value);
    return true;
}

// Several slots: a list of distinct places. Read to its end even when it is not one,
// so that a line of format 1, which does not know the key, can pass over it.
bool slotList(JsonScanner& json, quint16& to) {
    if (json.peek() != JsonScanner::Kind::Array) {
        json.skipValue();
        return false;
    }
    json.beginArray();
    to = 0;
    bool valid = true;
    bool first = true;
    while (json.nextElement(first)) {
        int value = 0;
        if (json.peek() != JsonScanner::Kind::Number) {
            json.skipValue();
            valid = false;
            continue;
        }
        valid = count(json, value) && valid && value < AnsweredItem::MostAnswers &&
                !(to & (1U << value));
        if (valid)
            to = quint16(to | (1U << value));
    }
    return valid && json.ok();
}

// A key format 1 does not know: its value is taken when it is of its kind, else passed
// over, and whether it was is told apart from the line's being readable at all.
template <typename Read> bool laterKey(JsonScanner& json, JsonScanner::Kind kind, Read read) {
    if (json.peek() != kind) {
        json.skipValue();
        return false;
    }
    return read();
}

// The keys an item held, as bits: which are needed depends on the line's format and
// event, which may come after the items.
enum ItemKey : quint8 {
    HasQ = 1,
    HasSlot = 2,
    HasSlots = 4,
    HasRight = 8,
    HasSeconds = 16,
    HasAnswers = 32,
    HasShown = 64
};

bool item(JsonScanner& json, AnsweredItem& to, quint8& present, quint8& invalid) {
    if (json.peek() != JsonScanner::Kind::Object || !json.beginObject())
        return false;
    using Kind = JsonScanner::Kind;
    present = invalid = 0;
    UnknownKeys unknown;
    QByteArrayView keyBytes;
    bool first = true;
    while (json.nextKey(keyBytes, first)) {
        const ScannedKey key{keyBytes};
        bool read = true;
        bool valid = true;
        ItemKey has{};
        if (key == Key::Question) {
            int q = 0;
            read = count(json, q);
            to.question = q;
            has = HasQ;
        } else if (key == Key::Slot) {
            read = slot(json, to.slot);
            has = HasSlot;
        } else if (key == Key::Right) {
            bool right = false;
            read = boolean(json, right);
            to.right = right;
            has = HasRight;
        } else if (key == Key::Seconds) {
            double seconds = 0;
            read = json.peek() == Kind::Number && json.number(seconds) && seconds >= 0 &&
                   seconds <= MostSecondsOnAQuestion;
            to.seconds = float(seconds);
            has = HasSeconds;
        } else if (key == Key::Slots) {
            valid = slotList(json, to.chosen);
            has = HasSlots;
        } else if (key == Key::Answers) {
            int answers = 0;
            valid = laterKey(json, Kind::Number, [&] {
                return count(json, answers) && answers >= 1 && answers <= AnsweredItem::MostAnswers;
            });
            to.answers = quint8(answers);
            has = HasAnswers;
        } else if (key == Key::Shown) {
            bool shown = false;
            valid = laterKey(json, json.peek() == Kind::False ? Kind::False : Kind::True,
                             [&] { return boolean(json, shown); });
            to.shown = shown;
            has = HasShown;
        } else {
            read = unknown.addFirst(keyBytes) && json.skipValue();
        }
        // Each known key once: a second one is a fault of the line.
        if (!read || !json.ok() || (present & has))
            return false;
        present |= has;
        if (!valid)
            invalid |= has;
    }
    return json.ok();
}

// Each item's keys held, and those of format 2 that did not read, two bytes an item.
struct ItemKeys {
    quint8 present;
    quint8 invalid;
};

// expected: the items the line says were asked, when it said so before them (as QVA
// writes it), so that the list is made once; bounded by what the line can hold.
bool items(JsonScanner& json, QList<AnsweredItem>& to, QList<ItemKeys>& keys, qsizetype expected,
           qsizetype lineBytes) {
    if (json.peek() != JsonScanner::Kind::Array || !json.beginArray())
        return false;
    constexpr qsizetype LeastItemBytes = 8; // {"q":0}
    const qsizetype room = qMin(expected, lineBytes / LeastItemBytes);
    to.reserve(room);
    keys.reserve(room);
    bool first = true;
    while (json.nextElement(first)) {
        AnsweredItem read;
        ItemKeys held{};
        if (!item(json, read, held.present, held.invalid))
            return false;
        to.append(read);
        keys.append(held);
    }
    return json.ok();
}

// What an item must hold, and what it holds, in each format.
bool completeItem(AnsweredItem& item, ItemKeys keys, const AnswerDetails& line) {
    const quint8 present = keys.present;
    if (!(present & HasQ))
        return false;
    if (line.version == 1) {
        // Format 1: four answers, one slot; shown is a guess from the slot and the time.
        if ((present & (HasSlot | HasRight | HasSeconds)) != (HasSlot | HasRight | HasSeconds) ||
            item.slot > 3)
            return false;
        item.answers = 4;
        item.several = false;
        item.chosen = 0;
        item.shown = item.slot != AnsweredItem::NoSlot || item.seconds >= 0.05F;
    } else {
        if (keys.invalid != 0 || !(present & HasAnswers) || item.question >= line.fileQuestions)
            return false;
        if (line.isStart()) {
            item.shown = false;
            item.slot = AnsweredItem::NoSlot;
            item.chosen = 0;
            return true;
        }
        const quint8 needed = HasRight | HasSeconds | HasShown;
        const bool oneOf = bool(present & HasSlot) != bool(present & HasSlots);
        if ((present & needed) != needed || !oneOf)
            return false;
        item.several = (present & HasSlots) != 0;
        if (item.several)
            item.slot = AnsweredItem::NoSlot;
        if (item.slot >= item.answers || item.chosen >= (1U << item.answers))
            return false;
    }
    if (!item.several && item.slot != AnsweredItem::NoSlot)
        item.chosen = quint16(1U << item.slot);
    return true;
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

// The options' time limit; the other options are not read here.
bool options(JsonScanner& json, int& timeLimit) {
    if (json.peek() != JsonScanner::Kind::Object || !json.beginObject())
        return false;
    QByteArrayView key;
    bool first = true;
    while (json.nextKey(key, first)) {
        if (!(ScannedKey{key} == Key::TimeLimit ? count(json, timeLimit) : json.skipValue()))
            return false;
    }
    return json.ok();
}

// A test's id: 128 bits as 32 lowercase hex digits.
bool id(JsonScanner& json, QString& to) {
    if (!text(json, to) || to.size() != 32)
        return false;
    return std::all_of(to.cbegin(), to.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
}

// ISO 8601 to the second with its offset from UTC.
bool at(JsonScanner& json, QDateTime& to) {
    QString value;
    if (!text(json, value) || value.size() != 25 || value[10] != u'T')
        return false;
    to = QDateTime::fromString(value, Qt::ISODate);
    return to.isValid(); // the offset is there: the length leaves room for nothing else
}

bool event(JsonScanner& json, DetailsLine::Event& to) {
    QString value;
    if (!text(json, value))
        return false;
    const std::optional<DetailsLine::Event> known = DetailsLine::EventOfWord(value);
    to = known.value_or(DetailsLine::Event::End);
    return known.has_value();
}

enum Field {
    V,
    Id,
    EventKey,
    At,
    When,
    First,
    Surname,
    Group,
    Machine,
    TestName,
    Sha,
    FileQuestions,
    Options,
    Asked,
    Right,
    End,
    Grade,
    Items,
    Scale,
    Fields
};

// The fields a line of each format and event must hold.
constexpr Field Identification[] = {First, Surname, Group, Machine, TestName, Sha, Asked, Items};
constexpr Field Outcome[] = {When, Right, End, Grade};
constexpr Field Trace[] = {Id, EventKey, At, FileQuestions, Options};

template <std::size_t N> bool all(const bool (&has)[Fields], const Field (&fields)[N]) {
    return std::all_of(std::begin(fields), std::end(fields), [&](Field f) { return has[f]; });
}

bool complete(const bool (&has)[Fields], const AnswerDetails& read) {
    if (!has[V] || !all(has, Identification))
        return false;
    if (read.version == 1)
        return all(has, Outcome);
    if (read.version != DetailsLine::FormatVersion || !all(has, Trace))
        return false;
    return read.isStart() || all(has, Outcome);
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
    QString end;
    int gradeRead = NoGrade;
    QList<ItemKeys> present;
    bool has[Fields] = {};
    bool seen[Fields] = {};       // each known key once: a second one is a fault of the line
    bool laterKeyInvalid = false; // a key of format 2 that did not read
    using Kind = JsonScanner::Kind;
    const auto later = [&](Field f, Kind kind, auto read) {
        has[f] = laterKey(json, kind, read);
        laterKeyInvalid |= !has[f];
        return !std::exchange(seen[f], true) && json.ok();
    };
    UnknownKeys unknown;
    QByteArrayView keyBytes;
    bool first = true;
    while (json.nextKey(keyBytes, first)) {
        const ScannedKey key{keyBytes};
        bool ok = true;
        const auto field = [&](Field f, bool readIt) {
            ok = !std::exchange(seen[f], true) && readIt;
            has[f] = ok;
        };
        if (key == Key::Version)
            field(V, count(json, read.version));
        else if (key == Key::Id)
            ok = later(Id, Kind::String, [&] { return id(json, read.id); });
        else if (key == Key::EventKey)
            ok = later(EventKey, Kind::String, [&] { return event(json, read.event); });
        else if (key == Key::At)
            ok = later(At, Kind::String, [&] { return at(json, read.at); });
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
        else if (key == Key::FileQuestions)
            ok =
                later(FileQuestions, Kind::Number, [&] { return count(json, read.fileQuestions); });
        else if (key == Key::Options)
            field(Options, options(json, read.timeLimit));
        else if (key == Key::Asked)
            field(Asked, count(json, read.asked));
        else if (key == Key::Right)
            field(Right, count(json, read.right));
        else if (key == Key::Ending)
            field(End, text(json, end));
        else if (key == Key::Grade)
            field(Grade, grade(json, gradeRead));
        else if (key == Key::Items)
            field(Items,
                  items(json, read.items, present, has[Asked] ? read.asked : 0, line.size()));
        else if (key == Key::GradeScale)
            field(Scale, scale(json, read));
        else
            ok = unknown.addFirst(keyBytes) && json.skipValue();
        if (!ok)
            return std::nullopt;
    }
    if (!json.ok() || !json.atEnd() || !complete(has, read) ||
        (read.version != 1 && laterKeyInvalid))
        return std::nullopt;
    if (read.version == 1) {
        // The keys of format 2 mean nothing in a line of format 1.
        read.event = DetailsLine::Event::End;
        read.id.clear();
        read.at = {};
        read.fileQuestions = 0;
    }
    for (qsizetype i = 0; i < read.items.size(); ++i) {
        if (!completeItem(read.items[i], present[i], read))
            return std::nullopt;
    }
    if (read.items.size() != read.asked)
        return std::nullopt;
    if (read.isStart()) {
        // A start line tells no outcome, whatever it holds.
        read.when.clear();
        read.right = 0;
        read.end = DetailsLine::End::Interrupted;
        read.grade = 0;
        return read;
    }
    const std::optional<DetailsLine::End> ended = DetailsLine::EndOfWord(end);
    if (!ended || (gradeRead != NoGrade) == (*ended == DetailsLine::End::Interrupted))
        return std::nullopt;
    read.end = *ended;
    read.grade = gradeRead == NoGrade ? 0 : gradeRead;
    if (read.right > read.asked)
        return std::nullopt;
    return read;
}

bool IsNewerDetailsLine(QByteArrayView line) {
    if (!TextCodec::isValidUtf8(line))
        return false;
    JsonScanner json(line);
    if (json.peek() != JsonScanner::Kind::Object || !json.beginObject())
        return false;
    int version = 0;
    bool versioned = false;
    QByteArrayView key;
    bool first = true;
    while (json.nextKey(key, first)) {
        if (ScannedKey{key} == Key::Version && !versioned)
            versioned = count(json, version);
        else if (!json.skipValue())
            return false;
    }
    return json.ok() && json.atEnd() && versioned && version > DetailsLine::FormatVersion;
}

QDateTime AnswerDetails::mustHaveEndedBy() const {
    // Room for a slow end: the grade shown, the line written over a slow share.
    constexpr int MarginMinutes = 15;
    constexpr int WithoutLimitMinutes = 120;
    const int minutes = timeLimit > 0 ? timeLimit + MarginMinutes : WithoutLimitMinutes;
    return at.addSecs(qint64(minutes) * 60);
}

} // namespace Results
