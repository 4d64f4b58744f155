// The start both programs share: a file-size limit must make a write fail, not end the
// program, and the Scale setting enlarges the window. The start runs in a forked child:
// a write past the limit under the default SIGXFSZ action would kill the test itself,
// and Qt takes the scale only when its application is made.

#include "labsettings.h"
#include "programmain.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exit statuses of the child: what its write past the limit saw.
constexpr int SawFileTooLarge = 0;
constexpr int WriteSucceeded = 2;
constexpr int OtherFailure = 3;

QByteArray g_probePath;

// A window that, once the program has started, writes past a small file-size limit and
// ends the process with what the write saw.
class LimitProbeWindow : public QWidget {
public:
    LimitProbeWindow() {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        const int fd = ::open(g_probePath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const QByteArray bytes(4096, 'x');
        ssize_t written = 0;
        // The first write stops at the limit; the next one crosses it.
        while (fd >= 0 && written >= 0)
            written = ::write(fd, bytes.constData(), bytes.size());
        _exit(fd >= 0 && errno == EFBIG ? SawFileTooLarge : OtherFailure);
    }
    void OpenPath(const QString&) {}
};

// A window that ends the process with the scale it is drawn at, in tenths.
class ScaleProbeWindow : public QWidget {
public:
    ScaleProbeWindow() { _exit(qRound(devicePixelRatioF() * 10)); }
    void OpenPath(const QString&) {}
};

// Runs the shared start with the given window in a forked child; its exit status.
template <typename Window> int statusOfStartedChild() {
    const pid_t child = fork();
    if (child == 0) {
        char name[] = "qva";
        char* argv[] = {name, nullptr};
        runProgram<Window>(1, argv, {"qva", "QVA", "", "0"});
        _exit(WriteSucceeded);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

class ProgramStartTest : public QObject {
    Q_OBJECT

private slots:
    void writePastTheFileSizeLimitFailsInsteadOfEndingTheProgram();
    void scaleSettingEnlargesTheWindow();
};

void ProgramStartTest::writePastTheFileSizeLimitFailsInsteadOfEndingTheProgram() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    g_probePath = QFile::encodeName(dir.filePath(QStringLiteral("limited")));

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL); // as a program starts, whatever the test inherited
        char name[] = "qva";
        char* argv[] = {name, nullptr};
        runProgram<LimitProbeWindow>(1, argv, {"qva", "QVA", "", "0"});
        _exit(WriteSucceeded);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(!WIFSIGNALED(status),
             qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), SawFileTooLarge);
    QCOMPARE(QFileInfo(QFile::decodeName(g_probePath)).size(), 1024);
}

void ProgramStartTest::scaleSettingEnlargesTheWindow() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Settings::UseLabSettingsFileInThisProcess(dir.filePath("etc") +
                                              QStringLiteral("/QVA/QVA.conf"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
    QVERIFY(QDir().mkpath(dir.filePath("config/QVA")));
    QFile conf(dir.filePath("config/QVA/QVA.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("[General]\nScale=1.5\n");
    conf.close();
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCOMPARE(statusOfStartedChild<ScaleProbeWindow>(), 15);
}

QTEST_APPLESS_MAIN(ProgramStartTest)
#include "tst_programstart.moc"
