// Item analysis against tables computed by hand and against a reference written from the
// definitions, on classes of many shapes; the attempts each choice counts; the CSV's
// numbers as a spreadsheet reads them.

#include "detailslines.h"
#include "itemanalysis.h"
#include "itemstable.h"
#include "questiontexts.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace Results;
using DetailsLines::Item;
using DetailsLines::TakenTest;

namespace {

Attempt attemptOf(const TakenTest& test, const QDateTime& when = {}) {
    const std::optional<AnswerDetails> details = ParseDetailsLine(DetailsLines::detailsLine(test));
    if (!details)
        qFatal("fixture details line does not read");
    // Each attempt with its own shared texts: the analysis never compares them by address.
    AttemptTexts texts;
    Attempt attempt = texts.attemptOf(AnswerDetails(*details), QStringLiteral("pc01.txt"));
    if (when.isValid())
        attempt.whenMsecs = when.toMSecsSinceEpoch();
    return attempt;
}

AttemptBlock blockOf(const QList<Attempt>& attempts) {
    return std::make_shared<const QList<Attempt>>(attempts);
}

TakenTest student(const QString& firstName, const QList<Item>& items) {
    TakenTest t;
    t.firstName = firstName;
    t.items = items;
    return t;
}

ChosenAttempts allOf(const QList<Attempt>& attempts) {
    ChosenAttempts chosen;
    for (const Attempt& attempt : attempts)
        chosen.counted.append(&attempt);
    return chosen;
}

// Four students of one test. Shares right: Борис 3/4, Анна, Вера and Глеб 2/4 each, so
// the upper group (27% of 4, rounded: one) is Борис and the lower is the three tied at
// 2/4, a third each. q3 and q4 come from a pool: only some were asked them.
QList<Attempt> handTable() {
    TakenTest interrupted = student(QStringLiteral("Дина"), {{0, 1, true, 1}, {1, 2, true, 1}});
    interrupted.end = QStringLiteral("interrupted");
    TakenTest otherVersion = student(QStringLiteral("Ева"), {{0, 3, false, 1}});
    otherVersion.sha256 = QString(64, u'b');
    return {
        attemptOf(
            student(QStringLiteral("Анна"),
                    {{0, 1, true, 10}, {1, 2, true, 20}, {2, 3, false, 30}, {4, 2, false, 9}})),
        attemptOf(
            student(QStringLiteral("Борис"),
                    {{0, 1, true, 12}, {1, 2, true, 22}, {2, 3, false, 5}, {3, 0, true, 40}})),
        attemptOf(
            student(QStringLiteral("Вера"),
                    {{0, 1, true, 14}, {1, -1, false, 2}, {2, 0, true, 6}, {4, -1, false, 3}})),
        attemptOf(
            student(QStringLiteral("Глеб"),
                    {{0, 3, false, 16}, {1, 0, false, 4}, {2, 0, true, 8}, {3, 0, true, 50}})),
        attemptOf(interrupted),
        attemptOf(otherVersion),
    };
}

// Ten attempts of three questions, all reached: right (1) or wrong (0) by question.
// By hand: facilities 0.7, 0.6, 0.4; scores 3 2 3 1 1 2 0 2 3 0, mean 1.7, median 2,
// variance (with n) 41/10 - 1.7^2 = 1.21, sum of p(1 - p) = 0.69, so KR-20 is
// 3/2 * (1 - 0.69/1.21); the standard deviation (with n - 1) sqrt(12.1/9). Item-rest
// correlation of q0: n = 10, sum x = 7, sum y = 10, sum xy = 9, sum y^2 = 16, so
// (10*9 - 7*10) / sqrt((10*7 - 49) * (10*16 - 100)) = 20 / sqrt(1260); of q1:
// 14 / sqrt(24 * 69).
constexpr int ReliabilityTable[10][3] = {{1, 1, 1}, {1, 1, 0}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0},
                                         {1, 1, 0}, {0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 0, 0}};

// A class as its right answers: for each attempt, each question drawn (q, slot, right,
// seconds; slot 0 is the key, a slot -1 with 0 s is not reached).
using Class = QList<QList<Item>>;

// Only format 2 tells other shapes than four answers and one right, and what was shown.
bool formatTwo(const Class& c) {
    return std::any_of(c.cbegin(), c.cend(), [](const QList<Item>& items) {
        return std::any_of(items.cbegin(), items.cend(),
                           [](const Item& item) { return item.several || item.answers != 4; });
    });
}

QList<Attempt> attemptsOf(const Class& c) {
    QList<Attempt> attempts;
    for (const QList<Item>& items : c) {
        TakenTest t = student(QStringLiteral("С") + QString::number(attempts.size()), items);
        t.version = formatTwo(c) ? 2 : 1;
        attempts.append(attemptOf(t));
    }
    return attempts;
}

// The reference: each figure as its definition says, computed the plain way (weights
// as fractions, means and deviations in floating point), question by question.
struct Reference {
    double facility = NAN, discrimination = NAN, correlation = NAN, median = NAN;
    double exactSet = NAN;
    qint64 asked = 0, notReached = 0;
    int answers = 0;
    QList<int> key; // the set a right attempt chose
    std::array<double, 10> share, upper, lower;
    Reference() { share.fill(NAN), upper.fill(NAN), lower.fill(NAN); }
};

