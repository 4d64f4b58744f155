// QVA's window on a small screen, in each of its states: empty, registration, a short
// question, a long one that grows the window, and the result.

#include "labsettings.h"
#include "testwindow.h"
#include "windowfittest.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using FitTest::child;

namespace {

void type(QWidget* box, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class QvaFitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FitTest::setUp(m_home); }
    void fitsInEachState();
    void fitsWithTheLabsOptions();
    void reviewOfMistakesFits();

private:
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
    QVERIFY(window->height() > designHeight);
    QVERIFY_FITS(window.get());

    QTest::mouseClick(child<QWidget>(window.get(), "AnsW_0"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window.get(), "NextQ"), Qt::LeftButton);
    QVERIFY(child<QLabel>(window.get(), "ScoreL")->isVisible());
    QVERIFY_FITS(window.get());
}

// Every option in force: their words at the registration, the time left beside the
// question's number.
void QvaFitsTest::fitsWithTheLabsOptions() {
    const QString questions = m_home.filePath(QStringLiteral("geography.qva"));
    QVERIFY(TestFiles::writeBytes(questions, FitTest::questionFile()));
    const auto window = FitTest::shown<Tester::Form1>();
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
    QVERIFY(status->geometry().right() < child<QPushButton>(window.get(), "Cancel")->x());
}

// Both questions answered wrongly: the review, at the short one and at the long one.
void QvaFitsTest::reviewOfMistakesFits() {
    const QString lab = m_home.filePath(QStringLiteral("lab.conf"));
    QVERIFY(TestFiles::writeBytes(lab, "[General]\nReview=mistakes\n"));
    Settings::UseLabSettingsFileInThisProcess(lab);
    const QString questions = m_home.filePath(QStringLiteral("geography.qva"));
    QVERIFY(TestFiles::writeBytes(questions, FitTest::questionFile()));
    const auto window = FitTest::shown<Tester::Form1>();
    window->OpenPath(questions);
    type(child<QLineEdit>(window.get(), "FirstName"), QStringLiteral("Анна"));
    type(child<QLineEdit>(window.get(), "SecondName"), QStringLiteral("Петрова-Водкина"));
    type(child<QLineEdit>(window.get(), "FromGroup"), QStringLiteral("9Б"));
    QTest::mouseClick(child<QPushButton>(window.get(), "StartTest"), Qt::LeftButton);
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(child<QWidget>(window.get(), "AnsW_3"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(window.get(), "NextQ"), Qt::LeftButton);
    }
    auto* review = child<QPushButton>(window.get(), "ReviewMistakes");
    QVERIFY(review->isVisible());
    QVERIFY_FITS(window.get());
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

QTEST_MAIN(QvaFitsTest)
#include "tst_qvafits.moc"
