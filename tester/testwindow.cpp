#include "testwindow.h"

#include "appfont.h"
#include "detaillimit.h"
#include "detailsline.h"
#include "detailvalidator.h"
#include "eventrules.h"
#include "keyboardaccess.h"
#include "logwriter.h"
#include "mistakesreview.h"
#include "optiongroup.h"
#include "place.h"
#include "questiondesign.h"
#include "questionframe.h"
#include "terminationsignals.h"
#include "testfile.h"
#include "testplan.h"
#include "testsfolder.h"
#include "twips.h"
#include "wrappingoption.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <iterator>
#include <utility>

namespace Tester {

namespace {

// Design measures, in twips.
constexpr int ClientWidth = 6285;
constexpr int ClientHeight = 4110;
constexpr int Border = 120; // the outer width W is the client width plus this
using QuestionDesign::AnswerLeft;
using QuestionDesign::AnswerTops;
using QuestionDesign::FrameHeight;
using QuestionDesign::FrameLeft;
using QuestionDesign::FrameTop;
using QuestionDesign::FrameWidth;

const QString Caption = QStringLiteral("Brevano");

// The window's design, as the controls are placed when the window is made (the frame is
// enlarged and the answers widened at load).
constexpr Placement DesignGeometry[] = {
    {"ShowFile", 30, 0, 6225, 285},
    {"QNum", 60, 360, 45, 195},
    {"Cancel", 3900, 330, 1155, 315},
    {"NextQ", 5070, 330, 1155, 315},
    {"Question", 60, 600, 855, 255},
    {"AnsW_0", AnswerLeft, AnswerTops[0], 1095, 750},
    {"AnsW_1", AnswerLeft, AnswerTops[1], 1095, 750},
    {"AnsW_2", AnswerLeft, AnswerTops[2], 1095, 750},
    {"AnsW_3", AnswerLeft, AnswerTops[3], 1095, 750},
    {"Label1", 1830, 780, 825, 225},
    {"Label2", 1830, 1110, 825, 225},
    {"Label3", 1830, 1440, 825, 225},
    {"FirstName", 2700, 750, 1965, 285},
    {"SecondName", 2700, 1080, 1965, 285},
    {"FromGroup", 2700, 1410, 1965, 285},
    {"StartTest", 2160, 1800, 1875, 915},
    {"ScoreCap", 60, 1770, 6195, 405},
    {"ScoreL", 60, 2430, 6195, 615},
    {"TestOptionsL", 60, 2850, 6165, 600},
    {"NextStudent", 2160, 3150, 1875, 435},
    {"ReviewMistakes", 2160, 3630, 1875, 435},
};

// Controls start hidden: the window's states show them.
template <typename Control, typename... Args>
Control* place(QWidget* parent, const char* name, Args&&... args) {
    auto* control = placeNew<Control>(parent, DesignGeometry, name, std::forward<Args>(args)...);
    control->hide();
    return control;
}

QLabel* placeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = place<QLabel>(parent, name);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

Form1::Form1(QWidget* parent, std::chrono::milliseconds spoolRound) : QMainWindow(parent) {
    setWindowTitle(Caption);
    // Fixed border: minimize, but no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    createControls();
    createMenu();
    connectHandlers();
    m_log = new LogWriter(this);
    connect(m_log, &LogWriter::ended, this, &Form1::appendEnded);
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, &Form1::closeWaitedInVain);
    // What this machine's spool holds goes to its logs now and every round after.
    auto* delivery = new QTimer(this);
    delivery->setObjectName(QStringLiteral("SpoolDelivery"));
    delivery->setInterval(spoolRound);
    connect(delivery, &QTimer::timeout, this, [this] { LogWriter::deliverSpool(m_logOptions); });
    delivery->start();
    LogWriter::deliverSpool(m_logOptions);
    m_tick = new QTimer(this);
    m_tick->setInterval(250); // the seconds shown change on time
    connect(m_tick, &QTimer::timeout, this, &Form1::tick);
    // A test must not vanish without a trace when the program is ended from outside.
    if (TerminationSignals* watcher = TerminationSignals::instance())
        connect(watcher, &TerminationSignals::received, this, &Form1::endOnSignal);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Form1::interruptForSessionEnd);

