/*
 * Builds the viewer's main window and ties three parts together: a log set that reads files and
 * reports by signals, a filter over its rows, and the widgets that show the result. A change in a
 * control goes to applyFilter or applyTestFilter, which set up the filter; the filter's model
 * signals then bring the summary, status line, group list and column widths up to date. CSV export
 * and printing read the filtered entries, not the whole logs. The answers behind a row are found
 * by its log file and line, the pair that links results to attempts.
 */
#include "resultswindow.h"

#include "answersdialog.h"
#include "comparisonrules.h"
#include "csvexport.h"
#include "exportfile.h"
#include "filedialogs.h"
#include "gradechart.h"
#include "itemanalysis.h"
#include "keyboardaccess.h"
#include "logchangesdialog.h"
#include "logmessages.h"
#include "questionsdialog.h"
#include "report.h"
#include "summary.h"
#include "unreadabledialog.h"
#include "wrappingrow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QVBoxLayout>

namespace Results {

namespace {

QString logFilter() {
    return MainWindow::tr("Журналы результатов (*.txt *.log);;Все файлы (*)");
}

// The letter marked with & in the text moves the focus to the buddy, so the buddy must exist
// before its label is made.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(tr("Результаты тестов QVA"));
    // Rows go from the log set's model through m_filter to the table, so a row number taken from
    // the table is one of the filter's and not of the log model's.
    m_filter.setSourceModel(m_logs.model());

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // Makes the widgets that the rows below place and the labels take as buddies, so it has to
    // come before both.
    createFilters(central);
    // Who, then when and how: on a narrow screen the second part goes under the first.
    auto* filters = new WrappingRow(central);
    filters->setObjectName(QStringLiteral("Filters"));
    QHBoxLayout* who = filters->addGroup();
    who->addWidget(buddyLabel(tr("&Студент:"), m_student, filters));
    who->addWidget(m_student, 2);
    who->addWidget(buddyLabel(tr("&Группа:"), m_group, filters));
    who->addWidget(m_group, 1);
    QHBoxLayout* when = filters->addGroup();
    when->addWidget(m_useDates);
    when->addWidget(m_from);
    when->addWidget(buddyLabel(tr("&по"), m_to, filters));
    when->addWidget(m_to);
    when->addWidget(buddyLabel(tr("&Тесты:"), m_outcome, filters));
    when->addWidget(m_outcome);
    when->addStretch();
    // Shown only while a details log is open: a log without one shows as it always did.
    m_testFilters = new QWidget(filters);
    m_testFilters->setObjectName(QStringLiteral("TestFilters"));
    auto* which = new QHBoxLayout(m_testFilters);
    which->setContentsMargins(0, 0, 0, 0);
    which->addWidget(buddyLabel(tr("Т&ест:"), m_testFilter, m_testFilters));
    which->addWidget(m_testFilter);
    which->addWidget(buddyLabel(tr("Попытк&и:"), m_attemptsFilter, m_testFilters));
    which->addWidget(m_attemptsFilter);
    m_testFilters->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_testFilters->hide();
    filters->addGroup()->addWidget(m_testFilters);
    layout->addWidget(filters);

    // Shown while a log changed after it was read, until the teacher forgets it.
    m_changesBar = new QWidget(central);
    m_changesBar->setObjectName(QStringLiteral("ChangesBar"));
    auto* bar = new QHBoxLayout(m_changesBar);
    bar->setContentsMargins(0, 0, 0, 0);
    m_changesLabel = new QLabel(m_changesBar);
    m_changesLabel->setObjectName(QStringLiteral("ChangesLabel"));
    m_changesLabel->setWordWrap(true);
    bar->addWidget(m_changesLabel, 1);
    // createFilters made this box with the central widget as its parent. Moved into the bar, it is
    // shown and hidden together with it.
    m_showRemoved->setParent(m_changesBar);
    bar->addWidget(m_showRemoved);
    auto* details = new QPushButton(tr("Изменения &журналов..."), m_changesBar);
    details->setObjectName(QStringLiteral("ChangesButton"));
    connect(details, &QPushButton::clicked, this, &MainWindow::showChanges);
    bar->addWidget(details);
    m_changesBar->hide();
    layout->addWidget(m_changesBar);
    connect(&m_logs, &LogSet::changesChanged, this, &MainWindow::refreshChanges);

