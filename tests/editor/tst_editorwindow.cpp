// The Editor's window and its editing chains, driven through the real controls.

#include "appfont.h"
#include "editortestsupport.h"
#include "editorwindow.h"
#include "keyboardaccess.h"
#include "scratchhome.h"
#include "windowtestsupport.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace EditorTest;

// Checks that the window, its question list and the document behind it stay in step while
// questions are opened, shown, searched, edited and added. Qt Test calls init() before every test
// function and data row and cleanup() after it, so each run has its own scratch directory and
// shown form. Most tests write a question file, open it by its path, select a row, act through
// simulated keys or clicks and then compare the controls with the document. A selection has to
// follow open(), since a new window has no questions. Functions ending in _data supply the rows
// that the test of the same name fetches.
class EditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsEmptyWithEveryBoxLabelled();
    void menusHoldTheCommands();
    void focusIsOnTheListAtStartAndAfterOpen();
    void tabFollowsTheWindowFromTopToBottom_data();
    void tabFollowsTheWindowFromTopToBottom();
    void listShowsEachQuestionNumberedOnOneLine();
    void titleShowsTheFileAndWhetherItChanged();
    void windowResizesAndItsBoxesWrapAndGrow();
    void searchNarrowsTheListAndKeepsTheSelection_data();
    void searchNarrowsTheListAndKeepsTheSelection();

    void showingAQuestionStoresItsRightAnswerAsADigit_data();
    void showingAQuestionStoresItsRightAnswerAsADigit();
    void renamingEditsTheListEntryOnly();
    void typingAnAnswerStoresIt();
    void clickingAnOptionStoresTheRightAnswer();
    void nothingCanBeTypedWhileNoQuestionIsSelected();
    void fixedAnswersBoxFollowsTheQuestion();
    void everyEditOfAStoredValueMarksTheWindow_data();
    void everyEditOfAStoredValueMarksTheWindow();
    void addingToAnEmptyListGivesOneBlankQuestion();
    void addingToFiveQuestionsSelectsTheSixth();
    void questionsAddedToTheDocumentJoinTheList();
    void counterShowsThePositionInTheList();

private:
    // The questions as the window's document holds them.
    FourAnswerColumns documentSet() const {
        // Built anew from the document at every call, so a check made after an edit has to call it
        // again.
        return FourAnswerColumns::of(m_form->document().questions());
    }
    void open(const QList<FileQuestion>& questions);
    // The index is a row of the list as shown. It equals the question's place in the document only
    // while no search narrows the list, so searchNarrowsTheListAndKeepsTheSelection selects before
    // it types.
    void choose(int index) { list()->setCurrentIndex(index); }
    ListDriver list() const { return questionList(m_form.get()); }
    TextBox* box(const char* name) const { return control<TextBox>(m_form.get(), name); }
    // Here k runs from 0 to 3, while question() numbers its answer texts from 1, so answer(2)
    // shows the text ending in 3. The bytes behind qPrintable live until the full expression ends,
    // which covers the call of box().
    TextBox* answer(int k) const { return box(qPrintable(QStringLiteral("Answ_%1").arg(k))); }
    QRadioButton* option(int k) const {
        return control<QRadioButton>(m_form.get(), QStringLiteral("RQ_%1").arg(k));
    }
    // Gives 0 to 3 for the one checked option, -1 when none is checked and -2 when more than one
    // is.
    int checkedOption() const;

    // Declared before m_form because members are destroyed in reverse order: the form goes first,
    // while its directory still exists.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Editor::Form1> m_form;
};

namespace {

// The answers are derived from the text, so a misplaced one shows which question it came from:
// "Второй" gets "Второй 1" to "Второй 4". The right answer is a string, as the file stores it,
// which lets a test supply values such as "2.5" or "x".
FileQuestion question(const QString& text, const QString& right = "0") {
    return {text, {text + " 1", text + " 2", text + " 3", text + " 4"}, right};
}

// Right answers cycle through 0 to 3: the third question has "2" and the fifth has "0" again. All
// are plain digits, so showing one of these questions rewrites nothing in the document.
QList<FileQuestion> numbered(int count) {
    QList<FileQuestion> questions;
    for (int i = 0; i < count; ++i)
        questions.append(question(QStringLiteral("Вопрос %1").arg(i + 1), QString::number(i % 4)));
    return questions;
}

} // namespace

