// qva-editor --import and --export run as a script would: no display, the written file
// read back, and every way the command refuses told on standard error with its status.

#include "questionfile.h"
#include "questionrows.h"
#include "testfiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// Runs the editor program as a child process in a temporary folder and checks its exit status, its
// standard error and the files it leaves. editor() gives the process a controlled environment and
// returns a Run; the tests put files into m_dir through path(), pass names relative to that folder
// as arguments, and read the results back through path() again. Status 0 means done, 1 a refusal
// or an input read only in part, 2 a wrong command line. init() makes a new folder before each
// data row, so rows share no files.
struct Run {
    // No test expects -1, so a run that crashed, hung or never started fails the status
    // comparison.
    int status = -1;
    QString err;
};

Run editor(const QStringList& args, const QString& folder,
           const QString& language = QStringLiteral("ru")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These go even if the test runner has set them: a program that needed a window system for
    // these options would fail here, while an inherited offscreen platform would hide it.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), folder);
    // Messages are compared word for word, so the language must not depend on the machine. Russian
    // is the default because most expected texts here are Russian.
    env.insert(QStringLiteral("LANGUAGE"), language);
    QProcess process;
    process.setProcessEnvironment(env);
    // Relative names in the arguments, such as a.qva, resolve in this folder, the same one path()
    // looks in.
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(EDITOR_PROGRAM), args);
    // False both when the program cannot start and when 20 seconds pass. The default Run then
    // carries status -1 and no text, and the destructor of QProcess kills a child that is still
    // running.
    if (!process.waitForFinished(20000))
        return {};
    // An exit code means nothing after a crash, so a crash is turned into -1 while its error text
    // is kept for the failure message.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// Holds four questions, the number replacesAnExistingFileOnlyWithForce() counts after the import.
const QString bank = QStringLiteral(QVA_TEST_DATA "/interchange/questions-aiken.txt");

QString fixture(const char* name) {
    return QStringLiteral(QVA_TEST_DATA "/interchange/") + QString::fromUtf8(name);
}

} // namespace

class TestInterchangeCommand : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row. emplace() first destroys the previous
    // QTemporaryDir, which deletes its folder, and then creates the next one.
    void init() { QVERIFY(m_dir.emplace().isValid()); }

    void importReportGroupsWhatWasLeftOutAndTellsAnUnreadPart_data();
    void importReportGroupsWhatWasLeftOutAndTellsAnUnreadPart();
    void exportsEachFormatThatReadsBack_data();
    void exportsEachFormatThatReadsBack();
    void refusals_data();
    void refusals();
    void replacesAnExistingFileOnlyWithForce();
    void exportIsNeverWiderThanItsTest_data();
    void exportIsNeverWiderThanItsTest();

private:
    QString path(const char* name) const { return m_dir->filePath(QString::fromUtf8(name)); }
    // Empty until init() has run, so path() may be used only inside a test function. It is
    // optional so that the folder can be replaced between rows.
    std::optional<QTemporaryDir> m_dir;
};

