#pragma once
// QVA's only window, holding the whole test: open a question file, register, answer the
// questions one at a time, see the grade; every ended test leaves a line in the log.
//
// States (what is visible besides ShowFile, QNum and the menu):
//   Empty         nothing                         start, Cancel, failed Open
//   Registration  the detail boxes, StartTest     successful Open
//   Testing       Question, the question's answers of AnsW_0..9, NextQ, Cancel
//   Result        the details (read-only), ScoreCap, ScoreL
//
// Controls carry their design names as object names; the answer options are
// "AnsW_0" to "AnsW_9", in the button group "AnsW" under their slot numbers, and lie in
// the Question frame, which places them and the question and shows as many as the
// question has answers: option buttons for one right answer, check boxes for several
// (QuestionFrame). The window is as tall as the question on screen needs, up to the
// screen's available height.
//
// During a test Up and Down move between the answers (choosing an option button), Space
// chooses the focused answer (toggles a check box), and the digits 1-9 and 0 (the tenth)
// choose an answer by its number.

#include "filedialogs.h"
#include "logs.h"
#include "logwriter.h"
#include "namecompletion.h"
#include "testoptions.h"
#include "testsession.h"

#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <array>
#include <chrono>
#include <functional>

class OptionGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QShortcut;
class QuestionFrame;
class WrappingOption;

namespace Tester {

class MistakesReview;

class Form1 : public QMainWindow {
    Q_OBJECT

public:
    // spoolRound: how often the spool is delivered while the window runs (tests shorten it).
    explicit Form1(QWidget* parent = nullptr,
                   std::chrono::milliseconds spoolRound = LogWriter::SpoolRound);

    // The Open command after its dialog: read and validate the file, then show the
    // registration, or the Empty state when the file is refused.
    void OpenPath(const QString& path);
    // The test the open file holds; empty while none is open.
    const Test& test() const { return m_test; }

    // The test options the command line gave for this start; the settings have the
    // last word at every start of a test.
    void setCommandLineOptions(const Settings::OptionTexts& texts) { m_commandLineOptions = texts; }

    // Where the order of a test's questions and answers comes from; tests seed their own.
    void setRandomSource(QRandomGenerator* random) { m_random = random; }
    // The steady clock of the time limit and of each question's time; tests set their own.
    void setSteadyClock(TestSession::Clock clock) { m_steadyClock = std::move(clock); }

    // The clock the results log reads.
    void setClock(Logs::Clock clock) { m_clock = std::move(clock); }
    // How the log is appended to (the wait for its lock).
    void setLogOptions(const ResultsLog::AppendOptions& options) { m_logOptions = options; }
    // How long closing the window waits for an append still running.
    void setCloseWait(std::chrono::milliseconds wait) { m_closeWait = wait; }

    // The program ended from outside (SIGTERM, SIGHUP): a test in progress is logged as
    // interrupted without asking, then the program ends once the line is written (or
    // the wait for it ran out); what went wrong goes to the standard error.
    void endWithoutAsking();
    // A signal from outside: SIGTERM and SIGHUP end the program so always; SIGINT and
    // SIGQUIT only during a test (or while its line is written), else they take their
    // default action.
    void endOnSignal(int signal);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void createMenu();
    void connectHandlers();

    // Commands.
    void OpenCommand();
    void StartCommand();
    void NextCommand();
    void CancelCommand();
    // "Следующий студент": the registration again, with the same test.
    void NextStudentCommand();
    // "Мои ошибки", offered after the grade when the lab's Review is "mistakes".
    void ReviewCommand();

