// QVA's window on a small screen, in each of its states: empty, registration, a short
// question, a long one that grows the window, the result, ten long answers of one or
// several right, and the review of mistakes.

#include "labsettings.h"
#include "questionfile.h"
#include "testwindow.h"
#include "windowfittest.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using FitTest::child;

namespace {

// Sends every character as a key event that carries its text, because QTest's keyClicks() goes
// through Latin-1 characters and would lose the Cyrillic letters. The events go straight to the
// box, so it needs no focus. The loop steps over UTF-16 units, so a character made of a surrogate
// pair would arrive as two halves.
void type(QWidget* box, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Call it after OpenPath(), which brings up the registration. The click is handled before
// mouseClick() returns, so the callers go on to the first question without waiting.
void registerAndStart(QWidget* window) {
    type(child<QLineEdit>(window, "FirstName"), QStringLiteral("Анна"));
    type(child<QLineEdit>(window, "SecondName"), QStringLiteral("Петрова-Водкина"));
    type(child<QLineEdit>(window, "FromGroup"), QStringLiteral("9Б"));
    QTest::mouseClick(child<QPushButton>(window, "StartTest"), Qt::LeftButton);
}

// The lab's Review=mistakes, from a lab file of this process.
bool offerTheReview(const QTemporaryDir& home) {
    const QString lab = home.filePath(QStringLiteral("lab.conf"));
    // The path stays set for the rest of the process, so the tests that run after the first call
    // have it too. Both callers set it before they create their window.
    Settings::UseLabSettingsFileInThisProcess(lab);
    return TestFiles::writeBytes(lab, "[General]\nReview=mistakes\n");
}

// The question of ten long answers with one right, then with several right.
QList<Question> tenLongAnswersOneAndSeveralRight() {
    // Indexes count from 0, so the right answers here are the first and the tenth; the
    // single-answer question below has only the tenth. The added words also keep the two question
    // texts apart.
    Question several = FitTest::tenLongAnswers({0, 9});
    several.text += QStringLiteral(" (все верные)");
    return {FitTest::tenLongAnswers({9}), several};
}

} // namespace

// Qt Test runs the slots in the order of their declaration. The two tests that do not ask for the
// review come first, before offerTheReview() has changed the settings file for the process.
class QvaFitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FitTest::setUp(m_home); }
    void fitsInEachState();
    void fitsWithTheLabsOptions();
    void reviewOfMistakesFits();
    void tenLongAnswersFit();

private:
    // Shared by all the tests and removed with the test object. Each test writes its question file
    // anew, so none relies on what another left here.
    QTemporaryDir m_home;
};

void QvaFitsTest::fitsInEachState() {
    const QString questions = m_home.filePath(QStringLiteral("geography.qva"));
    QVERIFY(TestFiles::writeBytes(questions, FitTest::questionFile()));
    const auto window = FitTest::shown<Tester::Form1>();
    QVERIFY_FITS(window.get());

    window->OpenPath(questions);
    QVERIFY(child<QPushButton>(window.get(), "StartTest")->isVisible());
    QVERIFY_FITS(window.get());

    type(child<QLineEdit>(window.get(), "FirstName"), QStringLiteral("Анна"));
    type(child<QLineEdit>(window.get(), "SecondName"), QStringLiteral("Петрова-Водкина"));
    type(child<QLineEdit>(window.get(), "FromGroup"), QStringLiteral("9Б"));
    QTest::mouseClick(child<QPushButton>(window.get(), "StartTest"), Qt::LeftButton);
    QVERIFY(child<QPushButton>(window.get(), "NextQ")->isVisible());
    QVERIFY_FITS(window.get());

    // The long question: the window grows as far as the screen lets it.
    const int designHeight = window->height();
    QTest::mouseClick(child<QWidget>(window.get(), "AnsW_0"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window.get(), "NextQ"), Qt::LeftButton);
    // Proves that the long question did change the height; otherwise the fit check below would say
    // nothing about a grown window.
    QVERIFY(window->height() > designHeight);
    QVERIFY_FITS(window.get());

    QTest::mouseClick(child<QWidget>(window.get(), "AnsW_0"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window.get(), "NextQ"), Qt::LeftButton);
    // The score appears after the second answer, so the question file must hold exactly two
    // questions.
    QVERIFY(child<QLabel>(window.get(), "ScoreL")->isVisible());
    QVERIFY_FITS(window.get());
}

