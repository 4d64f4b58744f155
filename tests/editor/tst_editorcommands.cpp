// The Editor's file commands through the real window and its real dialogs: what they
// leave selected, what reaches the disk, and what a failure keeps.

#include "appfont.h"
#include "editortestsupport.h"
#include "form1.h"
#include "public.h"
#include "windowtestsupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace EditorTest;
namespace Public = Editor::Public;

class EditorCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openAfterNewSelectsNothing();
    void openingAShorterFileSelectsNothingAndKeepsTheBoxes();
    void cancelledOpenChangesNothing();
    void openingAMissingNameGivesAnEmptyListThatSavesNothing();
    void saveRereadsAndMovesUpFromTheLastEntry();
    void saveOfASingleQuestionLeavesNothingSelected();
    void saveWithoutAPathDoesNothing();
    void deleteKeepsThePositionOrMovesToTheNewLast_data();
    void deleteKeepsThePositionOrMovesToTheNewLast();
    void saveAsAppendsTheExtensionUnlessItIsThere_data();
    void saveAsAppendsTheExtensionUnlessItIsThere();
    void saveAfterSaveAsLeavesTheFirstVersionInTheBackup();
    void editsReachTheFileOnSave();

    void failedSaveKeepsFileAndWindowAndSaysWhy_data();
    void failedSaveKeepsFileAndWindowAndSaysWhy();
    void failedSaveAsKeepsTheCurrentFile();
    void failedDeleteKeepsTheQuestions();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QString writeFile(const QString& name, const QList<Question>& questions);
    void openThroughDialog(const QString& file);
    void saveAsThroughDialog(const QString& typed);
    void trigger(const char* action);
    void choose(int index) { list()->setCurrentIndex(index); }
    QComboBox* list() const { return control<QComboBox>(m_form.get(), "QuestionsList"); }
    QLineEdit* box(const QString& name) const { return control<QLineEdit>(m_form.get(), name); }
    QLineEdit* answer(int k) const { return box(QStringLiteral("Answ_%1").arg(k)); }
    QStringList entries() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Editor::Form1> m_form;
};

namespace {

Question question(const QString& text, const QString& right = "0") {
    return {text, {text + " 1", text + " 2", text + " 3", text + " 4"}, right};
}

QList<Question> numbered(int count, const QString& prefix = QStringLiteral("Вопрос")) {
    QList<Question> questions;
    for (int i = 0; i < count; ++i)
        questions.append(
            question(QStringLiteral("%1 %2").arg(prefix).arg(i + 1), QString::number(i % 4)));
    return questions;
}

QStringList texts(const QList<Question>& questions) {
    QStringList result;
    for (const Question& q : questions)
        result << q.text;
    return result;
}

} // namespace

void EditorCommandsTest::initTestCase() {
    AppFont::apply();
}

void EditorCommandsTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(path("temp")));
    qputenv("HOME", m_dir->path().toLocal8Bit());
    qputenv("TEMP", path("temp").toLocal8Bit());
    Public::NewQuestions();
    m_form = std::make_unique<Editor::Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void EditorCommandsTest::cleanup() {
    m_form.reset();
}

QString EditorCommandsTest::writeFile(const QString& name, const QList<Question>& questions) {
    QString file = path(name);
    writeBytes(file, questionFileBytes(questions));
    return file;
}

void EditorCommandsTest::trigger(const char* action) {
    auto* entry = m_form->findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY(entry);
    entry->trigger();
}

void EditorCommandsTest::openThroughDialog(const QString& file) {
    ModalAnswerer<QFileDialog> answerer([&](QFileDialog* modal) { answerFileDialog(modal, file); });
    trigger("OpenFileMenu");
    QVERIFY(answerer.answered());
}

void EditorCommandsTest::saveAsThroughDialog(const QString& typed) {
    ModalAnswerer<QFileDialog> answerer(
        [&](QFileDialog* modal) { answerFileDialog(modal, typed); });
    trigger("SaveFileAsMenu");
    QVERIFY(answerer.answered());
}

QStringList EditorCommandsTest::entries() const {
    QStringList result;
    for (int i = 0; i < list()->count(); ++i)
        result << list()->itemText(i);
    return result;
}

