// Another QVA, as far as the results log sees it, for the tests that need a second
// process.
//   logappender append <system conf dir> <user conf dir> <start file> <id> <lines> <group length>
//     finds the log through the settings (QSettings' two folders set as given), waits
//     for the start file to appear, then appends its lines as fast as it can.
//   logappender hold <log>
//     locks the log as QVA does, says "locked" on stdout, and keeps the lock until its
//     stdin closes or it is killed.

#include "labsettings.h"
#include "logs.h"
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

int hold(const QStringList& args) {
    if (args.size() != 3)
        return 2;
    const int fd = ::open(QFile::encodeName(args[2]).constData(), O_WRONLY | O_CREAT, 0666);
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fd < 0 || ::fcntl(fd, F_OFD_SETLKW, &whole) < 0)
        return 1;
    std::puts("locked");
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.value(1) == "append")
        return append(args);
    if (args.value(1) == "hold")
        return hold(args);
    return 2;
}
