#include "logmessages.h"

namespace Results {

QString problemText(const LogFile& log, bool waited) {
    switch (log.status()) {
    case LogTail::Status::Read:
        return {};
    case LogTail::Status::Missing:
        return (waited
                    ? QStringLiteral("%1: файла пока нет, он будет прочитан, как только появится")
                    : QStringLiteral("%1: файл не найден"))
            .arg(log.path());
    case LogTail::Status::NotRegularFile:
        return QStringLiteral("%1: это не файл журнала, а папка или другой особый файл")
            .arg(log.path());
    case LogTail::Status::Unreadable:
        return QStringLiteral("%1: не удаётся прочитать: %2").arg(log.path(), log.error());
    }
    return {};
}

} // namespace Results