void TestInterchangeCommand::importReportGroupsWhatWasLeftOutAndTellsAnUnreadPart_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("written");
    QTest::addColumn<QStringList>("report"); // after the first line's "qva-editor: FILE: "
    // Leaving a question out is not a failure: one is skipped, four are written and the status
    // stays 0.
    QTest::newRow("left out only, grouped by reason")
        << fixture("gift-left-out.gift") << "ru" << 0 << 4
        << QStringList{"Импортировано вопросов: 4, пропущено: 1.",
                       "Пропущено вопросов: 1 — вопрос другого типа (короткий ответ):",
                       "  вопрос 3, строка 5: «Столица Франции?»"};
    QTest::newRow("each kind named one way in every format")
        << fixture("questions-moodle.xml") << "ru" << 0 << 6
        << QStringList{
               "Импортировано вопросов: 6, пропущено: 0.",
               "Изменено при импорте:",
               "  вопрос 1 (строка 7): HTML в тексте вопроса заменён простым текстом",
               "  вопрос 3 (строка 24): HTML в тексте вопроса заменён простым текстом",
               "  вопрос 3 (строка 24): HTML в ответе 1 заменён простым текстом",
               "  вопрос 3 (строка 24): переводы строк в тексте вопроса заменены пробелами",
               QStringLiteral("  вопрос 5 (строка 37): правильных ответов несколько: вопрос "
                              "засчитывается, только если выбраны все они и никакой другой")};
    // Two questions are still written although the status is 1. The star covers the XML parser's
    // message, whose wording belongs to Qt.
    QTest::newRow("xml broken off at line 17")
        << fixture("moodle-broken-at-line-17.xml") << "ru" << 1 << 2
        << QStringList{"Импортировано вопросов: 2, пропущено: 0.",
                       "Файл прочитан не весь: строка 17: ошибка XML: *; дальше файл не читается."};
    QTest::newRow("gift brace never closed")
        << fixture("gift-unclosed-brace.gift") << "ru" << 1 << 2
        << QStringList{
               "Импортировано вопросов: 2, пропущено: 1.",
               "Пропущено вопросов: 1 — фигурная скобка «{» не закрыта:",
               "  вопрос 2, строка 3: «Где закрывающая скобка? {=здесь ~там ~нигде ~везде»"};
    // Two reasons make two groups with a count of 1 each, which add up to the 2 left out in the
    // first line; the changes come after both groups.
    QTest::newRow("csv quote never closed")
        << fixture("questions-cp1251.csv") << "ru" << 1 << 6
        << QStringList{"Импортировано вопросов: 6, пропущено: 2.",
                       "Пропущено вопросов: 1 — нет правильного ответа:",
                       "  вопрос 6, строка 9: «Нет ответа»",
                       "Пропущено вопросов: 1 — кавычка не закрыта:",
                       "  вопрос 7, строка 10: «\"Незакрытая;1;2;3;4;1»",
                       "Изменено при импорте:",
                       "  вопрос 3 (строка 4): переводы строк в тексте вопроса заменены пробелами"};
    // Covers the singular and the plural, 1 option and 11 options, and shows that LANGUAGE reaches
    // the program. With both questions left out for one reason, there is a single group with the
    // count 2.
    QTest::newRow("in english, answer counts in the plural")
        << fixture("aiken-answer-counts.txt") << "en" << 0 << 1
        << QStringList{"Imported questions: 1, left out: 2.",
                       "Questions left out: 2 — the number of answer options is not from 2 to 10:",
                       "  question 1, line 1: “Один вариант” — 1 answer option where from 2 to 10 "
                       "are needed",
                       "  question 2, line 5: “Одиннадцать вариантов” — 11 answer options where "
                       "from 2 to 10 are needed"};
}

void TestInterchangeCommand::importReportGroupsWhatWasLeftOutAndTellsAnUnreadPart() {
    QFETCH(QString, file);
    QFETCH(QString, language);
    QFETCH(int, status);
    QFETCH(int, written);
    QFETCH(QStringList, report);
    const Run run = editor({"--import", file, "--output", "тест.qva"}, m_dir->path(), language);
    QCOMPARE(run.status, status);
    // The text ends with a line break, so the last element of the list is an empty string, which
    // the size check below counts.
    QStringList lines = run.err.split(u'\n');
    // Guards the indexing in the loop: every index below report.size() must exist in lines.
    QVERIFY2(lines.size() > report.size(), qPrintable(run.err));
    // Only the first line carries the program and file prefix. The two-argument arg() replaces
    // both places in one pass, so a percent sign in the file's path is not taken for a
    // placeholder.
    QCOMPARE(lines.first(), QStringLiteral("qva-editor: %1: %2").arg(file, report.first()));
    // A '*' stands for Qt's own words (an XML error).
    for (qsizetype i = 1; i < report.size(); ++i) {
        // A line without a star splits into one part, so both checks below use its whole text.
        // With a star, the start and the end are compared and the middle is free.
        const QStringList parts = report[i].split(u'*');
        QVERIFY2(lines[i].startsWith(parts.first()) && lines[i].endsWith(parts.last()),
                 qPrintable(run.err));
    }
    // Status 1 adds one line that is counted but not compared. The GIFT row with one question left
    // out gives 3 + 1 = 4 elements; the broken XML row gives 2 + 1 + 1 = 4.
    QCOMPARE(lines.size(), report.size() + 1 + (status == 1 ? 1 : 0)); // and the last line's end
    // What was read is written, whole or not; the status tells a part unread.
    QCOMPARE(FourAnswerColumns::of(ReadQuestionFile(path("тест.qva")).test).size(), written);
}

