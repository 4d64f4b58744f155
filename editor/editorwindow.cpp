#include "editorwindow.h"

#include "eventrules.h"
#include "filewatch.h"
#include "interchangemenu.h"
#include "keyboardaccess.h"
#include "optiongroup.h"
#include "place.h"
#include "public.h"
#include "questionlist.h"
#include "rightanswer.h"
#include "savecheck.h"
#include "twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <limits>

namespace Editor {

namespace {

// Design measures, in twips.
constexpr int ClientWidth = 6330;
constexpr int ClientHeight = 2880;
constexpr int Border = 120; // the outer width W is the client width plus this
constexpr int MinimumOuterWidth = 5280;

// Every control's place as the window was designed.
constexpr Placement DesignGeometry[] = {
    {"ShowFile", 30, 0, 6255, 285},          {"QuestionsNum", 30, 450, 1305, 195},
    {"AddQuestion", 2520, 330, 1845, 315},   {"DeleteQuestion", 4410, 330, 1845, 315},
    {"QuestionsList", 30, 660, 6255, 315},   {"VariantsLabel", 60, 990, 1035, 195},
    {"Answ_0", 30, 1230, 5985, 285},         {"Answ_1", 30, 1560, 5985, 285},
    {"Answ_2", 30, 1890, 5985, 285},         {"Answ_3", 30, 2220, 5985, 285},
    {"RQ_0", 6060, 1290, 195, 195},          {"RQ_1", 6060, 1600, 195, 195},
    {"RQ_2", 6060, 1950, 195, 195},          {"RQ_3", 6060, 2260, 195, 195},
    {"QuestionReName", 60, 2580, 1395, 195}, {"QName", 1500, 2550, 4785, 285},
    {"FixedAnswers", 1200, 975, 3735, 240},
};

template <typename Control> Control* place(QWidget* parent, const char* name) {
    return placeNew<Control>(parent, DesignGeometry, name);
}

void setLeft(QWidget* control, int twips) {
    control->move(Twips::toPixels(twips), control->y());
}

void setWidth(QWidget* control, int twips) {
    control->resize(Twips::toPixels(twips), control->height());
}

// The design's right-answer options are as large as the original toolkit's indicator;
// where the style draws a larger one, the option takes its size, so that it is drawn
// whole. The design's left edge stays.
void holdIndicatorSize(QRadioButton* option) {
    const QStyle* style = option->style();
    const QSize indicator(style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option),
                          style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, option));
    option->resize(option->size().expandedTo(indicator));
}

} // namespace

QString Form1::Caption() {
    return tr("Редактор файлов с вопросами");
}

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(Caption() + QStringLiteral("[*]"));
    createControls();
    createMenu();
    connectHandlers();
    holdSize();

    // Window load. Scratch folders of an Editor that was killed are no one's any more.
    FileFilter = QuestionFileFilter();
    Public::RemoveAbandonedScratchFolders();
    ShowNoQuestion();

    resize(Twips::toPixels(ClientWidth), height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    layOut();
    QuestionsList->setFocus();
}

