#include "editorwindow.h"

#include "answeredits.h"
#include "edithistory.h"
#include "eventrules.h"
#include "filestore.h"
#include "filewatch.h"
#include "interchangemenu.h"
#include "keyboardaccess.h"
#include "optiongroup.h"
#include "questionfileformat.h"
#include "questionlist.h"
#include "questionpreview.h"
#include "rightanswer.h"
#include "savecheck.h"
#include "textbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

namespace Editor {

namespace {

// The size the window opens at, where the screen has the room.
constexpr QSize OpeningSize(960, 640);

template <typename Control> Control* named(QWidget* parent, QByteArrayView name) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A list entry as wide as the list, its text cut with "…" at the edge: a long question
// neither widens the list nor needs scrolling sideways.
class OneLineEntry : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {1, QStyledItemDelegate::sizeHint(option, index).height()};
    }
};

QLabel* labelFor(QWidget* parent, QByteArrayView name, const QString& text, QWidget* buddy) {
    auto* label = named<QLabel>(parent, name);
    label->setText(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

QString Form1::Caption() {
    return tr("Редактор файлов с вопросами");
}

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    m_history = new EditHistory(m_document, this);
    createControls();
    createMenu();
    connectHandlers();
    setTabOrders();
    showTitle();

    // Window load. Scratch folders of an Editor that was killed are no one's any more.
    FileFilter = QuestionFileFilter();
    FileStore::RemoveAbandonedScratchFolders();
    ShowNoQuestion();
    UpdateCounter();

    resize(OpeningSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(size().boundedTo(available.size() - QSize(40, 60)));
        move(available.center() - rect().center());
    }
    QuestionsList->setFocus();
}

void Form1::createControls() {
    auto* splitter = named<QSplitter>(this, "client");
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(createListPanel());
    splitter->addWidget(createQuestionPanel());
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    setCentralWidget(splitter);

    ShowFile = named<QLabel>(this, "ShowFile");
    ShowFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ShowFile->setAccessibleName(tr("Файл"));
    statusBar()->addWidget(ShowFile, 1);
    statusBar()->setSizeGripEnabled(true);

    PreviewWindow = named<QDialog>(this, "PreviewWindow");
    PreviewWindow->setWindowTitle(tr("Просмотр вопроса"));
    auto* previewLayout = new QVBoxLayout(PreviewWindow);
    auto* previewNote =
        new QLabel(tr("Так вопрос увидит студент в QVA (ответы в порядке файла):"), PreviewWindow);
    previewNote->setWordWrap(true);
    previewLayout->addWidget(previewNote);
    Preview = named<QuestionPreview>(PreviewWindow, "Preview");
    previewLayout->addWidget(Preview);
    previewLayout->setSizeConstraint(QLayout::SetFixedSize);

    m_checkOnActivation = new QTimer(this);
    m_checkOnActivation->setSingleShot(true);
    m_checkOnActivation->setInterval(0);
    connect(m_checkOnActivation, &QTimer::timeout, this,
            [this] { NoticeDiskChange(DiskNotice::Activation); });

    m_freeReplaced = new QTimer(this);
    m_freeReplaced->setSingleShot(true);
    m_freeReplaced->setInterval(0);
    connect(m_freeReplaced, &QTimer::timeout, this, [this] { m_replaced = QList<Question>(); });
}

QWidget* Form1::createListPanel() {
    auto* panel = named<QWidget>(this, "ListPanel");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 0, 4);

    SearchBox = named<QLineEdit>(panel, "Search");
    SearchBox->setClearButtonEnabled(true);
    SearchBox->setPlaceholderText(tr("слова из вопроса или ответа"));
    // The hint is read whole at the window's least width, beside the clear button.
    SearchBox->setMinimumWidth(
        SearchBox->fontMetrics().horizontalAdvance(SearchBox->placeholderText()) +
        3 * SearchBox->fontMetrics().height());
    SearchBox->setAccessibleName(tr("Найти"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(labelFor(panel, "SearchLabel", tr("&Найти:"), SearchBox));
    searchRow->addWidget(SearchBox, 1);
    layout->addLayout(searchRow);

    QuestionsList = named<QListView>(panel, "QuestionsList");
    QuestionsNum = labelFor(panel, "QuestionsNum", tr("Вопросы (0 из 0):"), QuestionsList);
    layout->addWidget(QuestionsNum);
    QuestionsModel = new QuestionListModel(m_document, this);
    QuestionsShown = new QuestionFilter(QuestionsModel, this);
    QuestionsList->setModel(QuestionsShown);
    QuestionsList->setUniformItemSizes(true); // one line each: 100,000 are never measured
    QuestionsList->setSelectionMode(QAbstractItemView::SingleSelection);
    QuestionsList->setTextElideMode(Qt::ElideRight);
    QuestionsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QuestionsList->setItemDelegate(new OneLineEntry(QuestionsList));
    // A drop is the model's to take or refuse (it takes only its own rows), whichever
    // drag brought it.
    QuestionsList->setDragDropMode(QAbstractItemView::DragDrop);
    QuestionsList->setDefaultDropAction(Qt::MoveAction);
    QuestionsList->setAccessibleName(tr("Вопросы"));
    layout->addWidget(QuestionsList, 1);

    AddQuestion = named<QPushButton>(panel, "AddQuestion");
    AddQuestion->setText(tr("&Добавить вопрос"));
    DeleteQuestion = named<QPushButton>(panel, "DeleteQuestion");
    DeleteQuestion->setText(tr("&Удалить вопрос"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddQuestion);
    buttons->addWidget(DeleteQuestion);
    buttons->addStretch();
    layout->addLayout(buttons);
    return panel;
}

QWidget* Form1::createQuestionPanel() {
    auto* area = named<QScrollArea>(this, "QuestionArea");
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* panel = named<QWidget>(area, "QuestionPanel");
    auto* grid = new QGridLayout(panel);

    QName = named<TextBox>(panel, "QName");
    const QString renameCaption = tr("Изменить вопро&с:");
    QuestionReName = labelFor(panel, "QuestionReName", renameCaption, QName);
    QName->setAccessibleName(KeyboardAccess::withoutMnemonic(renameCaption));
    grid->addWidget(QuestionReName, 0, 0, 1, 3);
    grid->addWidget(QName, 1, 0, 1, 3);

    VariantsLabel = named<QLabel>(panel, "VariantsLabel");
    VariantsLabel->setText(tr("Варианты (отметьте правильный):"));
    grid->addWidget(VariantsLabel, 2, 0, 1, 4);

    RQGroup = new OptionGroup(this);
    RQGroup->setObjectName(QStringLiteral("RQ"));
    RQGroup->setTabStopPerOption(true); // each answer is followed by its option
    for (std::size_t k = 0; k < Answ.size(); ++k) {
        const int slot = int(k);
        const QByteArray number = QByteArray::number(slot);
        Answ[k] = named<TextBox>(panel, "Answ_" + number);
        Answ[k]->setAccessibleName(tr("Вариант %1").arg(slot + 1));
        // Alt and the answer's last digit goes to its box: 1 to 9, then 0 for the tenth.
        const QString shown = QString::number(slot + 1);
        AnswerLabel[k] = labelFor(panel, "AnswerLabel_" + number,
                                  shown.chopped(1) + u'&' + shown.back() + u'.', Answ[k]);
        RQ[k] = named<QRadioButton>(panel, "RQ_" + number);
        RQ[k]->setText(tr("верный"));
        RQ[k]->setAccessibleName(tr("Вариант %1 правильный").arg(slot + 1));
        RQGroup->addButton(RQ[k], slot);
        RC[k] = named<QCheckBox>(panel, "RC_" + number);
        RC[k]->setText(tr("верный"));
        RC[k]->setAccessibleName(tr("Вариант %1 правильный").arg(slot + 1));
        RemoveAnswerButton[k] = named<QToolButton>(panel, "RemoveAnswer_" + number);
        RemoveAnswerButton[k]->setText(QStringLiteral("×"));
        RemoveAnswerButton[k]->setToolTip(tr("Удалить вариант %1").arg(slot + 1));
        RemoveAnswerButton[k]->setAccessibleName(RemoveAnswerButton[k]->toolTip());
        RemoveAnswerButton[k]->setAutoRaise(true);
        // From the keyboard the menu's key removes the answer being typed.
        RemoveAnswerButton[k]->setFocusPolicy(Qt::NoFocus);
        const int row = 3 + slot;
        grid->addWidget(AnswerLabel[k], row, 0, Qt::AlignTop);
        grid->addWidget(Answ[k], row, 1, Qt::AlignTop);
        auto* marks = new QHBoxLayout;
        marks->setContentsMargins(0, 0, 0, 0);
        marks->addWidget(RQ[k]);
        marks->addWidget(RC[k]);
        grid->addLayout(marks, row, 2, Qt::AlignTop);
        grid->addWidget(RemoveAnswerButton[k], row, 3, Qt::AlignTop);
    }
    const int belowAnswers = 3 + int(Answ.size());
    AddAnswerButton = named<QPushButton>(panel, "AddAnswer");
    AddAnswerButton->setText(tr("Добавить о&твет"));
    grid->addWidget(AddAnswerButton, belowAnswers, 1, Qt::AlignLeft);
    SeveralRight = named<QCheckBox>(panel, "SeveralRight");
    SeveralRight->setText(tr("Несколько правильных ответов"));
    SeveralRight->setToolTip(tr("Правильных ответов может быть несколько; вопрос засчитан, "
                                "когда выбраны все правильные ответы и только они."));
    grid->addWidget(SeveralRight, belowAnswers + 1, 1, Qt::AlignLeft);
    FixedAnswers = named<QCheckBox>(panel, "FixedAnswers");
    FixedAnswers->setText(tr("Не перемешивать ответы"));
    FixedAnswers->setToolTip(tr("Ответы этого вопроса остаются на своих местах, даже когда "
                                "тест показывает ответы в случайном порядке."));
    grid->addWidget(FixedAnswers, belowAnswers + 2, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(belowAnswers + 3, 1);
    area->setWidget(panel);
    // Narrowed, the window keeps the question whole in width; in height it scrolls.
    area->setMinimumWidth(panel->minimumSizeHint().width() +
                          area->verticalScrollBar()->sizeHint().width());
    return area;
}

void Form1::createMenu() {
    KeyboardAccess::enableMenuBarKeys(this);
    QMenu* file = menuBar()->addMenu(tr("&Файл"));
    file->setObjectName(QStringLiteral("FileMenu"));
    const auto entry = [this](QMenu* menu, const char* name, const QString& text,
                              const QList<QKeySequence>& keys, auto command) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    const auto keys = [](QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key); };
    entry(file, "CreateFileMenu", tr("&Создать"), keys(QKeySequence::New), &Form1::NewFile);
    entry(file, "OpenFileMenu", tr("&Открыть"), keys(QKeySequence::Open), &Form1::OpenFile);
    entry(file, "SaveFileMenu", tr("Со&хранить"), keys(QKeySequence::Save), &Form1::SaveFile);
    entry(file, "SaveFileAsMenu", tr("Сохранить &как..."), KeyboardAccess::saveAsKeys(),
          &Form1::SaveFileAs);
    file->addSeparator();
    (new InterchangeCommands(this, m_document, this))->addTo(file);
    file->addSeparator();
    entry(file, "ExitMenu", tr("&Выход"), keys(QKeySequence::Quit), &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Правка"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    QAction* undo = m_history->stack()->createUndoAction(this, tr("&Отменить"));
    undo->setObjectName(QStringLiteral("UndoMenu"));
    undo->setShortcuts(keys(QKeySequence::Undo));
    QAction* redo = m_history->stack()->createRedoAction(this, tr("&Повторить"));
    redo->setObjectName(QStringLiteral("RedoMenu"));
    // Ctrl+Shift+Z and Ctrl+Y both, whatever the desktop's own choice.
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    entry(edit, "AddQuestionMenu", tr("&Добавить вопрос"),
          {QKeySequence(Qt::CTRL | Qt::Key_Insert)}, &Form1::AddNewQuestion);
    entry(edit, "DeleteQuestionMenu", tr("&Удалить вопрос"),
          {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, &Form1::DeleteSelectedQuestion);
    entry(edit, "DuplicateQuestionMenu", tr("Ду&блировать вопрос"),
          {QKeySequence(Qt::CTRL | Qt::Key_D)}, &Form1::DuplicateSelected);
    entry(edit, "AddTrueFalseMenu", tr("Добавить вопрос «&Верно/неверно»"), {},
          &Form1::AddTrueFalseQuestion);
    entry(edit, "MoveUpMenu", tr("Переместить вв&ерх"), {QKeySequence(Qt::ALT | Qt::Key_Up)},
          [this] { MoveFocused(-1); });
    entry(edit, "MoveDownMenu", tr("Переместить вн&из"), {QKeySequence(Qt::ALT | Qt::Key_Down)},
          [this] { MoveFocused(+1); });
    edit->addSeparator();
    AnswerActions = {
        entry(edit, "AddAnswerMenu", tr("Доб&авить ответ"),
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert)},
              [this] { AddAnswerAfter(-1); }),
        entry(edit, "RemoveAnswerMenu", tr("Удалить о&твет"),
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
              [this] { RemoveAnswerAt(-1); }),
        entry(edit, "DuplicateAnswerMenu", tr("Дуб&лировать ответ"),
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)}, [this] { DuplicateAnswerAt(-1); }),
    };
    SeveralRightAction = entry(edit, "SeveralRightMenu", tr("Нес&колько правильных ответов"), {},
                               &Form1::SwitchSeveralRight);
    SeveralRightAction->setCheckable(true);
    AnswerActions << SeveralRightAction;
    edit->addSeparator();
    entry(edit, "FindMenu", tr("&Найти"), keys(QKeySequence::Find), [this] {
        SearchBox->setFocus(Qt::ShortcutFocusReason);
        SearchBox->selectAll();
    });
    entry(edit, "QuestionListMenu", tr("К &списку вопросов"), {QKeySequence(Qt::Key_F6)},
          [this] { QuestionsList->setFocus(Qt::ShortcutFocusReason); });

    QMenu* view = menuBar()->addMenu(tr("&Вид"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    entry(view, "PreviewMenu", tr("&Просмотр вопроса"), {QKeySequence(Qt::Key_F5)},
          &Form1::ShowPreview);
}

void Form1::connectHandlers() {
    connect(QuestionsList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Form1::ListSelectionChanged);
    connect(SearchBox, &QLineEdit::textChanged, this, &Form1::Search);
    connect(QName, &TextBox::edited, this, &Form1::RenameQuestion);
    for (std::size_t k = 0; k < Answ.size(); ++k)
        connect(Answ[k], &TextBox::edited, this,
                [this, k](const QString& text) { StoreAnswer(int(k), text); });
    connect(RQGroup, &QButtonGroup::idClicked, this, &Form1::StoreRightAnswer);
    for (std::size_t k = 0; k < Answ.size(); ++k) {
        const int slot = int(k);
        connect(RC[k], &QCheckBox::clicked, this,
                [this, slot](bool right) { MarkAnswer(slot, right); });
        connect(RemoveAnswerButton[k], &QToolButton::clicked, this,
                [this, slot] { RemoveAnswerAt(slot); });
    }
    connect(AddAnswerButton, &QPushButton::clicked, this, [this] { AddAnswerAfter(-1); });
    connect(SeveralRight, &QCheckBox::clicked, this, &Form1::SwitchSeveralRight);
    // Clicked, not toggled: showing a question sets the box without storing anything.
    connect(FixedAnswers, &QCheckBox::clicked, this, [this](bool fixed) {
        EditSelected([fixed](EditorDocument::Entry& e) { e.question.fixed = fixed; },
                     int(EditHistory::Part::FixedAnswers));
    });
    connect(AddQuestion, &QPushButton::clicked, this, &Form1::AddNewQuestion);
    connect(DeleteQuestion, &QPushButton::clicked, this, &Form1::DeleteSelectedQuestion);

    // The window shows the document's file and whether it changed.
    m_fileWatch = new FileWatch(this);
    connect(m_fileWatch, &FileWatch::changed, this,
            [this] { NoticeDiskChange(DiskNotice::Watcher); });
    connect(&m_document, &EditorDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(&m_document, &EditorDocument::pathChanged, this, [this](const QString& path) {
        m_fileWatch->watch(path);
        showTitle();
    });
    connect(&m_document, &EditorDocument::questionsAdded, this, [this](int first, int count) {
        QuestionsModel->inserted(first, count);
        UpdateCounter();
    });
    connect(&m_document, &EditorDocument::questionReplaced, QuestionsModel,
            &QuestionListModel::changed);
    connect(&m_document, &EditorDocument::questionsInserted, QuestionsModel,
            &QuestionListModel::inserted);
    connect(&m_document, &EditorDocument::questionsTaken, QuestionsModel,
            &QuestionListModel::removedAt);
    connect(&m_document, &EditorDocument::questionMoved, QuestionsModel, &QuestionListModel::moved);
    // A drag moves the entry it pressed on, which the press selected: the selection goes
    // with it, as with Alt+Up and Alt+Down.
    connect(QuestionsModel, &QuestionListModel::moveRequested, this, [this](int from, int to) {
        m_history->move(from, to);
        SelectQuestion(to);
    });
    connect(m_history, &EditHistory::stepShown, this, &Form1::ShowStep);
}

// The window's order from top to bottom: the search, the list and its buttons, then the
// question, each answer followed by the option (or check box) that marks it right, the
// button that adds an answer, whether several are right and whether the answers stay in
// place, choices made once the question is written.
void Form1::setTabOrders() {
    QList<QWidget*> order = {SearchBox, QuestionsList, AddQuestion, DeleteQuestion, QName};
    for (std::size_t k = 0; k < Answ.size(); ++k)
        order << Answ[k] << RQ[k] << RC[k];
    order << AddAnswerButton << SeveralRight << FixedAnswers;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// "test.qva — Редактор файлов с вопросами", as desktop programs show their document.
void Form1::showTitle() {
    const QString path = m_document.path();
    const QString name = path.isEmpty() ? tr("Новый файл") : QFileInfo(path).fileName();
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(name, Caption()));
    ShowFile->setText(path.isEmpty() ? QString()
                                     : tr("Файл: %1").arg(QDir::toNativeSeparators(path)));
    ShowFile->setToolTip(QDir::toNativeSeparators(path));
}

void Form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Coming back to the window is when a teacher expects it to know of a change made
    // elsewhere; a watcher misses some (a share that reports nothing). Asked once the
    // activation is over, never inside it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_checkOnActivation->start();
}

void Form1::UpdateCounter() {
    QString caption =
        tr("Вопросы (%1 из %2):").arg(m_document.selected() + 1).arg(m_document.count());
    if (!QuestionsShown->search().isEmpty())
        caption = tr("Вопросы (%1 из %2), найдено %3:")
                      .arg(m_document.selected() + 1)
                      .arg(m_document.count())
                      .arg(QuestionsShown->rowCount());
    QuestionsNum->setText(caption);
}

void Form1::Search(const QString& text) {
    {
        // The view moves its current entry off a row the search hides: that is no choice
        // of another question.
        const QSignalBlocker blocker(QuestionsList->selectionModel());
        QuestionsShown->setSearch(text);
    }
    // The selected question stays selected while the search shows it.
    SelectQuestion(m_document.selected());
    UpdateCounter();
}

void Form1::DeSelectRQ() {
    EventRules::clearOptions(RQGroup);
}

// With no question selected nothing can be typed or marked, so nothing typed is lost.
void Form1::SetEditingEnabled(bool enabled) {
    QList<QWidget*> controls = {QName, DeleteQuestion, FixedAnswers, SeveralRight, AddAnswerButton};
    for (std::size_t k = 0; k < Answ.size(); ++k)
        controls << Answ[k] << RQ[k] << RC[k] << RemoveAnswerButton[k];
    for (QWidget* control : controls)
        control->setEnabled(enabled);
    for (QAction* action : AnswerActions)
        action->setEnabled(enabled);
}

void Form1::ShowNoQuestion() {
    ShowText(QName, QString());
    ShowAnswerRows({EditorDocument::blankQuestion(), true, false});
    FixedAnswers->setChecked(false);
    DeSelectRQ();
    SetEditingEnabled(false);
    RefreshPreview();
}

// A text too long to edit at a typing pace is shown cut and read-only, with a note; the
// document keeps the whole text.
void Form1::ShowText(TextBox* box, const QString& text) {
    const bool whole = text.size() <= LongestShownText;
    box->setReadOnly(!whole);
    box->setToolTip(whole ? QString()
                          : tr("Текст длиной %n знаков показан до %1-го знака и здесь "
                               "не изменяется; он хранится и сохраняется целиком.",
                               nullptr, int(text.size()))
                                .arg(LongestShownText));
    box->setText(whole ? text : text.left(LongestShownText));
}

// The list's current entry follows the document's selection (none when the search
// hides it, the question still shown for editing).
void Form1::SelectQuestion(int index) {
    m_document.select(index);
    const QModelIndex shown = QuestionsShown->mapFromSource(QuestionsModel->index(index));
    {
        const QSignalBlocker blocker(QuestionsList->selectionModel());
        if (shown.isValid()) {
            QuestionsList->selectionModel()->setCurrentIndex(shown,
                                                             QItemSelectionModel::ClearAndSelect);
            QuestionsList->scrollTo(shown);
        } else {
            QuestionsList->selectionModel()->clear();
        }
    }
    ShowSelectedQuestion();
}

void Form1::ListSelectionChanged(const QModelIndex& current) {
    if (!current.isValid())
        return; // the search hid it: the question stays shown
    m_document.select(QuestionsShown->mapToSource(current).row());
    ShowSelectedQuestion();
}

void Form1::ShowSelectedQuestion() {
    UpdateCounter();
    const int i = m_document.selected();
    if (i < 0) {
        ShowNoQuestion();
        return;
    }
    // Enabled first: the right answer is stored by the option's click handler, and a
    // disabled option does not click.
    SetEditingEnabled(true);
    const QScopedValueRollback showing(m_showing, true);
    ShowText(QName, m_document.text(i));
    const EditorDocument::Entry entry = m_document.entryAt(i);
    ShowAnswerRows(entry);
    FixedAnswers->setChecked(entry.question.fixed);
    DeSelectRQ();
    const Question& q = entry.question;
    if (entry.unmarked) {
        // A right answer nobody marked is shown as after "Добавить вопрос": no option nor
        // check box, so that the answer stored in its place is not taken for the
        // teacher's choice.
    } else if (entry.severalRight) {
        for (int k = 0; k < int(q.answers.size()) && k < GreatestAnswers; ++k)
            RC[std::size_t(k)]->setChecked(q.isRight(k));
    } else if (!q.unreadRightAnswer) {
        if (!q.rightAnswers.isEmpty())
            EventRules::selectOption(RQ[std::size_t(q.rightAnswers.first())]);
    } else if (const std::optional<int> slot = RightAnswerSlot(*q.unreadRightAnswer);
               slot && *slot < q.answers.size()) {
        // Selecting the option stores its slot back: "" or "2x" becomes one digit here.
        EventRules::selectOption(RQ[std::size_t(*slot)]);
    }
    RefreshPreview();
}

void Form1::EditSelected(const std::function<void(EditorDocument::Entry&)>& change, int part) {
    const int i = m_document.selected();
    if (i < 0)
        return;
    EditorDocument::Entry after = m_document.entryAt(i);
    change(after);
    if (after == m_document.entryAt(i))
        return;
    m_history->edit(i, after, EditHistory::Part(part));
    RefreshPreview();
    UpdateCounter();
}

void Form1::RenameQuestion(const QString& text) {
    EditSelected([&text](EditorDocument::Entry& e) { e.question.text = text; },
                 int(EditHistory::Part::Text));
}

void Form1::StoreAnswer(int slot, const QString& text) {
    EditSelected(
        [&](EditorDocument::Entry& e) {
            if (slot < e.question.answers.size())
                e.question.answers[slot] = text;
        },
        int(EditHistory::Part::Answer0) + slot);
}

void Form1::StoreRightAnswer(int slot) {
    // Showing a question selects its option too: that is no choice of the user's, and
    // no step (a blank stored as answer 1 is no change).
    if (m_showing) {
        m_document.setSelectedRightAnswer(slot, EditorDocument::Choice::Shown);
        return;
    }
    MarkAnswer(slot, true);
}

void Form1::MarkAnswer(int slot, bool right) {
    EditSelected([slot, right](EditorDocument::Entry& e) { MarkRight(e, slot, right); },
                 int(EditHistory::Part::RightAnswer));
}

void Form1::SwitchSeveralRight(bool several) {
    EditSelected([several](EditorDocument::Entry& e) { Editor::SetSeveralRight(e, several); },
                 int(EditHistory::Part::RightAnswer));
    const int focused = FocusedAnswer();
    ShowSelectedQuestion();
    if (focused >= 0) // the focus stays on the answer's row, now on its other mark
        (several ? static_cast<QWidget*>(RC[std::size_t(focused)]) : RQ[std::size_t(focused)])
            ->setFocus();
}

// As many rows as the question has answers, each marked by an option or, where several
// may be right, a check box; an answer is removed down to the least and added up to the
// most.
void Form1::ShowAnswerRows(const EditorDocument::Entry& entry) {
    const int count = std::min(int(entry.question.answers.size()), GreatestAnswers);
    for (std::size_t k = 0; k < Answ.size(); ++k) {
        const bool shown = int(k) < count;
        ShowText(Answ[k], shown ? entry.question.answers[qsizetype(k)] : QString());
        for (QWidget* part : {static_cast<QWidget*>(AnswerLabel[k]), static_cast<QWidget*>(Answ[k]),
                              static_cast<QWidget*>(RemoveAnswerButton[k])})
            part->setVisible(shown);
        RQ[k]->setVisible(shown && !entry.severalRight);
        RC[k]->setVisible(shown && entry.severalRight);
        RC[k]->setChecked(false);
        RemoveAnswerButton[k]->setEnabled(count > LeastAnswers);
    }
    AddAnswerButton->setEnabled(count < GreatestAnswers);
    SeveralRight->setChecked(entry.severalRight);
    SeveralRightAction->setChecked(entry.severalRight);
    VariantsLabel->setText(entry.severalRight ? tr("Варианты (отметьте правильные):")
                                              : tr("Варианты (отметьте правильный):"));
}

int Form1::FocusedAnswer() const {
    for (std::size_t k = 0; k < Answ.size(); ++k) {
        if (Answ[k]->hasFocus() || RQ[k]->hasFocus() || RC[k]->hasFocus())
            return int(k);
    }
    return -1;
}

void Form1::EditAnswers(const std::function<bool(EditorDocument::Entry&)>& change, int focusAfter) {
    bool changed = false;
    // Never merged with typing: each is a step of its own.
    EditSelected([&](EditorDocument::Entry& e) { changed = change(e); },
                 int(EditHistory::Part::Answers));
    if (!changed)
        return;
    ShowSelectedQuestion();
    const int count = int(m_document.question(m_document.selected()).answers.size());
    Answ[std::size_t(std::clamp(focusAfter, 0, count - 1))]->setFocus();
}

void Form1::AddAnswerAfter(int slot) {
    const int count = int(m_document.question(m_document.selected()).answers.size());
    const int at = slot >= 0 ? slot + 1 : FocusedAnswer() >= 0 ? FocusedAnswer() + 1 : count;
    EditAnswers([at](EditorDocument::Entry& e) { return AddAnswer(e, at); }, at);
}

void Form1::RemoveAnswerAt(int slot) {
    const int count = int(m_document.question(m_document.selected()).answers.size());
    const int at = slot >= 0 ? slot : FocusedAnswer() >= 0 ? FocusedAnswer() : count - 1;
    EditAnswers([at](EditorDocument::Entry& e) { return RemoveAnswer(e, at); }, at);
}

void Form1::DuplicateAnswerAt(int slot) {
    const int at = slot >= 0 ? slot : FocusedAnswer();
    if (at < 0)
        return;
    EditAnswers([at](EditorDocument::Entry& e) { return DuplicateAnswer(e, at); }, at + 1);
}

// An answer moved within its question, its mark with it (Alt+Up, Alt+Down in its box).
void Form1::MoveAnswerBy(int slot, int step) {
    EditAnswers([slot, step](EditorDocument::Entry& e) { return MoveAnswer(e, slot, step); },
                slot + step);
}

// A new question of the two answers "Верно" and "Неверно", its right one still to mark.
void Form1::AddTrueFalseQuestion() {
    m_history->insert(m_document.count(), {{TrueFalseQuestion(), true}});
    SelectQuestion(m_document.count() - 1);
    QName->setFocus();
}

// Alt+Up and Alt+Down move the answer whose box has the focus, else the question.
void Form1::MoveFocused(int step) {
    if (const int slot = FocusedAnswer(); slot >= 0 && Answ[std::size_t(slot)]->hasFocus()) {
        MoveAnswerBy(slot, step);
        return;
    }
    MoveSelected(step);
}

void Form1::MoveSelected(int step) {
    const int from = m_document.selected();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= m_document.count())
        return;
    m_history->move(from, to);
    SelectQuestion(to);
}

// The copy follows the question, its text marked in the file's words.
void Form1::DuplicateSelected() {
    const int i = m_document.selected();
    if (i < 0)
        return;
    EditorDocument::Entry copy = m_document.entryAt(i);
    copy.question.text += QString::fromUtf8(DuplicateSuffix);
    m_history->insert(i + 1, {copy});
    SelectQuestion(i + 1);
    UpdateCounter();
}

// A step undone or redone: the question it concerned is shown as it now is.
void Form1::ShowStep(int index) {
    SelectQuestion(index < m_document.count() ? index : m_document.count() - 1);
}

void Form1::AddNewQuestion() {
    // The new question's answers are empty and answer 1 is stored as right, not marked:
    // no option is shown chosen.
    m_history->insert(m_document.count(), {{EditorDocument::blankQuestion(), true}});
    SelectQuestion(m_document.count() - 1);
    QName->setFocus(); // a new question is typed first
}

// The list read anew; the selection is the document's.
void Form1::RefreshList() {
    QuestionsModel->reset();
    SelectQuestion(m_document.selected());
}

void Form1::ShowPreview() {
    PreviewWindow->show();
    RefreshPreview();
    PreviewWindow->raise();
    PreviewWindow->activateWindow();
}

void Form1::RefreshPreview() {
    if (!Preview || !PreviewWindow->isVisible())
        return;
    const int i = m_document.selected();
    const Question& question = m_document.question(i);
    Preview->showQuestion(i < 0 ? QString() : m_document.text(i), question.answers,
                          question.severalRight());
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
    SelectQuestion(check.firstConcerned());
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
    m_history->clear();
    RefreshList();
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
    QList<Question> replaced; // freed once the new list is shown
    if (const FileError refused = m_document.open(path, &replaced); refused.failed()) {
        reportFailure(Messages::openRefused(refused)); // the file and the set stay
        return;
    }
    m_history->clear();
    m_document.select(0); // a file opens at its first question, ready to edit
    RefreshList();
    QuestionsList->setFocus();
    FreeWhenIdle(std::move(replaced));
}

// Freeing a large set takes a noticeable moment: the window shows the new one first.
void Form1::FreeWhenIdle(QList<Question>&& replaced) {
    m_replaced = std::move(replaced); // one list waiting at most: an older one goes now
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
    bool merged = false;
    if (!SaveTo(path, &merged))
        return false;
    if (!merged)
        return true; // the list is the file as written, and its history stays
    // The file made some questions one: the window shows the file as written.
    QList<Question> replaced; // freed once the new list is shown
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

void Form1::NoticeDiskChange(DiskNotice notice) {
    if (m_tellingOfDisk || QApplication::activeModalWidget())
        return;
    const bool unsaved = m_document.isModified();
    if (unsaved && notice == DiskNotice::Watcher)
        return;
    const QString path = m_document.path();
    if (!m_document.changedOnDisk(DiskCheck::Quick) ||
        !ChangedOnDisk(m_diskVersionTold, path, DiskCheck::Quick))
        return;
    const QScopedValueRollback telling(m_tellingOfDisk, true);
    // The version told of is the one on disk before the question: a save made while it
    // is open is told of in its turn.
    const DiskVersion told = DiskVersion::read(path);
    if (unsaved)
        QMessageBox::warning(this, Caption(), Messages::changedWhileUnsaved(path));
    else if (Ask(Messages::reloadChanged(path)))
        return OpenPath(path);
    m_diskVersionTold = told;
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

bool Form1::SaveTo(const QString& path, bool* merged) {
    if (bool savedElsewhere = false; !MaySaveOverOtherVersion(path, &savedElsewhere))
        return savedElsewhere;
    const SaveCheck check = m_document.checkSave();
    if (!MayWrite(check, m_document.texts(), Messages::Command::Save))
        return false;
    const FileStore::SaveOutcome saved =
        m_document.save(path, [this](const FileError& backupError) {
            return Ask(Messages::saveWithoutBackup(backupError));
        });
    if (saved.declined)
        return false;
    if (saved.error.failed()) {
        reportFailure(Messages::saveFailed(saved.error));
        return false;
    }
    // The history's steps name questions by their places, which a list changed by the
    // save no longer has; otherwise this is the saved point to undo back to.
    const bool listChanged = !check.withoutText.isEmpty() || !check.sameText.isEmpty();
    if (listChanged)
        m_history->clear();
    else
        m_history->markSaved();
    if (merged)
        *merged = !check.sameText.isEmpty();
    if (!check.withoutText.isEmpty())
        RefreshList(); // what the file left out has left the list
    return true;
}

// A deletion can be undone: it asks only about the questions of the same text, which
// the file would lose with it.
void Form1::DeleteSelectedQuestion() {
    const int i = m_document.selected();
    if (i < 0)
        return;
    SaveCheck check;
    check.deletedWith = m_document.checkDelete().deletedWith;
    if (!MayWrite(check, m_document.texts(), Messages::Command::Delete))
        return;
    QList<int> indexes = check.deletedWith;
    indexes.append(i);
    std::sort(indexes.begin(), indexes.end());
    m_history->remove(indexes);
    SelectQuestion(std::min(i, m_document.count() - 1));
}

void Form1::reportFailure(const QString& message) {
    QMessageBox box(QMessageBox::Critical, Caption(), message, QMessageBox::Ok, this);
    box.exec();
}

} // namespace Editor
