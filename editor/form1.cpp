#include "form1.h"

#include "eventrules.h"
#include "keyboardaccess.h"
#include "optiongroup.h"
#include "public.h"
#include "rightanswer.h"
#include "twips.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <iterator>

namespace Editor {

namespace {

// Design measures, in twips.
constexpr int ClientWidth = 6330;
constexpr int ClientHeight = 2880;
constexpr int Border = 120; // the outer width W is the client width plus this
constexpr int MinimumOuterWidth = 5280;
constexpr int AnswerTops[4] = {1230, 1560, 1890, 2220};
constexpr int OptionTops[4] = {1290, 1600, 1950, 2260};

template <typename Control>
Control* place(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(Twips::rect(left, top, width, height));
    return control;
}

void setLeft(QWidget* control, int twips) {
    control->move(Twips::toPixels(twips), control->y());
}

void setWidth(QWidget* control, int twips) {
    control->resize(Twips::toPixels(twips), control->height());
}

} // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Редактор файлов с вопросами"));
    createControls();
    createMenu();
    connectHandlers();
    holdSize();

    // Window load.
    FileFilter = QuestionFileFilter();

    resize(Twips::toPixels(ClientWidth), height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    layOut();
}

void Form1::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    ShowFile = place<QLineEdit>(client, "ShowFile", 30, 0, 6255, 285);
    ShowFile->setReadOnly(true);
    ShowFile->setAccessibleName(QStringLiteral("Файл"));

    QuestionsNum = place<QLabel>(client, "QuestionsNum", 30, 450, 1305, 195);
    QuestionsNum->setText(QStringLiteral("Вопросы (0 из 0):"));
    QuestionsNum->adjustSize();

    AddQuestion = place<QPushButton>(client, "AddQuestion", 2520, 330, 1845, 315);
    AddQuestion->setText(QStringLiteral("&Добавить вопрос"));
    DeleteQuestion = place<QPushButton>(client, "DeleteQuestion", 4410, 330, 1845, 315);
    DeleteQuestion->setText(QStringLiteral("&Удалить вопрос"));

    QuestionsList = place<QComboBox>(client, "QuestionsList", 30, 660, 6255, 315);
    QuestionsList->setEditable(false);
    // The geometry is fixed, so never measure ten thousand entries for a size hint.
    QuestionsList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QuestionsList->setAccessibleName(QStringLiteral("Вопросы"));

    VariantsLabel = place<QLabel>(client, "VariantsLabel", 60, 990, 1035, 195);
    VariantsLabel->setText(QStringLiteral("Варианты:"));

    RQGroup = new OptionGroup(this);
    RQGroup->setObjectName(QStringLiteral("RQ"));
    for (int k = 0; k < 4; ++k) {
        const QByteArray answerName = "Answ_" + QByteArray::number(k);
        Answ[k] = place<QLineEdit>(client, answerName.constData(), 30, AnswerTops[k], 5985, 285);
        Answ[k]->setAccessibleName(QStringLiteral("Вариант %1").arg(k + 1));

        const QByteArray optionName = "RQ_" + QByteArray::number(k);
        RQ[k] = place<QRadioButton>(client, optionName.constData(), 6060, OptionTops[k], 195, 195);
        RQ[k]->setText(QStringLiteral("Option1"));
        RQ[k]->setAccessibleName(QStringLiteral("Вариант %1 правильный").arg(k + 1));
        RQGroup->addButton(RQ[k], k);
    }
    KeyboardAccess::showFocusRing({RQ[0], RQ[1], RQ[2], RQ[3]}); // too small for their own

    QuestionReName = place<QLabel>(client, "QuestionReName", 60, 2580, 1395, 195);
    QuestionReName->setText(QStringLiteral("Изменить вопрос:"));
    QName = place<QLineEdit>(client, "QName", 1500, 2550, 4785, 285);
    QName->setAccessibleName(QuestionReName->text());

