// The viewer's reading of a whole details log into compact attempts (the log followed
// as it grows, beside a results log whose lines it pairs them with) against the plain
// reading: each line through QJsonDocument, the log's rules applied by hand (blank lines
// passed over, start lines and lines of a later format apart, an id read twice counted
// once). Every cell of every attempt must agree, and no results line may change which
// attempts there are.
//
// The input: the results log's lines up to the first empty line, then the details
// log's. A details line that QJsonDocument reads is written again as QVA writes it, so
// that both readings meet the same bytes (fuzz-details-line compares the two readers
// on raw lines).

#include "attempt.h"
#include "detailsbydocument.h"
#include "detailsline.h"
#include "fuzzcheck.h"
#include "logfile.h"
#include "resultslogparser.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

using namespace Results;

// Lines as LogTail splits them: at LF, CR LF or CR.
QList<QByteArray> linesOf(QByteArray bytes) {
    bytes.replace("\r\n", "\n").replace('\r', '\n');
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray asWritten(const QByteArray& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line);
    return document.isObject() ? document.toJson(QJsonDocument::Compact) : line;
}

bool isNewerByDocument(const QByteArray& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line);
    const QJsonValue v = document.object().value(QLatin1StringView("v"));
    return document.isObject() && v.isDouble() && v.toDouble() == std::floor(v.toDouble()) &&
           v.toDouble() > DetailsLine::FormatVersion && v.toDouble() <= 1e9;
}

struct Plain {
    QList<AnswerDetails> ends;
    qint64 unreadable = 0;
    qint64 newer = 0;
};

Plain plainReading(const QList<QByteArray>& lines) {
    Plain plain;
    QSet<QString> ids;
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        std::optional<AnswerDetails> read = ParseDetailsLineByDocument(line);
        if (!read) {
            ++(isNewerByDocument(line) ? plain.newer : plain.unreadable);
        } else if (!read->isStart() && (read->id.isEmpty() || !ids.contains(read->id))) {
            if (!read->id.isEmpty())
                ids.insert(read->id);
            plain.ends.append(*read);
        }
    }
    return plain;
}

void checkAttempt(const Attempt& compact, const AnswerDetails& plain, const QString& log) {
    CHECK(compact.student->firstName == plain.firstName &&
          compact.student->surname == plain.surname && compact.student->group == plain.group);
    CHECK(compact.machine == plain.machine && compact.test->name == plain.test &&
          compact.test->sha256 == plain.sha256 && compact.log == log);
    CHECK(compact.id == AttemptId::fromText(plain.id) && compact.version == plain.version &&
          compact.fileQuestions == plain.fileQuestions);
    CHECK(compact.asked == plain.asked && compact.right == plain.right &&
          compact.end == plain.end && compact.grade == plain.grade);
    CHECK(compact.gradeScaleKnown == plain.gradeScaleKnown &&
          compact.gradeScale.has_value() == plain.gradeScale.has_value() &&
          (!plain.gradeScale || compact.gradeScale->least == plain.gradeScale->least));
    CHECK(compact.items == plain.items);
    // The results line's date and time, kept as a shared date text and a number.
    if (const auto when = ResultsLog::ParseWhen(plain.when)) {
        CHECK(compact.whenDate == when->dateText &&
              compact.whenTime == when->time.msecsSinceStartOfDay());
    } else {
        CHECK(compact.whenDate == plain.when && compact.whenTime == -1);
    }
}

QList<const Attempt*> attemptsOf(const LogFile& log) {
    QList<const Attempt*> all;
    for (const AttemptBlock& block : log.attempts()) {
        for (const Attempt& attempt : *block)
            all.append(&attempt);
    }
    return all;
}

void checkLog(const LogFile& log, const Plain& plain) {
    CHECK(log.unreadableDetailsCount() == plain.unreadable);
    CHECK(log.newerDetailsCount() == plain.newer);
    const QList<const Attempt*> attempts = attemptsOf(log);
    CHECK(attempts.size() == plain.ends.size());
    for (qsizetype i = 0; i < attempts.size(); ++i)
        checkAttempt(*attempts[i], plain.ends[i], log.path());
}

bool write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype apart = input.indexOf("\n\n");
    const QByteArray results = apart < 0 ? QByteArray() : input.first(apart + 1);
    QList<QByteArray> lines = linesOf(apart < 0 ? input : input.sliced(apart + 2));
    QByteArray details;
    for (QByteArray& line : lines) {
        line = asWritten(line);
        details += line + '\n';
    }
    const Plain plain = plainReading(linesOf(details));

    static QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("pc01.txt"));
    const QString detailsLog = DetailsLine::PathFor(log);
    CHECK(write(log, results, QIODevice::WriteOnly | QIODevice::Truncate));
    CHECK(write(detailsLog, details, QIODevice::WriteOnly | QIODevice::Truncate));
    const QDateTime now(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);
    {
        LogFile once(log);
        once.update(false, nullptr, now);
        checkLog(once, plain);
    }
    // Followed live: the details log grows a line at a time, each read as it comes.
    CHECK(write(detailsLog, {}, QIODevice::WriteOnly | QIODevice::Truncate));
    LogFile followed(log);
    followed.update(false, nullptr, now);
    for (const QByteArray& line : std::as_const(lines)) {
        CHECK(write(detailsLog, line + '\n', QIODevice::Append));
        followed.update(false, nullptr, now);
    }
    checkLog(followed, plain);
    return 0;
}
