/*
 * Turns item analyses into tables: cells for the window, a CSV of several tests and an HTML report
 * of one. A column is a plain number whose meaning depends on ItemColumns, the number of answers
 * that have columns, so the header, the value and the decimals must be asked with the same one.
 * ItemValue fetches the raw value, ItemDecimals its precision, and shown or csvCell makes the
 * text, both rounding through RoundedFigure so that the outputs agree. A missing figure travels as
 * an invalid QVariant and ends as an empty cell, never as 0.
 */
#include "itemstable.h"

#include "csvfield.h"
#include "report.h"
#include "resultstexts.h"

#include <cmath>

namespace Results {

namespace {

constexpr int ShareDecimals = 2;
constexpr int SecondsDecimals = 1;

QVariant figure(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

// Where a share column is: its answer, and which of overall, upper and lower.
struct ShareColumn {
    int slot;
    int part;
};
// The reverse of the report's firstShare + 3 * slot + part. An offset of 7 gives slot 2, part 1:
// the third answer's share in the upper group. The column must not lie before firstShare().
ShareColumn shareColumn(int column, ItemColumns columns) {
    const int offset = column - columns.firstShare();
    return {offset / 3, offset % 3};
}

// Answers as the question view numbers them, from 1, joined as the interchange's CSV
// joins several right answers.
QString answerNumbers(AnswerIndexes answers) {
    // Slots 0 and 2 give "1+3"; an empty set gives an empty text.
    QStringList numbers;
    for (const int slot : answers.indexes())
        numbers << QString::number(slot + 1);
    return numbers.join(u'+');
}

// A value as the window and the page show it.
QString shown(const QVariant& value, int decimals, const QLocale& locale) {
    // The type chooses the form, so counts have to arrive as qint64 and figures as double; an int
    // would take the default branch. Decimals matter to doubles alone, and an invalid value gives
    // an empty text.
    switch (value.typeId()) {
    case QMetaType::Double:
        return locale.toString(RoundedFigure(value.toDouble(), decimals), 'f', decimals);
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

// A value as a CSV cell: a number as a number, a text neutralised.
QString csvCell(const QVariant& value, int decimals, char separator) {
    switch (value.typeId()) {
    case QMetaType::Double:
        // Rounded as in shown(), so the file and the window never differ in a last digit.
        return CsvNumber(RoundedFigure(value.toDouble(), decimals), decimals, separator);
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    default:
        return CsvField(value.toString(), separator);
    }
}

// The test's figures that lead each of its CSV rows, with their decimals.
QList<std::pair<QVariant, int>> testCells(const TestItems& items) {
    const ItemAnalysis& a = items.analysis;
    const TestStatistics& s = a.test;
    // The order is that of testHeader(): a cell added or moved here needs the same there, or the
    // CSV's columns shift against their names.
    return {{items.test.test, 0},
            {items.test.sha256, 0},
            {a.counted, 0},
            {a.interrupted, 0},
            {s.notReached, 0},
            {figure(s.mean), ShareDecimals},
            {figure(s.median), SecondsDecimals},
            {figure(s.standardDeviation), ShareDecimals},
            {s.reliabilityAttempts, 0},
            {figure(s.reliability), ShareDecimals},
            {figure(s.standardError), ShareDecimals}};
}

QStringList testHeader() {
    return {Texts::tr("Тест"),
            Texts::tr("SHA-256"),
            Texts::tr("Попыток"),
            Texts::tr("Прервано"),
            Texts::tr("Не дошли до конца"),
            Texts::tr("Среднее"),
            Texts::tr("Медиана"),
            Texts::tr("Стандартное отклонение"),
            Texts::tr("Попыток для KR-20"),
            Texts::tr("KR-20"),
            Texts::tr("Ошибка измерения")};
}

// The wording for figures that are absent; TestStatisticsText deals with None itself and never
// asks for it.
QString reliabilityReason(const TestStatistics& s) {
    switch (s.noReliability) {
    case TestStatistics::NoReliability::None:
        return {};
    case TestStatistics::NoReliability::TooFewAttempts:
        return Texts::tr("нужно не меньше %1 попыток с одними и теми же вопросами, "
                         "дошедших до конца, а их %2")
            .arg(FewestAttemptsForReliability)
            .arg(s.reliabilityAttempts);
    case TestStatistics::NoReliability::TooFewQuestions:
        return Texts::tr("в тесте меньше двух вопросов");
    case TestStatistics::NoReliability::NoSpread:
        return Texts::tr("у всех попыток один и тот же балл");
    }
    // Reached only by a value outside the enumeration; the switch has no default, so that a
    // compiler can warn of a reason added later and not handled.
    return {};
}

} // namespace

double RoundedFigure(double value, int decimals) {
    // nearbyint follows the current rounding mode, by default a half to the even neighbour: with
    // two decimals 0.625 becomes 0.62 and 0.375 becomes 0.38. A discrimination of -0.004 becomes
    // -0, which would be written with a minus sign but for the added 0.0.
    const double scale = std::pow(10.0, decimals);
    // + 0.0 turns a -0 into 0.
    return std::nearbyint(value * scale) / scale + 0.0;
}

ItemColumns ItemColumns::of(const QList<TestItems>& tests) {
    // The widest question of the tests given decides, so that they can share one header: with
    // questions of four and five answers there are five answer columns, and the fifth stays empty
    // for the former.
    ItemColumns columns;
    for (const TestItems& test : tests) {
        for (const QuestionFigures& f : test.analysis.questions)
            columns.answers = qMax(columns.answers, f.answerCount);
        // The file's questions count too, since one never asked has an answerCount of 0 and would
        // otherwise add no columns.
        for (const Question& question : test.texts)
            columns.answers = qMax(columns.answers, int(question.answers.size()));
    }
    // QuestionFigures has room for GreatestAnswers answers; a file's question with more must not
    // lead to columns beyond that.
    columns.answers = qMin(columns.answers, GreatestAnswers);
    return columns;
}

QStringList ItemsHeader(ItemColumns columns) {
    // The names stand in the order of the column numbers ItemValue answers to. With four answers
    // there are 10 fixed names, 4 counts, 3 closing columns and 12 shares, 29 in all.
    QStringList header{Texts::tr("№"),
                       Texts::tr("Вопрос"),
                       Texts::tr("Задан"),
                       Texts::tr("Не дошли"),
                       Texts::tr("Верно"),
                       Texts::tr("Доля верных"),
                       Texts::tr("Доля точного набора"),
                       Texts::tr("Различение"),
                       Texts::tr("Корреляция"),
                       Texts::tr("Верные ответы")};
    for (int slot = 1; slot <= columns.answers; ++slot)
        header << Texts::tr("Ответ %1").arg(slot);
    header << Texts::tr("Без ответа") << Texts::tr("Медиана, с") << Texts::tr("Отметки");
    // Three for each answer together, in the order shareColumn takes apart: overall, upper, lower.
    for (int slot = 1; slot <= columns.answers; ++slot)
        header << Texts::tr("Ответ %1: доля").arg(slot) << Texts::tr("Ответ %1: верхние").arg(slot)
               << Texts::tr("Ответ %1: нижние").arg(slot);
    return header;
}

int ItemDecimals(int column, ItemColumns columns) {
    switch (column) {
    case FacilityColumn:
    case ExactSetColumn:
    case DiscriminationColumn:
    case CorrelationColumn:
        return ShareDecimals;
    default:
        // These places move with the number of answers, so they can't be cases of the switch. For
        // counts and texts the 0 is never used.
        if (column == columns.median())
            return SecondsDecimals;
        return column >= columns.firstShare() ? ShareDecimals : 0;
    }
}

QVariant ItemValue(const QuestionFigures& f, int column, const QList<Question>& texts,
                   ItemColumns columns) {
    // The columns with fixed numbers come first; those whose place depends on the number of
    // answers are compared below.
    switch (column) {
    case NumberColumn:
        // Widened to qint64 so that the formatting functions treat it as a count.
        return qint64(f.question) + 1;
    case TextColumn:
        // The question file may be absent or shorter than the attempts suggest; the row then keeps
        // its figures and has an empty text.
        return f.question < texts.size() ? texts[f.question].text : QString();
    case AskedColumn:
        return f.asked;
    case NotReachedColumn:
        return f.notReached;
    case RightColumn:
        return f.right;
    case FacilityColumn:
        return figure(f.facility);
    case ExactSetColumn:
        return figure(f.exactSet);
    case DiscriminationColumn:
        return figure(f.discrimination);
    case CorrelationColumn:
        return figure(f.correlation);
    case KeyColumn:
        return answerNumbers(f.key);
    default:
        break;
    }
    if (column == columns.unanswered())
        return f.unanswered;
    if (column == columns.median())
        return figure(f.medianSeconds);
    if (column == columns.flags())
        return ItemFlagsText(f);
    if (column >= FirstSlotColumn && column < columns.unanswered()) {
        const int slot = column - FirstSlotColumn;
        // Empty for an answer the question doesn't have, as distinct from 0 for one that nobody
        // chose. A question never asked has no answers by the details, so its cells here are
        // empty.
        return slot < f.answerCount ? QVariant(f.answers[size_t(slot)].chosen) : QVariant();
    }
    if (column >= columns.firstShare() && column < columns.count()) {
        const ShareColumn share = shareColumn(column, columns);
        // The same rule as for the counts; it also keeps the index within the answers known for
        // this question.
        if (share.slot >= f.answerCount)
            return {};
        const AnswerFigures& a = f.answers[size_t(share.slot)];
        return figure(share.part == 0 ? a.share : share.part == 1 ? a.upperShare : a.lowerShare);
    }
    // A number beyond the last column gives an empty cell, not an error.
    return {};
}

QString ItemCell(const QuestionFigures& f, int column, const QList<Question>& texts,
                 ItemColumns columns, const QLocale& locale) {
    return shown(ItemValue(f, column, texts, columns), ItemDecimals(column, columns), locale);
}

QString ItemFlagsText(const QuestionFigures& f) {
    // Told alone: a question never drawn has no figures that another flag could rest on.
    if (f.neverAsked())
        return Texts::tr("не задан");
    QStringList flags;
    if (f.tooEasy())
        flags << Texts::tr("слишком лёгкий");
    if (f.tooHard())
        flags << Texts::tr("слишком трудный");
    // A discrimination under the review threshold is under the poor one as well, so the graver
    // flag is tested first and stands in place of the other: -0.1 asks for a look at the key and
    // isn't also called weak.
    if (f.reviewKey())
        flags << Texts::tr("отрицательное различение: проверьте ключ");
    else if (f.poorDiscrimination())
        flags << Texts::tr("слабое различение");
    // Only the answers the details give are looked at, so a question with three answers gets no
    // remark on a fourth. Both remarks use the numbering from 1.
    for (int slot = 0; slot < f.answerCount; ++slot) {
        if (f.nobodyChose(slot))
            flags << Texts::tr("ответ %1 никто не выбрал").arg(slot + 1);
        if (f.upperPrefers(slot))
            flags << Texts::tr("ответ %1 верхняя группа выбирает чаще верного").arg(slot + 1);
    }
    return flags.join(QStringLiteral("; "));
}

QString ItemsCountsText(const ItemAnalysis& analysis) {
    QString text = Texts::tr("Попыток учтено: %1; прерванных (не учтены): %2; "
                             "не дошли до конца: %3")
                       .arg(analysis.counted)
                       .arg(analysis.interrupted)
                       .arg(analysis.test.notReached);
    // The clause is added only when there are such students, to keep the usual line short.
    if (analysis.onlyInterrupted > 0)
        text += Texts::tr("; студентов только с прерванными попытками: %1")
                    .arg(analysis.onlyInterrupted);
    return text;
}

QString TestStatisticsText(const TestStatistics& s, const QLocale& locale) {
    const auto number = [&locale](const std::optional<double>& value, int decimals) {
        // In a sentence a missing figure needs a mark, so it is a dash here and not the empty text
        // of a table's cell.
        return value ? shown(*value, decimals, locale) : QStringLiteral("—");
    };
    QString text = Texts::tr("Правильных ответов: среднее %1, медиана %2, стандартное "
                             "отклонение %3")
                       .arg(number(s.mean, ShareDecimals), number(s.median, SecondsDecimals),
                            number(s.standardDeviation, ShareDecimals));
    // The reason decides which sentence follows: either the figures with the attempts and
    // questions they rest on, or why there are none.
    if (s.noReliability == TestStatistics::NoReliability::None)
        return text + Texts::tr(". KR-20: %1, ошибка измерения %2 (по %3 попыткам, %4 вопросам)")
                          .arg(number(s.reliability, ShareDecimals),
                               number(s.standardError, ShareDecimals))
                          .arg(s.reliabilityAttempts)
                          .arg(s.reliabilityQuestions);
    return text +
           Texts::tr(". KR-20 и ошибка измерения не вычислены: %1").arg(reliabilityReason(s));
}

QByteArray ItemsCsvBytes(const QList<TestItems>& tests, const QLocale& locale) {
    const char separator = CsvSeparator(locale);
    // Taken over all the tests, as the file has a single header and its rows must be equally long.
    const ItemColumns columns = ItemColumns::of(tests);
    QString text = CsvRow(testHeader() + ItemsHeader(columns), separator);
    for (const TestItems& test : tests) {
        // The test's own cells are made once and repeated before each of its questions, so a row
        // can be sorted or filtered without losing its test. A test without questions adds no row.
        QStringList lead;
        for (const auto& [value, decimals] : testCells(test))
            lead << csvCell(value, decimals, separator);
        for (const QuestionFigures& f : test.analysis.questions) {
            QStringList row = lead;
            for (int column = 0; column < columns.count(); ++column)
                row << csvCell(ItemValue(f, column, test.texts, columns),
                               ItemDecimals(column, columns), separator);
            text += CsvLine(row, separator);
        }
    }
    // The UTF-8 byte order mark leads the file, so that spreadsheet programs don't read the
    // Cyrillic text in a local code page.
    return "\xEF\xBB\xBF" + text.toUtf8();
}

QString ItemsReportHtml(const TestItems& test, const QString& choiceText, const QString& chart,
                        const QSize& chartSize) {
    const QLocale locale;
    QString html =
        Texts::tr("<html><body><h2>Вопросы теста %1</h2>").arg(test.test.test.toHtmlEscaped());
    // The four texts go in by a single arg call, which doesn't search the inserted texts again: a
    // percent sign with a digit in one of them stays as it is. They are escaped here because they
    // may hold characters that HTML reads as markup.
    html += QStringLiteral("<p>SHA-256: %1<br>%2<br>%3<br>%4</p>")
                .arg(test.test.sha256.toHtmlEscaped(), choiceText.toHtmlEscaped(),
                     ItemsCountsText(test.analysis).toHtmlEscaped(),
                     TestStatisticsText(test.analysis.test, locale).toHtmlEscaped());
    // An empty chart leaves the picture out, for instance when there is nothing to draw.
    if (!chart.isEmpty())
        html += QStringLiteral("<p><img src=\"%1\" width=%2 height=%3></p>")
                    .arg(chart.toHtmlEscaped())
                    .arg(chartSize.width())
                    .arg(chartSize.height());
    // The questions, then their answers a row each: across a page, each table fits
    // whatever the number of answers.
    const ItemColumns columns = ItemColumns::of({test});
    const QStringList header = ItemsHeader(columns);
    QList<int> questionColumns;
    for (int column = 0; column < FirstSlotColumn; ++column)
        questionColumns << column;
    // The answers' counts and shares are passed over here; the second table gives them. That
    // leaves 13 columns however many answers there are.
    questionColumns << columns.unanswered() << columns.median() << columns.flags();
    QStringList headerCells;
    for (const int column : questionColumns)
        headerCells << header[column];
    html += QStringLiteral("<table width=\"100%\" border=1 cellspacing=0 cellpadding=3>");
    // The question's text takes the room the figures leave.
    html += ReportRow(headerCells, "th")
                .replace(QStringLiteral("<th>%1</th>").arg(header[TextColumn].toHtmlEscaped()),
                         QStringLiteral("<th width=\"30%\">%1</th>")
                             .arg(header[TextColumn].toHtmlEscaped()));
    for (const QuestionFigures& f : test.analysis.questions) {
        QStringList cells;
        for (const int column : questionColumns)
            cells << ItemCell(f, column, test.texts, columns, locale);
        html += ReportRow(cells, "td");
    }
    html += QStringLiteral("</table><p></p><table border=1 cellspacing=0 cellpadding=3>");
    html += ReportRow({header[NumberColumn], Texts::tr("Ответ"), Texts::tr("Выбран"),
                       Texts::tr("Доля"), Texts::tr("Верхние"), Texts::tr("Нижние")},
                      "th");
    for (const QuestionFigures& f : test.analysis.questions) {
        // A question never asked has an answerCount of 0 and so no rows in this table, though it
        // has one in the first.
        for (int slot = 0; slot < f.answerCount; ++slot) {
            const QString number = QString::number(slot + 1);
            QStringList cells{ItemCell(f, NumberColumn, test.texts, columns, locale),
                              f.key.contains(slot) ? number + QStringLiteral(" ✓") : number,
                              ItemCell(f, FirstSlotColumn + slot, test.texts, columns, locale)};
            for (int part = 0; part < 3; ++part)
                cells << ItemCell(f, columns.firstShare() + 3 * slot + part, test.texts, columns,
                                  locale);
            html += ReportRow(cells, "td");
        }
    }
    return html + QStringLiteral("</table></body></html>");
}

} // namespace Results