void TestInterchangeCommand::exportsEachFormatThatReadsBack_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("aiken") << "aiken"
                           << "bank.txt";
    QTest::newRow("gift") << "gift"
                          << "bank.gift";
    QTest::newRow("moodle-xml") << "moodle-xml"
                                << "bank.xml";
    QTest::newRow("csv") << "csv"
                         << "bank.csv";
}

// Goes round in a circle: the bank becomes a.qva, a.qva is exported, the export is imported as
// b.qva, and both tests must hold the same rows.
void TestInterchangeCommand::exportsEachFormatThatReadsBack() {
    QFETCH(QString, format);
    QFETCH(QString, file);
    QCOMPARE(editor({"--import", bank, "--output", "a.qva"}, m_dir->path()).status, 0);
    const Run exported = editor({"--export", format, "a.qva", file}, m_dir->path());
    QCOMPARE(exported.status, 0);
    QCOMPARE(exported.err, QString());
    // The format is told by the file's name or content alone.
    const Run imported = editor({"--import=" + file, "--output=b.qva"}, m_dir->path());
    QCOMPARE(imported.status, 0);
    // An import that leaves out and changes nothing writes nothing to standard error, so an empty
    // text also proves that the export lost nothing the importer would report.
    QCOMPARE(imported.err, QString());
    QCOMPARE(QuestionRows::rowsOf(FourAnswerColumns::of(ReadQuestionFile(path("b.qva")).test)),
             QuestionRows::rowsOf(FourAnswerColumns::of(ReadQuestionFile(path("a.qva")).test)));
}

void TestInterchangeCommand::refusals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing input") << QStringList{"--import", "нет.txt", "--output", "a.qva"} << 1
                                   << "qva-editor: нет.txt: файла нет\n";
    QTest::newRow("folder as input") << QStringList{"--import", ".", "--output", "a.qva"} << 1
                                     << "qva-editor: .: это не файл, а папка или устройство\n";
    QTest::newRow("missing test to export")
        << QStringList{"--export", "gift", "нет.qva", "out.gift"} << 1
        << "qva-editor: нет.qva: файла нет\n";
    QTest::newRow("bank without questions")
        << QStringList{"--import", "empty.txt", "--output", "a.qva"} << 1
        << "qva-editor: empty.txt: нет вопросов, которые можно импортировать\n";
    // --force is given so that the existing output cannot be the reason: writing onto the file
    // being read is refused even then.
    QTest::newRow("output is the input under another name")
        << QStringList{"--export", "csv", "test.qva", "link.qva", "--force"} << 1
        << "qva-editor: link.qva: это тот же файл, что и читаемый; запишите в другой\n";
    // The link's target does not exist, and QFile::exists() is false for such a link, yet the link
    // itself has to count as an existing file.
    QTest::newRow("output a link that leads nowhere")
        << QStringList{"--export", "csv", "test.qva", "dangling.csv"} << 1
        << "qva-editor: dangling.csv: файл уже существует; чтобы заменить его, добавьте --force\n";
    // --force permits replacing a file, not a folder.
    QTest::newRow("output is a folder")
        << QStringList{"--export", "csv", "test.qva", "sub", "--force"} << 1
        << "qva-editor: sub: не удалось записать: это не файл, а папка или устройство\n";
    // Builds the rows for a wrong command line: status 2, and the same prefix and pointer to
    // --help around each text.
    const auto usage = [](const char* name, QStringList args, const char* text) {
        QTest::newRow(name) << args << 2
                            << QStringLiteral("qva-editor: %1; подробности: qva-editor --help\n")
                                   .arg(QString::fromUtf8(text));
    };
    // No a.txt exists in the folder, yet the message is about the missing option: the command line
    // is judged before the input is looked for.
    usage("import without output", {"--import", "a.txt"},
          "для «--import» нужен «--output ФАЙЛ.qva»");
    usage("unknown format", {"--export", "xls", "a.qva", "b"},
          "неизвестный формат «xls»: нужен aiken, gift, moodle-xml или csv");
    usage("export without its files", {"--export", "csv", "a.qva"},
          "после «--export ФОРМАТ» нужны файл с вопросами и файл для записи");
    usage("both directions", {"--import", "a.txt", "--export", "csv", "--output", "b.qva"},
          "можно указать только одно из «--import» и «--export», и один раз");
    usage("force alone", {"--force"},
          "«--output» и «--force» действуют только с «--import» или «--export»");
}