    bool testRunning() const;
    static QString labFileProblem(const Settings::LabFile& lab);
    // The registration of the test loaded, the lab's file read afresh.
    void showRegistration();
    // "Начать тест" with a detail left empty: which one, and the focus there.
    void tellMissing(Detail detail);
    // A lab's TestsFolder holds the only tests QVA opens; true when the path lies
    // elsewhere (said to the student).
    bool refusedOutsideTestsFolder(const QString& path, const Settings::LabFile& lab);
    // The stop question; true for "Да".
    bool confirmStop();
    // What a confirmed stop does: the Empty state and the line "Тест прерван!".
    void interruptTest();
    // The desktop session ends: the test in progress is logged as interrupted, without
    // asking; the session manager then ends the program.
    void interruptForSessionEnd();
    void focusAnswers();
    // An answer's number pressed: the option chosen, or the check box toggled.
    void chooseByNumber(int slot);
    void endProgram();
    // A message box, or the standard error while the program ends without asking.
    void tell(QMessageBox::Icon icon, const QString& text);

    // Control groups.
    void ShowUD();
    void HideUD();
    void BlockUD();
    void DeBlockUD();
    void ShowTC();
    void HideTC();
    void DeSelect();
    void ShowQuestion();

    void appendStart();
    void AppendData();
    void appendEnded(const QList<LogWriter::Outcome>& outcomes);
    // The result screen of a finished test.
    void showResult();
    // Once a second while a test with a time limit runs: the time left, or its end.
    void tick();
    void afterAppend(std::function<void()> step);
    void closeWaitedInVain();
    void openDialog();
    void setStatus(const QString& caption);
    void showQuestionNumber();
    void makeDefault(QPushButton* button);
    void followOptions();
    // The window and its client area at the design width and this client height.
    void setClientHeight(int height);
    // The window as tall as the question on screen needs (the design height at least).
    void fitToQuestion();

    QLineEdit* ShowFile = nullptr;
    QLabel* QNum = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* NextQ = nullptr;
    QuestionFrame* Question = nullptr;
    std::array<WrappingOption*, GreatestAnswers> AnsW{};
    OptionGroup* AnsWGroup = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* FirstName = nullptr;
    QLineEdit* SecondName = nullptr;
    QLineEdit* FromGroup = nullptr;
    QPushButton* StartTest = nullptr;
    QLabel* ScoreCap = nullptr;
    QLabel* ScoreL = nullptr;
    QLabel* TestOptionsL = nullptr;        // the options in force, at registration
    QPushButton* NextStudent = nullptr;    // on the result screen, once the lines are out
    QPushButton* ReviewMistakes = nullptr; // beside it, when the lab offers the review
    QPointer<MistakesReview> m_review;     // while it is open
    bool m_reviewOffered = false;          // the lab's Review, read with the test options
    NameCompletion* m_names = nullptr;

    // The test on screen, or the last one that ended (CurQuestion, RightCount).
    TestSession m_session;

    QPushButton* m_defaultButton = nullptr; // what Return/Enter presses
    QList<QShortcut*> m_choiceKeys;         // Up, Down and the digits, while a test runs
    QString FileFilter;
    Settings::OptionTexts m_commandLineOptions;
    Settings::TestOptions m_options; // in force for the file opened
    QString m_testPath;
    QString m_testId; // of the test on screen, or of the last one that ended
    Test m_test;      // the test the file holds, while it is open
    QRandomGenerator* m_random = QRandomGenerator::global();
    TestSession::Clock m_steadyClock = TestSession::SteadyNow;
    QTimer* m_tick = nullptr;
    QMessageBox* m_stopBox = nullptr; // the stop question while it is open
    clsDlgOpen DlgOpen;
    Logs::Clock m_clock = Logs::SystemNow;

    // The append of the last ended test runs in a worker; what waits for its outcome
    // (the Open dialog, closing the window) runs once it is in and reported.
    LogWriter* m_log = nullptr;
    ResultsLog::AppendOptions m_logOptions;
    QString m_logPath;
    std::function<void()> m_afterAppend;
    std::chrono::milliseconds m_closeWait{10000}; // longer than the wait for the lock
    QTimer* m_closeTimer = nullptr;
    bool m_closeAnyway = false; // the wait ran out: close without the outcome
    bool m_endingWithoutAsking = false;
};

} // namespace Tester
