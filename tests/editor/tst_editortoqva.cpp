// A test made in the Editor's window is given in QVA's window: the file the Editor
// writes opens there, shows the same texts, and grades the answers by the right
// answers the teacher marked.

#include "appfont.h"
#include "windowtestsupport.h"
#include "wrappingoption.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// Both programs name their headers alike; their classes live in their own namespaces.
#include "../../tester/testfile.h"
#include "editorwindow.h"
#include "fouranswercolumns.h"
#include "questionframe.h"
#include "testwindow.h"

using namespace EditorTest;

// Carries a test from the Editor's window to QVA's through a real file, with both windows in one
// process. The first test types four questions, saves them, opens the file in QVA, answers as a
// student and compares the grade and the log line. The second leaves a question without text and
// checks that neither the file nor the Editor's list keeps it after saving. Both need init() to
// have made a fresh directory first, since the test file and QVA's log are looked for there.
class EditorToQvaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fileWrittenByTheEditorGradesInQva_data();
    void fileWrittenByTheEditorGradesInQva();
    void aQuestionWithoutTextNeverReachesQva_data();
    void aQuestionWithoutTextNeverReachesQva();

private:
    // Replaced by init() before every data row; assigning the new directory deletes the previous
    // one with the files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// One question as the teacher would enter it. The answers must number four, because makeInEditor()
// reads indexes 0 to 3, and the right one is counted from 0, as in the names RQ_0 to RQ_3.
struct Made {
    QString text;
    QStringList answers;
    int right;
};

// The teacher's way: Add, type the question and its answers, mark the right one.
void makeInEditor(Editor::Form1& editor, const QList<Made>& questions) {
    for (const Made& q : questions) {
        QTest::mouseClick(control<QPushButton>(&editor, "AddQuestion"), Qt::LeftButton);
        typeText(control<TextBox>(&editor, "QName"), q.text);
        for (int k = 0; k < 4; ++k)
            typeText(control<TextBox>(&editor, QStringLiteral("Answ_%1").arg(k)), q.answers[k]);
        auto* option = control<QRadioButton>(&editor, QStringLiteral("RQ_%1").arg(q.right));
        QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
    }
}

// The student's way: pick the option showing the answer text, then "Далее".
void answerInQva(Tester::Form1& qva, const QString& answer) {
    // The option is found by its caption and not by its place, so the caller need not know where
    // QVA shows each answer.
    WrappingOption* chosen = nullptr;
    for (int k = 0; k < 4; ++k) {
        auto* option = control<WrappingOption>(&qva, QStringLiteral("AnsW_%1").arg(k));
        if (option->caption() == answer)
            chosen = option;
    }
    // Stops before the clicks below would use a null pointer, and prints the answer that no option
    // shows.
    QVERIFY2(chosen, qPrintable(answer));
    QTest::mouseClick(chosen, Qt::LeftButton, {}, QPoint(8, chosen->height() / 2));
    QTest::mouseClick(control<QPushButton>(&qva, "NextQ"), Qt::LeftButton);
}

} // namespace

void EditorToQvaTest::initTestCase() {
    AppFont::apply();
}

void EditorToQvaTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Set before the test body builds its windows, so that what they write under the home or
    // temporary directory stays in this one.
    qputenv("HOME", m_dir->path().toLocal8Bit());
    qputenv("TEMP", m_dir->path().toLocal8Bit());
}

void EditorToQvaTest::fileWrittenByTheEditorGradesInQva_data() {
    // Windows-1251 has the Cyrillic letters but no check mark, so the second row holds text that
    // this encoding cannot store.
    QTest::addColumn<QString>("extra"); // added to every text
    QTest::newRow("Windows-1251") << QString();
    QTest::newRow("UTF-8") << QStringLiteral(" ✓");
}

