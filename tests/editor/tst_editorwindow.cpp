// The Editor's window and its editing chains, driven through the real controls.

#include "appfont.h"
#include "editortestsupport.h"
#include "editorwindow.h"
#include "keyboardaccess.h"
#include "public.h"
#include "windowtestsupport.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace EditorTest;
namespace Public = Editor::Public;

class EditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsEmptyWithTheDesignTexts();
    void menuHoldsTheFileCommandsAndASeparator();
    void focusIsOnTheListAtStartAndAfterOpen();
    void tabGoesThroughEachAnswerAndItsOption_data();
    void tabGoesThroughEachAnswerAndItsOption();
    void listShowsEachQuestionOnOneLine();
    void dropDownIsNoWiderThanTheWindow();
    void designTextsFitTheirControls();
    void resizeRulesGiveTheWidths_data();
    void resizeRulesGiveTheWidths();
    void sizeSpringsBackToItsLimits();

    void showingAQuestionStoresItsRightAnswerAsADigit_data();
    void showingAQuestionStoresItsRightAnswerAsADigit();
    void renamingEditsTheListEntryOnly();
    void typingAnAnswerStoresIt();
    void clickingAnOptionStoresTheRightAnswer();
    void withNoSelectionTypingAndClickingChangeNothing();
    void nothingCanBeTypedWhileNoQuestionIsSelected();
    void fixedAnswersBoxFollowsTheQuestion();
    void everyEditOfAStoredValueMarksTheWindow_data();
    void everyEditOfAStoredValueMarksTheWindow();
    void addingToAnEmptyListGivesOneBlankQuestion();
    void addingToFiveQuestionsSelectsTheSixth();
    void questionsAddedToTheDocumentJoinTheList();
    void counterShowsThePositionInTheList();
    void longCounterKeepsTheWindowWideEnoughForIt();

private:
    void open(const QList<Question>& questions);
    void choose(int index) { list()->setCurrentIndex(index); }
    QComboBox* list() const { return control<QComboBox>(m_form.get(), "QuestionsList"); }
    QLineEdit* box(const char* name) const { return control<QLineEdit>(m_form.get(), name); }
    QLineEdit* answer(int k) const { return box(qPrintable(QStringLiteral("Answ_%1").arg(k))); }
    QRadioButton* option(int k) const {
        return control<QRadioButton>(m_form.get(), QStringLiteral("RQ_%1").arg(k));
    }
    int checkedOption() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Editor::Form1> m_form;
};

namespace {

Question question(const QString& text, const QString& right = "0") {
    return {text, {text + " 1", text + " 2", text + " 3", text + " 4"}, right};
}

QList<Question> numbered(int count) {
    QList<Question> questions;
    for (int i = 0; i < count; ++i)
        questions.append(question(QStringLiteral("Вопрос %1").arg(i + 1), QString::number(i % 4)));
    return questions;
}

} // namespace

void EditorWindowTest::initTestCase() {
    AppFont::apply();
}

void EditorWindowTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("HOME", m_dir->path().toLocal8Bit());
    qputenv("TEMP", m_dir->path().toLocal8Bit());
    Public::NewQuestions();
    m_form = std::make_unique<Editor::Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void EditorWindowTest::cleanup() {
    m_form.reset();
}

void EditorWindowTest::open(const QList<Question>& questions) {
    const QString path = m_dir->filePath(QStringLiteral("questions.qva"));
    QVERIFY(writeBytes(path, questionFileBytes(questions)));
    m_form->OpenPath(path);
}

int EditorWindowTest::checkedOption() const {
    int checked = -1;
    for (int k = 0; k < 4; ++k) {
        if (option(k)->isChecked()) {
            if (checked != -1)
                return -2;
            checked = k;
        }
    }
    return checked;
}

