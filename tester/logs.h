#pragma once
// QVA's side of its two logs, the results log and the answer-details log beside it:
// where they are, the lines an ended test adds, and what the window tells the student
// and the teacher when a line was not saved. The logs' formats are ResultsLog's and
// DetailsLine's.

#include "detailsline.h"
#include "resultslogappend.h"
#include "resultslogline.h"
#include "spool.h"
#include "testsession.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>

namespace Tester::Logs {

// The configured log (the ResultsLog setting), else QVA.txt in the home folder.
QString Path();

// The line's fields of an ended test: the student, the right count, and the grade or,
// for a test without one, InterruptedGrade.
ResultsLog::Entry EntryFor(const TestSession& session);

// The details start line of a test that starts now: its id, the question file's name
// and the digest of its bytes as read, and the questions drawn.
DetailsLine::Record StartFor(const TestSession& session, const QString& id, const QDateTime& at,
                             const QString& testPath, const QString& digest);

// The details end line of an ended test: as its start line, with the results line's date
// and time and what became of each question asked.
DetailsLine::Record DetailsFor(const TestSession& session, const QString& id, const QDateTime& when,
                               const QString& testPath, const QString& digest);

// Why a line was not written, in Russian, from what the append reported.
QString Reason(const ResultsLog::AppendResult& result);

// What the window shows when a line was not written.
QString FailureMessage(const QString& path, const ResultsLog::AppendResult& result);

// What the window shows when the details line was not written.
QString DetailsFailureMessage(const QString& path, const ResultsLog::AppendResult& result);

// What the window shows when the result was not written but is kept on this machine.
QString KeptMessage(const QString& path, const ResultsLog::AppendResult& result);

// What QVA tells the administrator on its standard error when the machine's spool is not
// as the package makes it, so that nothing could be kept there.
QString SpoolFolderMessage(const QString& folder, const Spool::FolderCheck& check);

// What the window shows when it closes before the append ended.
QString UnfinishedMessage(const QString& path, std::chrono::milliseconds waited);

// The clock the log reads; tests set their own.
using Clock = std::function<QDateTime()>;
QDateTime SystemNow();

} // namespace Tester::Logs
