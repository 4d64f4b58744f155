/*
 * Turns a test session into the fields of a log line, and the outcome of an append into Russian
 * text for the window. Reason() picks the words by the kind of failure and, where the system's
 * error code says more, takes them from reasonFor(). FailureMessage() wraps that reason with the
 * path, while UnfinishedMessage() serves an append whose outcome is not known yet and so has no
 * reason to give.
 */
#include "resultslog.h"

#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <cerrno>

namespace Tester::ResultsLog {

QString Path() {
    return Settings::ResultsLogPath();
}

QDateTime SystemNow() {
    return QDateTime::currentDateTime();
}

Entry EntryFor(const TestSession& session) {
    const Student& student = session.student();
    const std::optional<int> grade = session.grade();
    return {student.firstName, student.secondName, student.group, session.RightCount(),
            grade ? QString::number(*grade) : QString::fromUtf16(::ResultsLog::InterruptedGrade)};
}

namespace {

QString systemReason(int error) {
    return QStringLiteral("ошибка %1 (%2)").arg(error).arg(qt_error_string(error));
}

// The reasons a student or teacher can act on, in the windows' language.
QString reasonFor(int error) {
    // Codes that call for the same action share one text; a code not listed keeps its number and
    // the system's own description, so that it can still be looked up.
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
    case EFBIG:
        return QStringLiteral("файл достиг наибольшего допустимого размера");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    default:
        return systemReason(error);
    }
}

} // namespace

QString Reason(const AppendResult& result) {
    using Failure = AppendResult::Failure;
    QString reason;
    switch (result.failure) {
    case Failure::None:
        // Returns at once, so a successful append gives an empty text and never reaches the remark
        // on a partial line below.
        return {};
    case Failure::NotRegularFile:
        reason = QStringLiteral("по этому пути находится не обычный файл");
        break;
    // Goes past reasonFor(), which would word ENOENT as a missing folder; the system's code and
    // text are given instead.
    case Failure::CreateFailed:
        // The folder is there: its absence is no reason to give.
        reason = QCoreApplication::translate("Tester::ResultsLog",
                                             "файл не удалось создать в этой папке: %1")
                     .arg(systemReason(result.systemError));
        break;
    case Failure::LockBusy:
        reason = QStringLiteral("файл занят другой программой");
        break;
    // The reason is prefixed because here it was the confirmation on the disk that failed, not the
    // write itself.
    case Failure::FlushFailed:
        reason = QStringLiteral("запись на диск не подтверждена: ") + reasonFor(result.systemError);
        break;
    // For these three the error code alone tells the reader enough, so the step that failed is not
    // named.
    case Failure::OpenFailed:
    case Failure::LockFailed:
    case Failure::WriteFailed:
        reason = reasonFor(result.systemError);
        break;
    }
    // Added to whichever reason was chosen above: a failed append that could not be undone may
    // have left part of its line in the log.
    if (!result.rolledBack)
        reason += QStringLiteral("; в конце файла могла остаться часть строки");
    return reason;
}

QString FailureMessage(const QString& path, const AppendResult& result) {
    return QStringLiteral("Результат теста не сохранён! Не удалось записать его в файл "
                          "«%1»: %2. Сообщите об этом преподавателю.")
        .arg(QDir::toNativeSeparators(path), Reason(result));
}

QString UnfinishedMessage(const QString& path, std::chrono::milliseconds waited) {
    // The cast drops the fraction: 2500 ms is reported as 2 seconds, and less than a second as 0.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(waited).count();
    return QStringLiteral("Результат теста, возможно, не сохранён! Запись в файл «%1» не "
                          "закончилась за %2 с. Сообщите об этом преподавателю.")
        .arg(QDir::toNativeSeparators(path))
        .arg(seconds);
}

} // namespace Tester::ResultsLog
