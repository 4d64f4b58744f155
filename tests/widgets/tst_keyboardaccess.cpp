// The menu bar from the keyboard on every style, and texts read without their mnemonic
// marker.

#include "keyboardaccess.h"

#include <QApplication>
#include <QFocusFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTest>

namespace {

// A desktop style that leaves Alt to the desktop: both of Qt's own styles turn Alt
// navigation on, some desktops' styles do not.
class AltNavigationOffStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Answers a single hint itself and passes the rest to the wrapped style, so drawing and
    // metrics stay those of the base and only the Alt behaviour differs.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // QMenuBar asks for this hint before it reacts to a lone Alt. With 0 it stays passive, so
        // the Alt row for this style passes only if the menu bar is activated by something other
        // than QMenuBar's own handling.
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Not a key QStyleFactory knows: the test compares against it to build the proxy by hand, and it
// also serves as the row label.
const QString AltOff = QStringLiteral("Fusion with Alt navigation off");

// Alt pressed and released alone, as a keyboard sends it: the press already carries
// the Alt modifier, the release no longer does.
void pressAndReleaseAlt(QWidget* widget) {
    QTest::keyPress(widget, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(widget, Qt::Key_Alt, Qt::NoModifier);
}

} // namespace

class KeyboardAccessTest : public QObject {
    Q_OBJECT

private slots:
    void menuEntryFromTheKeyboardOnEveryStyle_data();
    void menuEntryFromTheKeyboardOnEveryStyle();
    void focusRingFollowsTheFocusAmongItsControls();
    void withoutMnemonic_data();
    void withoutMnemonic();
};

void KeyboardAccessTest::menuEntryFromTheKeyboardOnEveryStyle_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("alt"); // Alt, then Down to open the menu; else F10
    // Two rows come from each style, so a platform offering two styles gives (2 + 1) * 2 = 6 rows.
    const QStringList styles = QStyleFactory::keys() << AltOff;
    for (const QString& style : styles) {
        QTest::addRow("%s, Alt", qPrintable(style)) << style << true;
        QTest::addRow("%s, F10", qPrintable(style)) << style << false;
    }
}

void KeyboardAccessTest::menuEntryFromTheKeyboardOnEveryStyle() {
    QFETCH(QString, style);
    QFETCH(bool, alt);
    if (style == AltOff) {
        // The proxy takes ownership of the Fusion style passed to it, so only the proxy needs an
        // owner here.
        auto* altOff = new AltNavigationOffStyle(QStyleFactory::create("Fusion"));
        altOff->setParent(qApp); // the application's, as QApplication::setStyle makes it
        QApplication::setStyle(altOff);
    } else {
        QApplication::setStyle(style);
    }

    QMainWindow window;
    auto* box = new QLineEdit(&window);
    window.setCentralWidget(box);
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Файл"));
    file->addAction(QStringLiteral("&Создать"));
    QAction* exit = file->addAction(QStringLiteral("&Выход"));
    int exits = 0;
    connect(exit, &QAction::triggered, [&exits] { ++exits; });
    KeyboardAccess::enableMenuBarKeys(&window);
    window.show();
    // Focus and key handling depend on the window being active, so wait before giving the box the
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();

    if (alt) {
        pressAndReleaseAlt(box);
        // Alt alone only highlights the first entry; no menu is open yet, which is why Down
        // follows, sent to the menu bar itself.
        QCOMPARE(window.menuBar()->activeAction(), file->menuAction());
        QTest::keyClick(window.menuBar(), Qt::Key_Down);
    } else {
        QTest::keyClick(box, Qt::Key_F10);
    }
    // The popup may need a turn of the event loop to appear, hence the retrying compare.
    QTRY_COMPARE(QApplication::activePopupWidget(), file);
    // Qt has no key code for a Cyrillic letter, so the key is unknown and the text carries it. The
    // lower-case letter must match the capital marked in the exit entry; no other entry is marked
    // with it, so one press triggers it at once.
    QTest::sendKeyEvent(QTest::Click, file, Qt::Key_unknown, QStringLiteral("в"), Qt::NoModifier);
    QCOMPARE(exits, 1);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void KeyboardAccessTest::focusRingFollowsTheFocusAmongItsControls() {
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setGeometry(0, 0, 100, 20);
    QRadioButton* options[2] = {new QRadioButton(&window), new QRadioButton(&window)};
    options[0]->setGeometry(110, 0, 13, 13);
    options[1]->setGeometry(110, 20, 13, 13);
    // Called while neither option has the focus, so the ring must exist afterwards but stay hidden
    // until one gets it.
    KeyboardAccess::showFocusRing({options[0], options[1]});
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Looked up anew each time rather than kept as a pointer, so the test does not depend on the
    // same frame object living throughout.
    const auto ring = [&window] { return window.findChild<QFocusFrame*>(); };
    QVERIFY(ring());

    box->setFocus(Qt::TabFocusReason);
    // The box is not among the controls given to showFocusRing, so focus on it shows no ring.
    QVERIFY(!ring()->isVisible());
    for (QRadioButton* option : options) {
        option->setFocus(Qt::TabFocusReason);
        QCOMPARE(ring()->widget(), option);
        QVERIFY(ring()->isVisible());
        // Both rectangles are compared in the window's coordinates. For the first option the ring
        // must span at least x 110 to 122 and y 0 to 12.
        QVERIFY(ring()->geometry().contains(option->geometry())); // around it
    }
    box->setFocus(Qt::TabFocusReason);
    QVERIFY(!ring()->isVisible());
}

void KeyboardAccessTest::withoutMnemonic_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("marker first") << "&Создать"
                                  << "Создать";
    QTest::newRow("marker inside") << "Со&хранить"
                                   << "Сохранить";
    QTest::newRow("no marker") << "Сохранить как..."
                               << "Сохранить как...";
    QTest::newRow("doubled marker is one ampersand") << "Енисей && Ангара"
                                                     << "Енисей & Ангара";
    // Read from the left: the first two ampersands make one literal ampersand, the third is the
    // marker and goes, leaving one before the word.
    QTest::newRow("doubled, then a marker") << "&&&Файл"
                                            << "&Файл";
    // A marker with no letter after it is dropped too, and nothing past the end of the text is
    // needed.
    QTest::newRow("marker at the end") << "Выход&"
                                       << "Выход";
}

void KeyboardAccessTest::withoutMnemonic() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(KeyboardAccess::withoutMnemonic(text), shown);
}

QTEST_MAIN(KeyboardAccessTest)
#include "tst_keyboardaccess.moc"