bool reachedByDefinition(const Item& item, bool formatTwo) {
    return formatTwo ? item.shown : item.slot >= 0 || item.seconds >= 0.05;
}

QList<int> chosenOf(const Item& item) {
    if (item.several) {
        QList<int> set = item.chosen;
        std::sort(set.begin(), set.end());
        return set;
    }
    return item.slot >= 0 ? QList<int>{item.slot} : QList<int>{};
}

std::vector<double> referenceWeights(const std::vector<double>& scores, bool upper) {
    // Rank, then give the group's places out one by one; tied attempts share the
    // places that fall to their score.
    const size_t n = scores.size();
    const size_t size = std::max<size_t>(1, size_t(std::lround(0.27 * double(n) + 1e-12)));
    std::vector<double> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    if (upper)
        std::reverse(sorted.begin(), sorted.end());
    std::vector<double> weights(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const double s = scores[i];
        const auto tied = double(std::count(sorted.begin(), sorted.end(), s));
        const auto placesOfScore =
            double(std::count(sorted.begin(), sorted.begin() + qsizetype(size), s));
        weights[i] = placesOfScore / tied;
    }
    return weights;
}

double pearson(const std::vector<double>& x, const std::vector<double>& y) {
    const auto n = double(x.size());
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        mx += x[i] / n;
        my += y[i] / n;
    }
    double c = 0, vx = 0, vy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        c += (x[i] - mx) * (y[i] - my);
        vx += (x[i] - mx) * (x[i] - mx);
        vy += (y[i] - my) * (y[i] - my);
    }
    return vx > 1e-12 && vy > 1e-12 ? c / std::sqrt(vx * vy) : NAN;
}

Reference referenceOf(const Class& c, int question) {
    Reference r;
    std::vector<double> scores;
    for (const QList<Item>& items : c) {
        double right = 0;
        for (const Item& item : items)
            right += item.right ? 1 : 0;
        scores.push_back(items.isEmpty() ? 0 : right / double(items.size()));
    }
    std::vector<double> up(c.size(), 0), low(c.size(), 0);
    if (c.size() >= 2) {
        up = referenceWeights(scores, true);
        low = referenceWeights(scores, false);
    }
    double reached = 0, right = 0, upAll = 0, upRight = 0, lowAll = 0, lowRight = 0;
    std::array<double, 10> chosen{}, upChosen{}, lowChosen{};
    std::vector<double> x, y, seconds;
    QList<QList<int>> sets; // of those who reached it
    bool several = false;
    for (qsizetype i = 0; i < c.size(); ++i) {
        double total = 0;
        for (const Item& item : c[i])
            total += item.right ? 1 : 0;
        for (const Item& item : c[i]) {
            if (item.question != question)
                continue;
            ++r.asked;
            r.answers = std::max(r.answers, item.answers);
            several |= item.several;
            if (!reachedByDefinition(item, formatTwo(c))) {
                ++r.notReached;
                continue;
            }
            reached += 1;
            right += item.right;
            upAll += up[size_t(i)];
            lowAll += low[size_t(i)];
            upRight += item.right * up[size_t(i)];
            lowRight += item.right * low[size_t(i)];
            for (const int slot : chosenOf(item)) {
                chosen[size_t(slot)] += 1;
                upChosen[size_t(slot)] += up[size_t(i)];
                lowChosen[size_t(slot)] += low[size_t(i)];
            }
            sets << chosenOf(item);
            if (item.right)
                r.key = chosenOf(item);
            x.push_back(item.right);
            y.push_back(total - item.right);
            seconds.push_back(item.seconds);
        }
    }
    if (reached > 0) {
        r.facility = right / reached;
        for (size_t s = 0; s < size_t(r.answers); ++s)
            r.share[s] = chosen[s] / reached;
        if (several && right > 0)
            r.exactSet = double(sets.count(r.key)) / reached;
        std::sort(seconds.begin(), seconds.end());
        const size_t m = seconds.size() / 2;
        r.median = seconds.size() % 2 ? seconds[m] : (seconds[m - 1] + seconds[m]) / 2;
        r.correlation = pearson(x, y);
    }
    for (size_t s = 0; s < size_t(r.answers); ++s) {
        r.upper[s] = upAll > 0 ? upChosen[s] / upAll : NAN;
        r.lower[s] = lowAll > 0 ? lowChosen[s] / lowAll : NAN;
    }
    if (upAll > 1e-12 && lowAll > 1e-12)
        r.discrimination = upRight / upAll - lowRight / lowAll;
    return r;
}

void compareFigure(const std::optional<double>& got, double expected, const char* what) {
    QVERIFY2(got.has_value() == !std::isnan(expected), what);
    if (got)
        QVERIFY2(
            std::abs(*got - expected) < 1e-9,
            qPrintable(QStringLiteral("%1: %2, expected %3").arg(what).arg(*got).arg(expected)));
}

