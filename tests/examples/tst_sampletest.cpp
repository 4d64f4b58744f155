// The sample test that the README's first command starts QVA on.

#include "public.h"
#include "textcodec.h"

#include <QFile>
#include <QSet>
#include <QTest>

class SampleTestTest : public QObject {
    Q_OBJECT

private slots:
    void qvaAcceptsTheSample();
    void sampleIsReadableByTheWindowsTools();
};

void SampleTestTest::qvaAcceptsTheSample() {
    namespace Public = Tester::Public;
    QCOMPARE(Public::LoadQuestions(QVA_SAMPLE_TEST), Public::LoadResult::Accepted);
    const QuestionSet& set = Public::Questions;
    QCOMPARE(set.size(), 12);
    QSet<QString> rightSlots;
    for (qsizetype i = 0; i < set.size(); ++i) {
        QSet<QString> answers;
        for (int slot = 0; slot < 4; ++slot) {
            QVERIFY(!set.answers(slot).at(i).isEmpty());
            answers.insert(set.answers(slot).at(i));
        }
        QCOMPARE(answers.size(), 4);
        rightSlots.insert(set.RightAnswers.at(i));
    }
    QCOMPARE(rightSlots.size(), 4); // the right answer is not always in the same place
}

void SampleTestTest::sampleIsReadableByTheWindowsTools() {
    QFile file(QVA_SAMPLE_TEST);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!TextCodec::isValidUtf8(bytes)); // Windows-1251, as the texts all fit it
    QVERIFY(bytes.contains("\r\n"));
    QVERIFY(!bytes.contains("\n\n"));
}

QTEST_GUILESS_MAIN(SampleTestTest)
#include "tst_sampletest.moc"
