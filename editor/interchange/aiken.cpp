// Aiken: a question on one line, then its options, each a capital letter with "." or
// ")" and a blank before the text ("A. text"), then "ANSWER: B". Questions end at
// their answer line; blank lines between them are optional. Options typed without the
// blank ("A)Берлин") are read too, as the format's defining system reads them.

#include "reading.h"

#include <QRegularExpression>

namespace Interchange {

namespace {

// "A. text", "B) text", "C)text"; Cyrillic letters too, as teachers here type them. A
// text's next line that starts with initials or an abbreviation ("В.И. Ленин", "Т.е.")
// is no option.
const QRegularExpression& optionLine() {
    static const QRegularExpression pattern(
        QStringLiteral("^([A-ZА-ЯЁ])(?:\\)|\\.(?!\\p{L}\\.))\\s*(.*)$"));
    return pattern;
}

// A match that failed, made once: making one is dear.
const QRegularExpressionMatch& noMatch() {
    static const QRegularExpressionMatch none;
    return none;
}

const QRegularExpression& answerLine() {
    static const QRegularExpression pattern(QStringLiteral("^ANSWER\\s*:\\s*(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

class AikenReader {
public:
    void line(int number, QStringView raw) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty()) {
            m_blankSince = m_open;
            return;
        }
        if (m_open) {
            // The patterns only where a line can match them: most lines cannot.
            if (line.startsWith(u"ANSWER", Qt::CaseInsensitive)) {
                if (const auto answer = answerLine().match(line); answer.hasMatch())
                    return finish(answer.captured(1).trimmed());
            }
            const bool mayBeOption = line.size() >= 2 && (line[1] == u'.' || line[1] == u')');
            if (const auto option = mayBeOption ? optionLine().match(line) : noMatch();
                option.hasMatch()) {
                if (m_reading.question.answers.size() < QuestionReading::KeptAnswers)
                    m_letters << option.captured(1);
                m_reading.addAnswer(option.captured(2).trimmed());
                m_blankSince = false;
                return;
            }
            if (m_reading.answerCount() == 0) {
                m_reading.question.text.append(u'\n').append(line);
                return;
            }
            if (!m_blankSince) {
                if (m_reading.moreAnswers == 0)
                    m_reading.question.answers.last().append(u'\n').append(line);
                return;
            }
            finish({}); // options, a blank line, then text: a new question
        }
        m_open = true;
        m_blankSince = false;
        m_reading = QuestionReading{};
        m_reading.line = number;
        m_reading.question.text = line.toString();
        m_letters.clear();
    }

    Imported end() {
        if (m_open)
            finish({});
        return m_collector.finish();
    }

private:
    void finish(const QString& letter) {
        m_open = false;
        if (!letter.isEmpty()) {
            const qsizetype slot = m_letters.indexOf(letter.left(1).toUpper());
            if (letter.size() != 1 || slot < 0)
                m_reading.skip = {
                    Texts::tr("правильного ответа «%1» нет среди вариантов").arg(letter),
                    Texts::tr("правильного ответа нет среди вариантов")};
            else
                m_reading.markRight(slot);
        }
        m_collector.add(std::move(m_reading));
    }

    Collector m_collector;
    QuestionReading m_reading;
    QStringList m_letters;
    bool m_open = false;
    bool m_blankSince = false;
};

} // namespace

Imported readAiken(const QString& text) {
    AikenReader reader;
    Lines lines(text);
    for (QStringView line; lines.next(line);)
        reader.line(lines.number(), line);
    return reader.end();
}

Exported writeAiken(const QList<Numbered>& questions) {
    Exported out;
    QString text;
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    const auto oneLine = [&](QString line) {
        return line.replace(lineBreaks, QStringLiteral(" "));
    };
    for (const Numbered& numbered : questions) {
        const Question& q = numbered.question;
        text += oneLine(q.text) + u'\n';
        for (int slot = 0; slot < int(q.answers.size()); ++slot)
            text += QStringLiteral("%1. %2\n").arg(QChar(u'A' + slot), oneLine(q.answers[slot]));
        text += QStringLiteral("ANSWER: %1\n\n").arg(QChar(u'A' + q.rightAnswers.first()));
    }
    out.bytes = text.toUtf8();
    return out;
}

} // namespace Interchange