    auto* splitter = new QSplitter(central);
    m_table = new QTableView(splitter);
    m_table->setObjectName(QStringLiteral("EntriesTable"));
    m_table->setAccessibleName(tr("Результаты"));
    m_table->setModel(&m_filter);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(EntriesModel::When, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    // Enter or a double click on a row, as the platform has it, opens the answers of that attempt.
    connect(m_table, &QTableView::activated, this, &MainWindow::showAnswers);
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setTabKeyNavigation(false); // Tab goes on to the summary

    auto* side = new QWidget(splitter);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    const QStringList summaryHeader = countsHeader();
    m_summary = new QTableWidget(0, int(summaryHeader.size()), side);
    m_summary->setObjectName(QStringLiteral("SummaryTable"));
    m_summary->setAccessibleName(tr("Итоги по группам"));
    m_summary->setHorizontalHeaderLabels(summaryHeader);
    m_summary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summary->setTabKeyNavigation(false);
    m_summary->verticalHeader()->hide();
    m_summary->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    m_summary->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_summary->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_chart = new GradeChart(side);
    sideLayout->addWidget(new QLabel(tr("Итоги показанных тестов:"), side));
    sideLayout->addWidget(m_summary);
    sideLayout->addWidget(m_chart, 1);
    // The order of these two calls gives the indexes used below: 0 is the table, 1 the side panel,
    // and they share spare width three to two.
    splitter->addWidget(m_table);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    m_rowsLabel = new QLabel(this);
    m_rowsLabel->setObjectName(QStringLiteral("RowsShown"));
    m_unreadableLabel = new QLabel(this);
    m_unreadableLabel->setObjectName(QStringLiteral("UnreadableCount"));
    m_problemLabel = new QLabel(this);
    m_problemLabel->setObjectName(QStringLiteral("LogProblems"));
    statusBar()->addWidget(m_rowsLabel);
    statusBar()->addWidget(m_unreadableLabel);
    statusBar()->addWidget(m_problemLabel, 1);
    m_sharedLogNotice = new QLabel(this);
    m_sharedLogNotice->setObjectName(QStringLiteral("SharedLogNotice"));
    m_sharedLogNotice->setWordWrap(true);
    m_sharedLogNotice->hide();
    statusBar()->addWidget(m_sharedLogNotice, 1);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setMaximumWidth(200);
    // An empty range makes the bar show movement without a percentage, until the log set tells how
    // much there is to read.
    m_progress->setRange(0, 0);
    m_progress->hide();
    statusBar()->addPermanentWidget(m_progress);
    // The bar appears only when work is still going on after half a second, so that quick reads
    // and filterings don't make it flicker. The state is asked again on the timeout, as the work
    // may have ended by then.
    m_busyFor.setSingleShot(true);
    m_busyFor.setInterval(500);
    connect(&m_busyFor, &QTimer::timeout, this,
            [this] { m_progress->setVisible(m_logs.reading() || m_filter.busy()); });
    connect(&m_logs, &LogSet::readingChanged, this, &MainWindow::refreshBusy);
    connect(&m_logs, &LogSet::readingChanged, this, &MainWindow::refreshStatus);
    connect(&m_filter, &EntriesFilter::busyChanged, this, &MainWindow::refreshBusy);
    // For 10240 bytes the range is 0 to 11 and the last value 10. A total of 0 still gives the
    // range 0 to 1, because 0 to 0 would turn the bar back to its look without a percentage.
    connect(&m_logs, &LogSet::progress, this, [this](qint64 done, qint64 total) {
        // In kilobytes: a progress bar counts in int.
        m_progress->setRange(0, int(qMax<qint64>(total, 1) / 1024 + 1));
        m_progress->setValue(int(qMin(done, total) / 1024));
    });

    createMenu();
    KeyboardAccess::enableMenuBarKeys(this);
    // Each call goes on from the widget that the one before it placed, so the calls must stay in
    // this order. They give the path from the outcome filter through the removed, test and
    // attempts filters to the table and the summary.
    setTabOrder(m_outcome, m_showRemoved);
    setTabOrder(m_showRemoved, m_testFilter);
    setTabOrder(m_testFilter, m_attemptsFilter);
    setTabOrder(m_attemptsFilter, m_table);
    setTabOrder(m_table, m_summary);

    // The summary and the count of rows shown both depend on which rows pass the filter, so each
    // model signal connected below runs the two together.
    const auto refresh = [this] {
        refreshSummary();
        refreshStatus();
    };
    connect(&m_filter, &QAbstractItemModel::rowsInserted, this, refresh);
    connect(&m_filter, &QAbstractItemModel::rowsRemoved, this, refresh);
    connect(&m_filter, &QAbstractItemModel::modelReset, this, refresh);
    connect(&m_filter, &QAbstractItemModel::layoutChanged, this, refresh);
    // The columns fit what they show (Qt measures the rows in view, not all of them).
    m_fitColumns.setSingleShot(true);
    connect(&m_fitColumns, &QTimer::timeout, this, [this] {
        // Done from a timer and not in the model's signal itself, so that the view has taken in
        // the change before its columns are measured.
        m_table->resizeColumnsToContents();
        // Fitting the columns gives up the stretch of the last one: take it again.
        m_table->horizontalHeader()->setStretchLastSection(false);
        m_table->horizontalHeader()->setStretchLastSection(true);
    });
    // start() on a running timer begins its wait anew, so a burst of model signals ends in one
    // fitting of the columns.
    const auto fitSoon = [this] { m_fitColumns.start(); };
    connect(&m_filter, &QAbstractItemModel::modelReset, this, fitSoon);
    connect(&m_filter, &QAbstractItemModel::layoutChanged, this, fitSoon);
    connect(&m_filter, &QAbstractItemModel::rowsInserted, this, fitSoon);
    connect(&m_filter, &QAbstractItemModel::modelReset, this, &MainWindow::refreshGroups);
    connect(&m_logs, &LogSet::unreadableChanged, this, &MainWindow::refreshStatus);
    connect(&m_logs, &LogSet::statusChanged, this, &MainWindow::refreshStatus);
    // Called once the content is in place, because openWithin relies on the minimum size hint,
    // which comes from that content.
    openWithin(QSize(1100, 640));
    refresh();
}

// The size wanted, or as much of it as the screen's available area holds beside the
// window's frame; centred in that area.
void MainWindow::openWithin(QSize wanted) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen there is no area to fit into or centre on, so the wanted size is taken as
    // it is and the position is left to the window system.
    if (!screen) {
        resize(wanted);
        return;
    }
    // The frame is the window system's, unknown until the window is shown: the style's
    // title bar and frame stand for it.
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const QMargins frame(border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border,
                         border);
    // With an area of 1024 by 768, a border of 4 and a title bar of 24, the room is 1016 by 736,
    // and a wanted 1100 by 640 becomes 1016 by 640.
    const QRect room = screen->availableGeometry().marginsRemoved(frame);
    // The minimum is applied last and so wins: on a very small screen the window may be larger
    // than the room, but its content isn't squeezed.
    resize(wanted.boundedTo(room.size()).expandedTo(minimumSizeHint()));
    // rect() must already have the new size here, so the move comes after the resize.
    move(room.center() - rect().center());
}

// Makes and connects the filter widgets and leaves placing them to the constructor. Starting items
// and values are set before the signals are connected, so filling the widgets here doesn't run the
// filter slots.
void MainWindow::createFilters(QWidget* parent) {
    m_student = new QLineEdit(parent);
    m_student->setObjectName(QStringLiteral("StudentFilter"));
    m_student->setPlaceholderText(tr("часть имени или фамилии"));
    m_student->setClearButtonEnabled(true);
    // Never narrower than its hint: a line edit's own width is that of 17 x's.
    m_student->setMinimumWidth(m_student->sizeHint().width() -
                               17 * m_student->fontMetrics().horizontalAdvance(u'x') +
                               m_student->fontMetrics().horizontalAdvance(
                                   m_student->placeholderText() + QStringLiteral("xx")));
    m_group = new QComboBox(parent);
    m_group->setObjectName(QStringLiteral("GroupFilter"));
    m_group->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_group->addItem(tr("все группы"));
    m_useDates = new QCheckBox(tr("&Даты с"), parent);
    m_useDates->setObjectName(QStringLiteral("DateFilter"));
    m_from = new QDateEdit(QDate::currentDate(), parent);
    m_from->setObjectName(QStringLiteral("DateFrom"));
    m_from->setAccessibleName(tr("Даты с"));
    m_to = new QDateEdit(QDate::currentDate(), parent);
    m_to->setObjectName(QStringLiteral("DateTo"));
    // Both dates stay disabled until the box before them is ticked; applyFilter disregards them
    // for as long as it isn't.
    for (QDateEdit* edit : {m_from, m_to}) {
        edit->setCalendarPopup(true);
        edit->setEnabled(false);
        // Qt's hint leaves the date no room for the cursor, so it scrolls by a pixel.
        edit->setMinimumWidth(edit->sizeHint().width() +
                              edit->fontMetrics().horizontalAdvance(u'0'));
    }
    m_outcome = new QComboBox(parent);
    m_outcome->setObjectName(QStringLiteral("OutcomeFilter"));
    // applyFilter casts the index of the chosen item to EntriesFilter::Outcome, so these items
    // must stay in the order of that enum's values.
    m_outcome->addItems({tr("все"), tr("завершённые"), tr("прерванные")});
    // The results whose lines left a log after this viewer read them: in the bar that
    // is shown while there are any.
    m_showRemoved = new QCheckBox(tr("Показывать &удалённые"), parent);
    m_showRemoved->setObjectName(QStringLiteral("RemovedFilter"));
    m_showRemoved->setChecked(true);

    connect(m_student, &QLineEdit::textChanged, this, &MainWindow::applyFilter);
    connect(m_group, &QComboBox::currentIndexChanged, this, &MainWindow::applyFilter);
    // The edits follow the box before the filter runs, so the controls and the rows shown agree on
    // whether the dates count.
    connect(m_useDates, &QCheckBox::toggled, this, [this](bool on) {
        m_from->setEnabled(on);
        m_to->setEnabled(on);
        applyFilter();
    });
    connect(m_from, &QDateEdit::dateChanged, this, &MainWindow::applyFilter);
    connect(m_to, &QDateEdit::dateChanged, this, &MainWindow::applyFilter);
    connect(m_outcome, &QComboBox::currentIndexChanged, this, &MainWindow::applyFilter);
    connect(m_showRemoved, &QCheckBox::toggled, this, &MainWindow::applyFilter);

    // A test of the details logs, and which of each student's attempts of it.
    m_testFilter = new QComboBox(parent);
    m_testFilter->setObjectName(QStringLiteral("TestFilter"));
    // The width is set by a fixed number of characters and not by the items, so that a long test
    // name doesn't push the other filters aside.
    m_testFilter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_testFilter->setMinimumContentsLength(12);
    m_testFilter->addItem(tr("все"));
    m_attemptsFilter = new QComboBox(parent);
    m_attemptsFilter->setObjectName(QStringLiteral("AttemptsFilter"));
    for (const AttemptChoice choice : AttemptChoices)
        m_attemptsFilter->addItem(AttemptChoiceEntry(choice), int(choice));
    // The starting item is looked up by its data and not by position, so the order of
    // AttemptChoices may change without changing the default.
    m_attemptsFilter->setCurrentIndex(m_attemptsFilter->findData(int(AttemptChoice::All)));
    connect(m_testFilter, &QComboBox::currentIndexChanged, this, &MainWindow::applyTestFilter);
    connect(m_attemptsFilter, &QComboBox::currentIndexChanged, this, &MainWindow::applyTestFilter);
    connect(&m_logs, &LogSet::attemptsChanged, this, &MainWindow::refreshTests);
}

// Runs when the attempts of the logs change. It rebuilds the list of tests, keeps the chosen one
// where it still exists, and applies the filter again even if the choice is the same, since the
// lines that belong to it may have changed.
void MainWindow::refreshTests() {
    const QString kept = m_testFilter->currentData().toString();
    {
        // Without the blocker, clearing and refilling the box would run applyTestFilter on passing
        // states, and the filter would briefly lose the chosen test. The one call at the end
        // stands in for the signals held back.
        const QSignalBlocker blocker(m_testFilter);
        m_testFilter->clear();
        m_testFilter->addItem(tr("все"));
        for (const TestSeen& test : TestsSeen(m_logs.attempts())) {
            // The key is the data that applyTestFilter reads, while the name is only for show. The
            // digest in the tooltip tells apart tests that have the same name.
            m_testFilter->addItem(test.test, test.key());
            m_testFilter->setItemData(m_testFilter->count() - 1,
                                      QStringLiteral("SHA-256 ") + test.sha256, Qt::ToolTipRole);
        }
        // findData gives -1 for a test that is no longer in the logs, and the choice then falls
        // back to item 0, all tests.
        m_testFilter->setCurrentIndex(qMax(0, m_testFilter->findData(kept)));
    }
    // Item 0 is there even without any test, so only a count above 1 means that there is something
    // to choose from.
    m_testFilters->setVisible(m_testFilter->count() > 1);
    applyTestFilter();
}

// Turns the chosen test and kind of attempt into a set of results lines for m_filter. Each line is
// a pair of log path and line number, because a line number alone would repeat from one log to the
// next.
void MainWindow::applyTestFilter() {
    const QString key = m_testFilter->currentData().toString();
    const auto choice = AttemptChoice(m_attemptsFilter->currentData().toInt());
    // With no test chosen and all attempts wanted there is nothing to narrow down, so the filter
    // gets null and no set is built. Null and an empty set differ: an empty set is what a choice
    // without any matching attempt leads to.
    if (key.isEmpty() && choice == AttemptChoice::All) {
        m_filter.setLines(nullptr);
        return;
    }
    // The results lines of the attempts chosen; with all attempts, the interrupted
    // ones too (the "Тесты" filter tells those apart).
    const QList<AttemptBlock> attempts = m_logs.attempts();
    auto lines = std::make_shared<QSet<std::pair<QString, qint64>>>();
    // A student whose only attempts were interrupted shows as such.
    const ChosenAttempts chosen = ChooseAttempts(attempts, key, choice);
    // The chosen attempts are held as pointers, so the local list of blocks stays in scope until
    // their lines have been copied into the set.
    for (const QList<const Attempt*>& shown : {chosen.counted, chosen.onlyInterrupted}) {
        for (const Attempt* attempt : shown)
            lines->insert({attempt->log, attempt->resultsLine});
    }
    // The key can't be empty here, because all attempts without a test returned early. An
    // interrupted attempt already put in above does no harm, since the set keeps each line once.
    if (choice == AttemptChoice::All) {
        for (const AttemptBlock& block : attempts) {
            for (const Attempt& attempt : *block) {
                if (attempt.interrupted() && attempt.testKey() == key)
                    lines->insert({attempt.log, attempt.resultsLine});
            }
        }
    }
    // The set is given away whole and not changed afterwards; the next change of a filter builds a
    // new one.
    m_filter.setLines(std::move(lines));
}

void MainWindow::createMenu() {
    QMenu* file = menuBar()->addMenu(tr("&Файл"));
    // The command is a generic parameter because both member functions and lambdas are passed. The
    // connection has this window as its receiver and ends with it.
    const auto entry = [this](QMenu* menu, const char* name, const QString& text,
                              const QKeySequence& key, const auto& command) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    entry(file, "OpenMenu", tr("&Открыть..."), QKeySequence::Open, &MainWindow::openFiles);
    entry(file, "OpenFolderMenu", tr("Открыть п&апку…"), QKeySequence(), &MainWindow::chooseFolder);
    entry(file, "ExportCsvMenu", tr("&Экспорт в CSV..."), QKeySequence(Qt::CTRL | Qt::Key_E),
          &MainWindow::chooseCsvFile);
    entry(file, "PrintMenu", tr("&Печать..."), QKeySequence::Print, &MainWindow::printReport);
    entry(file, "PrintPdfMenu", tr("Печать в P&DF..."),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &MainWindow::choosePdfFile);
    file->addSeparator();
    QAction* exit = file->addAction(tr("В&ыход"));
    exit->setObjectName(QStringLiteral("ExitMenu"));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(tr("&Вид"));
    entry(view, "UnreadableMenu", tr("&Нераспознанные строки..."),
          QKeySequence(Qt::CTRL | Qt::Key_U), &MainWindow::showUnreadable);
    entry(view, "QuestionsMenu", tr("&Вопросы..."), QKeySequence(Qt::CTRL | Qt::Key_I),
          [this] { showQuestions(); });
    entry(view, "ChangesMenu", tr("&Изменения журналов..."), QKeySequence(Qt::CTRL | Qt::Key_J),
          &MainWindow::showChanges);
}

// The logs were named one by one, so no folder is followed and the notice about a shared log stays
// off.
void MainWindow::openLogs(const QStringList& paths) {
    openSources(LogSources{paths, {}}, false);
}

// A setting with wildcards is opened as a pattern, so its folder is followed. A plain path is
// opened as a single log, and only this case asks for the notice about a log in a network folder.
void MainWindow::openSetting(const LogPattern& setting) {
    if (setting.isWildcard())
        openSources(LogSources{{}, {setting}}, false);
    else
        openSources(LogSources{{setting.path()}, {}}, true);
}

void MainWindow::openFolder(const QString& folder) {
    openSources(LogSources{{}, {LogPattern::resultsIn(folder)}}, false);
}

// The one way in for each kind of source. Both fields are set before open(), so that a
// refreshStatus run by one of the log set's signals already goes by the new sources and not the
// previous ones.
void MainWindow::openSources(const LogSources& sources, bool sharedLogWarned) {
    m_warnSharedLog = sharedLogWarned;
    m_followedFolder = sources.patterns.isEmpty() ? QString() : sources.patterns[0].folder();
    // Only the first pattern's folder is kept, and it serves the message about a folder without
    // logs. An empty string means that no folder is followed.
    m_logs.open(sources);
    refreshGroups();
    refreshSummary();
    refreshStatus();
}

// Reading and filtering share one bar, which goes only when both have ended. While the delay is
// running or the bar is up, a further signal changes nothing, so a second piece of work doesn't
// put off the bar of the first.
void MainWindow::refreshBusy() {
    if (!m_logs.reading() && !m_filter.busy()) {
        m_busyFor.stop();
        m_progress->hide();
        m_progress->setRange(0, 0); // until a read says how far it is
    } else if (!m_busyFor.isActive() && m_progress->isHidden()) {
        m_busyFor.start();
    }
}

// Hands the state of all the ordinary filters to m_filter at once, whichever control changed, so a
// slot needn't know which one that was. The test and attempts filters have their own path in
// applyTestFilter.
void MainWindow::applyFilter() {
    m_filter.setStudentText(m_student->text());
    // Item 0 stands for all groups, and -1, which a box without a choice gives, is treated
    // likewise. An empty group is a real choice and has an index above 0, so the text can't be
    // used for this test.
    if (m_group->currentIndex() <= 0)
        m_filter.setAllGroups();
    else
        m_filter.setGroup(m_group->currentData().toString());
    // Two null dates stand for no limit, so the range is cleared when the box is unticked while
    // the edits keep their dates.
    if (m_useDates->isChecked())
        m_filter.setDateRange(m_from->date(), m_to->date());
    else
        m_filter.setDateRange({}, {});
    m_filter.setOutcome(EntriesFilter::Outcome(m_outcome->currentIndex()));
    m_filter.setRemovedShown(m_showRemoved->isChecked());
    refreshSummary();
    refreshStatus();
}

// Brings the group box and the offered dates in line with the logs after a model reset or an
// opening, without losing what the user has chosen.
void MainWindow::refreshGroups() {
    // Each group once, as it is spelled most often.
    const QStringList& groups = m_filter.view().groups;
    // Item 0 is every group; the others carry their group as data, since an empty
    // group is shown in words.
    QStringList listed;
    for (int i = 1; i < m_group->count(); ++i)
        listed << m_group->itemData(i).toString();
    // An unchanged list is left alone, so that a reset which brings no new group doesn't rebuild
    // the box under the user's hand.
    if (listed != groups) {
        const bool chosen = m_group->currentIndex() > 0;
        const QString current = m_group->currentData().toString();
        // clear() and addItem() change the current index, and each change would otherwise run
        // applyFilter with a group that nobody chose.
        const QSignalBlocker blocker(m_group);
        m_group->clear();
        m_group->addItem(tr("все группы"));
        for (const QString& group : groups)
            m_group->addItem(group.trimmed().isEmpty() ? tr("(без группы)") : group, group);
        // The chosen group stays chosen while it has entries, even when it is now
        // spelled otherwise.
        int index = chosen ? -1 : 0;
        // Spellings are compared by groupKey, so the choice moves to the item that now stands for
        // the same group. Without a choice the loop is skipped and the index stays 0.
        for (int i = 1; chosen && i < m_group->count(); ++i) {
            if (groupKey(m_group->itemData(i).toString()) == groupKey(current))
                index = i;
        }
        m_group->setCurrentIndex(qMax(0, index));
        // Only a chosen group that has gone leaves -1. The box then shows all groups, but its
        // signal was blocked, so the filter has to be told here.
        if (index < 0)
            applyFilter();
    }

    // Dates are replaced only while the box is off, so a range the user is working with is never
    // overwritten. An invalid first date means that there is no range to offer.
    if (!m_useDates->isChecked() && m_filter.view().firstDate.isValid()) {
        // Offer the logs' own range when the teacher turns the dates on.
        const QSignalBlocker fromBlocker(m_from);
        const QSignalBlocker toBlocker(m_to);
        // With the signals blocked, setting these dates doesn't run applyFilter, which would start
        // a new filtering from within the refresh after the last one.
        m_from->setDate(m_filter.view().firstDate);
        m_to->setDate(m_filter.view().lastDate);
    }
}

// Builds the summary table anew from the counts the filter's view holds, so the figures cover the
// rows shown and not the whole logs. The chart gets the same total as the last row.
void MainWindow::refreshSummary() {
    const Summary& summary = m_filter.view().summary;
    m_summary->setRowCount(0);
    const auto addRow = [this](const QString& name, const GradeCounts& c) {
        const int row = m_summary->rowCount();
        m_summary->insertRow(row);
        const QStringList cells = countsRow(name, c);
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column > 0)
                item->setTextAlignment(Qt::AlignCenter);
            m_summary->setItem(row, column, item);
        }
    };
    for (auto it = summary.groups.cbegin(); it != summary.groups.cend(); ++it)
        addRow(it.key().trimmed().isEmpty() ? tr("(без группы)") : it.key(), it.value());
    // Added even when there are no groups, so the table has at least one row and the last one is
    // the total, as the code below relies on.
    addRow(tr("Всего"), summary.all);
    QFont bold = m_summary->font();
    bold.setBold(true);
    // The columns were made from countsHeader and the cells come from countsRow. The two must
    // agree in length, since item() gives null for a cell that was not set.
    for (int column = 0; column < m_summary->columnCount(); ++column)
        m_summary->item(m_summary->rowCount() - 1, column)->setFont(bold);
    m_chart->setCounts(summary.all);
    // As tall as its rows, the chart below takes the rest.
    int height = m_summary->horizontalHeader()->height() + 2 * m_summary->frameWidth();
    for (int row = 0; row < m_summary->rowCount(); ++row)
        height += m_summary->rowHeight(row);
    // With a header of 25, a frame of 1 on each side and three rows of 24, the limit is 25 + 2 +
    // 72 = 99.
    m_summary->setMaximumHeight(height);
}

