// The Editor's question store without a window: what a save puts on disk, its backup,
// its failures, and the deletion round trip.

#include "atomicfile.h"
#include "backup.h"
#include "editortestsupport.h"
#include "filestore.h"
#include "scratchfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace EditorTest;
namespace FileStore = Editor::FileStore;

// Calls SaveQuestions and DeleteQuestion of FileStore directly and judges them by the bytes,
// links, modes and folders they leave on disk. Each test gets a fresh folder and a TEMP inside it.
// To watch or kill a save midway, tests replace the function pointers in AtomicFile::detail and
// FileStore::detail; these belong to the whole process, so a test either sets them in a forked
// child or puts them back itself.
class EditorStoreTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void savesAWindowsToolsFileBackToItsBytes();
    void writesUtf8WhenATextDoesNotFitWindows1251();
    void rightAnswersDecodeAndAreScrambledAfreshOnEverySave();
    void backupHoldsThePreviousVersion();
    void backupMayBeReadByNoOneTheFileDoesNotAllow_data();
    void backupMayBeReadByNoOneTheFileDoesNotAllow();
    void linkPlantedAtTheBackupIsReplacedNotFollowed_data();
    void linkPlantedAtTheBackupIsReplacedNotFollowed();
    void questionsWithTheSameTextMergeIntoOneSection();
    void renamedQuestionIsSavedUnderItsNewText();
    void emptyListDeletesTheFileAndKeepsTheBackup();
    void failedSaveKeepsTheFileAndTheSet_data();
    void failedSaveKeepsTheFileAndTheSet();
    void aWholeBackupSurvivesAKillAtEveryStep();
    void backupThatCannotBeMadeLeavesTheChoiceToTheCaller_data();
    void backupThatCannotBeMadeLeavesTheChoiceToTheCaller();
    void questionsWithoutTextAreLeftOut();

    void deletionRoundTripRemovesTheSelectedQuestion_data();
    void deletionRoundTripRemovesTheSelectedQuestion();
    void failedDeletionKeepsTheSet_data();
    void failedDeletionKeepsTheSet();
    void plantedLinkAtTheOldScratchNameIsNeverFollowed();
    void withoutTempTheSystemTemporaryFolderServes();
    void onlyAbandonedScratchFoldersAreRemoved();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QString tempFolder() const { return path(QStringLiteral("temp")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// The tag marks whose answers these are: "а" gives а1, а2, а3 and а4, so a value read back names
// its question and its place. Places count from 1 in the tag but from 0 in the set and in the
// right answer: right answer "2" of this question is а3.
FileQuestion question(const QString& text, const QString& tag, const QString& right = "0") {
    return {text, {tag + "1", tag + "2", tag + "3", tag + "4"}, right};
}

QString fixture() {
    return QStringLiteral(QVA_TEST_DATA "/windows-tools-cp1251.qva");
}

// Every text of a set, in one list, to compare sets whole.
QStringList everything(const FourAnswerColumns& set) {
    QStringList all = set.QuestionNames;
    for (int slot = 0; slot < 4; ++slot)
        all += set.answers(slot);
    return all + set.RightAnswers;
}

// A forked child that kills itself at the n-th step of a save it runs: the flushes of
// the files and folders, and the points between the save's own steps.
namespace killed {
// -1 never comes up, since the count below starts at 0: with it no step kills.
int at = -1;
// Steps passed so far. The parent never counts, so each forked child begins with its own copy at
// 0.
int reached = 0;
// Compares first and counts after, so with 0 the very first step kills. SIGKILL cannot be caught:
// no destructor or cleanup runs, as in a sudden death of the program.
void step() {
    if (reached++ == at)
        ::raise(SIGKILL);
}
// The step comes before the flush: a child killed here leaves its flush undone.
int dataSync(int fd) {
    step();
    return ::fdatasync(fd);
}
int folderSync(int fd) {
    step();
    return ::fsync(fd);
}
void saveStep(FileStore::detail::SaveStep) {
    step();
}
} // namespace killed

// Runs the function in a forked child; true when the child was killed, false when it
// ended by itself (with status 0, else the test fails).
bool runInChildKilledAt(int step, const std::function<bool()>& work) {
    // The child is a copy of the whole process: what it changes in memory, the hooks included, is
    // lost with it, and only its files remain for the parent to look at.
    const pid_t child = ::fork();
    if (child == 0) {
        // Set only here, after the fork, so that the parent's own saves keep the real functions.
        // The child leaves by _exit, which skips the exit handlers and static destructors
        // inherited from the parent; only 0 or 1 comes back.
        killed::at = step;
        AtomicFile::detail::dataSync = killed::dataSync;
        AtomicFile::detail::folderSync = killed::folderSync;
        FileStore::detail::saveStepReached = killed::saveStep;
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Any other signal is a crash and falls through to qFatal, as does a child whose work returned
    // false.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return true;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("the child ended with status %d", status);
    return false;
}

} // namespace

void EditorStoreTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A subfolder of its own, apart from the files the tests save, so that a test can list it and
    // expect nothing left. TEMP is set again before each test, which also undoes a test that
    // changed or removed it.
    QVERIFY(QDir().mkpath(tempFolder()));
    qputenv("TEMP", tempFolder().toLocal8Bit());
}

void EditorStoreTest::savesAWindowsToolsFileBackToItsBytes() {
    const QList<Question> read = ReadQuestionFile(fixture()).test.questions;
    QCOMPARE(read.size(), 3);

    const QString saved = path("saved.qva");
    QVERIFY(FileStore::SaveQuestions(saved, read).written());

    // Windows-1251, CR LF, keys 0 1 2 3 Ra: only the fresh scrambling differs.
    const Unscrambled original = unscramble(readBytes(fixture()));
    // Unscrambling splits the file in two: masked has ## where the right answers stood,
    // rightAnswers holds them decoded. Comparing masked covers the encoding, line ends and order
    // of keys at once.
    const Unscrambled written = unscramble(readBytes(saved));
    QCOMPARE(written.masked, original.masked);
    QCOMPARE(written.rightAnswers, original.rightAnswers);
}

void EditorStoreTest::writesUtf8WhenATextDoesNotFitWindows1251() {
    // The Chinese character has no place in Windows-1251, so the whole file must change encoding.
    // The empty third answer shows that its key is still written, as "2=".
    const QList<Question> questions = questionsOf(
        {{"Иероглиф 中?", {"да", "нет", "", "ё"}, "3"}, {"2+2=?", {"3", "4", "5", "22"}, "1"}});
    const QString saved = path("utf8.qva");
    QVERIFY(FileStore::SaveQuestions(saved, questions).written());

    const Unscrambled written = unscramble(readBytes(saved));
    // The expected bytes begin with the bracket, so no byte order mark may come before it.
    QCOMPARE(written.masked, QByteArray("[Иероглиф 中?]\r\n0=да\r\n1=нет\r\n2=\r\n3=ё\r\nRa=##\r\n"
                                        "[2+2=?]\r\n0=3\r\n1=4\r\n2=5\r\n3=22\r\nRa=##\r\n"));
    QCOMPARE(written.rightAnswers, QList<QByteArray>({"3", "1"}));

    const FourAnswerColumns read = readBack(saved);
    QCOMPARE(read.QuestionNames, textsOf(questions));
    QCOMPARE(read.Answers3.first(), QStringLiteral("ё"));
}

void EditorStoreTest::rightAnswersDecodeAndAreScrambledAfreshOnEverySave() {
    QList<FileQuestion> questions;
    QList<QByteArray> digits;
    for (int i = 0; i < 50; ++i) {
        const QByteArray digit = QByteArray::number(i % 4);
        questions.append(question(QStringLiteral("Вопрос %1").arg(i), "о", digit));
        digits.append(digit);
    }
    const QList<Question> written = questionsOf(questions);
    const QString saved = path("fifty.qva");

    QVERIFY(FileStore::SaveQuestions(saved, written).written());
    const Unscrambled first = unscramble(readBytes(saved));
    QVERIFY(FileStore::SaveQuestions(saved, written).written());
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
    const QList<Question> one = questionsOf({question("Первый", "а")});
    QVERIFY(FileStore::SaveQuestions(file, one).written());
    QCOMPARE(readBytes(backup), QByteArray("older backup"));
    const QByteArray firstVersion = readBytes(file);

    const QList<Question> two = questionsOf({question("Первый", "а"), question("Второй", "б")});
    QVERIFY(FileStore::SaveQuestions(file, two).written());
    QCOMPARE(readBytes(backup), firstVersion);
    const QByteArray secondVersion = readBytes(file);

    // The questions are the same as last time, yet the backup must move on to the second version:
    // a save without changes still makes one.
    QVERIFY(FileStore::SaveQuestions(file, two).written());
    QCOMPARE(readBytes(backup), secondVersion);
}

namespace {

struct stat statusOf(const QString& path) {
    // Zeroed first, so a path that is not there reads as mode 0 rather than as leftover memory.
    // lstat looks at a link itself, never at its target.
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// The permission bits of every file flushed during a save, as they are at the flush:
// before its rename into place.
QList<mode_t> flushedModes;
int recordingDataSync(int fd) {
    struct stat status {};
    ::fstat(fd, &status);
    // Asked of the open descriptor, so it holds whatever name the file has at this point; 0777
    // drops the file type bits.
    flushedModes.append(status.st_mode & 0777);
    return ::fdatasync(fd);
}

} // namespace

void EditorStoreTest::backupMayBeReadByNoOneTheFileDoesNotAllow_data() {
    QTest::addColumn<uint>("mode");
    QTest::newRow("the teacher's alone") << 0600u;
    QTest::newRow("the teacher's group may read") << 0640u;
    QTest::newRow("others may read, the group may not") << 0604u;
}

// The umask would make a new file readable by every student: the backup takes the
// file's own bits instead, already while it is written, and its group.
void EditorStoreTest::backupMayBeReadByNoOneTheFileDoesNotAllow() {
    QFETCH(uint, mode);
    const QString file = path("test.qva");
    QVERIFY(FileStore::SaveQuestions(file, questionsOf({question("Первый", "а")})).written());
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode), 0);
    const bool root = ::geteuid() == 0;
    // Root can hand the file to a group that a new file would not normally get by itself, which
    // gives the group check below something to tell. Anyone else keeps the present group, and the
    // chown changes nothing; uid_t(-1) leaves the owner alone.
    const gid_t group = root ? 65534 : statusOf(file).st_gid; // root may give any group
    QCOMPARE(::chown(QFile::encodeName(file).constData(), uid_t(-1), group), 0);

    // With 022 a file created with mode 0666 comes out as 0644, which is none of the three modes
    // in the table, so a backup made in the ordinary way would fail in every row.
    const mode_t savedMask = ::umask(022);
    flushedModes.clear();
    AtomicFile::detail::dataSync = recordingDataSync;
    // Kept in a variable and not checked at once: a failing QVERIFY returns from the test, and the
    // hook and umask would then stay changed for the tests after it.
    const bool written =
        FileStore::SaveQuestions(file, questionsOf({question("Второй", "б")})).written();
    AtomicFile::detail::dataSync = ::fdatasync;
    ::umask(savedMask);
    QVERIFY(written);

    const struct stat backup = statusOf(Editor::BackupPath(file));
    QCOMPARE(uint(backup.st_mode & 0777), mode);
    QCOMPARE(backup.st_gid, group);
    QVERIFY(!flushedModes.isEmpty());
    QCOMPARE(uint(flushedModes.first()), mode); // the backup is flushed before the file
}

