// The test options a lab sets: which source decides each option, and which texts are
// values at all.

#include "labsettings.h"
#include "testoptions.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using Settings::OptionTexts;
using Settings::TestOptions;

// Checks how test options are settled, mostly through data tables that QTest runs row by row. The
// precedence rows hand ResolveTestOptions a lab's texts and a command line's and compare the whole
// result, while the values rows put one key and text at a time to ValidOptionText. The last test
// writes real settings files to a temporary folder and asks CurrentTestOptions, so reading and
// deciding are covered together. The metatype declarations let the table columns carry the two
// types.
Q_DECLARE_METATYPE(OptionTexts)
Q_DECLARE_METATYPE(TestOptions)

class TestOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void precedence_data();
    void precedence();
    void values_data();
    void values();
    void readFromTheSettingsFiles();
};

void TestOptionsTest::precedence_data() {
    QTest::addColumn<OptionTexts>("lab");
    QTest::addColumn<OptionTexts>("commandLine");
    QTest::addColumn<TestOptions>("expected");
    const OptionTexts none;
    QTest::newRow("none: the file's order, no limit") << none << none << TestOptions{};
    // Expected options are positional: ShuffleQuestions, ShuffleAnswers, QuestionCount, TimeLimit,
    // then the grade scale.
    QTest::newRow("the command line where the lab sets nothing")
        << none << OptionTexts{{"ShuffleQuestions", "1"}, {"TimeLimit", "20"}}
        << TestOptions{true, false, 0, 20, {}};
    QTest::newRow("the lab's over the command line")
        << OptionTexts{{"TimeLimit", "30"}} << OptionTexts{{"TimeLimit", "10"}}
        << TestOptions{false, false, 0, 30, {}};
    // A key present with 0 must not pass for a missing one: the command line's 1 and 5 lose, which
    // leaves the defaults.
    QTest::newRow("a lab's 0 switches an option off for good")
        << OptionTexts{{"ShuffleAnswers", "0"}, {"QuestionCount", "0"}}
        << OptionTexts{{"ShuffleAnswers", "1"}, {"QuestionCount", "5"}} << TestOptions{};
    QTest::newRow("each key from its own source")
        << OptionTexts{{"ShuffleQuestions", "true"}} << OptionTexts{{"QuestionCount", "10"}}
        << TestOptions{true, false, 10, 0, {}};
    // The grade scale counts from the lab's file alone.
    QTest::newRow("the lab's grade scale")
        << OptionTexts{{"GradeScale", "50,70,85"}} << none
        << TestOptions{false, false, 0, 0, Grades::Scale{{50, 70, 85}}};
    QTest::newRow("no grade scale from the command line")
        << none << OptionTexts{{"GradeScale", "0,1,2"}} << TestOptions{};
    // The same kind of numbers as the accepted scale, but falling: the order alone must make the
    // text not valid.
    QTest::newRow("a grade scale not valid: none")
        << OptionTexts{{"GradeScale", "85,70,50"}} << none << TestOptions{};
    // Falling back would give 5 here; the expected count is 0, because the lab's key is present
    // even though its text is no number.
    QTest::newRow("a lab's value not valid is the lab's: no option, no command line")
        << OptionTexts{{"QuestionCount", "ten"}} << OptionTexts{{"QuestionCount", "5"}}
        << TestOptions{};
}

void TestOptionsTest::precedence() {
    QFETCH(OptionTexts, lab);
    QFETCH(OptionTexts, commandLine);
    QFETCH(TestOptions, expected);
    Settings::LabFile file;
    file.texts = lab;
    QCOMPARE(Settings::ResolveTestOptions(file, commandLine), expected);
}

void TestOptionsTest::values_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    const QString shuffle = Settings::ShuffleQuestionsKey;
    const QString count = Settings::QuestionCountKey;
    const QString limit = Settings::TimeLimitKey;
    QTest::newRow("flag 1") << shuffle << "1" << true;
    QTest::newRow("flag True, blanks around") << shuffle << " True " << true;
    QTest::newRow("flag false") << shuffle << "false" << true;
    QTest::newRow("flag yes") << shuffle << "yes" << false;
    QTest::newRow("flag 2") << shuffle << "2" << false;
    QTest::newRow("flag empty") << shuffle << "" << false;
    QTest::newRow("count 0") << count << "0" << true;
    QTest::newRow("count 25") << count << "25" << true;
    // This row and the next fix the bound as inclusive: 1000000 passes, 1000001 does not.
    QTest::newRow("count the most") << count << "1000000" << true;
    QTest::newRow("count past the most") << count << "1000001" << false;
    QTest::newRow("count signed") << count << "+5" << false;
    QTest::newRow("count negative") << count << "-5" << false;
    QTest::newRow("count decimal") << count << "5.5" << false;
    QTest::newRow("count past int") << count << "99999999999" << false;
    QTest::newRow("count with a unit") << count << "5 вопросов" << false;
    // The limit counts minutes: 24 * 60 = 1440 is the last value accepted.
    QTest::newRow("limit a day") << limit << "1440" << true;
    QTest::newRow("limit past a day") << limit << "1441" << false;
    // The text would do for a flag, so only the key can make this false.
    QTest::newRow("an unknown key") << "Colour"
                                    << "1" << false;
}

void TestOptionsTest::values() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(Settings::ValidOptionText(key, text), valid);
}

// The two files as an administrator and a user write them: the user's never counts.
void TestOptionsTest::readFromTheSettingsFiles() {
    QTemporaryDir dir;
    // Both scopes are redirected before anything is read, so the machine's own settings cannot
    // reach the result. setPath does not affect QSettings objects that already exist.
    Settings::UseLabSettingsFileInThisProcess(dir.filePath("etc") +
                                              QStringLiteral("/QVA/QVA.conf"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
    // QSettings keeps keys without a group under [General]. The file closes when the lambda
    // returns, so its bytes are on disk before the options are read.
    const auto write = [&dir](const QString& scope, const QByteArray& lines) {
        QDir(dir.path()).mkpath(scope + "/QVA");
        QFile file(dir.filePath(scope + "/QVA/QVA.conf"));
        return file.open(QIODevice::WriteOnly) && file.write("[General]\n" + lines) > 0;
    };
    QVERIFY(write("etc", "ShuffleQuestions=1\nTimeLimit=15\n"));
    QVERIFY(write("config", "ShuffleQuestions=0\nShuffleAnswers=true\nQuestionCount=3\n"));
    // The lab's 1 and 15 beat the user's 0 and the command line's 60; the count is the command
    // line's 7, not the user's 3; the user's ShuffleAnswers is ignored. The parentheses around the
    // expected value keep the macro from splitting it at its commas.
    QCOMPARE(Settings::CurrentTestOptions({{"TimeLimit", "60"}, {"QuestionCount", "7"}}),
             (TestOptions{true, false, 7, 15, {}}));
}

QTEST_GUILESS_MAIN(TestOptionsTest)
#include "tst_testoptions.moc"
