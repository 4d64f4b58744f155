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

QJsonValue orNull(bool present, int value) {
    return present ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

QJsonObject itemObject(const Item& item) {
    return {{Key::Question, qint64(item.question)},
            {Key::Slot, orNull(item.slot >= 0 && item.slot <= 3, item.slot)},
            {Key::Right, item.right},
            {Key::Seconds, std::round(item.seconds * 10) / 10}};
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
    const QJsonObject options{{Key::ShuffleQuestions, record.shuffleQuestions},
                              {Key::ShuffleAnswers, record.shuffleAnswers},
                              {Key::QuestionCount, record.questionCount},
                              {Key::TimeLimit, record.timeLimit}};
    const QJsonObject line{
        {Key::Version, FormatVersion},
        {Key::When, record.when},
        {Key::FirstName, ResultsLog::FieldText(record.firstName)},
        {Key::Surname, ResultsLog::FieldText(record.surname)},
        {Key::Group, ResultsLog::FieldText(record.group)},
        {Key::Machine, record.machine},
        {Key::Test, record.test},
        {Key::Sha256, record.sha256},
        {Key::Options, options},
        {Key::Asked, qint64(record.items.size())},
        {Key::Right, record.right},
        {Key::Ending, QString(EndWord(record.end))},
        {Key::Grade, orNull(record.grade.has_value(), record.grade.value_or(0))},
        {Key::Items, items},
    };
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

QString Digest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace DetailsLine
