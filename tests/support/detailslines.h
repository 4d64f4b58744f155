#pragma once
// Answer-details lines and their results lines as QVA appends them, for fixture logs.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace DetailsLines {

struct Item {
    int question;
    int slot; // -1: none
    bool right;
    double seconds;
};

struct Test {
    QString when = QStringLiteral("22.12.2026 10:05:42");
    QString firstName = QStringLiteral("Анна");
    QString surname = QStringLiteral("Петрова");
    QString group = QStringLiteral("9Б");
    QString test = QStringLiteral("geography.qva");
    QString sha256 = QString(64, u'a');
    QString end = QStringLiteral("finished");
    QList<Item> items;

    int right() const {
        int count = 0;
        for (const Item& item : items)
            count += item.right ? 1 : 0;
        return count;
    }
    int grade() const { return right() * 2 >= int(items.size()) ? 4 : 2; }
};

inline QByteArray detailsLine(const Test& t) {
    QJsonArray items;
    for (const Item& item : t.items)
        items.append(QJsonObject{{"q", item.question},
                                 {"slot", item.slot < 0 ? QJsonValue() : QJsonValue(item.slot)},
                                 {"right", item.right},
                                 {"seconds", item.seconds}});
    const QJsonObject object{
        {"v", 1},
        {"when", t.when},
        {"firstName", t.firstName},
        {"surname", t.surname},
        {"group", t.group},
        {"machine", "pc01"},
        {"test", t.test},
        {"sha256", t.sha256},
        {"options", QJsonObject{{"shuffleQuestions", false}, {"questionCount", 0}}},
        {"asked", int(t.items.size())},
        {"right", t.right()},
        {"end", t.end},
        {"grade", t.end == u"interrupted" ? QJsonValue() : QJsonValue(t.grade())},
        {"items", items}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// The results line of the same test, in UTF-8 with CR LF.
inline QByteArray resultsLine(const Test& t) {
    const QString grade =
        t.end == u"interrupted" ? QStringLiteral("Тест прерван!") : QString::number(t.grade());
    return (t.when + QStringLiteral(" - ") + t.firstName + u' ' + t.surname + QStringLiteral(", ") +
            t.group + QStringLiteral("\tПравильных ответов: ") + QString::number(t.right()) +
            QStringLiteral("\tОценка: ") + grade + QStringLiteral("\r\n"))
        .toUtf8();
}

} // namespace DetailsLines
