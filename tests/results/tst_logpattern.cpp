// Which files of a folder are logs: the ResultsLog setting with "%h" takes one whole
// machine name in the file name and nothing else of the folder; a chosen folder takes
// its *.txt files whose first line is a results line.

#include "logpattern.h"
#include "machinename.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>

using Results::LogPattern;

// Qt Test runs the private slots one after another and pairs a slot with the one named like it
// plus "_data", once for a row of its table. The first tests ask the pattern about names and touch
// no disk; the last two fill a temporary folder and compare what find() lists.
class LogPatternTest : public QObject {
    Q_OBJECT

private slots:
    void machineNameTakesOneWholeName_data();
    void machineNameTakesOneWholeName();
    void machineNameInTheFolderIsThisMachine();
    void everyNameQvaGivesAMachineIsTaken();
    void findsTheMatchingFilesOfTheFolder();
    void chosenFolderTakesTextFilesThatBeginWithAResult();
};

void LogPatternTest::machineNameTakesOneWholeName_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("taken");
    const QString plain = QStringLiteral("/srv/lab/results/%h.txt");
    QTest::newRow("a machine's log") << plain << "pc01.txt" << true;
    QTest::newRow("dash and underscore") << plain << "lab-2_pc01.txt" << true;
    // The refusal of upper case, dots and blanks here sets the bar for MachineName::FromHostName:
    // what it returns has to avoid them all, as everyNameQvaGivesAMachineIsTaken checks.
    QTest::newRow("upper case: a file a person named") << plain << "PC01.txt" << false;
    QTest::newRow("the shared log of before") << plain << "QVA.txt" << false;
    QTest::newRow("a CSV saved beside") << plain << "pc01.csv" << false;
    QTest::newRow("answers written beside") << plain << "pc01.answers.jsonl" << false;
    QTest::newRow("a dot in the name") << plain << "a.b.txt" << false;
    QTest::newRow("a backup") << plain << "pc01.txt.bak" << false;
    QTest::newRow("no name at all") << plain << ".txt" << false;
    QTest::newRow("a blank in the name") << plain << "pc 01.txt" << false;
    QTest::newRow("Cyrillic") << plain << "кабинет.txt" << false;
    // The file name is computed, not spelt out, so the row holds however the host name is turned
    // into accepted characters. The bare Cyrillic name of the row above is refused.
    QTest::newRow("a Cyrillic host name as QVA writes it")
        << plain << MachineName::FromHostName(QStringLiteral("ПК01"), {}) + ".txt" << true;
    QTest::newRow("a host name with a blank as QVA writes it")
        << plain << MachineName::FromHostName(QStringLiteral("ПК 01"), {}) + ".txt" << true;
    // Round brackets mean a group in a regular expression. Text of the setting that went into one
    // unescaped would make "лаб(pc01).txt" fail and "лабpc01.txt" pass.
    const QString around = QStringLiteral("/srv/lab/results/лаб(%h).txt");
    QTest::newRow("text around, taken literally") << around << "лаб(pc01).txt" << true;
    QTest::newRow("text around, missing") << around << "pc01.txt" << false;
    // Both "%h" must stand for the same text: pc01 and pc02 are good names by themselves, yet not
    // together in one file name.
    const QString twice = QStringLiteral("/srv/lab/results/%h-%h.txt");
    QTest::newRow("twice, the same name") << twice << "pc01-pc01.txt" << true;
    QTest::newRow("twice, two names") << twice << "pc01-pc02.txt" << false;
}

void LogPatternTest::machineNameTakesOneWholeName() {
    QFETCH(QString, setting);
    QFETCH(QString, file);
    QFETCH(bool, taken);
    // "teacher" is the name of this machine. With "%h" in the file name alone it must leave no
    // trace, so no row expects it.
    const LogPattern pattern = LogPattern::fromSetting(setting, QStringLiteral("teacher"));
    QVERIFY(pattern.isWildcard());
    QCOMPARE(pattern.folder(), QStringLiteral("/srv/lab/results"));
    QCOMPARE(pattern.matches(file), taken);
}

// In the folder part "%h" is replaced by the name passed in; in the file name it stays open. So
// "/srv/%h/%h.txt" with pc07 gives the folder /srv/pc07 and still takes pc01.txt from it.
void LogPatternTest::machineNameInTheFolderIsThisMachine() {
    const LogPattern inFolder =
        LogPattern::fromSetting(QStringLiteral("/srv/%h/QVA.txt"), QStringLiteral("pc07"));
    QVERIFY(!inFolder.isWildcard());
    QCOMPARE(inFolder.path(), QStringLiteral("/srv/pc07/QVA.txt"));
    const LogPattern both =
        LogPattern::fromSetting(QStringLiteral("/srv/%h/%h.txt"), QStringLiteral("pc07"));
    QVERIFY(both.isWildcard());
    QCOMPARE(both.folder(), QStringLiteral("/srv/pc07"));
    QVERIFY(both.matches(QStringLiteral("pc01.txt")));
    QVERIFY(!LogPattern::fromSetting(QStringLiteral("/home/anna/QVA.txt"), "pc07").isWildcard());
}

