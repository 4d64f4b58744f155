// A lab's test in QVA's window, by keys: the options from the settings, the questions
// drawn and shuffled with their answers, the time left in the status line, and the
// end when the time is up, with an answer chosen but not confirmed counted, an open
// stop question closed, and one results line and one details line written. The random
// source is seeded and the clock is the test's own.

#include "appfont.h"
#include "keyboardinput.h"
#include "testersupport.h"
#include "translation.h"
#include "windowdriver.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using namespace TesterTest;
using namespace KeyboardInput;
using namespace std::chrono_literals;

class TimedTestTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shuffledTimedTestByKeys();
    void timeOutClosesTheStopQuestion();
    void registrationTellsALabFileThatDoesNotWork_data();
    void registrationTellsALabFileThatDoesNotWork();

private:
    // Registers and starts the test of the file with the lab's options.
    void startTest();
    // Chooses the screen slot showing this answer text by Down from none chosen.
    void chooseByKeys(const QString& answer);
    QString rightAnswerOnScreen() const;
    QString logText(const QString& name) const {
        return QString::fromUtf8(readBytes(m_home->filePath(name)));
    }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<Tester::Form1> m_window;
    std::unique_ptr<WindowDriver> m_ui;
    QRandomGenerator m_random{5};
    std::chrono::milliseconds m_now{50'000};
};

void TimedTestTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(Translation::installQtRussian(*qApp));
    AppFont::apply();
}

void TimedTestTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    useAsHomeWithoutSettings(*m_home);
    QDir(m_home->path()).mkpath("etc/QVA");
    QVERIFY(writeBytes(m_home->filePath("etc/QVA/QVA.conf"),
                       "[General]\nShuffleQuestions=1\nShuffleAnswers=1\nQuestionCount=3\n"
                       "TimeLimit=1\n"));
    // Question i's right answer is slot i mod 4; every answer text is its own.
    QVERIFY(writeBytes(m_home->filePath("тест.qva"),
                       questionFileBytes(numberedQuestions({"0", "1", "2", "3", "0", "1"}))));
    m_window = std::make_unique<Tester::Form1>();
    m_window->setRandomSource(&m_random);
    m_window->setSteadyClock([this] { return m_now; });
    m_ui = std::make_unique<WindowDriver>(*m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TimedTestTest::cleanup() {
    m_ui.reset();
    m_window.reset();
    m_home.reset();
}

void TimedTestTest::startTest() {
    m_window->OpenPath(m_home->filePath("тест.qva"));
    QCOMPARE(m_ui->label("QNum")->text(), QStringLiteral("Количество вопросов в тесте: 3"));
    const QLabel* options = m_ui->label("TestOptionsL");
    QVERIFY(options->isVisible());
    QVERIFY(options->text().contains(QStringLiteral("6")));     // drawn from 6
    QVERIFY(options->text().contains(QStringLiteral("1 мин"))); // the limit
    type(QStringLiteral("Анна"));
    press(Qt::Key_Tab);
    type(QStringLiteral("Петрова"));
    press(Qt::Key_Tab);
    type(QStringLiteral("9Б"));
    press(Qt::Key_Return);
    QTRY_COMPARE(m_ui->shown(), TestingState);
    QCOMPARE(m_ui->label("QNum")->text(), QStringLiteral("Вопрос №1 из 3:  осталось 1:00"));
}

void TimedTestTest::registrationTellsALabFileThatDoesNotWork_data() {
    QTest::addColumn<QByteArray>("lab"); // empty: a folder in the file's place
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("inForce");
    QTest::newRow("a value not valid")
        << QByteArray("[General]\nTimeLimit=15 минут\nShuffleQuestions=1\n")
        << "неверные значения: TimeLimit"
        << "порядке";
    QTest::newRow("a folder in the file's place") << QByteArray() << "не прочитан"
                                                  << "мин";
}

// The options the file names wrongly are not in force; whoever sits there reads why.
void TimedTestTest::registrationTellsALabFileThatDoesNotWork() {
    QFETCH(QByteArray, lab);
    QFETCH(QString, said);
    QFETCH(QString, inForce);
    const QString file = m_home->filePath("etc/QVA/QVA.conf");
    QVERIFY(QFile::remove(file));
    if (lab.isEmpty())
        QVERIFY(QDir().mkpath(file));
    else
        QVERIFY(writeBytes(file, lab));
    m_window->setCommandLineOptions({{"TimeLimit", "5"}}); // the lab's key: not taken
    m_window->OpenPath(m_home->filePath("тест.qva"));
    const QLabel* options = m_ui->label("TestOptionsL");
    QVERIFY(options->isVisible());
    QVERIFY2(options->text().contains(said), qPrintable(options->text()));
    QVERIFY2(options->text().contains(file), qPrintable(options->text()));
    QCOMPARE(options->text().contains(u"мин"), inForce.endsWith(u"мин"));
    QVERIFY2(options->text().contains(inForce), qPrintable(options->text()));
}

// The right answer of the question on screen, from its number in the caption.
QString TimedTestTest::rightAnswerOnScreen() const {
    const QString question = m_ui->question()->caption();
    const int number = question.mid(question.indexOf(u' ') + 1).toInt();
    return QStringLiteral("Ответ %1.%2").arg(number).arg((number - 1) % 4 + 1);
}

void TimedTestTest::chooseByKeys(const QString& answer) {
    for (int k = 0; k < 4; ++k) {
        press(Qt::Key_Down);
        if (m_ui->option(k)->caption() == answer)
            return;
    }
    QFAIL(qPrintable(answer + " is not on screen"));
}

void TimedTestTest::shuffledTimedTestByKeys() {
    startTest();
    // The first question answered right, wherever its answer stands.
    chooseByKeys(rightAnswerOnScreen());
    m_now += 20s;
    press(Qt::Key_Return);
    QCOMPARE(m_ui->label("QNum")->text(), QStringLiteral("Вопрос №2 из 3:  осталось 0:40"));
    // The second chosen right, not confirmed, when the time runs out.
    chooseByKeys(rightAnswerOnScreen());
    m_now += 40s;
    QTRY_COMPARE(m_ui->shown(), ResultState);
    QCOMPARE(m_ui->label("QNum")->text(), QStringLiteral("Время вышло! Правильных ответов: 2"));
    QCOMPARE(m_ui->label("ScoreL")->text(), QStringLiteral("3")); // 2 of 3, not of 6

    // The start line is there from "Начать тест" on: wait for the end line after it.
    QTRY_COMPARE(logText("QVA.answers.jsonl").count(u'\n'), 2);
    QTRY_VERIFY(logText("QVA.txt").endsWith("\r\n"));
    const QString results = logText("QVA.txt");
    QCOMPARE(results.count("\r\n"), 1);
    QVERIFY(results.endsWith(QStringLiteral("Правильных ответов: 2\tОценка: 3\r\n")));
    const QStringList details = logText("QVA.answers.jsonl").split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(details.size(), 2); // the start line, then the end line
    const QJsonObject start = QJsonDocument::fromJson(details[0].toUtf8()).object();
    const QJsonObject line = QJsonDocument::fromJson(details[1].toUtf8()).object();
    QCOMPARE(start.value("event").toString(), "start");
    QCOMPARE(start.value("id"), line.value("id"));
    QCOMPARE(line.value("end").toString(), "timeout");
    QCOMPARE(line.value("grade").toInt(), 3);
    const QJsonArray items = line.value("items").toArray();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].toObject().value("seconds").toDouble(), 20.0);
    QVERIFY(items[1].toObject().value("right").toBool());
    QVERIFY(items[2].toObject().value("slot").isNull());
    // On screen at the time-out, and never reached.
    QVERIFY(items[1].toObject().value("shown").toBool());
    QVERIFY(!items[2].toObject().value("shown").toBool());

    // Nothing more happens once the test is over.
    m_now += 10min;
    QTest::qWait(600);
    QCOMPARE(logText("QVA.txt").count("\r\n"), 1);
}

void TimedTestTest::timeOutClosesTheStopQuestion() {
    startTest();
    bool asked = false;
    QTimer whileAsked;
    whileAsked.setSingleShot(true);
    connect(&whileAsked, &QTimer::timeout, this, [&] {
        asked = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        m_now += 61s; // the time runs out while the student thinks it over
    });
    whileAsked.start(0);
    QTest::mouseClick(m_ui->button("Cancel"), Qt::LeftButton);
    QVERIFY(asked);
    QTRY_COMPARE(m_ui->shown(), ResultState);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_ui->label("QNum")->text(), QStringLiteral("Время вышло! Правильных ответов: 0"));
    QTRY_VERIFY(logText("QVA.txt").endsWith(QStringLiteral("Оценка: 2\r\n")));
}

QTEST_MAIN(TimedTestTest)
#include "tst_timedtest.moc"