// Every option in force: their words at the registration, the time left beside the
// question's number.
void QvaFitsTest::fitsWithTheLabsOptions() {
    const QString questions = m_home.filePath(QStringLiteral("geography.qva"));
    QVERIFY(TestFiles::writeBytes(questions, FitTest::questionFile()));
    const auto window = FitTest::shown<Tester::Form1>();
    // Set before OpenPath(), so that the options are already there when the registration is shown
    // with their words.
    window->setCommandLineOptions({{"ShuffleQuestions", "1"},
                                   {"ShuffleAnswers", "1"},
                                   {"QuestionCount", "1"},
                                   {"TimeLimit", "1440"}});
    window->OpenPath(questions);
    QVERIFY(child<QLabel>(window.get(), "TestOptionsL")->isVisible());
    QVERIFY_FITS(window.get());
    type(child<QLineEdit>(window.get(), "FirstName"), QStringLiteral("Анна"));
    type(child<QLineEdit>(window.get(), "SecondName"), QStringLiteral("Петрова"));
    type(child<QLineEdit>(window.get(), "FromGroup"), QStringLiteral("9Б"));
    QTest::mouseClick(child<QPushButton>(window.get(), "StartTest"), Qt::LeftButton);
    QVERIFY(child<QPushButton>(window.get(), "NextQ")->isVisible());
    QVERIFY_FITS(window.get());
    const QWidget* status = child<QLabel>(window.get(), "QNum");
    // The walk in windowfit.h compares a control with those that hold it, not with its neighbours,
    // so an overlap needs a check of its own. QRect::right() is the last column inside: a label at
    // x 10, 100 wide, ends at 109 and passes with the button at 110. The comparison holds while
    // both have the same parent.
    QVERIFY(status->geometry().right() < child<QPushButton>(window.get(), "Cancel")->x());
}

// Both questions answered wrongly: the review, at the short one and at the long one.
void QvaFitsTest::reviewOfMistakesFits() {
    QVERIFY(offerTheReview(m_home));
    const QString questions = m_home.filePath(QStringLiteral("geography.qva"));
    QVERIFY(TestFiles::writeBytes(questions, FitTest::questionFile()));
    const auto window = FitTest::shown<Tester::Form1>();
    window->OpenPath(questions);
    registerAndStart(window.get());
    for (int i = 0; i < 2; ++i) {
        // The fourth answer must be wrong in both questions; the count of 2 in the list below
        // depends on it.
        QTest::mouseClick(child<QWidget>(window.get(), "AnsW_3"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(window.get(), "NextQ"), Qt::LeftButton);
    }
    auto* review = child<QPushButton>(window.get(), "ReviewMistakes");
    QVERIFY(review->isVisible());
    QVERIFY_FITS(window.get());
    // The dialog is used right after this click returns, so the review has to open without
    // blocking, not through exec().
    QTest::mouseClick(review, Qt::LeftButton);
    auto* dialog = child<QDialog>(window.get(), "MistakesReview");
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto* list = child<QListWidget>(dialog, "Mistakes");
    QCOMPARE(list->count(), 2);
    for (int row = 0; row < 2; ++row) {
        list->setCurrentRow(row);
        QVERIFY_FITS(dialog);
    }
    dialog->close();
}

// Ten long answers, the window grown to the screen and the frame scrolling; the last
// one, reached by its digit, shown whole; then the review of the several chosen.
void QvaFitsTest::tenLongAnswersFit() {
    QVERIFY(offerTheReview(m_home));
    const QString questions = m_home.filePath(QStringLiteral("rivers.qva"));
    QVERIFY(!WriteQuestionFile(questions, tenLongAnswersOneAndSeveralRight()).failed());
    const auto window = FitTest::shown<Tester::Form1>();
    window->OpenPath(questions);
    registerAndStart(window.get());
    for (int question = 0; question < 2; ++question) {
        QVERIFY_FITS(window.get());
        auto* tenth = child<QWidget>(window.get(), "AnsW_9");
        // The digit 0 stands for the tenth answer. It goes to whichever widget has the focus, as a
        // real key press would, and the focus is asked for again at each press because a choice
        // may move it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0, Qt::NoModifier);
        // The option's parent is the scrolled content and the content's parent is the viewport.
        // Another widget put between them would make this the wrong rectangle.
        const QWidget* viewport = tenth->parentWidget()->parentWidget();
        const QRect shown(tenth->mapTo(viewport, QPoint(0, 0)), tenth->size());
        // The fit check lets scrolled content lie above or below the viewport, so it would not
        // notice a chosen answer left out of view.
        QVERIFY2(viewport->rect().contains(shown), "the answer chosen by its digit is in view");
        QVERIFY_FITS(window.get());
        // The second question has answers 1 and 10 right. Choosing 10 and 2 makes it a mistake,
        // while 10 alone was right for the first question, so exactly one question is left for the
        // review.
        if (question == 1)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::NoModifier);
        QTest::mouseClick(child<QPushButton>(window.get(), "NextQ"), Qt::LeftButton);
    }
    // One question of the two was answered rightly. The space before the digit keeps a number such
    // as 11 from passing.
    QCOMPARE(child<QLabel>(window.get(), "QNum")->text().right(2), QStringLiteral(" 1"));
    QTest::mouseClick(child<QPushButton>(window.get(), "ReviewMistakes"), Qt::LeftButton);
    auto* dialog = child<QDialog>(window.get(), "MistakesReview");
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY_FITS(dialog);
    // No row is chosen first, so the dialog must show its first mistake by itself. Both chosen
    // answers have to be marked in it, the right 10 and the wrong 2.
    const QString shown = child<QPlainTextEdit>(dialog, "Shown")->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("• Ответ 2:")) &&
                 shown.contains(QStringLiteral("• Ответ 10:")),
             qPrintable(shown));
    dialog->close();
}

QTEST_MAIN(QvaFitsTest)
#include "tst_qvafits.moc"