void EditorStoreTest::linkPlantedAtTheBackupIsReplacedNotFollowed_data() {
    QTest::addColumn<bool>("dangling");
    QTest::newRow("a link to another file") << false;
    QTest::newRow("a dangling link") << true;
}

// Whoever may write the folder could point the backup at a file of the teacher's: the
// save puts a file of its own in the link's place and leaves the target alone. The
// question file itself is still saved through a link, where the teacher keeps it.
void EditorStoreTest::linkPlantedAtTheBackupIsReplacedNotFollowed() {
    QFETCH(bool, dangling);
    QVERIFY(QDir().mkpath(path("real")));
    const QString real = path("real/test.qva");
    QVERIFY(FileStore::SaveQuestions(real, questionsOf({question("Первый", "а")})).written());
    const QByteArray firstVersion = readBytes(real);
    // The backup's name is made from the path given to the save, so it lies beside this link and
    // not in the real folder.
    const QString file = path("test.qva");
    QVERIFY(QFile::link(real, file));

    const QString target = path("victim.txt");
    if (!dangling)
        QVERIFY(writeBytes(target, "the teacher's other file"));
    const QString backup = Editor::BackupPath(file);
    QVERIFY(QFile::link(target, backup));

    const QList<Question> next = questionsOf({question("Второй", "б")});
    QVERIFY(FileStore::SaveQuestions(file, next).written());
    QCOMPARE(readBytes(backup), firstVersion);
    QVERIFY(!QFileInfo(backup).isSymLink());
    // Writing through a dangling link would have created its target, so here its absence is the
    // proof.
    if (dangling)
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(readBytes(target), QByteArray("the teacher's other file"));
    QVERIFY(QFileInfo(file).isSymLink());
    QCOMPARE(readBack(real).QuestionNames, textsOf(next));
}