void EditorWindowTest::startsEmptyWithTheDesignTexts() {
    QCOMPARE(Editor::Form1::Caption(), QStringLiteral("Редактор файлов с вопросами"));
    QCOMPARE(m_form->windowTitle(), Editor::Form1::Caption() + "[*]"); // the changed mark
    QVERIFY(!m_form->isWindowModified());
    QCOMPARE(control<QLabel>(m_form.get(), "QuestionsNum")->text(),
             QStringLiteral("Вопросы (0 из 0):"));
    QCOMPARE(
        KeyboardAccess::withoutMnemonic(control<QPushButton>(m_form.get(), "AddQuestion")->text()),
        QStringLiteral("Добавить вопрос"));
    QCOMPARE(KeyboardAccess::withoutMnemonic(
                 control<QPushButton>(m_form.get(), "DeleteQuestion")->text()),
             QStringLiteral("Удалить вопрос"));
    QCOMPARE(control<QLabel>(m_form.get(), "VariantsLabel")->text(), QStringLiteral("Варианты:"));
    QCOMPARE(control<QLabel>(m_form.get(), "QuestionReName")->text(),
             QStringLiteral("Изменить вопрос:"));
    QVERIFY(box("ShowFile")->isReadOnly());
    QCOMPARE(box("ShowFile")->text(), QString());
    QVERIFY(!list()->isEditable());
    QCOMPARE(list()->count(), 0);
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(answer(k)->text(), QString());
        QCOMPARE(option(k)->text(), QStringLiteral("Option1"));
        QVERIFY(!option(k)->isChecked());
    }
    QCOMPARE(m_form->centralWidget()->size(), QSize(422, 192)); // 6330 x 2880 twips
}

void EditorWindowTest::menuHoldsTheFileCommandsAndASeparator() {
    const QList<QAction*> menus = m_form->menuBar()->actions();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(KeyboardAccess::withoutMnemonic(menus[0]->text()), QStringLiteral("Файл"));
    QStringList entries;
    for (const QAction* entry : menus[0]->menu()->actions())
        entries << (entry->isSeparator() ? QStringLiteral("-")
                                         : entry->objectName() + "=" +
                                               KeyboardAccess::withoutMnemonic(entry->text()));
    QCOMPARE(entries, QStringList({"CreateFileMenu=Создать", "OpenFileMenu=Открыть",
                                   "SaveFileMenu=Сохранить", "SaveFileAsMenu=Сохранить как...", "-",
                                   "ImportMenu=Импорт…", "ExportMenu=Экспорт…", "PrintMenu=Печать…",
                                   "-", "ExitMenu=Выход"}));
}

void EditorWindowTest::focusIsOnTheListAtStartAndAfterOpen() {
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget(), list());

    QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), box("QName")); // a new question is typed first
    open(numbered(3));
    QCOMPARE(QApplication::focusWidget(), list());
    QCOMPARE(list()->currentIndex(), -1); // the selection follows the list's own rule
}

void EditorWindowTest::tabGoesThroughEachAnswerAndItsOption_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("tab");     // where Tab goes
    QTest::addColumn<QString>("backtab"); // where Shift+Tab goes
    // The third question is selected: its right answer, option 3, is checked, and Tab
    // still goes through the options one by one.
    const QStringList chain = {"QuestionsList", "AddQuestion", "DeleteQuestion", "Answ_0", "RQ_0",
                               "Answ_1",        "RQ_1",        "Answ_2",         "RQ_2",   "Answ_3",
                               "RQ_3",          "QName",       "FixedAnswers"};
    for (qsizetype i = 0; i < chain.size(); ++i)
        QTest::newRow(qPrintable(chain[i])) << chain[i] << chain[(i + 1) % chain.size()]
                                            << chain[(i + chain.size() - 1) % chain.size()];
}

void EditorWindowTest::tabGoesThroughEachAnswerAndItsOption() {
    QFETCH(QString, from);
    QFETCH(QString, tab);
    QFETCH(QString, backtab);
    open(numbered(3));
    choose(2);
    QCOMPARE(checkedOption(), 2);
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto* start = control<QWidget>(m_form.get(), from);
    const auto focusName = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    start->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(start, Qt::Key_Tab);
    QCOMPARE(focusName(), tab);
    start->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(start, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), backtab);
    QCOMPARE(checkedOption(), 2); // moving the focus marks nothing
}

