#pragma once
// A lab's one folder of tests (the lab-only key TestsFolder): QVA opens question files
// from it alone, so that a student can neither browse the lab's folders from the
// dialog nor give a test of their own on the command line.

#include <QString>

namespace Tester {

// Whether the path, its links resolved, lies in the folder or below it; false for
// a path or a folder that does not exist.
bool InsideFolder(const QString& path, const QString& folder);

} // namespace Tester