// Runs once, before the first init(), so the font is applied before any form is built and
// measured.
void EditorWindowTest::initTestCase() {
    AppFont::apply();
}

void EditorWindowTest::init() {
    // The new directory is made before the assignment releases the one from the previous run,
    // whose form cleanup() has already destroyed.
    m_dir = ScratchHome();
    QVERIFY(m_dir->isValid());
    m_form = std::make_unique<Editor::Form1>();
    m_form->show();
    // show() only asks for the window. Clicks, focus and measured heights need it to be really on
    // the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// Only the form is dropped here. The directory stays until the next init() replaces it or the test
// object goes, so the form's destructor still finds it.
void EditorWindowTest::cleanup() {
    m_form.reset();
}

// Goes through a real file, so the reading of files is exercised too. The name is fixed:
// titleShowsTheFileAndWhetherItChanged builds the same path itself, and both have to change
// together.
void EditorWindowTest::open(const QList<FileQuestion>& questions) {
    const QString path = m_dir->filePath(QStringLiteral("questions.qva"));
    QVERIFY(writeBytes(path, questionFileBytes(questions)));
    m_form->OpenPath(path);
}

int EditorWindowTest::checkedOption() const {
    int checked = -1;
    for (int k = 0; k < 4; ++k) {
        if (option(k)->isChecked()) {
            // A second checked option ends the search. With options 1 and 3 checked, k = 1 sets
            // checked and k = 3 returns -2, which no test expects, so a broken exclusive group
            // can't pass as its first option.
            if (checked != -1)
                return -2;
            checked = k;
        }
    }
    return checked;
}

void EditorWindowTest::startsEmptyWithEveryBoxLabelled() {
    QCOMPARE(Editor::Form1::Caption(), QStringLiteral("Редактор файлов с вопросами"));
    // windowTitle() returns the text with Qt's "[*]" placeholder still in it, whether or not the
    // document has changed. The modified state therefore needs a check of its own.
    QCOMPARE(m_form->windowTitle(), "Новый файл[*] — " + Editor::Form1::Caption());
    QVERIFY(!m_form->isWindowModified());
    QCOMPARE(control<QLabel>(m_form.get(), "QuestionsNum")->text(),
             QStringLiteral("Вопросы (0 из 0):"));
    // Compared without the mnemonic, so the shortcut letter can change without touching the
    // expected text.
    QCOMPARE(
        KeyboardAccess::withoutMnemonic(control<QPushButton>(m_form.get(), "AddQuestion")->text()),
        QStringLiteral("Добавить вопрос"));
    QCOMPARE(KeyboardAccess::withoutMnemonic(
                 control<QPushButton>(m_form.get(), "DeleteQuestion")->text()),
             QStringLiteral("Удалить вопрос"));
    QCOMPARE(shownPath(m_form.get()), QString());
    QCOMPARE(list()->count(), 0);
    // Each box has a label that names it.
    QStringList unlabelled;
    QList<QWidget*> boxes = {control<QWidget>(m_form.get(), "Search"), list()->view(),
                             box("QName")};
    for (int k = 0; k < 4; ++k)
        boxes << answer(k);
    // A label names a box by being its buddy and having a text; standing next to it is not enough.
    // A box without an object name still adds an entry, an empty one, so it fails the comparison
    // as well.
    for (QWidget* box : boxes) {
        const auto labels = m_form->findChildren<QLabel*>();
        if (std::none_of(labels.begin(), labels.end(), [box](const QLabel* label) {
                return label->buddy() == box && !label->text().isEmpty();
            }))
            unlabelled << box->objectName();
    }
    QCOMPARE(unlabelled, QStringList());
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(answer(k)->text(), QString());
        QCOMPARE(option(k)->text(), QStringLiteral("верный"));
        QVERIFY(!option(k)->isChecked());
    }
}

