// The Editor's question store without a window: what a save puts on disk, its backup,
// its failures, and the deletion round trip.

#include "editortestsupport.h"
#include "public.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace EditorTest;
namespace Public = Editor::Public;

class EditorStoreTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void savesAWindowsToolsFileBackToItsBytes();
    void writesUtf8WhenATextDoesNotFitWindows1251();
    void rightAnswersDecodeAndAreScrambledAfreshOnEverySave();
    void backupHoldsThePreviousVersion();
    void questionsWithTheSameTextMergeIntoOneSection();
    void renamedQuestionIsSavedUnderItsNewText();
    void emptyListDeletesTheFileAndKeepsTheBackup();
    void failedSaveKeepsTheFileAndTheSet_data();
    void failedSaveKeepsTheFileAndTheSet();

    void deletionRoundTripRemovesTheSelectedQuestion_data();
    void deletionRoundTripRemovesTheSelectedQuestion();
    void failedDeletionKeepsTheSet_data();
    void failedDeletionKeepsTheSet();
    void plantedLinkAtTheOldScratchNameIsNeverFollowed();
    void withoutTempTheSystemTemporaryFolderServes();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QString tempFolder() const { return path(QStringLiteral("temp")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

Question question(const QString& text, const QString& tag, const QString& right = "0") {
    return {text, {tag + "1", tag + "2", tag + "3", tag + "4"}, right};
}

QString fixture() {
    return QStringLiteral(QVA_TEST_DATA "/windows-tools-cp1251.qva");
}

} // namespace

void EditorStoreTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(tempFolder()));
    qputenv("TEMP", tempFolder().toLocal8Bit());
    Public::NewQuestions();
}

void EditorStoreTest::savesAWindowsToolsFileBackToItsBytes() {
    Public::LoadQuestions(fixture());
    QCOMPARE(Public::Questions.size(), 3);

    const QString saved = path("saved.qva");
    QVERIFY(Public::SaveQuestions(saved, Public::Questions.QuestionNames).ok);

    // Windows-1251, CR LF, keys 0 1 2 3 Ra: only the fresh scrambling differs.
    const Unscrambled original = unscramble(readBytes(fixture()));
    const Unscrambled written = unscramble(readBytes(saved));
    QCOMPARE(written.masked, original.masked);
    QCOMPARE(written.rightAnswers, original.rightAnswers);
}

void EditorStoreTest::writesUtf8WhenATextDoesNotFitWindows1251() {
    const QStringList texts = fillQuestions(
        {{"Иероглиф 中?", {"да", "нет", "", "ё"}, "3"}, {"2+2=?", {"3", "4", "5", "22"}, "1"}});
    const QString saved = path("utf8.qva");
    QVERIFY(Public::SaveQuestions(saved, texts).ok);

    const Unscrambled written = unscramble(readBytes(saved));
    QCOMPARE(written.masked, QByteArray("[Иероглиф 中?]\r\n0=да\r\n1=нет\r\n2=\r\n3=ё\r\nRa=##\r\n"
                                        "[2+2=?]\r\n0=3\r\n1=4\r\n2=5\r\n3=22\r\nRa=##\r\n"));
    QCOMPARE(written.rightAnswers, QList<QByteArray>({"3", "1"}));

    Public::NewQuestions();
    Public::LoadQuestions(saved);
    QCOMPARE(Public::Questions.QuestionNames, texts);
    QCOMPARE(Public::Questions.Answers3.first(), QStringLiteral("ё"));
}

void EditorStoreTest::rightAnswersDecodeAndAreScrambledAfreshOnEverySave() {
    QList<Question> questions;
    QList<QByteArray> digits;
    for (int i = 0; i < 50; ++i) {
        const QByteArray digit = QByteArray::number(i % 4);
        questions.append(question(QStringLiteral("Вопрос %1").arg(i), "о", digit));
        digits.append(digit);
    }
    const QStringList texts = fillQuestions(questions);
    const QString saved = path("fifty.qva");

    QVERIFY(Public::SaveQuestions(saved, texts).ok);
    const Unscrambled first = unscramble(readBytes(saved));
    QVERIFY(Public::SaveQuestions(saved, texts).ok);
    const Unscrambled second = unscramble(readBytes(saved));

    QCOMPARE(first.rightAnswers, digits);
    QCOMPARE(second.rightAnswers, digits);
    QCOMPARE(second.masked, first.masked);
    // Each form repeats with a chance of 1 in 26; all fifty at once never do.
    QVERIFY(first.storedForms != second.storedForms);
}

