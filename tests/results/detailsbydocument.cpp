/*
 * Reads one line of answer details through Qt's JSON document classes and gives back the whole
 * record, or nothing once a rule is broken. The fields common to both versions come first, then
 * the options, the trace fields of version 2 and, unless the line is a start, the outcome. The
 * items come last, because reading them depends on the version, the event and the question count
 * already stored in the record. The order of these steps therefore matters.
 */
#include "detailsbydocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace Results {

namespace {

// A whole number from 0 to a billion.
std::optional<int> count(const QJsonValue& value) {
    // A missing key, a null and a number written as a string all end here, so callers need no
    // check of their own for them.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is tested before the cast, which keeps the cast defined. 3.0 passes as 3, while
    // 3.5 is cut to 3, differs and is refused.
    if (number < 0 || number > 1e9 || number != double(qint64(number)))
        return std::nullopt;
    return int(number);
}

// Looks at presence only: a key holding null counts as there, so types are checked where the
// values are read.
bool hasAll(const QJsonObject& object, std::initializer_list<const char16_t*> keys) {
    for (const char16_t* key : keys) {
        if (!object.contains(QStringView(key)))
            return false;
    }
    return true;
}

// The answers chosen as bits, from "slot" (a number or null) or "slots" (a list).
std::optional<quint16> chosen(const QJsonObject& object, int answers, bool several) {
    if (!several) {
        const QJsonValue slot = object[u"slot"];
        // Null means no answer was chosen and gives no bits. A missing slot is undefined, not
        // null, and is refused by count below.
        if (slot.isNull())
            return quint16(0);
        const auto number = count(slot);
        // With four answers, slot 2 becomes the bit 4 and slot 4 is refused.
        return number && *number < answers ? std::optional(quint16(1U << *number)) : std::nullopt;
    }
    if (!object[u"slots"].isArray())
        return std::nullopt;
    quint16 bits = 0;
    for (const QJsonValue& slot : object[u"slots"].toArray()) {
        const auto number = count(slot);
        // The range test comes before the shift. A repeated slot is refused: [0, 2] gives 1 and
        // then 5, but [0, 0] stops at the second 0. An empty list gives 0, like a null slot.
        if (!number || *number >= answers || (bits & (1U << *number)))
            return std::nullopt;
        bits = quint16(bits | (1U << *number));
    }
    return bits;
}

std::optional<AnsweredItem> item(const QJsonValue& value, const AnswerDetails& line) {
    const QJsonObject object = value.toObject();
    const auto q = count(object[u"q"]);
    if (!value.isObject() || !q)
        return std::nullopt;
    AnsweredItem read;
    read.question = *q;
    // Only version 2 states the number of answers and bounds q, which counts from 0: with 5
    // questions in the file, 5 is refused. Version 1 keeps the default number of answers.
    if (line.version == 2) {
        const auto answers = count(object[u"answers"]);
        if (!answers || *answers < 1 || *answers > AnsweredItem::MostAnswers ||
            *q >= line.fileQuestions)
            return std::nullopt;
        read.answers = qint8(*answers);
        // Items of a start line end here, before right, seconds and the choice are asked for.
        if (line.isStart())
            return read;
    }
    const QJsonValue seconds = object[u"seconds"];
    if (!object[u"right"].isBool() || !seconds.isDouble() || seconds.toDouble() < 0 ||
        seconds.toDouble() > 24 * 60 * 60)
        return std::nullopt;
    read.right = object[u"right"].toBool();
    read.seconds = float(seconds.toDouble());
    read.several = line.version == 2 && object.contains(u"slots");
    // Exactly one of slot and slots may be present: with both the two sides are true, with neither
    // both are false, and either way they are equal and the item is refused.
    if (line.version == 2 &&
        (!object[u"shown"].isBool() || read.several == object.contains(u"slot")))
        return std::nullopt;
    if (line.version == 1 && !object.contains(u"slot"))
        return std::nullopt;
    const auto bits = chosen(object, read.answers, read.several);
    if (!bits)
        return std::nullopt;
    read.chosen = *bits;
    // A single choice has one bit set, whose position is the slot: 4 gives 2. With no bit set the
    // count would be 16, so slot keeps its default.
    if (!read.several && *bits != 0)
        read.slot = qint8(qCountTrailingZeroBits(*bits));
    // Version 1 is not asked for a shown flag, so it is worked out from slot and seconds, which
    // must be set by now: an unanswered question counts as shown from 0.05 seconds on.
    read.shown = line.version == 1 ? read.slot != AnsweredItem::NoSlot || read.seconds >= 0.05F
                                   : object[u"shown"].toBool();
    return read;
}

// The options' time limit, in any format: where they are given, they are an object.
bool readOptions(const QJsonObject& object, AnswerDetails& read) {
    const QJsonValue options = object[u"options"];
    if (options.isUndefined())
        return true;
    const QJsonValue limit = options.toObject().value(u"timeLimit");
    const auto timeLimit = count(limit);
    // An empty object is accepted and gives a limit of 0, but a timeLimit of null is refused,
    // since null is not the same as absent.
    if (!options.isObject() || (!limit.isUndefined() && !timeLimit))
        return false;
    read.timeLimit = timeLimit.value_or(0);
    return true;
}

bool readTrace(const QJsonObject& object, AnswerDetails& read) {
    if (!hasAll(object, {u"id", u"event", u"at", u"questions", u"options"}))
        return false;
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    read.id = object[u"id"].toString();
    const QString at = object[u"at"].toString();
    const QString event = object[u"event"].toString();
    read.at = QDateTime::fromString(at, Qt::ISODate);
    const auto questions = count(object[u"questions"]);
    // The length is tested before at[10] is read. 25 characters are ten for the date, the T, eight
    // for the time and six for an offset such as +03:00; a time ending in Z is shorter and
    // refused.
    if (!object[u"id"].isString() || !hex.match(read.id).hasMatch() || !object[u"at"].isString() ||
        at.size() != 25 || at[10] != u'T' || !read.at.isValid() || !questions ||
        (event != u"start" && event != u"end"))
        return false;
    read.event = event == u"start" ? DetailsLine::Event::Start : DetailsLine::Event::End;
    read.fileQuestions = *questions;
    return true;
}

bool readOutcome(const QJsonObject& object, AnswerDetails& read) {
    if (!hasAll(object, {u"when", u"right", u"end", u"grade"}) || !object[u"when"].isString() ||
        !object[u"end"].isString())
        return false;
    read.when = object[u"when"].toString();
    const QString end = object[u"end"].toString();
    if (end == u"finished")
        read.end = DetailsLine::End::Finished;
    else if (end == u"interrupted")
        read.end = DetailsLine::End::Interrupted;
    else if (end == u"timeout")
        read.end = DetailsLine::End::TimedOut;
    else
        return false;
    const QJsonValue grade = object[u"grade"];
    const auto gradeNumber = count(grade);
    const auto right = count(object[u"right"]);
    // The grade is null exactly when the test was interrupted: a finished or timed-out line
    // without a grade is refused, and so is an interrupted one with a grade.
    if (!right || grade.isNull() != (read.end == DetailsLine::End::Interrupted))
        return false;
    if (!grade.isNull() && (!gradeNumber || *gradeNumber < 2 || *gradeNumber > 5))
        return false;
    // 0 stands for no grade, and cannot be mistaken for one, as grades run from 2 to 5.
    read.grade = grade.isNull() ? 0 : *gradeNumber;
    read.right = *right;
    return true;
}

} // namespace