void EditorWindowTest::menusHoldTheCommands() {
    // The whole menu bar is flattened into one list, so a single comparison covers order,
    // separators, object names and texts. A menu gives "Файл:", a command "OpenFileMenu=Открыть"
    // and a separator "-". The object names matter because commands are also looked up by them, as
    // "CreateFileMenu" is below.
    QStringList entries;
    for (const QAction* menu : m_form->menuBar()->actions()) {
        entries << KeyboardAccess::withoutMnemonic(menu->text()) + ":";
        for (const QAction* entry : menu->menu()->actions())
            entries << (entry->isSeparator() ? QStringLiteral("-")
                                             : entry->objectName() + "=" +
                                                   KeyboardAccess::withoutMnemonic(entry->text()));
    }
    QCOMPARE(entries, QStringList({"Файл:",
                                   "CreateFileMenu=Создать",
                                   "OpenFileMenu=Открыть",
                                   "SaveFileMenu=Сохранить",
                                   "SaveFileAsMenu=Сохранить как...",
                                   "-",
                                   "ImportMenu=Импорт…",
                                   "ExportMenu=Экспорт…",
                                   "PrintMenu=Печать…",
                                   "-",
                                   "ExitMenu=Выход",
                                   "Правка:",
                                   "UndoMenu=Отменить",
                                   "RedoMenu=Повторить",
                                   "-",
                                   "AddQuestionMenu=Добавить вопрос",
                                   "DeleteQuestionMenu=Удалить вопрос",
                                   "DuplicateQuestionMenu=Дублировать вопрос",
                                   "AddTrueFalseMenu=Добавить вопрос «Верно/неверно»",
                                   "MoveUpMenu=Переместить вверх",
                                   "MoveDownMenu=Переместить вниз",
                                   "-",
                                   "AddAnswerMenu=Добавить ответ",
                                   "RemoveAnswerMenu=Удалить ответ",
                                   "DuplicateAnswerMenu=Дублировать ответ",
                                   "SeveralRightMenu=Несколько правильных ответов",
                                   "-",
                                   "FindMenu=Найти",
                                   "QuestionListMenu=К списку вопросов",
                                   "Вид:",
                                   "PreviewMenu=Просмотр вопроса"}));
}

void EditorWindowTest::focusIsOnTheListAtStartAndAfterOpen() {
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus can't be checked before this.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget(), list()->view());

    // This also takes the focus off the list, so the check after open() proves that opening a file
    // brings it back.
    QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), box("QName")); // a new question is typed first
    open(numbered(3));
    QCOMPARE(QApplication::focusWidget(), list()->view());
    // A file opens at its first question, ready to edit.
    QCOMPARE(list()->currentIndex(), 0);
    QCOMPARE(box("QName")->text(), QStringLiteral("Вопрос 1"));
    QVERIFY(box("QName")->isEnabled());
}

void EditorWindowTest::tabFollowsTheWindowFromTopToBottom_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("tab");     // where Tab goes
    QTest::addColumn<QString>("backtab"); // where Shift+Tab goes
    // The third question is selected: its right answer, option 3, is checked, and Tab
    // still goes through the options one by one.
    const QStringList chain = {"Search", "QuestionsList", "AddQuestion",  "DeleteQuestion",
                               "QName",  "Answ_0",        "RQ_0",         "Answ_1",
                               "RQ_1",   "Answ_2",        "RQ_2",         "Answ_3",
                               "RQ_3",   "AddAnswer",     "SeveralRight", "FixedAnswers"};
    // Both directions wrap round the 16 names. For "Search", i = 0, Tab leads to index 1,
    // "QuestionsList", and Shift+Tab to (0 + 16 - 1) % 16 = 15, "FixedAnswers". Adding the size
    // first keeps the left side from being negative, as -1 % 16 is -1 in C++.
    for (qsizetype i = 0; i < chain.size(); ++i)
        QTest::newRow(qPrintable(chain[i])) << chain[i] << chain[(i + 1) % chain.size()]
                                            << chain[(i + chain.size() - 1) % chain.size()];
}