void EditorWindowTest::listShowsEachQuestionOnOneLine() {
    open(numbered(2));
    choose(1);
    const QString pasted = QStringLiteral("Первая строка\r\nвторая\nтретья\u2029четвёртая");
    box("QName")->setText(pasted);
    QCOMPARE(list()->itemText(1), QStringLiteral("Первая строка вторая третья четвёртая"));
    QCOMPARE(list()->itemData(1, Qt::ToolTipRole).toString(), pasted);
    QCOMPARE(list()->toolTip(), pasted);
    // The text itself is kept as typed, and shown so when the question is shown again.
    choose(0);
    QCOMPARE(list()->toolTip(), QStringLiteral("Вопрос 1"));
    choose(1);
    QCOMPARE(box("QName")->text(), pasted);
}

void EditorWindowTest::dropDownIsNoWiderThanTheWindow() {
    QString longText;
    while (longText.size() < 2000)
        longText += QStringLiteral("очень длинный вопрос ");
    QList<Question> questions = numbered(3);
    questions[1] = question(longText.trimmed());
    open(questions);
    QVERIFY(list()->fontMetrics().horizontalAdvance(longText) > m_form->width());

    list()->showPopup();
    QWidget* popup = list()->view()->window();
    QTRY_VERIFY(popup->isVisible());
    const QRect window = m_form->frameGeometry();
    QVERIFY2(popup->width() <= m_form->width(), qPrintable(QString::number(popup->width())));
    QVERIFY(popup->geometry().left() >= window.left());
    QVERIFY(popup->geometry().right() <= window.right());
    QCOMPARE(list()->view()->textElideMode(), Qt::ElideRight);
    QCOMPARE(list()->itemData(1, Qt::ToolTipRole).toString(), longText.trimmed());
    list()->hidePopup();
}

void EditorWindowTest::designTextsFitTheirControls() {
    for (const char* name : {"QuestionsNum", "VariantsLabel", "QuestionReName"}) {
        const auto* label = control<QLabel>(m_form.get(), name);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width() &&
                     label->fontMetrics().height() <= label->height(),
                 name);
    }
    for (const char* name : {"AddQuestion", "DeleteQuestion"}) {
        const auto* button = control<QPushButton>(m_form.get(), name);
        QVERIFY2(button->sizeHint().width() <= button->width() + 10 &&
                     button->fontMetrics().horizontalAdvance(button->text()) < button->width() - 8,
                 name);
    }
}

void EditorWindowTest::resizeRulesGiveTheWidths_data() {
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<QList<int>>("widths"); // ShowFile, QuestionsList, Answ, QName
    QTest::addColumn<QList<int>>("lefts");  // RQ, AddQuestion, DeleteQuestion
    QTest::newRow("design") << 422 << QList<int>{418, 418, 399, 320} << QList<int>{404, 169, 295};
    QTest::newRow("wider") << 600 << QList<int>{596, 596, 577, 498} << QList<int>{582, 347, 473};
    QTest::newRow("minimum") << 344 << QList<int>{340, 340, 321, 242} << QList<int>{326, 91, 217};
}

void EditorWindowTest::resizeRulesGiveTheWidths() {
    QFETCH(int, clientWidth);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, lefts);
    m_form->resize(clientWidth, m_form->height());
    QTRY_COMPARE(m_form->centralWidget()->width(), clientWidth);

    QCOMPARE(box("ShowFile")->width(), widths[0]);
    QCOMPARE(list()->width(), widths[1]);
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(answer(k)->width(), widths[2]);
        QCOMPARE(option(k)->x(), lefts[0]);
    }
    QCOMPARE(box("QName")->width(), widths[3]);
    QCOMPARE(control<QPushButton>(m_form.get(), "AddQuestion")->x(), lefts[1]);
    QCOMPARE(control<QPushButton>(m_form.get(), "DeleteQuestion")->x(), lefts[2]);
    // What the rules leave alone stays at its design place.
    QCOMPARE(box("QName")->geometry(), QRect(100, 170, widths[3], 19));
    QCOMPARE(answer(3)->geometry(), QRect(2, 148, widths[2], 19));
    // An option is no smaller than the style's indicator, whole (the fit tests).
    QCOMPARE(option(1)->pos(), QPoint(lefts[0], 107));
    QVERIFY(option(1)->width() >= 13 && option(1)->height() >= 13);
}