void Form1::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    ShowFile = place<QLineEdit>(client, "ShowFile");
    ShowFile->setReadOnly(true);
    ShowFile->setFocusPolicy(Qt::ClickFocus); // the path can be selected, but Tab skips it
    ShowFile->setAccessibleName(tr("Файл"));

    QuestionsNum = place<QLabel>(client, "QuestionsNum");
    QuestionsNum->setText(tr("Вопросы (0 из 0):"));
    QuestionsNum->adjustSize();

    AddQuestion = place<QPushButton>(client, "AddQuestion");
    AddQuestion->setText(tr("&Добавить вопрос"));
    DeleteQuestion = place<QPushButton>(client, "DeleteQuestion");
    DeleteQuestion->setText(tr("&Удалить вопрос"));

    QuestionsList = place<QuestionListBox>(client, "QuestionsList");
    QuestionsList->setEditable(false);
    // The geometry is fixed, so never measure ten thousand entries for a size hint.
    QuestionsList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QuestionsList->setAccessibleName(tr("Вопросы"));
    // The entries are the set's texts in one list, not one item object per question.
    QuestionsModel = new QuestionListModel(QuestionsList);
    QuestionsList->setModel(QuestionsModel);
    // Every entry is one line of text: the drop-down measures one, not all of them.
    if (auto* view = qobject_cast<QListView*>(QuestionsList->view()))
        view->setUniformItemSizes(true);

    VariantsLabel = place<QLabel>(client, "VariantsLabel");
    VariantsLabel->setText(tr("Варианты:"));

    RQGroup = new OptionGroup(this);
    RQGroup->setObjectName(QStringLiteral("RQ"));
    RQGroup->setTabStopPerOption(true); // each answer is followed by its option
    for (int k = 0; k < 4; ++k) {
        const QByteArray answerName = "Answ_" + QByteArray::number(k);
        Answ[k] = place<QLineEdit>(client, answerName.constData());
        Answ[k]->setAccessibleName(tr("Вариант %1").arg(k + 1));

        const QByteArray optionName = "RQ_" + QByteArray::number(k);
        RQ[k] = place<QRadioButton>(client, optionName.constData());
        RQ[k]->setText(QStringLiteral("Option1"));
        RQ[k]->setAccessibleName(tr("Вариант %1 правильный").arg(k + 1));
        RQGroup->addButton(RQ[k], k);
    }
    KeyboardAccess::showFocusRing({RQ[0], RQ[1], RQ[2], RQ[3]}); // too small for their own
    FixedAnswers = place<QCheckBox>(client, "FixedAnswers");
    FixedAnswers->setText(tr("Не перемешивать ответы"));
    FixedAnswers->setToolTip(tr("Ответы этого вопроса остаются на своих местах, даже когда "
                                "тест показывает ответы в случайном порядке."));

    QuestionReName = place<QLabel>(client, "QuestionReName");
    const QString renameCaption = tr("Изменить вопрос:");
    QuestionReName->setText(renameCaption);
    QName = place<QLineEdit>(client, "QName");
    QName->setAccessibleName(renameCaption);
    // Texts of any length are kept; a box would otherwise cut them at 32,767.
    for (QLineEdit* box : {Answ[0], Answ[1], Answ[2], Answ[3], QName})
        box->setMaxLength(std::numeric_limits<int>::max());

    // A keyboard user marks each answer right as it is typed, and the question's text
    // after them, as the window shows them from top to bottom; whether the answers stay
    // in place comes last, a choice made once the question is written.
    QWidget* const tabOrder[] = {QuestionsList, AddQuestion, DeleteQuestion, Answ[0], RQ[0],
                                 Answ[1],       RQ[1],       Answ[2],        RQ[2],   Answ[3],
                                 RQ[3],         QName,       FixedAnswers};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer1->start();

    m_freeReplaced = new QTimer(this);
    m_freeReplaced->setSingleShot(true);
    m_freeReplaced->setInterval(0);
    connect(m_freeReplaced, &QTimer::timeout, this, [this] { m_replaced = QuestionSet(); });
}

void Form1::createMenu() {
    KeyboardAccess::enableMenuBarKeys(this);
    QMenu* file = menuBar()->addMenu(tr("&Файл"));
    file->setObjectName(QStringLiteral("FileMenu"));
    const auto entry = [this, file](const char* name, const QString& text,
                                    QKeySequence::StandardKey key, void (Form1::*command)()) {
        QAction* action = file->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    entry("CreateFileMenu", tr("&Создать"), QKeySequence::New, &Form1::NewFile);
    entry("OpenFileMenu", tr("&Открыть"), QKeySequence::Open, &Form1::OpenFile);
    entry("SaveFileMenu", tr("Со&хранить"), QKeySequence::Save, &Form1::SaveFile);
    entry("SaveFileAsMenu", tr("Сохранить &как..."), QKeySequence::SaveAs, &Form1::SaveFileAs)
        ->setShortcuts(KeyboardAccess::saveAsKeys());
    file->addSeparator();
    (new InterchangeCommands(this, m_document, this))->addTo(file);
    file->addSeparator();
    QAction* exit = file->addAction(tr("&Выход"));
    exit->setObjectName(QStringLiteral("ExitMenu"));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close); // asks in closeEvent
}

void Form1::connectHandlers() {
    connect(QuestionsList, &QComboBox::currentIndexChanged, this, &Form1::ShowSelectedQuestion);
    connect(QName, &QLineEdit::textChanged, this, &Form1::RenameQuestion);
    for (int k = 0; k < 4; ++k)
        connect(Answ[k], &QLineEdit::textChanged, this,
                [this, k](const QString& text) { StoreAnswer(k, text); });
    connect(RQGroup, &QButtonGroup::idClicked, this, &Form1::StoreRightAnswer);
    // Clicked, not toggled: showing a question sets the box without storing anything.
    connect(FixedAnswers, &QCheckBox::clicked, this,
            [this](bool fixed) { m_document.setSelectedAnswersFixed(fixed); });
    connect(AddQuestion, &QPushButton::clicked, this, &Form1::AddNewQuestion);
    connect(DeleteQuestion, &QPushButton::clicked, this, &Form1::DeleteSelectedQuestion);
    connect(Timer1, &QTimer::timeout, this, &Form1::UpdateCounter);

    // The window shows the document's file and whether it changed.
    connect(&m_document, &EditorDocument::modifiedChanged, this, &QWidget::setWindowModified);
    m_fileWatch = new FileWatch(this);
    connect(m_fileWatch, &FileWatch::changed, this, &Form1::OfferReload);
    connect(&m_document, &EditorDocument::pathChanged, this, [this](const QString& path) {
        m_fileWatch->watch(path);
        EventRules::setText(ShowFile, path);
        ShowFile->setToolTip(path); // the whole path, when the box shows only its end
    });
    connect(&m_document, &EditorDocument::questionsAdded, this, [this](int first, int count) {
        EventRules::addEntries(QuestionsList, m_document.texts().mid(first, count));
    });
}