void EditorCommandsTest::openAfterNewSelectsNothing() {
    openThroughDialog(writeFile("first.qva", numbered(4)));
    choose(1);
    trigger("CreateFileMenu");
    QCOMPARE(list()->count(), 0);
    QCOMPARE(box("ShowFile")->text(), QString());
    QCOMPARE(answer(0)->text(), QString());
    QCOMPARE(Public::Questions.size(), 0);

    const QString file = writeFile("second.qva", numbered(3));
    openThroughDialog(file);
    QCOMPARE(box("ShowFile")->text(), file);
    QCOMPARE(entries(), texts(numbered(3)));
    QCOMPARE(list()->currentIndex(), -1);
    QTRY_COMPARE(control<QLabel>(m_form.get(), "QuestionsNum")->text(),
                 QStringLiteral("Вопросы (0 из 3):"));
}

void EditorCommandsTest::openingAShorterFileSelectsNothingAndKeepsTheBoxes() {
    openThroughDialog(writeFile("long.qva", numbered(5)));
    choose(3);
    openThroughDialog(writeFile("short.qva", numbered(2, "Короткий")));
    QCOMPARE(entries(), QStringList({"Короткий 1", "Короткий 2"}));
    QCOMPARE(list()->currentIndex(), -1);
    QCOMPARE(answer(0)->text(), QStringLiteral("Вопрос 4 1"));
    QCOMPARE(box("QName")->text(), QStringLiteral("Вопрос 4"));

    // A position the new file has is carried over.
    openThroughDialog(writeFile("long.qva", numbered(5)));
    choose(1);
    openThroughDialog(writeFile("short.qva", numbered(2, "Короткий")));
    QCOMPARE(list()->currentIndex(), 1);
    QCOMPARE(answer(0)->text(), QStringLiteral("Короткий 2 1"));
}

void EditorCommandsTest::cancelledOpenChangesNothing() {
    const QString file = writeFile("kept.qva", numbered(3));
    openThroughDialog(file);
    choose(2);
    openThroughDialog(QString());
    QCOMPARE(box("ShowFile")->text(), file);
    QCOMPARE(list()->currentIndex(), 2);
    QCOMPARE(list()->count(), 3);
}

void EditorCommandsTest::openingAMissingNameGivesAnEmptyListThatSavesNothing() {
    openThroughDialog(writeFile("before.qva", numbered(2)));
    const QString missing = path("missing.qva");
    openThroughDialog(missing);
    QCOMPARE(box("ShowFile")->text(), missing);
    QCOMPARE(list()->count(), 0);
    QCOMPARE(Public::Questions.size(), 0);

    trigger("SaveFileMenu");
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY(!QFileInfo::exists(missing + ".bak"));
}

void EditorCommandsTest::saveRereadsAndMovesUpFromTheLastEntry() {
    const QString file = writeFile("three.qva", numbered(3));
    openThroughDialog(file);
    choose(2);
    QTest::keyClick(box("QName"), Qt::Key_End);
    typeText(box("QName"), " изменён");
    trigger("SaveFileMenu");

    QCOMPARE(entries(), QStringList({"Вопрос 1", "Вопрос 2", "Вопрос 3 изменён"}));
    QCOMPARE(Public::Questions.QuestionNames, entries()); // read back from the file
    QCOMPARE(list()->currentIndex(), 1);
    QCOMPARE(answer(0)->text(), QStringLiteral("Вопрос 2 1"));
}

void EditorCommandsTest::saveOfASingleQuestionLeavesNothingSelected() {
    openThroughDialog(writeFile("one.qva", {question("Единственный", "2")}));
    choose(0);
    trigger("SaveFileMenu");
    QCOMPARE(list()->count(), 1);
    QCOMPARE(list()->currentIndex(), -1);
    QCOMPARE(answer(1)->text(), QStringLiteral("Единственный 2"));

    typeText(answer(1), "!");
    QCOMPARE(Public::Questions.Answers1, QStringList({"Единственный 2"}));
}

void EditorCommandsTest::saveWithoutAPathDoesNothing() {
    QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
    typeText(box("QName"), "Новый");
    const QStringList before =
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    trigger("SaveFileMenu");
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(entries(), QStringList({"Новый"}));
}

