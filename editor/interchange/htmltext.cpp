// Moodle keeps question texts as HTML; a question file holds plain text. This is the
// text a browser would show, as far as a question needs it.

#include "reading.h"

#include <QHash>
#include <algorithm>

namespace Interchange {

namespace {

// Keys must be lower case, because entityText lowers a name before looking it up. Each value is a
// single UTF-16 unit, so a character above U+FFFF does not fit in this table.
const QHash<QString, char16_t>& namedEntities() {
    static const QHash<QString, char16_t> entities{
        {QStringLiteral("amp"), u'&'},    {QStringLiteral("lt"), u'<'},
        {QStringLiteral("gt"), u'>'},     {QStringLiteral("quot"), u'"'},
        {QStringLiteral("apos"), u'\''},  {QStringLiteral("nbsp"), u' '},
        {QStringLiteral("laquo"), u'«'},  {QStringLiteral("raquo"), u'»'},
        {QStringLiteral("ndash"), u'–'},  {QStringLiteral("mdash"), u'—'},
        {QStringLiteral("hellip"), u'…'}, {QStringLiteral("copy"), u'©'},
        {QStringLiteral("deg"), u'°'},    {QStringLiteral("times"), u'×'},
        {QStringLiteral("minus"), u'−'},  {QStringLiteral("bdquo"), u'„'},
        {QStringLiteral("ldquo"), u'“'},  {QStringLiteral("rdquo"), u'”'},
    };
    return entities;
}

// The text of the entity whose name (without & and ;) is given, or null when unknown.
QString entityText(QStringView name) {
    // Numeric form, decimal or hexadecimal: "#65" and "#x41" both give "A". A bare "#" leaves
    // nothing to convert, so ok stays false.
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X')
                              ? name.sliced(2).toUInt(&ok, 16)
                              : name.sliced(1).toUInt(&ok, 10);
        // Zero, surrogate halves and values past the end of Unicode are no characters. The null
        // result makes plainFromHtml keep the reference as it was typed.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return {};
        const char32_t c = code;
        // Above U+FFFF this yields two QChars, which is why the result is a string and not one
        // QChar.
        return QString::fromUcs4(&c, 1);
    }
    const auto found = namedEntities().constFind(name.toString().toLower());
    return found == namedEntities().cend() ? QString() : QString(QChar(*found));
}

// rest begins at the '<' itself. A '<' before a space or a digit, as in "a < b" or "x<5", stays
// ordinary text.
bool isTagStart(QStringView rest) {
    return rest.size() > 1 &&
           (rest[1].isLetter() || rest[1] == u'/' || rest[1] == u'!' || rest[1] == u'?');
}

// The tag's name in lower case, without its '/'.
QString tagName(QStringView tag) {
    qsizetype i = tag.startsWith(u'/') ? 1 : 0;
    const qsizetype start = i;
    // Stops at the first character that is no letter or digit: "br/" gives "br" and "/P" gives
    // "p", while "!DOCTYPE html" gives an empty name that matches no branch of the caller.
    while (i < tag.size() && tag[i].isLetterOrNumber())
        ++i;
    return tag.sliced(start, i - start).toString().toLower();
}

// Collects the output and collapses white space. A blank is only remembered, and becomes one space
// when the next character arrives, so a run of blanks gives a single space and none appears at the
// start, at the end or beside a line break.
class PlainText {
public:
    void character(QStringView c) {
        if (m_blank && !m_text.isEmpty() && !m_text.endsWith(u'\n'))
            m_text += u' ';
        m_blank = false;
        m_text += c;
    }
    void blank() { m_blank = true; }
    // Unlike paragraph(), this adds a break every time, so two br tags in a row leave an empty
    // line.
    void lineBreak() {
        m_text += u'\n';
        m_blank = false;
    }
    // A paragraph starts on a line of its own.
    void paragraph() {
        // Opening and closing tags both come here; the check makes "</p><p>" give one break
        // instead of two, and none before the first text.
        if (!m_text.isEmpty() && !m_text.endsWith(u'\n'))
            lineBreak();
        m_blank = false;
    }
    QString finish() {
        // Closing tags after the last text leave breaks behind, which are dropped here.
        while (m_text.endsWith(u'\n'))
            m_text.chop(1);
        return m_text;
    }

private:
    QString m_text;
    bool m_blank = false;
};

} // namespace

