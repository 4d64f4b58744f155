// The settings a lab's administrator and a user set, each in its own file: where the
// results log is, and how large the windows are drawn.

#include "labsettings.h"
#include "machinename.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The system-wide and the user's settings files, in a fresh folder with its own home.
class SettingsFiles {
public:
    SettingsFiles() {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        Settings::UseLabSettingsFileInThisProcess(m_dir.filePath("etc") +
                                                  QStringLiteral("/QVA/QVA.conf"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath("config"));
    }
    QString home() const { return m_dir.path(); }

    // The lines of [General] as an administrator or a user types them; none: no file.
    bool setSystem(const QByteArray& lines) { return write("etc", lines); }
    bool setUser(const QByteArray& lines) { return write("config", lines); }

private:
    bool write(const QString& scope, const QByteArray& lines) {
        if (lines.isEmpty())
            return true;
        QDir(m_dir.path()).mkpath(scope + "/QVA");
        QFile file(m_dir.filePath(scope + "/QVA/QVA.conf"));
        return file.open(QIODevice::WriteOnly) && file.write("[General]\n" + lines + "\n") > 0;
    }

    QTemporaryDir m_dir;
};

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void resultsLogPath_data();
    void resultsLogPath();
    void machineNameInTheLogPath();
    void scale_data();
    void scale();
    void scaleIsAppliedUnlessTheEnvironmentSetsOne();
};

void SettingsTest::resultsLogPath_data() {
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("expected"); // "~" stands for the home folder here
    QTest::newRow("neither: the home folder") << QByteArray() << QByteArray() << "~/QVA.txt";
    QTest::newRow("the lab's value wins")
        << QByteArray("ResultsLog=/srv/lab/QVA.txt") << QByteArray("ResultsLog=~/mine.txt")
        << "/srv/lab/QVA.txt";
    QTest::newRow("a user value alone never counts")
        << QByteArray() << QByteArray("ResultsLog=~/mine.txt") << "~/QVA.txt";
    QTest::newRow("an empty lab value is none")
        << QByteArray("ResultsLog=") << QByteArray("ResultsLog=/tmp/mine.txt") << "~/QVA.txt";
    QTest::newRow("~ alone is the home folder")
        << QByteArray("ResultsLog=~") << QByteArray() << "~";
    QTest::newRow("~ inside a name stays")
        << QByteArray("ResultsLog=/srv/~lab/QVA.txt") << QByteArray() << "/srv/~lab/QVA.txt";
}

void SettingsTest::resultsLogPath() {
    QFETCH(QByteArray, system);
    QFETCH(QByteArray, user);
    QFETCH(QString, expected);
    SettingsFiles files;
    QVERIFY(files.setSystem(system) && files.setUser(user));
    if (expected.startsWith('~'))
        expected = files.home() + expected.mid(1);
    QCOMPARE(Settings::ResultsLogPath(), expected);
    QCOMPARE(Settings::ResultsLogPattern(), expected); // without "%h" both are one
}

// The pattern keeps "%h" for a reader of every machine's log; the path QVA appends to
// has this machine's name in its place, wherever it stands.
void SettingsTest::machineNameInTheLogPath() {
    SettingsFiles files;
    QVERIFY(files.setSystem("ResultsLog=~/lab/%h/%h.txt"));
    QCOMPARE(Settings::ResultsLogPattern(), files.home() + "/lab/%h/%h.txt");
    const QString name = MachineName::ThisMachine();
    QCOMPARE(Settings::ResultsLogPath(), files.home() + "/lab/" + name + "/" + name + ".txt");
}

void SettingsTest::scale_data() {
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<double>("expected"); // 0: none
    QTest::newRow("neither") << QByteArray() << QByteArray() << 0.0;
    QTest::newRow("the system value alone") << QByteArray("Scale=1.5") << QByteArray() << 1.5;
    QTest::newRow("the user's own wins") << QByteArray("Scale=1.5") << QByteArray("Scale=2") << 2.0;
    QTest::newRow("not a number") << QByteArray() << QByteArray("Scale=big") << 0.0;
    QTest::newRow("zero") << QByteArray() << QByteArray("Scale=0") << 0.0;
    QTest::newRow("negative") << QByteArray() << QByteArray("Scale=-1") << 0.0;
    QTest::newRow("beyond any screen") << QByteArray() << QByteArray("Scale=50") << 0.0;
    QTest::newRow("the largest") << QByteArray() << QByteArray("Scale=4") << 4.0;
}

void SettingsTest::scale() {
    QFETCH(QByteArray, system);
    QFETCH(QByteArray, user);
    QFETCH(double, expected);
    SettingsFiles files;
    QVERIFY(files.setSystem(system) && files.setUser(user));
    QCOMPARE(Settings::Scale().value_or(0.0), expected);
}

void SettingsTest::scaleIsAppliedUnlessTheEnvironmentSetsOne() {
    SettingsFiles files;
    QVERIFY(files.setSystem("Scale=1.5"));
    qunsetenv("QT_SCALE_FACTOR");
    Settings::ApplyScale();
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("1.5"));
    qputenv("QT_SCALE_FACTOR", "2");
    Settings::ApplyScale();
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    qunsetenv("QT_SCALE_FACTOR");
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