void EditorWindowTest::sizeSpringsBackToItsLimits() {
    const int height = m_form->height();
    m_form->resize(100, height + 300);
    QTRY_COMPARE(m_form->width(), 344); // 5280 twips outer, less the 120 of the border
    QCOMPARE(m_form->height(), height);
    QCOMPARE(m_form->centralWidget()->height(), 192);

    m_form->resize(700, 20);
    QTRY_COMPARE(m_form->width(), 700);
    QCOMPARE(m_form->height(), height);
}

void EditorWindowTest::showingAQuestionStoresItsRightAnswerAsADigit_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("option"); // -1: none
    QTest::addColumn<QString>("after");
    QTest::newRow("digit") << "3" << 3 << "3";
    QTest::newRow("empty reads as 0") << "" << 0 << "0";
    QTest::newRow("non-numeric reads as 0") << "x" << 0 << "0";
    QTest::newRow("leading blanks skipped") << " 1" << 1 << "1";
    QTest::newRow("trailing text ignored") << "2x" << 2 << "2";
    QTest::newRow("half rounds down to even") << "2.5" << 2 << "2";
    QTest::newRow("half rounds up to even") << "1.5" << 2 << "2";
    QTest::newRow("3.5 gives 4, outside") << "3.5" << -1 << "3.5";
    QTest::newRow("negative") << "-1" << -1 << "-1";
    QTest::newRow("exponent") << "1e1" << -1 << "1e1";
}

void EditorWindowTest::showingAQuestionStoresItsRightAnswerAsADigit() {
    QFETCH(QString, stored);
    QFETCH(int, option);
    QFETCH(QString, after);
    open({question("Первый", "1"), question("Второй", stored)});
    QCOMPARE(Public::Questions.RightAnswers[1], stored);

    choose(0);
    QCOMPARE(checkedOption(), 1);
    choose(1);
    QCOMPARE(checkedOption(), option);
    QCOMPARE(Public::Questions.RightAnswers[1], after);
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(answer(k)->text(), QStringLiteral("Второй %1").arg(k + 1));
        QCOMPARE(answer(k)->cursorPosition(), 0); // shown from its start
    }
    QCOMPARE(box("QName")->text(), QStringLiteral("Второй"));
    QCOMPARE(Public::Questions.Answers0[1], QStringLiteral("Второй 1"));
}

void EditorWindowTest::renamingEditsTheListEntryOnly() {
    open({question("Первый"), question("Второй")});
    choose(1);
    box("QName")->clear();
    QCOMPARE(list()->itemText(1), QString());
    typeText(box("QName"), "Но");
    QCOMPARE(list()->itemText(1), QStringLiteral("Но"));
    typeText(box("QName"), "вый");
    QCOMPARE(list()->itemText(1), QStringLiteral("Новый"));
    QCOMPARE(list()->itemText(0), QStringLiteral("Первый"));
    QCOMPARE(list()->currentIndex(), 1);
    QCOMPARE(Public::Questions.QuestionNames, QStringList({"Первый", "Второй"}));
}

void EditorWindowTest::typingAnAnswerStoresIt() {
    open({question("Первый"), question("Второй")});
    choose(0);
    QTest::keyClick(answer(2), Qt::Key_End);
    typeText(answer(2), "!");
    QCOMPARE(Public::Questions.Answers2, QStringList({"Первый 3!", "Второй 3"}));
    answer(2)->clear();
    QCOMPARE(Public::Questions.Answers2[0], QString());
}