// A wrong answer, chosen by index so that classes vary.
Item wrong(int question, int i) {
    return {question, 1 + (i + question) % 3, false, double(5 + i % 4)};
}
Item rightAnswer(int question, int i) {
    return {question, 0, true, double(3 + (i * 7 + question) % 11)};
}

Class thirteenWithTiesAtTheEdge() {
    // Scores 5 4 4 4 3 3 3 3 2 2 1 1 0 of 5: the groups (4 each) end inside the ties.
    const QList<int> scores{5, 4, 4, 4, 3, 3, 3, 3, 2, 2, 1, 1, 0};
    Class c;
    for (qsizetype i = 0; i < scores.size(); ++i) {
        QList<Item> items;
        for (int q = 0; q < 5; ++q)
            items << ((q + int(i)) % 5 < scores[i] ? rightAnswer(q, int(i)) : wrong(q, int(i)));
        c << items;
    }
    return c;
}

Class timeOutInFixedOrder() {
    // Eight questions in file order; the slow ones never reach the last few.
    Class c;
    for (int i = 0; i < 12; ++i) {
        QList<Item> items;
        const int reached = 8 - i % 4;
        for (int q = 0; q < 8; ++q) {
            if (q >= reached)
                items << Item{q, -1, false, 0};
            else
                items << ((q * 3 + i) % 5 < 3 ? rightAnswer(q, i) : wrong(q, i));
        }
        c << items;
    }
    return c;
}

Class uniform(int attempts, bool right) {
    Class c;
    for (int i = 0; i < attempts; ++i)
        c << QList<Item>{right ? rightAnswer(0, i) : wrong(0, i),
                         right ? rightAnswer(1, i) : wrong(1, i)};
    return c;
}

Class wrongKeyTheUpperGroupPrefers() {
    // q0's key is slot 0, but the strong students take slot 2 (the true answer, marked
    // wrong); slot 3 nobody takes. q1 and q2 rank the class.
    Class c;
    for (int i = 0; i < 14; ++i) {
        const bool strong = i < 7;
        c << QList<Item>{strong ? Item{0, 2, false, 4} : Item{0, i % 2 ? 0 : 1, i % 2 == 1, 4},
                         strong ? rightAnswer(1, i) : wrong(1, i),
                         strong || i % 3 == 0 ? rightAnswer(2, i) : wrong(2, i)};
    }
    return c;
}

Class repeatsFromAPool() {
    // Questions 0..5 from a pool, four drawn each; omitted answers (shown, no slot).
    Class c;
    for (int i = 0; i < 16; ++i) {
        QList<Item> items;
        for (int k = 0; k < 4; ++k) {
            const int q = (i + k * 2) % 6;
            if ((i + q) % 7 == 0)
                items << Item{q, -1, false, 2.5};
            else
                items << ((i * q + k) % 3 ? rightAnswer(q, i) : wrong(q, i));
        }
        c << items;
    }
    return c;
}

Class shapedClass(int students, const QList<int>& answers, const QList<QList<int>>& keys,
                  quint32 seed) {
    // A class of questions of other shapes, the q-th of answers[q] answers and right
    // answers keys[q] (ascending): each student chooses the key more often the abler
    // they are, else a part of it, a wrong one beside it or a wrong one alone; some leave
    // a question, and the last is not reached by some.
    QRandomGenerator random(seed);
    Class c;
    for (int i = 0; i < students; ++i) {
        const int ability = int(random.bounded(4));
        QList<Item> items;
        for (int q = 0; q < answers.size(); ++q) {
            const QList<int>& key = keys[q];
            const bool several = key.size() > 1;
            Item item{q, -1, false, double(1 + random.bounded(30)), true, answers[q], several};
            const int roll = int(random.bounded(10));
            if (roll == 9 && q == answers.size() - 1) {
                item.shown = false;
                item.seconds = 0;
                items << item;
                continue;
            }
            QList<int> chosen;
            const int wrongAnswer = (key.last() + 1 + roll % 2) % answers[q];
            if (roll == 8)
                ; // left without an answer
            else if (roll < 2 + 2 * ability)
                chosen = key;
            else if (several)
                chosen = roll % 2 ? key.mid(1) : key + QList<int>{wrongAnswer};
            else
                chosen = {wrongAnswer};
            std::sort(chosen.begin(), chosen.end());
            chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
            item.right = chosen == key;
            if (several)
                item.chosen = chosen;
            else
                item.slot = chosen.value(0, -1);
            items << item;
        }
        c << items;
    }
    return c;
}

} // namespace

class ItemAnalysisTest : public QObject {
    Q_OBJECT

private slots:
    void figuresMatchTheHandTable_data();
    void figuresMatchTheHandTable();
    void testFiguresMatchTheHandTable();
    void figuresMatchTheReference_data();
    void figuresMatchTheReference();
    void notReachedIsApartFromWrong();
    void everyQuestionOfTheFileHasARow();
    void formatTwoTellsWhatWasShownAndTheFilesQuestions();
    void flagsNameTheAnswerNobodyChoseAndTheWrongKey();
    void severalRightAnswersByHand();
    void columnsHoldTheMostAnswers();
    void reliabilityNeedsTenAttemptsOfOneSet();
    void equalSharesGiveAnExactZero();
    void testsAreToldApartByNameAndDigest();
    void attemptChoices_data();
    void attemptChoices();
    void csvNumbersReadBackAsNumbers_data();
    void csvNumbersReadBackAsNumbers();
};

