// The results viewer's phases: opening a results log of ten lines per question of the
// size (100,000 lines at the goal size, a lab's log over years; 1,000,000 at the
// largest) into the table, sorted by date and summed up, beside the floor of reading
// its bytes and finding its lines. Its memory is measured against the log's size.

#include "benchmark.h"
#include "entriesfilter.h"
#include "logfile.h"
#include "resultslogline.h"
#include "summary.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Bench {

namespace {

constexpr int linesPerQuestion = 10;
constexpr double secondsGoal = 0.15;       // at the goal size: 100,000 lines
constexpr double largestSecondsGoal = 1.0; // at the largest: 1,000,000 lines
constexpr double memoryGoal = 5;           // times the log's size

volatile qsizetype sink;

QString logPath(const Fixture& fixture) {
    return fixture.path + QStringLiteral(".results.txt");
}

// Writes the log of a size; the phases after it read this file.
void logWrite(const Fixture& fixture) {
    const QByteArray bytes = ResultsLines(fixture.questions * linesPerQuestion, 97, true);
    QFile file(logPath(fixture));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    }
}

void logRead(const Fixture& fixture) {
    QFile file(logPath(fixture));
    if (!file.open(QIODevice::ReadOnly))
        std::exit(1);
    const QByteArray bytes = file.readAll();
    qsizetype lines = 0;
    for (const char* p = bytes.constData();
         (p = static_cast<const char*>(std::memchr(p, '\n', size_t(bytes.constEnd() - p)))); ++p)
        ++lines;
    sink = lines;
}

void resultsOpen(const Fixture& fixture) {
    Results::LogFile log(logPath(fixture));
    log.update(true);
    Results::EntriesModel model;
    model.setBlocks(log.blocks());
    Results::EntriesFilter filter;
    filter.setRowsMadeAtOnce(std::numeric_limits<qsizetype>::max()); // this thread's work alone
    filter.sort(Results::EntriesModel::When); // as the window does: the order first
    filter.setSourceModel(&model);
    const Results::Summary& summary = filter.view().summary;
    const int expected = fixture.questions * linesPerQuestion;
    if (summary.all.tests != expected || !log.unreadable().isEmpty()) {
        fail(QStringLiteral("the viewer shows %1 of %2 lines, %3 unreadable")
                 .arg(summary.all.tests)
                 .arg(expected)
                 .arg(log.unreadable().size()));
    }
}

} // namespace

QByteArray ResultsLines(int lines, int secondsApart, bool carriedOver) {
    QByteArray bytes;
    bytes.reserve(qsizetype(lines) * 100);
    QStringEncoder windows1251("windows-1251");
    const QStringList firstNames{"Анна", "Борис", "Вера", "Глеб", "Дина", "Ева", "Илья"};
    const QStringList surnames{"Петрова", "Ли", "Ким", "Орлов", "Смирнова", "Иванов"};
    const QDateTime start(QDate(2024, 9, 1), QTime(8, 30));
    for (int i = 0; i < lines; ++i) {
        const QString grade = i % 13 == 0 ? QString::fromUtf16(ResultsLog::InterruptedGrade)
                                          : QString::number(2 + i % 4);
        const ResultsLog::Entry entry{
            firstNames[i % firstNames.size()], surnames[(i / 7) % surnames.size()],
            QStringLiteral("%1%2").arg(5 + i % 7).arg(QChar(u'А' + i % 3)), i % 21, grade};
        const QByteArray line =
            ResultsLog::FormatLine(start.addSecs(qint64(i) * secondsApart), entry);
        bytes +=
            carriedOver && i % 10 == 9 ? QByteArray(windows1251(QString::fromUtf8(line))) : line;
    }
    return bytes;
}

void addResultsPhases(PhaseList& phases) {
    phases << Phase{QStringLiteral("log write"), QString(), logWrite};
    phases << Phase{QStringLiteral("log read"), QString(), logRead};
    Phase open{QStringLiteral("results open"), QStringLiteral("log read"), resultsOpen};
    open.secondsGoal = secondsGoal;
    open.largestSecondsGoal = largestSecondsGoal;
    open.memoryGoal = memoryGoal;
    open.memoryBase = [](const Fixture& fixture) {
        return double(QFileInfo(logPath(fixture)).size());
    };
    phases << open;
}

} // namespace Bench