void EditorStoreTest::questionsWithTheSameTextMergeIntoOneSection() {
    // Questions with one text share a section: it stands where the first one stood but holds the
    // values of the last. So "Тот же" comes before "Другой", with б1 and right answer 2 in place
    // of а1 and 1.
    const QList<Question> texts = questionsOf(
        {question("Тот же", "а", "1"), question("Другой", "в"), question("Тот же", "б", "2")});
    const QString saved = path("same.qva");
    QVERIFY(FileStore::SaveQuestions(saved, texts).written());

    const FourAnswerColumns read = readBack(saved);
    QCOMPARE(read.QuestionNames, QStringList({"Тот же", "Другой"}));
    QCOMPARE(read.Answers0, QStringList({"б1", "в1"}));
    QCOMPARE(read.RightAnswers, QStringList({"2", "0"}));
}

void EditorStoreTest::renamedQuestionIsSavedUnderItsNewText() {
    QList<Question> questions = questionsOf({question("Старый текст", "а", "3")});
    questions[0].text = QStringLiteral("Новый текст");
    const QString saved = path("renamed.qva");
    QVERIFY(FileStore::SaveQuestions(saved, questions).written());

    const FourAnswerColumns read = readBack(saved);
    QCOMPARE(read.QuestionNames, QStringList({"Новый текст"}));
    QCOMPARE(read.Answers0, QStringList({"а1"}));
    QCOMPARE(read.RightAnswers, QStringList({"3"}));
}

