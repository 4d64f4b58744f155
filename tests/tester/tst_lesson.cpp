// A lesson in the lab, by keys: one student after another in one window, the names
// completed from the class list and written in its spelling, the school's grade scale
// on the registration screen and in the grade, and the one folder of tests.

#include "appfont.h"
#include "lockholder.h"
#include "modalanswer.h"
#include "testersupport.h"
#include "translation.h"
#include "windowdriver.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QStringListModel>

using namespace TesterTest;

// Drives a real Tester::Form1 by key presses and checks both the screen and the files it leaves
// behind. Before each test, init makes a fresh home folder with a spool, an eight-question test
// file and a new window. A test then writes the lab's settings, opens the file and usually hands
// over to takeTest, which registers a student and answers until the result screen appears. The
// settings have to be written before OpenPath, as the window already exists by then. The logs are
// read once the next-student button is enabled, which signals that the lines are written.
class LessonTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void studentsFollowOneAnotherInOneWindow();
    void nextStudentOnceTheResultIsKept_data();
    void nextStudentOnceTheResultIsKept();
    void namesCompleteFromTheTypedGroupOnly();
    void listedNameInTheListsSpellingUnlistedAsTyped_data();
    void listedNameInTheListsSpellingUnlistedAsTyped();
    void gradeScaleShownAndGrading_data();
    void gradeScaleShownAndGrading();
    void testsComeFromTheLabsFolderOnly();
    void reviewOfferedWithTheKeyAfterAMistake_data();
    void reviewOfferedWithTheKeyAfterAMistake();
    void reviewShowsTheMistakesAndNoRightAnswer();

private:
    // Replaces the whole settings file, so a second call drops the keys of the first. A failed
    // QVERIFY leaves this helper but not the test that called it, although the test is marked as
    // failed.
    void writeLab(const QByteArray& lines) const {
        QVERIFY(writeBytes(m_home->filePath("etc/QVA/QVA.conf"), "[General]\n" + lines));
    }
    // Registers by keys and answers each question: right while right > 0.
    void takeTest(const QString& first, const QString& surname, const QString& group, int right);
    QString rightAnswerOnScreen() const;
    // Reads the names offered for a box, which must already have a completer. The placeholder
    // keeps a model of another kind from passing for an empty list of names.
    QStringList completions(const QString& box) const {
        const auto* model = qobject_cast<QStringListModel*>(m_ui->box(box)->completer()->model());
        return model ? model->stringList() : QStringList{"(no model)"};
    }

    // Declared first and so destroyed last: the folder outlasts the window that works in it.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<Tester::Form1> m_window;
    std::unique_ptr<WindowDriver> m_ui;
    // A fixed seed makes the draws repeatable. It is not reset between tests, so the numbers a
    // test gets depend on which tests ran before it.
    QRandomGenerator m_random{7};
    QString m_test;
};

void LessonTest::initTestCase() {
    // The tests destroy one window after another, and closing the last one must not ask the
    // application to quit while later tests still need the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(Translation::installQtRussian(*qApp));
    AppFont::apply();
}

void LessonTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    // Done before the window is constructed, so that it starts with this home and not the user's
    // own.
    useAsHomeWithoutSettings(*m_home);
    QDir(m_home->path()).mkpath("etc/QVA");
    QDir(m_home->path()).mkpath("tests");
    QVERIFY(makeSpoolFolder(m_home->filePath("spool")));
    // Question i's right answer is "Ответ i.(i mod 4 + 1)": the text tells it.
    m_test = m_home->filePath("tests/тест.qva");
    // The digits give the right slot, counted from 0. Question 6 has "1", the second answer, so
    // its right text is "Ответ 6.2".
    QVERIFY(writeBytes(
        m_test, questionFileBytes(numberedQuestions({"0", "1", "2", "3", "0", "1", "2", "3"}))));
    m_window = std::make_unique<Tester::Form1>();
    // The window gets a pointer to the generator, not a copy, so it must be gone before the
    // generator is; cleanup sees to that.
    m_window->setRandomSource(&m_random);
    m_ui = std::make_unique<WindowDriver>(*m_window);
    m_window->show();
    // Keys and focus work reliably only in an active window, so no test starts before this.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void LessonTest::cleanup() {
    // The driver refers to the window and goes first. The home folder stays until the next init
    // replaces it.
    m_ui.reset();
    m_window.reset();
}