    QWidget* const tabOrder[] = {ShowFile, QuestionsList, Answ[0], Answ[1],        Answ[2],
                                 Answ[3],  AddQuestion,   QName,   DeleteQuestion, RQ[0],
                                 RQ[1],    RQ[2],         RQ[3]};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer1->start();
}

void Form1::createMenu() {
    KeyboardAccess::enableMenuBarKeys(this);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("FileMenu"));
    const auto entry = [this, file](const char* name, const QString& text,
                                    QKeySequence::StandardKey key, void (Form1::*command)()) {
        QAction* action = file->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    entry("CreateFileMenu", QStringLiteral("&Создать"), QKeySequence::New, &Form1::NewFile);
    entry("OpenFileMenu", QStringLiteral("&Открыть"), QKeySequence::Open, &Form1::OpenFile);
    entry("SaveFileMenu", QStringLiteral("Со&хранить"), QKeySequence::Save, &Form1::SaveFile);
    entry("SaveFileAsMenu", QStringLiteral("Сохранить &как..."), QKeySequence::SaveAs,
          &Form1::SaveFileAs)
        ->setShortcuts(KeyboardAccess::saveAsKeys());
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("&Выход"));
    exit->setObjectName(QStringLiteral("ExitMenu"));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close); // no question, nothing saved
}

void Form1::connectHandlers() {
    connect(QuestionsList, &QComboBox::currentIndexChanged, this, &Form1::ShowSelectedQuestion);
    connect(QName, &QLineEdit::textChanged, this, &Form1::RenameQuestion);
    for (int k = 0; k < 4; ++k)
        connect(Answ[k], &QLineEdit::textChanged, this,
                [this, k](const QString& text) { StoreAnswer(k, text); });
    connect(RQGroup, &QButtonGroup::idClicked, this, &Form1::StoreRightAnswer);
    connect(AddQuestion, &QPushButton::clicked, this, &Form1::AddNewQuestion);
    connect(DeleteQuestion, &QPushButton::clicked, this, &Form1::DeleteSelectedQuestion);
    connect(Timer1, &QTimer::timeout, this, &Form1::UpdateCounter);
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
    }
    setWidth(QuestionsList, W - 180);
    setWidth(QName, W - 1650);
    setLeft(AddQuestion, W - 3915);
    setLeft(DeleteQuestion, W - 2025);
}

void Form1::UpdateCounter() {
    const QString caption = QStringLiteral("Вопросы (%1 из %2):")
                                .arg(QuestionsList->currentIndex() + 1)
                                .arg(QuestionsList->count());
    if (QuestionsNum->text() == caption)
        return;
    QuestionsNum->setText(caption);
    QuestionsNum->adjustSize();
    holdMinimumWidth();
}

void Form1::DeSelectRQ() {
    EventRules::clearOptions(RQGroup);
}

void Form1::ShowSelectedQuestion() {
    const int i = QuestionsList->currentIndex();
    if (i < 0)
        return;
    QuestionSet& set = Public::Questions;
    for (int k = 0; k < 4; ++k)
        EventRules::setText(Answ[k], set.answers(k).value(i));
    EventRules::setText(QName, EventRules::entryText(QuestionsList, i));
    // A text longer than its box is shown from its start, not scrolled to its end.
    for (QLineEdit* box : {Answ[0], Answ[1], Answ[2], Answ[3], QName})
        box->setCursorPosition(0);
    DeSelectRQ();
    // Selecting the option stores its slot back: "" or "2x" becomes one digit here.
    if (const std::optional<int> slot = RightAnswerSlot(set.RightAnswers.value(i)))
        EventRules::selectOption(RQ[*slot]);
}

void Form1::RenameQuestion(const QString& text) {
    EventRules::setEntryText(QuestionsList, QuestionsList->currentIndex(), text);
}

void Form1::StoreAnswer(int slot, const QString& text) {
    const int i = QuestionsList->currentIndex();
    QStringList& answers = Public::Questions.answers(slot);
    if (i >= 0 && i < answers.size())
        answers[i] = text;
}

