// Item analysis against a table computed by hand, and the attempts each choice counts.

#include "detailslines.h"
#include "itemanalysis.h"

#include <QTest>

using namespace Results;
using DetailsLines::Item;
using DetailsLines::TakenTest;

namespace {

Attempt attemptOf(const TakenTest& test, const QDateTime& when = {}) {
    const std::optional<AnswerDetails> details = ParseDetailsLine(DetailsLines::detailsLine(test));
    if (!details)
        qFatal("fixture details line does not read");
    return Attempt{*details, QStringLiteral("pc01.txt"), 0, when};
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

} // namespace

class ItemAnalysisTest : public QObject {
    Q_OBJECT

private slots:
    void figuresMatchTheHandTable_data();
    void figuresMatchTheHandTable();
    void testsAreToldApartByNameAndDigest();
    void smallAndTiedGroups_data();
    void smallAndTiedGroups();
    void attemptChoices_data();
    void attemptChoices();
};

void ItemAnalysisTest::figuresMatchTheHandTable_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("asked");
    QTest::addColumn<double>("facility");
    QTest::addColumn<QVariant>("discrimination"); // invalid: none
    QTest::addColumn<QList<qint64>>("chosen");    // slots 0..3, then none
    QTest::addColumn<double>("median");
    QTest::addColumn<QString>("flags");

    QTest::newRow("q0") << 0 << 4 << 0.75 << QVariant(1 - 2.0 / 3) << QList<qint64>{0, 3, 0, 1, 0}
                        << 13.0 << "";
    QTest::newRow("q1") << 1 << 4 << 0.5 << QVariant(1 - 1.0 / 3) << QList<qint64>{1, 0, 2, 0, 1}
                        << 12.0 << "";
    QTest::newRow("q2 tells apart the wrong way")
        << 2 << 4 << 0.5 << QVariant(0 - 2.0 / 3) << QList<qint64>{2, 0, 0, 2, 0} << 7.0
        << "negative";
    QTest::newRow("q3 everybody asked gets it")
        << 3 << 2 << 1.0 << QVariant(0.0) << QList<qint64>{2, 0, 0, 0, 0} << 45.0 << "everybody";
    QTest::newRow("q4 nobody gets it, upper group never asked")
        << 4 << 2 << 0.0 << QVariant() << QList<qint64>{0, 0, 1, 0, 1} << 6.0 << "nobody";
}

void ItemAnalysisTest::figuresMatchTheHandTable() {
    QFETCH(int, question);
    QFETCH(int, asked);
    QFETCH(double, facility);
    QFETCH(QVariant, discrimination);
    QFETCH(QList<qint64>, chosen);
    QFETCH(double, median);
    QFETCH(QString, flags);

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
    QCOMPARE((QList<qint64>{f.chosen[0], f.chosen[1], f.chosen[2], f.chosen[3], f.unanswered}),
             chosen);
    QCOMPARE(f.medianSeconds, median);
    QCOMPARE(f.nobodyRight(), flags == u"nobody");
    QCOMPARE(f.everybodyRight(), flags == u"everybody");
    QCOMPARE(f.negativeDiscrimination(), flags == u"negative");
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
    QCOMPARE(other.questions[0].chosen[3], 1);
}

void ItemAnalysisTest::smallAndTiedGroups_data() {
    QTest::addColumn<QList<bool>>("rightOfEach"); // one question, one attempt each
    QTest::addColumn<QVariant>("discrimination");

    QTest::newRow("one attempt has none") << QList<bool>{true} << QVariant();
    QTest::newRow("two: one in each group") << QList<bool>{true, false} << QVariant(1.0);
    QTest::newRow("all tied: the groups share them, no difference")
        << QList<bool>{true, true, true} << QVariant(0.0);
}

void ItemAnalysisTest::smallAndTiedGroups() {
    QFETCH(QList<bool>, rightOfEach);
    QFETCH(QVariant, discrimination);
    QList<Attempt> attempts;
    for (const bool right : rightOfEach)
        attempts.append(attemptOf(student(QStringLiteral("Анна") + QString::number(attempts.size()),
                                          {{0, right ? 0 : 1, right, 1}})));
    const ItemAnalysis analysis = AnalyseItems({blockOf(attempts)}, {}, AttemptChoice::All);
    const std::optional<double> d = analysis.questions.at(0).discrimination;
    QCOMPARE(d.has_value(), discrimination.isValid());
    if (d)
        QCOMPARE(*d, discrimination.toDouble());
}

void ItemAnalysisTest::attemptChoices_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<int>>("rightCounts"); // of the attempts counted, in the order read

    QTest::newRow("all") << int(AttemptChoice::All) << QList<int>{2, 2, 1, 0};
    QTest::newRow("last") << int(AttemptChoice::Last) << QList<int>{1, 0};
    QTest::newRow("best: of equal ones the later") << int(AttemptChoice::Best) << QList<int>{2, 0};
}

void ItemAnalysisTest::attemptChoices() {
    QFETCH(int, choice);
    QFETCH(QList<int>, rightCounts);
    // One student spelt three ways, and another; a student's interrupted attempt, the
    // latest of all, is never taken as the last.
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
    const QList<Attempt> attempts{
        attemptOf(anna(QStringLiteral("АННА"), QStringLiteral("ПЕТРОВА"), QStringLiteral("9Б"), 2),
                  QDateTime(day, QTime(9, 0), Qt::UTC)),
        attemptOf(anna(QStringLiteral("Анна"), QStringLiteral("Петрова"), QStringLiteral("9Б"), 2),
                  QDateTime(day, QTime(10, 0), Qt::UTC)),
        attemptOf(
            anna(QStringLiteral("анна"), QStringLiteral(" петрова"), QStringLiteral("9 б"), 1),
            QDateTime(day, QTime(11, 0), Qt::UTC)),
        attemptOf(anna(QStringLiteral("Борис"), QStringLiteral("Ли"), QStringLiteral("9Б"), 0),
                  QDateTime(day, QTime(8, 0), Qt::UTC)),
        attemptOf(interrupted, QDateTime(day, QTime(12, 0), Qt::UTC)),
    };
    const ChosenAttempts chosen = ChooseAttempts({blockOf(attempts)}, {}, AttemptChoice(choice));
    QCOMPARE(chosen.interrupted, 1);
    QList<int> counts;
    for (const Attempt* attempt : chosen.counted)
        counts << attempt->details.right;
    QCOMPARE(counts, rightCounts);
    if (AttemptChoice(choice) == AttemptChoice::Best)
        QCOMPARE(chosen.counted[0]->when.time(), QTime(10, 0));
}

QTEST_GUILESS_MAIN(ItemAnalysisTest)
#include "tst_itemanalysis.moc"