void EditorStoreTest::backupHoldsThePreviousVersion() {
    const QString file = path("test.qva");
    const QString backup = file + ".bak";

    // A new file keeps whatever backup its name already has.
    QVERIFY(writeBytes(backup, "older backup"));
    const QStringList one = fillQuestions({question("Первый", "а")});
    QVERIFY(Public::SaveQuestions(file, one).ok);
    QCOMPARE(readBytes(backup), QByteArray("older backup"));
    const QByteArray firstVersion = readBytes(file);

    const QStringList two = fillQuestions({question("Первый", "а"), question("Второй", "б")});
    QVERIFY(Public::SaveQuestions(file, two).ok);
    QCOMPARE(readBytes(backup), firstVersion);
    const QByteArray secondVersion = readBytes(file);

    QVERIFY(Public::SaveQuestions(file, two).ok);
    QCOMPARE(readBytes(backup), secondVersion);
}

void EditorStoreTest::questionsWithTheSameTextMergeIntoOneSection() {
    const QStringList texts = fillQuestions(
        {question("Тот же", "а", "1"), question("Другой", "в"), question("Тот же", "б", "2")});
    const QString saved = path("same.qva");
    QVERIFY(Public::SaveQuestions(saved, texts).ok);

    Public::LoadQuestions(saved);
    QCOMPARE(Public::Questions.QuestionNames, QStringList({"Тот же", "Другой"}));
    QCOMPARE(Public::Questions.Answers0, QStringList({"б1", "в1"}));
    QCOMPARE(Public::Questions.RightAnswers, QStringList({"2", "0"}));
}

void EditorStoreTest::renamedQuestionIsSavedUnderItsNewText() {
    fillQuestions({question("Старый текст", "а", "3")});
    const QString saved = path("renamed.qva");
    QVERIFY(Public::SaveQuestions(saved, {"Новый текст"}).ok);

    Public::LoadQuestions(saved);
    QCOMPARE(Public::Questions.QuestionNames, QStringList({"Новый текст"}));
    QCOMPARE(Public::Questions.Answers0, QStringList({"а1"}));
    QCOMPARE(Public::Questions.RightAnswers, QStringList({"3"}));
}

void EditorStoreTest::emptyListDeletesTheFileAndKeepsTheBackup() {
    const QString file = path("emptied.qva");
    QVERIFY(QFile::copy(fixture(), file));

    Public::NewQuestions();
    QVERIFY(Public::SaveQuestions(file, {}).ok);
    QVERIFY(!QFileInfo::exists(file));
    QCOMPARE(readBytes(file + ".bak"), readBytes(fixture()));
}

void EditorStoreTest::failedSaveKeepsTheFileAndTheSet_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("fileSizeLimit"); // 0: none
    QTest::newRow("parent is a regular file") << "plain-file/test.qva" << 0;
    QTest::newRow("target is a folder") << "folder.qva" << 0;
    QTest::newRow("disk full") << "existing.qva" << 200;
}

void EditorStoreTest::failedSaveKeepsTheFileAndTheSet() {
    QFETCH(QString, target);
    QFETCH(int, fileSizeLimit);
    QVERIFY(writeBytes(path("plain-file"), "not a folder"));
    QVERIFY(QDir().mkpath(path("folder.qva")));
    QVERIFY(QFile::copy(fixture(), path("existing.qva")));
    const QString file = path(target);
    const QByteArray before = readBytes(file);

    QList<Question> many;
    for (int i = 0; i < 20; ++i)
        many.append(question(QStringLiteral("Длинный вопрос номер %1").arg(i), "ответ"));
    const QStringList texts = fillQuestions(many);
    const QuestionSet set = Public::Questions;

    Public::Outcome outcome;
    {
        std::optional<FileSizeLimit> limit;
        if (fileSizeLimit > 0)
            limit.emplace(fileSizeLimit);
        outcome = Public::SaveQuestions(file, texts);
    }
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.errorString.contains(QDir::toNativeSeparators(file)),
             qPrintable(outcome.errorString));
    QCOMPARE(readBytes(file), before);
    QCOMPARE(QFileInfo(path("folder.qva")).isDir(), true);
    QCOMPARE(Public::Questions.QuestionNames, set.QuestionNames);
    QCOMPARE(Public::Questions.Answers3, set.Answers3);
}

void EditorStoreTest::deletionRoundTripRemovesTheSelectedQuestion_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("first") << QStringList{"A", "B", "C"} << 0 << QStringList{"B", "C"};
    QTest::newRow("middle") << QStringList{"A", "B", "C"} << 1 << QStringList{"A", "C"};
    QTest::newRow("last") << QStringList{"A", "B", "C"} << 2 << QStringList{"A", "B"};
    QTest::newRow("only") << QStringList{"A"} << 0 << QStringList{};
    QTest::newRow("one of two with the same text takes both")
        << QStringList{"A", "B", "A"} << 0 << QStringList{"B"};
    QTest::newRow("nothing selected still merges same texts")
        << QStringList{"A", "B", "A"} << -1 << QStringList{"A", "B"};
    QTest::newRow("empty list") << QStringList{} << -1 << QStringList{};
}

