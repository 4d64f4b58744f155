/*
 * Turns a test session into the data of its log lines, and the outcome of an append into text for
 * people. EntryFor gives the results line; StartFor and DetailsFor both build on traceOf, so a
 * test's start and end lines are filled alike in what they share. For a failed append, Reason
 * picks the wording from the kind of failure and the system error, and the messages about a result
 * or its details wrap it in a full sentence. Nothing here writes to a log.
 */
#include "logs.h"

#include "machinename.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace Tester::Logs {

QString Path() {
    return Settings::ResultsLogPath();
}

QDateTime SystemNow() {
    return QDateTime::currentDateTime();
}

ResultsLog::Entry EntryFor(const TestSession& session) {
    const Student& student = session.student();
    // Presence decides, not the value: a grade of 0 is written as "0", and only a missing grade
    // becomes InterruptedGrade.
    const std::optional<int> grade = session.grade();
    return {student.firstName, student.secondName, student.group, session.RightCount(),
            grade ? QString::number(*grade) : QString::fromUtf16(ResultsLog::InterruptedGrade)};
}

namespace {

// What both lines of a test hold: who, where, which file under which options, and
// the questions asked in their order.
DetailsLine::Record traceOf(const TestSession& session, const QString& id, const QDateTime& at,
                            const QString& testPath, const QString& digest) {
    const Student& student = session.student();
    const Settings::TestOptions& options = session.options();
    DetailsLine::Record record;
    record.id = id;
    record.at = at;
    record.firstName = student.firstName;
    record.surname = student.secondName;
    record.group = student.group;
    record.machine = MachineName::ThisMachine();
    // Only the file name is kept: /srv/tests/a.txt is recorded as a.txt, so the digest has to tell
    // apart different files of one name.
    record.test = QFileInfo(testPath).fileName();
    record.sha256 = digest;
    record.shuffleQuestions = options.shuffleQuestions;
    record.shuffleAnswers = options.shuffleAnswers;
    record.questionCount = options.questionCount;
    record.timeLimit = options.timeLimit;
    record.gradeScale = options.gradeScale;
    // This is the size of the whole file, while questionCount above is the option and the items
    // below are the questions asked; the three may differ.
    record.fileQuestions = session.test().size();
    record.items.reserve(session.questionCount());
    for (qsizetype place = 0; place < session.questionCount(); ++place) {
        DetailsLine::Item item;
        // order() maps a place in the test to the question's index in the file: with the order 4,
        // 0, 2, items[1].question is 0.
        item.question = session.order().at(place);
        record.items.append(item);
    }
    return record;
}

} // namespace

DetailsLine::Record StartFor(const TestSession& session, const QString& id, const QDateTime& at,
                             const QString& testPath, const QString& digest) {
    DetailsLine::Record record = traceOf(session, id, at, testPath, digest);
    // DetailsFor sets no event and so relies on the record's default.
    record.event = DetailsLine::Event::Start;
    return record;
}

DetailsLine::Record DetailsFor(const TestSession& session, const QString& id, const QDateTime& when,
                               const QString& testPath, const QString& digest) {
    using DetailsLine::End;
    DetailsLine::Record record = traceOf(session, id, when, testPath, digest);
    record.when = ::ResultsLog::WhenText(when);
    record.right = session.RightCount();
    // Timing out is asked first, so a timed-out test is recorded as TimedOut whatever its state.
    record.end = session.timedOut()                                ? End::TimedOut
                 : session.state() == TestSession::State::Finished ? End::Finished
                                                                   : End::Interrupted;
    record.grade = session.grade();
    // The items stand in the order asked, so their index is the place the session's calls take.
    for (qsizetype place = 0; place < record.items.size(); ++place) {
        DetailsLine::Item& item = record.items[place];
        item.slot = session.givenInFile(place);
        // item.question comes from traceOf, which must run first: it is the index into the file's
        // questions, not the place.
        item.answers = int(session.test().questions.at(item.question).answers.size());
        // slotList is filled only for a question with several right answers; for others it keeps
        // its default.
        if (session.severalRight(place))
            item.slotList = session.givenSlotsInFile(place).indexes();
        // With CurQuestion() at 2, the places 0, 1 and 2 count as shown.
        item.shown = place <= session.CurQuestion();
        item.right = session.answeredRight(place);
        // Converted to double before dividing, so 1500 ms gives 1.5 and not 1.
        item.seconds = double(session.timeSpent(place).count()) / 1000.0;
    }
    return record;
}

namespace {

QString systemReason(int error) {
    return QCoreApplication::translate("Tester::Logs", "ошибка %1 (%2)")
        .arg(error)
        .arg(qt_error_string(error));
}

// The reasons a student or teacher can act on, in the windows' language.
QString reasonFor(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("Tester::Logs", "нет прав на запись");
    case EISDIR:
        return QCoreApplication::translate("Tester::Logs", "по этому пути находится папка");
    case ENOENT:
    case ENOTDIR:
        return QCoreApplication::translate("Tester::Logs", "папка не существует");
    case ENOSPC:
        return QCoreApplication::translate("Tester::Logs", "на диске нет места");
    case EDQUOT:
        return QCoreApplication::translate("Tester::Logs", "превышена квота диска");
    case EFBIG:
        return QCoreApplication::translate("Tester::Logs",
                                           "файл достиг наибольшего допустимого размера");
    case EROFS:
        return QCoreApplication::translate("Tester::Logs", "диск доступен только для чтения");
    case EIO:
        return QCoreApplication::translate("Tester::Logs", "ошибка ввода-вывода");
    // An unlisted error still shows its number and the system's text, so it can be looked up.
    default:
        return systemReason(error);
    }
}

} // namespace

