// Every question can be read: the answers' share of the frame, a long question wrapped
// above the answers, long answers shown whole, the window growing up to the screen and
// the frame scrolling beyond it, huge texts shown as a bounded prefix, and the arrow
// keys choosing the answer during a test.

#include "appfont.h"
#include "questionlayout.h"
#include "testersupport.h"
#include "testfile.h"
#include "windowdriver.h"
#include "wrappedtext.h"

#include <QAccessible>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <memory>

using namespace TesterTest;

namespace {

using Heights = QList<int>;

const QString longQuestion =
    "Какая река, протекающая через Москву, Тверь, Ярославль, Нижний Новгород, Казань, "
    "Самару и Волгоград, впадает в Каспийское море?";
const QString longAnswer = "Волга — самая длинная река Европы, протекающая по территории "
                           "России от Валдайской возвышенности до Каспийского моря. ";

FileQuestion question(const QString& text, const QStringList& answers) {
    FileQuestion q;
    q.text = text;
    for (int k = 0; k < 4; ++k)
        q.answers[k] = answers.value(k, QString("Ответ %1").arg(k + 1));
    q.right = "0";
    return q;
}

QLabel* questionText(const WindowDriver& ui) {
    return ui.question()->findChild<QLabel*>("QuestionText");
}

} // namespace

class QuestionDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answersShareTheHeight_data();
    void answersShareTheHeight();
    void wrappedQuestionPushesTheAnswersDown();

    void shortQuestionKeepsTheDesignGeometry();
    void longQuestionIsWrappedAboveTheAnswers();
    void longAnswersAreShownWhole_data();
    void longAnswersAreShownWhole();
    void hugeTextsAreShownAsABoundedPrefix();
    void arrowsChooseTheAnswerWhereverTheFocusIs_data();
    void arrowsChooseTheAnswerWhereverTheFocusIs();
    void arrowsFromNoChoiceAfterEachSlot_data();
    void arrowsFromNoChoiceAfterEachSlot();
    void newQuestionIsShownFromItsTop();
    void arrowsAnswerAWholeTest();

private:
    void startTest(const QList<FileQuestion>& questions);

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<Tester::Form1> m_window;
    std::unique_ptr<WindowDriver> m_ui;
    QSize m_designSize;
};

void QuestionDisplayTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    AppFont::apply();
}

void QuestionDisplayTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    Spool::UseFolderInThisProcess(m_home->filePath("spool")); // none: a line not written is lost
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("TEMP", QFile::encodeName(m_home->path()));
    m_window = std::make_unique<Tester::Form1>();
    m_ui = std::make_unique<WindowDriver>(*m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_designSize = m_window->size();
}

void QuestionDisplayTest::cleanup() {
    m_ui.reset();
    m_window.reset();
    m_home.reset();
}

void QuestionDisplayTest::startTest(const QList<FileQuestion>& questions) {
    const QString path = m_home->filePath("test.qva");
    QVERIFY(writeBytes(path, questionFileBytes(questions)));
    m_window->OpenPath(path);
    m_ui->register_("Анна", "Петрова", "9Б");
    QTest::mouseClick(m_ui->button("StartTest"), Qt::LeftButton);
    QCOMPARE(m_ui->shown(), TestingState);
}

// The answers' share of the height between the first one's top and the bottom margin.
void QuestionDisplayTest::answersShareTheHeight_data() {
    QTest::addColumn<int>("available");
    QTest::addColumn<Heights>("needed");
    QTest::addColumn<Heights>("heights");
    QTest::newRow("all fit: equal shares, the design")
        << 200 << Heights{18, 18, 18, 48} << Heights{50, 50, 50, 50};
    QTest::newRow("one long answer, the others share the rest")
        << 200 << Heights{18, 90, 18, 18} << Heights{36, 90, 36, 36};
    QTest::newRow("a second one needs more than the new share")
        << 200 << Heights{70, 45, 18, 18} << Heights{70, 45, 42, 42};
    QTest::newRow("more than the room: each its need")
        << 100 << Heights{40, 18, 60, 18} << Heights{40, 18, 60, 18};
    QTest::newRow("no room at all") << -30 << Heights{18, 18, 18, 18} << Heights{18, 18, 18, 18};
    QTest::newRow("two answers share the four's room")
        << 200 << Heights{18, 18} << Heights{100, 100};
    QTest::newRow("ten answers, one long")
        << 300 << (Heights(9, 18) << 40) << (Heights(9, 28) << 40); // (300 - 40) / 9
}