void EditorWindowTest::tabFollowsTheWindowFromTopToBottom() {
    QFETCH(QString, from);
    QFETCH(QString, tab);
    QFETCH(QString, backtab);
    open(numbered(3));
    choose(2);
    QCOMPARE(checkedOption(), 2);
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto* start = control<QWidget>(m_form.get(), from);
    // Gives an empty name when nothing has the focus, so the comparison fails instead of following
    // a null pointer.
    const auto focusName = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    start->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(start, Qt::Key_Tab);
    QCOMPARE(focusName(), tab);
    // Tab has moved the focus away, so it is put back before the other direction is tried.
    start->setFocus(Qt::OtherFocusReason);
    // Qt reports Shift+Tab as the key Backtab with Shift held, not as Key_Tab.
    QTest::keyClick(start, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), backtab);
    QCOMPARE(checkedOption(), 2); // moving the focus marks nothing
}

void EditorWindowTest::listShowsEachQuestionNumberedOnOneLine() {
    open(numbered(2));
    choose(1);
    QCOMPARE(list()->number(0), 1);
    QCOMPARE(list()->number(1), 2);
    // A pasted text's line breaks become the blanks the file will hold.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Первая строка\r\nвторая\nтретья\u2029четвёртая"));
    // Selecting everything makes the paste replace the old text instead of being inserted into it.
    box("QName")->selectAll();
    box("QName")->paste();
    // The pasted breaks are of three kinds, and each gives one blank; the two characters of "\r\n"
    // count as a single break.
    const QString oneLine = QStringLiteral("Первая строка вторая третья четвёртая");
    QCOMPARE(box("QName")->text(), oneLine);
    QCOMPARE(list()->itemText(1), oneLine);
    QCOMPARE(m_form->document().text(1), oneLine);
    // Enter types no line break either.
    QTest::keyClick(box("QName"), Qt::Key_Return);
    QCOMPARE(box("QName")->text(), oneLine);
}

void EditorWindowTest::titleShowsTheFileAndWhetherItChanged() {
    open(numbered(2));
    const QString file = m_dir->filePath(QStringLiteral("questions.qva"));
    QCOMPARE(m_form->windowTitle(), "questions.qva[*] — " + Editor::Form1::Caption());
    QCOMPARE(shownPath(m_form.get()), QDir::toNativeSeparators(file));
    QVERIFY(control<QLabel>(m_form.get(), "ShowFile")->text().contains(file));
    typeText(box("QName"), "!");
    QVERIFY(m_form->isWindowModified());
}

void EditorWindowTest::windowResizesAndItsBoxesWrapAndGrow() {
    QString longText;
    // Each piece has 21 characters, so the loop stops after 20 of them, at 420. The last one ends
    // in a blank, which trimmed() removes both from the stored text and from the expected one.
    while (longText.size() < 400)
        longText += QStringLiteral("очень длинный вопрос ");
    open({question("Короткий"), question(longText.trimmed())});
    // Measured while the short first question is shown, as a file opens at its first question.
    // Taken after choose(1), it would no longer be the height of one line.
    const int oneLine = box("QName")->height();
    choose(1);
    // The limit works out at 4/3 of the one-line height: for 30 pixels, 60 / 1.5 = 40. The check
    // is retried because the box may get its new height only after events are processed.
    QTRY_VERIFY(box("QName")->height() > 2 * oneLine / 1.5);
    QCOMPARE(box("QName")->text(), longText.trimmed()); // whole, wrapped
    const int wrapped = box("QName")->height();

    // Wider and taller both; a wider box needs fewer lines.
    const QSize before = m_form->size();
    m_form->resize(before + QSize(300, 200));
    QTRY_COMPARE(m_form->size(), before + QSize(300, 200));
    // Compared with the height taken before the resize, as the same text is still shown.
    QTRY_VERIFY(box("QName")->height() < wrapped);
    choose(0);
    QTRY_COMPARE(box("QName")->height(), oneLine);
    QVERIFY(m_form->minimumSizeHint().width() < before.width());
}