void ItemAnalysisTest::figuresMatchTheHandTable_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("asked");
    QTest::addColumn<double>("facility");
    QTest::addColumn<QVariant>("discrimination"); // invalid: none
    QTest::addColumn<QList<qint64>>("chosen");    // slots 0..3, then none
    QTest::addColumn<double>("median");
    QTest::addColumn<QString>("flag");

    QTest::newRow("q0") << 0 << 4 << 0.75 << QVariant(1 - 2.0 / 3) << QList<qint64>{0, 3, 0, 1, 0}
                        << 13.0 << "";
    QTest::newRow("q1") << 1 << 4 << 0.5 << QVariant(1 - 1.0 / 3) << QList<qint64>{1, 0, 2, 0, 1}
                        << 12.0 << "";
    QTest::newRow("q2 tells apart the wrong way")
        << 2 << 4 << 0.5 << QVariant(0 - 2.0 / 3) << QList<qint64>{2, 0, 0, 2, 0} << 7.0 << "key";
    QTest::newRow("q3 everybody asked gets it")
        << 3 << 2 << 1.0 << QVariant(0.0) << QList<qint64>{2, 0, 0, 0, 0} << 45.0 << "easy";
    QTest::newRow("q4 nobody gets it, upper group never asked")
        << 4 << 2 << 0.0 << QVariant() << QList<qint64>{0, 0, 1, 0, 1} << 6.0 << "hard";
}

void ItemAnalysisTest::figuresMatchTheHandTable() {
    QFETCH(int, question);
    QFETCH(int, asked);
    QFETCH(double, facility);
    QFETCH(QVariant, discrimination);
    QFETCH(QList<qint64>, chosen);
    QFETCH(double, median);
    QFETCH(QString, flag);

    const ItemAnalysis analysis = AnalyseItems(
        {blockOf(handTable())}, TakenTest().test + u'/' + TakenTest().sha256, AttemptChoice::All);
    QCOMPARE(analysis.counted, 4);
    QCOMPARE(analysis.interrupted, 1);
    QCOMPARE(analysis.questions.size(), 5);
    const QuestionFigures& f = analysis.questions[question];
    QCOMPARE(f.question, question);
    QCOMPARE(f.asked, asked);
    QCOMPARE(f.facility, facility);
    QCOMPARE(f.discrimination.has_value(), discrimination.isValid());
    if (f.discrimination)
        QVERIFY(qAbs(*f.discrimination - discrimination.toDouble()) < 1e-9);
    QCOMPARE(f.answerCount, 4);
    QList<qint64> counts;
    for (int slot = 0; slot < f.answerCount; ++slot)
        counts << f.answers[size_t(slot)].chosen;
    QCOMPARE(counts << f.unanswered, chosen);
    QCOMPARE(f.medianSeconds, median);
    QCOMPARE(f.tooHard(), flag == u"hard");
    QCOMPARE(f.tooEasy(), flag == u"easy");
    QCOMPARE(f.reviewKey(), flag == u"key");
}

void ItemAnalysisTest::testFiguresMatchTheHandTable() {
    Class c;
    for (const auto& row : ReliabilityTable) {
        QList<Item> items;
        for (int q = 0; q < 3; ++q)
            items << (row[q] ? rightAnswer(q, int(c.size())) : wrong(q, int(c.size())));
        c << items;
    }
    const QList<Attempt> attempts = attemptsOf(c);
    const ItemAnalysis analysis = AnalyseItems(allOf(attempts));
    const TestStatistics& s = analysis.test;
    QCOMPARE(*s.mean, 1.7);
    QCOMPARE(*s.median, 2.0);
    QVERIFY(qAbs(*s.standardDeviation - std::sqrt(12.1 / 9)) < 1e-12);
    QCOMPARE(s.noReliability, TestStatistics::NoReliability::None);
    QCOMPARE(s.reliabilityAttempts, 10);
    QCOMPARE(s.reliabilityQuestions, 3);
    const double kr20 = 1.5 * (1 - 0.69 / 1.21);
    QVERIFY(qAbs(*s.reliability - kr20) < 1e-12);
    QVERIFY(qAbs(*s.standardError - std::sqrt(12.1 / 9) * std::sqrt(1 - kr20)) < 1e-12);
    QVERIFY(qAbs(*analysis.questions[0].correlation - 20 / std::sqrt(1260.0)) < 1e-12);
    QVERIFY(qAbs(*analysis.questions[1].correlation - 14 / std::sqrt(24.0 * 69)) < 1e-12);
}

