#include "detailsbydocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Results {

namespace {

// A whole number from 0 to a billion.
std::optional<int> count(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number < 0 || number > 1e9 || number != double(qint64(number)))
        return std::nullopt;
    return int(number);
}

std::optional<AnsweredItem> item(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    if (!value.isObject() || !object.contains(u"q") || !object.contains(u"slot") ||
        !object.contains(u"right") || !object.contains(u"seconds"))
        return std::nullopt;
    AnsweredItem read;
    const auto q = count(object[u"q"]);
    const QJsonValue slot = object[u"slot"];
    const auto slotNumber = count(slot);
    const QJsonValue seconds = object[u"seconds"];
    if (!q || !object[u"right"].isBool() || !seconds.isDouble() || seconds.toDouble() < 0)
        return std::nullopt;
    if (slot.isNull())
        read.slot = AnsweredItem::NoSlot;
    else if (slotNumber && *slotNumber <= 3)
        read.slot = qint8(*slotNumber);
    else
        return std::nullopt;
    read.question = *q;
    read.right = object[u"right"].toBool();
    read.seconds = float(seconds.toDouble());
    return read;
}

} // namespace

std::optional<AnswerDetails> ParseDetailsLineByDocument(QByteArrayView line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    for (const char16_t* key : {u"v", u"when", u"firstName", u"surname", u"group", u"machine",
                                u"test", u"sha256", u"asked", u"right", u"end", u"grade", u"items"})
        if (!object.contains(QStringView(key)))
            return std::nullopt;
    AnswerDetails read;
    QString* texts[] = {&read.when,    &read.firstName, &read.surname, &read.group,
                        &read.machine, &read.test,      &read.sha256};
    const char16_t* textKeys[] = {u"when",    u"firstName", u"surname", u"group",
                                  u"machine", u"test",      u"sha256"};
    for (int i = 0; i < 7; ++i) {
        const QJsonValue value = object[QStringView(textKeys[i])];
        if (!value.isString())
            return std::nullopt;
        *texts[i] = value.toString();
    }
    const auto version = count(object[u"v"]);
    const auto asked = count(object[u"asked"]);
    const auto right = count(object[u"right"]);
    if (version != 1 || !asked || !right || !object[u"end"].isString() ||
        !object[u"items"].isArray())
        return std::nullopt;
    const QString end = object[u"end"].toString();
    if (end == u"finished")
        read.end = DetailsLine::End::Finished;
    else if (end == u"interrupted")
        read.end = DetailsLine::End::Interrupted;
    else if (end == u"timeout")
        read.end = DetailsLine::End::TimedOut;
    else
        return std::nullopt;
    const QJsonValue grade = object[u"grade"];
    const auto gradeNumber = count(grade);
    if (grade.isNull() != (read.end == DetailsLine::End::Interrupted))
        return std::nullopt;
    if (!grade.isNull() && (!gradeNumber || *gradeNumber < 2 || *gradeNumber > 5))
        return std::nullopt;
    read.grade = grade.isNull() ? 0 : *gradeNumber;
    read.asked = *asked;
    read.right = *right;
    for (const QJsonValue& value : object[u"items"].toArray()) {
        const auto answered = item(value);
        if (!answered)
            return std::nullopt;
        read.items.append(*answered);
    }
    if (read.items.size() != read.asked || read.right > read.asked)
        return std::nullopt;
    return read;
}

} // namespace Results