void QuestionDisplayTest::answersShareTheHeight() {
    QFETCH(int, available);
    QFETCH(Heights, needed);
    QFETCH(Heights, heights);
    QCOMPARE(QuestionLayout::share(available, needed), heights);
}

void QuestionDisplayTest::wrappedQuestionPushesTheAnswersDown() {
    QuestionLayout::Measures m;
    m.designFirstTop = 18;
    m.bottom = 9;
    m.questionTop = 6;
    m.questionGap = 6;
    const Heights needed{18, 18, 18, 18};

    const QuestionLayout::Plan caption = QuestionLayout::plan(m, 227, {}, needed);
    QCOMPARE(caption.optionTops, (Heights{18, 68, 118, 168}));
    QCOMPARE(caption.contentHeight, 227);

    const QuestionLayout::Plan wrapped = QuestionLayout::plan(m, 227, {45, 0}, needed);
    QCOMPARE(wrapped.firstTop, 6 + 45 + 6);
    QCOMPARE(wrapped.optionHeights, (Heights{40, 40, 40, 40})); // (227 - 57 - 9) / 4
    QVERIFY(wrapped.contentHeight <= 227);

    // A question taller than the frame: the answers get their need below it.
    const QuestionLayout::Plan tall = QuestionLayout::plan(m, 227, {300, 0}, needed);
    QCOMPARE(tall.optionHeights, needed);
    QCOMPARE(tall.contentHeight, 6 + 300 + 6 + 4 * 18 + 9);

    // The line about several right answers: at the first answer's design place under a
    // caption, under a wrapped question otherwise; ten answers each take their need.
    const Heights ten(10, 18);
    const QuestionLayout::Plan hinted = QuestionLayout::plan(m, 227, {0, 15}, ten);
    QCOMPARE(hinted.hintTop, 18);
    QCOMPARE(hinted.firstTop, 18 + 15 + 6);
    QCOMPARE(hinted.optionHeights, ten);
    QCOMPARE(hinted.optionTops.last(), 18 + 15 + 6 + 9 * 18);
    QCOMPARE(hinted.contentHeight, 18 + 15 + 6 + 10 * 18 + 9);
    const QuestionLayout::Plan wrappedHint = QuestionLayout::plan(m, 227, {45, 15}, ten);
    QCOMPARE(wrappedHint.hintTop, 6 + 45);
    QCOMPARE(wrappedHint.firstTop, 6 + 45 + 15 + 6);
}

void QuestionDisplayTest::shortQuestionKeepsTheDesignGeometry() {
    startTest({question(longQuestion, {longAnswer.repeated(8)}), question("Столица России?", {})});
    QVERIFY(m_window->size() != m_designSize); // the first question needs more room
    m_ui->choose(0);
    m_ui->next();

    QuestionFrame* frame = m_ui->question();
    QCOMPARE(frame->title(), QString("Столица России?"));
    QVERIFY(!frame->questionWrapped());
    QVERIFY(questionText(*m_ui)->isHidden());
    QVERIFY(!frame->scrolls());
    QCOMPARE(m_window->size(), m_designSize);
    QCOMPARE(frame->geometry(), QRect(4, 40, 411, 227));
    for (int k = 0; k < 4; ++k)
        QCOMPARE(m_ui->clientRect(m_ui->option(k)), QRect(10, 58 + 50 * k, 397, 50));

    m_ui->choose(0);
    m_ui->next();
    QCOMPARE(m_ui->shown(), ResultState);
    QCOMPARE(m_window->size(), m_designSize);
}

