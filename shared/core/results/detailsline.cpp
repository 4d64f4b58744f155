#include "detailsline.h"

#include "resultslogline.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace DetailsLine {

namespace {

QString endText(End end) {
    switch (end) {
    case End::Finished:
        return QStringLiteral("finished");
    case End::Interrupted:
        return QStringLiteral("interrupted");
    case End::TimedOut:
        return QStringLiteral("timeout");
    }
    return {};
}

QJsonValue orNull(bool present, int value) {
    return present ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

QJsonObject itemObject(const Item& item) {
    return {{QStringLiteral("q"), qint64(item.question)},
            {QStringLiteral("slot"), orNull(item.slot >= 0 && item.slot <= 3, item.slot)},
            {QStringLiteral("right"), item.right},
            {QStringLiteral("seconds"), std::round(item.seconds * 10) / 10}};
}

} // namespace

QString PathFor(const QString& resultsLogPath) {
    const QFileInfo info(resultsLogPath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot starts a hidden name, not an extension.
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString folder = resultsLogPath.left(resultsLogPath.size() - name.size());
    return folder + base + QStringLiteral(".answers.jsonl");
}

QByteArray FormatLine(const Record& record) {
    QJsonArray items;
    for (const Item& item : record.items)
        items.append(itemObject(item));
    const QJsonObject options{{QStringLiteral("shuffleQuestions"), record.shuffleQuestions},
                              {QStringLiteral("shuffleAnswers"), record.shuffleAnswers},
                              {QStringLiteral("questionCount"), record.questionCount},
                              {QStringLiteral("timeLimit"), record.timeLimit}};
    const QJsonObject line{
        {QStringLiteral("v"), 1},
        {QStringLiteral("when"), record.when},
        {QStringLiteral("firstName"), ResultsLog::FieldText(record.firstName)},
        {QStringLiteral("surname"), ResultsLog::FieldText(record.surname)},
        {QStringLiteral("group"), ResultsLog::FieldText(record.group)},
        {QStringLiteral("machine"), record.machine},
        {QStringLiteral("test"), record.test},
        {QStringLiteral("sha256"), record.sha256},
        {QStringLiteral("options"), options},
        {QStringLiteral("asked"), qint64(record.items.size())},
        {QStringLiteral("right"), record.right},
        {QStringLiteral("end"), endText(record.end)},
        {QStringLiteral("grade"), orNull(record.grade.has_value(), record.grade.value_or(0))},
        {QStringLiteral("items"), items},
    };
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

QString Digest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace DetailsLine