void EditorStoreTest::emptyListDeletesTheFileAndKeepsTheBackup() {
    const QString file = path("emptied.qva");
    QVERIFY(QFile::copy(fixture(), file));

    // No file is what stands for an empty set: the save removes it, still counts as written, and
    // leaves the last version in the backup.
    QVERIFY(FileStore::SaveQuestions(file, {}).written());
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

    QList<FileQuestion> many;
    for (int i = 0; i < 20; ++i)
        many.append(question(QStringLiteral("Длинный вопрос номер %1").arg(i), "ответ"));
    const QList<Question> texts = questionsOf(many);
    const FourAnswerColumns set = FourAnswerColumns::of(texts);

    FileStore::SaveOutcome outcome;
    {
        // Empty unless the row asks for a limit. It ends with this block, before the checks touch
        // any file.
        std::optional<FileSizeLimit> limit;
        if (fileSizeLimit > 0)
            limit.emplace(fileSizeLimit);
        outcome = FileStore::SaveQuestions(file, texts);
    }
    QVERIFY(!outcome.written());
    // Declined is for a caller who chose not to go on; a write that failed must come back as an
    // error, with the path of the question file.
    QVERIFY(!outcome.declined);
    QCOMPARE(outcome.error.path, file);
    QCOMPARE(readBytes(file), before);
    QCOMPARE(QFileInfo(path("folder.qva")).isDir(), true);
    QCOMPARE(FourAnswerColumns::of(texts).QuestionNames, set.QuestionNames);
    QCOMPARE(FourAnswerColumns::of(texts).Answers3, set.Answers3);
}