void EditorCommandsTest::deleteKeepsThePositionOrMovesToTheNewLast_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("first") << 3 << 0 << QStringList{"Вопрос 2", "Вопрос 3"} << 0;
    QTest::newRow("last") << 3 << 2 << QStringList{"Вопрос 1", "Вопрос 2"} << 1;
    QTest::newRow("only") << 1 << 0 << QStringList{} << -1;
}

void EditorCommandsTest::deleteKeepsThePositionOrMovesToTheNewLast() {
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(QStringList, left);
    QFETCH(int, selectedAfter);
    const QString file = writeFile("delete.qva", numbered(count));
    const QByteArray onDisk = readBytes(file);
    openThroughDialog(file);
    choose(selected);
    const QString shownAnswer = answer(0)->text();

    QTest::mouseClick(control<QPushButton>(m_form.get(), "DeleteQuestion"), Qt::LeftButton);
    QCOMPARE(entries(), left);
    QCOMPARE(Public::Questions.QuestionNames, left);
    QCOMPARE(list()->currentIndex(), selectedAfter);
    if (selectedAfter >= 0)
        QCOMPARE(answer(0)->text(), Public::Questions.Answers0[selectedAfter]);
    else
        QCOMPARE(answer(0)->text(), shownAnswer); // the boxes keep the deleted question
    QCOMPARE(readBytes(file), onDisk);            // the next save takes it to the file
}

void EditorCommandsTest::saveAsAppendsTheExtensionUnlessItIsThere_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "test"
                                  << "test.QVA";
    QTest::newRow("another extension") << "test.txt"
                                       << "test.txt.QVA";
    QTest::newRow("lowercase") << "Test.qva"
                               << "Test.qva";
    QTest::newRow("mixed case") << "Mixed.QvA"
                                << "Mixed.QvA";
}

void EditorCommandsTest::saveAsAppendsTheExtensionUnlessItIsThere() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    openThroughDialog(writeFile("source.qva", numbered(3)));
    choose(2);
    saveAsThroughDialog(path(typed));

    QCOMPARE(box("ShowFile")->text(), path(written));
    Public::LoadQuestions(path(written));
    QCOMPARE(Public::Questions.QuestionNames, texts(numbered(3)));
    QCOMPARE(list()->currentIndex(), 2); // not refilled, unlike Save
    if (written != typed)
        QVERIFY(!QFileInfo::exists(path(typed)));
}

void EditorCommandsTest::saveAfterSaveAsLeavesTheFirstVersionInTheBackup() {
    openThroughDialog(writeFile("source.qva", numbered(2)));
    choose(0);
    saveAsThroughDialog(path("name"));
    const QString file = path("name.QVA");
    const QByteArray firstVersion = readBytes(file);
    QVERIFY(!firstVersion.isEmpty());
    QVERIFY(!QFileInfo::exists(file + ".bak"));

    QTest::keyClick(answer(3), Qt::Key_End);
    typeText(answer(3), " и ещё");
    trigger("SaveFileMenu");
    QCOMPARE(readBytes(file + ".bak"), firstVersion);
    Public::LoadQuestions(file);
    QCOMPARE(Public::Questions.Answers3[0], QStringLiteral("Вопрос 1 4 и ещё"));

    // Save As onto an existing file backs it up too.
    const QByteArray secondVersion = readBytes(file);
    saveAsThroughDialog(file);
    QCOMPARE(readBytes(file + ".bak"), secondVersion);
}

void EditorCommandsTest::editsReachTheFileOnSave() {
    const QString file = writeFile("edited.qva", numbered(2));
    openThroughDialog(file);
    QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
    typeText(box("QName"), "Третий");
    for (int k = 0; k < 4; ++k)
        typeText(answer(k), QStringLiteral("ответ %1").arg(k));
    auto* third = control<QRadioButton>(m_form.get(), "RQ_2");
    QTest::mouseClick(third, Qt::LeftButton, {}, third->rect().center());
    trigger("SaveFileMenu");

    const Unscrambled written = unscramble(readBytes(file));
    QCOMPARE(written.rightAnswers, QList<QByteArray>({"0", "1", "2"}));
    // All of it fits Windows-1251, so the file is written in it for the Windows tools.
    const QByteArray answer = "\xee\xf2\xe2\xe5\xf2"; // "ответ"
    QVERIFY(written.masked.endsWith("[\xd2\xf0\xe5\xf2\xe8\xe9]\r\n0=" + answer +
                                    " 0\r\n1=" + answer + " 1\r\n2=" + answer +
                                    " 2\r\n3=" + answer + " 3\r\nRa=##\r\n"));
    QCOMPARE(entries(), QStringList({"Вопрос 1", "Вопрос 2", "Третий"}));
}