// Works from the number in the question's text, not from its place on the screen, so it also holds
// when questions are shuffled. "Вопрос 6" gives 6, then (6 - 1) % 4 + 1 = 2, hence "Ответ 6.2".
QString LessonTest::rightAnswerOnScreen() const {
    const int question = m_ui->question()->caption().section(u' ', 1).toInt();
    return QStringLiteral("Ответ %1.%2").arg(question).arg((question - 1) % 4 + 1);
}

void LessonTest::takeTest(const QString& first, const QString& surname, const QString& group,
                          int right) {
    m_ui->register_(first, surname, group);
    QTest::keyClick(m_ui->box("FromGroup"), Qt::Key_Return);
    // Without this check a refused registration would skip the loop below and look like a finished
    // test.
    QCOMPARE(m_ui->shown(), TestingState);
    // Runs until the window leaves the testing state instead of counting, so it suits both the
    // full eight questions and a draw of four.
    while (m_ui->shown() == TestingState) {
        int slot = 0;
        // Stops at the first slot whose being right equals what is wanted. With right = 1 the
        // first question gets its right answer; the counter is then 0, and the others get the
        // first wrong one. It goes on below zero, which still means wrong.
        while (slot < 4 && (m_ui->option(slot)->caption() == rightAnswerOnScreen()) != (right > 0))
            ++slot;
        --right;
        m_ui->choose(slot);
        QTest::keyClick(m_ui->option(slot), Qt::Key_Return);
    }
}

// Three students in one window: each line of their own in both logs, the details
// emptied between them, the questions drawn and shuffled anew for each; the button
// waits for the line, and Enter on the result screen does nothing.
void LessonTest::studentsFollowOneAnotherInOneWindow() {
    writeLab("ShuffleQuestions=1\nQuestionCount=4\n");
    // Opened once for all three students; the path is checked again for each, since only the
    // personal details are emptied.
    m_window->OpenPath(m_test);
    QStringList orders;
    const QString log = m_home->filePath("QVA.txt");
    const QStringList students[] = {
        {"Анна", "Петрова", "9Б"}, {"Иван", "Сидоров", "9Б"}, {"Олег", "Котов", "9А"}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(m_ui->shown(), RegistrationState);
        for (const char* box : {"FirstName", "SecondName", "FromGroup"})
            QCOMPARE(m_ui->box(box)->text(), QString());
        QCOMPARE(m_ui->box("ShowFile")->text(), m_test);
        // Taken before the test is finished, so the line cannot be written yet and the disabled
        // button can be observed. The release below lets the write go through.
        LockHolder lock(log); // the line waits for the lock
        QVERIFY(lock.locked());
        // The students get 1, 2 and 3 right of four, so each line in the log can be told from the
        // others.
        takeTest(students[i][0], students[i][1], students[i][2], i + 1);
        QCOMPARE(m_ui->shown(), ResultState);
        QPushButton* next = m_ui->button("NextStudent");
        QVERIFY(!next->isEnabled());
        lock.release();
        QTRY_VERIFY(next->isEnabled());
        QTest::keyClick(m_window.get(), Qt::Key_Return); // nothing, as ever on this screen
        QCOMPARE(m_ui->shown(), ResultState);
        next->setFocus();
        QTest::keyClick(next, Qt::Key_Return); // nor on the button itself
        QCOMPARE(m_ui->shown(), ResultState);
        QTest::keyClick(next, Qt::Key_Space); // the button pressed from the keyboard
        // The line count proves that a student adds exactly one line and that the earlier ones are
        // kept.
        const QStringList lines =
            QString::fromUtf8(readBytes(log)).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), i + 1);
        QVERIFY2(lines[i].contains(students[i].mid(0, 2).join(u' ') + ", " + students[i][2] +
                                   QStringLiteral("\tПравильных ответов: %1").arg(i + 1)),
                 qPrintable(lines[i]));
        const QList<QByteArray> details =
            readBytes(m_home->filePath("QVA.answers.jsonl")).split('\n');
        // A start and an end line a student, the end with this student's name.
        QVERIFY(details.size() > 2 * i + 1);
        // Student i's start line is at index 2 * i and the end line follows it: for the third
        // student, i = 2, that is index 5.
        const QJsonObject end = QJsonDocument::fromJson(details[2 * i + 1]).object();
        QCOMPARE(end.value("surname").toString(), students[i][1]);
        QStringList order;
        // The question numbers in the order they were put, joined to something like "3,1,8,5" for
        // comparing students.
        for (const QJsonValue item : end.value("items").toArray())
            order << QString::number(item.toObject().value("q").toInt());
        orders << order.join(u',');
    }
    QCOMPARE(m_ui->shown(), RegistrationState);
    // Two students may draw the same order by chance, so this fails only when all three are equal.
    QVERIFY2(orders[0] != orders[1] || orders[1] != orders[2], qPrintable(orders.join(" | ")));
}

