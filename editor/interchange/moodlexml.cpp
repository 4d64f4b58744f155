// Moodle XML: <quiz> holding <question type="...">; a multiple-choice question has its
// text in <questiontext format="..."><text>, <single>true</single> for one right
// answer, and <answer fraction="100"> for the right one, "0" for the wrong ones; with
// <single>false</single> the right answers share the marks ("50" each) and a wrong
// one may take some ("-100"). A true/false question has the answers "true" and "false".
// Read with QXmlStreamReader, which expands no external entity; a file with a
// document type declaration is refused before anything in it is expanded.

#include "reading.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Interchange {

namespace {

struct XmlAnswer {
    QString text;
    QString format;
    double fraction = 0;
};

// The text of a <text> child of the current element, up to the element's end.
QString textChild(QXmlStreamReader& xml) {
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"text")
            text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            xml.skipCurrentElement();
    }
    return text;
}

// A text as the question file holds it: HTML as the text it shows, with a note.
QString plainText(const QString& text, const QString& format, int slot, QuestionReading& reading) {
    return format == u"html" ? takenFromHtml(text, slot, reading) : text;
}

void readQuestion(QXmlStreamReader& xml, Collector& collector) {
    const QString type = xml.attributes().value(QLatin1StringView("type")).toString();
    if (type == u"category") {
        xml.skipCurrentElement();
        return;
    }
    QuestionReading reading;
    reading.line = int(xml.lineNumber());
    QString format = QStringLiteral("html"); // Moodle's own default for a question's text
    QString text;
    bool single = true;
    QList<XmlAnswer> answers;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"questiontext") {
            if (xml.attributes().hasAttribute(QLatin1StringView("format")))
                format = xml.attributes().value(QLatin1StringView("format")).toString();
            text = textChild(xml);
        } else if (xml.name() == u"single") {
            const QString value = xml.readElementText().trimmed().toLower();
            single = value == u"true" || value == u"1";
        } else if (xml.name() == u"answer") {
            XmlAnswer answer;
            answer.fraction = xml.attributes().value(QLatin1StringView("fraction")).toDouble();
            answer.format = xml.attributes().hasAttribute(QLatin1StringView("format"))
                                ? xml.attributes().value(QLatin1StringView("format")).toString()
                                : QString();
            answer.text = textChild(xml);
            answers << answer;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return;
    if (type == u"truefalse") {
        reading.question.text = plainText(text, format, -1, reading);
        reading.trueFalse = true;
        reading.addAnswer(trueText());
        reading.addAnswer(falseText());
        // The answers' texts say which is which, in the language of the system that
        // wrote them: "true" and "false" in its own files.
        for (const XmlAnswer& a : answers) {
            const QString said = plainFromHtml(a.text).trimmed().toLower();
            if (said == u"true" || said == u"false") {
                if (a.fraction > 0)
                    reading.weights[said == u"true" ? 0 : 1] = a.fraction;
            } else if (reading.skip.isEmpty()) {
                reading.skip = {Texts::tr("ответ «%1» — не true и не false").arg(a.text),
                                Texts::tr("ответ вопроса верно/неверно — не true и не false")};
            }
        }
        return collector.add(std::move(reading));
    }
    if (type != u"multichoice") {
        reading.question.text = format == u"html" ? plainFromHtml(text) : text;
        reading.otherKind = kindNamed(type);
        return collector.add(std::move(reading));
    }
    reading.question.text = plainText(text, format, -1, reading);
    reading.single = single;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const XmlAnswer& a = answers[i];
        // An answer without its own format has its question's, as in Moodle.
        reading.addAnswer(
            plainText(a.text, a.format.isEmpty() ? format : a.format, int(i), reading), a.fraction);
    }
    collector.add(std::move(reading));
}

// Characters XML 1.0 cannot hold: controls other than tab and line breaks, lone
// surrogates, U+FFFE and U+FFFF.
bool isXmlCharacter(QStringView text, qsizetype i) {
    const char16_t c = text[i].unicode();
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r';
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return i > 0 && text[i - 1].isHighSurrogate();
    return c != 0xFFFE && c != 0xFFFF;
}