void EditorStoreTest::deletionRoundTripRemovesTheSelectedQuestion_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("first") << QStringList{"A", "B", "C"} << 0 << QStringList{"B", "C"};
    QTest::newRow("middle") << QStringList{"A", "B", "C"} << 1 << QStringList{"A", "C"};
    QTest::newRow("last") << QStringList{"A", "B", "C"} << 2 << QStringList{"A", "B"};
    QTest::newRow("only") << QStringList{"A"} << 0 << QStringList{};
    // Deleting by place becomes deleting by text, as the two A's merge into one section: index 0
    // takes both and leaves only B.
    QTest::newRow("one of two with the same text takes both")
        << QStringList{"A", "B", "A"} << 0 << QStringList{"B"};
    // -1 selects nothing, yet the trip through a file still merges: A, B, A comes back as A, B.
    QTest::newRow("nothing selected still merges same texts")
        << QStringList{"A", "B", "A"} << -1 << QStringList{"A", "B"};
    QTest::newRow("empty list") << QStringList{} << -1 << QStringList{};
}

void EditorStoreTest::deletionRoundTripRemovesTheSelectedQuestion() {
    QFETCH(QStringList, texts);
    QFETCH(int, selected);
    QFETCH(QStringList, left);
    QList<FileQuestion> questions;
    for (int i = 0; i < texts.size(); ++i)
        questions.append(question(texts[i], QString::number(i) + "-", QString::number(i % 4)));

    const QuestionFileRead read = FileStore::DeleteQuestion(questionsOf(questions), selected);
    QVERIFY(!read.error.failed());
    const FourAnswerColumns kept = FourAnswerColumns::of(read.test);
    QCOMPARE(kept.QuestionNames, left);
    for (int i = 0; i < left.size(); ++i) {
        // The values of the last question of each text win.
        const int source = int(texts.lastIndexOf(left[i]));
        // The tag is the question's number. For A, B, A with nothing selected, A's last place is
        // 2, so its third answer must be "2-3" and its right answer 2.
        QCOMPARE(kept.Answers2[i], QString::number(source) + "-3");
        QCOMPARE(kept.RightAnswers[i], QString::number(source % 4));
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
    // Replaces the folder set by init; "missing" is never created, and "temp" is the real one,
    // where only the size limit gets in the way.
    qputenv("TEMP", path(temp).toLocal8Bit());
    const QList<Question> texts = questionsOf(
        {question("Первый вопрос", "а"), question("Второй вопрос", "б"), question("Третий", "в")});

    QuestionFileRead outcome;
    {
        std::optional<FileSizeLimit> limit;
        if (fileSizeLimit > 0)
            limit.emplace(fileSizeLimit);
        outcome = FileStore::DeleteQuestion(texts, 1);
    }
    // The caller's questions stay as they were: the failed trip gives none to take.
    QVERIFY(outcome.error.failed());
    QCOMPARE(outcome.test.size(), 0);
}

void EditorStoreTest::plantedLinkAtTheOldScratchNameIsNeverFollowed() {
    const QString victim = path("victim.qva");
    QVERIFY(writeBytes(victim, "the victim's own file"));
    const QString planted = QDir(tempFolder()).filePath("Temp.QVA");
    QVERIFY(QFile::link(victim, planted));

    const QList<Question> texts = questionsOf({question("A", "а"), question("B", "б")});
    const QuestionFileRead read = FileStore::DeleteQuestion(texts, 0);
    QVERIFY(!read.error.failed());

    QCOMPARE(FourAnswerColumns::of(read.test).QuestionNames, QStringList({"B"}));
    QCOMPARE(readBytes(victim), QByteArray("the victim's own file"));
    QCOMPARE(QFileInfo(planted).symLinkTarget(), victim);
    // The link is the one thing left: the deletion's own files are gone.
    QCOMPARE(QDir(tempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList({"Temp.QVA"}));
}

void EditorStoreTest::withoutTempTheSystemTemporaryFolderServes() {
    const QString system = path("system-temp");
    QVERIFY(QDir().mkpath(system));
    QVERIFY(writeBytes(path("plain-file"), "not a folder"));
    qunsetenv("TEMP");
    // init sets TEMP again for the next test, but TMPDIR is this test's to put back, to its old
    // value or to not being set at all.
    const bool hadTmpDir = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray savedTmpDir = qgetenv("TMPDIR");
    const QList<Question> texts = questionsOf({question("A", "а"), question("B", "б")});

    // QDir::tempPath() follows TMPDIR here: a file in its place makes the trip fail.
    qputenv("TMPDIR", path("plain-file").toLocal8Bit());
    // The results are kept until TMPDIR is restored, as a failing QVERIFY would return before
    // that. This first call must fail: it proves that the folder named by TMPDIR is really used.
    const bool okWithoutFolder = !FileStore::DeleteQuestion(texts, 1).error.failed();
    qputenv("TMPDIR", system.toLocal8Bit());
    const QuestionFileRead read = FileStore::DeleteQuestion(texts, 1);
    const bool ok = !read.error.failed();
    hadTmpDir ? qputenv("TMPDIR", savedTmpDir) : qunsetenv("TMPDIR");

    QVERIFY(!okWithoutFolder);
    QVERIFY(ok);
    QCOMPARE(FourAnswerColumns::of(read.test).QuestionNames, QStringList({"A"}));
    QCOMPARE(QDir(system).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void EditorStoreTest::aWholeBackupSurvivesAKillAtEveryStep() {
    const QString file = path("test.qva");
    const QString backup = Editor::BackupPath(file);
    // Three generations with different contents: older ends up in the backup, old in the file, and
    // next is what the children try to save. So each state found on disk can be told apart.
    const QList<Question> older = questionsOf({question("Самый старый", "а", "1")});
    QVERIFY(FileStore::SaveQuestions(file, older).written());
    const QList<Question> old = questionsOf({question("Старый", "б", "2"), question("Ещё", "в")});
    const FourAnswerColumns oldSet = FourAnswerColumns::of(old);
    QVERIFY(FileStore::SaveQuestions(file, old).written());
    const QByteArray oldBytes = readBytes(file);
    const QByteArray olderBytes = readBytes(backup);
    const QList<Question> next = questionsOf({question("Новый", "г", "3")});
    const FourAnswerColumns nextSet = FourAnswerColumns::of(next);

    int kills = 0;
    // Step 0 dies at the first step, step 1 at the second, and so on, until a child gets through
    // the whole save; the loop finds the number of steps by itself.
    for (int step = 0;; ++step) {
        QVERIFY2(step < 50, "the save never ended by itself");
        // The child before may have changed both files, so each child starts from the same two
        // generations.
        QVERIFY(writeBytes(file, oldBytes));
        QVERIFY(writeBytes(backup, olderBytes));
        const bool wasKilled = runInChildKilledAt(
            step, [&] { return FileStore::SaveQuestions(file, next).written(); });
        kills += wasKilled ? 1 : 0;

        // The file is the old one or the new one, whole; the backup is a whole generation.
        const QStringList onDisk = everything(readBack(file));
        // The file is compared by its questions, because the new one is scrambled afresh in the
        // child and its bytes cannot be foretold; the backup is a copy and is compared by bytes.
        QVERIFY2(onDisk == everything(oldSet) || onDisk == everything(nextSet),
                 qPrintable(QStringLiteral("killed at step %1").arg(step)));
        const QByteArray backedUp = readBytes(backup);
        QVERIFY2(backedUp == oldBytes || backedUp == olderBytes,
                 qPrintable(QStringLiteral("killed at step %1").arg(step)));
        if (!wasKilled) {
            QCOMPARE(onDisk, everything(nextSet));
            QCOMPARE(backedUp, oldBytes);
            break;
        }
    }
    // Each file's two flushes (its data, then its folder) and the save's own two steps.
    QVERIFY2(kills >= 6, qPrintable(QString::number(kills)));
}

void EditorStoreTest::backupThatCannotBeMadeLeavesTheChoiceToTheCaller_data() {
    QTest::addColumn<bool>("backupIsAFolder"); // else a file-size limit stops its copy
    QTest::addColumn<bool>("saveWithout");
    QTest::newRow("a folder in its place, saved without") << true << true;
    QTest::newRow("a folder in its place, declined") << true << false;
    QTest::newRow("the file-size limit, saved without") << false << true;
    QTest::newRow("the file-size limit, declined") << false << false;
}

void EditorStoreTest::backupThatCannotBeMadeLeavesTheChoiceToTheCaller() {
    QFETCH(bool, backupIsAFolder);
    QFETCH(bool, saveWithout);
    const QString file = path("test.qva");
    const QString backup = Editor::BackupPath(file);
    QList<FileQuestion> many;
    for (int i = 0; i < 40; ++i)
        many.append(question(QStringLiteral("Длинный вопрос номер %1").arg(i), "ответ"));
    QVERIFY(FileStore::SaveQuestions(file, questionsOf(many)).written());
    const QByteArray before = readBytes(file);
    if (backupIsAFolder)
        QVERIFY(QDir().mkpath(backup));
    const QList<Question> small = questionsOf({question("Один", "а")});

    FileError asked;
    FileStore::SaveOutcome outcome;
    {
        std::optional<FileSizeLimit> limit;
        if (!backupIsAFolder)
            limit.emplace(before.size() / 2); // the small file fits, its backup does not
        // The third argument is called when the backup fails: it gets the error, and its answer
        // decides whether the save goes on without one.
        outcome = FileStore::SaveQuestions(file, small, [&](const FileError& error) {
            asked = error;
            return saveWithout;
        });
    }
    QVERIFY(asked.failed());
    QCOMPARE(asked.path, backup);
    QCOMPARE(outcome.declined, !saveWithout);
    QCOMPARE(outcome.written(), saveWithout);
    if (saveWithout)
        QCOMPARE(readBack(file).QuestionNames, textsOf(small));
    else
        QCOMPARE(readBytes(file), before);
    if (backupIsAFolder)
        QVERIFY(QFileInfo(backup).isDir());
    else
        QVERIFY(!QFileInfo::exists(backup)); // no cut copy is left in its place
}

void EditorStoreTest::questionsWithoutTextAreLeftOut() {
    // Two blanks count as no text, just like the empty string. Latin tags let the raw bytes be
    // searched whichever of the two encodings is used.
    const QList<Question> texts = questionsOf({question("Первый", "a"), question("  ", "b"),
                                               question("", "c"), question("Второй", "d", "2")});
    const QString file = path("test.qva");
    QVERIFY(FileStore::SaveQuestions(file, texts).written());
    const QByteArray bytes = readBytes(file);
    // Looks at the raw bytes: reading the file back might pass over an empty section without a
    // word.
    QVERIFY2(!bytes.contains("[]") && !bytes.contains("b1") && !bytes.contains("c1"),
             bytes.constData());
    const FourAnswerColumns read = readBack(file);
    QCOMPARE(read.QuestionNames, QStringList({"Первый", "Второй"}));
    QCOMPARE(read.Answers0, QStringList({"a1", "d1"}));
    QCOMPARE(read.RightAnswers, QStringList({"0", "2"}));
}

void EditorStoreTest::onlyAbandonedScratchFoldersAreRemoved() {
    const QDir temp(tempFolder());
    const QString victim = path("victim.qva");
    QVERIFY(writeBytes(victim, "the user's own file"));

    // An Editor killed in the middle of a deletion leaves its folder behind.
    const bool childWasKilled = runInChildKilledAt(-1, [&] {
        // With -1 no step kills; the child raises SIGKILL itself while the folder object is alive,
        // so its destructor never runs and the folder stays.
        Editor::ScratchFolder folder(tempFolder());
        writeBytes(folder.filePath("Temp.QVA"), "[q]\r\n");
        // When the folder is removed, this link must go as a link, leaving the file it leads to.
        QFile::link(victim, folder.filePath("link-to-victim"));
        ::raise(SIGKILL);
        return false;
    });
    QVERIFY(childWasKilled);
    QCOMPARE(temp.entryList({"qva-editor-*"}, QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

    // Held by this living process until the test ends, so it must not count as abandoned.
    const Editor::ScratchFolder inUse(tempFolder());
    QVERIFY(!inUse.error().failed());
    QVERIFY(temp.mkdir("qva-editor-not-set-up-yet")); // no lock file yet
    // Without the prefix, so not the Editor's, even with something named lock in it.
    QVERIFY(temp.mkpath("someone-else/lock"));
    // A link of our prefix to a folder that looks abandoned is not followed.
    QVERIFY(QDir().mkpath(path("outside")));
    QVERIFY(writeBytes(path("outside/lock"), ""));
    QVERIFY(writeBytes(path("outside/keep.qva"), "kept"));
    QVERIFY(QFile::link(path("outside"), temp.filePath("qva-editor-link")));
    // Giving a folder to another user takes root's rights, so this case is tested only when run as
    // root.
    const bool root = ::geteuid() == 0;
    if (root) { // another user's folder, even an abandoned one, is not ours to remove
        QVERIFY(temp.mkdir("qva-editor-foreign"));
        QVERIFY(writeBytes(temp.filePath("qva-editor-foreign/lock"), ""));
        QCOMPARE(
            ::chown(QFile::encodeName(temp.filePath("qva-editor-foreign")).constData(), 4321, 4321),
            0);
    }
    // Taken before the removal, with the abandoned folder still in it; that is why one less is
    // expected afterwards.
    const QStringList kept = temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    QCOMPARE(Editor::RemoveAbandonedScratchFolders(tempFolder()), 1);
    QCOMPARE(temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(),
             kept.size() - 1);
    QVERIFY(QFileInfo::exists(inUse.filePath("lock")));
    QVERIFY(QFileInfo(temp.filePath("qva-editor-link")).isSymLink());
    QCOMPARE(readBytes(path("outside/keep.qva")), QByteArray("kept"));
    QCOMPARE(readBytes(victim), QByteArray("the user's own file"));
    if (root)
        QVERIFY(QFileInfo::exists(temp.filePath("qva-editor-foreign/lock")));
}

QTEST_GUILESS_MAIN(EditorStoreTest)
#include "tst_editorstore.moc"
