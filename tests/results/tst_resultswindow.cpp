// The viewer's window, offscreen: two logs of a lab open together, sorted, filtered by
// group and dates from the controls, the summary and the chart following the filter,
// the CSV of the rows shown, the unreadable lines, printing to PDF, and the keyboard.

#include "detailslines.h"
#include "gradechart.h"
#include "keyboardinput.h"
#include "logmemory.h"
#include "modalanswer.h"
#include "resultswindow.h"
#include "testfiles.h"
#include "windowfit.h"
#include "wrappingrow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStringEncoder>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <unistd.h>

namespace {

QByteArray line(const QByteArray& date, const QByteArray& name, const QByteArray& group,
                const QByteArray& grade, int right = 7) {
    return date + " 10:05:42 - " + name + ", " + group +
           "\tПравильных ответов: " + QByteArray::number(right) + "\tОценка: " + grade + "\r\n";
}

QStringList column(const QTableView* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

QStringList summaryRow(const QTableWidget* summary, const QString& group) {
    for (int row = 0; row < summary->rowCount(); ++row) {
        if (summary->item(row, 0)->text() == group) {
            QStringList cells;
            for (int c = 0; c < summary->columnCount(); ++c)
                cells << summary->item(row, c)->text();
            return cells;
        }
    }
    return {};
}

} // namespace

class ResultsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensTwoLogsSortsFiltersAndExports();
    void followsALogAsItGrows();
    void opensSeveralLogsChosenTogether();
    void opensTheLogsOfAChosenFolder();
    void fileDialogsShowSizesInWords_data();
    void fileDialogsShowSizesInWords();
    void waitsForTheFirstLogOfAFolder();
    void listsUnreadableLines();
    void keepsRemovedResultsAndForgetsThemByKeys();
    void showsATestThatNeverEndedAsUnfinished();
    void printsToPdf();
    void neverExportsNorPrintsOverAnOpenLog_data();
    void neverExportsNorPrintsOverAnOpenLog();
    void answersAndClosesWhileAReadIsStuck();
    void everyFilterIsReachedFromTheKeyboard_data();
    void everyFilterIsReachedFromTheKeyboard();
    void tabReachesEveryFilterAndEachHasItsLetter();
    void narrowWindowWrapsTheFiltersAndCutsNothing();

private:
    template <typename T> T* child(const char* name) {
        T* widget = m_window->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Results::MainWindow> m_window;
    QString m_first;
    QString m_second;
};

void ResultsWindowTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("HOME", QFile::encodeName(m_dir->path()));
    qputenv("TEMP", QFile::encodeName(m_dir->path()));
    // Two machines of a lab; the second log began under the Windows tools.
    m_first = m_dir->filePath(QStringLiteral("pc1.txt"));
    m_second = m_dir->filePath(QStringLiteral("pc2.txt"));
    QVERIFY(TestFiles::writeBytes(m_first, line("09.01.2026", "Анна Петрова", "9А", "5") +
                                               line("10.12.2025", "Борис Ли", "9А", "3") +
                                               line("10.01.2026", "Глеб Орлов", "9Б", "4")));
    QStringEncoder windows1251("windows-1251");
    const QByteArray carriedOver =
        windows1251(QString::fromUtf8(line("09.01.2026", "Вера Ким", "9А", "Тест прерван!", 1)));
    QVERIFY(TestFiles::writeBytes(m_second, line("10.01.2026", "Дина Орлова", "9Б", "4") +
                                                carriedOver + "не результат\r\n" +
                                                line("10.12.2025", "Ева Петрова", "9Б", "2")));
    m_window = std::make_unique<Results::MainWindow>();
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->openLogs({m_first, m_second});
    QTRY_VERIFY(!m_window->logs().reading());
}

void ResultsWindowTest::cleanup() {
    m_window.reset();
    m_dir.reset();
}

