// The answer option: a long caption wraps inside the option's size and tells the height
// that shows it whole, one that cannot fit is elided with the whole text in a tooltip,
// a huge one is shown as its bounded prefix, and the whole area clicks it.

#include "appfont.h"
#include "wrappedtext.h"
#include "wrappingoption.h"

#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QTest>
#include <QToolTip>

namespace {

// Rows of the option's caption area that hold any dark pixel.
int inkedRows(WrappingOption& option) {
    QImage image(option.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    option.render(&image);
    const int textLeft = 20; // past the indicator
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = textLeft; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// Two options of one group in a window, one above the other at the answers' size.
struct TwoOptions {
    QWidget window;
    QButtonGroup group;
    WrappingOption* first = new WrappingOption(&window);
    WrappingOption* second = new WrappingOption(&window);

    TwoOptions(const QString& firstCaption, const QString& secondCaption) {
        group.addButton(first, 0);
        group.addButton(second, 1);
        first->setGeometry(0, 0, 397, 50);
        second->setGeometry(0, 50, 397, 50);
        first->setCaption(firstCaption);
        second->setCaption(secondCaption);
    }
};

const QString twoLines = "Река, которая течёт через Москву, Тверь, Ярославль, Нижний Новгород, "
                         "Казань, Самару и Волгоград";

} // namespace

class WrappingOptionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setFont(AppFont::applicationFont()); }
    void longCaptionWrapsWithinTheOption();
    void heightForWidthShowsTheWholeCaption_data();
    void heightForWidthShowsTheWholeCaption();
    void hugeTextIsBoundedToAPrefix_data();
    void hugeTextIsBoundedToAPrefix();
    void captionTooLongIsElidedAndShownWholeInATooltip();
    void clickOnAWrappedLineSelectsTheOption();
    void ampersandIsShownAndMakesNoShortcut();
    void focusIsDrawnOnTheCheckedOptionOnly();
};

void WrappingOptionTest::longCaptionWrapsWithinTheOption() {
    WrappingOption option;
    option.resize(397, 50); // 5955 x 750 twips
    option.setCaption("Волга");
    const int oneLine = inkedRows(option);
    option.setCaption(twoLines);
    QVERIFY(option.captionFits());
    QVERIFY2(inkedRows(option) > oneLine + 6, "the second line was not drawn");
    QCOMPARE(option.caption(), twoLines);
}

void WrappingOptionTest::heightForWidthShowsTheWholeCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << QString("Волга") << 1;
    QTest::newRow("two lines") << twoLines << 2;
    QTest::newRow("many lines") << QString(twoLines + " ").repeated(6) << 8;
    QTest::newRow("a word longer than a line is broken") << QString(300, u'ж') << 3;
}

void WrappingOptionTest::heightForWidthShowsTheWholeCaption() {
    QFETCH(QString, caption);
    QFETCH(int, lines);
    WrappingOption option;
    option.setCaption(caption);
    const int height = option.heightForWidth(397);
    QVERIFY(option.hasHeightForWidth());
    QVERIFY(height >= lines * option.fontMetrics().lineSpacing());
    option.resize(397, height);
    QVERIFY(option.captionFits());
    QVERIFY(inkedRows(option) >= lines * option.fontMetrics().height() / 2);
    if (lines > 1) {
        option.resize(397, height - option.fontMetrics().lineSpacing());
        QVERIFY(!option.captionFits());
    }
}

void WrappingOptionTest::hugeTextIsBoundedToAPrefix_data() {
    const qsizetype n = WrappedText::ShownLength;
    const QString ellipsis(QChar(0x2026));
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short") << QString("Волга") << QString("Волга");
    QTest::newRow("at the bound") << QString(n, u'ж') << QString(n, u'ж');
    QTest::newRow("one past the bound") << QString(n + 1, u'ж') << QString(n, u'ж') + ellipsis;
    QTest::newRow("50 MB") << QString(25'000'000, u'ж') << QString(n, u'ж') + ellipsis;
    QTest::newRow("a pair across the bound is left whole")
        << QString(n - 1, u'ж') + smile + "ж" << QString(n - 1, u'ж') + ellipsis;
}

void WrappingOptionTest::hugeTextIsBoundedToAPrefix() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(WrappedText::bounded(text), shown);

    // The option lays out, draws, names and tips only that.
    WrappingOption option;
    option.resize(397, 50);
    option.setCaption(text);
    QCOMPARE(option.caption(), text);
    QCOMPARE(option.text(), shown);
    option.show();
    QVERIFY(QTest::qWaitForWindowExposed(&option));
    QHelpEvent help(QEvent::ToolTip, QPoint(100, 20), option.mapToGlobal(QPoint(100, 20)));
    QApplication::sendEvent(&option, &help);
    if (!option.captionFits())
        QTRY_COMPARE(QToolTip::text(), shown);
}

void WrappingOptionTest::captionTooLongIsElidedAndShownWholeInATooltip() {
    WrappingOption option;
    option.resize(397, 50);
    const QString tooLong = QString(twoLines + " ").repeated(4);
    option.setCaption(tooLong);
    QVERIFY(!option.captionFits());
    option.show();
    QVERIFY(QTest::qWaitForWindowExposed(&option));
    QHelpEvent help(QEvent::ToolTip, QPoint(100, 20), option.mapToGlobal(QPoint(100, 20)));
    QApplication::sendEvent(&option, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tooLong);

    option.setCaption("Волга");
    QApplication::sendEvent(&option, &help);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void WrappingOptionTest::clickOnAWrappedLineSelectsTheOption() {
    TwoOptions w(twoLines, twoLines);
    w.first->setChecked(true);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QTest::mouseClick(w.second, Qt::LeftButton, {}, QPoint(300, 40));
    QCOMPARE(w.group.checkedId(), 1);
}

void WrappingOptionTest::ampersandIsShownAndMakesNoShortcut() {
    TwoOptions w("Отдел R&D", "Джаз");
    w.window.show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window)); // mnemonics act in the active window
    QCOMPARE(w.first->caption(), QString("Отдел R&D"));
    QTest::keyClick(&w.window, Qt::Key_D, Qt::AltModifier); // what "&D" would be bound to
    // A mnemonic clicks after a short animation.
    QVERIFY(!QTest::qWaitFor([&] { return w.group.checkedId() != -1; }, 400));
}

// A focus mark on an answer not chosen is taken for a choice: unchecked, the focused
// option looks exactly as without the focus; checked, the focus shows as usual.
void WrappingOptionTest::focusIsDrawnOnTheCheckedOptionOnly() {
    TwoOptions w("Волга", "Дон");
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));

    const auto look = [&](bool focused) {
        (focused ? w.first : w.second)->setFocus(Qt::TabFocusReason);
        w.window.setAttribute(Qt::WA_KeyboardFocusChange); // as after a Tab key
        return w.first->grab().toImage();
    };
    QCOMPARE(look(true), look(false));
    w.first->setChecked(true);
    QVERIFY(look(true) != look(false));
}

QTEST_MAIN(WrappingOptionTest)
#include "tst_wrappingoption.moc"
