// GIFT: questions separated by blank lines, "//" comment lines, an optional
// "::title::", the text, and the answers in braces: "=" before the right one, "~"
// before each wrong one, "#" before feedback. A backslash takes the next character as
// it is (\~ \= \# \{ \} \: \\), and \n is a line break. "[html]", "[markdown]",
// "[plain]" or "[moodle]" before the text names its format, and before an answer's text
// that answer's (an answer without one has its question's).

#include "reading.h"

#include <algorithm>
#include <optional>

namespace Interchange {

namespace {

// The position of the first c at or after from that no backslash takes, or -1.
qsizetype findUnescaped(QStringView text, QStringView what, qsizetype from = 0) {
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            ++i;
            continue;
        }
        if (text.sliced(i).startsWith(what))
            return i;
    }
    return -1;
}

QString unescaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == u'n' ? QChar(u'\n') : text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

enum class TextFormat { Moodle, Html, Markdown, Plain };

// The format marker at the start of a text, taken off it; Moodle's own when none.
std::optional<TextFormat> takeMarker(QStringView& text) {
    static const struct {
        QStringView marker;
        TextFormat format;
    } markers[] = {{u"[html]", TextFormat::Html},
                   {u"[markdown]", TextFormat::Markdown},
                   {u"[plain]", TextFormat::Plain},
                   {u"[moodle]", TextFormat::Moodle}};
    for (const auto& m : markers) {
        if (text.startsWith(m.marker, Qt::CaseInsensitive)) {
            text = text.sliced(m.marker.size());
            return m.format;
        }
    }
    return std::nullopt;
}

// A question's lines, comments left out, joined by '\n', with the line of its first
// '{' that no backslash takes, found as the lines are added.
struct Block {
    int firstLine = 0;
    int braceLine = 0; // 0: none yet
    QString text;
    bool escaping = false; // the text ends in a backslash that takes the next character

    bool isEmpty() const { return firstLine == 0; }
    void add(QStringView line, int number) {
        if (isEmpty()) {
            firstLine = number;
        } else {
            text += u'\n';
            escaping = false; // the line break was the character it took
        }
        for (const QChar c : line) {
            if (escaping)
                escaping = false;
            else if (c == u'\\')
                escaping = true;
            else if (c == u'{' && braceLine == 0)
                braceLine = number;
        }
        text += line;
    }
};

// One answer's raw text after its "=" or "~": the weight ("%50%"; 100 after "=", else
// 0), then the text up to its feedback, in its own format or else the question's, added
// to the question.
void takeAnswer(QStringView raw, bool right, TextFormat questionFormat, QuestionReading& reading) {
    double weight = right ? 100 : 0;
    const qsizetype feedback = findUnescaped(raw, u"#");
    QStringView text = (feedback < 0 ? raw : raw.first(feedback)).trimmed();
    if (text.startsWith(u'%')) {
        const qsizetype close = text.indexOf(u'%', 1);
        if (close > 0) {
            bool ok = false;
            const double given = text.sliced(1, close - 1).toDouble(&ok);
            if (ok) {
                weight = given;
                text = text.sliced(close + 1).trimmed();
            }
        }
    }
    const TextFormat format = takeMarker(text).value_or(questionFormat);
    const int slot = int(reading.answerCount());
    const QString given = unescaped(text);
    reading.addAnswer(format == TextFormat::Html ? takenFromHtml(given, slot, reading) : given,
                      weight);
}

// {T}, {TRUE}, {F} or {FALSE}, each perhaps with feedback after '#': true or false, or
// nullopt for answers of another kind.
std::optional<bool> trueFalseAnswer(QStringView body) {
    const qsizetype feedback = findUnescaped(body, u"#");
    const QString answer =
        (feedback < 0 ? body : body.first(feedback)).trimmed().toString().toUpper();
    if (answer == u"T" || answer == u"TRUE")
        return true;
    if (answer == u"F" || answer == u"FALSE")
        return false;
    return std::nullopt;
}

// The answers between the braces, or a question of another kind named.
void parseAnswers(QStringView block, TextFormat format, QuestionReading& reading) {
    const QStringView body = block.trimmed();
    if (body.isEmpty()) {
        reading.otherKind = kindNamed(u"essay");
        return;
    }
    if (const std::optional<bool> truth = trueFalseAnswer(body)) {
        reading.trueFalse = true;
        reading.addAnswer(trueText(), *truth ? 100 : 0);
        reading.addAnswer(falseText(), *truth ? 0 : 100);
        return;
    }
    if (body.startsWith(u'#')) {
        reading.otherKind = kindNamed(u"numerical");
        return;
    }
    bool anyWrong = false;
    bool anyRight = false;
    bool arrows = false;
    qsizetype at = -1;
    bool right = false;
    for (qsizetype i = 0; i <= body.size(); ++i) {
        const bool end = i == body.size();
        if (!end && body[i] == u'\\') {
            ++i;
            continue;
        }
        if (!end && body[i] != u'=' && body[i] != u'~')
            continue;
        if (at >= 0) {
            const QStringView raw = body.sliced(at, i - at);
            arrows = arrows || findUnescaped(raw, u"->") >= 0;
            takeAnswer(raw, right, format, reading);
        }
        if (!end) {
            right = body[i] == u'=';
            anyWrong = anyWrong || !right;
            anyRight = anyRight || right;
            at = i + 1;
        }
    }
    if (!anyWrong) {
        reading.otherKind = kindNamed(arrows ? u"matching" : u"shortanswer");
        return;
    }
    // As the format's defining system reads it: answers without '=' let the student
    // choose several, their weights sharing the marks.
    reading.single = anyRight;
}

