#include "resultslog.h"

#include "settings.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace Tester::ResultsLog {

QString Path() {
    return Settings::ResultsLogPath();
}

QDateTime SystemNow() {
    return QDateTime::currentDateTime();
}

#ifndef Q_OS_WIN
namespace {

// The reasons a student or teacher can act on, in the windows' language.
QString reasonFor(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись");
    case EISDIR:
        return QStringLiteral("по этому пути находится папка");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("папка не существует");
    case ENOSPC:
        return QStringLiteral("на диске нет места");
    case EDQUOT:
        return QStringLiteral("превышена квота диска");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    default:
        return QStringLiteral("ошибка %1 (%2)")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

Outcome failure(int error) {
    return {false, reasonFor(error)};
}

} // namespace

Outcome Append(const QString& path, const QByteArray& line) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return failure(errno);

    Outcome outcome;
    int result;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        outcome = failure(errno);
    } else {
        // One write, so readers and other writers see the line whole. A short write
        // (a full disk) is finished under the same lock, then reported.
        qsizetype done = 0;
        while (done < line.size()) {
            const ssize_t n = ::write(fd, line.constData() + done, size_t(line.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                outcome = failure(n < 0 ? errno : ENOSPC);
                break;
            }
            done += n;
        }
    }
    // Closing releases the lock; on some file systems it is where a write fails.
    if (::close(fd) < 0 && outcome.written)
        outcome = failure(errno);
    return outcome;
}
#else
Outcome Append(const QString& path, const QByteArray& line) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return {false, file.errorString()};
    if (file.write(line) != line.size())
        return {false, file.errorString()};
    file.close();
    if (file.error() != QFileDevice::NoError)
        return {false, file.errorString()};
    return {};
}
#endif

QString FailureMessage(const QString& path, const QString& reason) {
    return QStringLiteral("Результат теста не сохранён! Не удалось записать его в файл "
                          "«%1»: %2. Сообщите об этом преподавателю.")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace Tester::ResultsLog