// Rewrites the whole status line from the current state, so it can be connected to several signals
// and called in any order with them.
void MainWindow::refreshStatus() {
    m_rowsLabel->setText(
        tr("Показано: %1 из %2").arg(m_filter.rowCount()).arg(m_logs.model()->rowCount()));
    m_unreadableLabel->setText(
        tr("Нераспознанных строк: %n", nullptr, int(m_logs.unreadableCount())));
    QStringList problems;
    // One message per log that has a problem, in the order of the logs; a log without one gives an
    // empty text and is left out.
    for (qsizetype i = 0; i < m_logs.fileCount(); ++i) {
        if (const QString problem = problemText(m_logs.file(i), true); !problem.isEmpty())
            problems << problem;
    }
    // A followed folder may still be without logs, and the message says so. It waits until reading
    // has ended, as no files are listed at the start of a read either.
    if (m_logs.fileCount() == 0 && !m_logs.reading() && !m_followedFolder.isEmpty())
        problems << tr("%1: журналов пока нет, они появятся с первыми результатами машин")
                        .arg(m_followedFolder);
    m_problemLabel->setText(problems.join(QStringLiteral("; ")));
    // One log that every machine appends to is safe only where locks reach the server.
    const bool shared =
        m_warnSharedLog && m_logs.fileCount() == 1 && m_logs.file(0).onSharedFileSystem;
    // The notice needs all three conditions: a log opened from a plain setting, no other log
    // beside it, and a file on a shared file system. It is hidden again as soon as one of them
    // fails.
    m_sharedLogNotice->setVisible(shared);
    if (shared)
        m_sharedLogNotice->setText(
            tr("Журнал лежит в сетевой папке: если в него пишут несколько машин, строки могут "
               "теряться. Один журнал на машину: ResultsLog=…/%h.txt"));
}