QString Reason(const ResultsLog::AppendResult& result) {
    using Failure = ResultsLog::AppendResult::Failure;
    QString reason;
    switch (result.failure) {
    // Returning at once keeps the note on a partial line, added at the end, out of a success.
    case Failure::None:
        return {};
    case Failure::NotRegularFile:
        reason =
            QCoreApplication::translate("Tester::Logs", "по этому пути находится не обычный файл");
        break;
    case Failure::CreateFailed:
        // The folder is there: its absence is no reason to give.
        reason =
            QCoreApplication::translate("Tester::Logs", "файл не удалось создать в этой папке: %1")
                .arg(systemReason(result.systemError));
        break;
    case Failure::LockBusy:
        reason = QCoreApplication::translate("Tester::Logs", "файл занят другой программой");
        break;
    // No system error is read here: appendBehindSpool in the log writer sets this failure when
    // older lines for the same log are still in the spool after a delivery round.
    case Failure::BehindSpool:
        reason = QCoreApplication::translate(
            "Tester::Logs", "более ранние результаты этого компьютера ещё ждут записи в него");
        break;
    case Failure::FlushFailed:
        reason = QCoreApplication::translate("Tester::Logs", "запись на диск не подтверждена: ") +
                 reasonFor(result.systemError);
        break;
    // The system error alone says enough here, so EACCES gives the same text from any of the
    // three.
    case Failure::OpenFailed:
    case Failure::LockFailed:
    case Failure::WriteFailed:
        reason = reasonFor(result.systemError);
        break;
    }
    // Joined to whichever reason was chosen above, hence the leading semicolon.
    if (!result.rolledBack)
        reason += QCoreApplication::translate("Tester::Logs",
                                              "; в конце файла могла остаться часть строки");
    return reason;
}

QString FailureMessage(const QString& path, const ResultsLog::AppendResult& result) {
    // Both values go in by one arg() call: with two calls, a %2 inside a file name would be
    // replaced by the reason.
    return QCoreApplication::translate(
               "Tester::Logs", "Результат теста не сохранён! Не удалось записать его в файл "
                               "«%1»: %2. Сообщите об этом преподавателю.")
        .arg(QDir::toNativeSeparators(path), Reason(result));
}

QString KeptMessage(const QString& path, const ResultsLog::AppendResult& result) {
    return QCoreApplication::translate(
               "Tester::Logs",
               "Результат теста пока не записан в файл «%1»: %2. Он сохранён на этом "
               "компьютере и будет записан туда, как только это станет возможно.")
        .arg(QDir::toNativeSeparators(path), Reason(result));
}

QString DetailsFailureMessage(const QString& path, const ResultsLog::AppendResult& result) {
    return QCoreApplication::translate("Tester::Logs",
                                       "Подробности ответов не сохранены! Не удалось записать "
                                       "их в файл «%1»: %2. Сообщите об этом преподавателю.")
        .arg(QDir::toNativeSeparators(path), Reason(result));
}

QString UnfinishedMessage(const QString& path, std::chrono::milliseconds waited) {
    // Whole seconds, cut and not rounded: 2999 ms is shown as 2.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(waited).count();
    return QCoreApplication::translate(
               "Tester::Logs", "Результат теста, возможно, не сохранён! Запись в файл «%1» не "
                               "закончилась за %2 с. Сообщите об этом преподавателю.")
        .arg(QDir::toNativeSeparators(path))
        .arg(seconds);
}

QString SpoolFolderMessage(const QString& folder, const Spool::FolderCheck& check) {
    using Fault = Spool::FolderCheck::Fault;
    const QString account = QString::fromLatin1(Spool::ServiceAccount);
    QString why;
    switch (check.fault) {
    // An empty text means there is nothing to report.
    case Fault::None:
        return {};
    case Fault::Missing:
        why = QCoreApplication::translate("Tester::Logs", "её не удалось найти (%1)")
                  .arg(qt_error_string(check.error));
        break;
    case Fault::NotAFolder:
        why = QCoreApplication::translate("Tester::Logs", "это не папка (ссылка или файл)");
        break;
    case Fault::Owner:
        why =
            QCoreApplication::translate("Tester::Logs", "её владелец не root и не %1").arg(account);
        break;
    case Fault::Group:
        why = QCoreApplication::translate("Tester::Logs", "её группа не %1").arg(account);
        break;
    case Fault::Mode:
        // The mode is shown in octal and padded to four digits, so the digit holding setgid and
        // sticky is visible even when it is 0, as in 0755.
        why = QCoreApplication::translate("Tester::Logs",
                                          "у неё нет битов setgid и sticky (права %1)")
                  .arg(check.mode, 4, 8, QLatin1Char('0'));
        break;
    }
    return QCoreApplication::translate(
               "Tester::Logs",
               "QVA: папка «%1» для результатов, ещё не записанных в журнал, не такая, какой её "
               "создаёт пакет: %2. Результаты в ней не сохраняются.")
        .arg(QDir::toNativeSeparators(folder), why);
}

} // namespace Tester::Logs
