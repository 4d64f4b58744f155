// The question view over fixture logs of two machines, offscreen: the figures and
// flags of a test, sorting, the attempt choice, the question file checked against the
// digest, the chart's points in the zones of their flags and chosen with the table's
// rows both ways, the CSV refused over a log and written elsewhere, the print with its
// chart, a student's answers from the main table, and a details line appended later
// joining.

#include "answersdialog.h"
#include "detailsline.h"
#include "detailslines.h"
#include "itemchart.h"
#include "modalanswer.h"
#include "questionsdialog.h"
#include "resultswindow.h"
#include "testfiles.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Results;
using DetailsLines::TakenTest;

namespace {

// Reads what is displayed, in the order of the rows at that moment. After a sort the same call
// gives another order, which is how the sorting is checked.
QStringList column(const QAbstractItemModel* model, int column) {
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

bool append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

} // namespace

// Every test but that of the chart's points works on a real main window and the question view
// opened from it, which init() builds anew over fresh logs. Changes on disk reach them through
// poll(), and the checks that follow wait for the reading to end.
class QuestionsViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void showsATestsQuestionsWithTheirFigures();
    void opensOnlyTheQuestionFileOfTheDigest();
    void chartPlacesPointsInTheZonesOfTheirFlags_data();
    void chartPlacesPointsInTheZonesOfTheirFlags();
    void chartAndTableChooseTheSameQuestion();
    void exportsButNeverOverALog();
    void printsTheQuestionsShown();
    void showsTheAnswersOfAStudentsRow();
    void followsDetailsAppendedLater();
    void mainTableShowsATestsAttemptsChosen();

private:
    // Stamps the attempt with m_sha, so it must not be called before init() has computed the
    // digest. The surname stays the default of TakenTest, which is why every student appears as
    // Петрова.
    TakenTest attempt(const QString& name, const QString& time,
                      const QList<DetailsLines::Item>& items);

    // Declared before the window and so destroyed after it: at the end the window is gone before
    // its logs are deleted.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_pc1, m_pc2, m_questions, m_sha;
    std::unique_ptr<MainWindow> m_window;
    // Found in the window of the current test and never deleted here. init() sets both again, as
    // the earlier ones went with their window.
    QuestionsDialog* m_view = nullptr;
    QTableView* m_table = nullptr;
};

TakenTest QuestionsViewTest::attempt(const QString& name, const QString& time,
                                     const QList<DetailsLines::Item>& items) {
    TakenTest t;
    t.firstName = name;
    t.when = QStringLiteral("22.12.2026 ") + time;
    t.sha256 = m_sha;
    t.items = items;
    return t;
}

void QuestionsViewTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_questions = m_dir->filePath(QStringLiteral("geography.qva"));
    // The last field gives the right answer counted from 0: Париж is 1 and Нил is 0.
    const QByteArray file = TestFiles::questionFileBytes(
        {{"Столица Франции?", {"Лион", "Париж", "Ницца", "Марсель"}, "1"},
         {"Самая длинная река?", {"Нил", "Волга", "Обь", "Дон"}, "0"}});
    QVERIFY(TestFiles::writeBytes(m_questions, file));
    // Taken over the very bytes written. The details lines carry this digest, and it is what ties
    // an attempt to its question file.
    m_sha = QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex());

    // Анна twice (the later worse), Борис once; Вера's test was interrupted.
    const TakenTest anna1 = attempt("Анна", "10:00:00", {{0, 1, true, 10}, {1, 0, true, 20}});
    // The questions come in reverse order here, so figures gathered by place in the test and not
    // by question number would come out wrong.
    const TakenTest anna2 = attempt("Анна", "11:00:00", {{1, 2, false, 4}, {0, 1, true, 6}});
    const TakenTest boris = attempt("Борис", "10:30:00", {{0, 3, false, 8}, {1, 2, false, 30}});
    // An answer of -1 means that none was chosen. Her first answer is right, so it would shift the
    // figures if an interrupted test were counted.
    TakenTest vera = attempt("Вера", "10:40:00", {{0, 1, true, 1}, {1, -1, false, 0}});
    vera.end = QStringLiteral("interrupted");
    m_pc1 = m_dir->filePath(QStringLiteral("pc1.txt"));
    m_pc2 = m_dir->filePath(QStringLiteral("pc2.txt"));
    QVERIFY(TestFiles::writeBytes(m_pc1, DetailsLines::resultsLine(anna1) +
                                             DetailsLines::resultsLine(anna2)));
    // The details live in a file of their own beside the log, at the path PathFor derives. Both
    // files must be there before the window opens the logs.
    QVERIFY(
        TestFiles::writeBytes(DetailsLine::PathFor(m_pc1),
                              DetailsLines::detailsLine(anna1) + DetailsLines::detailsLine(anna2)));
    QVERIFY(TestFiles::writeBytes(m_pc2, DetailsLines::resultsLine(boris) +
                                             DetailsLines::resultsLine(vera)));
    QVERIFY(
        TestFiles::writeBytes(DetailsLine::PathFor(m_pc2),
                              DetailsLines::detailsLine(boris) + DetailsLines::detailsLine(vera)));

    m_window = std::make_unique<MainWindow>();
    // Without the watcher a changed log is noticed when a test calls poll(), not at a moment the
    // file system picks, so the tests stay repeatable.
    m_window->logs().setWatcherEnabled(false);
    m_window->openLogs({m_pc1, m_pc2});
    // The logs are read while the event loop runs. QTRY_VERIFY keeps it turning until the reading
    // is done; a plain check here would come too early.
    QTRY_VERIFY(!m_window->logs().reading());
    m_view = m_window->showQuestions();
    m_table = m_view->findChild<QTableView*>(QStringLiteral("QuestionsTable"));
    QVERIFY(m_table);
    QTRY_COMPARE(m_table->model()->rowCount(), 2);
}