void ItemAnalysisTest::figuresMatchTheReference_data() {
    QTest::addColumn<Class>("c");
    QTest::newRow("thirteen, ties at the groups' edges") << thirteenWithTiesAtTheEdge();
    QTest::newRow("time-out in fixed order") << timeOutInFixedOrder();
    QTest::newRow("all right") << uniform(12, true);
    QTest::newRow("all wrong") << uniform(12, false);
    QTest::newRow("one attempt") << uniform(1, true);
    QTest::newRow("two attempts") << Class{{rightAnswer(0, 0), wrong(1, 0)},
                                           {wrong(0, 1), wrong(1, 1)}};
    QTest::newRow("a wrong key the upper group prefers") << wrongKeyTheUpperGroupPrefers();
    QTest::newRow("a pool, omitted answers") << repeatsFromAPool();
    QTest::newRow("true/false: two answers") << shapedClass(14, {2, 2, 2}, {{0}, {1}, {0}}, 2);
    QTest::newRow("five answers") << shapedClass(13, {5, 5, 5, 5}, {{4}, {0}, {2}, {1}}, 5);
    QTest::newRow("ten answers, some not reached")
        << shapedClass(15, {10, 10, 10}, {{9}, {3}, {0}}, 10);
    QTest::newRow("several right answers beside one right")
        << shapedClass(16, {5, 4, 10, 3}, {{0, 2}, {1}, {1, 4, 8}, {0, 1, 2}}, 26);
}

void ItemAnalysisTest::figuresMatchTheReference() {
    QFETCH(Class, c);
    const QList<Attempt> attempts = attemptsOf(c);
    const ItemAnalysis analysis = AnalyseItems(allOf(attempts));
    QVERIFY(!analysis.questions.isEmpty());
    for (const QuestionFigures& f : analysis.questions) {
        const Reference r = referenceOf(c, f.question);
        const QByteArray at = "q" + QByteArray::number(f.question);
        QCOMPARE(f.asked, r.asked);
        QCOMPARE(f.notReached, r.notReached);
        compareFigure(f.facility, r.facility, at + " facility");
        compareFigure(f.discrimination, r.discrimination, at + " discrimination");
        compareFigure(f.correlation, r.correlation, at + " correlation");
        compareFigure(f.medianSeconds, r.median, at + " median");
        compareFigure(f.exactSet, r.exactSet, at + " exact set");
        QCOMPARE(f.answerCount, r.answers);
        QCOMPARE(f.key.indexes(), r.key);
        for (size_t s = 0; s < size_t(r.answers); ++s) {
            compareFigure(f.answers[s].share, r.share[s], at + " share");
            compareFigure(f.answers[s].upperShare, r.upper[s], at + " upper share");
            compareFigure(f.answers[s].lowerShare, r.lower[s], at + " lower share");
        }
    }
}

void ItemAnalysisTest::notReachedIsApartFromWrong() {
    // The last question, reached by a third: right among those who reached it.
    const Class c = timeOutInFixedOrder();
    const QList<Attempt> attempts = attemptsOf(c);
    const ItemAnalysis analysis = AnalyseItems(allOf(attempts));
    const QuestionFigures& last = analysis.questions.last();
    QCOMPARE(last.asked, 12);
    QCOMPARE(last.notReached, 9);
    QCOMPARE(last.reached(), 3);
    QCOMPARE(last.unanswered, 0);
    QCOMPARE(*last.facility, double(last.right) / 3);
    QCOMPARE(analysis.test.notReached, 9);
    QCOMPARE(analysis.test.noReliability, TestStatistics::NoReliability::TooFewAttempts);
    QCOMPARE(analysis.test.reliabilityAttempts, 3);

    // An omitted answer (shown, left) stays wrong.
    const ItemAnalysis omitted = AnalyseItems(allOf(attemptsOf(
        {{{0, -1, false, 3.0}}, {{0, -1, false, 0.1}}, {{0, 0, true, 2}}, {{0, -1, false, 0}}})));
    QCOMPARE(omitted.questions[0].notReached, 1);
    QCOMPARE(omitted.questions[0].unanswered, 2);
    QCOMPARE(*omitted.questions[0].facility, 1.0 / 3);
}

void ItemAnalysisTest::everyQuestionOfTheFileHasARow() {
    const QList<Attempt> attempts = attemptsOf(repeatsFromAPool());
    const ItemAnalysis analysis = AnalyseItems(allOf(attempts), 8);
    QCOMPARE(analysis.questions.size(), 8);
    for (int q = 0; q < 8; ++q)
        QCOMPARE(analysis.questions[q].question, q);
    const QuestionFigures& never = analysis.questions[7];
    QVERIFY(never.neverAsked());
    QVERIFY(!never.facility && !never.discrimination && !never.correlation);
    QCOMPARE(ItemFlagsText(never), QStringLiteral("не задан"));
    QVERIFY(!analysis.questions[0].neverAsked());
}

void ItemAnalysisTest::formatTwoTellsWhatWasShownAndTheFilesQuestions() {
    // Shown for no time and left is omitted (format 1 would guess not reached); not
    // shown is not reached whatever the time says.
    TakenTest line =
        student(QStringLiteral("Анна"), {{0, -1, false, 0, true}, {1, -1, false, 0.3, false}});
    line.version = 2;
    line.fileQuestions = 4;
    const QList<Attempt> attempts{attemptOf(line)};
    const QList<TestSeen> tests = TestsSeen({blockOf(attempts)});
    QCOMPARE(tests[0].fileQuestions, 4);
    const ItemAnalysis analysis = AnalyseItems({blockOf(attempts)}, tests[0].key(),
                                               AttemptChoice::All, tests[0].fileQuestions);
    QCOMPARE(analysis.questions.size(), 4);
    QCOMPARE(analysis.questions[0].unanswered, 1);
    QCOMPARE(analysis.questions[0].notReached, 0);
    QCOMPARE(analysis.questions[1].notReached, 1);
    QVERIFY(analysis.questions[2].neverAsked() && analysis.questions[3].neverAsked());
}