void LessonTest::nextStudentOnceTheResultIsKept_data() {
    QTest::addColumn<bool>("spoolThere");
    QTest::newRow("kept in the spool") << true;
    QTest::newRow("neither written nor kept") << false;
}

// A results log that stays locked: the line kept in the machine's spool lets the next
// student in as a written one does; a line lost keeps the button disabled.
void LessonTest::nextStudentOnceTheResultIsKept() {
    QFETCH(bool, spoolThere);
    // The folder was made by init and is still empty, which rmdir requires. Without it there is
    // nowhere left to keep the line.
    if (!spoolThere)
        QVERIFY(QDir(m_home->path()).rmdir("spool"));
    // The lock below is held to the end of the test, so the short limit makes the write give up
    // quickly.
    m_window->setLogOptions(waitingForTheLock(std::chrono::milliseconds(200)));
    m_window->OpenPath(m_test);
    LockHolder lock(m_home->filePath("QVA.txt"));
    QVERIFY(lock.locked());
    ModalAnswers::Seen seen;
    // Set up before the test is taken, because the message box opens while the window is finishing
    // and something must be ready to press its button.
    ModalAnswers answers({ModalAnswers::press(QMessageBox::Ok, &seen)});
    takeTest("Анна", "Петрова", "9Б", 3);
    QCOMPARE(m_ui->shown(), ResultState);
    // The message reports what became of the line, so the spool is examined only after it has been
    // answered.
    QTRY_VERIFY(answers.allAnswered());
    QPushButton* next = m_ui->button("NextStudent");
    const QStringList kept = QDir(m_home->filePath("spool")).entryList({"*.spool"}, QDir::Files);
    if (spoolThere) {
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QVERIFY2(seen.text.contains("сохранён на этом компьютере"), qPrintable(seen.text));
        QCOMPARE(kept.size(), 1);
        QVERIFY(next->isEnabled());
        next->setFocus();
        QTest::keyClick(next, Qt::Key_Space);
        QCOMPARE(m_ui->shown(), RegistrationState);
    } else {
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(kept.size(), 0);
        QVERIFY(!next->isEnabled());
        // The key is sent straight to the disabled button, which must ignore it.
        QTest::keyClick(next, Qt::Key_Space);
        QCOMPARE(m_ui->shown(), ResultState);
    }
    // A second message box would be listed here.
    QCOMPARE(answers.unexpected(), QStringList());
}

void LessonTest::namesCompleteFromTheTypedGroupOnly() {
    // Holds the awkward cases together: a heading row that must not be offered as a name, a group
    // written "9 б", a pupil from another group and a quoted surname containing the separator.
    QVERIFY(writeBytes(m_home->filePath("9.csv"),
                       "Фамилия;Имя;Группа\r\nПетрова;Анна;9Б\r\nСидоров;Иван;9 б\r\n"
                       "Котов;Олег;9А\r\n\"Ёлкина; мл.\";Алёна;9Б\r\n"));
    writeLab("Students=" + QFile::encodeName(m_home->filePath("9.csv")) + "\n");
    m_window->OpenPath(m_test);
    // With no group typed, nobody's name is offered.
    QCOMPARE(completions("SecondName"), QStringList());
    WindowDriver::type(m_ui->box("FromGroup"), "9б"); // the case and the blank do not count
    QCOMPARE(completions("SecondName"), QStringList({"Петрова", "Сидоров", "Ёлкина; мл."}));
    QCOMPARE(completions("FirstName"), QStringList({"Анна", "Иван", "Алёна"}));
    // Typed in the box, the popup offers the group's names with that start.
    m_ui->box("SecondName")->setFocus();
    WindowDriver::type(m_ui->box("SecondName"), "си");
    QCompleter* completer = m_ui->box("SecondName")->completer();
    QTRY_VERIFY(completer->popup()->isVisible());
    // Two small letters find the capitalised name, so the case is ignored here too. The count of 1
    // shows that the other names of the group are filtered out.
    QCOMPARE(completer->currentCompletion(), QString("Сидоров"));
    QCOMPARE(completer->completionCount(), 1);
    m_ui->box("FromGroup")->clear();
    WindowDriver::type(m_ui->box("FromGroup"), "10А");
    // Changing to a group that is not in the list must remove the names of the previous one.
    QCOMPARE(completions("SecondName"), QStringList());
}

