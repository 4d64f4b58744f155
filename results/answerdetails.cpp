#include "answerdetails.h"

#include "comparisonrules.h"
#include "detailsline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Results {

namespace {

std::optional<TestEnd> endOf(const QString& text) {
    if (text == u"finished")
        return TestEnd::Finished;
    if (text == u"interrupted")
        return TestEnd::Interrupted;
    if (text == u"timeout")
        return TestEnd::TimeOut;
    return std::nullopt;
}

bool isCount(const QJsonValue& value) {
    return value.isDouble() && value.toDouble() >= 0 && value.toDouble() <= 1e9 &&
           value.toDouble() == double(qint64(value.toDouble()));
}

std::optional<AnsweredItem> itemOf(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject item = value.toObject();
    const QJsonValue q = item.value(u"q");
    const QJsonValue slot = item.value(u"slot");
    const QJsonValue right = item.value(u"right");
    const QJsonValue seconds = item.value(u"seconds");
    if (!isCount(q) || !right.isBool() || !seconds.isDouble() || seconds.toDouble() < 0)
        return std::nullopt;
    AnsweredItem read;
    read.question = qint32(q.toInteger());
    if (slot.isNull()) {
        read.slot = AnsweredItem::NoSlot;
    } else if (isCount(slot) && slot.toInteger() <= 3) {
        read.slot = qint8(slot.toInteger());
    } else {
        return std::nullopt;
    }
    read.right = right.toBool();
    read.seconds = float(seconds.toDouble());
    return read;
}

} // namespace

std::optional<AnswerDetails> ParseDetailsLine(QByteArrayView line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const auto text = [&object](QStringView key, QString& to) {
        const QJsonValue value = object.value(key);
        to = value.toString();
        return value.isString();
    };
    AnswerDetails read;
    if (object.value(u"v").toInt() != 1 || !text(u"when", read.when) ||
        !text(u"firstName", read.firstName) || !text(u"surname", read.surname) ||
        !text(u"group", read.group) || !text(u"machine", read.machine) ||
        !text(u"test", read.test) || !text(u"sha256", read.sha256))
        return std::nullopt;
    const QJsonValue asked = object.value(u"asked");
    const QJsonValue right = object.value(u"right");
    const std::optional<TestEnd> end = endOf(object.value(u"end").toString());
    const QJsonValue grade = object.value(u"grade");
    const QJsonValue items = object.value(u"items");
    if (!isCount(asked) || !isCount(right) || !end || !items.isArray())
        return std::nullopt;
    read.asked = asked.toInt();
    read.right = right.toInt();
    read.end = *end;
    if (read.end == TestEnd::Interrupted) {
        if (!grade.isNull())
            return std::nullopt;
    } else if (!grade.isDouble() || grade.toInt() < 2 || grade.toInt() > 5) {
        return std::nullopt;
    }
    read.grade = grade.toInt();
    const QJsonArray list = items.toArray();
    read.items.reserve(list.size());
    for (const auto& value : list) {
        const std::optional<AnsweredItem> item = itemOf(value);
        if (!item)
            return std::nullopt;
        read.items.append(*item);
    }
    if (read.items.size() != read.asked || read.right > read.asked)
        return std::nullopt;
    return read;
}

QString DetailsLogPath(const QString& resultsLog) {
    return DetailsLine::PathFor(resultsLog); // the rule QVA writes by
}

QString Attempt::studentKey() const {
    return groupKey(details.firstName + details.surname) + u'\n' + groupKey(details.group);
}

} // namespace Results