void ItemAnalysisTest::flagsNameTheAnswerNobodyChoseAndTheWrongKey() {
    const QList<Attempt> attempts = attemptsOf(wrongKeyTheUpperGroupPrefers());
    const ItemAnalysis analysis = AnalyseItems(allOf(attempts));
    const QuestionFigures& q0 = analysis.questions[0];
    QCOMPARE(q0.key, AnswerIndexes::of(0));
    QVERIFY(q0.upperPrefers(2));
    QVERIFY(!q0.upperPrefers(1));
    QVERIFY(q0.nobodyChose(3));
    QVERIFY(!q0.nobodyChose(2));
    QVERIFY(q0.reviewKey());
    const QString flags = ItemFlagsText(q0);
    QVERIFY2(flags.contains(u"ответ 3 верхняя группа выбирает чаще верного") &&
                 flags.contains(u"ответ 4 никто не выбрал") && flags.contains(u"проверьте ключ"),
             qPrintable(flags));
}

// q0 has four answers, 1 and 3 right; q1 ten answers, q2 two.
Class severalAndOtherShapes() {
    const auto several = [](const QList<int>& chosen, bool right) {
        return Item{0, -1, right, 5, true, 4, true, chosen};
    };
    return {{several({0, 2}, true), {1, 9, true, 3, true, 10}, {2, 0, true, 2, true, 2}},
            {several({2, 0}, true), {1, 9, true, 3, true, 10}, {2, 1, false, 2, true, 2}},
            {several({0}, false), {1, 4, false, 3, true, 10}, {2, 0, true, 2, true, 2}},
            {several({0, 1, 2}, false), {1, -1, false, 3, true, 10}, {2, 1, false, 2, true, 2}},
            {several({}, false), {1, 9, false, 0, false, 10}, {2, 1, false, 2, true, 2}}};
}

void ItemAnalysisTest::severalRightAnswersByHand() {
    // Each answer chosen counts for it; right only with exactly 1 and 3; the key is what
    // the right ones chose, whatever order their lines list it in.
    const QList<Attempt> attempts = attemptsOf(severalAndOtherShapes());
    const QuestionFigures q0 = AnalyseItems(allOf(attempts)).questions[0];
    QVERIFY(q0.several);
    QCOMPARE(q0.answerCount, 4);
    QCOMPARE(q0.key.indexes(), (QList<int>{0, 2}));
    QList<qint64> counts;
    for (int slot = 0; slot < 4; ++slot)
        counts << q0.answers[size_t(slot)].chosen;
    QCOMPARE(counts, (QList<qint64>{4, 1, 3, 0}));
    QCOMPARE(q0.unanswered, 1);
    QCOMPARE(*q0.facility, 0.4);
    QCOMPARE(*q0.exactSet, 0.4);
    QCOMPARE(ItemCell(q0, KeyColumn, {}, {}), QStringLiteral("1+3"));
    QVERIFY(ItemFlagsText(q0).contains(u"ответ 4 никто не выбрал"));
    // One right answer: no exact-set rate, the key is the one answer.
    const QuestionFigures q2 = AnalyseItems(allOf(attempts)).questions[2];
    QVERIFY(!q2.several && !q2.exactSet);
    QCOMPARE(ItemCell(q2, KeyColumn, {}, {}), QStringLiteral("1"));
    // The student's answers list every answer chosen.
    QCOMPARE(AnswerRows(attempts[3], {})[0][2], QStringLiteral("1\n2\n3"));
}

void ItemAnalysisTest::columnsHoldTheMostAnswers() {
    constexpr int testHeaderColumns = 11; // the test's figures that lead each row
    const QList<Attempt> attempts = attemptsOf(severalAndOtherShapes());
    const TestItems test{
        {QStringLiteral("shapes.qva"), QString(64, u'a'), 5}, AnalyseItems(allOf(attempts)), {}};
    const ItemColumns columns = ItemColumns::of({test});
    QCOMPARE(columns.answers, 10);
    const QStringList header = ItemsHeader(columns);
    QCOMPARE(header.size(), columns.count());
    QCOMPARE(header[FirstSlotColumn + 9], QStringLiteral("Ответ 10"));
    QCOMPARE(header.last(), QStringLiteral("Ответ 10: нижние"));
    const QList<QuestionFigures>& q = test.analysis.questions;
    QCOMPARE(ItemCell(q[1], FirstSlotColumn + 9, {}, columns), QStringLiteral("2"));
    // An answer a question does not have is empty, not a count of none.
    QCOMPARE(ItemCell(q[2], FirstSlotColumn + 2, {}, columns), QString());
    QCOMPARE(ItemCell(q[2], columns.firstShare() + 3 * 2, {}, columns), QString());
    QCOMPARE(ItemCell(q[2], columns.firstShare() + 1 * 3, {}, columns), QStringLiteral("0.60"));
    // The CSV has the same columns in every row; the page one row per answer a question has.
    const QList<QByteArray> rows = ItemsCsvBytes({test}, QLocale::c()).split('\n');
    QCOMPARE(rows.size(), 5);         // the header, three questions, the end
    for (qsizetype r = 1; r < 4; ++r) // no text of these rows holds a comma
        QCOMPARE(rows[r].count(','), qsizetype(testHeaderColumns + columns.count() - 1));
    const QString page = ItemsReportHtml(test, {});
    QCOMPARE(page.count(u"<tr>"), 1 + 3 + 1 + 4 + 10 + 2);
    // A test of four answers keeps the columns it always had.
    QCOMPARE(ItemColumns::of({}).answers, 4);
}