// picture may be null; it is only ever set to true, so the caller has to start it at false.
QString plainFromHtml(const QString& html, bool* picture) {
    static const QStringList paragraphs{
        QStringLiteral("p"),  QStringLiteral("div"),  QStringLiteral("li"), QStringLiteral("tr"),
        QStringLiteral("h1"), QStringLiteral("h2"),   QStringLiteral("h3"), QStringLiteral("ul"),
        QStringLiteral("ol"), QStringLiteral("table")};
    PlainText out;
    const QStringView text(html);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'<' && isTagStart(text.sliced(i))) {
            if (text.sliced(i).startsWith(u"<!--")) {
                const qsizetype end = text.indexOf(u"-->", i + 4);
                // i is left on the last character of "-->", and the loop's own step moves past it.
                // A comment that never closes takes the rest of the text with it.
                i = end < 0 ? text.size() : end + 2;
                continue;
            }
            const qsizetype end = text.indexOf(u'>', i);
            if (end < 0)
                break; // a tag cut off at the end shows nothing
            const QStringView tag = text.sliced(i + 1, end - i - 1);
            const QString name = tagName(tag);
            i = end;
            if (name == u"br") {
                out.lineBreak();
            } else if (name == u"img" && !tag.startsWith(u'/')) {
                if (picture != nullptr)
                    *picture = true;
            } else if (paragraphs.contains(name)) {
                out.paragraph();
            } else if ((name == u"script" || name == u"style") && !tag.startsWith(u'/')) {
                // Their content is no text: it goes up to the closing tag.
                const qsizetype close =
                    text.indexOf(QStringLiteral("</%1").arg(name), end, Qt::CaseInsensitive);
                // Without a complete closing tag everything that remains counts as script or style
                // content and is left out.
                const qsizetype closeEnd = close < 0 ? -1 : text.indexOf(u'>', close);
                i = closeEnd < 0 ? text.size() : closeEnd;
            }
            continue;
        }
        if (c.isSpace()) {
            out.blank();
            continue;
        }
        if (c == u'&') {
            // Entities are short: the ';' is looked for only that far, so that a text of
            // ampersands is not searched to its end from each of them.
            const qsizetype near =
                text.sliced(i, std::min<qsizetype>(13, text.size() - i)).indexOf(u';');
            // near counts from the '&', so it is turned into a position in the whole text. The 13
            // characters include '&' and ';', leaving at most 11 for the name.
            const qsizetype semicolon = near < 0 ? -1 : i + near;
            if (semicolon > i + 1) {
                if (const QString decoded = entityText(text.sliced(i + 1, semicolon - i - 1));
                    !decoded.isNull()) {
                    // Decoded text goes straight to the output and is not scanned again:
                    // "&lt;b&gt;" becomes the visible text "<b>", not a tag.
                    out.character(decoded);
                    i = semicolon;
                    continue;
                }
            }
        }
        out.character(text.sliced(i, 1));
    }
    return out.finish();
}

// slot is -1 for the question's text, otherwise the answer's index from 0, shown to the user from
// 1.
QString takenFromHtml(const QString& html, int slot, QuestionReading& reading) {
    bool picture = false;
    QString plain = plainFromHtml(html, &picture);
    if (picture && plain.trimmed().isEmpty()) {
        // An earlier reason for skipping the question is kept.
        if (reading.skip.isEmpty())
            reading.skip = {
                slot < 0 ? Texts::tr("текст вопроса — только рисунок, а файл с вопросами "
                                     "рисунков не хранит")
                         : Texts::tr("ответ %1 — только рисунок, а файл с вопросами рисунков "
                                     "не хранит")
                               .arg(slot + 1),
                Texts::tr("рисунок вместо текста, а файл с вопросами рисунков не хранит")};
        return plain;
    }
    if (picture)
        reading.changes << (slot < 0 ? Texts::tr("рисунок из текста вопроса убран: файл с "
                                                 "вопросами рисунков не хранит")
                                     : Texts::tr("рисунок из ответа %1 убран: файл с вопросами "
                                                 "рисунков не хранит")
                                           .arg(slot + 1));
    // Any difference counts, collapsed spaces and decoded entities included; only blanks around
    // the text are ignored. A removed picture therefore brings this note as well as its own.
    if (plain != html.trimmed())
        reading.changes
            << (slot < 0 ? Texts::tr("HTML в тексте вопроса заменён простым текстом")
                         : Texts::tr("HTML в ответе %1 заменён простым текстом").arg(slot + 1));
    return plain;
}

} // namespace Interchange