void LessonTest::listedNameInTheListsSpellingUnlistedAsTyped_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("logged");
    QTest::newRow("listed, typed carelessly")
        << QStringList{"анна ", " ПЕТРОВА", "9 б"} << "Анна Петрова, 9Б";
    QTest::newRow("ё typed as е") << QStringList{"Алена", "Елкина; мл.", "9Б"}
                                  << "Алёна Ёлкина; мл., 9Б";
    // Name and group have to match together. Анна Петрова is listed in 9Б, so with 9А the text
    // stays in small letters as typed.
    QTest::newRow("listed name, another group")
        << QStringList{"анна", "петрова", "9А"} << "анна петрова, 9А";
    QTest::newRow("not in the list") << QStringList{"Пётр", "Новый", "9Б"} << "Пётр Новый, 9Б";
}

void LessonTest::listedNameInTheListsSpellingUnlistedAsTyped() {
    QFETCH(QStringList, typed);
    QFETCH(QString, logged);
    // Commas and plain line feeds this time, where the completion test uses semicolons and CRLF;
    // both forms are read.
    QVERIFY(writeBytes(m_home->filePath("9.csv"),
                       "Петрова,Анна,9Б\nСидоров,Иван,9Б\n\"Ёлкина; мл.\",Алёна,9Б\n"));
    writeLab("Students=" + QFile::encodeName(m_home->filePath("9.csv")) + "\n");
    m_window->OpenPath(m_test);
    // All eight right, which gives the 5 expected in the line below.
    takeTest(typed[0], typed[1], typed[2], 8);
    QTRY_VERIFY(m_ui->button("NextStudent")->isEnabled());
    const QString line = QString::fromUtf8(readBytes(m_home->filePath("QVA.txt")));
    // The " - " before and the tab after pin both ends of the name, so extra blanks left from
    // typing would fail the test.
    QVERIFY2(line.contains(" - " + logged + "\tПравильных ответов: 8\tОценка: 5"),
             qPrintable(line));
}

void LessonTest::gradeScaleShownAndGrading_data() {
    QTest::addColumn<QByteArray>("lab");
    QTest::addColumn<int>("right"); // of 8
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("grade");
    const QString school = "оценка 3 от 50 %, 4 от 70 %, 5 от 85 % правильных ответов";
    // Chosen so that the scale matters: 4 of 8 is 50 %, a 3 by the scale but a 2 without it, and 7
    // of 8 is 87.5 %, a 5 instead of a 4.
    QTest::newRow("4 of 8 by 50,70,85")
        << QByteArray("GradeScale=50,70,85\n") << 4 << school << "3";
    QTest::newRow("7 of 8 by 50,70,85")
        << QByteArray("GradeScale=50,70,85\n") << 7 << school << "5";
    QTest::newRow("4 of 8, none set") << QByteArray() << 4 << ""
                                      << "2";
    // A descending scale is dropped as a whole. The grade is the five-point 2, and the screen
    // names the key at fault.
    QTest::newRow("4 of 8, a value not valid")
        << QByteArray("GradeScale=85,70,50\n") << 4 << "неверные значения: GradeScale"
        << "2";
}

void LessonTest::gradeScaleShownAndGrading() {
    QFETCH(QByteArray, lab);
    QFETCH(int, right);
    QFETCH(QString, shown);
    QFETCH(QString, grade);
    writeLab(lab);
    m_window->OpenPath(m_test);
    const QLabel* options = m_ui->label("TestOptionsL");
    // This is the real check for the row with nothing to show, because contains() is true for an
    // empty string.
    QCOMPARE(options->isVisible(), !shown.isEmpty());
    QVERIFY2(options->text().contains(shown), qPrintable(options->text()));
    takeTest("Анна", "Петрова", "9Б", right);
    QCOMPARE(m_ui->label("ScoreL")->text(), grade);
    QTRY_VERIFY(m_ui->button("NextStudent")->isEnabled());
    const QList<QByteArray> details = readBytes(m_home->filePath("QVA.answers.jsonl")).split('\n');
    // Index 1 is the end line of the only student. A line that is absent or has no scale yields an
    // empty array, so the size is 0 and nothing crashes.
    const QJsonValue scale = QJsonDocument::fromJson(details.value(1)).object().value("gradeScale");
    // The prefix picks out the rows with the valid scale, which is recorded as three numbers;
    // "85,70,50" must leave none.
    QCOMPARE(scale.toArray().size(), lab.startsWith("GradeScale=50") ? 3 : 0);
}

