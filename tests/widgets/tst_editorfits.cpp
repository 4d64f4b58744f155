// The Editor's window on a small screen: empty, with a test open, and at its narrowest.

#include "editorwindow.h"
#include "windowfittest.h"

#include <QComboBox>

class EditorFitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FitTest::setUp(m_home); }
    void fitsEmptyAndWithATest();

private:
    QTemporaryDir m_home;
};

void EditorFitsTest::fitsEmptyAndWithATest() {
    const QString questions = m_home.filePath(QStringLiteral("geography.qva"));
    QVERIFY(TestFiles::writeBytes(questions, FitTest::questionFile()));
    const auto window = FitTest::shown<Editor::Form1>();
    QVERIFY_FITS(window.get());

    window->OpenPath(questions);
    FitTest::child<QComboBox>(window.get(), "QuestionsList")->setCurrentIndex(0);
    QVERIFY_FITS(window.get());

    window->resize(window->minimumWidth(), window->height());
    QTRY_COMPARE(window->width(), window->minimumWidth());
    QVERIFY_FITS(window.get());
}

QTEST_MAIN(EditorFitsTest)
#include "tst_editorfits.moc"
