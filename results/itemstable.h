#pragma once
// The question view's table, for the window's model, the CSV and the printed page alike:
// a row per question with its figures (itemanalysis.h) and, once the question file is
// open, its text; above it the test's figures. A cell is a value: a count, a figure
// with its decimals, a text or nothing, so that each writer shows it its own way (the
// window and the page in the locale's form, the CSV as a number a spreadsheet reads).
//
// Figures are rounded to their decimals with a half to the even digit (0.125 gives
// 0.12), and one that rounds to zero is 0, never -0.

#include "itemanalysis.h"
#include "question.h"

#include <QByteArray>
#include <QLocale>
#include <QSize>
#include <QStringList>
#include <QVariant>

namespace Results {

enum ItemColumn {
    NumberColumn, // the question's number in the file, from 1
    TextColumn,
    AskedColumn,
    NotReachedColumn,
    RightColumn,
    FacilityColumn,
    DiscriminationColumn,
    CorrelationColumn,
    FirstSlotColumn, // the four answers' counts, then "none"
    UnansweredColumn = FirstSlotColumn + SlotCount,
    MedianColumn,
    FlagsColumn,
    // Each answer's share overall, in the upper and in the lower group.
    FirstShareColumn,
    ItemColumnCount = FirstShareColumn + 3 * SlotCount
};

// One test's analysis with the texts of its question file (empty until opened).
struct TestItems {
    TestSeen test;
    ItemAnalysis analysis;
    QList<Question> texts;
};

QStringList ItemsHeader();
// A cell's value: qint64 for a count, double for a figure (ItemDecimals), QString for a
// text, invalid for none.
QVariant ItemValue(const QuestionFigures& figures, int column, const QList<Question>& texts);
int ItemDecimals(int column);
// The value as the window and the page show it.
QString ItemCell(const QuestionFigures& figures, int column, const QList<Question>& texts,
                 const QLocale& locale = QLocale());
// A figure rounded as shown.
double RoundedFigure(double value, int decimals);
// What a question's flags say, "" for none.
QString ItemFlagsText(const QuestionFigures& figures);
// The attempts counted and left out, in words.
QString ItemsCountsText(const ItemAnalysis& analysis);
// The test's figures in words, and why the reliability is missing where it is.
QString TestStatisticsText(const TestStatistics& statistics, const QLocale& locale = QLocale());

// Every test's questions as CSV (as csvexport.h writes it), each row led by the test's
// name, digest and figures; the figures are numbers, the texts neutralised.
QByteArray ItemsCsvBytes(const QList<TestItems>& tests, const QLocale& locale = QLocale());

// The printed page of one test's questions, HTML for a QTextDocument; chart: an
// image's name the document holds, or empty, shown at chartSize.
QString ItemsReportHtml(const TestItems& test, const QString& choiceText, const QString& chart = {},
                        const QSize& chartSize = {});

} // namespace Results