// The resize rules set the outer height back to its design value and the width back to
// its minimum; size constraints give the same result without a visible jump.
void Form1::holdSize() {
    if (!centralWidget())
        return; // a change event before the controls exist
    const int clientHeight = Twips::toPixels(ClientHeight);
    centralWidget()->setFixedHeight(clientHeight);
    // The layout knows whether the menu bar takes room in the window (it does not when
    // the desktop shows menus in a global bar).
    setFixedHeight(layout()->totalMinimumSize().height());
    holdMinimumWidth();
}

// The rules put "Добавить вопрос" at W - 3915, right of the counter. At the design's
// minimum width a counter of two-digit numbers would run under the button, so the
// window is held wider for as long as its caption needs the room.
void Form1::holdMinimumWidth() {
    constexpr int CounterGap = Twips::PerPixel; // the counter may end one pixel before the button
    const int counterEnd =
        Twips::fromPixels(QuestionsNum->x() + QuestionsNum->width()) + CounterGap;
    const int outer = std::max(MinimumOuterWidth, counterEnd + 3915);
    setMinimumWidth(Twips::toPixels(outer - Border));
}

void Form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Coming back to the window is when a teacher expects it to know of a change made
    // elsewhere; a watcher misses some (a share that reports nothing). Asked once the
    // activation is over, never inside it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &Form1::OfferReload);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        holdSize(); // the menu bar's height follows the font and the style
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layOut();
}

// The rules are written for the outer width W; whatever frame the window system draws,
// W is the client width plus the design's border.
void Form1::layOut() {
    const int W = Twips::fromPixels(centralWidget()->width()) + Border;
    setWidth(ShowFile, W - 180);
    for (int k = 0; k < 4; ++k) {
        setWidth(Answ[k], W - 465);
        setLeft(RQ[k], W - 390);
        holdIndicatorSize(RQ[k]);
    }
    setWidth(QuestionsList, W - 180);
    setWidth(QName, W - 1650);
    setLeft(AddQuestion, W - 3915);
    setLeft(DeleteQuestion, W - 2025);
}

void Form1::UpdateCounter() {
    const QString caption =
        tr("Вопросы (%1 из %2):").arg(m_document.selected() + 1).arg(m_document.count());
    if (caption == m_counterCaption)
        return;
    m_counterCaption = caption;
    QuestionsNum->setText(caption);
    QuestionsNum->adjustSize();
    holdMinimumWidth();
}

void Form1::DeSelectRQ() {
    EventRules::clearOptions(RQGroup);
}

// With no question selected nothing can be typed or marked, so nothing typed is lost.
void Form1::SetEditingEnabled(bool enabled) {
    for (QWidget* control : {static_cast<QWidget*>(Answ[0]), static_cast<QWidget*>(Answ[1]),
                             static_cast<QWidget*>(Answ[2]), static_cast<QWidget*>(Answ[3]),
                             static_cast<QWidget*>(QName), static_cast<QWidget*>(DeleteQuestion),
                             static_cast<QWidget*>(FixedAnswers)})
        control->setEnabled(enabled);
    for (QRadioButton* option : RQ)
        option->setEnabled(enabled);
}

void Form1::ShowNoQuestion() {
    for (QLineEdit* box : {Answ[0], Answ[1], Answ[2], Answ[3], QName})
        ShowText(box, QString()); // no selection: the change handlers store nothing
    FixedAnswers->setChecked(false);
    DeSelectRQ();
    SetEditingEnabled(false);
}

