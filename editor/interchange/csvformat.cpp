// Spreadsheet files (RFC 4180): one question a row, its text, its answers and the right
// ones last (numbers from 1, or letters: А, Б, В… or A, B, C…; several joined by '+',
// "1+3"), a row ending at its last field that is not blank; fields separated by ';',
// ',' or a tab, whichever the first row uses most; a field in double quotes may hold
// separators, line breaks and doubled quotes. A first row whose last field names no
// right answer is a header. A header in Moodle's spreadsheet layout
// ("questionname,questiontext,A,B,C,D,Answer 1,Answer 2" and, at 13 columns, feedback
// and "defaultmark" after them; older files without the name) places the parts of every
// row by its column names.

#include "csvfield.h"
#include "reading.h"

#include <QLocale>
#include <algorithm>
#include <optional>

namespace Interchange {

namespace {

QChar separatorOf(QStringView text) {
    const qsizetype end = text.indexOf(u'\n');
    const QStringView first = end < 0 ? text : text.first(end);
    QChar best = u';';
    qsizetype most = 0;
    for (const QChar c : {QChar(u';'), QChar(u','), QChar(u'\t')}) {
        if (const qsizetype count = first.count(c); count > most) {
            most = count;
            best = c;
        }
    }
    return best;
}

struct Row {
    int line = 0;
    QStringList fields;        // the first few: a row with more is no question anyway
    QString last;              // the last field that is not blank, kept or not
    qsizetype count = 0;       // of all its fields
    qsizetype lastFilled = -1; // the last field that is not blank
    int unterminatedAt = 0;    // the line of a quote that never closes, or 0
    QString givenUp;           // then the row's first line, as typed

    void take(const QString& field) {
        if (fields.size() < KeptFields)
            fields << field;
        if (!field.trimmed().isEmpty()) {
            lastFilled = count;
            last = field;
        }
        ++count;
    }
    // Spreadsheets fill short rows with empty fields up to the widest one: a row ends
    // at its last field that is not blank.
    qsizetype counted() const { return lastFilled + 1; }
    bool blanksAtTheEnd() const { return count > counted(); }
    static constexpr qsizetype KeptFields = GreatestAnswers + 6;
};

class RowReader {
public:
    RowReader(const QString& text, QChar separator) : m_text(text), m_separator(separator) {}

    bool atEnd() const { return m_pos >= m_text.size(); }