void QuestionDisplayTest::longQuestionIsWrappedAboveTheAnswers() {
    startTest({question(longQuestion, {"Волга", "Дон", "Обь", "Енисей & Ангара"})});
    QuestionFrame* frame = m_ui->question();
    QVERIFY(frame->questionWrapped());
    QVERIFY(frame->title().isEmpty());
    QLabel* text = questionText(*m_ui);
    QVERIFY(text->isVisible());
    QCOMPARE(text->text(), longQuestion);
    QVERIFY(text->height() >= 2 * text->fontMetrics().lineSpacing()); // wrapped, all of it
    QCOMPARE(frame->accessibleName(), longQuestion);

    // The answers under it, inside the frame, in order; the window keeps its size.
    int top = m_ui->clientRect(text).bottom();
    for (int k = 0; k < 4; ++k) {
        const QRect option = m_ui->clientRect(m_ui->option(k));
        QVERIFY2(option.top() > top, qPrintable(QString("answer %1").arg(k + 1)));
        QVERIFY(m_ui->option(k)->captionFits());
        top = option.bottom();
    }
    QVERIFY(top <= frame->geometry().bottom());
    QCOMPARE(m_ui->option(3)->caption(), QString("Енисей & Ангара"));
    QCOMPARE(m_window->size(), m_designSize);

    // A word too long for a line is broken, not cut off at the frame's edge.
    startTest({question(QString(300, u'ж'), {})});
    QVERIFY(text->height() >= 3 * text->fontMetrics().lineSpacing());
    QVERIFY(m_ui->clientRect(text).right() < frame->geometry().right());
}

void QuestionDisplayTest::longAnswersAreShownWhole_data() {
    QTest::addColumn<int>("repeats");
    QTest::addColumn<bool>("windowGrows");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("fits the frame") << 2 << false << false;
    QTest::newRow("the window grows") << 12 << true << false;
    QTest::newRow("beyond the screen the frame scrolls") << 200 << true << true;
}

void QuestionDisplayTest::longAnswersAreShownWhole() {
    QFETCH(int, repeats);
    QFETCH(bool, windowGrows);
    QFETCH(bool, scrolls);
    startTest({question("Волга?", {"Да", longAnswer.repeated(repeats), "Нет"})});

    QuestionFrame* frame = m_ui->question();
    WrappingOption* option = m_ui->option(1);
    QVERIFY(option->captionFits());
    QVERIFY(option->height() >= option->heightForWidth(option->width()));
    QCOMPARE(m_window->size() != m_designSize, windowGrows);
    QCOMPARE(frame->scrolls(), scrolls);
    const QRect available = m_window->screen()->availableGeometry();
    QVERIFY(m_window->frameGeometry().height() <= available.height());
    QVERIFY(available.contains(m_window->frameGeometry()));
    for (int k = 0; k < 4; ++k)
        QVERIFY(m_ui->option(k)->width() <= 397);
    if (!scrolls) {
        QVERIFY(frame->geometry().contains(m_ui->clientRect(m_ui->option(3))));
        return;
    }
    // The answers are reached by the keyboard and scrolled into view: the one under the
    // long answer whole, the long one from its beginning.
    QWidget* view = frame->findChild<QScrollArea*>()->viewport();
    const auto placeInView = [view](const QWidget* w) {
        return QRect(w->mapTo(view, QPoint(0, 0)), w->size());
    };
    QTest::keyClick(m_window.get(), Qt::Key_Up);
    QVERIFY(m_ui->option(3)->hasFocus());
    QVERIFY(view->rect().contains(placeInView(m_ui->option(3))));
    QTest::keyClick(m_window.get(), Qt::Key_Up);
    QTest::keyClick(m_window.get(), Qt::Key_Up);
    QVERIFY(option->hasFocus());
    QCOMPARE(placeInView(option).top(), 0);
}