// A text too long to edit at a typing pace is shown cut and read-only, with a note; its
// change handler does not run, so the set keeps the whole text.
void Form1::ShowText(QLineEdit* box, const QString& text) {
    if (text.size() <= LongestShownText) {
        box->setReadOnly(false);
        box->setToolTip(QString());
        EventRules::setText(box, text);
    } else {
        const QSignalBlocker blocker(box);
        box->setText(text.left(LongestShownText));
        box->setReadOnly(true);
        box->setToolTip(tr("Текст длиной %n знаков показан до %1-го знака и здесь "
                           "не изменяется; он хранится и сохраняется целиком.",
                           nullptr, int(text.size()))
                            .arg(LongestShownText));
    }
    box->setCursorPosition(0); // a text longer than its box is shown from its start
}

void Form1::ShowSelectedQuestion() {
    m_document.select(QuestionsList->currentIndex());
    const int i = m_document.selected();
    if (i < 0) {
        ShowNoQuestion();
        QuestionsList->setToolTip(QString());
        return;
    }
    // Enabled first: the right answer is stored by the option's click handler, and a
    // disabled option does not click.
    SetEditingEnabled(true);
    const QScopedValueRollback showing(m_showing, true);
    for (int k = 0; k < 4; ++k)
        ShowText(Answ[k], m_document.answer(i, k));
    ShowText(QName, m_document.text(i));
    FixedAnswers->setChecked(m_document.answersFixed(i));
    QuestionsList->setToolTip(m_document.text(i));
    DeSelectRQ();
    // Selecting the option stores its slot back: "" or "2x" becomes one digit here.
    if (const std::optional<int> slot = RightAnswerSlot(m_document.rightAnswer(i)))
        EventRules::selectOption(RQ[*slot]);
    // A right answer nobody marked is shown as after "Добавить вопрос": no option, so that
    // the answer stored in its place is not taken for the teacher's choice.
    if (m_document.isUnmarked(i))
        DeSelectRQ();
}

void Form1::RenameQuestion(const QString& text) {
    if (!m_document.renameSelected(text))
        return;
    EventRules::setEntryText(QuestionsList, m_document.selected(), text);
    QuestionsList->setToolTip(text);
}

void Form1::StoreAnswer(int slot, const QString& text) {
    m_document.setSelectedAnswer(slot, text);
}

void Form1::StoreRightAnswer(int slot) {
    // Showing a question selects its option too: that is no choice of the user's.
    m_document.setSelectedRightAnswer(slot, m_showing ? EditorDocument::Choice::Shown
                                                      : EditorDocument::Choice::ByUser);
}

void Form1::AddNewQuestion() {
    // The new question's answers are empty and answer 1 is stored as right; selecting it
    // shows them and picks the first option, which the window then clears, as the
    // right answer is not marked yet.
    m_document.addQuestion();
    EventRules::addEntry(QuestionsList, QString());
    EventRules::selectIndex(QuestionsList, m_document.selected());
    DeSelectRQ();
    QName->setFocus(); // a new question is typed first
}

// Keeps the position after a deletion, moves up when the last entry was selected, and
// carries the old position into a newly read file.
void Form1::RefreshList() {
    EventRules::clearList(QuestionsList);
    EventRules::addEntries(QuestionsList, m_document.texts());
    if (m_document.selected() >= 0)
        EventRules::selectIndex(QuestionsList, m_document.selected());
    else
        ShowNoQuestion();
}

