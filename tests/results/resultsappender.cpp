// A QVA stand-in for the live tests: appends one results line through the shared log
// code, as QVA does at the end of a test.
// Usage: resultsappender <log> <first name> <surname> <group> <right answers> <grade>

#include "resultslogappend.h"
#include "resultslogline.h"

#include <QCoreApplication>
#include <QDateTime>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 7)
        return 2;
    const ResultsLog::Entry entry{args[2], args[3], args[4], args[5].toInt(), args[6]};
    const QByteArray line =
        ResultsLog::FormatLine(QDateTime(QDate(2026, 12, 22), QTime(10, 5, 42)), entry);
    return ResultsLog::Append(args[1], line).written() ? 0 : 1;
}
