// The Editor's window on a small screen: empty, with a test open, and at its narrowest.

#include "editorwindow.h"
#include "windowfittest.h"

#include <QScreen>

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
    QVERIFY_FITS(window.get());

    // At its least size, which is within both screens.
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QSize screen = window->screen()->availableSize();
    QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
    window->resize(least);
    QTRY_COMPARE(window->size(), least);
    QVERIFY_FITS(window.get());
}

QTEST_MAIN(EditorFitsTest)
#include "tst_editorfits.moc"