void QuestionsViewTest::showsATestsQuestionsWithTheirFigures() {
    const QAbstractItemModel* model = m_table->model();
    // Each student's first attempt to begin with: Анна's 10:00 and Борис'.
    auto* attempts = m_view->findChild<QComboBox*>(QStringLiteral("AttemptsBox"));
    QCOMPARE(attempts->currentData().toInt(), int(AttemptChoice::First));
    QCOMPARE(column(model, AskedColumn), (QStringList{"2", "2"}));
    QCOMPARE(column(model, FacilityColumn), (QStringList{"0.50", "0.50"}));
    // All three finished attempts now count. Question 1 was answered right, right and wrong, which
    // is 2/3 or 0.67; question 2 right, wrong and wrong, which is 0.33.
    attempts->setCurrentIndex(attempts->findData(int(AttemptChoice::All)));
    QCOMPARE(column(model, NumberColumn), (QStringList{"1", "2"}));
    QCOMPARE(column(model, AskedColumn), (QStringList{"3", "3"}));
    QCOMPARE(column(model, FacilityColumn), (QStringList{"0.67", "0.33"}));
    // How often the second answer was chosen: twice in question 1, by both of Анна's attempts, and
    // never in question 2.
    QCOMPARE(column(model, FirstSlotColumn + 1), (QStringList{"2", "0"}));
    // The middle of 6, 8 and 10 for question 1, and of 4, 20 and 30 for question 2.
    QCOMPARE(column(model, ItemColumns().median()), (QStringList{"8.0", "20.0"}));
    QVERIFY(column(model, TextColumn).join(QString()).isEmpty()); // numbers until opened
    const QString counts = m_view->findChild<QLabel*>(QStringLiteral("CountsLabel"))->text();
    // Вера's interrupted attempt is the one left out.
    QVERIFY2(counts.contains(u"учтено: 3") && counts.contains(u"не учтены): 1"),
             qPrintable(counts));

    m_table->sortByColumn(FacilityColumn, Qt::AscendingOrder);
    QCOMPARE(column(model, NumberColumn), (QStringList{"2", "1"}));

    // Each student's last: Анна's 11:00 attempt and Борис'.
    attempts->setCurrentIndex(attempts->findData(int(AttemptChoice::Last)));
    // Back to number order first, so that row 1 below is question 2. Both attempts chose its third
    // answer, which is wrong: facility is 0.00, and answers 1, 2 and 4 were chosen by nobody.
    m_table->sortByColumn(NumberColumn, Qt::AscendingOrder);
    QCOMPARE(column(model, AskedColumn), (QStringList{"2", "2"}));
    QCOMPARE(column(model, FacilityColumn), (QStringList{"0.50", "0.00"}));
    QCOMPARE(column(model, ItemColumns().flags())[1],
             QStringLiteral("слишком трудный; слабое различение; ответ 1 никто не выбрал; ответ 2 "
                            "никто не выбрал; ответ 4 никто не выбрал"));
}