bool Form1::Ask(const QString& question) {
    QMessageBox box(QMessageBox::Question, Caption(), question, QMessageBox::Yes | QMessageBox::No,
                    this);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool Form1::MaySetChangesAside() {
    if (!m_document.isModified())
        return true;
    QMessageBox box(QMessageBox::Question, Caption(),
                    tr("Сохранить изменения в файле с вопросами?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return m_document.path().isEmpty() ? SaveUnderNewName() : SaveToShownFile();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool Form1::MayWrite(const SaveCheck& check, const QStringList& texts, Messages::Command command) {
    if (check.clean() || Ask(Messages::beforeWriting(check, texts, command)))
        return true;
    EventRules::selectIndex(QuestionsList, check.firstConcerned());
    return false;
}

void Form1::closeEvent(QCloseEvent* event) {
    if (MaySetChangesAside())
        event->accept();
    else
        event->ignore();
}

void Form1::NewFile() {
    if (!MaySetChangesAside())
        return;
    m_document.newFile();
    EventRules::clearList(QuestionsList);
    ShowNoQuestion();
}

void Form1::OpenFile() {
    if (!MaySetChangesAside())
        return;
    const QString path = DlgOpen.GetOpenFileNameDlg(this, FileFilter);
    if (path.isEmpty())
        return;
    OpenPath(path);
}

void Form1::OpenPath(const QString& path) {
    QuestionSet replaced; // freed once the new list is shown
    if (const FileError refused = m_document.open(path, &replaced); refused.failed()) {
        reportFailure(Messages::openRefused(refused)); // the file and the set stay
        return;
    }
    RefreshList();
    QuestionsList->setFocus();
    FreeWhenIdle(std::move(replaced));
}

// Freeing a large set takes a noticeable moment: the window shows the new one first.
void Form1::FreeWhenIdle(QuestionSet&& replaced) {
    m_replaced = std::move(replaced); // one set waiting at most: an older one goes now
    m_freeReplaced->start();
}

// A file never saved has no name to save under yet: Save asks for one.
void Form1::SaveFile() {
    if (m_document.path().isEmpty())
        SaveUnderNewName();
    else
        SaveToShownFile();
}

void Form1::SaveFileAs() {
    SaveUnderNewName();
}

bool Form1::SaveToShownFile() {
    const QString path = m_document.path();
    if (path.isEmpty())
        return false; // a new file goes through Save As first
    if (!SaveTo(path))
        return false;
    // The window shows the file as written.
    QuestionSet replaced; // freed once the new list is shown
    if (m_document.reread(&replaced).failed())
        return true; // written, but not readable now: the window keeps what it had
    RefreshList();
    FreeWhenIdle(std::move(replaced));
    return true;
}

bool Form1::SaveUnderNewName() {
    QString path = DlgSave.GetSaveFileNameDlg(this, FileFilter);
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QStringLiteral(".qva"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".QVA");
        // The dialog asked about the name as typed; the name with the extension added
        // may be another test's file.
        if (QFileInfo::exists(path) && !Ask(Messages::replaceFile(path)))
            return false;
    }
    return SaveTo(path);
}

void Form1::OfferReload() {
    if (m_offeringReload || m_document.isModified() || QApplication::activeModalWidget())
        return; // unsaved changes: the next save asks instead
    const QString path = m_document.path();
    if (!m_document.changedOnDisk(DiskCheck::Quick) ||
        !ChangedOnDisk(m_reloadDeclined, path, DiskCheck::Quick))
        return;
    const QScopedValueRollback offering(m_offeringReload, true);
    if (Ask(Messages::reloadChanged(path)))
        OpenPath(path);
    else
        m_reloadDeclined = DiskVersion::read(path);
}

bool Form1::MaySaveOverOtherVersion(const QString& path, bool* savedElsewhere) {
    if (path != m_document.path() || !m_document.changedOnDisk(DiskCheck::Thorough))
        return true;
    QMessageBox box(QMessageBox::Warning, Caption(), Messages::changedOnDisk(path),
                    QMessageBox::Cancel, this);
    QPushButton* elsewhere = box.addButton(tr("Сохранить &как..."), QMessageBox::AcceptRole);
    QPushButton* replace = box.addButton(tr("&Заменить"), QMessageBox::DestructiveRole);
    box.setDefaultButton(elsewhere);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == elsewhere) {
        *savedElsewhere = SaveUnderNewName();
        return false;
    }
    if (box.clickedButton() != replace)
        return false;
    QString kept;
    if (const FileError failed = m_document.keepDiskVersionBeside(&kept); failed.failed()) {
        reportFailure(Messages::otherVersionNotKept(failed));
        return false;
    }
    QMessageBox::information(this, Caption(), Messages::otherVersionKept(kept));
    return true;
}

bool Form1::SaveTo(const QString& path) {
    if (bool savedElsewhere = false; !MaySaveOverOtherVersion(path, &savedElsewhere))
        return savedElsewhere;
    const SaveCheck check = m_document.checkSave();
    if (!MayWrite(check, m_document.texts(), Messages::Command::Save))
        return false;
    const Public::SaveOutcome saved = m_document.save(path, [this](const FileError& backupError) {
        return Ask(Messages::saveWithoutBackup(backupError));
    });
    if (saved.declined)
        return false;
    if (saved.error.failed()) {
        reportFailure(Messages::saveFailed(saved.error));
        return false;
    }
    if (!check.withoutText.isEmpty())
        RefreshList(); // what the file left out has left the list
    return true;
}

void Form1::DeleteSelectedQuestion() {
    if (!MayWrite(m_document.checkDelete(), m_document.texts(), Messages::Command::Delete))
        return;
    if (const FileError failed = m_document.deleteSelected(); failed.failed()) {
        reportFailure(Messages::deleteFailed(failed));
        return;
    }
    RefreshList();
}

void Form1::reportFailure(const QString& message) {
    QMessageBox box(QMessageBox::Critical, Caption(), message, QMessageBox::Ok, this);
    box.exec();
}

} // namespace Editor
