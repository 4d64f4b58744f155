#include "resultswindow.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>

namespace Results {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Результаты тестов QVA"));
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("EntriesTable"));
    setCentralWidget(m_table);
    createMenu();
    statusBar();
    resize(900, 600);
}

void MainWindow::openLogs(const QStringList& paths) {
    Q_UNUSED(paths);
}

void MainWindow::createMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    QAction* exit = file->addAction(QStringLiteral("В&ыход"));
    exit->setObjectName(QStringLiteral("ExitMenu"));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

} // namespace Results