// The dialog starts in the lab's folder of tests; a test elsewhere is refused.
void LessonTest::testsComeFromTheLabsFolderOnly() {
    writeLab("TestsFolder=" + QFile::encodeName(m_home->filePath("tests")) + "\n");
    const QString elsewhere = m_home->filePath("мой.qva");
    QVERIFY(QFile::copy(m_test, elsewhere));
    // The link lies in the permitted folder but leads out of it, so comparing the path as written
    // would not be enough to refuse it.
    QVERIFY(QFile::link(elsewhere, m_home->filePath("tests/ссылка.qva")));
    for (const QString& path : {elsewhere, m_home->filePath("tests/ссылка.qva")}) {
        ModalAnswers::Seen seen;
        ModalAnswers answers({ModalAnswers::press(QMessageBox::Ok, &seen)});
        m_window->OpenPath(path);
        QVERIFY(answers.allAnswered());
        QVERIFY2(seen.text.contains("только из папки"), qPrintable(seen.text));
        QCOMPARE(m_ui->shown(), EmptyState);
    }
    QString started;
    // Notes the folder the dialog starts in, then rejects it, so that no file is chosen and the
    // window stays as it was.
    ModalAnswers answers({[&started](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        started = dialog->directory().absolutePath();
        dialog->reject();
    }});
    m_ui->menu("OpenMenu")->trigger();
    QVERIFY(answers.allAnswered());
    QCOMPARE(started, m_home->filePath("tests"));
    // The same questions open from the permitted folder, so the refusals above were due to the
    // place and not the content.
    m_window->OpenPath(m_test);
    QCOMPARE(m_ui->shown(), RegistrationState);
}

void LessonTest::reviewOfferedWithTheKeyAfterAMistake_data() {
    QTest::addColumn<QByteArray>("lab");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("offered");
    QTest::newRow("the key, one wrong") << QByteArray("Review=mistakes\n") << 7 << true;
    QTest::newRow("the key, none wrong") << QByteArray("Review=mistakes\n") << 8 << false;
    QTest::newRow("no key") << QByteArray() << 2 << false;
    // Only the value "mistakes" turns the review on; another word counts as no key, even with six
    // wrong answers.
    QTest::newRow("another value") << QByteArray("Review=all\n") << 2 << false;
}

void LessonTest::reviewOfferedWithTheKeyAfterAMistake() {
    QFETCH(QByteArray, lab);
    QFETCH(int, right);
    QFETCH(bool, offered);
    writeLab(lab);
    m_window->OpenPath(m_test);
    takeTest("Анна", "Петрова", "9Б", right);
    QCOMPARE(m_ui->shown(), ResultState);
    QCOMPARE(m_ui->button("ReviewMistakes")->isVisible(), offered);
    // The button merely offers the review: no dialog may open by itself.
    QCOMPARE(m_window->findChild<QDialog*>("MistakesReview"), nullptr);
}