void ResultsWindowTest::opensTwoLogsSortsFiltersAndExports() {
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Результаты тестов QVA"));
    auto* table = child<QTableView>("EntriesTable");
    QCOMPARE(table->model()->rowCount(), 6);
    QVERIFY(child<QLabel>("UnreadableCount")->text().endsWith(u": 1"));

    // Sorted by date as dates: December 2025 before January 2026.
    table->horizontalHeader()->setSortIndicator(Results::EntriesModel::When, Qt::AscendingOrder);
    QCOMPARE(column(table, Results::EntriesModel::Student).first(2),
             (QStringList{"Борис Ли", "Ева Петрова"}));
    table->horizontalHeader()->setSortIndicator(Results::EntriesModel::Grade, Qt::DescendingOrder);
    QCOMPARE(column(table, Results::EntriesModel::Grade),
             (QStringList{"5", "4", "4", "3", "2", "прерван"}));

    const QStringList allGroups{
        "Всего", "6", QLocale().toString(18.0 / 5, 'f', 2), "1", "2", "1", "1", "1", "0"};
    auto* summary = child<QTableWidget>("SummaryTable");
    QCOMPARE(summaryRow(summary, "Всего"), allGroups);

    // Group 9А from the selector: its figures, the chart's and the status line's.
    auto* group = child<QComboBox>("GroupFilter");
    QCOMPARE(group->count(), 3); // all, 9А, 9Б
    group->setCurrentIndex(group->findText("9А"));
    QCOMPARE(column(table, Results::EntriesModel::Student),
             (QStringList{"Анна Петрова", "Борис Ли", "Вера Ким"}));
    QCOMPARE(summaryRow(summary, "9А"), (QStringList{"9А", "3", QLocale().toString(4.0, 'f', 2),
                                                     "1", "0", "1", "0", "1", "0"}));
    QCOMPARE(summaryRow(summary, "9Б"), QStringList{});
    QCOMPARE(child<Results::GradeChart>("GradeChart")->counts().count(5), 1);
    QCOMPARE(child<Results::GradeChart>("GradeChart")->counts().interrupted, 1);

    // And the dates: from 1 January 2026 on.
    child<QCheckBox>("DateFilter")->setChecked(true);
    child<QDateEdit>("DateFrom")->setDate(QDate(2026, 1, 1));
    child<QDateEdit>("DateTo")->setDate(QDate(2026, 12, 31));
    QCOMPARE(column(table, Results::EntriesModel::Student),
             (QStringList{"Анна Петрова", "Вера Ким"}));
    QCOMPARE(
        summaryRow(summary, "Всего"),
        (QStringList{"Всего", "2", QLocale().toString(5.0, 'f', 2), "1", "0", "0", "0", "1", "0"}));

    const QString csv = m_dir->filePath(QStringLiteral("9А.csv"));
    QVERIFY(m_window->exportCsv(csv));
    QCOMPARE(TestFiles::readBytes(csv),
             QByteArray("\xEF\xBB\xBF"
                        "Дата,Время,Студент,Группа,Правильных ответов,Оценка\r\n"
                        "2026-01-09,10:05:42,Анна Петрова,9А,7,5\r\n"
                        "2026-01-09,10:05:42,Вера Ким,9А,1,прерван\r\n"));

    // Unchecking the dates and choosing all groups shows everything again.
    child<QCheckBox>("DateFilter")->setChecked(false);
    group->setCurrentIndex(0);
    QCOMPARE(table->model()->rowCount(), 6);
}