    Row next() {
        Row row;
        row.line = m_line;
        const qsizetype start = m_pos;
        QString field;
        for (;;) {
            if (m_pos >= m_text.size()) {
                row.take(field);
                return row;
            }
            const QChar c = m_text[m_pos];
            if (c == u'"' && field.isEmpty() && !m_inField) {
                const int quoteLine = m_line;
                if (!readQuoted(field)) {
                    // The rest of the file would be one field: the row is given up at
                    // its first line and the reading goes on from the next one. That
                    // happens once at most: past a quote that closes nothing, every run
                    // of quotes is doubled quotes, and a field that opens with one
                    // closes at the run's end.
                    row.unterminatedAt = quoteLine;
                    m_pos = start;
                    m_line = row.line;
                    skipLine();
                    row.givenUp = m_text.sliced(start, m_pos - start);
                    return row;
                }
                m_inField = true;
                continue;
            }
            if (c == m_separator) {
                row.take(field);
                field.clear();
                m_inField = false;
                ++m_pos;
                continue;
            }
            if (c == u'\n' || c == u'\r') {
                skipLineEnd();
                row.take(field);
                m_inField = false;
                return row;
            }
            field += c;
            m_inField = true;
            ++m_pos;
        }
    }

private:
    // From an opening quote: the field up to its closing one, or false at the end.
    bool readQuoted(QString& field) {
        ++m_pos;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == u'"') {
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'"') {
                    field += u'"';
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return true;
            }
            if (c == u'\n' ||
                (c == u'\r' && !(m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n')))
                ++m_line;
            field += c;
            ++m_pos;
        }
        return false;
    }

    void skipLineEnd() {
        if (m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
    }

    void skipLine() {
        while (m_pos < m_text.size() && m_text[m_pos] != u'\n' && m_text[m_pos] != u'\r')
            ++m_pos;
        if (m_pos < m_text.size())
            skipLineEnd();
    }

    const QString& m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_inField = false;
};

// The letters of the answers, Russian and Latin, and the greatest number of answers
// they letter.
constexpr QStringView RussianLetters = u"АБВГДЕЖЗИК";
constexpr QStringView LatinLetters = u"ABCDEFGHIJ";
static_assert(GreatestAnswers <= 10, "the letters name ten answers");

// The slot one right answer names ("3", "В", "c"), or -1.
int rightSlot(QStringView field) {
    const QString upper = field.trimmed().toString().toUpper();
    bool number = false;
    if (const int n = upper.toInt(&number); number)
        return n >= 1 && n <= GreatestAnswers && upper == QString::number(n) ? n - 1 : -1;
    if (upper.size() != 1)
        return -1;
    for (const QStringView letters : {RussianLetters, LatinLetters}) {
        if (const qsizetype slot = letters.first(GreatestAnswers).indexOf(upper[0]); slot >= 0)
            return int(slot);
    }
    return -1;
}

// The right answers a field names, one or several joined by '+'; empty when any part
// names none.
AnswerIndexes rightSlots(QStringView field) {
    AnswerIndexes right;
    for (const QStringView part : field.split(u'+')) {
        const int slot = rightSlot(part);
        if (slot < 0)
            return {};
        right.insert(slot);
    }
    return right;
}

// A header's last field is a word, not a right answer mistyped ("11", "Д").
bool isHeading(const QString& field) {
    const QString text = field.trimmed();
    return text.size() > 1 && rightSlots(text).isEmpty() &&
           std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

// Moodle's layout has the answer columns "A" to "D", whatever a question's own count.
constexpr qsizetype MoodleLayoutAnswers = 4;

// Where Moodle's layout keeps a question's parts, as its header names them.
struct NamedColumns {
    qsizetype text = -1;
    qsizetype firstAnswer = -1; // "A", then "B", "C" and "D"
    QList<qsizetype> right;     // "Answer 1" and "Answer 2"
};

std::optional<NamedColumns> namedColumns(const Row& header) {
    const auto column = [&](QStringView name) {
        for (qsizetype i = 0; i < header.fields.size(); ++i) {
            if (header.fields[i].trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return qsizetype(-1);
    };
    NamedColumns named;
    named.text = column(u"questiontext");
    named.firstAnswer = column(u"A");
    for (const QStringView answer : {QStringView(u"Answer 1"), QStringView(u"Answer 2")}) {
        if (const qsizetype at = column(answer); at >= 0)
            named.right << at;
    }
    if (named.text < 0 || named.firstAnswer < 0 || named.right.isEmpty() ||
        column(u"D") != named.firstAnswer + MoodleLayoutAnswers - 1)
        return std::nullopt;
    return named;
}

// The right answers a field names, noted in the question; false when it names none of
// the question's answers.
bool takeRight(const QString& field, QuestionReading& reading) {
    const AnswerIndexes right = rightSlots(field);
    if (right.isEmpty() || right.indexes().last() >= reading.question.answers.size())
        return false;
    for (const int slot : right.indexes())
        reading.markRight(slot);
    // Several right answers here share the marks, as they do in the formats that weigh
    // them.
    if (right.size() > 1) {
        reading.single = false;
        for (const int slot : right.indexes())
            reading.weights[slot] = 100.0 / right.size();
    }
    return true;
}

Reason wrongRight(const QString& field, qsizetype answers) {
    const int count = int(std::clamp<qsizetype>(answers, 1, GreatestAnswers));
    return {Texts::tr("правильный ответ «%1» — не номер от 1 до %2 и не буква А–%3 (A–%4)")
                .arg(field)
                .arg(count)
                .arg(RussianLetters[count - 1])
                .arg(LatinLetters[count - 1]),
            Texts::tr("правильный ответ — не номер варианта и не его буква")};
}

// A row of our own layout: the text, the answers, the right ones last.
QuestionReading ownLayout(const Row& row, qsizetype count) {
    QuestionReading reading;
    reading.line = row.line;
    reading.question.text = row.fields.first();
    if (count < 2 || count > Row::KeptFields) {
        reading.moreAnswers = std::max<qsizetype>(0, count - 2);
        return reading;
    }
    reading.question.answers = row.fields.mid(1, count - 2);
    const QString& right = row.fields.last();
    if (takeRight(right, reading))
        return reading;
    if (row.blanksAtTheEnd())
        // Blank fields after the last answer, which names none: the row's right answer
        // is blank, and that was its last answer.
        reading.skip = Texts::tr("нет правильного ответа");
    else if (IsAnswerCount(reading.question.answers.size()))
        reading.skip = wrongRight(right, reading.question.answers.size());
    // Otherwise the count of the answers says more.
    return reading;
}

// A row of Moodle's layout: blank answers at the end are none.
QuestionReading namedLayout(const Row& row, const NamedColumns& named) {
    QuestionReading reading;
    reading.line = row.line;
    reading.question.text = row.fields.value(named.text);
    reading.question.answers = row.fields.mid(named.firstAnswer, MoodleLayoutAnswers);
    while (!reading.question.answers.isEmpty() &&
           reading.question.answers.last().trimmed().isEmpty())
        reading.question.answers.removeLast();
    for (const qsizetype column : named.right) {
        const QString field = row.fields.value(column);
        if (!field.trimmed().isEmpty() && !takeRight(field, reading) && reading.skip.isEmpty())
            reading.skip = wrongRight(field, reading.question.answers.size());
    }
    // Two right answers in this layout share the marks.
    if (const qsizetype right = std::count(reading.weights.cbegin(), reading.weights.cend(), 100);
        right > 1) {
        reading.single = false;
        for (double& weight : reading.weights)
            weight = weight > 0 ? 100.0 / double(right) : 0;
    }
    return reading;
}

} // namespace

Imported readCsv(const QString& text) {
    Collector collector;
    RowReader rows(text, separatorOf(text));
    bool first = true;
    std::optional<NamedColumns> named;
    while (!rows.atEnd()) {
        Row row = rows.next();
        if (row.unterminatedAt > 0) {
            first = false;
            collector.unreadable(row.unterminatedAt, Texts::tr("кавычка не закрыта"), row.givenUp);
            continue;
        }
        if (row.lastFilled < 0)
            continue;
        const qsizetype count = row.counted();
        if (count <= Row::KeptFields)
            row.fields.resize(count);
        for (QString& field : row.fields)
            field = FormulaRestored(field);
        const bool header =
            first &&
            isHeading(count <= Row::KeptFields ? row.fields.last() : FormulaRestored(row.last));
        first = false;
        if (header) {
            named = namedColumns(row);
            continue;
        }
        collector.add(named ? namedLayout(row, *named) : ownLayout(row, count));
    }
    return collector.finish();
}

Exported writeCsv(const QList<Numbered>& questions) {
    Exported out;
    const char separator = CsvSeparator(QLocale());
    const auto row = [separator](const QStringList& fields) { return CsvRow(fields, separator); };
    qsizetype widest = 0;
    for (const Numbered& numbered : questions)
        widest = std::max(widest, numbered.question.answers.size());
    // The header is part of the file, not of the window: it is not translated.
    QStringList header{QStringLiteral("Вопрос")};
    for (qsizetype slot = 0; slot < widest; ++slot)
        header << QStringLiteral("Ответ %1").arg(slot + 1);
    header << QStringLiteral("Правильный ответ");
    QString text = row(header);
    for (const Numbered& numbered : questions) {
        const Question& q = numbered.question;
        QStringList right;
        for (const int slot : q.rightAnswers.indexes())
            right << QString::number(slot + 1);
        text += row(QStringList{q.text} + q.answers + QStringList{right.join(u'+')});
    }
    out.bytes = "\xEF\xBB\xBF" + text.toUtf8();
    return out;
}

} // namespace Interchange