void MainWindow::openFiles() {
    QFileDialog dialog(this, tr("Открыть журналы"), m_lastFolder, logFilter());
    // Qt wants this option set before other properties of the dialog are changed, so it comes
    // ahead of the file mode.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ShowFileListWhole(dialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The folder is remembered only after the dialog was accepted, so a cancelled one leaves the
    // next dialog where it was. Folder and save dialogs start from the same member.
    m_lastFolder = dialog.directory().absolutePath();
    openLogs(dialog.selectedFiles());
}

void MainWindow::chooseFolder() {
    QFileDialog dialog(this, tr("Открыть папку с журналами"), m_lastFolder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ShowFileListWhole(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt heeds this option only in the Directory mode, which is set on the line before.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_lastFolder = dialog.selectedFiles().first();
    openFolder(m_lastFolder);
}

// Writes the filtered entries and not the whole logs. The logs' paths go to WriteExportFile beside
// the target, and its result is returned as it is.
bool MainWindow::exportCsv(const QString& path) {
    return WriteExportFile(this, path, m_logs.paths(), CsvBytes(m_filter.shownEntries()));
}

// The suffix also completes the suggested name: "csv" gives "результаты.csv".
QString MainWindow::chooseSaveFile(const QString& title, const QString& filter,
                                   const QString& suffix) {
    return ChooseExportFile(this, {title, filter, suffix, tr("результаты.") + suffix},
                            m_lastFolder);
}

void MainWindow::chooseCsvFile() {
    const QString path =
        chooseSaveFile(tr("Экспорт в CSV"), tr("Таблицы CSV (*.csv)"), QStringLiteral("csv"));
    // An empty path means that no file was chosen, and nothing is written.
    if (!path.isEmpty())
        exportCsv(path);
}

// Puts the filters into words for the report's heading. The group and the outcome are always
// named, the others only when they narrow the rows: with just " Иван " typed as the student it
// gives "студент: Иван; группа: все группы; тесты: все".
QString MainWindow::filterText() const {
    QStringList parts;
    if (!m_student->text().trimmed().isEmpty())
        parts << tr("студент: %1").arg(m_student->text().trimmed());
    parts << tr("группа: %1").arg(m_group->currentText());
    if (m_useDates->isChecked())
        parts << tr("даты: %1 — %2")
                     .arg(QLocale().toString(m_from->date(), QLocale::ShortFormat),
                          QLocale().toString(m_to->date(), QLocale::ShortFormat));
    parts << tr("тесты: %1").arg(m_outcome->currentText());
    if (!m_showRemoved->isChecked())
        parts << tr("без удалённых из журналов");
    // Either of the two filters is enough to name both, since the kind of attempt means little
    // without the test it applies to.
    if (m_testFilter->currentIndex() > 0 ||
        m_attemptsFilter->currentData().toInt() != int(AttemptChoice::All))
        parts << tr("тест: %1, попытки: %2")
                     .arg(m_testFilter->currentText(), m_attemptsFilter->currentText());
    return parts.join(QStringLiteral("; "));
}

// Shared by paper and PDF, so both give the same page. The document's painter is finished when
// print() returns, so a PDF file is complete by then even though the printer object still exists.
void MainWindow::print(QPrinter& printer) {
    QTextDocument document;
    document.setDefaultFont(font());
    document.setHtml(ReportHtml(m_logs.paths(), filterText(), m_filter.shownEntries()));
    document.print(&printer);
}

void MainWindow::printReport() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Печать"));
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

bool MainWindow::printToPdf(const QString& path) {
    // Printed aside first and put in place whole, so that a failed print never leaves
    // half a document where the teacher's file was.
    QTemporaryDir scratch;
    const QString aside = scratch.filePath(QStringLiteral("report.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(aside);
    print(printer);
    QFile printed(aside);
    // A file that can't be opened gives empty bytes, which the check below refuses in the same way
    // as a file that isn't a PDF. print() returns nothing, so the file itself has to show whether
    // it worked.
    const QByteArray bytes = printed.open(QIODevice::ReadOnly) ? printed.readAll() : QByteArray();
    if (!scratch.isValid() || !bytes.startsWith("%PDF")) {
        QMessageBox::warning(this, windowTitle(), tr("Не удалось напечатать в файл\n%1").arg(path));
        return false;
    }
    // The bytes are in memory by now, so nothing here depends on the temporary folder, which is
    // removed when scratch goes out of scope.
    return WriteExportFile(this, path, m_logs.paths(), bytes);
}

void MainWindow::choosePdfFile() {
    const QString path =
        chooseSaveFile(tr("Печать в PDF"), tr("Документы PDF (*.pdf)"), QStringLiteral("pdf"));
    if (!path.isEmpty())
        printToPdf(path);
}

void MainWindow::showUnreadable() {
    UnreadableDialog dialog(m_logs.unreadable(), m_logs.unreadableCount(), this);
    dialog.exec();
}

// Dismissing in the dialog goes straight to the log set, whose changesChanged signal runs
// refreshChanges here. The connection must be made before exec(), which doesn't return until the
// dialog is closed.
void MainWindow::showChanges() {
    LogChangesDialog dialog(m_logs.changes(), this);
    connect(&dialog, &LogChangesDialog::dismissRequested, &m_logs, &LogSet::dismissChanges);
    dialog.exec();
}

// Hiding the bar also hides the box for removed results inside it, but the box keeps its state and
// applyFilter goes on reading it.
void MainWindow::refreshChanges() {
    const qsizetype count = m_logs.changes().size();
    m_changesBar->setVisible(count > 0);
    m_changesLabel->setText(tr("Журналы изменены после того, как были прочитаны: изменений %n. "
                               "Результаты удалённых строк помечены в столбце «Журнал».",
                               nullptr, int(count)));
}

} // namespace Results

namespace Results {

// The dialog is made on the first call and then reused, so it keeps its state between openings. It
// is a child of this window and doesn't block it; raise() brings it forward when it is already
// open behind another window.
QuestionsDialog* MainWindow::showQuestions() {
    if (!m_questions)
        m_questions = new QuestionsDialog(m_logs, m_questionTexts, this);
    m_questions->show();
    m_questions->raise();
    return m_questions;
}

// Gives null for a row out of range, such as the -1 of an invalid index, and for a result that no
// attempt belongs to. The caller owns the dialog, although this window is also its parent:
// deleting it takes it off the parent's list.
std::unique_ptr<AnswersDialog> MainWindow::answersOf(int row) {
    if (row < 0 || row >= m_filter.rowCount())
        return nullptr;
    const Entry& entry = m_filter.entry(row);
    const QList<AttemptBlock> attempts = m_logs.attempts();
    // The result's file and line are the same pair that applyTestFilter collects from the
    // attempts.
    const Attempt* attempt = FindAttempt(attempts, entry.file, entry.line);
    if (!attempt)
        return nullptr;
    // value() gives a default one for a test whose texts have not been loaded, so the dialog can
    // be made without them.
    return std::make_unique<AnswersDialog>(*attempt, m_questionTexts.value(attempt->testKey()),
                                           this);
}

// The index comes from the table and so counts the filter's rows, which is what answersOf expects.
// A result without logged answers is ordinary, so it gets a message in the status bar for five
// seconds and not a dialog.
void MainWindow::showAnswers(const QModelIndex& index) {
    if (const std::unique_ptr<AnswersDialog> dialog = answersOf(index.row())) {
        dialog->exec();
        return;
    }
    statusBar()->showMessage(tr("Для этой строки нет журнала ответов."), 5000);
}

} // namespace Results