// A student who left the group empty finishes while the teacher watches: the row, a
// group selector entry for it and its summary row appear. One who spelled the group
// otherwise joins it.
void ResultsWindowTest::followsALogAsItGrows() {
    auto* table = child<QTableView>("EntriesTable");
    auto* group = child<QComboBox>("GroupFilter");
    group->setCurrentIndex(group->findText("9Б"));
    QCOMPARE(table->model()->rowCount(), 3);
    QFile log(m_first);
    QVERIFY(log.open(QIODevice::Append));
    log.write(line("10.01.2026", "Яна Белова", "", "5") +
              line("10.01.2026", "Юрий Ёлкин", "9 б", "3"));
    log.close();
    QTRY_COMPARE(group->count(), 4);
    QCOMPARE(group->currentText(), QStringLiteral("9Б")); // the choice stays
    QCOMPARE(table->model()->rowCount(), 4);
    QCOMPARE(summaryRow(child<QTableWidget>("SummaryTable"), "9Б").value(1), "4");
    child<QLineEdit>("StudentFilter")->setText("елкин");
    QCOMPARE(column(table, Results::EntriesModel::Student), QStringList{"Юрий Ёлкин"});
    child<QLineEdit>("StudentFilter")->clear();
    group->setCurrentIndex(group->findText("(без группы)"));
    QCOMPARE(column(table, Results::EntriesModel::Student), QStringList{"Яна Белова"});
    QCOMPARE(summaryRow(child<QTableWidget>("SummaryTable"), "(без группы)").value(1), "1");
}

void ResultsWindowTest::opensSeveralLogsChosenTogether() {
    const QString third = m_dir->filePath(QStringLiteral("pc3.txt"));
    QVERIFY(TestFiles::writeBytes(third, line("11.01.2026", "Зоя Ким", "9В", "4")));
    m_window->openLogs({third});
    QTRY_VERIFY(!m_window->logs().reading());
    QCOMPARE(child<QTableView>("EntriesTable")->model()->rowCount(), 1);

    ModalAnswers answers({[this](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!dialog || !name)
            return ModalAnswers::closeModal(modal);
        dialog->setDirectory(m_dir->path());
        name->setText(QStringLiteral("\"pc1.txt\" \"pc2.txt\""));
        QTest::keyClick(name, Qt::Key_Return);
    }});
    child<QAction>("OpenMenu")->trigger();
    QVERIFY(answers.allAnswered());
    QTRY_VERIFY(!m_window->logs().reading());
    QCOMPARE(m_window->logs().paths(), (QStringList{m_first, m_second}));
    QCOMPARE(child<QTableView>("EntriesTable")->model()->rowCount(), 6);
}

// The teacher copied the lab's logs into one folder, beside other files: only the
// files named *.txt that begin with a result are opened.
void ResultsWindowTest::opensTheLogsOfAChosenFolder() {
    const QString lab = m_dir->filePath(QStringLiteral("lab"));
    QVERIFY(QDir().mkdir(lab));
    QVERIFY(QFile::copy(m_first, lab + "/pc1.txt"));
    QVERIFY(QFile::copy(m_first, lab + "/pc1.csv"));
    QVERIFY(TestFiles::writeBytes(lab + "/readme.txt", "Журналы 9 класса\r\n"));
    QVERIFY(TestFiles::writeBytes(lab + "/pc2.txt", ""));

    ModalAnswers answers({[&lab](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || dialog->fileMode() != QFileDialog::Directory)
            return ModalAnswers::closeModal(modal);
        // Inside the folder with nothing typed, as a user who went into it: a name typed
        // while the dialog still reads its folder in the background was at times not the
        // one it accepted (one run in five).
        dialog->setDirectory(lab);
        static_cast<QDialog*>(dialog)->accept(); // Qt's own checks of the choice run
    }});
    child<QAction>("OpenFolderMenu")->trigger();
    QVERIFY(answers.allAnswered());
    QTRY_VERIFY(!m_window->logs().reading());
    QCOMPARE(m_window->logs().paths(), QStringList{lab + "/pc1.txt"});
    QCOMPARE(child<QTableView>("EntriesTable")->model()->rowCount(), 3);

    // A machine's log that was empty gets its first result: it joins.
    QCOMPARE(child<QLabel>("LogProblems")->text(), QString());
    QVERIFY(TestFiles::writeBytes(lab + "/pc2.txt", line("12.01.2026", "Зоя Ким", "9В", "4")));
    QTRY_COMPARE(m_window->logs().paths(), (QStringList{lab + "/pc1.txt", lab + "/pc2.txt"}));
    QTRY_COMPARE(child<QTableView>("EntriesTable")->model()->rowCount(), 4);
}

