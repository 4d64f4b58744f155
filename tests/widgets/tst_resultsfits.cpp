// QVA Results' window on a small screen: a lab's log open, then with the dates on and
// the longest choices in the selectors; with a details log, its test filters and its
// question view.

#include "answerdetails.h"
#include "detailsline.h"
#include "questionsdialog.h"
#include "resultswindow.h"
#include "windowfittest.h"

#include <QComboBox>

using FitTest::child;

namespace {

// Four lines with CRLF ends, a tab before each later field. They cover what the filters tell
// apart: two groups, a student with an empty group, and a test broken off, whose text stands in
// place of the grade.
QByteArray resultsLog() {
    const auto line = [](const char* when, const char* name, const char* group, const char* grade) {
        return QByteArray(when) + " - " + name + ", " + group +
               "\tПравильных ответов: 7\tОценка: " + grade + "\r\n";
    };
    return line("22.12.2026 09:41:07", "Анна Петрова", "9Б", "5") +
           line("22.12.2026 09:44:20", "Мария Ким", "9Б", "Тест прерван!") +
           line("22.12.2026 10:52:31", "Светлана Иванова-Рыбакова", "9А", "3") +
           line("22.12.2026 10:53:02", "Олег Смирнов", "", "4");
}

} // namespace

class ResultsFitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FitTest::setUp(m_home); }
    void fitsWithALogAndEveryFilter();
    // Runs after the filter test on purpose of order: it leaves a details log beside the same
    // QVA.txt in the shared folder, and the other test is to open the log without one.
    void questionViewFits();

private:
    QTemporaryDir m_home;
};

void ResultsFitsTest::fitsWithALogAndEveryFilter() {
    const QString log = m_home.filePath(QStringLiteral("QVA.txt"));
    QVERIFY(TestFiles::writeBytes(log, resultsLog()));
    const auto window = FitTest::shown<Results::MainWindow>();
    window->openLogs({log});
    // The log is read while the event loop runs, so the check waits for the end of reading; before
    // that the window could be measured without its rows and choices.
    QTRY_VERIFY(!window->logs().reading());
    QVERIFY_FITS(window.get());

    // Set by property, so the test need not know the widget's class. That class must declare
    // "checked", since setProperty() on any other would only add a dynamic property and turn
    // nothing on.
    child<QWidget>(window.get(), "DateFilter")->setProperty("checked", true);
    auto* group = child<QComboBox>(window.get(), "GroupFilter");
    group->setCurrentIndex(1); // the students without a group, named in words
    QCOMPARE(group->currentData().toString(), QString());
    // Only a combo box's current text is measured, so a choice has to be selected for its width to
    // count.
    child<QComboBox>(window.get(), "OutcomeFilter")->setCurrentIndex(1);
    QVERIFY_FITS(window.get());
}

void ResultsFitsTest::questionViewFits() {
    const QString log = m_home.filePath(QStringLiteral("QVA.txt"));
    QVERIFY(TestFiles::writeBytes(log, resultsLog()));
    // One JSON object on one line, built from adjacent raw literals; the line end is an ordinary
    // literal because a raw one would keep the backslash. The time, name and group repeat the
    // log's first line.
    QVERIFY(TestFiles::writeBytes(
        DetailsLine::PathFor(log),
        R"({"v":1,"when":"22.12.2026 09:41:07","firstName":"Анна","surname":"Петрова",)"
        R"("group":"9Б","machine":"pc01","test":"география-9-класс-итоговый.qva",)"
        R"("sha256":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",)"
        R"("asked":2,"right":1,"end":"finished","grade":3,"items":[)"
        R"({"q":0,"slot":1,"right":true,"seconds":12.4},{"q":1,"slot":null,"right":false,"seconds":3.0}]})"
        "\n"));
    const auto window = FitTest::shown<Results::MainWindow>();
    window->openLogs({log});
    QTRY_VERIFY(!window->logs().reading());
    QTRY_VERIFY(window->findChild<QWidget*>(QStringLiteral("TestFilters"))->isVisible());
    // With the test filters, once the filter row has taken its new form.
    QTRY_COMPARE(WindowFit::controlProblems(window.get()).join(u'\n'), QString());
    Results::QuestionsDialog* view = window->showQuestions();
    // The rows may come after the view opens, hence the wait. Two are expected, one for each entry
    // of "items", the unanswered one with a null slot included.
    QTRY_COMPARE(view->model().rowCount(), 2);
    QVERIFY_FITS(view);
}

QTEST_MAIN(ResultsFitsTest)
#include "tst_resultsfits.moc"