std::optional<AnswerDetails> ParseDetailsLineByDocument(QByteArrayView line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (!hasAll(object, {u"v", u"firstName", u"surname", u"group", u"machine", u"test", u"sha256",
                         u"asked", u"items"}))
        return std::nullopt;
    AnswerDetails read;
    // The two arrays go in step: a text added to one needs its key at the same place in the other,
    // and the loop's count raised.
    QString* texts[] = {&read.firstName, &read.surname, &read.group,
                        &read.machine,   &read.test,    &read.sha256};
    const char16_t* textKeys[] = {u"firstName", u"surname", u"group",
                                  u"machine",   u"test",    u"sha256"};
    for (int i = 0; i < 6; ++i) {
        const QJsonValue value = object[QStringView(textKeys[i])];
        if (!value.isString())
            return std::nullopt;
        *texts[i] = value.toString();
    }
    const auto version = count(object[u"v"]);
    const auto asked = count(object[u"asked"]);
    if (!version || (*version != 1 && *version != 2) || !asked || !object[u"items"].isArray())
        return std::nullopt;
    read.version = *version;
    read.asked = *asked;
    // Read for both versions; version 1 may leave the options out, while readTrace insists on the
    // key for version 2.
    if (!readOptions(object, read))
        return std::nullopt;
    if (read.version == 2 && !readTrace(object, read))
        return std::nullopt;
    // A start line has no outcome to read, so its end is set to interrupted.
    if (read.isStart())
        read.end = DetailsLine::End::Interrupted;
    else if (!readOutcome(object, read))
        return std::nullopt;
    for (const QJsonValue& value : object[u"items"].toArray()) {
        const auto answered = item(value, read);
        if (!answered)
            return std::nullopt;
        // One bad item refuses the whole line, so a record never comes back with items left out.
        read.items.append(*answered);
    }
    // The line must agree with itself: asked is the exact number of items, and there cannot be
    // more right answers than questions asked.
    if (read.items.size() != read.asked || read.right > read.asked)
        return std::nullopt;
    return read;
}

} // namespace Results