namespace {

// Every text the accessibility tree below this interface tells a screen reader.
void accessibleTexts(QAccessibleInterface* node, QStringList* texts) {
    // Covers an object without an interface as well as a child that yields none, so callers need
    // not check.
    if (!node)
        return;
    for (const QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        texts->append(node->text(kind));
    // The content of a text field is exposed through this interface and need not be among the four
    // texts above.
    if (QAccessibleTextInterface* text = node->textInterface())
        texts->append(text->text(0, text->characterCount()));
    for (int i = 0; i < node->childCount(); ++i)
        accessibleTexts(node->child(i), texts);
}

} // namespace

// Right, wrong, right, wrong, right, then the time runs out on the sixth question: the
// review lists the second, the fourth and the last three, each with the answer given;
// no right answer reaches the screen reader; Esc goes back to the grade, and the
// review's own "Следующий студент" to the next student.
void LessonTest::reviewShowsTheMistakesAndNoRightAnswer() {
    writeLab("Review=mistakes\nTimeLimit=1\n");
    std::chrono::milliseconds now{1000};
    // The test holds the time itself, so the limit can run out without any real waiting.
    m_window->setSteadyClock([&now] { return now; });
    m_window->OpenPath(m_test);
    // takeTest is not used because it would answer to the end, and here the sixth question must
    // still be open when the time is up.
    m_ui->register_("Анна", "Петрова", "9Б");
    QTest::keyClick(m_ui->box("FromGroup"), Qt::Key_Return);
    QStringList given;
    for (int place = 0; place < 5; ++place) {
        int slot = 0;
        // Even places get the right answer and odd places a wrong one, so questions 2 and 4 are
        // the mistakes. Nothing is shuffled by these settings, so place 1 is question 2.
        while ((m_ui->option(slot)->caption() == rightAnswerOnScreen()) != (place % 2 == 0))
            ++slot;
        // Noted before Enter, which brings up the next question and its captions.
        given << m_ui->option(slot)->caption();
        m_ui->choose(slot);
        QTest::keyClick(m_ui->option(slot), Qt::Key_Return);
    }
    // Two minutes are well past the limit. The window notices this in its event loop, so the
    // result screen is waited for.
    now += std::chrono::minutes(2);
    QTRY_COMPARE(m_ui->shown(), ResultState);

    QPushButton* review = m_ui->button("ReviewMistakes");
    QVERIFY(review->isVisible());
    review->setFocus();
    QTest::keyClick(review, Qt::Key_Space);
    auto* dialog = m_window->findChild<QDialog*>("MistakesReview");
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto* list = dialog->findChild<QListWidget*>("Mistakes");
    // The list must take the focus on its own, as the arrow keys below rely on it.
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    QCOMPARE(rows, QStringList({"Вопрос 2", "Вопрос 4", "Вопрос 6", "Вопрос 7", "Вопрос 8"}));

    // Each row by the arrow key, every text of the tree read at each.
    QStringList texts;
    const auto* shown = dialog->findChild<QPlainTextEdit*>("Shown");
    QStringList shownTexts;
    for (int row = 0; row < list->count(); ++row) {
        // The first row is already current when the dialog opens, so Down is pressed only from the
        // second on.
        if (row > 0)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), row);
        shownTexts << shown->toPlainText();
        // Read at every row, because the text shown changes with the selection and a right answer
        // might appear at just one of them.
        accessibleTexts(QAccessible::queryAccessibleInterface(dialog), &texts);
    }
    QVERIFY2(shownTexts[0].contains("Вопрос 2 из 8") && shownTexts[0].contains("Вопрос 2\n") &&
                 shownTexts[0].contains(given[1]),
             qPrintable(shownTexts[0]));
    QVERIFY2(shownTexts[1].contains(given[3]), qPrintable(shownTexts[1]));
    // Rows 2 to 4 are questions 6 to 8, the ones the time limit cut off.
    for (int row = 2; row < 5; ++row)
        QVERIFY2(shownTexts[row].contains("Вы не дали ответа."), qPrintable(shownTexts[row]));
    const QString all = texts.join(u'\n');
    QVERIFY(all.contains(given[1])); // the tree is read, the answers given among it
    // All eight are checked, including questions 1, 3 and 5: they were answered correctly, so the
    // review should not mention them at all.
    for (int question = 1; question <= 8; ++question) {
        const QString right =
            QStringLiteral("Ответ %1.%2").arg(question).arg((question - 1) % 4 + 1);
        QVERIFY2(!all.contains(right), qPrintable(right));
    }

    // Enter does nothing here either; Esc goes back to the grade.
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    // The dialog may be deleted a little after it closes, so its disappearance is waited for.
    QTRY_VERIFY(!m_window->findChild<QDialog*>("MistakesReview"));
    QCOMPARE(m_ui->shown(), ResultState);

    QTest::keyClick(review, Qt::Key_Space);
    // The first dialog is gone, so the new one has to be looked up again.
    dialog = m_window->findChild<QDialog*>("MistakesReview");
    QVERIFY(dialog);
    auto* next = dialog->findChild<QPushButton*>("ReviewNextStudent");
    QTRY_VERIFY(next->isEnabled()); // once the lines are written, as the screen's own
    // Whatever can take the focus must have a name for a screen reader to speak. Labels are left
    // out.
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        if (control->focusPolicy() != Qt::NoFocus && !qobject_cast<QLabel*>(control))
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Space);
    QTRY_VERIFY(!m_window->findChild<QDialog*>("MistakesReview"));
    // One press both closes the review and leads to the empty registration, without stopping at
    // the result screen.
    QCOMPARE(m_ui->shown(), RegistrationState);
}

// Unlike the guiless variant, this creates a QApplication, which the widgets here need.
QTEST_MAIN(LessonTest)
#include "tst_lesson.moc"
