// Item analysis: a details log of ten detail lines per question of the size (100,000
// lines at the goal size, 1,000,000 at the largest), each an ended test of 30 questions
// drawn from a pool of 40, in the format QVA writes: read by the viewer's worker against the floor
// of reading its bytes and finding its lines, analysed as the question view does on every change,
// and the whole of qva-results --items, whose peak memory is held against the log's size.

#include "benchmark.h"
#include "csvcommand.h"
#include "detailsline.h"
#include "itemanalysis.h"
#include "logfile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace Bench {

namespace {

constexpr int questionsAsked = 30;
constexpr int poolSize = 40;
constexpr int linesPerQuestion = 10;
constexpr double secondsGoal = 1;         // at the goal size: 100,000 lines
constexpr double commandFloorGoal = 8;    // --items against reading the log's lines
constexpr double commandMemoryGoal = 0.5; // --items' peak memory against the log's size

volatile qsizetype sink;

QString resultsPath(const Fixture& fixture) {
    return fixture.path + QStringLiteral(".items.txt");
}

// Tenths of a second as JSON writes the number: "12.3", "12" for a whole one.
QByteArray tenths(int value) {
    return QByteArray::number(value / 10) +
           (value % 10 != 0 ? "." + QByteArray::number(value % 10) : QByteArray());
}

// The i-th line, as QVA writes an end line of format 2 (its keys in the order
// QJsonDocument sorts them), formed here byte by byte: a million lines through
// QJsonDocument would take the benchmark minutes to write.
QByteArray detailsLine(int i) {
    static const QDateTime start(QDate(2024, 9, 1), QTime(8, 30));
    const QDateTime when = start.addSecs(qint64(i) * 61);
    const QDate day = when.date();
    const QTime time = when.time();
    char at[32];
    char said[32];
    std::snprintf(at, sizeof at, "%04d-%02d-%02dT%02d:%02d:%02d+03:00", day.year(), day.month(),
                  day.day(), time.hour(), time.minute(), time.second());
    std::snprintf(said, sizeof said, "%02d.%02d.%04d %02d:%02d:%02d", day.day(), day.month(),
                  day.year(), time.hour(), time.minute(), time.second());
    QByteArray items;
    int right = 0;
    for (int k = 0; k < questionsAsked; ++k) {
        const int question = (i * 7 + k * 3) % poolSize;
        const int slot = (i + k * question) % 5 - 1;
        const bool isRight = slot == question % 4;
        right += isRight ? 1 : 0;
        items += (k > 0 ? "," : "") + QByteArray(R"({"answers":4,"q":)") +
                 QByteArray::number(question) + R"(,"right":)" + (isRight ? "true" : "false") +
                 R"(,"seconds":)" + tenths((i + k) % 600) + R"(,"shown":true,"slot":)" +
                 (slot < 0 ? "null" : QByteArray::number(slot)) + "}";
    }
    const bool interrupted = i % 17 == 0;
    const QByteArray id = QByteArray::number(quint64(i) * 2654435761U, 16).rightJustified(32, '0');
    return R"({"asked":)" + QByteArray::number(questionsAsked) + R"(,"at":")" + at +
           R"(","end":")" + (interrupted ? "interrupted" : "finished") +
           R"(","event":"end","firstName":")" + "Имя" + QByteArray::number(i % 300) +
           R"(","grade":)" + (interrupted ? "null" : QByteArray::number(2 + right % 4)) +
           R"(,"gradeScale":null,"group":"9Б","id":")" + id + R"(","items":[)" + items +
           R"(],"machine":"pc)" + QByteArray::number(i % 30) +
           R"(","options":{"questionCount":30,"shuffleAnswers":false,"shuffleQuestions":true,)"
           R"("timeLimit":0},"questions":)" +
           QByteArray::number(poolSize) + R"(,"right":)" + QByteArray::number(right) +
           R"(,"sha256":")" + QByteArray(64, 'a') +
           R"(","surname":"Фамилия","test":"geography.qva","v":2,"when":")" + said + "\"}\n";
}

void detailsWrite(const Fixture& fixture) {
    QByteArray bytes;
    for (int i = 0; i < fixture.questions * linesPerQuestion; ++i)
        bytes += detailsLine(i);
    QFile file(DetailsLine::PathFor(resultsPath(fixture)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    // The results log beside it, empty: --items reads a details log through its log.
    QFile results(resultsPath(fixture));
    if (!results.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write %1").arg(results.fileName()));
}

void detailsRead(const Fixture& fixture) {
    QFile file(DetailsLine::PathFor(resultsPath(fixture)));
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(file.fileName()));
    sink = file.readAll().count('\n');
}

// The viewer's worker reading the details log (the results log itself is missing).
std::unique_ptr<Results::LogFile> detailsLoaded(const Fixture& fixture) {
    auto log = std::make_unique<Results::LogFile>(resultsPath(fixture));
    log->update(true);
    const QList<Results::TestSeen> tests = Results::TestsSeen(log->attempts());
    const int lines = fixture.questions * linesPerQuestion;
    if (tests.size() != 1 || tests[0].attempts != lines || log->unreadableDetailsCount() != 0)
        fail(QStringLiteral("the details log of %1 lines did not read whole").arg(lines));
    return log;
}

void detailsLoad(const Fixture& fixture) {
    sink = detailsLoaded(fixture)->attempts().size();
}

// What the question view computes on every change of the logs, the test or the
// attempts chosen: the analysis of the attempts read, timed alone.
double itemsAnalyse(const Fixture& fixture) {
    const std::unique_ptr<Results::LogFile> log = detailsLoaded(fixture);
    QElapsedTimer timer;
    timer.start();
    const QList<Results::TestSeen> tests = Results::TestsSeen(log->attempts());
    const Results::ItemAnalysis analysis =
        Results::AnalyseItems(log->attempts(), tests[0].key(), Results::AttemptChoice::All);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (analysis.questions.size() != poolSize ||
        analysis.counted + analysis.interrupted != qint64(fixture.questions) * linesPerQuestion)
        fail(QStringLiteral("the item analysis lost attempts"));
    sink = analysis.questions.size();
    return seconds;
}

// qva-results --items OUT LOG: the logs read, every test analysed, the CSV written.
void itemsCommand(const Fixture& fixture) {
    const QStringList logs{resultsPath(fixture)};
    if (Results::WriteItemsCommand(logs, {fixture.scratchPath, true}) != 0)
        fail(QStringLiteral("qva-results --items failed"));
    sink = QFileInfo(fixture.scratchPath).size();
}

double detailsBytes(const Fixture& fixture) {
    return double(QFileInfo(DetailsLine::PathFor(resultsPath(fixture))).size());
}

} // namespace

void addItemPhases(PhaseList& phases) {
    phases << Phase{QStringLiteral("details write"), QString(), detailsWrite};
    phases << Phase{QStringLiteral("details read"), QString(), detailsRead};
    phases << Phase{QStringLiteral("details load"), QStringLiteral("details read"), detailsLoad};
    Phase analyse{QStringLiteral("items analyse"), QString(), nullptr};
    analyse.figure = itemsAnalyse;
    analyse.secondsGoal = secondsGoal;
    phases << analyse;
    Phase command{QStringLiteral("items command"), QStringLiteral("details read"), itemsCommand};
    command.floorGoal = commandFloorGoal;
    command.memoryGoal = commandMemoryGoal;
    command.memoryBase = detailsBytes;
    command.secondsGoal = secondsGoal;
    phases << command;
}

} // namespace Bench