void EditorStoreTest::deletionRoundTripRemovesTheSelectedQuestion() {
    QFETCH(QStringList, texts);
    QFETCH(int, selected);
    QFETCH(QStringList, left);
    QList<Question> questions;
    for (int i = 0; i < texts.size(); ++i)
        questions.append(question(texts[i], QString::number(i) + "-", QString::number(i % 4)));
    fillQuestions(questions);

    QVERIFY(Public::DeleteQuestion(texts, selected).ok);
    QCOMPARE(Public::Questions.QuestionNames, left);
    for (int i = 0; i < left.size(); ++i) {
        // The values of the last question of each text win.
        const int source = int(texts.lastIndexOf(left[i]));
        QCOMPARE(Public::Questions.Answers2[i], QString::number(source) + "-3");
        QCOMPARE(Public::Questions.RightAnswers[i], QString::number(source % 4));
    }
    QCOMPARE(QDir(tempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void EditorStoreTest::failedDeletionKeepsTheSet_data() {
    QTest::addColumn<QString>("temp");
    QTest::addColumn<int>("fileSizeLimit");
    QTest::newRow("TEMP is a regular file") << "plain-file" << 0;
    QTest::newRow("TEMP does not exist") << "missing" << 0;
    QTest::newRow("disk full") << "temp" << 100;
}

void EditorStoreTest::failedDeletionKeepsTheSet() {
    QFETCH(QString, temp);
    QFETCH(int, fileSizeLimit);
    QVERIFY(writeBytes(path("plain-file"), "not a folder"));
    qputenv("TEMP", path(temp).toLocal8Bit());
    const QStringList texts = fillQuestions(
        {question("Первый вопрос", "а"), question("Второй вопрос", "б"), question("Третий", "в")});
    const QuestionSet set = Public::Questions;

    Public::Outcome outcome;
    {
        std::optional<FileSizeLimit> limit;
        if (fileSizeLimit > 0)
            limit.emplace(fileSizeLimit);
        outcome = Public::DeleteQuestion(texts, 1);
    }
    QVERIFY(!outcome.ok);
    QVERIFY(!outcome.errorString.isEmpty());
    QCOMPARE(Public::Questions.QuestionNames, set.QuestionNames);
    QCOMPARE(Public::Questions.Answers1, set.Answers1);
    QCOMPARE(Public::Questions.RightAnswers, set.RightAnswers);
}

void EditorStoreTest::plantedLinkAtTheOldScratchNameIsNeverFollowed() {
    const QString victim = path("victim.qva");
    QVERIFY(writeBytes(victim, "the victim's own file"));
    const QString planted = QDir(tempFolder()).filePath("Temp.QVA");
    QVERIFY(QFile::link(victim, planted));

    const QStringList texts = fillQuestions({question("A", "а"), question("B", "б")});
    QVERIFY(Public::DeleteQuestion(texts, 0).ok);

    QCOMPARE(Public::Questions.QuestionNames, QStringList({"B"}));
    QCOMPARE(readBytes(victim), QByteArray("the victim's own file"));
    QCOMPARE(QFileInfo(planted).symLinkTarget(), victim);
    QCOMPARE(QDir(tempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList({"Temp.QVA"}));
}

void EditorStoreTest::withoutTempTheSystemTemporaryFolderServes() {
    const QString system = path("system-temp");
    QVERIFY(QDir().mkpath(system));
    QVERIFY(writeBytes(path("plain-file"), "not a folder"));
    qunsetenv("TEMP");
    const bool hadTmpDir = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray savedTmpDir = qgetenv("TMPDIR");
    const QStringList texts = fillQuestions({question("A", "а"), question("B", "б")});

    // QDir::tempPath() follows TMPDIR here: a file in its place makes the trip fail.
    qputenv("TMPDIR", path("plain-file").toLocal8Bit());
    const bool okWithoutFolder = Public::DeleteQuestion(texts, 1).ok;
    qputenv("TMPDIR", system.toLocal8Bit());
    const bool ok = Public::DeleteQuestion(texts, 1).ok;
    hadTmpDir ? qputenv("TMPDIR", savedTmpDir) : qunsetenv("TMPDIR");

    QVERIFY(!okWithoutFolder);
    QVERIFY(ok);
    QCOMPARE(Public::Questions.QuestionNames, QStringList({"A"}));
    QCOMPARE(QDir(system).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(EditorStoreTest)
#include "tst_editorstore.moc"
