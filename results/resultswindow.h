#pragma once
// The viewer's window: the results of the open logs in a table, the filters above it,
// the summary and the grade chart beside it, the count of unreadable lines in the
// status bar.

#include <QMainWindow>

class QTableView;

namespace Results {

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Opens these logs in place of those open now.
    void openLogs(const QStringList& paths);

private:
    void createMenu();

    QTableView* m_table = nullptr;
};

} // namespace Results
