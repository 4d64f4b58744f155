#pragma once
// The question view's table as text, for the window's model, the CSV and the printed
// page alike: a row per question with its figures (itemanalysis.h) and, once the
// question file is open, its text.

#include "itemanalysis.h"
#include "question.h"

#include <QByteArray>
#include <QLocale>
#include <QStringList>

namespace Results {

enum ItemColumn {
    NumberColumn, // the question's number in the file, from 1
    TextColumn,
    AskedColumn,
    RightColumn,
    FacilityColumn,
    DiscriminationColumn,
    FirstSlotColumn, // the four slots, then "none"
    UnansweredColumn = FirstSlotColumn + 4,
    MedianColumn,
    FlagsColumn,
    ItemColumnCount
};

// One test's analysis with the texts of its question file (empty until opened).
struct TestItems {
    TestSeen test;
    ItemAnalysis analysis;
    QList<Question> texts;
};

QStringList ItemsHeader();
QString ItemCell(const QuestionFigures& figures, int column, const QList<Question>& texts,
                 const QLocale& locale = QLocale());
// What a question's flags say, "" for none.
QString ItemFlagsText(const QuestionFigures& figures);
// The attempts counted and left out, in words.
QString ItemsCountsText(const ItemAnalysis& analysis);

// Every test's questions as CSV (as csvexport.h writes it), each row led by the test's
// name and digest.
QByteArray ItemsCsvBytes(const QList<TestItems>& tests, const QLocale& locale = QLocale());

// The printed page of one test's questions, HTML for a QTextDocument.
QString ItemsReportHtml(const TestItems& test, const QString& choiceText);

} // namespace Results