    // Window load.
    FileFilter = QuestionFileFilter();
    // The frame places the options at their full width.
    Question->setGeometry(Twips::rect(FrameLeft, FrameTop, FrameWidth, FrameHeight));
    Question->layOut(); // a hidden frame gets its resize event only when shown
    setClientHeight(Twips::toPixels(ClientHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form1::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    ShowFile = place<QLineEdit>(client, "ShowFile");
    ShowFile->setReadOnly(true);
    ShowFile->setAccessibleName(tr("Файл"));
    ShowFile->show();

    QNum = placeLabel(client, "QNum", QString());
    QNum->show();

    Cancel = place<QPushButton>(client, "Cancel");
    Cancel->setText(tr("&Отмена"));
    NextQ = place<QPushButton>(client, "NextQ");
    NextQ->setText(tr("&Далее"));

    // The options are not inside the frame: they lie over it, so they come after it.
    Question = place<QuestionFrame>(client, "Question", QuestionDesign::measures());
    Question->setCaption(tr("Вопрос:"));
    AnsWGroup = new OptionGroup(this);
    AnsWGroup->setObjectName(QStringLiteral("AnsW"));
    for (std::size_t k = 0; k < AnsW.size(); ++k) {
        const QByteArray name = "AnsW_" + QByteArray::number(k);
        // The design has four; the frame places every one.
        AnsW[k] = k < WindowsToolsAnswers ? place<WrappingOption>(client, name.constData())
                                          : new WrappingOption(client);
        AnsW[k]->setObjectName(QString::fromLatin1(name));
        AnsW[k]->setCaption(tr("Ответ №%1").arg(k + 1));
        AnsWGroup->addButton(AnsW[k], int(k));
    }
    Question->setOptions({AnsW.cbegin(), AnsW.cend()});
    Question->setShape(WindowsToolsAnswers, false);

    Label1 = placeLabel(client, "Label1", tr("Имя:"));
    Label2 = placeLabel(client, "Label2", tr("Фамилия:"));
    Label3 = placeLabel(client, "Label3", tr("Группа:"));
    FirstName = place<QLineEdit>(client, "FirstName");
    SecondName = place<QLineEdit>(client, "SecondName");
    FromGroup = place<QLineEdit>(client, "FromGroup");
    const std::pair<QLabel*, QLineEdit*> details[] = {
        {Label1, FirstName}, {Label2, SecondName}, {Label3, FromGroup}};
    for (const auto& [label, box] : details) {
        label->setBuddy(box);
        box->setValidator(new DetailValidator(box));
        box->setAccessibleName(label->text().chopped(1)); // without the colon
    }

    StartTest = place<QPushButton>(client, "StartTest");
    StartTest->setText(tr("&Начать тест"));

    ScoreCap = placeLabel(client, "ScoreCap", tr("Ваша оценка:"));
    ScoreCap->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ScoreCap->setFont(AppFont::font(AppFont::Face::Serif, 14.25, {.bold = true, .italic = true}));
    ScoreL = placeLabel(client, "ScoreL", QStringLiteral("5"));
    ScoreL->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ScoreL->setFont(AppFont::font(AppFont::Face::SansSerif, 24, {.bold = true}));
    TestOptionsL = placeLabel(client, "TestOptionsL", QString());
    TestOptionsL->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    TestOptionsL->setWordWrap(true);

    // Not a default nor taking Return: Enter does nothing on the result screen, so that
    // the next student comes only when asked for.
    NextStudent = place<QPushButton>(client, "NextStudent");
    NextStudent->setText(tr("&Следующий студент"));
    NextStudent->setAutoDefault(false);
    ReviewMistakes = place<QPushButton>(client, "ReviewMistakes");
    ReviewMistakes->setText(tr("&Мои ошибки"));
    ReviewMistakes->setAccessibleName(tr("Мои ошибки"));
    ReviewMistakes->setAutoDefault(false);
    m_names = new NameCompletion(FirstName, SecondName, FromGroup);

    // A focused button takes Return itself, as on every desktop; elsewhere Return goes
    // to the default button (keyPressEvent).
    for (QPushButton* button : {Cancel, NextQ, StartTest})
        button->setAutoDefault(true);
    makeDefault(StartTest);

    QList<QWidget*> tabOrder(AnsW.cbegin(), AnsW.cend());
    tabOrder << NextQ << Cancel << StartTest << NextStudent << ReviewMistakes << ShowFile
             << FirstName << SecondName << FromGroup;
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void Form1::createMenu() {
    KeyboardAccess::enableMenuBarKeys(this);
    QMenu* file = menuBar()->addMenu(tr("&Файл"));
    file->setObjectName(QStringLiteral("FileMenu"));
    QAction* open = file->addAction(tr("&Открыть"));
    open->setObjectName(QStringLiteral("OpenMenu"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &Form1::OpenCommand);
    file->addSeparator();
    QAction* exit = file->addAction(tr("&Выход"));
    exit->setObjectName(QStringLiteral("ExitMenu"));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close); // as the window's close button
}

void Form1::connectHandlers() {
    connect(StartTest, &QPushButton::clicked, this, &Form1::StartCommand);
    connect(NextQ, &QPushButton::clicked, this, &Form1::NextCommand);
    connect(Cancel, &QPushButton::clicked, this, &Form1::CancelCommand);
    connect(NextStudent, &QPushButton::clicked, this, &Form1::NextStudentCommand);
    connect(ReviewMistakes, &QPushButton::clicked, this, &Form1::ReviewCommand);
    // The session holds what is chosen; the options show it. NextQ is enabled exactly
    // while an answer is chosen.
    connect(AnsWGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        m_session.setChosen(id, checked);
        followOptions();
    });
    followOptions();

    // During a test Up and Down choose the answer wherever the focus is, so that the
    // arrows and Enter answer a question; with none chosen yet, Down chooses the first
    // answer and Up the last, whichever holds the focus. They are off otherwise: the
    // detail boxes keep their arrows.
    AnsWGroup->setUncheckedMovesFromTheEnds(true);
    for (const auto& [key, step] : {std::pair{Qt::Key_Up, -1}, std::pair{Qt::Key_Down, 1}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this,
                [this, step = step] { AnsWGroup->moveSelection(step); });
        m_choiceKeys.append(shortcut);
    }
    // An answer by its number, as shown: 1 to 9, and 0 for the tenth.
    for (int slot = 0; slot < GreatestAnswers; ++slot) {
        const int digit = (slot + 1) % 10;
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_0 + digit), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, [this, slot] { chooseByNumber(slot); });
        m_choiceKeys.append(shortcut);
    }
}

