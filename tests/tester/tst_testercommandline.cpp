// QVA's own options on its command line: each gives its setting's text for one start,
// and a wrong one is a usage error rather than a test given otherwise than asked.

#include "testercommandline.h"

#include <QTest>
#include <vector>

using Action = ::CommandLine::Parsed::Action;
using Settings::OptionTexts;

// Lets addColumn and QFETCH carry these two types, since test data travels through Qt's meta-type
// system.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(OptionTexts)

class TesterCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void parsesOptions_data();
    void parsesOptions();
    void helpListsTheOptions();
};

// On an Action::UsageError row the texts and path columns are only placeholders, because
// parsesOptions() compares them for Action::Run alone.
void TesterCommandLineTest::parsesOptions_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<OptionTexts>("texts");
    QTest::addColumn<QString>("path");
    QTest::newRow("none") << QStringList{"/t/a.qva"} << Action::Run << OptionTexts{} << "/t/a.qva";
    // A value may follow as the next argument or after an equals sign; a shuffle takes no value
    // and yields "1".
    QTest::newRow("all four, values both ways")
        << QStringList{"--shuffle-questions", "--shuffle-answers", "--question-count", "10",
                       "--time-limit=15",     "/t/a.qva"}
        << Action::Run
        << OptionTexts{{"ShuffleQuestions", "1"},
                       {"ShuffleAnswers", "1"},
                       {"QuestionCount", "10"},
                       {"TimeLimit", "15"}}
        << "/t/a.qva";
    QTest::newRow("the file before the options")
        << QStringList{"/t/a.qva", "--time-limit", "5"} << Action::Run
        << OptionTexts{{"TimeLimit", "5"}} << "/t/a.qva";
    QTest::newRow("a count not a number")
        << QStringList{"--question-count=ten"} << Action::UsageError << OptionTexts{} << QString();
    // 2000 is a well-formed number, so this row is refused for its range, unlike "ten" above.
    QTest::newRow("a limit past a day")
        << QStringList{"--time-limit", "2000"} << Action::UsageError << OptionTexts{} << QString();
    QTest::newRow("a count missing its value")
        << QStringList{"--question-count"} << Action::UsageError << OptionTexts{} << QString();
    QTest::newRow("a value given to a shuffle")
        << QStringList{"--shuffle-answers=0"} << Action::UsageError << OptionTexts{} << QString();
    // "Fusion" belongs to -style and must not be taken for the file to open, hence the empty path.
    QTest::newRow("Qt's own options still pass")
        << QStringList{"-style", "Fusion", "--shuffle-answers"} << Action::Run
        << OptionTexts{{"ShuffleAnswers", "1"}} << QString();
}

void TesterCommandLineTest::parsesOptions() {
    QFETCH(QStringList, args);
    QFETCH(Action, action);
    QFETCH(OptionTexts, texts);
    QFETCH(QString, path);
    std::vector<QByteArray> storage{"qva"};
    for (const QString& a : args)
        storage.push_back(a.toUtf8());
    // Pointers are taken only once storage is complete: they point into its byte arrays, which
    // must stay unchanged until parse() returns. "qva" fills the program name's place, so one
    // argument gives a count of 2.
    std::vector<const char*> argv;
    argv.reserve(storage.size());
    for (const QByteArray& a : storage)
        argv.push_back(a.constData());
    OptionTexts parsedTexts;
    // parsedTexts starts empty and is filled through the options during the parse, so it is read
    // only afterwards.
    const auto parsed = ::CommandLine::parse(int(argv.size()), argv.data(),
                                             Tester::CommandLine::OwnOptions(parsedTexts));
    QCOMPARE(parsed.action, action);
    // Checked both ways: a usage error must explain itself, and a successful parse must leave no
    // error text.
    QCOMPARE(parsed.errorText.isEmpty(), action != Action::UsageError);
    if (action == Action::Run) {
        QCOMPARE(parsedTexts, texts);
        QCOMPARE(parsed.path, path);
    }
}

void TesterCommandLineTest::helpListsTheOptions() {
    const QString help = ::CommandLine::helpText(Tester::CommandLine::Info);
    for (const char* option :
         {"--shuffle-questions", "--shuffle-answers", "--question-count", "--time-limit"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    // The loop has shown --time-limit is present, so its index is at least 0; a missing --help
    // would give -1 and fail here too.
    QVERIFY(help.indexOf("--time-limit") < help.indexOf("--help"));
}

QTEST_GUILESS_MAIN(TesterCommandLineTest)
#include "tst_testercommandline.moc"
