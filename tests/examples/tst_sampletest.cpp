// The sample test that the README's first command starts QVA on.

#include "testfile.h"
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
    const Tester::LoadedTest loaded = Tester::LoadQuestions(QVA_SAMPLE_TEST);
    QCOMPARE(loaded.result, Tester::LoadResult::Accepted);
    QCOMPARE(loaded.test.size(), 12);
    QSet<int> rightSlots;
    for (const Question& question : loaded.test.questions) {
        QSet<QString> answers;
        for (int slot = 0; slot < 4; ++slot) {
            QVERIFY(!question.answer(slot).isEmpty());
            answers.insert(question.answer(slot));
        }
        QCOMPARE(answers.size(), 4);
        rightSlots.insert(question.rightAnswers.first());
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