void EditorWindowTest::clickingAnOptionStoresTheRightAnswer() {
    open({question("Первый", "0"), question("Второй", "1")});
    choose(1);
    QTest::mouseClick(option(3), Qt::LeftButton, {}, option(3)->rect().center());
    QCOMPARE(checkedOption(), 3);
    QCOMPARE(Public::Questions.RightAnswers, QStringList({"0", "3"}));
}

void EditorWindowTest::withNoSelectionTypingAndClickingChangeNothing() {
    open({question("Первый", "2"), question("Второй", "1")});
    QCOMPARE(list()->currentIndex(), -1);
    const QuestionSet before = Public::Questions;

    typeText(answer(0), "текст");
    typeText(box("QName"), "имя");
    QTest::mouseClick(option(3), Qt::LeftButton, {}, option(3)->rect().center());

    QCOMPARE(answer(0)->text(), QString());
    QCOMPARE(checkedOption(), -1);
    QVERIFY(!m_form->isWindowModified());
    QCOMPARE(Public::Questions.Answers0, before.Answers0);
    QCOMPARE(Public::Questions.RightAnswers, before.RightAnswers);
    QCOMPARE(list()->itemText(0), QStringLiteral("Первый"));
    QCOMPARE(list()->itemText(1), QStringLiteral("Второй"));
}

void EditorWindowTest::nothingCanBeTypedWhileNoQuestionIsSelected() {
    const auto editing = [this] {
        QStringList enabled;
        for (QWidget* control :
             m_form->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
                enabled << control->objectName();
        }
        enabled.sort();
        return enabled;
    };
    const QStringList always = {"AddQuestion", "QuestionsList", "ShowFile"};
    QCOMPARE(editing(), always); // at start

    open(numbered(3));
    QCOMPARE(editing(), always);
    choose(2);
    // four answers, four options, QName, Delete, the box that keeps the answers in place
    QCOMPARE(editing().size(), always.size() + 11);
    QCOMPARE(box("QName")->text(), QStringLiteral("Вопрос 3"));

    m_form->findChild<QAction*>("CreateFileMenu")->trigger();
    QCOMPARE(editing(), always);
    QCOMPARE(box("QName")->text(), QString()); // no longer kept after "Создать"
    QCOMPARE(checkedOption(), -1);
}

// The box shows the selected question's flag and a click stores it, as a change.
void EditorWindowTest::fixedAnswersBoxFollowsTheQuestion() {
    open(numbered(3));
    choose(1);
    auto* fixed = control<QCheckBox>(m_form.get(), "FixedAnswers");
    QVERIFY(fixed->isEnabled() && !fixed->isChecked());
    QTest::mouseClick(fixed, Qt::LeftButton);
    QVERIFY(Public::Questions.answersFixed(1));
    QVERIFY(m_form->isWindowModified());
    choose(0);
    QVERIFY(!fixed->isChecked());
    QVERIFY(!Public::Questions.answersFixed(0)); // showing stores nothing
    choose(1);
    QVERIFY(fixed->isChecked());
}

void EditorWindowTest::everyEditOfAStoredValueMarksTheWindow_data() {
    QTest::addColumn<QString>("edit");
    for (const char* edit : {"rename", "answer", "right answer", "add", "delete"})
        QTest::newRow(edit) << QString::fromLatin1(edit);
}

void EditorWindowTest::everyEditOfAStoredValueMarksTheWindow() {
    QFETCH(QString, edit);
    open(numbered(3));
    choose(1);
    QVERIFY(!m_form->isWindowModified());
    if (edit == "rename")
        typeText(box("QName"), "!");
    else if (edit == "answer")
        typeText(answer(3), "!");
    else if (edit == "right answer")
        QTest::mouseClick(option(3), Qt::LeftButton, {}, option(3)->rect().center());
    else if (edit == "add")
        QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
    else
        QTest::mouseClick(control<QPushButton>(m_form.get(), "DeleteQuestion"), Qt::LeftButton);
    QVERIFY(m_form->isWindowModified());
}