void QuestionsViewTest::opensOnlyTheQuestionFileOfTheDigest() {
    const QString other = m_dir->filePath(QStringLiteral("changed.qva"));
    QByteArray changed = TestFiles::readBytes(m_questions);
    // One answer is reworded; the number of questions and the right answers stay as they were.
    // Only the digest can tell the files apart, and a refused file must leave the text column
    // empty.
    changed.replace("Нил", "Амазонка");
    QVERIFY(TestFiles::writeBytes(other, changed));
    QVERIFY(!m_view->openQuestionFile(other));
    QVERIFY2(m_view->message().contains(u"SHA-256"), qPrintable(m_view->message()));
    QVERIFY(column(m_table->model(), TextColumn).join(QString()).isEmpty());

    QVERIFY(m_view->openQuestionFile(m_questions));
    // Opening the right file also clears the message left by the refusal.
    QVERIFY(m_view->message().isEmpty());
    QCOMPARE(column(m_table->model(), TextColumn),
             (QStringList{"Столица Франции?", "Самая длинная река?"}));
    // The tool tip numbers the answers from 1, so index 1 appears as "2. Париж".
    QVERIFY(m_table->model()
                ->index(0, TextColumn)
                .data(Qt::ToolTipRole)
                .toString()
                .contains(u"2. Париж"));
}

void QuestionsViewTest::chartPlacesPointsInTheZonesOfTheirFlags_data() {
    QTest::addColumn<double>("facility");
    QTest::addColumn<double>("discrimination");
    QTest::newRow("fair") << 0.5 << 0.5;
    QTest::newRow("too easy") << 0.95 << 0.5;
    QTest::newRow("all right") << 1.0 << 1.0;
    QTest::newRow("too hard") << 0.1 << 0.5;
    QTest::newRow("poor") << 0.5 << 0.1;
    QTest::newRow("poor and easy") << 0.92 << 0.05;
    QTest::newRow("review the key") << 0.5 << -0.3;
    QTest::newRow("hard, review the key") << 0.05 << -0.9;
    QTest::newRow("all wrong, lowest") << 0.0 << -1.0;
}

void QuestionsViewTest::chartPlacesPointsInTheZonesOfTheirFlags() {
    QFETCH(double, facility);
    QFETCH(double, discrimination);
    QuestionFigures f;
    // Counted from 0, so the tip says "Вопрос 7". As the only point it is first in points(), which
    // shows that pointOf() and questionAt() go by question number and not by place in the list.
    f.question = 6;
    f.asked = 10;
    f.facility = facility;
    f.discrimination = discrimination;
    TestItems items;
    items.analysis.questions = {QuestionFigures{}, f}; // the first without figures: no point
    ItemChart chart;
    // The geometry follows the widget's size, so the size is set before any position is asked for.
    chart.resize(480, 360);
    chart.setPoints(ItemChartPoints(items));
    QCOMPARE(chart.points().size(), 1);

    const ItemChartGeometry g = chart.chartGeometry();
    const QPointF at = chart.pointOf(6);
    // Facility across from the left, discrimination up from -1 at the bottom.
    QVERIFY(qAbs(at.x() - (g.plot().left() + facility * g.plot().width())) < 0.5);
    // Discrimination runs from -1 to 1, so 0.5 lies at (0.5 + 1) / 2 = 0.75 of the height. It is
    // subtracted from the bottom because y grows downwards.
    QVERIFY(qAbs(at.y() - (g.plot().bottom() - (discrimination + 1) / 2 * g.plot().height())) <
            0.5);
    // Inside a zone exactly when its flag is raised.
    QCOMPARE(g.tooEasy().contains(at), f.tooEasy());
    QCOMPARE(g.tooHard().contains(at), f.tooHard());
    QCOMPARE(g.reviewKey().contains(at), f.reviewKey());
    // A negative discrimination such as -0.3 may raise both flags. The zones do not overlap: the
    // point then belongs to the review zone, and the poor zone must not contain it.
    QCOMPARE(g.poorDiscrimination().contains(at), f.poorDiscrimination() && !f.reviewKey());
    // Painted there, and found there by the pointer.
    const QImage image = chart.grab().toImage();
    QCOMPARE(image.pixelColor(at.toPoint()), chart.palette().color(QPalette::WindowText));
    // The pointer need not hit exactly: about 4 pixels away still finds the question, about 28
    // pixels away finds none.
    QCOMPARE(chart.questionAt(at.toPoint() + QPoint(3, -2)), 6);
    QCOMPARE(chart.questionAt(at.toPoint() + QPoint(20, 20)), -1);
    QVERIFY(chart.points()[0].tip.startsWith(u"Вопрос 7\n"));
}

