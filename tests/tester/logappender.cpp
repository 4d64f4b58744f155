// A QVA stand-in for the log's concurrency test: waits for the start signal (a file
// appearing), then appends its lines to the log as fast as it can.
// Usage: logappender <log> <start-file> <writer id> <lines> <group length>

#include "resultslog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QThread>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 6)
        return 2;
    const QString& log = args[1];
    const QString& start = args[2];
    const QString& writer = args[3];
    const int lines = args[4].toInt();
    const QString group(args[5].toInt(), u'ж');

    while (!QFile::exists(start))
        QThread::usleep(200);
    const QDateTime when(QDate(2026, 12, 22), QTime(10, 5, 42));
    for (int i = 0; i < lines; ++i) {
        const Tester::ResultsLog::Entry entry{writer, QString::number(i), group, i, "5"};
        if (!Tester::ResultsLog::Append(log, Tester::ResultsLog::FormatLine(when, entry)).written)
            return 1;
    }
    return 0;
}