void QuestionDisplayTest::hugeTextsAreShownAsABoundedPrefix() {
    // 50 MB of answer and a question of a million characters.
    const QString hugeAnswer = QString("Ответ ").repeated(50'000'000 / 11);
    const QString hugeQuestion = QString("Вопрос ").repeated(1'000'000 / 7) + "?";
    QVERIFY(hugeAnswer.toUtf8().size() > 49'000'000);
    startTest({question(hugeQuestion, {"Да", hugeAnswer})});

    const qsizetype bound = WrappedText::ShownLength + 1;
    QuestionFrame* frame = m_ui->question();
    QCOMPARE(frame->caption(), hugeQuestion);
    QCOMPARE(questionText(*m_ui)->text().size(), bound);
    QVERIFY(questionText(*m_ui)->text().endsWith(QChar(0x2026)));
    QVERIFY(frame->accessibleName().size() <= bound);
    WrappingOption* option = m_ui->option(1);
    QCOMPARE(option->text().size(), bound);
    QVERIFY(hugeAnswer.startsWith(option->text().chopped(1)));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(option);
    QVERIFY(accessible->text(QAccessible::Name).size() <= bound);
    QVERIFY(frame->scrolls());

    // Grading reads the set, not the screen.
    QTest::keyClick(m_window.get(), Qt::Key_Down);
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QCOMPARE(m_ui->shown(), ResultState);
    QCOMPARE(m_ui->label("ScoreL")->text(), QString("5"));
}

void QuestionDisplayTest::arrowsChooseTheAnswerWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("checked"); // before the keys, -1 for none
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("none chosen, from Отмена: Down takes the first")
        << "Cancel" << -1 << int(Qt::Key_Down) << 0 << false;
    QTest::newRow("none chosen, from Отмена: Up takes the last")
        << "Cancel" << -1 << int(Qt::Key_Up) << 3 << false;
    QTest::newRow("from Далее") << "NextQ" << 1 << int(Qt::Key_Down) << 2 << false;
    QTest::newRow("from the file's path") << "ShowFile" << 2 << int(Qt::Key_Up) << 1 << false;
    QTest::newRow("from an answer") << "AnsW_1" << 1 << int(Qt::Key_Up) << 0 << false;
    QTest::newRow("round from the last") << "AnsW_3" << 3 << int(Qt::Key_Down) << 0 << false;
    QTest::newRow("round from the first") << "Cancel" << 0 << int(Qt::Key_Up) << 3 << false;
    QTest::newRow("keypad, Num Lock off") << "Cancel" << 2 << int(Qt::Key_Down) << 3 << true;
}

