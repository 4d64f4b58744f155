/*
 * Shows one test's questions as a sorted table beside a chart and keeps the two in step as the
 * logs grow. New attempts rebuild the list of tests; that, a change in either box or a question
 * file opened leads to refresh(), which analyses the attempts anew and fills the model, the labels
 * and the chart. A current row marks its point, and a chosen point sets the current row. The
 * chart's selection is what carries the question over a model reset, so refresh() reads it first
 * and restores the row from it.
 */
#include "questionsdialog.h"

#include "exportfile.h"
#include "itemchart.h"
#include "questiontexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

namespace Results {

QuestionsDialog::QuestionsDialog(LogSet& logs, QHash<QString, QList<Question>>& texts,
                                 QWidget* parent)
    : QDialog(parent), m_logs(logs), m_texts(texts) {
    setWindowTitle(tr("Вопросы"));
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    m_test = new QComboBox(this);
    m_test->setObjectName(QStringLiteral("TestBox"));
    // The list is refilled while the dialog is open, so the box follows its contents instead of
    // keeping the width of its first showing.
    m_test->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* testLabel = new QLabel(tr("&Тест:"), this);
    testLabel->setBuddy(m_test);
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("AttemptsBox"));
    // A student's first attempt by default: a later one is practice.
    for (const AttemptChoice choice : AttemptChoices)
        m_choice->addItem(AttemptChoiceText(choice), int(choice));
    // Found by the value stored with the item, so the order of AttemptChoices does not matter
    // here.
    m_choice->setCurrentIndex(m_choice->findData(int(AttemptChoice::First)));
    auto* choiceLabel = new QLabel(tr("&Попытки:"), this);
    choiceLabel->setBuddy(m_choice);
    choices->addWidget(testLabel);
    choices->addWidget(m_test, 1);
    choices->addWidget(choiceLabel);
    choices->addWidget(m_choice);
    layout->addLayout(choices);
    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("CountsLabel"));
    m_counts->setWordWrap(true);
    layout->addWidget(m_counts);
    m_statistics = new QLabel(this);
    m_statistics->setObjectName(QStringLiteral("StatisticsLabel"));
    m_statistics->setWordWrap(true);
    layout->addWidget(m_statistics);

    m_sorted.setSourceModel(&m_model);
    m_sorted.setSortRole(QuestionsModel::SortRole);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("QuestionsTable"));
    m_table->setModel(&m_sorted);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(NumberColumn, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(TextColumn, QHeaderView::Stretch);
    m_chart = new ItemChart(this);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_table);
    split->addWidget(m_chart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);
    layout->addWidget(split, 1);
    // setModel() gives the view a new selection model, so this connection has to come after it;
    // another setModel() would leave it on the old one.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &QuestionsDialog::rowChanged);
    connect(m_chart, &ItemChart::questionChosen, this, &QuestionsDialog::selectQuestion);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("MessageLabel"));
    m_message->setWordWrap(true);
    m_message->hide();
    layout->addWidget(m_message);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* open =
        buttons->addButton(tr("&Открыть файл вопросов…"), QDialogButtonBox::ActionRole);
    QPushButton* csv = buttons->addButton(tr("&Экспорт в CSV…"), QDialogButtonBox::ActionRole);
    QPushButton* print = buttons->addButton(tr("П&ечать…"), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("OpenQuestionsButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(open, &QPushButton::clicked, this, &QuestionsDialog::chooseQuestionFile);
    connect(csv, &QPushButton::clicked, this, &QuestionsDialog::chooseCsvFile);
    connect(print, &QPushButton::clicked, this, &QuestionsDialog::printTable);

    // Connected only now: setting the default attempts above would otherwise run refresh() before
    // the table and chart exist. The first fill is the explicit refreshTests() below.
    connect(m_test, &QComboBox::currentIndexChanged, this, &QuestionsDialog::refresh);
    connect(m_choice, &QComboBox::currentIndexChanged, this, &QuestionsDialog::refresh);
    connect(&m_logs, &LogSet::attemptsChanged, this, &QuestionsDialog::refreshTests);
    refreshTests();
    // Room for a test's name, the figures' columns and the chart, within the screen
    // (a 1024x768 one too).
    const QRect screen = this->screen()->availableGeometry();
    // On an available area of 1024x768 this gives min(1240, 984) by min(680, 688), so 984x680.
    resize(qMin(1240, screen.width() - 40), qMin(680, screen.height() - 80));
}

// Empty when no test is chosen. A key that is not empty therefore also proves that the box's index
// is valid in m_tests, and refresh() and openQuestionFile() index the list on the strength of
// that.
QString QuestionsDialog::currentKey() const {
    const int index = m_test->currentIndex();
    return index >= 0 && index < m_tests.size() ? m_tests[index].key() : QString();
}

void QuestionsDialog::refreshTests() {
    // Taken before m_tests is replaced, since the box's index means something only together with
    // the list it was filled from.
    const QString kept = currentKey();
    m_tests = TestsSeen(m_logs.attempts());
    {
        // Clearing and filling the box changes its current index, and each change would run
        // refresh() on a half-filled box. Blocked here, the work is done once, below.
        const QSignalBlocker blocker(m_test);
        m_test->clear();
        for (const TestSeen& test : m_tests)
            m_test->addItem(tr("%1 (SHA-256 %2…)").arg(test.test, test.sha256.left(12)));
        // The test shown before is found again by key, not by position: if it was at 1 and a new
        // test now stands before it, the loop ends with 2. A test that is gone gives way to the
        // first, and an empty list to -1, which makes currentKey() empty.
        qsizetype index = 0;
        for (qsizetype i = 0; i < m_tests.size(); ++i) {
            if (m_tests[i].key() == kept)
                index = i;
        }
        m_test->setCurrentIndex(m_tests.isEmpty() ? -1 : int(index));
    }
    refresh();
}

void QuestionsDialog::refresh() {
    const QString key = currentKey();
    if (key.isEmpty()) {
        m_model.setItems({});
        m_chart->setPoints({});
        m_chart->setSelected(-1);
        m_counts->setText(tr("В открытых журналах нет журналов ответов."));
        m_statistics->clear();
        return;
    }
    const TestSeen& test = m_tests[m_test->currentIndex()];
    QList<Question> texts = m_texts.value(key);
    // Each of the file's questions has a row, also one never drawn: the file's count as
    // the details tell it, or as the file opened holds.
    const int questionCount = qMax(test.fileQuestions, int(texts.size()));
    // The members are initialised in order, and the texts are moved out last; their size had to be
    // taken above. The labels below likewise read items before it is moved into the model.
    TestItems items{test,
                    AnalyseItems(m_logs.attempts(), key,
                                 AttemptChoice(m_choice->currentData().toInt()), questionCount),
                    std::move(texts)};
    m_statistics->setText(TestStatisticsText(items.analysis.test));
    QString counts = ItemsCountsText(items.analysis);
    if (m_logs.unreadableDetailsCount() > 0)
        counts += tr("; нераспознанных строк в журналах ответов: %1")
                      .arg(m_logs.unreadableDetailsCount());
    m_counts->setText(counts);
    // The reset in setItems() drops the table's current row without a signal, so the question is
    // remembered by its number in the file, which stays the same when rows change.
    const int kept = m_chart->selected();
    m_model.setItems(std::move(items));
    m_chart->setPoints(ItemChartPoints(m_model.items()));
    selectQuestion(kept);
}

void QuestionsDialog::selectQuestion(int question) {
    const QList<QuestionFigures>& questions = m_model.items().analysis.questions;
    for (qsizetype row = 0; row < questions.size(); ++row) {
        if (questions[row].question != question)
            continue;
        // The loop counts the model's rows, but the view shows them sorted: row 4 of the model may
        // stand first in the table. Setting the current index also reaches rowChanged(), which
        // marks the point.
        const QModelIndex index = m_sorted.mapFromSource(m_model.index(int(row), NumberColumn));
        m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
        m_table->scrollTo(index);
        return;
    }
    m_table->selectionModel()->clear();
    // Needed besides the clear(): after a model reset there is no current row left to change, so
    // rowChanged() would not run and the chart would keep its old mark.
    m_chart->setSelected(-1);
}

// The way back from selectQuestion(): view row to model row, then to the question's number.
// Without a current row the mapped index is invalid and the result is -1.
int QuestionsDialog::selectedQuestion() const {
    const QModelIndex index = m_sorted.mapToSource(m_table->selectionModel()->currentIndex());
    const QList<QuestionFigures>& questions = m_model.items().analysis.questions;
    return index.isValid() && index.row() < questions.size() ? questions[index.row()].question : -1;
}

void QuestionsDialog::rowChanged(const QModelIndex& /*current*/) {
    m_chart->setSelected(selectedQuestion());
}

void QuestionsDialog::showMessage(const QString& text) {
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

QString QuestionsDialog::message() const {
    // isVisible() also depends on the window, so this is empty while the dialog itself is not
    // shown.
    return m_message->isVisible() ? m_message->text() : QString();
}

bool QuestionsDialog::openQuestionFile(const QString& path) {
    const QString key = currentKey();
    if (key.isEmpty())
        return false;
    QuestionTexts texts = OpenQuestionTexts(path, m_tests[m_test->currentIndex()].sha256);
    // Called on success too, where the empty error hides an earlier refusal.
    showMessage(texts.error);
    if (!texts.error.isEmpty())
        return false;
    // Kept by test key in the caller's hash, so the texts are found again after switching tests or
    // closing the dialog. Opening another file for the same test replaces them.
    m_texts.insert(key, texts.questions);
    refresh();
    return true;
}

bool QuestionsDialog::exportCsv(const QString& path) {
    // The model's items are written, not the view's rows, so the sorting chosen in the table has
    // no effect on the file.
    return WriteExportFile(this, path, m_logs.paths(), ItemsCsvBytes({m_model.items()}));
}

void QuestionsDialog::print(QPrinter& printer) {
    // The chart drawn twice as fine as its size on the page, so that print stays sharp.
    const QSize chartSize(720, 480);
    const QString chart = QStringLiteral("itemchart.png");
    QTextDocument document;
    // The name is only a key under which the HTML finds the image in the document; no such file is
    // read. The resource must be there before the document is laid out.
    document.addResource(QTextDocument::ImageResource, QUrl(chart),
                         ItemChartImage(m_chart->points(), chartSize, font(), 2));
    document.setHtml(ItemsReportHtml(m_model.items(), m_choice->currentText(), chart, chartSize));
    document.print(&printer);
}

void QuestionsDialog::chooseQuestionFile() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Файл вопросов"), {},
                                                      tr("Файлы вопросов (*.qva);;Все файлы (*)"),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty())
        openQuestionFile(path);
}

void QuestionsDialog::chooseCsvFile() {
    const QString path = ChooseExportFile(
        this,
        {tr("Экспорт в CSV"), tr("Таблицы CSV (*.csv)"), QStringLiteral("csv"), tr("вопросы.csv")},
        m_lastFolder);
    if (!path.isEmpty())
        exportCsv(path);
}

void QuestionsDialog::printTable() {
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape); // thirteen columns: across the page
    QPrintDialog dialog(&printer, this);
    // The page orientation set above is what the dialog starts with; cancelling it prints nothing.
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

} // namespace Results
