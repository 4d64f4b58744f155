// GIFT: questions separated by blank lines, "//" comment lines, an optional
// "::title::", the text, and the answers in braces: "=" before the right one, "~"
// before each wrong one, "#" before feedback. A backslash takes the next character as
// it is (\~ \= \# \{ \} \: \\), and \n is a line break. "[html]", "[markdown]",
// "[plain]" or "[moodle]" before the text names its format.

#include "reading.h"

#include <algorithm>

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

struct Answer {
    QString text;
    bool right = false;
    bool partial = false; // a weight between 0 and 100
};

// One answer's raw text after its "=" or "~": the weight, the text up to its feedback.
Answer parseAnswer(QStringView raw, bool right) {
    Answer answer;
    answer.right = right;
    const qsizetype feedback = findUnescaped(raw, u"#");
    QStringView text = (feedback < 0 ? raw : raw.first(feedback)).trimmed();
    if (text.startsWith(u'%')) {
        const qsizetype close = text.indexOf(u'%', 1);
        if (close > 0) {
            bool ok = false;
            const double weight = text.sliced(1, close - 1).toDouble(&ok);
            if (ok) {
                answer.right = weight >= 100;
                answer.partial = weight > 0 && weight < 100;
                text = text.sliced(close + 1).trimmed();
            }
        }
    }
    answer.text = unescaped(text);
    return answer;
}

// The answers between the braces, or a question of another kind named.
void parseAnswers(QStringView block, Candidate& question) {
    const QStringView body = block.trimmed();
    if (body.isEmpty()) {
        question.otherKind = Texts::tr("эссе");
        return;
    }
    const QString upper = body.toString().toUpper();
    if (upper == u"T" || upper == u"F" || upper == u"TRUE" || upper == u"FALSE" ||
        upper.startsWith(u"T#") || upper.startsWith(u"F#") || upper.startsWith(u"TRUE#") ||
        upper.startsWith(u"FALSE#")) {
        question.otherKind = Texts::tr("верно/неверно");
        return;
    }
    if (body.startsWith(u'#')) {
        question.otherKind = Texts::tr("числовой ответ");
        return;
    }
    bool anyWrong = false;
    bool arrows = false;
    bool partial = false;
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
            const Answer answer = parseAnswer(raw, right);
            // Two right answers are as many as one needs to know of.
            if ((answer.right || answer.partial) && question.right.size() < 2)
                question.right << int(question.answerCount());
            partial = partial || answer.partial;
            question.addAnswer(answer.text);
        }
        if (!end) {
            right = body[i] == u'=';
            anyWrong = anyWrong || !right;
            at = i + 1;
        }
    }
    if (!anyWrong) {
        question.otherKind = arrows ? Texts::tr("на соответствие") : Texts::tr("короткий ответ");
        return;
    }
    if (partial)
        question.skip = Texts::tr("ответы с долями баллов");
}

// The text before the answers: without its title and its format marker.
QString questionText(QStringView text, Candidate& question) {
    text = text.trimmed();
    if (text.startsWith(u"::")) {
        const qsizetype close = findUnescaped(text, u"::", 2);
        if (close > 0)
            text = text.sliced(close + 2).trimmed();
    }
    static const QString markers[] = {QStringLiteral("[html]"), QStringLiteral("[markdown]"),
                                      QStringLiteral("[plain]"), QStringLiteral("[moodle]")};
    for (const QString& marker : markers) {
        if (!text.startsWith(marker, Qt::CaseInsensitive))
            continue;
        text = text.sliced(marker.size());
        const bool html = marker == u"[html]";
        if (html || marker == u"[markdown]")
            question.changes << Texts::tr("пометка формата %1 убрана").arg(marker);
        if (html) {
            QString plain = plainFromHtml(unescaped(text));
            if (plain != unescaped(text).trimmed())
                question.changes << Texts::tr("HTML в тексте вопроса заменён простым текстом");
            return plain;
        }
        break;
    }
    return unescaped(text);
}

void readBlock(const Block& block, Collector& collector) {
    const QString& text = block.text;
    if (text.trimmed().startsWith(u"$CATEGORY:"))
        return; // a command to the learning system, not a question
    Candidate question;
    question.line = block.firstLine;
    const qsizetype open = findUnescaped(text, u"{");
    if (open < 0) {
        question.otherKind = Texts::tr("описание без вариантов ответа");
        return collector.add(std::move(question));
    }
    const qsizetype close = findUnescaped(text, u"}", open + 1);
    if (close < 0)
        return collector.skip(block.braceLine, Texts::tr("фигурная скобка «{» не закрыта"));
    parseAnswers(QStringView(text).sliced(open + 1, close - open - 1), question);
    QString before = questionText(QStringView(text).first(open), question);
    const QString after = unescaped(QStringView(text).sliced(close + 1).trimmed());
    if (!after.isEmpty()) {
        before = before.trimmed() + QStringLiteral(" _____ ") + after;
        question.changes << Texts::tr("место ответа в тексте вопроса обозначено «_____»");
    }
    question.text = before;
    collector.add(std::move(question));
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
        block.add(line, lines.number());
    }
    flush();
    return collector.finish();
}

Exported writeGift(const QuestionSet& set) {
    Exported out;
    QString text;
    for (const Writable& q : writableQuestions(set, out.notes)) {
        // A text starting with '[' is marked plain, so that it is never taken for a marker.
        const QString marker = q.text.startsWith(u'[') ? QStringLiteral("[plain]") : QString();
        if (q.text.trimmed() != q.text)
            noteChange(out.notes, q.number, edgeBlanksLost(-1));
        text += QStringLiteral("::%1:: %2%3 {\n").arg(q.number).arg(marker, escaped(q.text));
        for (int slot = 0; slot < 4; ++slot) {
            const QString& answer = q.answers[slot];
            if (answer.trimmed() != answer)
                noteChange(out.notes, q.number, edgeBlanksLost(slot));
            // A leading '%' would read as a weight.
            QString written = escaped(answer);
            if (written.startsWith(u'%'))
                written.prepend(u'\\');
            text += (slot == q.right ? u'=' : u'~') + written + u'\n';
        }
        text += QStringLiteral("}\n\n");
    }
    out.bytes = text.toUtf8();
    return out;
}

} // namespace Interchange