void Form1::chooseByNumber(int slot) {
    if (!m_session.running() || slot >= m_session.answerCount())
        return;
    WrappingOption* option = AnsW[std::size_t(slot)];
    option->setFocus(Qt::ShortcutFocusReason); // scrolled into view
    option->click(); // chooses an option button, toggles a check box, as a click does
}

void Form1::setClientHeight(int height) {
    const int width = Twips::toPixels(ClientWidth);
    centralWidget()->setFixedSize(width, height);
    setFixedSize(width, menuBar()->sizeHint().height() + height);
}

void Form1::fitToQuestion() {
    // The window grows by what the question frame lacks, up to the screen's available
    // height; the frame scrolls what is still left.
    const int design = Twips::toPixels(FrameHeight);
    const int designClient = Twips::toPixels(ClientHeight);
    int extra = Question->isHidden() ? 0 : Question->wholeHeight(design) - design;
    const QScreen* screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (extra > 0 && screen) {
        const int decorations = frameGeometry().height() - height();
        const int designOuter = decorations + menuBar()->sizeHint().height() + designClient;
        extra = qMin(extra, available.height() - designOuter);
    }
    extra = qMax(0, extra);
    setClientHeight(designClient + extra);
    Question->resize(Question->width(), design + extra);
    Question->layOut();
    if (screen && frameGeometry().bottom() > available.bottom())
        move(x(), qMax(available.top(), y() - (frameGeometry().bottom() - available.bottom())));
}

void Form1::followOptions() {
    NextQ->setEnabled(!m_session.chosenSlots(m_session.CurQuestion()).isEmpty());
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The rule is written for the outer width W; whatever frame the window system
    // draws, W is the client width plus the design's border.
    const int W = Twips::fromPixels(centralWidget()->width()) + Border;
    ShowFile->resize(Twips::toPixels(W - 180), ShowFile->height());
}

