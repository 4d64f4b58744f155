// The question as the Editor's preview shows it, QVA's frame of every shape: two to ten
// answers, option buttons for one right answer, check boxes under the line about
// several right answers for several; nothing chosen of one question left on the next;
// Down chooses an option button and only moves the focus among check boxes.

#include "appfont.h"
#include "questionframe.h"
#include "questionpreview.h"
#include "wrappingoption.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

class QuestionPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppFont::apply(); }
    void showsEveryShape_data();
    void showsEveryShape();
};

void QuestionPreviewTest::showsEveryShape_data() {
    QTest::addColumn<int>("answers");
    QTest::addColumn<QList<int>>("right");
    QTest::newRow("two, one right") << 2 << QList<int>{1};
    QTest::newRow("four, one right") << 4 << QList<int>{0};
    QTest::newRow("ten, one right") << 10 << QList<int>{9};
    QTest::newRow("five, several right") << 5 << QList<int>{0, 3};
    QTest::newRow("ten, several right") << 10 << QList<int>{0, 9};
}

void QuestionPreviewTest::showsEveryShape() {
    QFETCH(int, answers);
    QFETCH(QList<int>, right);
    Question question;
    question.text = QStringLiteral("Какие из городов стоят на Волге?");
    for (int i = 0; i < answers; ++i)
        question.answers << QStringLiteral("Город %1").arg(i + 1);
    for (const int index : right)
        question.rightAnswers.insert(index);
    const bool several = right.size() > 1;

    QuestionPreview preview;
    preview.show();
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    // After a question of the other kind, an answer of it checked.
    Question other;
    other.answers = QStringList(several ? 3 : 10, QStringLiteral("Другой ответ"));
    other.rightAnswers.insert(0);
    if (!several)
        other.rightAnswers.insert(1);
    preview.showQuestion(other);
    auto* third = preview.findChild<WrappingOption*>("PreviewAnswer_2");
    QVERIFY(third);
    third->click();
    preview.showQuestion(question);
    QCOMPARE(preview.frame()->answerCount(), answers);
    QCOMPARE(preview.answerShown(answers - 1), question.answers.last());
    QCOMPARE(preview.answerShown(answers), QString());
    const auto* hint = preview.frame()->findChild<QLabel*>("SeveralRightHint");
    QVERIFY(hint);
    QCOMPARE(hint->isVisible(), several);
    const QList<WrappingOption*> options = preview.findChildren<WrappingOption*>();
    QCOMPARE(options.size(), GreatestAnswers);
    for (int k = 0; k < GreatestAnswers; ++k) {
        QCOMPARE(options[k]->isVisible(), k < answers);
        QCOMPARE(options[k]->isCheckBox(), several);
        QVERIFY(!options[k]->isChecked());
    }

    // None chosen: Down chooses the first option button; among check boxes it moves the
    // focus on from the focused one and checks nothing.
    options[0]->setFocus();
    QTest::keyClick(options[0], Qt::Key_Down);
    WrappingOption* reached = options[several ? 1 : 0];
    QCOMPARE(QApplication::focusWidget(), reached);
    QCOMPARE(reached->isChecked(), !several);
}

QTEST_MAIN(QuestionPreviewTest)
#include "tst_questionpreview.moc"
