#pragma once
// What the viewer says about a log it could not read, in the window and on the
// command line alike.

#include "logfile.h"
#include "logset.h"

#include <QString>

namespace Results {

// Empty when the log was read. A missing log is waited for in the window (waited).
QString problemText(const LogFile& log, bool waited = false);
QString problemText(const LogState& log, bool waited = false);
// What keeps the log's details log from being read; "" also when there is none.
QString detailsProblemText(const LogFile& log);
// A change made to the log after this teacher's viewer read it: which line, and what
// it held then.
QString ChangeSinceReadText(const QString& path, const LogMemory::Difference& change);

} // namespace Results