void EditorCommandsTest::failedSaveKeepsFileAndWindowAndSaysWhy_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("fileSizeLimit"); // 0: none
    QTest::newRow("parent is a regular file") << "plain-file/test.qva" << 0;
    QTest::newRow("target is a folder") << "folder.qva" << 0;
    QTest::newRow("disk full") << "existing.qva" << 400;
}

void EditorCommandsTest::failedSaveKeepsFileAndWindowAndSaysWhy() {
    QFETCH(QString, target);
    QFETCH(int, fileSizeLimit);
    QVERIFY(writeBytes(path("plain-file"), "not a folder"));
    QVERIFY(QDir().mkpath(path("folder.qva")));
    writeFile("existing.qva", numbered(2));
    const QString file = path(target);
    const QByteArray before = readBytes(file);

    m_form->OpenPath(file);
    for (int i = 0; i < 6; ++i) {
        QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
        typeText(box("QName"), QStringLiteral("Добавленный вопрос %1").arg(i));
        typeText(answer(1), QStringLiteral("ответ"));
    }
    choose(1);
    const QStringList shown = entries();
    const QuestionSet set = Public::Questions;

    SeenMessage message;
    {
        std::optional<FileSizeLimit> limit;
        if (fileSizeLimit > 0)
            limit.emplace(fileSizeLimit);
        ModalAnswerer<QMessageBox> answerer(
            [&](QMessageBox* modal) { answerMessageBox(modal, message); });
        trigger("SaveFileMenu");
        QVERIFY(answerer.answered());
    }
    QCOMPARE(message.title, m_form->windowTitle());
    QVERIFY2(message.text.contains(QStringLiteral("не сохранён")), qPrintable(message.text));
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(file)), qPrintable(message.text));

    QCOMPARE(readBytes(file), before);
    QCOMPARE(entries(), shown);
    QCOMPARE(list()->currentIndex(), 1);
    QCOMPARE(box("ShowFile")->text(), file);
    QCOMPARE(Public::Questions.Answers1, set.Answers1);
    QCOMPARE(Public::Questions.RightAnswers, set.RightAnswers);
}

void EditorCommandsTest::failedSaveAsKeepsTheCurrentFile() {
    const QString file = writeFile("current.qva", numbered(20));
    openThroughDialog(file);
    SeenMessage message;
    {
        FileSizeLimit limit(100);
        ModalAnswerer<QMessageBox> answerer(
            [&](QMessageBox* modal) { answerMessageBox(modal, message); });
        saveAsThroughDialog(path("copy"));
        QVERIFY(answerer.answered());
    }
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(path("copy.QVA"))),
             qPrintable(message.text));
    QCOMPARE(box("ShowFile")->text(), file);
    QVERIFY(!QFileInfo::exists(path("copy.QVA")));
}

void EditorCommandsTest::failedDeleteKeepsTheQuestions() {
    openThroughDialog(writeFile("kept.qva", numbered(3)));
    choose(1);
    QVERIFY(writeBytes(path("not-a-folder"), "x"));
    qputenv("TEMP", path("not-a-folder").toLocal8Bit());

    SeenMessage message;
    ModalAnswerer<QMessageBox> answerer(
        [&](QMessageBox* modal) { answerMessageBox(modal, message); });
    QTest::mouseClick(control<QPushButton>(m_form.get(), "DeleteQuestion"), Qt::LeftButton);
    QVERIFY(answerer.answered());
    QCOMPARE(message.title, m_form->windowTitle());
    QVERIFY2(message.text.contains(QStringLiteral("не удалён")), qPrintable(message.text));
    QCOMPARE(entries(), texts(numbered(3)));
    QCOMPARE(Public::Questions.QuestionNames, texts(numbered(3)));
    QCOMPARE(list()->currentIndex(), 1);
}

QTEST_MAIN(EditorCommandsTest)
#include "tst_editorcommands.moc"
