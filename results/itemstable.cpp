#include "itemstable.h"

#include "csvfield.h"
#include "report.h"
#include "resultstexts.h"

namespace Results {

namespace {

QStringList rowOf(const QuestionFigures& figures, const QList<Question>& texts,
                  const QLocale& locale) {
    QStringList cells;
    for (int column = 0; column < ItemColumnCount; ++column)
        cells << ItemCell(figures, column, texts, locale);
    return cells;
}

} // namespace

QStringList ItemsHeader() {
    return {Texts::tr("№"),       Texts::tr("Вопрос"),      Texts::tr("Задан"),
            Texts::tr("Верно"),   Texts::tr("Доля верных"), Texts::tr("Различение"),
            Texts::tr("Ответ 1"), Texts::tr("Ответ 2"),     Texts::tr("Ответ 3"),
            Texts::tr("Ответ 4"), Texts::tr("Без ответа"),  Texts::tr("Медиана, с"),
            Texts::tr("Отметки")};
}

QString ItemCell(const QuestionFigures& f, int column, const QList<Question>& texts,
                 const QLocale& locale) {
    switch (column) {
    case NumberColumn:
        return QString::number(qint64(f.question) + 1);
    case TextColumn:
        return f.question < texts.size() ? texts[f.question].text : QString();
    case AskedColumn:
        return QString::number(f.asked);
    case RightColumn:
        return QString::number(f.right);
    case FacilityColumn:
        return locale.toString(f.facility, 'f', 2);
    case DiscriminationColumn:
        return f.discrimination ? locale.toString(*f.discrimination, 'f', 2) : QString();
    case UnansweredColumn:
        return QString::number(f.unanswered);
    case MedianColumn:
        return locale.toString(f.medianSeconds, 'f', 1);
    case FlagsColumn:
        return ItemFlagsText(f);
    default:
        if (column >= FirstSlotColumn && column < UnansweredColumn)
            return QString::number(f.chosen[size_t(column - FirstSlotColumn)]);
        return {};
    }
}

QString ItemFlagsText(const QuestionFigures& f) {
    QStringList flags;
    if (f.nobodyRight())
        flags << Texts::tr("никто не ответил верно");
    if (f.everybodyRight())
        flags << Texts::tr("все ответили верно");
    if (f.negativeDiscrimination())
        flags << Texts::tr("отрицательное различение");
    return flags.join(QStringLiteral("; "));
}

QString ItemsCountsText(const ItemAnalysis& analysis) {
    return Texts::tr("Попыток учтено: %1; прерванных (не учтены): %2")
        .arg(analysis.counted)
        .arg(analysis.interrupted);
}

QByteArray ItemsCsvBytes(const QList<TestItems>& tests, const QLocale& locale) {
    const char separator = CsvSeparator(locale);
    QString text = CsvRow(QStringList{Texts::tr("Тест"), Texts::tr("SHA-256"), Texts::tr("Попыток"),
                                      Texts::tr("Прервано")} +
                              ItemsHeader(),
                          separator);
    for (const TestItems& test : tests) {
        const QStringList lead{test.test.test, test.test.sha256,
                               QString::number(test.analysis.counted),
                               QString::number(test.analysis.interrupted)};
        for (const QuestionFigures& f : test.analysis.questions)
            text += CsvRow(lead + rowOf(f, test.texts, locale), separator);
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}

QString ItemsReportHtml(const TestItems& test, const QString& choiceText) {
    QString html =
        Texts::tr("<html><body><h2>Вопросы теста %1</h2>").arg(test.test.test.toHtmlEscaped());
    html += QStringLiteral("<p>SHA-256: %1<br>%2<br>%3</p>")
                .arg(test.test.sha256.toHtmlEscaped(), choiceText.toHtmlEscaped(),
                     ItemsCountsText(test.analysis).toHtmlEscaped());
    html += QStringLiteral("<table width=\"100%\" border=1 cellspacing=0 cellpadding=3>");
    html += ReportRow(ItemsHeader(), "th");
    for (const QuestionFigures& f : test.analysis.questions)
        html += ReportRow(rowOf(f, test.texts, QLocale()), "td");
    return html + QStringLiteral("</table></body></html>");
}

} // namespace Results