void Form1::StoreRightAnswer(int slot) {
    const int i = QuestionsList->currentIndex();
    QStringList& rightAnswers = Public::Questions.RightAnswers;
    if (i >= 0 && i < rightAnswers.size())
        rightAnswers[i] = QString::number(slot);
}

void Form1::AddNewQuestion() {
    QuestionSet& set = Public::Questions;
    const int n = QuestionsList->count();
    const auto grow = [n](QStringList& list) {
        list.resize(n);
        list.append(QStringLiteral(" "));
    };
    for (int k = 0; k < 4; ++k)
        grow(set.answers(k));
    grow(set.RightAnswers);

    // Selecting shows the blanks and picks the first option (a blank reads as 0),
    // which stores "0"; emptying the boxes then stores empty answers.
    EventRules::addEntry(QuestionsList, QString());
    EventRules::selectIndex(QuestionsList, n);
    for (int k = 0; k < 4; ++k)
        EventRules::setText(Answ[k], QString());
    DeSelectRQ();
    QuestionsList->setFocus();
}

QStringList Form1::listTexts() const {
    QStringList texts;
    texts.reserve(QuestionsList->count());
    for (int i = 0; i < QuestionsList->count(); ++i)
        texts.append(QuestionsList->itemText(i));
    return texts;
}

// Keeps the position after a deletion, moves up when the last entry was selected, and
// carries the old position into a newly read file.
void Form1::RefreshList() {
    int a = std::max(QuestionsList->currentIndex(), 0);
    if (QuestionsList->count() < a + 2)
        --a;
    EventRules::clearList(QuestionsList);
    EventRules::addEntries(QuestionsList, Public::Questions.QuestionNames);
    if (a >= 0 && a < QuestionsList->count())
        EventRules::selectIndex(QuestionsList, a);
}

void Form1::NewFile() {
    Public::NewQuestions();
    EventRules::clearList(QuestionsList);
    EventRules::setText(ShowFile, QString());
    ShowFile->setToolTip(QString());
    for (QLineEdit* answer : Answ)
        EventRules::setText(answer, QString());
    DeSelectRQ();
}

void Form1::OpenFile() {
    const QString path = DlgOpen.GetOpenFileNameDlg(this, FileFilter);
    if (path.isEmpty())
        return;
    OpenPath(path);
}

void Form1::OpenPath(const QString& path) {
    EventRules::setText(ShowFile, path);
    ShowFile->setToolTip(path); // the whole path, when the box shows only its end
    Public::LoadQuestions(ShowFile->text());
    RefreshList();
}

void Form1::SaveFile() {
    const QString path = ShowFile->text();
    if (path.isEmpty())
        return; // a new file goes through Save As first
    const Public::Outcome saved = Public::SaveQuestions(path, listTexts());
    if (!saved.ok) {
        reportFailure(QStringLiteral("Файл с вопросами не сохранён!"), saved.errorString);
        return;
    }
    Public::LoadQuestions(path);
    RefreshList();
}

void Form1::SaveFileAs() {
    QString path = DlgSave.GetSaveFileNameDlg(this, FileFilter);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".qva"), Qt::CaseInsensitive))
        path += QStringLiteral(".QVA");
    const Public::Outcome saved = Public::SaveQuestions(path, listTexts());
    if (!saved.ok) {
        reportFailure(QStringLiteral("Файл с вопросами не сохранён!"), saved.errorString);
        return;
    }
    EventRules::setText(ShowFile, path);
    ShowFile->setToolTip(path);
}

void Form1::DeleteSelectedQuestion() {
    const Public::Outcome deleted =
        Public::DeleteQuestion(listTexts(), QuestionsList->currentIndex());
    if (!deleted.ok) {
        reportFailure(QStringLiteral("Вопрос не удалён!"), deleted.errorString);
        return;
    }
    RefreshList();
}

void Form1::reportFailure(const QString& what, const QString& errorString) {
    QMessageBox box(QMessageBox::Critical, windowTitle(),
                    what + QStringLiteral("\n\n") + errorString, QMessageBox::Ok, this);
    box.exec();
}

} // namespace Editor
