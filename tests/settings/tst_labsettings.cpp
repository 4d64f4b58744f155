// Who may set each key: the lab's file at its fixed path, never the student's
// environment or own file; the command line only where the lab sets nothing. The same
// table stands in the README.

#include "labsettings.h"
#include "settings.h"
#include "testoptions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using Settings::Setter;

namespace {

// Two valid values of each key, the lab's and the one a student tries; a key added to
// the table without its pair fails the table test until it has one.
const QHash<QString, std::pair<QString, QString>> Samples{
    {"ResultsLog", {"/srv/lab/%h.txt", "/tmp/mine.txt"}},
    {"ShuffleQuestions", {"1", "0"}},
    {"ShuffleAnswers", {"1", "0"}},
    {"QuestionCount", {"20", "0"}},
    {"TimeLimit", {"15", "0"}},
    {"Students", {"/srv/lab/9b.csv", "/tmp/mine.csv"}},
    {"TestsFolder", {"/srv/lab/tests", "/tmp"}},
    {"GradeScale", {"50,70,85", "0,1,2"}},
    {"Review", {"mistakes", "mistakes"}}, // its one value: a student's file never offers it
    {"Scale", {"1.5", "2"}},
};

bool writeIni(const QString& path, const QString& key, const QString& value) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write("[General]\n" + (key + u'=' + value).toUtf8() + "\n") > 0;
}

QString setterName(Setter setter) {
    switch (setter) {
    case Setter::LabOnly:
        return QStringLiteral("the lab's file only");
    case Setter::LabThenCommandLine:
        return QStringLiteral("the lab's file, else the command line");
    case Setter::UserThenLab:
        return QStringLiteral("the user's file, else the lab's");
    }
    return {};
}

} // namespace

class LabSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void eachKeyFromTheSourcesItsRuleAllows_data();
    void eachKeyFromTheSourcesItsRuleAllows();
    void tellsAnUnreadableFileAndInvalidValues();
    void theReadmeListsTheSameTable();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_lab;
};

void LabSettingsTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_lab = m_dir->filePath("etc/xdg/QVA/QVA.conf");
    Settings::UseLabSettingsFileInThisProcess(m_lab);
    qputenv("HOME", QFile::encodeName(m_dir->path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir->filePath("config"));
}

void LabSettingsTest::eachKeyFromTheSourcesItsRuleAllows_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("labSets");
    for (const Settings::KeyRule& rule : Settings::KeyTable()) {
        QTest::addRow("%s, the lab's value set", qPrintable(rule.key)) << rule.key << true;
        QTest::addRow("%s, the lab's value not set", qPrintable(rule.key)) << rule.key << false;
    }
}

// A student sets the key in their own file, in a file of a folder XDG_CONFIG_DIRS names,
// and on the command line; the lab's file sets it or not.
void LabSettingsTest::eachKeyFromTheSourcesItsRuleAllows() {
    QFETCH(QString, key);
    QFETCH(bool, labSets);
    QVERIFY2(Samples.contains(key), qPrintable(key + ": no sample values"));
    const auto [labValue, studentValue] = Samples.value(key);
    const Settings::KeyRule* rule = Settings::FindKey(key);
    QVERIFY(rule && rule->valid(labValue) && rule->valid(studentValue));
    if (labSets)
        QVERIFY(writeIni(m_lab, key, labValue));
    QVERIFY(writeIni(m_dir->filePath("config/QVA/QVA.conf"), key, studentValue));
    QVERIFY(writeIni(m_dir->filePath("mine/QVA/QVA.conf"), key, studentValue));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir->filePath("mine")));
    const Settings::OptionTexts commandLine{{key, studentValue}};

    const QString resolved =
        Settings::Resolve(key, Settings::ReadLabFile(), commandLine, Settings::ReadUserFile());
    qunsetenv("XDG_CONFIG_DIRS");
    QString expected;
    switch (rule->setter) {
    case Setter::LabOnly:
        expected = labSets ? labValue : QString();
        break;
    case Setter::LabThenCommandLine:
        expected = labSets ? labValue : studentValue;
        break;
    case Setter::UserThenLab:
        expected = studentValue;
        break;
    }
    QCOMPARE(resolved, expected);
}

void LabSettingsTest::tellsAnUnreadableFileAndInvalidValues() {
    QVERIFY(!Settings::ReadLabFile().unreadable); // no file: nothing set
    QVERIFY(QDir().mkpath(m_lab));                // a folder in its place
    QVERIFY(Settings::ReadLabFile().unreadable);
    QVERIFY(QDir().rmdir(m_lab));
    QDir().mkpath(QFileInfo(m_lab).path());
    QFile file(m_lab);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General]\nTimeLimit=15 минут\nShuffleAnswers=yes\nQuestionCount=5\nScale=big\n");
    file.close();
    const Settings::LabFile lab = Settings::ReadLabFile();
    QVERIFY(!lab.unreadable);
    // Scale is the user's choice: a mistyped one is ignored, not a lab's problem.
    QCOMPARE(lab.invalidKeys, (QStringList{"ShuffleAnswers", "TimeLimit"}));
    if (::geteuid() != 0) { // root reads every file
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        QVERIFY(Settings::ReadLabFile().unreadable);
    }
}

// The README's table of keys: its rows are the code's table, key by key and in order.
void LabSettingsTest::theReadmeListsTheSameTable() {
    QFile readme(QStringLiteral(QVA_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(u"| key | who may set it |");
    QVERIFY2(start >= 0, "the README has no table of keys");
    QStringList rows;
    static const QRegularExpression row(QStringLiteral("^\\| `(\\w+)` \\| ([^|]+?) \\|"),
                                        QRegularExpression::MultilineOption);
    const QString table = text.mid(start, text.indexOf(u"\n\n", start) - start);
    for (const QRegularExpressionMatch& match : row.globalMatch(table))
        rows << match.captured(1) + QStringLiteral(": ") + match.captured(2);
    QStringList expected;
    for (const Settings::KeyRule& rule : Settings::KeyTable())
        expected << rule.key + QStringLiteral(": ") + setterName(rule.setter);
    QCOMPARE(rows, expected);
}

QTEST_GUILESS_MAIN(LabSettingsTest)
#include "tst_labsettings.moc"