void ItemAnalysisTest::reliabilityNeedsTenAttemptsOfOneSet() {
    // Nine of one set and five of another: too few; a tenth of the first makes it.
    Class c;
    for (int i = 0; i < 9; ++i)
        c << QList<Item>{i % 2 ? rightAnswer(0, i) : wrong(0, i),
                         i % 3 ? rightAnswer(1, i) : wrong(1, i)};
    for (int i = 0; i < 5; ++i)
        c << QList<Item>{rightAnswer(2, i), wrong(1, i)};
    const QList<Attempt> nine = attemptsOf(c);
    QCOMPARE(AnalyseItems(allOf(nine)).test.reliabilityAttempts, 9);
    QVERIFY(!AnalyseItems(allOf(nine)).test.reliability);
    c << QList<Item>{rightAnswer(1, 9), rightAnswer(0, 9)}; // the same set, another order
    const QList<Attempt> ten = attemptsOf(c);
    const TestStatistics s = AnalyseItems(allOf(ten)).test;
    QCOMPARE(s.reliabilityAttempts, 10);
    QVERIFY(s.reliability.has_value());
    QVERIFY(TestStatisticsText(s).contains(u"по 10 попыткам"));
    QVERIFY(TestStatisticsText(AnalyseItems(allOf(nine)).test).contains(u"а их 9"));
}

void ItemAnalysisTest::equalSharesGiveAnExactZero() {
    // Random classes of 20 to 30 with few questions, so that shares tie often; where the
    // groups' shares are equal as fractions, the figure is 0 exactly and never flagged.
    QRandomGenerator random(27);
    int zeros = 0;
    for (int round = 0; round < 300; ++round) {
        const int n = 20 + int(random.bounded(11));
        Class c;
        for (int i = 0; i < n; ++i) {
            QList<Item> items;
            // An easy question beside two even ones: both groups often all right.
            for (int q = 0; q < 3; ++q)
                items << (random.bounded(10) < (q == 0 ? 9 : 5) ? rightAnswer(q, i) : wrong(q, i));
            c << items;
        }
        const QList<Attempt> attempts = attemptsOf(c);
        const ItemAnalysis analysis = AnalyseItems(allOf(attempts));
        for (const QuestionFigures& f : analysis.questions) {
            const Reference r = referenceOf(c, f.question);
            if (std::abs(r.discrimination) > 1e-9)
                continue;
            ++zeros;
            QCOMPARE(*f.discrimination, 0.0);
            QVERIFY(!std::signbit(*f.discrimination));
            QVERIFY(!f.reviewKey());
            QCOMPARE(ItemCell(f, DiscriminationColumn, {}, {}, QLocale::c()),
                     QStringLiteral("0.00"));
        }
    }
    QVERIFY2(zeros > 10, "the classes give too few exact zeros to show anything");
}

void ItemAnalysisTest::testsAreToldApartByNameAndDigest() {
    TakenTest renamed = student(QStringLiteral("Илья"), {{0, 0, true, 1}});
    renamed.test = QStringLiteral("history.qva");
    QList<Attempt> attempts = handTable();
    attempts.append(attemptOf(renamed));
    const QList<TestSeen> tests = TestsSeen({blockOf(attempts)});
    QCOMPARE(tests.size(), 3);
    QCOMPARE(tests[0].test, QStringLiteral("geography.qva"));
    QCOMPARE(tests[0].sha256, QString(64, u'a'));
    QCOMPARE(tests[0].attempts, 5); // the interrupted one too
    QCOMPARE(tests[1].sha256, QString(64, u'b'));
    QCOMPARE(tests[2].test, QStringLiteral("history.qva"));

    const ItemAnalysis other =
        AnalyseItems({blockOf(attempts)}, tests[1].key(), AttemptChoice::All);
    QCOMPARE(other.counted, 1);
    QCOMPARE(other.questions.size(), 1);
    QCOMPARE(other.questions[0].answers[3].chosen, 1);
}

void ItemAnalysisTest::attemptChoices_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<int>>("rightCounts"); // of the attempts counted, in the order read

    QTest::newRow("all") << int(AttemptChoice::All) << QList<int>{2, 2, 1, 0};
    QTest::newRow("first") << int(AttemptChoice::First) << QList<int>{2, 0};
    QTest::newRow("last") << int(AttemptChoice::Last) << QList<int>{1, 0};
    QTest::newRow("best: of equal ones the later") << int(AttemptChoice::Best) << QList<int>{2, 0};
}

