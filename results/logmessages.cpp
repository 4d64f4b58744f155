#include "logmessages.h"

#include "detailsline.h"
#include "resultslogparser.h"
#include "resultstexts.h"

namespace Results {

namespace {

QString problemText(const QString& path, LogTail::Status status, const QString& error,
                    bool waited) {
    switch (status) {
    case LogTail::Status::Read:
        return {};
    case LogTail::Status::Missing:
        return (waited ? Texts::tr("%1: файла пока нет, он будет прочитан, как только появится")
                       : Texts::tr("%1: файл не найден"))
            .arg(path);
    case LogTail::Status::NotRegularFile:
        return Texts::tr("%1: это не файл журнала, а папка или другой особый файл").arg(path);
    case LogTail::Status::Unreadable:
        return Texts::tr("%1: не удаётся прочитать: %2").arg(path, error);
    }
    return {};
}

} // namespace

QString problemText(const LogFile& log, bool waited) {
    return problemText(log.path(), log.status(), log.error(), waited);
}

QString problemText(const LogState& log, bool waited) {
    return problemText(log.path, log.status, log.error, waited);
}

QString detailsProblemText(const LogFile& log) {
    return log.detailsStatus() == LogTail::Status::Missing
               ? QString()
               : problemText(DetailsLine::PathFor(log.path()), log.detailsStatus(),
                             log.detailsError(), false);
}

QString ChangeSinceReadText(const QString& path, const LogMemory::Difference& change) {
    const QString was = ResultsLog::DecodeLine(change.was);
    switch (change.kind) {
    case LogMemory::Kind::Changed:
        return Texts::tr("%1, строка %2: изменена после того, как была прочитана; была: «%3»")
            .arg(path)
            .arg(change.line)
            .arg(was);
    case LogMemory::Kind::Vanished:
        return Texts::tr("%1, строка %2: удалена после того, как была прочитана; была: «%3»")
            .arg(path)
            .arg(change.line)
            .arg(was);
    case LogMemory::Kind::Replaced:
        break;
    }
    return Texts::tr("%1: журнал заменён другим файлом после того, как был прочитан").arg(path);
}

} // namespace Results
