/*
 * Builds fixture log lines from one description of a taken test: a JSON details line and a
 * tab-separated results line. Both take the number of right answers and the grade from the same
 * items, so the pair agrees about the test. The version and the event decide the JSON's shape:
 * version 2 adds keys, and its start event leaves out what is known only once the test ends.
 */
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
    bool shown = true; // format 2
    int answers = 4;   // format 2
    // A question with several right answers (format 2): the answers chosen, as slots.
    bool several = false;
    // Written only when several is true, and slot is then ignored; left empty, it gives an empty
    // array rather than null.
    QList<int> chosen = {};
};

struct TakenTest {
    QString when = QStringLiteral("22.12.2026 10:05:42");
    QString firstName = QStringLiteral("Анна");
    QString surname = QStringLiteral("Петрова");
    QString group = QStringLiteral("9Б");
    QString test = QStringLiteral("geography.qva");
    QString sha256 = QString(64, u'a');
    QString end = QStringLiteral("finished");
    QList<Item> items;
    // Format 2: the test's id, the line's event and time, the file's question count.
    int version = 1;
    QString id = QStringLiteral("00112233445566778899aabbccddeeff");
    // Only "start" changes which keys are written, and only from version 2 on.
    QString event = QStringLiteral("end");
    // Not derived from when: a fixture that moves the test in time has to set both.
    QString at = QStringLiteral("2026-12-22T10:05:42+03:00");
    // Independent of items, whose size is written as "asked".
    int fileQuestions = 10;
    int timeLimit = 0;

    int right() const {
        int count = 0;
        for (const Item& item : items)
            count += item.right ? 1 : 0;
        return count;
    }
    // Doubling avoids a fraction: of 3 items, 2 right give 4 >= 3 and grade 4, while 1 right gives
    // 2 >= 3, false, and grade 2. With no items, 0 >= 0 gives 4.
    int grade() const { return right() * 2 >= int(items.size()) ? 4 : 2; }
};

inline QByteArray detailsLine(const TakenTest& t) {
    const bool start = t.version >= 2 && t.event == u"start";
    QJsonArray items;
    for (const Item& item : t.items) {
        QJsonObject object{{"q", item.question}};
        if (t.version >= 2)
            object.insert("answers", item.answers);
        if (!start) {
            if (item.several) {
                QJsonArray chosen;
                for (const int slot : item.chosen)
                    chosen.append(slot);
                object.insert("slots", chosen);
            } else {
                // No answer keeps the key with a JSON null, since a default QJsonValue is null; -1
                // itself is never written.
                object.insert("slot", item.slot < 0 ? QJsonValue() : QJsonValue(item.slot));
            }
            object.insert("right", item.right);
            object.insert("seconds", item.seconds);
            if (t.version >= 2)
                object.insert("shown", item.shown);
        }
        items.append(object);
    }
    // QJsonObject keeps its keys sorted, so the order here and of the later inserts does not show
    // in the line.
    QJsonObject object{{"v", t.version},
                       {"firstName", t.firstName},
                       {"surname", t.surname},
                       {"group", t.group},
                       {"machine", "pc01"},
                       {"test", t.test},
                       {"sha256", t.sha256},
                       {"options", QJsonObject{{"shuffleQuestions", false},
                                               {"questionCount", 0},
                                               {"timeLimit", t.timeLimit}}},
                       {"asked", int(t.items.size())},
                       {"items", items}};
    if (t.version >= 2) {
        object.insert("id", t.id);
        object.insert("event", t.event);
        object.insert("at", t.at);
        object.insert("questions", t.fileQuestions);
        object.insert("gradeScale", QJsonValue());
    }
    if (!start) {
        object.insert("when", t.when);
        object.insert("right", t.right());
        object.insert("end", t.end);
        // An interrupted test has a null grade here but still its count of right answers;
        // resultsLine puts words in the grade's place.
        object.insert("grade", t.end == u"interrupted" ? QJsonValue() : QJsonValue(t.grade()));
    }
    // Compact output has no line breaks and escapes those inside texts, so each test stays on one
    // line, ended by LF alone.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// The results line of the same test, in UTF-8 with CR LF.
inline QByteArray resultsLine(const TakenTest& t) {
    const QString grade =
        t.end == u"interrupted" ? QStringLiteral("Тест прерван!") : QString::number(t.grade());
    return (t.when + QStringLiteral(" - ") + t.firstName + u' ' + t.surname + QStringLiteral(", ") +
            t.group + QStringLiteral("\tПравильных ответов: ") + QString::number(t.right()) +
            QStringLiteral("\tОценка: ") + grade + QStringLiteral("\r\n"))
        .toUtf8();
}

} // namespace DetailsLines