void LogPatternTest::everyNameQvaGivesAMachineIsTaken() {
    const LogPattern pattern = LogPattern::fromSetting(QStringLiteral("/srv/%h.txt"), "pc07");
    // The id ends in a line feed, as a line read whole from a file does. Whatever use is made of
    // it, the resulting name must still match.
    const QByteArray id = "0123456789abcdef0123456789abcdef\n";
    for (const QString& host : {QStringLiteral("PC-Lab_07.school"), QStringLiteral("ПК 01/../x"),
                                QStringLiteral("a\\b:c\U0001F600"), QStringLiteral("localhost")}) {
        const QString name = MachineName::FromHostName(host, id);
        QVERIFY2(pattern.matches(name + QStringLiteral(".txt")), qPrintable(name));
    }
}

void LogPatternTest::findsTheMatchingFilesOfTheFolder() {
    QTemporaryDir dir;
    for (const char* name : {"pc02.txt", "pc01.txt", "PC03.txt", "pc01.csv", "pc01.answers.jsonl"})
        QVERIFY(TestFiles::writeBytes(dir.filePath(QString::fromLatin1(name)), ""));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pc04.txt"))); // a folder is no log
    const LogPattern pattern = LogPattern::fromSetting(dir.filePath("%h.txt"), "pc01");
    // The files are empty, so names alone decide here. pc02 was created before pc01, which shows
    // that the list is sorted; the folder pc04.txt has a fitting name and is left out for its
    // kind.
    QCOMPARE(pattern.find(), (QStringList{dir.filePath("pc01.txt"), dir.filePath("pc02.txt")}));
}

void LogPatternTest::chosenFolderTakesTextFilesThatBeginWithAResult() {
    QTemporaryDir dir;
    // One complete results line with its CR LF. The literal is split in two merely for length; the
    // compiler joins the parts.
    const QByteArray result = "22.12.2026 10:05:42 - Анна Петрова, 9Б\tПравильных ответов: "
                              "7\tОценка: 4\r\n";
    QVERIFY(TestFiles::writeBytes(dir.filePath("pc01.txt"), result));
    QVERIFY(TestFiles::writeBytes(dir.filePath("OLD.TXT"), result + result));
    QVERIFY(TestFiles::writeBytes(dir.filePath("notes.txt"), "Список группы\r\n" + result));
    QVERIFY(TestFiles::writeBytes(dir.filePath("pc01.csv"), result));
    QVERIFY(TestFiles::writeBytes(dir.filePath("empty.txt"), ""));
    // The first 20 bytes are the date, the time and the blank after it, all ASCII, so no character
    // is cut in half and no line end is there.
    QVERIFY(TestFiles::writeBytes(dir.filePath("half.txt"), result.first(20)));
    const LogPattern folder = LogPattern::resultsIn(dir.path());
    QVERIFY(folder.needsResultsLine());
    // find() goes by the suffix, in either case, and does not open the door to contents: notes.txt
    // is listed too. needsResultsLine() tells the caller to ask FirstLineIsResult about each file.
    // Capitals sort before small letters, hence OLD.TXT first.
    QCOMPARE(folder.find(), (QStringList{dir.filePath("OLD.TXT"), dir.filePath("empty.txt"),
                                         dir.filePath("half.txt"), dir.filePath("notes.txt"),
                                         dir.filePath("pc01.txt")}));
    // The answer has three values, so it is compared as an optional. A plain truth test would take
    // a held false for a yes.
    QCOMPARE(Results::FirstLineIsResult(dir.filePath("pc01.txt")), std::optional<bool>(true));
    QCOMPARE(Results::FirstLineIsResult(dir.filePath("OLD.TXT")), std::optional<bool>(true));
    QCOMPARE(Results::FirstLineIsResult(dir.filePath("notes.txt")), std::optional<bool>(false));
    // Not yet known: looked at again while the line is written.
    QCOMPARE(Results::FirstLineIsResult(dir.filePath("empty.txt")), std::nullopt);
    QCOMPARE(Results::FirstLineIsResult(dir.filePath("half.txt")), std::nullopt);
}

QTEST_GUILESS_MAIN(LogPatternTest)
#include "tst_logpattern.moc"
