#pragma once
// "Вопросы": the item analysis of one test of the open logs (a test is its file name
// and digest), with each student's first, last or best attempt, or all; a sortable table of
// its questions beside the chart of their facility and discrimination (a point chosen
// there selects its row, a row selected marks its point), the question file opened on
// request (checked against the digest), and the table exported to CSV or printed with
// the chart. It follows the logs as they grow, keeping the question selected.

#include "logset.h"
#include "questionsmodel.h"

#include <QDialog>
#include <QHash>
#include <QSortFilterProxyModel>

class QComboBox;
class QModelIndex;
class QLabel;
class QPrinter;
class QTableView;

namespace Results {

class ItemChart;

class QuestionsDialog : public QDialog {
    Q_OBJECT

public:
    // texts: the question files opened so far, by test key; shared with the window.
    QuestionsDialog(LogSet& logs, QHash<QString, QList<Question>>& texts,
                    QWidget* parent = nullptr);

    QuestionsModel& model() { return m_model; }
    // The commands after their file dialogs; false (and a message shown) when refused:
    // the export as the main window's (WriteExportFile), in a message box.
    bool openQuestionFile(const QString& path);
    bool exportCsv(const QString& path);
    void print(QPrinter& printer); // the dialog offers it across the page
    QString message() const;       // the last refusal shown, "" for none
    // Selects the question's row (an index in the file) and marks its point.
    void selectQuestion(int question);
    int selectedQuestion() const; // -1 for none

private:
    void refreshTests();
    void refresh();
    void chooseQuestionFile();
    void chooseCsvFile();
    void printTable();
    void showMessage(const QString& text);
    void rowChanged(const QModelIndex& current);
    QString currentKey() const;

    LogSet& m_logs;
    QHash<QString, QList<Question>>& m_texts;
    QList<TestSeen> m_tests;
    QuestionsModel m_model;
    QSortFilterProxyModel m_sorted;
    QComboBox* m_test = nullptr;
    QComboBox* m_choice = nullptr;
    QLabel* m_counts = nullptr;
    QLabel* m_statistics = nullptr;
    QLabel* m_message = nullptr;
    QTableView* m_table = nullptr;
    ItemChart* m_chart = nullptr;
    QString m_lastFolder; // where the export's file dialog starts
};

} // namespace Results