void ItemAnalysisTest::attemptChoices() {
    QFETCH(int, choice);
    QFETCH(QList<int>, rightCounts);
    // One student spelt three ways, and another; a student's interrupted attempt, the
    // latest of all, is never taken as the last; Дина has only an interrupted one.
    const QDate day(2026, 12, 22);
    const auto anna = [](const QString& first, const QString& surname, const QString& group,
                         int right) {
        TakenTest t = student(first, {{0, 0, right >= 1, 1}, {1, 0, right >= 2, 1}});
        t.surname = surname;
        t.group = group;
        return t;
    };
    TakenTest interrupted =
        anna(QStringLiteral("Анна"), QStringLiteral("Петрова"), QStringLiteral("9Б"), 2);
    interrupted.end = QStringLiteral("interrupted");
    TakenTest dina = anna(QStringLiteral("Дина"), QStringLiteral("Ли"), QStringLiteral("9Б"), 1);
    dina.end = QStringLiteral("interrupted");
    const QList<Attempt> attempts{
        attemptOf(anna(QStringLiteral("Анна"), QStringLiteral("Петрова"), QStringLiteral("9Б"), 2),
                  QDateTime(day, QTime(10, 0), Qt::UTC)),
        attemptOf(anna(QStringLiteral("АННА"), QStringLiteral("ПЕТРОВА"), QStringLiteral("9Б"), 2),
                  QDateTime(day, QTime(9, 0), Qt::UTC)),
        attemptOf(
            anna(QStringLiteral("анна"), QStringLiteral(" петрова"), QStringLiteral("9 б"), 1),
            QDateTime(day, QTime(11, 0), Qt::UTC)),
        attemptOf(anna(QStringLiteral("Борис"), QStringLiteral("Ли"), QStringLiteral("9Б"), 0),
                  QDateTime(day, QTime(8, 0), Qt::UTC)),
        attemptOf(interrupted, QDateTime(day, QTime(12, 0), Qt::UTC)),
        attemptOf(dina, QDateTime(day, QTime(12, 0), Qt::UTC)),
    };
    const ChosenAttempts chosen = ChooseAttempts({blockOf(attempts)}, {}, AttemptChoice(choice));
    QCOMPARE(chosen.interrupted, 2);
    QList<int> counts;
    for (const Attempt* attempt : chosen.counted)
        counts << attempt->right;
    QCOMPARE(counts, rightCounts);
    if (AttemptChoice(choice) == AttemptChoice::Best)
        QCOMPARE(chosen.counted[0]->when().time(), QTime(10, 0));
    if (AttemptChoice(choice) == AttemptChoice::First)
        QCOMPARE(chosen.counted[0]->when().time(), QTime(9, 0));
    if (AttemptChoice(choice) == AttemptChoice::All) {
        QVERIFY(chosen.onlyInterrupted.isEmpty());
    } else {
        QCOMPARE(chosen.onlyInterrupted.size(), 1);
        QCOMPARE(chosen.onlyInterrupted[0]->student->firstName, QStringLiteral("Дина"));
    }
}

void ItemAnalysisTest::csvNumbersReadBackAsNumbers_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::newRow("Russian: ; and a decimal comma") << "ru_RU"
                                                    << ";";
    QTest::newRow("English: , and a decimal point") << "en_US"
                                                    << ",";
}

void ItemAnalysisTest::csvNumbersReadBackAsNumbers() {
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    const QList<Attempt> attempts = attemptsOf(wrongKeyTheUpperGroupPrefers());
    TestItems test{{QStringLiteral("=geography.qva"), QString(64, u'a'), 14},
                   AnalyseItems(allOf(attempts)),
                   {}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("items.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ItemsCsvBytes({test}, QLocale(locale)));
    file.close();
    // Python's csv module reads the rows; each number cell must read as a number once
    // its decimal sign is the point (locale.atof's work), the texts stay texts.
    const QString script = QStringLiteral(QVA_TEST_DATA "/items-csv-numbers.py");
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {script, path, separator, QString(QLocale(locale).decimalPoint())});
    QVERIFY(python.waitForFinished(20000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QStringList lines =
        QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u'\n');
    QCOMPARE(lines.size(), 3);
    const QuestionFigures& q0 = test.analysis.questions[0];
    const QStringList q0Cells = lines[0].split(u' ');
    QCOMPARE(q0Cells[0], QStringLiteral("1"));
    QCOMPARE(q0Cells[1].toDouble(), RoundedFigure(*q0.discrimination, 2)); // negative: a number
    QVERIFY(q0Cells[1].toDouble() < 0);
    QCOMPARE(q0Cells[2].toDouble(), RoundedFigure(*q0.facility, 2));
    QCOMPARE(q0Cells[4].toDouble(), RoundedFigure(*q0.answers[2].upperShare, 2));
    QCOMPARE(q0Cells[5], QStringLiteral("14"));
}

QTEST_GUILESS_MAIN(ItemAnalysisTest)
#include "tst_itemanalysis.moc"
