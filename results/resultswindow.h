#pragma once
// The viewer's window: the filters in a row at the top, the table of the results
// shown below them, and beside it the summary per group with the grade chart. The
// status bar counts the rows and the unreadable lines. Everything here only wires
// controls to the logic (LogSet, EntriesFilter, Summary, CsvBytes, ReportHtml).

#include "entriesfilter.h"
#include "logset.h"
#include "question.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPrinter;
class QProgressBar;
class QTableView;
class QTableWidget;

namespace Results {

class AnswersDialog;
class GradeChart;
class QuestionsDialog;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Opens these logs in place of those open now.
    void openLogs(const QStringList& paths);
    // Opens the logs the ResultsLog setting names: with "%h" in its file name, every
    // machine's log of the folder, also those that appear later.
    void openSetting(const LogPattern& setting);
    // Opens every log of the folder: its files named *.txt whose first line is a
    // results line, also those that appear later.
    void openFolder(const QString& folder);

    LogSet& logs() { return m_logs; }
    EntriesFilter& filter() { return m_filter; }

    // "Вопросы": the item analysis of the details logs, opened on request and kept.
    QuestionsDialog* showQuestions();
    // The answers given in the test of a row shown, or null when its log has no
    // details of that test.
    std::unique_ptr<AnswersDialog> answersOf(int row);

    // The file commands after their dialogs; false (and a message) when they failed or
    // were refused (an output that is a log: WriteExport).
    bool exportCsv(const QString& path);
    bool printToPdf(const QString& path);

private:
    void createFilters(QWidget* parent);
    void openWithin(QSize wanted);
    void createMenu();
    void applyFilter();
    void refreshTests();
    void applyTestFilter();
    void refreshGroups();
    void refreshSummary();
    void refreshStatus();
    void openFiles();
    void chooseFolder();
    void openSources(const LogSources& sources, bool sharedLogWarned);
    void refreshBusy();
    void chooseCsvFile();
    void printReport();
    void choosePdfFile();
    void showUnreadable();
    void showChanges();
    void refreshChanges();
    void showAnswers(const QModelIndex& index);
    QString chooseSaveFile(const QString& title, const QString& filter, const QString& suffix);
    void print(QPrinter& printer);
    QString filterText() const;

    LogSet m_logs;
    EntriesFilter m_filter;

    QLineEdit* m_student = nullptr;
    QComboBox* m_group = nullptr;
    QCheckBox* m_useDates = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_outcome = nullptr;
    QCheckBox* m_showRemoved = nullptr;
    QWidget* m_testFilters = nullptr;
    QWidget* m_changesBar = nullptr;
    QLabel* m_changesLabel = nullptr;
    QComboBox* m_testFilter = nullptr;
    QComboBox* m_attemptsFilter = nullptr;
    QTableView* m_table = nullptr;
    QTableWidget* m_summary = nullptr;
    GradeChart* m_chart = nullptr;
    QLabel* m_rowsLabel = nullptr;
    QLabel* m_unreadableLabel = nullptr;
    QLabel* m_problemLabel = nullptr;
    QLabel* m_sharedLogNotice = nullptr;
    QProgressBar* m_progress = nullptr;
    QTimer m_busyFor;             // a progress bar only for work that takes a while
    bool m_warnSharedLog = false; // one log for all machines, named by the setting
    QString m_followedFolder;     // whose logs are taken as they appear
    QString m_lastFolder;
    QTimer m_fitColumns;
    QuestionsDialog* m_questions = nullptr;
    QHash<QString, QList<Question>> m_questionTexts; // the question files opened, by test
};

} // namespace Results
