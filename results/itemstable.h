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

// The columns before the answers'; then each answer's count, "none", the median, the
// flags, and each answer's share overall, in the upper and in the lower group: as many
// answers as the test's questions have at most (ItemColumns).
enum ItemColumn {
    NumberColumn, // the question's number in the file, from 1
    TextColumn,
    AskedColumn,
    NotReachedColumn,
    RightColumn,
    FacilityColumn,
    ExactSetColumn, // of a question with several right answers
    DiscriminationColumn,
    CorrelationColumn,
    KeyColumn, // the right answers as the right attempts chose them
    FirstSlotColumn
};

// One test's analysis with the texts of its question file (empty until opened).
struct TestItems {
    TestSeen test;
    ItemAnalysis analysis;
    QList<Question> texts;
};

// The columns of tests whose questions have up to `answers` answers: four, as the
// Windows tools' files have, unless a question has more.
struct ItemColumns {
    int answers = WindowsToolsAnswers;

    static ItemColumns of(const QList<TestItems>& tests);
    int unanswered() const { return FirstSlotColumn + answers; }
    int median() const { return unanswered() + 1; }
    int flags() const { return unanswered() + 2; }
    int firstShare() const { return unanswered() + 3; }
    int count() const { return firstShare() + 3 * answers; }
};

QStringList ItemsHeader(ItemColumns columns);
// A cell's value: qint64 for a count, double for a figure (ItemDecimals), QString for a
// text, invalid for none (also for an answer past the question's own).
QVariant ItemValue(const QuestionFigures& figures, int column, const QList<Question>& texts,
                   ItemColumns columns);
int ItemDecimals(int column, ItemColumns columns);
// The value as the window and the page show it.
QString ItemCell(const QuestionFigures& figures, int column, const QList<Question>& texts,
                 ItemColumns columns, const QLocale& locale = QLocale());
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