// Lays out the same files for every row, whichever of them its arguments name, then checks that
// the refusal changed nothing.
void TestInterchangeCommand::refusals() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    QVERIFY(TestFiles::writeBytes(path("empty.txt"), "\n\n"));
    QVERIFY(TestFiles::writeBytes(
        path("test.qva"), TestFiles::questionFileBytes({{"В", {"1", "2", "3", "4"}, "0"}})));
    QVERIFY(QFile::link(path("test.qva"), path("link.qva")));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    // The link is made without its target, and nowhere.csv must still be absent at the end: a
    // program that wrote through the link would create it.
    QVERIFY(QFile::link(path("nowhere.csv"), path("dangling.csv")));
    const QByteArray before = TestFiles::readBytes(path("test.qva"));
    const Run run = editor(args, m_dir->path());
    QCOMPARE(run.status, status);
    QCOMPARE(run.err, message);
    QCOMPARE(TestFiles::readBytes(path("test.qva")), before);
    QVERIFY(!QFile::exists(path("a.qva")));
    QVERIFY(!QFile::exists(path("nowhere.csv")));
}

void TestInterchangeCommand::exportIsNeverWiderThanItsTest_data() {
    QTest::addColumn<int>("testMode");
    QTest::addColumn<int>("oldOutputMode"); // 0: no file there
    QTest::newRow("a private test") << 0600 << 0;
    QTest::newRow("a test the group reads") << 0640 << 0;
    QTest::newRow("a readable test") << 0644 << 0;
    // The old export's wider mode must not survive the replacement: the result is 0600, not 0644.
    QTest::newRow("a private test over a readable export") << 0600 << 0644;
}

void TestInterchangeCommand::exportIsNeverWiderThanItsTest() {
    QFETCH(int, testMode);
    QFETCH(int, oldOutputMode);
    QVERIFY(TestFiles::writeBytes(
        path("test.qva"), TestFiles::questionFileBytes({{"В", {"1", "2", "3", "4"}, "0"}})));
    // Set explicitly, because the mode of a newly written file depends on the umask of whoever
    // runs the test.
    QCOMPARE(::chmod(QFile::encodeName(path("test.qva")).constData(), mode_t(testMode)), 0);
    QStringList args{"--export", "csv", "test.qva", "out.csv"};
    if (oldOutputMode != 0) {
        QVERIFY(TestFiles::writeBytes(path("out.csv"), "old"));
        QCOMPARE(::chmod(QFile::encodeName(path("out.csv")).constData(), mode_t(oldOutputMode)), 0);
        args << "--force";
    }
    QCOMPARE(editor(args, m_dir->path()).status, 0);
    // umask() can be read only by setting it, so it is set to 0 and restored at once. The child
    // process inherited this same mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path("out.csv")).constData(), &info), 0);
    // The export gets the test's mode less the bits the umask takes away: 0644 under a umask of
    // 027 gives 0640, and 0600 stays 0600 under either 022 or 027.
    QCOMPARE(int(info.st_mode & 0777), testMode & ~int(mask));
}

void TestInterchangeCommand::replacesAnExistingFileOnlyWithForce() {
    // These bytes are no question file, which shows that the refusal rests on the file's existence
    // and not on its content.
    QVERIFY(TestFiles::writeBytes(path("a.qva"), "старое"));
    const Run refused = editor({"--import", bank, "--output", "a.qva"}, m_dir->path());
    QCOMPARE(refused.status, 1);
    // Only the end is compared, so lines reporting on the import may come before the refusal.
    QVERIFY(refused.err.endsWith(
        QStringLiteral("qva-editor: a.qva: файл уже существует; чтобы заменить его, добавьте "
                       "--force\n")));
    QCOMPARE(TestFiles::readBytes(path("a.qva")), QByteArray("старое"));
    QCOMPARE(editor({"--force", "--import", bank, "--output", "a.qva"}, m_dir->path()).status, 0);
    QCOMPARE(FourAnswerColumns::of(ReadQuestionFile(path("a.qva")).test).size(), 4);
}

// Creates a QCoreApplication only, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TestInterchangeCommand)
#include "tst_interchangecommand.moc"
