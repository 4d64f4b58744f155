#pragma once
// QVA's side of the results log: where it is, the line, and what the window tells the
// student and the teacher when a result was not saved.

#include "detailsline.h"
#include "resultslogappend.h"
#include "resultslogline.h"
#include "testsession.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>

namespace Tester::ResultsLog {

// The configured log (the ResultsLog setting), else QVA.txt in the home folder.
QString Path();

using ::ResultsLog::AppendOptions;
using ::ResultsLog::AppendResult;
using ::ResultsLog::Entry;
using ::ResultsLog::FormatLine;

// The line's fields of an ended test: the student, the right count, and the grade or,
// for a test without one, InterruptedGrade.
Entry EntryFor(const TestSession& session);

// The details line's record of an ended test: the results line's date and time, the
// question file's name and the digest of its bytes as read, and each question asked.
DetailsLine::Record DetailsFor(const TestSession& session, const QDateTime& when,
                               const QString& testPath, const QString& digest);

// Why a line was not written, in Russian, from what the append reported.
QString Reason(const AppendResult& result);

// What the window shows when a line was not written.
QString FailureMessage(const QString& path, const AppendResult& result);

// What the window shows when the details line was not written.
QString DetailsFailureMessage(const QString& path, const AppendResult& result);

// What the window shows when it closes before the append ended.
QString UnfinishedMessage(const QString& path, std::chrono::milliseconds waited);

// The clock the log reads; tests set their own.
using Clock = std::function<QDateTime()>;
QDateTime SystemNow();

} // namespace Tester::ResultsLog
