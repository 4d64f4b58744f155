/*
 * Turns the record of a test's start or end into one line of JSON, and makes the values that go
 * with such a line: the path beside the results log, a random id, a time with its UTC offset and a
 * SHA-256 digest. FormatLine writes what both events share, has itemObject build each item, and
 * adds the outcome for an end only. Nothing here opens a file.
 */
#include "detailsline.h"

#include "resultslogline.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <cmath>

namespace DetailsLine {

namespace {

// The least percentages for 3, 4 and 5 as a list; null for the five-point rule.
QJsonValue gradeScaleValue(const std::optional<Grades::Scale>& scale) {
    if (!scale)
        return QJsonValue(QJsonValue::Null);
    QJsonArray least;
    for (const int percent : scale->least)
        least.append(percent);
    return least;
}

QJsonValue orNull(bool present, int value) {
    return present ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

// A slot outside the question's answers becomes null: with 4 answers, 3 stays 3, while -1 and 4
// give null.
QJsonValue slotValue(int slot, int answers) {
    return orNull(slot >= 0 && slot < answers, slot);
}

// A start line's item names the question drawn; an end line's tells what became of it.
QJsonObject itemObject(const Item& item, Event event) {
    QJsonObject object{{Key::Question, qint64(item.question)}, {Key::Answers, item.answers}};
    if (event == Event::Start)
        return object;
    object.insert(Key::Shown, item.shown);
    // An item gets either the list or the single slot, never both keys; the list's entries are
    // written as they are, without slotValue's range check.
    if (item.slotList) {
        QJsonArray chosen;
        for (const int slot : *item.slotList)
            chosen.append(slot);
        object.insert(Key::Slots, chosen);
    } else {
        object.insert(Key::Slot, slotValue(item.slot, item.answers));
    }
    object.insert(Key::Right, item.right);
    // Keeps tenths of a second: 12.34 becomes 123.4, rounds to 123 and is written as 12.3.
    object.insert(Key::Seconds, std::round(item.seconds * 10) / 10);
    return object;
}

} // namespace

QString PathFor(const QString& resultsLogPath) {
    const QFileInfo info(resultsLogPath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot starts a hidden name, not an extension.
    const QString base = dot > 0 ? name.left(dot) : name;
    // Cut from the path as given, so a relative path stays relative and the separator is kept:
    // "logs/a.b.txt" gives "logs/" and "a.b", hence "logs/a.b.answers.jsonl".
    const QString folder = resultsLogPath.left(resultsLogPath.size() - name.size());
    return folder + base + QStringLiteral(".answers.jsonl");
}

QByteArray FormatLine(const Record& record) {
    QJsonArray items;
    for (const Item& item : record.items)
        items.append(itemObject(item, record.event));
    const QJsonObject options{{Key::ShuffleQuestions, record.shuffleQuestions},
                              {Key::ShuffleAnswers, record.shuffleAnswers},
                              {Key::QuestionCount, record.questionCount},
                              {Key::TimeLimit, record.timeLimit}};
    QJsonObject line{
        {Key::Version, FormatVersion},
        {Key::Id, record.id},
        {Key::EventKey, QString(EventWord(record.event))},
        {Key::At, AtText(record.at)},
        {Key::FirstName, ResultsLog::FieldText(record.firstName)},
        {Key::Surname, ResultsLog::FieldText(record.surname)},
        {Key::Group, ResultsLog::FieldText(record.group)},
        {Key::Machine, record.machine},
        {Key::Test, record.test},
        {Key::Sha256, record.sha256},
        {Key::FileQuestions, qint64(record.fileQuestions)},
        {Key::Options, options},
        {Key::GradeScale, gradeScaleValue(record.gradeScale)},
        {Key::Asked, qint64(record.items.size())},
        {Key::Items, items},
    };
    // A start line lacks these keys altogether, while an end line without a grade holds the key
    // with null; the 0 from value_or is then discarded by orNull.
    if (record.event == Event::End) {
        line.insert(Key::When, record.when);
        line.insert(Key::Right, record.right);
        line.insert(Key::Ending, QString(EndWord(record.end)));
        line.insert(Key::Grade, orNull(record.grade.has_value(), record.grade.value_or(0)));
    }
    // Compact JSON has no line breaks of its own and escapes those inside strings, so the one
    // added here ends the record.
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

QString NewId() {
    quint32 words[4];
    // Four 32-bit words from the system's generator make 128 random bits, written as 32 hex
    // digits.
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex());
}

QString AtText(const QDateTime& at) {
    const int offset = at.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    // The sign comes from the whole offset, because the hours alone can be 0: -1800 seconds gives
    // 30 minutes and "-00:30".
    return at.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString Digest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace DetailsLine
