// How a stored right answer picks its option: the number the text begins with, halves
// rounded to even, and only 0 to 3 select anything.

#include "rightanswer.h"

#include <QTest>
#include <clocale>

// Feeds stored right answer texts to the two functions that interpret them, one giving the leading
// number and the other the option it selects. Each row states both results, so a failure shows
// whether the parsing or the rounding went astray.
class RightAnswerSlotTest : public QObject {
    Q_OBJECT

private slots:
    void leadingNumberPicksTheSlot_data();
    void leadingNumberPicksTheSlot();
};

void RightAnswerSlotTest::leadingNumberPicksTheSlot_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("slot"); // -1: none
    QTest::newRow("digit") << "2" << 2.0 << 2;
    QTest::newRow("empty") << "" << 0.0 << 0;
    QTest::newRow("blank, as Add stores it") << " " << 0.0 << 0;
    QTest::newRow("letters") << "abc" << 0.0 << 0;
    QTest::newRow("digit then letters") << "2x" << 2.0 << 2;
    // Blanks are skipped even between digits, so this reads as 12, which is beyond 3 and selects
    // nothing.
    QTest::newRow("blanks around and inside") << " 1 2 " << 12.0 << -1;
    QTest::newRow("plus sign") << "+3" << 3.0 << 3;
    QTest::newRow("minus sign") << "-1" << -1.0 << -1;
    // Rounds to zero, so a negative number can still select the first option.
    QTest::newRow("minus zero half") << "-0.5" << -0.5 << 0;
    QTest::newRow("2.5 halves to 2") << "2.5" << 2.5 << 2;
    QTest::newRow("0.5 halves to 0") << "0.5" << 0.5 << 0;
    // The even neighbour of 3.5 is 4, just out of range, whereas 2.5 above goes down to 2.
    QTest::newRow("3.5 halves to 4") << "3.5" << 3.5 << -1;
    QTest::newRow("2.51 rounds up") << "2.51" << 2.51 << 3;
    QTest::newRow("fraction without integer part") << ".9" << 0.9 << 1;
    QTest::newRow("lone point") << "." << 0.0 << 0;
    QTest::newRow("exponent") << "1e1" << 10.0 << -1;
    QTest::newRow("negative exponent") << "30e-1" << 3.0 << 3;
    QTest::newRow("D exponent") << "2D0" << 2.0 << 2;
    QTest::newRow("exponent without digits") << "2e" << 2.0 << 2;
    QTest::newRow("overflow") << "1e999" << HUGE_VAL << -1;
    QTest::newRow("underflow") << "1e-999" << 0.0 << 0;
    QTest::newRow("comma is no decimal point") << "1,9" << 1.0 << 1;
}

void RightAnswerSlotTest::leadingNumberPicksTheSlot() {
    QFETCH(QString, stored);
    QFETCH(double, number);
    QFETCH(int, slot);
    QCOMPARE(Editor::LeadingNumber(stored), number);
    // No selection comes back as an empty optional; -1 can stand for it because real slots are 0
    // to 3.
    QCOMPARE(Editor::RightAnswerSlot(stored).value_or(-1), slot);
}

QTEST_APPLESS_MAIN(RightAnswerSlotTest)
#include "tst_rightanswerslot.moc"
