// Another QVA, as far as the results log sees it, for the tests that need a second
// process.
//   logappender append <system conf dir> <user conf dir> <start file> <id> <lines> <group length>
//     finds the log through the settings (QSettings' two folders set as given), waits
//     for the start file to appear, then appends its lines as fast as it can.
//   logappender hold <log>
//     locks the log as QVA does, says "locked" on stdout, and keeps the lock until its
//     stdin closes or it is killed.
//   logappender lockf <log>
//     the same with the POSIX record lock a student's own program takes (lockf).
//   logappender test <log> <group>
//     ends a test as QVA's window does, its results and details lines through QVA's
//     writer and the machine's spool, and prints for each line what the student is told
//     ("written", or "kept: " or "failed: " and the message).
//   logappender started-test <log> <group>
//     the same test begun first: its start line through QVA's writer (what became of it
//     printed as above), then "started"; the test ends once stdin closes.

#include "detailsline.h"
#include "labsettings.h"
#include "logs.h"
#include "logwriter.h"
#include "settings.h"
#include "testersupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

int append(const QStringList& args) {
    if (args.size() != 8)
        return 2;
    Settings::UseLabSettingsFileInThisProcess(args[2] + QStringLiteral("/QVA/QVA.conf"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, args[3]);
    const QString& start = args[4];
    const QString& writer = args[5];
    const int lines = args[6].toInt();
    const QString group(args[7].toInt(), u'ж');

    const QString log = Tester::Logs::Path();
    while (!QFile::exists(start))
        QThread::usleep(200);
    const QDateTime when(QDate(2026, 12, 22), QTime(10, 5, 42));
    for (int i = 0; i < lines; ++i) {
        const ResultsLog::Entry entry{writer, QString::number(i), group, i, "5"};
        const QByteArray line = ResultsLog::FormatLine(when, entry);
        if (!ResultsLog::Append(log, line, TesterTest::waitingForTheLock(std::chrono::seconds(60)))
                 .written())
            return 1;
    }
    return 0;
}

// Locks the log as QVA does (an open file description's lock) or as a student's own
// program does (lockf), says "locked", and keeps it until stdin closes.
int hold(const QStringList& args) {
    if (args.size() != 3)
        return 2;
    const int fd = ::open(QFile::encodeName(args[2]).constData(), O_WRONLY | O_CREAT, 0666);
    if (fd < 0)
        return 1;
    if (args[1] == "lockf") {
        if (::lockf(fd, F_LOCK, 0) != 0)
            return 1;
    } else {
        struct flock whole = {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLKW, &whole) < 0)
            return 1;
    }
    std::puts("locked");
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}

// Appends the lines of one test through QVA's writer and prints what the student is
// told of each; false when a line was neither written nor kept.
bool appendAndTell(const QString& id, const QList<Tester::LogWriter::Line>& lines) {
    using Tester::LogWriter;
    LogWriter writer;
    bool told = false;
    QObject::connect(&writer, &LogWriter::ended, [&](const QList<LogWriter::Outcome>& outcomes) {
        told = true;
        for (const LogWriter::Outcome& outcome : outcomes) {
            const QString said =
                outcome.result.written() ? QStringLiteral("written")
                : outcome.spooled        ? QStringLiteral("kept: ") +
                                        Tester::Logs::KeptMessage(outcome.path, outcome.result)
                                  : QStringLiteral("failed: ") +
                                        Tester::Logs::FailureMessage(outcome.path, outcome.result);
            std::puts(said.toUtf8().constData());
            if (!outcome.result.written() && !outcome.spooled)
                told = false;
        }
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    writer.start(id, lines, {});
    QCoreApplication::exec();
    return told;
}

int endTest(const QStringList& args) {
    if (args.size() != 4)
        return 2;
    using Tester::LogWriter;
    const QString& log = args[2];
    const QString id = QString::fromLatin1(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
    const auto details = [&](const char* event) {
        return R"({"v":2,"id":")" + id.toLatin1() + R"(","event":")" + event + R"(","group":")" +
               args[3].toUtf8() + "\"}\n";
    };
    if (args[1] == "started-test") {
        if (!appendAndTell(id,
                           {{LogWriter::Kind::Start, DetailsLine::PathFor(log), details("start")}}))
            return 1;
        std::puts("started");
        std::fflush(stdout);
        char c;
        while (::read(STDIN_FILENO, &c, 1) > 0) {
        }
    }
    const QDateTime when = QDateTime::currentDateTime();
    const ResultsLog::Entry entry{QStringLiteral("Anna"), QStringLiteral("Petrova"), args[3], 1,
                                  QStringLiteral("2")};
    return appendAndTell(id,
                         {{LogWriter::Kind::Results, log, ResultsLog::FormatLine(when, entry)},
                          {LogWriter::Kind::Details, DetailsLine::PathFor(log), details("end")}})
               ? 0
               : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.value(1) == "append")
        return append(args);
    if (args.value(1) == "hold" || args.value(1) == "lockf")
        return hold(args);
    if (args.value(1) == "test" || args.value(1) == "started-test")
        return endTest(args);
    return 2;
}