void EditorWindowTest::searchNarrowsTheListAndKeepsTheSelection_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("listed"); // question numbers
    QTest::newRow("nothing typed") << "" << QList<int>{1, 2, 3, 4};
    QTest::newRow("in a text") << "столица" << QList<int>{1, 2};
    // The typed text ends inside a word and spans a blank, so a match is a run of characters, not
    // a list of whole words.
    QTest::newRow("letter case ignored") << "СТОЛИЦА ФР" << QList<int>{1};
    QTest::newRow("ё typed as е") << "еж" << QList<int>{3};
    QTest::newRow("е typed as ё") << "ёлка" << QList<int>{4};
    QTest::newRow("in an answer") << "рим" << QList<int>{2};
    // With no row left, the selected question has no place in the list, and the test expects a
    // current index of -1.
    QTest::newRow("nowhere") << "юпитер" << QList<int>{};
}

void EditorWindowTest::searchNarrowsTheListAndKeepsTheSelection() {
    QFETCH(QString, typed);
    QFETCH(QList<int>, listed);
    open({{"Столица Франции?", {"Париж", "Лион", "Ницца", "Марсель"}, "0"},
          {"Столица Италии?", {"Рим", "Милан", "Турин", "Неаполь"}, "0"},
          {"Кто такой ёж?", {"зверь", "птица", "рыба", "гриб"}, "0"},
          {"Что растёт в лесу?", {"елка", "кит", "краб", "лев"}, "0"}});
    choose(1);
    auto* search = control<QLineEdit>(m_form.get(), "Search");
    // The shortcut goes to the form, not to the box, so this also checks that Find moves the focus
    // to the search box.
    QTest::keySequence(m_form.get(), QKeySequence::Find);
    QCOMPARE(QApplication::focusWidget(), search);
    typeText(search, typed);
    QList<int> shown;
    for (int row = 0; row < list()->count(); ++row)
        shown << list()->number(row);
    QCOMPARE(shown, listed);
    // The question being edited stays selected, and stays shown when the list hides it.
    QCOMPARE(m_form->document().selected(), 1);
    QCOMPARE(box("QName")->text(), QStringLiteral("Столица Италии?"));
    // Question 2 is the selected one, and its place in listed is its expected row: {1, 2} gives 1,
    // {2} gives 0, and {1} gives -1 because the list hides it.
    QCOMPARE(list()->currentIndex(), listed.indexOf(2));
    // The counter names the number of matches only during a search. For "рим" it reads "Вопросы (2
    // из 4), найдено 1:", still with the position in the whole document.
    if (!typed.isEmpty())
        QCOMPARE(control<QLabel>(m_form.get(), "QuestionsNum")->text(),
                 QStringLiteral("Вопросы (2 из 4), найдено %1:").arg(listed.size()));
    // Emptied, the whole list is back, the selection in it.
    search->clear();
    QCOMPARE(list()->count(), 4);
    QCOMPARE(list()->currentIndex(), 1);
}

// The stored text is read as a number and rounded, halves going to the even neighbour. A result
// from 0 to 3 checks that option and is stored back as a digit; with any other result no option is
// checked and the text stays as it was.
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
    // 3.5 lies between 3 and 4 and goes to the even 4, one past the last option, so the stored
    // text is kept.
    QTest::newRow("3.5 gives 4, outside") << "3.5" << -1 << "3.5";
    QTest::newRow("negative") << "-1" << -1 << "-1";
    // Read as a number, this is 10, not 1 followed by ignored text.
    QTest::newRow("exponent") << "1e1" << -1 << "1e1";
}