void EditorWindowTest::addingToAnEmptyListGivesOneBlankQuestion() {
    QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
    QCOMPARE(list()->count(), 1);
    QCOMPARE(list()->currentIndex(), 0);
    QCOMPARE(list()->itemText(0), QString());
    const QuestionSet& set = Public::Questions;
    QCOMPARE(set.QuestionNames, QStringList());
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(set.answers(k), QStringList({""}));
        QCOMPARE(answer(k)->text(), QString());
    }
    QCOMPARE(set.RightAnswers, QStringList({"0"}));
    QCOMPARE(checkedOption(), -1);
    QCOMPARE(box("QName")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), box("QName"));
}

void EditorWindowTest::addingToFiveQuestionsSelectsTheSixth() {
    open(numbered(5));
    choose(2);
    QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
    QCOMPARE(list()->count(), 6);
    QCOMPARE(list()->currentIndex(), 5);
    QCOMPARE(Public::Questions.QuestionNames.size(), 5); // only the list grows
    QCOMPARE(Public::Questions.Answers1.size(), 6);
    QCOMPARE(Public::Questions.Answers1[2], QStringLiteral("Вопрос 3 2"));
    QCOMPARE(Public::Questions.RightAnswers.last(), QStringLiteral("0"));

    // The new question takes edits like any other.
    typeText(box("QName"), "Шестой");
    typeText(answer(1), "б");
    QCOMPARE(list()->itemText(5), QStringLiteral("Шестой"));
    QCOMPARE(Public::Questions.Answers1[5], QStringLiteral("б"));
}

void EditorWindowTest::questionsAddedToTheDocumentJoinTheList() {
    open(numbered(2));
    choose(1);
    Editor::EditorDocument::Question added;
    added.text = QStringLiteral("Из банка\nвопросов");
    added.answers = {"а", "б", "в", "г"};
    added.rightAnswer = QStringLiteral("3");
    m_form->document().addQuestions({added});
    QCOMPARE(list()->count(), 3);
    QCOMPARE(list()->itemText(2), QStringLiteral("Из банка вопросов"));
    QCOMPARE(list()->currentIndex(), 1); // the selection stays
    QVERIFY(m_form->isWindowModified());
    choose(2);
    QCOMPARE(answer(3)->text(), QStringLiteral("г"));
    QCOMPARE(checkedOption(), 3);
}

void EditorWindowTest::counterShowsThePositionInTheList() {
    auto* counter = control<QLabel>(m_form.get(), "QuestionsNum");
    open(numbered(12));
    QTRY_COMPARE(counter->text(), QStringLiteral("Вопросы (0 из 12):"));
    choose(2);
    QTRY_COMPARE(counter->text(), QStringLiteral("Вопросы (3 из 12):"));
    QVERIFY(counter->width() >= counter->fontMetrics().horizontalAdvance(counter->text()));
}

void EditorWindowTest::longCounterKeepsTheWindowWideEnoughForIt() {
    auto* counter = control<QLabel>(m_form.get(), "QuestionsNum");
    auto* add = control<QPushButton>(m_form.get(), "AddQuestion");
    open(numbered(120));
    choose(118);
    QTRY_COMPARE(counter->text(), QStringLiteral("Вопросы (119 из 120):"));
    m_form->resize(100, m_form->height());
    QTRY_VERIFY(m_form->width() > 344);
    QVERIFY2(counter->x() + counter->width() < add->x(),
             qPrintable(QStringLiteral("counter ends at %1, button starts at %2")
                            .arg(counter->x() + counter->width())
                            .arg(add->x())));

    m_form->findChild<QAction*>("CreateFileMenu")->trigger();
    QTRY_COMPARE(counter->text(), QStringLiteral("Вопросы (0 из 0):"));
    m_form->resize(100, m_form->height());
    QTRY_COMPARE(m_form->width(), 344);
}

QTEST_MAIN(EditorWindowTest)
#include "tst_editorwindow.moc"