void QuestionsViewTest::chartAndTableChooseTheSameQuestion() {
    auto* chart = m_view->findChild<ItemChart*>(QStringLiteral("ItemChart"));
    QVERIFY(chart);
    auto* attempts = m_view->findChild<QComboBox*>(QStringLiteral("AttemptsBox"));
    // Every attempt: question 1 at 0.67 and question 2 at 0.33, both at 1.
    attempts->setCurrentIndex(attempts->findData(int(AttemptChoice::All)));
    QVERIFY(m_view->openQuestionFile(m_questions));
    m_view->resize(900, 500);
    m_view->show();
    // The click below uses the chart's own coordinates, so the window must be shown and laid out
    // before a point's position is taken.
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    // Now the row and the question number differ: question 1 is in row 1 and question 2 in row 0,
    // counting rows from 0. Code that took one for the other would fail the checks below.
    m_table->sortByColumn(FacilityColumn, Qt::AscendingOrder); // question 2 first
    QCOMPARE(chart->points().size(), 2);
    // Facility runs to the right, so the point at 0.67 lies right of the one at 0.33.
    QVERIFY(chart->pointOf(0).x() > chart->pointOf(1).x());

    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->pointOf(0).toPoint());
    QCOMPARE(m_view->selectedQuestion(), 0);
    QCOMPARE(m_table->currentIndex().row(), 1);
    QCOMPARE(m_table->currentIndex().siblingAtColumn(NumberColumn).data().toString(), u"1");
    QVERIFY(m_table->selectionModel()->isRowSelected(1));
    QCOMPARE(chart->selected(), 0);

    // The other way round: row 0 holds question 2, which is number 1 in the chart.
    m_table->setCurrentIndex(m_table->model()->index(0, FacilityColumn));
    QCOMPARE(chart->selected(), 1);
    QVERIFY(chart->points()[1].tip.contains(u"Вопрос 2: Самая длинная река?"));
    // The logs' change keeps the question chosen; a click beside every point keeps it too.
    attempts->setCurrentIndex(attempts->findData(int(AttemptChoice::Last)));
    QCOMPARE(m_view->selectedQuestion(), 1);
    QCOMPARE(chart->selected(), 1);
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(chart->selected(), 1);
}

void QuestionsViewTest::exportsButNeverOverALog() {
    // Kept to compare afterwards: a message alone would not prove that the file was left
    // untouched.
    const QByteArray details = TestFiles::readBytes(DetailsLine::PathFor(m_pc1));
    {
        ModalAnswers::Seen seen;
        // Must exist before the export, since a modal box holds up the caller until it is
        // answered. It writes into seen, which is therefore declared first and outlives it.
        ModalAnswers answers({ModalAnswers::press(QMessageBox::Ok, &seen)});
        // The target is the details file and not the results log itself: it is guarded just the
        // same.
        QVERIFY(!m_view->exportCsv(DetailsLine::PathFor(m_pc1)));
        // Shows that the box really appeared; without it a silent refusal would pass this far.
        QVERIFY(answers.allAnswered());
        QVERIFY2(seen.text.contains(u"журнал оставлен как есть"), qPrintable(seen.text));
    }
    QCOMPARE(TestFiles::readBytes(DetailsLine::PathFor(m_pc1)), details);

    QVERIFY(m_view->openQuestionFile(m_questions));
    const QString out = m_dir->filePath(QStringLiteral("items.csv"));
    QVERIFY(m_view->exportCsv(out));
    const QByteArray csv = TestFiles::readBytes(out);
    // The row covers each student's first attempt: question 1, its text from the opened file,
    // asked 2 times, facility 0.50.
    QVERIFY2(csv.contains(",1,Столица Франции?,2,0,1,0.50,"), csv.constData());
}

void QuestionsViewTest::printsTheQuestionsShown() {
    QVERIFY(m_view->openQuestionFile(m_questions));
    const QString pdf = m_dir->filePath(QStringLiteral("questions.pdf"));
    {
        // The printer lives in a block of its own, so it is finished with the file before
        // pdftotext reads it.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Landscape); // as the print dialog offers
        m_view->print(printer);
    }
    QProcess process;
    // pdftotext and pdfimages must be on the PATH. If one cannot be started, waitForFinished()
    // returns false and the test fails. The closing "-" sends the text to standard output.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(20000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* shown : {"Вопросы теста geography.qva", "Столица Франции?", "Первая попытка",
                              "прерванных (не учтены): 1", "KR-20 и ошибка измерения не вычислены"})
        QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(text));
    // The chart goes with it, as an image drawn finer than its place on the page.
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QVERIFY(process.waitForFinished(20000));
    const QString images = QString::fromUtf8(process.readAllStandardOutput());
    // Looks for the width and the height next to each other in the list of images, with any number
    // of blanks between the columns.
    QVERIFY2(images.contains(QRegularExpression(QStringLiteral("\\s1440\\s+960\\s"))),
             qPrintable(images));
}