// The text before the answers, without its title: its format marker taken off.
QStringView untitled(QStringView text) {
    text = text.trimmed();
    if (text.startsWith(u"::")) {
        const qsizetype close = findUnescaped(text, u"::", 2);
        if (close > 0)
            text = text.sliced(close + 2).trimmed();
    }
    return text;
}

QString questionText(QStringView text, TextFormat format, QuestionReading& reading) {
    if (format == TextFormat::Html || format == TextFormat::Markdown)
        reading.changes << Texts::tr("пометка формата %1 убрана")
                               .arg(format == TextFormat::Html ? QStringLiteral("[html]")
                                                               : QStringLiteral("[markdown]"));
    const QString given = unescaped(text);
    return format == TextFormat::Html ? takenFromHtml(given, -1, reading) : given;
}

void readBlock(const Block& block, Collector& collector) {
    const QString& text = block.text;
    QuestionReading reading;
    reading.line = block.firstLine;
    const qsizetype open = findUnescaped(text, u"{");
    if (open < 0) {
        reading.otherKind = kindNamed(u"description");
        return collector.add(std::move(reading));
    }
    const qsizetype close = findUnescaped(text, u"}", open + 1);
    if (close < 0)
        return collector.unreadable(block.braceLine, Texts::tr("фигурная скобка «{» не закрыта"),
                                    untitled(text));
    QStringView start = untitled(QStringView(text).first(open));
    const TextFormat format = takeMarker(start).value_or(TextFormat::Moodle);
    QString before = questionText(start, format, reading);
    parseAnswers(QStringView(text).sliced(open + 1, close - open - 1), format, reading);
    const QString after = unescaped(QStringView(text).sliced(close + 1).trimmed());
    if (!after.isEmpty()) {
        before = before.trimmed() + QStringLiteral(" _____ ") + after;
        reading.changes << Texts::tr("место ответа в тексте вопроса обозначено «_____»");
    }
    reading.question.text = before;
    collector.add(std::move(reading));
}

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\\n");
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            continue;
        }
        if (QStringView(u"~=#{}:\\").contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

Imported readGift(const QString& text) {
    Collector collector;
    Block block;
    const auto flush = [&] {
        if (!block.isEmpty())
            readBlock(block, collector);
        block = Block{};
    };
    Lines lines(text);
    for (QStringView line; lines.next(line);) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            flush();
            continue;
        }
        if (trimmed.startsWith(u"//"))
            continue;
        if (trimmed.startsWith(u"$CATEGORY:")) {
            // A command to the learning system on a line of its own, not a question: the
            // question may follow on the next line.
            flush();
            continue;
        }
        block.add(line, lines.number());
    }
    flush();
    return collector.finish();
}

Exported writeGift(const QList<Numbered>& questions) {
    Exported out;
    QString text;
    for (const Numbered& numbered : questions) {
        const Question& q = numbered.question;
        // A text starting with '[' is marked plain, so that it is never taken for a marker.
        const QString marker = q.text.startsWith(u'[') ? QStringLiteral("[plain]") : QString();
        text += QStringLiteral("::%1:: %2%3 {").arg(numbered.number).arg(marker, escaped(q.text));
        if (isTrueFalse(q)) {
            text += q.isRight(0) ? QStringLiteral("T}\n\n") : QStringLiteral("F}\n\n");
            continue;
        }
        text += u'\n';
        const bool several = q.severalRight();
        for (int slot = 0; slot < int(q.answers.size()); ++slot) {
            // A leading '%' would read as a weight, a leading '[' perhaps as a marker.
            QString written = escaped(q.answers[slot]);
            if (written.startsWith(u'%'))
                written.prepend(u'\\');
            else if (written.startsWith(u'['))
                written.prepend(QStringLiteral("[plain]"));
            if (several)
                text += QStringLiteral("~%%1%").arg(q.isRight(slot) ? rightShare(q)
                                                                    : WrongShare.toString());
            else
                text += q.isRight(slot) ? u'=' : u'~';
            text += written + u'\n';
        }
        text += QStringLiteral("}\n\n");
    }
    out.bytes = text.toUtf8();
    return out;
}

} // namespace Interchange