void Form1::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && m_defaultButton && m_defaultButton->isVisible() &&
        m_defaultButton->isEnabled()) {
        m_defaultButton->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Form1::makeDefault(QPushButton* button) {
    for (QPushButton* each : {Cancel, NextQ, StartTest})
        each->setDefault(each == button);
    m_defaultButton = button;
}

void Form1::setStatus(const QString& caption) {
    QNum->setText(caption);
    QNum->adjustSize();
}

void Form1::showQuestionNumber() {
    QString status =
        tr("Вопрос №%1 из %2:").arg(m_session.CurQuestion() + 1).arg(m_session.questionCount());
    if (const auto left = m_session.timeLeft()) {
        // Rounded up: "0:00" only once the time is up.
        const auto seconds = (left->count() + 999) / 1000;
        status +=
            tr("  осталось %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    setStatus(status);
}

// Control groups.

void Form1::ShowUD() {
    for (QWidget* control : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                             static_cast<QWidget*>(Label3), static_cast<QWidget*>(FirstName),
                             static_cast<QWidget*>(SecondName), static_cast<QWidget*>(FromGroup)})
        control->show();
}

void Form1::HideUD() {
    for (QWidget* control : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                             static_cast<QWidget*>(Label3), static_cast<QWidget*>(FirstName),
                             static_cast<QWidget*>(SecondName), static_cast<QWidget*>(FromGroup)})
        control->hide();
}

void Form1::BlockUD() {
    for (QLineEdit* box : {FirstName, SecondName, FromGroup})
        box->setReadOnly(true);
}

void Form1::DeBlockUD() {
    for (QLineEdit* box : {FirstName, SecondName, FromGroup}) {
        EventRules::setText(box, QString());
        box->setReadOnly(false);
    }
}

void Form1::ShowTC() {
    Question->show();
    for (QShortcut* shortcut : m_choiceKeys)
        shortcut->setEnabled(true);
    NextQ->show();
    Cancel->show();
    ShowUD();
}

void Form1::HideTC() {
    Question->hide();
    for (QShortcut* shortcut : m_choiceKeys)
        shortcut->setEnabled(false);
    fitToQuestion();
    NextQ->hide();
    Cancel->hide();
    ScoreCap->hide();
    ScoreL->hide();
    TestOptionsL->hide();
    NextStudent->hide();
    ReviewMistakes->hide();
    HideUD();
}

void Form1::DeSelect() {
    AnsWGroup->clearSelection();
    m_session.choose(-1);
    followOptions();
}

void Form1::ShowQuestion() {
    if (!m_session.running())
        return;
    DeSelect(); // before the group changes its kind: no check boxes left checked
    const bool several = m_session.severalRight(m_session.CurQuestion());
    AnsWGroup->setExclusive(!several);
    for (int k = 0; k < GreatestAnswers; ++k)
        AnsW[std::size_t(k)]->setCaption(m_session.answerText(k));
    Question->setShape(m_session.answerCount(), several);
    Question->setCaption(m_session.questionText()); // lays out with the answers
    fitToQuestion();
}

// Commands.

bool Form1::testRunning() const {
    return m_session.running();
}

void Form1::OpenCommand() {
    if (m_closeTimer->isActive())
        return; // the window is closing
    if (testRunning()) {
        CancelCommand();
        if (testRunning())
            return; // the student goes on with the test
    }
    // The last test's outcome, and its message, come before the dialog.
    afterAppend([this] { openDialog(); });
}

void Form1::openDialog() {
    const QString folder =
        Settings::Resolve(Settings::TestsFolderKey, Settings::ReadLabFile(), {}, {});
    if (!folder.isEmpty() && !InsideFolder(DlgOpen.folder(), folder))
        DlgOpen.startIn(folder);
    const QString path = DlgOpen.GetOpenFileNameDlg(this, FileFilter);
    if (path.isEmpty())
        return;
    OpenPath(path);
}

void Form1::OpenPath(const QString& path) {
    if (refusedOutsideTestsFolder(path, Settings::ReadLabFile()))
        return;
    // The last test lets go of its set here, with the load, not at the next start: a
    // large set takes a while to free.
    m_session = TestSession();
    m_test = Test();
    LoadedTest loaded = LoadQuestions(path);
    if (loaded.result == LoadResult::InvalidRightAnswer)
        QMessageBox::critical(this, Caption,
                              InvalidFileMessage(loaded.test, FirstInvalidQuestion(loaded.test)));
    if (loaded.result == LoadResult::NotRead)
        QMessageBox::critical(this, Caption, NotReadMessage(loaded.error));
    HideTC();
    if (loaded.result != LoadResult::Accepted) {
        setStatus(QString());
        EventRules::setText(ShowFile, QString());
        StartTest->hide();
        return;
    }
    EventRules::setText(ShowFile, path);
    m_testPath = path;
    m_test = std::move(loaded.test);
    DlgOpen.startIn(QFileInfo(path).absolutePath()); // the next test lies beside this one
    showRegistration();
}

void Form1::showRegistration() {
    const Settings::LabFile lab = Settings::ReadLabFile();
    m_options = Settings::CurrentTestOptions(m_commandLineOptions, lab);
    m_reviewOffered =
        Settings::Resolve(Settings::ReviewKey, lab, {}, {}) == Settings::ReviewMistakes;
    const qsizetype size = m_test.size();
    setStatus(tr("Количество вопросов в тесте: %1").arg(QuestionsAsked(size, m_options)));
    QString listProblem;
    m_names->setList(
        ReadClassList(Settings::Resolve(Settings::StudentsKey, lab, {}, {}), &listProblem));
    QStringList shown{OptionsInForce(size, m_options), labFileProblem(lab), listProblem};
    shown.removeAll(QString());
    TestOptionsL->setText(shown.join(u'\n'));
    TestOptionsL->setVisible(!shown.isEmpty());
    StartTest->show();
    DeBlockUD();
    ShowUD();
    makeDefault(StartTest);
    FirstName->setFocus();
}

// Said to whoever sits at the machine, so that an administrator checking the lab sees
// a file that does not do what it should.
QString Form1::labFileProblem(const Settings::LabFile& lab) {
    if (lab.unreadable)
        return tr("Файл настроек лаборатории %1 не прочитан (%2): его настройки не действуют.")
            .arg(lab.path, lab.reason.isEmpty() ? tr("это не обычный файл") : lab.reason);
    if (!lab.invalidKeys.isEmpty())
        return tr("В файле настроек лаборатории %1 неверные значения: %2.")
            .arg(lab.path, lab.invalidKeys.join(QStringLiteral(", ")));
    return {};
}

bool Form1::refusedOutsideTestsFolder(const QString& path, const Settings::LabFile& lab) {
    const QString folder = Settings::Resolve(Settings::TestsFolderKey, lab, {}, {});
    if (folder.isEmpty() || InsideFolder(path, folder))
        return false;
    QMessageBox::critical(
        this, Caption,
        tr("QVA открывает тесты только из папки %1.").arg(QDir::toNativeSeparators(folder)));
    return true;
}

void Form1::StartCommand() {
    const Student typed{RegisteredDetail(FirstName->text()), RegisteredDetail(SecondName->text()),
                        RegisteredDetail(FromGroup->text())};
    if (const std::optional<Detail> missing = typed.firstMissing()) {
        tellMissing(*missing);
        return;
    }
    const Student student = m_names->list().spelled(typed);
    StartTest->hide();
    TestOptionsL->hide();
    ShowTC();
    m_session = TestSession(m_test, PlanTest(m_test, m_options, *m_random), student, m_options,
                            m_steadyClock);
    appendStart();
    if (m_options.timeLimit > 0)
        m_tick->start();
    ShowQuestion();
    showQuestionNumber();
    HideUD();
    DeSelect();
    focusAnswers();
    BlockUD();
    makeDefault(NextQ);
}

// The focus goes to the answers, none being chosen: not to "Отмена", where Enter would
// stop the test, nor left on the option the last question was answered with.
void Form1::focusAnswers() {
    if (QAbstractButton* first = AnsWGroup->tabStop())
        first->setFocus(Qt::OtherFocusReason); // not a key: the frame stays at its top
}

void Form1::NextCommand() {
    if (!m_session.running())
        return;
    if (m_session.next()) {
        ShowQuestion();
        DeSelect();
        focusAnswers();
        showQuestionNumber();
        return;
    }
    showResult();
}

void Form1::tick() {
    if (!m_session.running()) {
        m_tick->stop();
        return;
    }
    if (!m_session.endIfTimeIsUp()) {
        showQuestionNumber();
        return;
    }
    // The stop question, if open, has nothing left to stop.
    if (m_stopBox)
        m_stopBox->done(QMessageBox::No);
    showResult();
}

void Form1::showResult() {
    m_tick->stop();
    HideTC();
    const QString right = tr("Правильных ответов: %1").arg(m_session.RightCount());
    setStatus(m_session.timedOut() ? tr("Время вышло! %1").arg(right) : right);
    ScoreCap->show();
    ScoreL->setText(QString::number(*m_session.grade()));
    ScoreL->show();
    ShowUD();
    // Hiding the focused "Далее" hands the focus on to ShowFile, which then selects its
    // path as if tabbed into; nothing on the result screen is meant to be selected.
    ShowFile->deselect();
    NextStudent->setEnabled(false); // until the lines are out or kept: none lost to a hurry
    NextStudent->show();
    ReviewMistakes->setVisible(m_reviewOffered && !MistakesOf(m_session).isEmpty());
    AppendData();
}

void Form1::NextStudentCommand() {
    if (!NextStudent->isVisible() || !NextStudent->isEnabled())
        return;
    if (m_review)
        m_review->close();
    HideTC();
    EventRules::setText(ShowFile, m_testPath);
    showRegistration(); // the details emptied; the next start draws and shuffles anew
}

void Form1::ReviewCommand() {
    if (!ReviewMistakes->isVisible() || m_review)
        return;
    m_review = new MistakesReview(MistakesOf(m_session), m_session.questionCount(), this);
    m_review->setAttribute(Qt::WA_DeleteOnClose);
    m_review->setWindowModality(Qt::WindowModal);
    m_review->setNextStudentEnabled(NextStudent->isEnabled());
    connect(m_review, &MistakesReview::nextStudentAsked, this, &Form1::NextStudentCommand);
    m_review->open();
}

void Form1::tellMissing(Detail detail) {
    const std::pair<QString, QLineEdit*> said[] = {{tr("Введите имя."), FirstName},
                                                   {tr("Введите фамилию."), SecondName},
                                                   {tr("Введите группу."), FromGroup}};
    const auto& [text, box] = said[int(detail)];
    QMessageBox::information(this, Caption, text);
    box->setFocus(Qt::OtherFocusReason);
}

void Form1::CancelCommand() {
    if (confirmStop() && testRunning())
        interruptTest();
}

// "Нет" is the default and the Escape button: a key pressed by mistake keeps the test.
bool Form1::confirmStop() {
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    tr("Вы уверены, что хотите остановить тестирование?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    m_stopBox = &box;
    const bool yes = box.exec() == QMessageBox::Yes;
    m_stopBox = nullptr;
    return yes;
}

void Form1::interruptTest() {
    m_session.interrupt();
    m_tick->stop();
    HideTC();
    setStatus(QString());
    EventRules::setText(ShowFile, QString());
    AppendData();
}

// The test leaves its start in the details log before its first question, so that a
// test that never ends (a killed QVA, a power cut) is seen as begun.
void Form1::appendStart() {
    m_testId = DetailsLine::NewId();
    m_logPath = Logs::Path();
    const QByteArray start = DetailsLine::FormatLine(
        Logs::StartFor(m_session, m_testId, m_clock(), m_testPath, m_session.test().digest));
    m_log->start(m_testId, {{LogWriter::Kind::Start, DetailsLine::PathFor(m_logPath), start}},
                 m_logOptions);
}

// The window already shows what ended; the line goes out in a worker, and a line not
// written is reported when the worker is done.
void Form1::AppendData() {
    m_logPath = Logs::Path();
    const QDateTime when = m_clock();
    const QByteArray details = DetailsLine::FormatLine(
        Logs::DetailsFor(m_session, m_testId, when, m_testPath, m_session.test().digest));
    // The results line first: a details line that fails never stops it.
    m_log->start(m_testId,
                 {{LogWriter::Kind::Results, m_logPath,
                   ResultsLog::FormatLine(when, Logs::EntryFor(m_session))},
                  {LogWriter::Kind::Details, DetailsLine::PathFor(m_logPath), details}},
                 m_logOptions);
}

void Form1::appendEnded(const QList<LogWriter::Outcome>& outcomes) {
    if (m_closeAnyway)
        return; // the student was already told that the result may not be saved
    bool endLinesSafe = !outcomes.isEmpty();
    for (const LogWriter::Outcome& outcome : outcomes) {
        if (outcome.kind != LogWriter::Kind::Start && !outcome.result.written() && !outcome.spooled)
            endLinesSafe = false;
        // A start line not written costs only the trace of a test that never ends: the
        // student, in the middle of the test, is not stopped for it.
        if (outcome.result.written() || outcome.kind == LogWriter::Kind::Start)
            continue;
        // Kept on this machine: the details follow the results line there unasked.
        if (outcome.spooled) {
            if (outcome.kind == LogWriter::Kind::Results)
                tell(QMessageBox::Warning, Logs::KeptMessage(outcome.path, outcome.result));
            continue;
        }
        tell(QMessageBox::Critical,
             outcome.kind == LogWriter::Kind::Results
                 ? Logs::FailureMessage(outcome.path, outcome.result)
                 : Logs::DetailsFailureMessage(outcome.path, outcome.result));
    }
    // The next student only once this one's result is in the logs or kept for them.
    if (endLinesSafe && outcomes.first().kind != LogWriter::Kind::Start &&
        m_session.state() == TestSession::State::Finished) {
        NextStudent->setEnabled(true);
        if (m_review)
            m_review->setNextStudentEnabled(true);
    }
    if (m_log->pending())
        return; // what waits, waits for every line (a start line may still be on its way)
    if (m_closeTimer->isActive()) {
        m_closeTimer->stop();
        QGuiApplication::restoreOverrideCursor();
    }
    if (const std::function<void()> step = std::exchange(m_afterAppend, {}))
        step();
}

void Form1::afterAppend(std::function<void()> step) {
    if (m_log->pending())
        m_afterAppend = std::move(step);
    else
        step();
}

// Closing during a test asks the stop question first and logs the interruption as
// "Отмена" does. "Выход" and the window's close button then wait for a pending append,
// a bounded time.
void Form1::closeEvent(QCloseEvent* event) {
    if (testRunning()) {
        if (!confirmStop()) {
            event->ignore();
            return;
        }
        if (testRunning()) // not ended meanwhile from outside
            interruptTest();
    }
    if (m_log->pending() && !m_closeAnyway) {
        event->ignore();
        if (!m_closeTimer->isActive()) {
            m_closeTimer->start(m_closeWait);
            // The window stays as it is while it waits: the cursor says why nothing happens.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_afterAppend = [this] { close(); };
        }
        return;
    }
    QMainWindow::closeEvent(event);
}

void Form1::closeWaitedInVain() {
    m_closeAnyway = true;
    m_afterAppend = {};
    QGuiApplication::restoreOverrideCursor();
    tell(QMessageBox::Warning, Logs::UnfinishedMessage(m_logPath, m_closeWait));
    if (m_endingWithoutAsking)
        endProgram();
    else
        close();
}

// Not through close(): that does nothing while a close event is being handled, as when
// the stop question of a closing window is still open.
void Form1::endOnSignal(int signal) {
    // A line still being written belongs to the test that ended: it is waited for too.
    if (TerminationSignals::onlyDuringATest(signal) && !testRunning() && !m_log->pending()) {
        TerminationSignals::takeDefaultAction(signal);
        return;
    }
    endWithoutAsking();
}

void Form1::endWithoutAsking() {
    if (m_endingWithoutAsking)
        return;
    m_endingWithoutAsking = true;
    if (testRunning())
        interruptTest();
    if (!m_log->pending()) {
        endProgram();
        return;
    }
    m_afterAppend = [this] { endProgram(); };
    if (!m_closeTimer->isActive()) {
        m_closeTimer->start(m_closeWait);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void Form1::endProgram() {
    hide();
    QCoreApplication::exit(0); // leaves a message box's or a dialog's loop too
}

void Form1::interruptForSessionEnd() {
    if (testRunning())
        interruptTest();
}

void Form1::tell(QMessageBox::Icon icon, const QString& text) {
    if (m_endingWithoutAsking) {
        qWarning("%s", qPrintable(text)); // nobody may be there to read a message box
        return;
    }
    QMessageBox box(icon, Caption, text, QMessageBox::Ok, this);
    box.exec();
}

} // namespace Tester