void EditorWindowTest::showingAQuestionStoresItsRightAnswerAsADigit() {
    QFETCH(QString, stored);
    QFETCH(int, option);
    QFETCH(QString, after);
    open({question("Первый", "1"), question("Второй", stored)});
    // The second question has not been shown yet, so the document still holds the text from the
    // file. Selecting it below is what rewrites the value.
    QCOMPARE(documentSet().RightAnswers[1], stored);

    choose(0);
    // An option is checked before the second question is shown, so a row that expects -1 proves
    // that the old mark is cleared.
    QCOMPARE(checkedOption(), 1);
    choose(1);
    QCOMPARE(checkedOption(), option);
    QCOMPARE(documentSet().RightAnswers[1], after);
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(answer(k)->text(), QStringLiteral("Второй %1").arg(k + 1));
        QCOMPARE(answer(k)->textCursor().position(), 0); // shown from its start
    }
    QCOMPARE(box("QName")->text(), QStringLiteral("Второй"));
    QCOMPARE(documentSet().Answers0[1], QStringLiteral("Второй 1"));
}

void EditorWindowTest::renamingEditsTheListEntryOnly() {
    open({question("Первый"), question("Второй")});
    choose(1);
    box("QName")->clear();
    QCOMPARE(list()->itemText(1), QString());
    // Typed in two parts, so the list entry is seen to follow while the name is still unfinished.
    typeText(box("QName"), "Но");
    QCOMPARE(list()->itemText(1), QStringLiteral("Но"));
    typeText(box("QName"), "вый");
    QCOMPARE(list()->itemText(1), QStringLiteral("Новый"));
    QCOMPARE(list()->itemText(0), QStringLiteral("Первый"));
    QCOMPARE(list()->currentIndex(), 1);
    QCOMPARE(documentSet().QuestionNames, QStringList({"Первый", "Новый"}));
}

void EditorWindowTest::typingAnAnswerStoresIt() {
    open({question("Первый"), question("Второй")});
    choose(0);
    // An answer is shown with the cursor at its start, so without Ctrl+End the "!" would land
    // before the text.
    QTest::keyClick(answer(2), Qt::Key_End, Qt::ControlModifier);
    typeText(answer(2), "!");
    QCOMPARE(documentSet().Answers2, QStringList({"Первый 3!", "Второй 3"}));
    answer(2)->clear();
    QCOMPARE(documentSet().Answers2[0], QString());
}

void EditorWindowTest::clickingAnOptionStoresTheRightAnswer() {
    open({question("Первый", "0"), question("Второй", "1")});
    choose(1);
    QTest::mouseClick(option(3), Qt::LeftButton, {}, option(3)->rect().center());
    QCOMPARE(checkedOption(), 3);
    QCOMPARE(documentSet().RightAnswers, QStringList({"0", "3"}));
}

void EditorWindowTest::nothingCanBeTypedWhileNoQuestionIsSelected() {
    // Collects the controls a user could reach now: enabled, able to take the focus and not
    // hidden. Widgets without an object name are left out. The names are sorted because the
    // comparison with always depends on order, so that list has to stay in alphabetical order too.
    const auto editing = [this] {
        QStringList enabled;
        for (QWidget* control : m_form->centralWidget()->findChildren<QWidget*>()) {
            if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus &&
                !control->objectName().isEmpty() && control->isVisibleTo(m_form.get()))
                enabled << control->objectName();
        }
        enabled.sort();
        return enabled;
    };
    const QStringList always = {"AddQuestion", "QuestionsList", "Search"};
    QCOMPARE(editing(), always); // at start

    open(numbered(3));
    choose(2);
    // four answers, four options, QName, Delete, the button that adds an answer, the
    // boxes for several right answers and for keeping the answers in place
    QCOMPARE(editing().size(), always.size() + 13);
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
    QVERIFY(documentSet().answersFixed(1));
    QVERIFY(m_form->isWindowModified());
    // Going to another question and back shows that the mark comes from the stored flag and is not
    // just left over from the click.
    choose(0);
    QVERIFY(!fixed->isChecked());
    QVERIFY(!documentSet().answersFixed(0)); // showing stores nothing
    choose(1);
    QVERIFY(fixed->isChecked());
}