// The lab's folder before any machine's first test: the window says that the logs are
// waited for, and takes the first as it appears.
void ResultsWindowTest::waitsForTheFirstLogOfAFolder() {
    const QString lab = m_dir->filePath(QStringLiteral("lab"));
    QVERIFY(QDir().mkdir(lab));
    m_window->openSetting(Results::LogPattern::fromSetting(lab + "/%h.txt", "teacher"));
    QTRY_VERIFY(!m_window->logs().reading());
    QVERIFY(child<QLabel>("LogProblems")->text().startsWith(lab + ": "));
    QCOMPARE(child<QTableView>("EntriesTable")->model()->rowCount(), 0);

    QVERIFY(TestFiles::writeBytes(lab + "/pc1.txt", line("12.01.2026", "Зоя Ким", "9В", "4")));
    QTRY_COMPARE(child<QTableView>("EntriesTable")->model()->rowCount(), 1);
    QCOMPARE(child<QLabel>("LogProblems")->text(), QString());
}

void ResultsWindowTest::fileDialogsShowSizesInWords_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("file");
    QTest::newRow("Открыть") << "OpenMenu"
                             << "lab.txt";
    QTest::newRow("Экспорт в CSV") << "ExportCsvMenu"
                                   << "lab.csv";
}

// Qt's own list writes "3.00 KiB" whatever the language; the viewer's dialogs show the
// kit's words, as the other programs' dialogs do.
void ResultsWindowTest::fileDialogsShowSizesInWords() {
    QFETCH(QString, menu);
    QFETCH(QString, file);
    QVERIFY(TestFiles::writeBytes(m_dir->filePath(file), QByteArray(qsizetype(3) * 1024, 'x')));
    QString size;
    ModalAnswers answers({[&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* view = modal->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!dialog || !view)
            return ModalAnswers::closeModal(modal);
        dialog->setDirectory(m_dir->path());
        const auto row = [view] {
            QAbstractItemModel* files = view->model();
            for (int r = 0; r < files->rowCount(view->rootIndex()); ++r) {
                if (files->index(r, 0, view->rootIndex()).data().toString().startsWith("lab."))
                    return files->index(r, 1, view->rootIndex());
            }
            return QModelIndex();
        };
        (void)QTest::qWaitFor([&] { return row().isValid(); });
        size = row().data().toString();
        ModalAnswers::closeModal(modal);
    }});
    child<QAction>(qPrintable(menu))->trigger();
    QVERIFY(answers.allAnswered());
    QCOMPARE(size, QLocale::system().toString(3.0, 'f', 2) + " КБ");
}

void ResultsWindowTest::listsUnreadableLines() {
    Results::UnreadableLine seen;
    ModalAnswers answers({[&seen](QWidget* modal) {
        auto* list = modal->findChild<QTableWidget*>(QStringLiteral("UnreadableTable"));
        if (list && list->rowCount() == 1)
            seen = {list->item(0, 0)->text(), list->item(0, 1)->text().toLongLong(),
                    list->item(0, 2)->text()};
        ModalAnswers::closeModal(modal);
    }});
    child<QAction>("UnreadableMenu")->trigger();
    QVERIFY(answers.allAnswered());
    QCOMPARE(seen.file, m_second);
    QCOMPARE(seen.line, 3);
    QCOMPARE(seen.text, QStringLiteral("не результат"));
}