void QuestionDisplayTest::arrowsChooseTheAnswerWhereverTheFocusIs() {
    QFETCH(QString, focus);
    QFETCH(int, checked);
    QFETCH(int, key);
    QFETCH(int, chosen);
    QFETCH(bool, keypad);
    startTest(numberedQuestions({"0", "0"}));
    if (checked != -1)
        m_ui->option(checked)->click();
    auto* focused = m_window->findChild<QWidget*>(focus);
    focused->setFocus();
    QVERIFY(focused->hasFocus());

    QTest::keyClick(focused, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(m_ui->option(chosen)->isChecked());
    QVERIFY(m_ui->option(chosen)->hasFocus());
    QVERIFY(m_ui->button("NextQ")->isEnabled());
}

void QuestionDisplayTest::arrowsFromNoChoiceAfterEachSlot_data() {
    QTest::addColumn<int>("answered"); // the slot the question before took; -1: after Start
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chosen");
    for (int slot = -1; slot < 4; ++slot) {
        const QByteArray before =
            slot < 0 ? QByteArray("after Start") : "after answer " + QByteArray::number(slot + 1);
        QTest::newRow(before + ", Down") << slot << int(Qt::Key_Down) << 0;
        QTest::newRow(before + ", Up") << slot << int(Qt::Key_Up) << 3;
    }
}

// After Start and after every "Далее" nothing is chosen and the focus is in the answers
// (not on "Отмена", where Enter stops the test); the first arrow does not depend on the
// answer the question before took, which the focus was on.
void QuestionDisplayTest::arrowsFromNoChoiceAfterEachSlot() {
    QFETCH(int, answered);
    QFETCH(int, key);
    QFETCH(int, chosen);
    startTest(numberedQuestions({"0", "0"}));
    if (answered >= 0) {
        // By the arrows from the first or the last, so that the focus stays on it.
        const bool down = answered < 2;
        for (int k = 0; k <= (down ? answered : 3 - answered); ++k)
            QTest::keyClick(QApplication::focusWidget(), down ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(m_ui->option(answered)->isChecked() && m_ui->option(answered)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(m_ui->label("QNum")->text(), QString("Вопрос №2 из 2:"));
    }
    for (int k = 0; k < 4; ++k)
        QVERIFY(!m_ui->option(k)->isChecked());
    QVERIFY(m_ui->option(0)->hasFocus());
    QVERIFY(!m_ui->button("NextQ")->isEnabled());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(m_ui->option(chosen)->isChecked());
    QVERIFY(m_ui->option(chosen)->hasFocus());
}

// The focus put on the answers for a new question leaves a long one at its top, also
// when the question before was scrolled down to its last answer.
void QuestionDisplayTest::newQuestionIsShownFromItsTop() {
    const QString tall = longAnswer.repeated(200);
    startTest({question(longQuestion, {"Да", tall, "Нет"}), question("Волга?", {tall})});
    QuestionFrame* frame = m_ui->question();
    QVERIFY(frame->scrolls());
    QScrollBar* scroll = frame->findChild<QScrollArea*>()->verticalScrollBar();
    QCOMPARE(scroll->value(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); // the last answer, scrolled to
    QVERIFY(scroll->value() > 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m_ui->label("QNum")->text(), QString("Вопрос №2 из 2:"));
    QVERIFY(frame->scrolls());
    QCOMPARE(scroll->value(), 0);
    QVERIFY(m_ui->option(0)->hasFocus());
}

void QuestionDisplayTest::arrowsAnswerAWholeTest() {
    // Registration: the detail boxes keep their keys.
    const QString path = m_home->filePath("test.qva");
    QVERIFY(writeBytes(path, questionFileBytes(numberedQuestions({"1", "2"}))));
    m_window->OpenPath(path);
    QLineEdit* first = m_ui->box("FirstName");
    WindowDriver::type(first, "Анна");
    QTest::keyClick(first, Qt::Key_Up);
    QVERIFY(first->hasFocus());
    for (int k = 0; k < 4; ++k)
        QVERIFY(!m_ui->option(k)->isChecked());
    m_ui->register_("", "Петрова", "9Б");

    // Start, Down Down Enter; then, the options cleared, Up Up Enter.
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QCOMPARE(m_ui->shown(), TestingState);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m_ui->label("QNum")->text(), QString("Вопрос №2 из 2:"));
    for (int k = 0; k < 4; ++k)
        QVERIFY(!m_ui->option(k)->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QVERIFY(m_ui->option(2)->hasFocus());
    QVERIFY(m_ui->option(2)->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(m_ui->shown(), ResultState);
    QCOMPARE(m_ui->label("QNum")->text(), QString("Правильных ответов: 2"));
    // Over: the arrows choose nothing any more.
    QTest::keyClick(m_window.get(), Qt::Key_Down);
    QVERIFY(m_ui->option(2)->isChecked());
}

QTEST_MAIN(QuestionDisplayTest)
#include "tst_questiondisplay.moc"
