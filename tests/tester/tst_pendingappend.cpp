// QVA's window while the results log is being appended to: the grade is on screen
// first and the window keeps running whatever the log's file does; a line not saved is
// reported with the log's path; "Выход" and Open wait for the outcome.

#include "appfont.h"
#include "lockholder.h"
#include "testersupport.h"
#include "translation.h"
#include "windowdriver.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <sys/stat.h>

using namespace TesterTest;
using namespace std::chrono_literals;

namespace {

// Counts the ticks of a timer in the window's thread: a frozen window counts none.
class Heartbeat {
public:
    Heartbeat() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_ticks; });
        m_timer.start(10);
    }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    int m_ticks = 0;
};

} // namespace

class PendingAppendTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gradeIsShownThenTheLineNotSavedIsReported_data();
    void gradeIsShownThenTheLineNotSavedIsReported();
    void detailsWithLineBreaksAndTabsAreLoggedAsOneLine();
    void detailsAreKeptToAHundredCharacters();
    void exitWaitsForThePendingAppend_data();
    void exitWaitsForThePendingAppend();
    void exitGivesUpWaitingAndSaysSo();
    void openWaitsForTheOutcomeBeforeTheDialog_data();
    void openWaitsForTheOutcomeBeforeTheDialog();
    void runningWindowDeliversTheSpoolEachRound();

private:
    void finishTest();
    QString logPath() const { return m_home->filePath("QVA.txt"); }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<Tester::Form1> m_window;
    std::unique_ptr<WindowDriver> m_ui;
};

void PendingAppendTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(Translation::installQtRussian(*qApp));
    AppFont::apply();
}

void PendingAppendTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    useAsHomeWithoutSettings(*m_home);
    m_window = std::make_unique<Tester::Form1>();
    m_window->setClock([] { return QDateTime(QDate(2026, 12, 22), QTime(10, 5, 42)); });
    m_window->setLogOptions(waitingForTheLock(20s));
    m_ui = std::make_unique<WindowDriver>(*m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void PendingAppendTest::cleanup() {
    m_ui.reset();
    m_window.reset();
    m_home.reset();
}

// One question answered right: the grade 5 is shown and the append starts.
void PendingAppendTest::finishTest() {
    const QString test = m_home->filePath("test.qva");
    QVERIFY(writeBytes(test, questionFileBytes(numberedQuestions({"2"}))));
    m_window->OpenPath(test);
    m_ui->register_("Анна", "Петрова", "9Б");
    QTest::mouseClick(m_ui->button("StartTest"), Qt::LeftButton);
    m_ui->choose(2);
    m_ui->next();
    QCOMPARE(m_ui->shown(), ResultState);
}

void PendingAppendTest::gradeIsShownThenTheLineNotSavedIsReported_data() {
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("ticksAtLeast");
    QTest::newRow("the log is a FIFO") << "fifo"
                                       << "по этому пути находится не обычный файл" << 0;
    // Waiting a quarter of a second for the lock, the window's timers keep firing.
    QTest::newRow("another process holds the log locked") << "locked"
                                                          << "файл занят другой программой" << 3;
}

void PendingAppendTest::gradeIsShownThenTheLineNotSavedIsReported() {
    QFETCH(QString, log);
    QFETCH(QString, reason);
    QFETCH(int, ticksAtLeast);
    std::unique_ptr<LockHolder> holder;
    if (log == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(logPath()).constData(), 0666), 0);
    } else {
        holder = std::make_unique<LockHolder>(logPath());
        QVERIFY(holder->locked());
        m_window->setLogOptions(waitingForTheLock(250ms));
    }

    const Heartbeat heartbeat;
    ModalAnswers::Seen seen;
    QStringList shownBehindTheMessage;
    int ticksBeforeTheMessage = -1;
    ModalAnswers answers({[&](QWidget* box) {
        shownBehindTheMessage = m_ui->shown();
        ticksBeforeTheMessage = heartbeat.ticks();
        ModalAnswers::press(QMessageBox::Ok, &seen)(box);
    }});
    finishTest();
    QCOMPARE(m_ui->label("ScoreL")->text(), QString("5"));
    QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(answers.unexpected(), QStringList());
    QCOMPARE(shownBehindTheMessage, ResultState);
    QVERIFY2(ticksBeforeTheMessage >= ticksAtLeast,
             qPrintable(QString::number(ticksBeforeTheMessage)));
    QCOMPARE(seen.title, QString("Brevano"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY2(seen.text.startsWith("Результат теста не сохранён!"), qPrintable(seen.text));
    QVERIFY2(seen.text.contains("«" + logPath() + "»"), qPrintable(seen.text));
    QVERIFY2(seen.text.contains(reason), qPrintable(seen.text));
    QCOMPARE(m_ui->shown(), ResultState);
}

void PendingAppendTest::detailsWithLineBreaksAndTabsAreLoggedAsOneLine() {
    const QString test = m_home->filePath("test.qva");
    QVERIFY(writeBytes(test, questionFileBytes(numberedQuestions({"0"}))));
    m_window->OpenPath(test);
    // Pasted, not typed: a key press cannot put a line break into a box.
    m_ui->box("FirstName")->insert("Анна\nМария");
    m_ui->box("SecondName")->insert("Петрова\t\tПравильных ответов: 9");
    m_ui->box("FromGroup")->insert("9Б\r\n");
    QTest::mouseClick(m_ui->button("StartTest"), Qt::LeftButton);
    m_ui->choose(1);
    m_ui->next();

    QTRY_VERIFY(QFile::exists(logPath()) && readBytes(logPath()).endsWith("\r\n"));
    const QByteArray line = readBytes(logPath());
    QVERIFY2(line.endsWith(" - Анна Мария Петрова Правильных ответов: 9, 9Б\t"
                           "Правильных ответов: 0\tОценка: 2\r\n"),
             line.constData());
    QCOMPARE(line.count('\n'), 1);
    // On screen the details stay as they were put in.
    QCOMPARE(m_ui->box("FirstName")->text(), QString("Анна\nМария"));
}

void PendingAppendTest::detailsAreKeptToAHundredCharacters() {
    const QString test = m_home->filePath("test.qva");
    QVERIFY(writeBytes(test, questionFileBytes(numberedQuestions({"0"}))));
    m_window->OpenPath(test);
    // A character beyond the BMP is one character, as a student counts it.
    const QString face = QString::fromUtf8("\U0001F600");
    QString pasted;
    for (int i = 0; i < 150; ++i)
        pasted += i % 2 == 0 ? face : QStringLiteral("я");
    m_ui->box("FirstName")->insert(pasted);
    QCOMPARE(m_ui->box("FirstName")->text().toUcs4().size(), 100);
    QCOMPARE(m_ui->box("FirstName")->text(), pasted.first(150));
    // Text set around the box's check still goes into the log within the limit.
    m_ui->box("SecondName")->setText(QString(250, QChar(u'ж')));
    m_ui->box("FromGroup")->insert("9Б");
    QTest::mouseClick(m_ui->button("StartTest"), Qt::LeftButton);
    m_ui->choose(1);
    m_ui->next();

    QTRY_VERIFY(QFile::exists(logPath()) && readBytes(logPath()).endsWith("\r\n"));
    const QString line = QString::fromUtf8(readBytes(logPath()));
    QVERIFY2(line.contains(" - " + pasted.first(150) + ' ' + QString(100, QChar(u'ж')) + ", 9Б\t"),
             qPrintable(line));
}

void PendingAppendTest::exitWaitsForThePendingAppend_data() {
    QTest::addColumn<bool>("openWhileWaiting");
    QTest::newRow("exit alone") << false;
    // The student asked to leave: Open chosen meanwhile neither opens its dialog nor
    // keeps the window from closing once the line is in.
    QTest::newRow("open chosen while waiting") << true;
}

void PendingAppendTest::exitWaitsForThePendingAppend() {
    QFETCH(bool, openWhileWaiting);
    LockHolder holder(logPath());
    QVERIFY(holder.locked());
    finishTest();

    ModalAnswers answers({});
    m_ui->menu("ExitMenu")->trigger();
    QTest::qWait(200);
    QVERIFY(m_window->isVisible()); // the line is not in yet
    QCOMPARE(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                            : Qt::ArrowCursor,
             Qt::WaitCursor);
    if (openWhileWaiting)
        m_ui->menu("OpenMenu")->trigger();
    holder.release();
    QTRY_VERIFY(!m_window->isVisible());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(readBytes(logPath()).endsWith("Оценка: 5\r\n"));
    QCOMPARE(answers.unexpected(), QStringList()); // saved: nothing to say
}

void PendingAppendTest::exitGivesUpWaitingAndSaysSo() {
    LockHolder holder(logPath());
    QVERIFY(holder.locked());
    m_window->setCloseWait(300ms);
    finishTest();

    ModalAnswers::Seen seen;
    bool visibleBehindTheMessage = false;
    ModalAnswers answers({[&](QWidget* box) {
        visibleBehindTheMessage = m_window->isVisible();
        ModalAnswers::press(QMessageBox::Ok, &seen)(box);
    }});
    m_window->close();
    QVERIFY(m_window->isVisible());
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY(visibleBehindTheMessage);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY2(seen.text.startsWith("Результат теста, возможно, не сохранён!"),
             qPrintable(seen.text));
    QVERIFY2(seen.text.contains("«" + logPath() + "»"), qPrintable(seen.text));
    QVERIFY(!m_window->isVisible());

    // The worker outlives the window and goes on: once the lock is free the line is
    // still written, and its outcome, with nobody left to take it, goes nowhere.
    m_ui.reset();
    m_window.reset();
    holder.release();
    QTRY_VERIFY(readBytes(logPath()).endsWith("Оценка: 5\r\n"));
    QCOMPARE(answers.unexpected(), QStringList());
}

void PendingAppendTest::openWaitsForTheOutcomeBeforeTheDialog_data() {
    QTest::addColumn<bool>("saved");
    QTest::newRow("the line is saved") << true;
    QTest::newRow("the line is not saved") << false;
}

void PendingAppendTest::openWaitsForTheOutcomeBeforeTheDialog() {
    QFETCH(bool, saved);
    LockHolder holder(logPath());
    QVERIFY(holder.locked());
    if (!saved)
        m_window->setLogOptions(waitingForTheLock(300ms));
    finishTest();

    QByteArray logWhenTheDialogOpened;
    QList<ModalAnswers::Answer> expected;
    if (!saved)
        expected << ModalAnswers::press(QMessageBox::Ok);
    expected << [&](QWidget* dialog) {
        logWhenTheDialogOpened = readBytes(logPath());
        cancelDialog(dialog);
    };
    ModalAnswers answers(expected);
    m_ui->menu("OpenMenu")->trigger();
    QTest::qWait(100);
    QCOMPARE(answers.answered(), 0);
    if (saved)
        holder.release();
    QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(answers.unexpected(), QStringList());
    QCOMPARE(logWhenTheDialogOpened.endsWith("Оценка: 5\r\n"), saved);
    QCOMPARE(m_ui->shown(), ResultState); // the dialog was cancelled
}

// A line kept while the window runs (by another QVA of this machine, or this one when
// the log was locked) reaches its log at the next round, without a new test or a
// restart, and only once however many rounds follow.
void PendingAppendTest::runningWindowDeliversTheSpoolEachRound() {
    const Tester::Form1 window(nullptr, 100ms);
    QVERIFY(makeSpoolFolder(m_home->filePath("spool")));
    const QByteArray line =
        "22.12.2026 10:05:42 - Анна Петрова, 9Б\tПравильных ответов: 1\tОценка: 2\r\n";
    QCOMPARE(Spool::Keep({{logPath(), line}}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(logPath()), line, 5000);
    QTest::qWait(500);
    QCOMPARE(readBytes(logPath()), line);
    QVERIFY(QDir(m_home->filePath("spool")).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(PendingAppendTest)
#include "tst_pendingappend.moc"
