// The Editor's window on a small screen: empty, with a test open, with a question of ten
// long answers of which several are right, and at its narrowest.

#include "editorwindow.h"
#include "filestore.h"
#include "windowfittest.h"

#include <QScreen>

// Checks that the Editor's window fits when empty, with a test open and with ten long answers, and
// again after shrinking it to its least size. Each test writes its own question file into the
// shared temporary folder, shows a new window and opens the file through OpenPath.
class EditorFitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FitTest::setUp(m_home); }
    void fitsEmptyAndWithATest();
    void fitsTenLongAnswersSeveralRight();

private:
    QTemporaryDir m_home;
};

void EditorFitsTest::fitsEmptyAndWithATest() {
    const QString questions = m_home.filePath(QStringLiteral("geography.qva"));
    QVERIFY(TestFiles::writeBytes(questions, FitTest::questionFile()));
    const auto window = FitTest::shown<Editor::Form1>();
    QVERIFY_FITS(window.get());

    window->OpenPath(questions);
    QVERIFY_FITS(window.get());

    // At its least size, which is within both screens.
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    // The available size leaves out what the desktop keeps for itself, such as a task bar.
    const QSize screen = window->screen()->availableSize();
    QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
    window->resize(least);
    // A window system may apply a resize later, so the size is waited for before the fit is
    // checked.
    QTRY_COMPARE(window->size(), least);
    QVERIFY_FITS(window.get());
}

void EditorFitsTest::fitsTenLongAnswersSeveralRight() {
    // Answers 0 and 7, counted from 0, are the right ones.
    const Question q = FitTest::tenLongAnswers({0, 7});
    const QString questions = m_home.filePath(QStringLiteral("rivers.qva"));
    QVERIFY(Editor::FileStore::SaveQuestions(questions, {q}).written());
    const auto window = FitTest::shown<Editor::Form1>();
    window->OpenPath(questions);
    QCOMPARE(window->document().question(window->document().selected()).answers.size(),
             GreatestAnswers);
    // Row 9 is the tenth, so its being visible shows that no answer was left out of the window.
    QVERIFY(FitTest::child<QWidget>(window.get(), "RC_9")->isVisibleTo(window.get()));
    QVERIFY_FITS(window.get());
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    window->resize(least);
    QTRY_COMPARE(window->size(), least);
    QVERIFY_FITS(window.get());
}

QTEST_MAIN(EditorFitsTest)
#include "tst_editorfits.moc"