void EditorToQvaTest::fileWrittenByTheEditorGradesInQva() {
    QFETCH(QString, extra);
    // The suffix goes on every question but on just one answer, "Сочи", which is never picked
    // below. The answers given can therefore be written without it in both rows.
    const QList<Made> questions = {
        {"Столица России?" + extra, {"Казань", "Москва", "Тверь", "Сочи" + extra}, 1},
        {"2+2=?" + extra, {"3", "4", "5", "22"}, 1},
        {"Самая длинная река Европы?" + extra, {"Дон", "Днепр", "Урал", "Волга"}, 3},
        {"Сколько дней в неделе?" + extra, {"7", "5", "6", "8"}, 0},
    };
    Editor::Form1 editor;
    editor.show();
    makeInEditor(editor, questions);
    {
        // The path is typed without an extension, yet the file is expected as made.QVA: saving has
        // to add it. The answer is queued before the menu is triggered, because a modal dialog
        // holds up the code that opened it.
        ModalAnswers answers({typePath(m_dir->filePath("made"))});
        trigger(&editor, "SaveFileAsMenu");
        QVA_VERIFY_ANSWERED(answers);
    }
    const QString file = m_dir->filePath("made.QVA");
    QCOMPARE(shownPath(&editor), file);

    Tester::Form1 qva;
    qva.show();
    qva.OpenPath(file);
    QCOMPARE(qva.test().size(), 4);
    // The file keeps right answers counted from 0, so these are the same numbers as in the
    // questions above: 1, 1, 3, 0.
    QCOMPARE(FourAnswerColumns::of(qva.test()).RightAnswers, QStringList({"1", "1", "3", "0"}));
    typeText(control<QLineEdit>(&qva, "FirstName"), "Анна");
    typeText(control<QLineEdit>(&qva, "SecondName"), "Петрова");
    typeText(control<QLineEdit>(&qva, "FromGroup"), "9Б");
    QTest::mouseClick(control<QPushButton>(&qva, "StartTest"), Qt::LeftButton);

    // Three right, the last one wrong: 5 / 4 * 3 = 3.75 gives 4.
    const QStringList given = {"Москва", "4", "Волга", "8"};
    for (int i = 0; i < questions.size(); ++i) {
        // Checked before each answer, so a question out of order fails here and not as a wrong
        // grade at the end.
        QCOMPARE(control<QuestionFrame>(&qva, "Question")->caption(), questions[i].text);
        answerInQva(qva, given[i]);
    }
    QCOMPARE(control<QLabel>(&qva, "QNum")->text(), QStringLiteral("Правильных ответов: 3"));
    QCOMPARE(control<QLabel>(&qva, "ScoreL")->text(), QStringLiteral("4"));
    // The line goes out in a worker once the grade is on screen.
    const auto log = [this] {
        QFile file(m_dir->filePath("QVA.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_VERIFY(log().contains("Анна Петрова, 9Б\tПравильных ответов: 3\tОценка: 4\r\n"));
}

void EditorToQvaTest::aQuestionWithoutTextNeverReachesQva_data() {
    QTest::addColumn<bool>("saveAs"); // else the file exists and Save writes it
    QTest::newRow("Save") << false;
    QTest::newRow("Save As") << true;
}

void EditorToQvaTest::aQuestionWithoutTextNeverReachesQva() {
    QFETCH(bool, saveAs);
    const QString file = m_dir->filePath("made.QVA");
    Editor::Form1 editor;
    editor.show();
    makeInEditor(editor, {{"Столица России?", {"Казань", "Москва", "Тверь", "Сочи"}, 1}});
    // Save needs a file that the Editor already knows, so this row first saves the one good
    // question under the path. The Save As row starts with no file.
    if (!saveAs) {
        ModalAnswers answers({typePath(file)});
        trigger(&editor, "SaveFileAsMenu");
        QVA_VERIFY_ANSWERED(answers);
    }
    // The question without text stands between two good ones, so leaving it out must also bring
    // the third up to second place.
    makeInEditor(editor, {{"", {"пустой 1", "пустой 2", "пустой 3", "пустой 4"}, 2},
                          {"2+2=?", {"3", "4", "5", "22"}, 1}});
    {
        ModalAnswers::Seen asked;
        QList<ModalAnswers::Answer> given;
        if (saveAs)
            given << typePath(file);
        // Answers are used in the order the dialogs come: Save As asks for the path and then about
        // the question, while Save asks only about the question.
        given << press(QMessageBox::Yes, &asked);
        ModalAnswers answers(given);
        trigger(&editor, saveAs ? "SaveFileAsMenu" : "SaveFileMenu");
        QVA_VERIFY_ANSWERED(answers);
        QVERIFY2(asked.text.contains(QStringLiteral("У вопроса 2 нет текста")),
                 qPrintable(asked.text));
    }
    const auto list = questionList(&editor);
    // After Yes the question is gone from the Editor's own list too, so the window and the file
    // agree.
    QCOMPARE(list->count(), 2);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(!written.readAll().contains("[]"));

    // Read with QVA's loader directly, without its window: the file must be accepted and not
    // merely opened.
    const Tester::LoadedTest loaded = Tester::LoadQuestions(file);
    QCOMPARE(loaded.result, Tester::LoadResult::Accepted);
    QCOMPARE(loaded.test.size(), list->count());
    QCOMPARE(FourAnswerColumns::of(loaded.test).QuestionNames,
             QStringList({"Столица России?", "2+2=?"}));
}

QTEST_MAIN(EditorToQvaTest)
#include "tst_editortoqva.moc"