void EditorWindowTest::everyEditOfAStoredValueMarksTheWindow_data() {
    QTest::addColumn<QString>("edit");
    // A name added here needs a branch of its own in the test, where whatever matches no earlier
    // branch clicks "DeleteQuestion".
    for (const char* edit : {"rename", "answer", "right answer", "add", "delete"})
        QTest::newRow(edit) << QString::fromLatin1(edit);
}

void EditorWindowTest::everyEditOfAStoredValueMarksTheWindow() {
    QFETCH(QString, edit);
    open(numbered(3));
    choose(1);
    // Opening and selecting must not count as changes, otherwise the last check would pass without
    // any edit.
    QVERIFY(!m_form->isWindowModified());
    // Every branch makes a real change. The selected question has the right answer "1", so
    // clicking option 3 stores a different value.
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
    const FourAnswerColumns set = documentSet();
    // One entry that is empty, not an empty list: the question exists but has no text.
    QCOMPARE(set.QuestionNames, QStringList({""}));
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(set.answers(k), QStringList({""}));
        QCOMPARE(answer(k)->text(), QString());
    }
    QCOMPARE(set.RightAnswers, QStringList({"0"}));
    // The column says "0" although no option is checked. In the columns, a question with no right
    // answer chosen looks the same as one whose first answer is right, so the options have to be
    // checked as well.
    QCOMPARE(checkedOption(), -1);
    QCOMPARE(box("QName")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), box("QName"));
}

void EditorWindowTest::addingToFiveQuestionsSelectsTheSixth() {
    open(numbered(5));
    // The selection is in the middle, so the index 5 below proves that a new question goes to the
    // end, not after the selected one.
    choose(2);
    QTest::mouseClick(control<QPushButton>(m_form.get(), "AddQuestion"), Qt::LeftButton);
    QCOMPARE(list()->count(), 6);
    QCOMPARE(list()->currentIndex(), 5);
    QCOMPARE(documentSet().QuestionNames.size(), 6);
    QCOMPARE(documentSet().Answers1.size(), 6);
    // The second answer of the third question is still in its place, so the columns have kept
    // their order.
    QCOMPARE(documentSet().Answers1[2], QStringLiteral("Вопрос 3 2"));
    QCOMPARE(documentSet().RightAnswers.last(), QStringLiteral("0"));

    // The new question takes edits like any other.
    typeText(box("QName"), "Шестой");
    typeText(answer(1), "б");
    QCOMPARE(list()->itemText(5), QStringLiteral("Шестой"));
    QCOMPARE(documentSet().Answers1[5], QStringLiteral("б"));
}

void EditorWindowTest::questionsAddedToTheDocumentJoinTheList() {
    open(numbered(2));
    choose(1);
    Question added;
    // The value goes straight into the document, not through a file, so it can hold a real line
    // break. The list has to show a blank in its place.
    added.text = QStringLiteral("Из банка\nвопросов");
    added.answers = QStringList{"а", "б", "в", "г"};
    // Indexes count from 0, so 3 is the fourth answer, "г", and option(3) is the one checked
    // below.
    added.rightAnswers = AnswerIndexes::of(3);
    // The window has to follow a change that none of its own controls made: the new row, the kept
    // selection and the modified mark all come from this call.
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
    // Retried, as the label may change only after events are processed. Opening selects the first
    // question, so the count starts at 1, not 0.
    QTRY_COMPARE(counter->text(), QStringLiteral("Вопросы (1 из 12):"));
    choose(2);
    QTRY_COMPARE(counter->text(), QStringLiteral("Вопросы (3 из 12):"));
    // A label narrower than its text would cut it off. The text is longer here than in an empty
    // window, so the label needs room for two digits.
    QVERIFY(counter->width() >= counter->fontMetrics().horizontalAdvance(counter->text()));
}

// Supplies main() with an application object for widgets and runs the test functions. The moc file
// is included because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(EditorWindowTest)
#include "tst_editorwindow.moc"