// A test that started three hours ago without a time limit and never ended (QVA killed):
// a row of its own, "не завершён" in the state column and no grade nor right count,
// counted apart in the summary, never as a test with a result.
void ResultsWindowTest::showsATestThatNeverEndedAsUnfinished() {
    DetailsLines::TakenTest started;
    started.version = 2;
    started.event = QStringLiteral("start");
    started.firstName = QStringLiteral("Жанна");
    started.surname = QStringLiteral("Лис");
    started.at = QDateTime::currentDateTime()
                     .addSecs(qint64{-3} * 3600)
                     .toOffsetFromUtc(3 * 3600)
                     .toString(Qt::ISODate);
    QVERIFY(TestFiles::writeBytes(m_dir->filePath("pc1.answers.jsonl"),
                                  DetailsLines::detailsLine(started)));
    m_window->openLogs({m_first, m_second});
    QTRY_VERIFY(!m_window->logs().reading());
    auto* table = child<QTableView>("EntriesTable");
    const int row = int(column(table, Results::EntriesModel::Student).indexOf("Жанна Лис"));
    QVERIFY(row >= 0);
    const auto cell = [&](int c) { return table->model()->index(row, c).data().toString(); };
    QCOMPARE(cell(Results::EntriesModel::State), QStringLiteral("не завершён"));
    QCOMPARE(cell(Results::EntriesModel::Grade), QString());
    QCOMPARE(cell(Results::EntriesModel::RightCount), QString());
    QCOMPARE(table->model()->headerData(Results::EntriesModel::State, Qt::Horizontal).toString(),
             QStringLiteral("Состояние"));
    const QStringList unfinished =
        column(table, Results::EntriesModel::State).filter(QStringLiteral("не завершён"));
    QCOMPARE(unfinished.size(), 1); // no other row taken for one
    // Six tests with results as before, and the one that never ended beside them.
    QCOMPARE(summaryRow(child<QTableWidget>("SummaryTable"), "Всего"),
             (QStringList{"Всего", "6", QLocale().toString(18.0 / 5, 'f', 2), "1", "2", "1", "1",
                          "1", "1"}));
}

