// The lines a log would not take are kept in the machine's spool, on the disk before
// QVA says so, and delivered in order, once, when the log can be written: a lock held
// on the log through a whole test, a folder that may not be written, a crash between
// an append and the spool's letting go of the line.

#include "detailsline.h"
#include "lockholder.h"
#include "logfile.h"
#include "logwriter.h"
#include "spool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using Kind = Tester::LogWriter::Kind;
using Tester::LogWriter;

namespace {

const QByteArray ResultsLine =
    "22.12.2026 10:05:42 - Анна Петрова, 9Б\tПравильных ответов: 1\tОценка: 2\r\n";
const QString Id = QStringLiteral("0123456789abcdef0123456789abcdef");
constexpr mode_t PackageMode = S_ISGID | S_ISVTX | S_IRWXU;

QByteArray detailsLine() {
    return R"({"v":2,"id":"0123456789abcdef0123456789abcdef","event":"end",)"
           R"("at":"2026-12-22T10:05:42+03:00","when":"22.12.2026 10:05:42","firstName":"Анна",)"
           R"("surname":"Петрова","group":"9Б","machine":"pc01","test":"t.qva","sha256":"a",)"
           R"("questions":2,"options":{},"gradeScale":null,"asked":1,"right":1,)"
           R"("end":"finished","grade":2,"items":[{"q":0,"answers":4,"shown":true,"slot":1,)"
           R"("right":true,"seconds":3}]})"
           "\n";
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SpoolTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void lockHeldThroughTheTestThenReleased();
    void folderThatMayNotBeWritten();
    void testsDeliveredInTheirOrder();
    void crashBetweenAppendAndRemovalCountsOnce();
    void temporaryFileLeftByACrashDoesNotDeliverTwice();
    void newLinesGoBehindOlderSpooledLines_data();
    void newLinesGoBehindOlderSpooledLines();
    void serviceDeliversToTheLabsLogsAndSetsAsideForeignFiles();
    void keptOnlyInAFolderAsThePackageMakesIt_data();
    void keptOnlyInAFolderAsThePackageMakesIt();
    void serviceRemovesWhatCrashesAndForgeriesLeftByAge_data();
    void serviceRemovesWhatCrashesAndForgeriesLeftByAge();

private:
    QList<LogWriter::Outcome> appendTest();
    QStringList kept() const {
        return QDir(m_spool.path()).entryList({"*.spool"}, QDir::Files, QDir::Name);
    }

    QTemporaryDir m_spool;
    std::unique_ptr<QTemporaryDir> m_logs;
    QString m_log;
    ResultsLog::AppendOptions m_options;
};

void SpoolTest::init() {
    QVERIFY(m_spool.isValid());
    for (const QString& name : QDir(m_spool.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(m_spool.filePath(name));
    Spool::UseFolderInThisProcess(m_spool.path());
    // As the package makes the machine's spool, of the test's user and group.
    QCOMPARE(::chmod(QFile::encodeName(m_spool.path()).constData(), PackageMode), 0);
    m_logs = std::make_unique<QTemporaryDir>();
    m_log = m_logs->filePath("pc01.txt");
    m_options.lockWait = std::chrono::milliseconds(200);
}

QList<LogWriter::Outcome> SpoolTest::appendTest() {
    LogWriter writer;
    QSignalSpy ended(&writer, &LogWriter::ended);
    writer.start(Id,
                 {{Kind::Results, m_log, ResultsLine},
                  {Kind::Details, DetailsLine::PathFor(m_log), detailsLine()}},
                 m_options);
    if (!ended.wait(10000))
        return {};
    return ended.at(0).at(0).value<QList<LogWriter::Outcome>>();
}

void SpoolTest::lockHeldThroughTheTestThenReleased() {
    TesterTest::LockHolder holder(m_log);
    QVERIFY(holder.locked());
    const QList<LogWriter::Outcome> outcomes = appendTest();
    QCOMPARE(outcomes.size(), 2);
    QVERIFY(!outcomes[0].result.written());
    QVERIFY(outcomes[0].spooled); // the student is told it is kept here
    QVERIFY(outcomes[1].result.written());
    QVERIFY(!outcomes[1].spooled);
    QCOMPARE(kept().size(), 1);
    // Readable by its writer and the delivery service's group only.
    struct stat status = {};
    QCOMPARE(::stat(QFile::encodeName(m_spool.filePath(kept()[0])).constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0640));

    // Still held: nothing is delivered, nothing lost.
    QCOMPARE(Spool::DeliverAll(m_options).kept, 1);
    QCOMPARE(kept().size(), 1);
    holder.release();
    const Spool::Delivery delivery = Spool::DeliverAll(m_options);
    QCOMPARE(delivery.delivered, 1);
    QCOMPARE(delivery.kept, 0);
    QVERIFY(kept().isEmpty());
    QCOMPARE(Spool::DeliverAll(m_options).delivered, 0); // once
    QCOMPARE(bytesOf(m_log), ResultsLine);
    QCOMPARE(bytesOf(DetailsLine::PathFor(m_log)), detailsLine());
}

void SpoolTest::folderThatMayNotBeWritten() {
    if (::geteuid() == 0)
        QSKIP("root writes any folder");
    QVERIFY(QFile::setPermissions(m_logs->path(), QFile::ReadOwner | QFile::ExeOwner));
    const QList<LogWriter::Outcome> outcomes = appendTest();
    QVERIFY(outcomes.size() == 2 && outcomes[0].spooled && outcomes[1].spooled);
    QCOMPARE(Spool::DeliverAll(m_options).kept, 2);
    QVERIFY(QFile::setPermissions(m_logs->path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(Spool::DeliverAll(m_options).delivered, 2);
    QCOMPARE(bytesOf(m_log), ResultsLine);
    QCOMPARE(bytesOf(DetailsLine::PathFor(m_log)), detailsLine());
}

void SpoolTest::testsDeliveredInTheirOrder() {
    QCOMPARE(Spool::Keep({{m_log, "first\r\n"}, {m_logs->filePath("other.txt"), "x\r\n"}}), 0);
    QTest::qWait(2); // another millisecond, another name
    QCOMPARE(Spool::Keep({{m_log, "second\r\n"}}), 0);
    QVERIFY(QDir(m_logs->path()).mkdir("other.txt")); // that log takes nothing
    const Spool::Delivery delivery = Spool::DeliverAll(m_options);
    QCOMPARE(delivery.delivered, 2);
    QCOMPARE(delivery.kept, 1);
    QCOMPARE(bytesOf(m_log), QByteArray("first\r\nsecond\r\n"));
    QCOMPARE(kept().size(), 1); // the line the other log would not take
}

// The lines went out, and the machine stopped before the spool let go of them: the
// next delivery writes them again, and the viewer counts the result once.
void SpoolTest::crashBetweenAppendAndRemovalCountsOnce() {
    QCOMPARE(Spool::Keep({{m_log, ResultsLine}, {DetailsLine::PathFor(m_log), detailsLine()}}), 0);
    QCOMPARE(ResultsLog::Append(m_log, ResultsLine).written(), true);
    QCOMPARE(ResultsLog::Append(DetailsLine::PathFor(m_log), detailsLine()).written(), true);
    QCOMPARE(Spool::DeliverAll(m_options).delivered, 2);
    QCOMPARE(bytesOf(m_log), ResultsLine + ResultsLine);
    Results::LogFile file(m_log);
    file.update(true);
    QCOMPARE(file.entries().size(), 1);
    QCOMPARE(file.attempts().size(), 1);
    QCOMPARE(file.attempts()[0]->size(), 1);
}

// A crash while the spool rewrote a file left its temporary file behind: the next
// rewrite, after a line went out, still takes that line out of the spool.
void SpoolTest::temporaryFileLeftByACrashDoesNotDeliverTwice() {
    QCOMPARE(Spool::Keep({{m_log, "first\r\n"}, {m_logs->filePath("other.txt"), "x\r\n"}}), 0);
    QVERIFY(QDir(m_logs->path()).mkdir("other.txt")); // that log takes nothing
    for (const QString& stale :
         {".new-" + kept().value(0), ".new-0000000000000000-" + kept().value(0)}) {
        QFile file(m_spool.filePath(stale));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(Spool::DeliverAll(m_options).delivered, 1);
    QCOMPARE(Spool::DeliverAll(m_options).delivered, 0);
    QCOMPARE(bytesOf(m_log), QByteArray("first\r\n"));
}

// An older test's line waits in the spool for this log: a new test's line never
// overtakes it. Delivered first where this process can; else kept behind it.
void SpoolTest::newLinesGoBehindOlderSpooledLines_data() {
    QTest::addColumn<QString>("older");
    QTest::newRow("this user's file: delivered first") << "readable";
    QTest::newRow("another user's file: kept behind it") << "unreadable";
    QTest::newRow("a file another delivery holds: kept behind it") << "held";
}

void SpoolTest::newLinesGoBehindOlderSpooledLines() {
    QFETCH(QString, older);
    if (older == "unreadable" && ::geteuid() == 0)
        QSKIP("root reads any file");
    QCOMPARE(Spool::Keep({{m_log, "older\r\n"}}), 0);
    const QByteArray olderFile = QFile::encodeName(m_spool.filePath(kept().value(0)));
    if (older == "unreadable")
        QCOMPARE(::chmod(olderFile.constData(), 0), 0);
    const int held = older == "held" ? ::open(olderFile.constData(), O_RDONLY | O_CLOEXEC) : -1;
    if (older == "held")
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

    const QList<LogWriter::Outcome> outcomes = appendTest();
    QCOMPARE(outcomes.size(), 2);
    if (older == "readable") {
        QVERIFY(outcomes[0].result.written());
        QCOMPARE(bytesOf(m_log), "older\r\n" + ResultsLine);
        QVERIFY(kept().isEmpty());
        return;
    }
    QVERIFY(outcomes[0].spooled); // the student is told it is kept
    QCOMPARE(outcomes[0].result.failure, ResultsLog::AppendResult::Failure::BehindSpool);
    QVERIFY(outcomes[1].result.written()); // the details log has nothing waiting
    QVERIFY(!QFile::exists(m_log));
    QCOMPARE(kept().size(), 2);

    if (older == "unreadable")
        QCOMPARE(::chmod(olderFile.constData(), 0640), 0);
    else
        ::close(held);
    QCOMPARE(Spool::DeliverAll(m_options).delivered, 2);
    QCOMPARE(bytesOf(m_log), "older\r\n" + ResultsLine);
}

// The service appends only to the lab's logs, and a file under a spool's name that is
// none of QVA's (not in its format, or naming a log its name does not tag) is set aside
// rather than holding back the lab's log for ever.
void SpoolTest::serviceDeliversToTheLabsLogsAndSetsAsideForeignFiles() {
    const QString elsewhere = m_logs->filePath("elsewhere.txt");
    // Older than any test: one file not in the spool's format, one whose line goes to
    // a log its name does not tag; both under names that tag the lab's log.
    QCOMPARE(Spool::Keep({{m_log, "x"}}), 0);
    const QString labTag = kept().value(0).section('-', 2);
    QVERIFY(QFile::rename(m_spool.filePath(kept().value(0)),
                          m_spool.filePath("0000000000000001-0-" + labTag)));
    QCOMPARE(Spool::Keep({{elsewhere, "forged\r\n"}}), 0);
    QVERIFY(QFile::rename(m_spool.filePath(kept().value(1)),
                          m_spool.filePath("0000000000000002-0-" + labTag)));
    QFile garbage(m_spool.filePath("0000000000000001-0-" + labTag));
    QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(garbage.write("not a spool file") > 0);
    garbage.close();
    QCOMPARE(Spool::Keep({{m_log, "first\r\n"}}), 0);
    QTest::qWait(2);
    QCOMPARE(Spool::Keep({{elsewhere, "a student's own log\r\n"}}), 0);

    Spool::Deliverer service;
    service.mayAppendTo = [this](const QString& log) { return log == m_log; };
    service.setAsideForeign = true;
    const Spool::Delivery delivery = Spool::DeliverAll(m_options, service);
    QCOMPARE(delivery.delivered, 1);
    QCOMPARE(delivery.kept, 1);
    QCOMPARE(bytesOf(m_log), QByteArray("first\r\n"));
    QVERIFY(!QFile::exists(elsewhere));
    QCOMPARE(kept().size(), 1); // the student's own log's line, for their QVA
    QCOMPARE(QDir(m_spool.path()).entryList({"*.foreign"}, QDir::Files).size(), 2);
}

// Without the setgid bit a kept file would take its writer's group, which the lab's
// students share, and be read by them; without the sticky bit another student could
// remove it. Such a folder, or a link in its place, keeps nothing: the student is told
// the result is not saved, and the standard error says why.
void SpoolTest::keptOnlyInAFolderAsThePackageMakesIt_data() {
    using Fault = Spool::FolderCheck::Fault;
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("link");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("why");
    QTest::newRow("setgid and sticky") << int(PackageMode) << false << int(Fault::None) << "";
    QTest::newRow("not setgid") << int(S_ISVTX | S_IRWXU) << false << int(Fault::Mode)
                                << "нет битов setgid и sticky (права 1700)";
    QTest::newRow("not sticky") << int(S_ISGID | S_IRWXU) << false << int(Fault::Mode)
                                << "нет битов setgid и sticky (права 2700)";
    QTest::newRow("a plain folder")
        << int(S_IRWXU) << false << int(Fault::Mode) << "нет битов setgid и sticky (права 0700)";
    QTest::newRow("a link to a folder as made")
        << int(PackageMode) << true << int(Fault::NotAFolder) << "это не папка";
}

void SpoolTest::keptOnlyInAFolderAsThePackageMakesIt() {
    QFETCH(int, mode);
    QFETCH(bool, link);
    QFETCH(int, fault);
    QFETCH(QString, why);
    QCOMPARE(::chmod(QFile::encodeName(m_spool.path()).constData(), mode_t(mode)), 0);
    if (link) {
        const QString linked = m_logs->filePath("spool");
        QVERIFY(QFile::link(m_spool.path(), linked));
        Spool::UseFolderInThisProcess(linked);
    }
    QCOMPARE(int(Spool::CheckFolder().fault), fault);
    const bool kept = why.isEmpty();
    QCOMPARE(Spool::Keep({{m_log, ResultsLine}}), kept ? 0 : EPERM);

    // A test's end while the log is held: its result goes to the spool only if it may.
    TesterTest::LockHolder holder(m_log);
    QVERIFY(holder.locked());
    if (!kept)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QRegularExpression::escape(Spool::Folder()) +
                                                ".*не такая, какой её создаёт пакет: .*" +
                                                QRegularExpression::escape(why)));
    const QList<LogWriter::Outcome> outcomes = appendTest();
    QCOMPARE(outcomes.size(), 2);
    QVERIFY(!outcomes[0].result.written());
    QCOMPARE(outcomes[0].spooled, kept);
    QCOMPARE(this->kept().size(), kept ? 2 : 0);
}

// A delivery's rewrite that a crash left unrenamed (its lines are still in the file it
// would have replaced) goes after a day, a foreign file after a week; one a live writer
// holds locked stays whatever its age, and so does every spool file, and a leftover
// whose file is not there (a keeping a crash cut off: maybe the result's only copy).
void SpoolTest::serviceRemovesWhatCrashesAndForgeriesLeftByAge_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("hoursOld");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("fileThere");
    const QString rewrite = ".new-0123456789abcdef-0000000000000001-00-aa.spool";
    const QString foreign = "0000000000000001-00-aa.spool.foreign";
    QTest::newRow("a rewrite of a day and more") << rewrite << 25 << false << true << true << true;
    QTest::newRow("a rewrite of an hour") << rewrite << 1 << false << true << false << true;
    QTest::newRow("an old rewrite a writer holds")
        << rewrite << 25 << true << true << false << true;
    QTest::newRow("a foreign file of a week and more")
        << foreign << 24 * 7 + 1 << false << true << true << true;
    QTest::newRow("a foreign file unreadable to the service, of a week and more")
        << foreign << 24 * 7 + 1 << false << false << true << true;
    QTest::newRow("a foreign file of a day") << foreign << 25 << false << true << false << true;
    QTest::newRow("a spool file of a week and more")
        << "0000000000000001-00-aa.spool" << 24 * 7 + 1 << false << true << false << true;
    QTest::newRow("a keeping a crash cut off, of a day and more")
        << rewrite << 25 << false << true << false << false;
}

void SpoolTest::serviceRemovesWhatCrashesAndForgeriesLeftByAge() {
    QFETCH(QString, name);
    QFETCH(int, hoursOld);
    QFETCH(bool, held);
    QFETCH(bool, readable);
    QFETCH(bool, removed);
    QFETCH(bool, fileThere);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString rewritten = name.startsWith(".new-") ? name.mid(22) : QString();
    if (fileThere && !rewritten.isEmpty()) {
        QFile target(m_spool.filePath(rewritten));
        QVERIFY(target.open(QIODevice::WriteOnly) && target.write("lines") > 0);
    }
    QFile file(m_spool.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("lines") > 0);
    QVERIFY(
        file.setFileTime(now.addSecs(-3600 * qint64(hoursOld)), QFileDevice::FileModificationTime));
    if (held)
        QCOMPARE(::flock(file.handle(), LOCK_EX | LOCK_NB), 0);
    if (!readable)
        QVERIFY(file.setPermissions({}));
    QCOMPARE(Spool::RemoveLeftovers(now), removed ? 1 : 0);
    QCOMPARE(QFile::exists(m_spool.filePath(name)), !removed);
}

QTEST_GUILESS_MAIN(SpoolTest)
#include "tst_spool.moc"