void QuestionsViewTest::showsTheAnswersOfAStudentsRow() {
    QVERIFY(m_view->openQuestionFile(m_questions));
    // Two lines from either log, the interrupted test among them. The rows must be there before
    // one is asked for by its number.
    QTRY_COMPARE(m_window->filter().rowCount(), 4);
    // The main table in date order: Анна 10:00 first.
    const std::unique_ptr<AnswersDialog> answers = m_window->answersOf(0);
    QVERIFY(answers);
    const QTableWidget* table = answers->table();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Столица Франции?"));
    // Answer index 1 is shown from 1 together with its text, which comes from the question file
    // opened above.
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("2 — Париж"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("1 — Нил"));
    QCOMPARE(table->item(1, 4)->text(), QStringLiteral("20.0"));

    // A results line whose log has no details of it opens none.
    QVERIFY(append(m_pc1, DetailsLines::resultsLine(attempt("Глеб", "12:00:00", {}))));
    m_window->logs().poll();
    QTRY_COMPARE(m_window->filter().rowCount(), 5);
    QVERIFY(!m_window->answersOf(4));
}

void QuestionsViewTest::followsDetailsAppendedLater() {
    const TakenTest gleb = attempt("Глеб", "12:00:00", {{0, 1, true, 5}, {1, 0, true, 5}});
    QVERIFY(append(m_pc2, DetailsLines::resultsLine(gleb)));
    QVERIFY(append(DetailsLine::PathFor(m_pc2), DetailsLines::detailsLine(gleb)));
    m_window->logs().poll();
    // The view still counts first attempts: Анна's and Борис' made 2, and Глеб's makes 3. A single
    // poll must take up both files, and the view updates without being opened again.
    QTRY_COMPARE(column(m_table->model(), AskedColumn), (QStringList{"3", "3"}));
}

void QuestionsViewTest::mainTableShowsATestsAttemptsChosen() {
    // A results line without details belongs to no test.
    QVERIFY(append(m_pc1, DetailsLines::resultsLine(attempt("Глеб", "12:00:00", {}))));
    m_window->logs().poll();
    QTRY_COMPARE(m_window->filter().rowCount(), 5);
    auto* test = m_window->findChild<QComboBox*>(QStringLiteral("TestFilter"));
    auto* attempts = m_window->findChild<QComboBox*>(QStringLiteral("AttemptsFilter"));
    // Entry 0 sets no limit to one test, as the end of this test shows, and entry 1 is the test of
    // the question file. A line without details adds no entry.
    QCOMPARE(test->count(), 2);
    // The time goes with the name because Анна has two attempts, which the name alone could not
    // tell apart.
    const auto students = [this] {
        QStringList names;
        for (const Entry& e : m_window->filter().shownEntries())
            names << e.student + u' ' + e.when.time().toString(u"HH:mm");
        return names;
    };
    test->setCurrentIndex(1);
    QTRY_COMPARE(students(), (QStringList{"Анна Петрова 10:00", "Борис Петрова 10:30",
                                          "Вера Петрова 10:40", "Анна Петрова 11:00"}));
    // Looks the choice up by its value, so the test does not depend on the order of the entries in
    // the box.
    const auto choose = [attempts](AttemptChoice choice) {
        attempts->setCurrentIndex(attempts->findData(int(choice)));
    };
    QCOMPARE(attempts->currentData().toInt(), int(AttemptChoice::All));
    // Each student's last: never an interrupted one, but Вера, who has nothing else,
    // shows with hers.
    choose(AttemptChoice::Last);
    QTRY_COMPARE(students(),
                 (QStringList{"Борис Петрова 10:30", "Вера Петрова 10:40", "Анна Петрова 11:00"}));
    // Анна had both answers right at 10:00 and one at 11:00, so the earlier attempt is her best.
    // Best and First agree in this data; Last is the one that differs.
    choose(AttemptChoice::Best);
    QTRY_COMPARE(students(),
                 (QStringList{"Анна Петрова 10:00", "Борис Петрова 10:30", "Вера Петрова 10:40"}));
    choose(AttemptChoice::First);
    QTRY_COMPARE(students(),
                 (QStringList{"Анна Петрова 10:00", "Борис Петрова 10:30", "Вера Петрова 10:40"}));
    test->setCurrentIndex(0);
    choose(AttemptChoice::All);
    // With both filters open again the line without details comes back, so filtering has hidden it
    // and not dropped it.
    QTRY_COMPARE(m_window->filter().rowCount(), 5);
}

// Widgets need a QApplication, which this macro creates; the guiless one would not do here.
QTEST_MAIN(QuestionsViewTest)
#include "tst_questionsview.moc"