// With the teacher's memory: a log shrunk by one line while open, another edited in
// place. The results as they were stay, marked in their own column, the bar and Ctrl+J
// say what changed; the filter hides the removed result, and forgetting the changes drops it.
void ResultsWindowTest::keepsRemovedResultsAndForgetsThemByKeys() {
    QTemporaryDir memory;
    Results::LogMemory::useFolder(memory.path());
    const auto forget = qScopeGuard([] { Results::LogMemory::useFolder({}); });
    m_window->openLogs({m_first, m_second});
    QTRY_VERIFY(!m_window->logs().reading());
    auto* table = child<QTableView>("EntriesTable");
    QVERIFY(!child<QWidget>("ChangesBar")->isVisibleTo(m_window.get()));

    const QByteArray first = TestFiles::readBytes(m_first);
    QVERIFY(::truncate(QFile::encodeName(m_first).constData(), first.lastIndexOf("10.01.2026")) ==
            0);
    m_window->logs().poll();
    QTRY_VERIFY(child<QWidget>("ChangesBar")->isVisibleTo(m_window.get()));
    // A grade changed in place keeps the log's size: it is seen once the log is read
    // from its start again, as at the next opening.
    QFile second(m_second);
    QVERIFY(second.open(QIODevice::ReadWrite));
    QVERIFY(second.seek(second.readAll().indexOf("Оценка: 4") + qstrlen("Оценка: ")));
    QVERIFY(second.write("5") == 1);
    second.close();
    m_window->openLogs({m_first, m_second});
    QTRY_VERIFY(!m_window->logs().reading());
    table->sortByColumn(Results::EntriesModel::Student, Qt::AscendingOrder);
    const QStringList removed{"", "", "", "удалена из журнала", "", "удалена из журнала", ""};
    QTRY_COMPARE(column(table, Results::EntriesModel::Removed), removed);
    QCOMPARE(column(table, Results::EntriesModel::Student),
             (QStringList{"Анна Петрова", "Борис Ли", "Вера Ким", "Глеб Орлов", "Дина Орлова",
                          "Дина Орлова", "Ева Петрова"}));
    // The grade cell holds the grade alone.
    QCOMPARE(column(table, Results::EntriesModel::Grade).at(3), QStringLiteral("4"));

    table->setFocus();
    KeyboardInput::type(QStringLiteral("У"), Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!child<QCheckBox>("RemovedFilter")->isChecked());
    QTRY_COMPARE(table->model()->rowCount(), 5);
    KeyboardInput::type(QStringLiteral("У"), Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_COMPARE(table->model()->rowCount(), 7);

    QStringList seen;
    ModalAnswers answers({[&seen](QWidget* modal) {
        auto* list = modal->findChild<QTableWidget*>(QStringLiteral("ChangesTable"));
        for (int row = 0; list && row < list->rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->item(row, c)->text();
            seen << cells.join(u'|');
        }
        auto* dismiss = modal->findChild<QPushButton*>(QStringLiteral("DismissChanges"));
        QVERIFY(dismiss && !dismiss->isDefault() && !dismiss->autoDefault());
        KeyboardInput::type(QStringLiteral("З"), Qt::AltModifier);
    }});
    table->setFocus();
    QTest::keyClick(table, Qt::Key_J, Qt::ControlModifier);
    QVERIFY(answers.allAnswered());
    const QString was = QString::fromUtf8(line("10.01.2026", "Глеб Орлов", "9Б", "4").chopped(2));
    const QString dina = QString::fromUtf8(line("10.01.2026", "Дина Орлова", "9Б", "4").chopped(2));
    QCOMPARE(seen, (QStringList{m_first + "|3|строка удалена|" + was + "|",
                                m_second + "|1|строка изменена|" + dina + "|" +
                                    QString(dina).replace("Оценка: 4", "Оценка: 5")}));
    QTRY_COMPARE(table->model()->rowCount(), 5);
    QVERIFY(!column(table, Results::EntriesModel::Removed).contains("удалена из журнала"));
    QTRY_VERIFY(!child<QWidget>("ChangesBar")->isVisibleTo(m_window.get()));
}

void ResultsWindowTest::printsToPdf() {
    const QString pdf = m_dir->filePath(QStringLiteral("results.pdf"));
    QVERIFY(m_window->printToPdf(pdf));
    QVERIFY(TestFiles::readBytes(pdf).startsWith("%PDF"));
}

void ResultsWindowTest::neverExportsNorPrintsOverAnOpenLog_data() {
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("CSV over the log") << false << false;
    QTest::newRow("CSV through a link to the log") << false << true;
    QTest::newRow("PDF over the log") << true << false;
    QTest::newRow("PDF through a link to the log") << true << true;
}

void ResultsWindowTest::neverExportsNorPrintsOverAnOpenLog() {
    QFETCH(bool, print);
    QFETCH(bool, throughLink);
    // The second log holds a line that is no result first, so that only its being open
    // in the window refuses it, not what it holds.
    const QString notes = m_dir->filePath(QStringLiteral("pc3.txt"));
    QVERIFY(TestFiles::writeBytes(notes, "заметки\r\n" + line("11.01.2026", "Ян Ли", "9Б", "4")));
    m_window->openLogs({m_first, notes});
    QTRY_VERIFY(!m_window->logs().reading());
    QString out = notes;
    if (throughLink) {
        out = m_dir->filePath(QStringLiteral("export.csv"));
        QVERIFY(QFile::link(notes, out));
    }
    const QByteArray before = TestFiles::readBytes(notes);
    ModalAnswers::Seen seen;
    ModalAnswers answers({ModalAnswers::press(QMessageBox::Ok, &seen)});
    QVERIFY(!(print ? m_window->printToPdf(out) : m_window->exportCsv(out)));
    QVERIFY(answers.allAnswered());
    QVERIFY2(seen.text.contains(u"журнал оставлен как есть"), qPrintable(seen.text));
    QCOMPARE(TestFiles::readBytes(notes), before);
}

// A log on a dead share: the read never returns. The window goes on answering, shows
// that it is busy, and closes without waiting for the read.
void ResultsWindowTest::answersAndClosesWhileAReadIsStuck() {
    // Shared with the worker, which outlives the window.
    auto stuck = std::make_shared<QSemaphore>();
    auto release = std::make_shared<QSemaphore>();
    m_window->logs().setBeforeRead([stuck, release](const QString&) {
        stuck->release();
        release->acquire();
    });
    m_window->openLogs({m_first});
    QVERIFY(stuck->tryAcquire(1, 5000));
    QVERIFY(m_window->logs().reading());
    QTRY_VERIFY(child<QProgressBar>("Progress")->isVisible());
    child<QLineEdit>("StudentFilter")->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "Li");
    QCOMPARE(child<QLineEdit>("StudentFilter")->text(), QStringLiteral("Li"));

    QElapsedTimer closing;
    closing.start();
    QVERIFY(m_window->close());
    m_window.reset();
    QVERIFY(closing.elapsed() < 1000);
    // The read returns at last: its lines go nowhere.
    release->release();
    QTest::qWait(100);
}