QString xmlText(const QString& text, bool& dropped) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isXmlCharacter(text, i))
            out += text[i];
        else
            dropped = true;
    }
    return out;
}

// Qt's sentence without its full stop, to stand inside ours.
QString sentence(QString text) {
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

Imported readMoodleXml(QByteArrayView bytes) {
    Collector collector;
    QXmlStreamReader xml;
    // The declaration's encoding wins where there is one, or a byte-order mark;
    // otherwise the text is taken by the rules of the other formats.
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 200));
    const bool declared =
        head.startsWith("\xEF\xBB\xBF") || head.startsWith("\xFF\xFE") ||
        head.startsWith("\xFE\xFF") ||
        (head.startsWith("<?xml") &&
         head.first(std::max<qsizetype>(0, head.indexOf("?>"))).contains("encoding"));
    if (declared)
        xml.addData(bytes.toByteArray());
    else
        xml.addData(decodeText(bytes));

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            Imported refused;
            refused.refusal = Texts::tr("в файле есть объявление типа документа (DOCTYPE): "
                                        "такие файлы не читаются");
            return refused;
        }
        if (token == QXmlStreamReader::StartElement && xml.name() == u"question")
            readQuestion(xml, collector);
    }
    if (xml.hasError())
        collector.problem(
            int(xml.lineNumber()),
            Texts::tr("ошибка XML: %1; дальше файл не читается").arg(sentence(xml.errorString())));
    return collector.finish();
}

Exported writeMoodleXml(const QList<Numbered>& questions) {
    Exported out;
    QXmlStreamWriter xml(&out.bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    const auto textElement = [&](const QString& text, int number, int slot) {
        bool dropped = false;
        xml.writeTextElement(QStringLiteral("text"), xmlText(text, dropped));
        if (dropped)
            noteChange(out.notes, number,
                       slot < 0 ? Texts::tr("из текста вопроса убраны символы, "
                                            "которых не может быть в XML")
                                : Texts::tr("из ответа %1 убраны символы, которых не может "
                                            "быть в XML")
                                      .arg(slot + 1));
    };
    for (const Numbered& numbered : questions) {
        const Question& q = numbered.question;
        const bool trueFalse = isTrueFalse(q);
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"),
                           trueFalse ? QStringLiteral("truefalse") : QStringLiteral("multichoice"));
        xml.writeStartElement(QStringLiteral("name"));
        bool dropped = false;
        xml.writeTextElement(QStringLiteral("text"), xmlText(q.text.left(100), dropped));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("questiontext"));
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("plain_text"));
        textElement(q.text, numbered.number, -1);
        xml.writeEndElement();
        if (trueFalse) {
            for (const int slot : {0, 1}) {
                xml.writeStartElement(QStringLiteral("answer"));
                xml.writeAttribute(QStringLiteral("fraction"),
                                   q.isRight(slot) ? QStringLiteral("100") : QStringLiteral("0"));
                xml.writeTextElement(QStringLiteral("text"),
                                     slot == 0 ? QStringLiteral("true") : QStringLiteral("false"));
                xml.writeEndElement();
            }
            xml.writeEndElement();
            continue;
        }
        const bool several = q.severalRight();
        xml.writeTextElement(QStringLiteral("single"),
                             several ? QStringLiteral("false") : QStringLiteral("true"));
        const QString right = several ? rightShare(q) : QStringLiteral("100");
        const QString wrong = several ? WrongShare.toString() : QStringLiteral("0");
        for (int slot = 0; slot < int(q.answers.size()); ++slot) {
            xml.writeStartElement(QStringLiteral("answer"));
            xml.writeAttribute(QStringLiteral("fraction"), q.isRight(slot) ? right : wrong);
            xml.writeAttribute(QStringLiteral("format"), QStringLiteral("plain_text"));
            textElement(q.answers[slot], numbered.number, slot);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace Interchange
