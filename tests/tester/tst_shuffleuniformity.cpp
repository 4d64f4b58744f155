// The test options' draws are uniform: over many seeds every question reaches every
// place of a shuffled test, every question is drawn as often as any other, and every
// order of a question's answers occurs about as often as any other. A shuffle that
// never leaves a question in place, or favours some orders, is seen here; each seed
// gives the same plan on every run, so the counts are the same on every run too.

#include "questionsets.h"
#include "testplan.h"

#include <QHash>
#include <QTest>
#include <cmath>

using Settings::TestOptions;
using Tester::PlanTest;
using Tester::TestPlan;

Q_DECLARE_METATYPE(TestOptions)

namespace {

constexpr int seeds = 24'000;

// Whether a count of draws that each fall in with the given chance is within five
// standard deviations of what that chance leads to expect.
bool likeItsChance(int count, double chance) {
    const double expected = seeds * chance;
    return std::abs(count - expected) <= 5 * std::sqrt(expected * (1 - chance));
}

QString countsText(const QList<int>& counts) {
    QStringList shown;
    for (const int count : counts)
        shown << QString::number(count);
    return shown.join(u' ');
}

} // namespace

class ShuffleUniformityTest : public QObject {
    Q_OBJECT

private slots:
    void everyQuestionReachesEveryPlace_data();
    void everyQuestionReachesEveryPlace();
    void everyOrderOfTheAnswersOccurs();
    void everyAnswerReachesEveryPlace_data();
    void everyAnswerReachesEveryPlace();
};

void ShuffleUniformityTest::everyQuestionReachesEveryPlace_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<TestOptions>("options");
    QTest::newRow("4 shuffled") << 4 << TestOptions{true, false, 0, 0, {}};
    QTest::newRow("7 shuffled") << 7 << TestOptions{true, false, 0, 0, {}};
    QTest::newRow("3 drawn of 6, shuffled") << 6 << TestOptions{true, false, 3, 0, {}};
    QTest::newRow("3 drawn of 6, the file's order") << 6 << TestOptions{false, false, 3, 0, {}};
}

void ShuffleUniformityTest::everyQuestionReachesEveryPlace() {
    QFETCH(int, questions);
    QFETCH(TestOptions, options);
    const auto test = TesterTest::setOf(questions);
    const qsizetype asked = Tester::QuestionsAsked(questions, options);
    // places[q][p]: how often question q was asked at place p; drawn[q]: asked at all.
    QList<QList<int>> places(questions, QList<int>(asked));
    QList<int> drawn(questions);
    for (quint32 seed = 1; seed <= seeds; ++seed) {
        QRandomGenerator random(seed);
        const TestPlan plan = PlanTest(test, options, random);
        for (qsizetype place = 0; place < plan.order.size(); ++place) {
            ++places[plan.order[place]][place];
            ++drawn[plan.order[place]];
        }
    }
    for (int question = 0; question < questions; ++question) {
        QVERIFY2(likeItsChance(drawn[question], double(asked) / questions),
                 qPrintable(countsText(drawn)));
        if (!options.shuffleQuestions)
            continue;
        for (qsizetype place = 0; place < asked; ++place) {
            QVERIFY2(likeItsChance(places[question][place], 1.0 / questions),
                     qPrintable(QStringLiteral("question %1 at each place: %2")
                                    .arg(question)
                                    .arg(countsText(places[question]))));
        }
    }
}

void ShuffleUniformityTest::everyOrderOfTheAnswersOccurs() {
    const auto test = TesterTest::setOf(1);
    QHash<QList<int>, int> orders;
    for (quint32 seed = 1; seed <= seeds; ++seed) {
        QRandomGenerator random(seed);
        const TestPlan plan = PlanTest(test, {false, true, 0, 0, {}}, random);
        const auto& order = plan.answerOrders.at(0);
        ++orders[QList<int>(order.begin(), order.end())];
    }
    QCOMPARE(orders.size(), 24); // 4! orders of four answers
    for (auto it = orders.cbegin(); it != orders.cend(); ++it)
        QVERIFY2(likeItsChance(it.value(), 1.0 / 24), qPrintable(countsText(it.key())));
}

void ShuffleUniformityTest::everyAnswerReachesEveryPlace_data() {
    QTest::addColumn<int>("answers");
    for (const int answers : {2, 3, 5, 10})
        QTest::addRow("%d answers", answers) << answers;
}

void ShuffleUniformityTest::everyAnswerReachesEveryPlace() {
    QFETCH(int, answers);
    Question question;
    question.text = QStringLiteral("Вопрос");
    question.answers = QStringList(answers, QStringLiteral("Ответ"));
    question.rightAnswers.insert(0);
    const Test test{{question}, {}};
    QList<QList<int>> places(answers, QList<int>(answers)); // [answer][place]
    for (quint32 seed = 1; seed <= seeds; ++seed) {
        QRandomGenerator random(seed);
        const TestPlan plan = PlanTest(test, {false, true, 0, 0, {}}, random);
        const auto& order = plan.answerOrders.at(0);
        QCOMPARE(order.size(), answers);
        for (int place = 0; place < answers; ++place)
            ++places[order[place]][place];
    }
    for (int answer = 0; answer < answers; ++answer) {
        for (int place = 0; place < answers; ++place)
            QVERIFY2(likeItsChance(places[answer][place], 1.0 / answers),
                     qPrintable(countsText(places[answer])));
    }
}

QTEST_GUILESS_MAIN(ShuffleUniformityTest)
#include "tst_shuffleuniformity.moc"