void ResultsWindowTest::everyFilterIsReachedFromTheKeyboard_data() {
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QString>("target");
    QTest::newRow("Студент") << QChar(u'С') << "StudentFilter";
    QTest::newRow("Группа") << QChar(u'Г') << "GroupFilter";
    QTest::newRow("Даты") << QChar(u'Д') << "DateFilter";
    QTest::newRow("по") << QChar(u'П') << "DateTo";
    QTest::newRow("Тесты") << QChar(u'Т') << "OutcomeFilter";
}

void ResultsWindowTest::everyFilterIsReachedFromTheKeyboard() {
    QFETCH(QChar, letter);
    QFETCH(QString, target);
    child<QCheckBox>("DateFilter")->setChecked(true); // the date boxes take focus only then

    // Alt and the label's letter.
    child<QTableView>("EntriesTable")->setFocus();
    KeyboardInput::type(letter, Qt::AltModifier);
    QWidget* focused = QApplication::focusWidget();
    while (focused && focused->objectName().isEmpty())
        focused = focused->parentWidget(); // a date box focuses its inner line edit
    QCOMPARE(focused ? focused->objectName() : QString(), target);
}

void ResultsWindowTest::tabReachesEveryFilterAndEachHasItsLetter() {
    child<QCheckBox>("DateFilter")->setChecked(true);
    // Tab goes from the name box through every filter to the table and the summary
    // (inside a date box it first steps through day, month and year, as Qt's do).
    child<QLineEdit>("StudentFilter")->setFocus();
    QStringList chain;
    for (int i = 0; i < 20 && chain.size() < 8; ++i) {
        QWidget* w = QApplication::focusWidget();
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        const QString name = w ? w->objectName() : QString();
        if (chain.isEmpty() || chain.last() != name)
            chain << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(chain, (QStringList{"StudentFilter", "GroupFilter", "DateFilter", "DateFrom", "DateTo",
                                 "OutcomeFilter", "EntriesTable", "SummaryTable"}));
}

// Wide, the window shows the filters in one row; narrowed by hand, it puts the dates and
// the outcome under the name and the group, and no filter is cut.
void ResultsWindowTest::narrowWindowWrapsTheFiltersAndCutsNothing() {
    auto* filters = child<WrappingRow>("Filters");
    m_window->resize(1100, m_window->height());
    QTRY_VERIFY(!filters->wrapped());
    QCOMPARE(WindowFit::controlProblems(m_window.get()).join(u'\n'), QString());

    m_window->resize(m_window->minimumSizeHint().width(), m_window->height());
    QTRY_VERIFY(filters->wrapped());
    QVERIFY(m_window->width() < 700);
    QTRY_COMPARE(WindowFit::controlProblems(m_window.get()).join(u'\n'), QString());
    // The name box keeps the room of its hint, more than the group's.
    QVERIFY(child<QLineEdit>("StudentFilter")->width() > child<QComboBox>("GroupFilter")->width());
}

QTEST_MAIN(ResultsWindowTest)
#include "tst_resultswindow.moc"
