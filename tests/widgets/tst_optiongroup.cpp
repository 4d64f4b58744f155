// The option group from the keyboard, as option buttons work on Windows: the group is
// one Tab stop entered at the checked option, and the arrow keys move the check and the
// focus together, running the click handler.

#include "optiongroup.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A box before the group, four options, a box after it; clicks are recorded by id.
struct Window {
    // Declared first because the initializers below take its address. It is also destroyed last,
    // so the group goes before the buttons, which the window owns as their parent.
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    QRadioButton* option[4] = {};
    // Made in the constructor, after the options: Qt's default Tab order follows the order of
    // creation, and this box has to come last in it.
    QLineEdit* after = nullptr;
    OptionGroup group;
    QList<int> clicks;

    Window() {
        auto* layout = new QVBoxLayout(&window);
        before->setObjectName("before");
        layout->addWidget(before);
        // Index, group id and object name share the same number, so a checkedId() of 2 and a
        // focusName() of "option2" mean the same button. Only the visible label counts from 1.
        for (int k = 0; k < 4; ++k) {
            option[k] = new QRadioButton(QStringLiteral("Ответ %1").arg(k + 1), &window);
            option[k]->setObjectName(QStringLiteral("option%1").arg(k));
            layout->addWidget(option[k]);
            group.addButton(option[k], k);
        }
        after = new QLineEdit(&window);
        after->setObjectName("after");
        layout->addWidget(after);
        // idClicked reports clicks, not setChecked(), so a check made while a test sets up leaves
        // the list empty.
        QObject::connect(&group, &QButtonGroup::idClicked, [this](int id) { clicks << id; });
    }

    QWidget* widget(const QString& name) { return window.findChild<QWidget*>(name); }
};

// The placeholder matches no object name used here, so a lost focus fails the compare with a
// readable message instead of a crash.
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

} // namespace

class OptionGroupTest : public QObject {
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void moveFromOutsideTheGroup_data();
    void moveFromOutsideTheGroup();
    void uncheckedMovesFromTheEnds_data();
    void uncheckedMovesFromTheEnds();
};

void OptionGroupTest::keys_data() {
    QTest::addColumn<int>("checked");  // before the keys; -1 for none
    QTest::addColumn<int>("disabled"); // an option that is disabled; -1 for none
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("checkedAfter");
    QTest::addColumn<QList<int>>("clicks");

    // Kept as int because the key column is a QList<int>; keys() casts each one back to Qt::Key.
    const int Tab = Qt::Key_Tab, Backtab = Qt::Key_Backtab, Up = Qt::Key_Up, Down = Qt::Key_Down,
              Left = Qt::Key_Left, Right = Qt::Key_Right;
    using L = QList<int>;
    QTest::newRow("Tab enters at the checked option")
        << 2 << -1 << "before" << L{Tab} << "option2" << 2 << L{};
    // Entering with Tab moves the focus only: nothing becomes checked and no click is recorded.
    QTest::newRow("Tab enters at the first option when none is checked")
        << -1 << -1 << "before" << L{Tab} << "option0" << -1 << L{};
    QTest::newRow("Tab enters at the first available option")
        << -1 << 0 << "before" << L{Tab} << "option1" << -1 << L{};
    QTest::newRow("Shift+Tab enters at the checked option")
        << 2 << -1 << "after" << L{Backtab} << "option2" << 2 << L{};
    QTest::newRow("Shift+Tab enters at the first option when none is checked")
        << -1 << -1 << "after" << L{Backtab} << "option0" << -1 << L{};
    QTest::newRow("Tab leaves the group for the control after it")
        << 1 << -1 << "option1" << L{Tab} << "after" << 1 << L{};
    QTest::newRow("Shift+Tab leaves the group for the control before it")
        << 1 << -1 << "option1" << L{Backtab} << "before" << 1 << L{};
    QTest::newRow("the group is one Tab stop")
        << -1 << -1 << "before" << L{Tab, Tab} << "after" << -1 << L{};
    QTest::newRow("Down checks the next option")
        << 1 << -1 << "option1" << L{Down} << "option2" << 2 << L{2};
    QTest::newRow("Right checks the next option")
        << 1 << -1 << "option1" << L{Right} << "option2" << 2 << L{2};
    QTest::newRow("Up checks the previous option")
        << 2 << -1 << "option2" << L{Up} << "option1" << 1 << L{1};
    QTest::newRow("Left checks the previous option")
        << 2 << -1 << "option2" << L{Left} << "option1" << 1 << L{1};
    // By default, with none checked, the move starts from the focused option: Tab lands on
    // option0, so Down checks option1, not option0. uncheckedMovesFromTheEnds() covers the other
    // setting.
    QTest::newRow("Down with none checked checks the next option")
        << -1 << -1 << "before" << L{Tab, Down} << "option1" << 1 << L{1};
    // Starts from the focused option0 as well, and the step back wraps round to option3.
    QTest::newRow("Up with none checked checks the previous option")
        << -1 << -1 << "before" << L{Tab, Up} << "option3" << 3 << L{3};
    QTest::newRow("Down on the last option wraps to the first")
        << 3 << -1 << "option3" << L{Down} << "option0" << 0 << L{0};
    QTest::newRow("Up on the first option wraps to the last")
        << 0 << -1 << "option0" << L{Up} << "option3" << 3 << L{3};
    QTest::newRow("a disabled option is passed over")
        << 1 << 2 << "option1" << L{Down} << "option3" << 3 << L{3};
    // The check goes 0, 1, 2 with a click for each arrow; the Tab then leaves from option2 and
    // adds no click.
    QTest::newRow("after arrows, Tab leaves from the new option")
        << 0 << -1 << "option0" << L{Down, Down, Tab} << "after" << 2 << L{1, 2};
    // Down checks option1, Shift+Tab goes to the box before, and Tab returns to option1 rather
    // than option0. Only the arrow counts as a click.
    QTest::newRow("after arrows, Shift+Tab and Tab come back to it")
        << 0 << -1 << "option0" << L{Down, Backtab, Tab} << "option1" << 1 << L{1};
}

void OptionGroupTest::keys() {
    QFETCH(int, checked);
    QFETCH(int, disabled);
    QFETCH(QString, focus);
    QFETCH(QList<int>, keys);
    QFETCH(QString, focusAfter);
    QFETCH(int, checkedAfter);
    QFETCH(QList<int>, clicks);

    Window w;
    if (checked >= 0)
        w.option[checked]->setChecked(true);
    if (disabled >= 0)
        w.option[disabled]->setEnabled(false);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // A reason other than Tab, so the setup does not pass for tabbing into the group. The compare
    // after it makes sure the focus stayed on the named widget before any key is sent.
    w.widget(focus)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(focusName(), focus);

    for (const int key : keys) {
        // Shift+Tab reaches a widget as Key_Backtab with Shift still held, so the modifier has to
        // go with it.
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        // The focus widget is asked for again at each key, since the key before may have moved it:
        // for Down, Backtab, Tab the receivers are option0, option1 and the box before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    QCOMPARE(focusName(), focusAfter);
    QCOMPARE(w.group.checkedId(), checkedAfter);
    // Comparing the whole list also catches a click that is doubled, missing or out of order.
    QCOMPARE(w.clicks, clicks);
}

// QVA takes Up and Down anywhere in the window while a test runs.
void OptionGroupTest::moveFromOutsideTheGroup_data() {
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("checkedAfter");
    // The focus is outside the group, so with none checked there is no option to start from: a
    // step of 1 gives the first, -1 the last.
    QTest::newRow("none checked, next: the first") << -1 << 1 << 0;
    QTest::newRow("none checked, previous: the last") << -1 << -1 << 3;
    QTest::newRow("from the checked option, next") << 2 << 1 << 3;
    QTest::newRow("from the checked option, previous") << 2 << -1 << 1;
}

void OptionGroupTest::moveFromOutsideTheGroup() {
    QFETCH(int, checked);
    QFETCH(int, step);
    QFETCH(int, checkedAfter);

    Window w;
    if (checked >= 0)
        w.option[checked]->setChecked(true);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // Puts the focus outside the group, so the later compare proves that moveSelection() brings it
    // to the newly checked option.
    w.after->setFocus();

    w.group.moveSelection(step);
    QCOMPARE(w.group.checkedId(), checkedAfter);
    QCOMPARE(focusName(), QStringLiteral("option%1").arg(checkedAfter));
    // Braces make a list holding this one id, not a list of that length: a move from code must run
    // the click handler exactly once.
    QCOMPARE(w.clicks, QList<int>{checkedAfter});
}

// QVA's answers: the focus is in the group while none is chosen, and the first arrow
// must not depend on which option holds it.
void OptionGroupTest::uncheckedMovesFromTheEnds_data() {
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("checkedAfter");
    const int Up = Qt::Key_Up, Down = Qt::Key_Down, Left = Qt::Key_Left, Right = Qt::Key_Right;
    // Focus on option2 would lead to option3 by the default rule; with the setting on, Down goes
    // to option0 instead.
    QTest::newRow("none checked, Down on the third: the first") << -1 << 2 << Down << 0;
    QTest::newRow("none checked, Up on the third: the last") << -1 << 2 << Up << 3;
    // The option that already has the focus becomes checked. Stepping from it would have given
    // option2.
    QTest::newRow("none checked, Up on the last: the last") << -1 << 3 << Up << 3;
    QTest::newRow("none checked, Down on the first: the first") << -1 << 0 << Down << 0;
    QTest::newRow("none checked, Right on the second: the first") << -1 << 1 << Right << 0;
    QTest::newRow("none checked, Left on the second: the last") << -1 << 1 << Left << 3;
    // Once an option is checked the setting no longer matters: 1 steps to 2.
    QTest::newRow("one checked: from it, as always") << 1 << 1 << Down << 2;
}

void OptionGroupTest::uncheckedMovesFromTheEnds() {
    QFETCH(int, checked);
    QFETCH(int, focus);
    QFETCH(int, key);
    QFETCH(int, checkedAfter);

    Window w;
    // Off unless asked for, as the rows with none checked in keys() rely on, so it is set here for
    // each new group.
    w.group.setUncheckedMovesFromTheEnds(true);
    if (checked >= 0)
        w.option[checked]->setChecked(true);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // Focus alone must not check the option, or the rows with none checked would start from a
    // checked one and record a different move.
    w.option[focus]->setFocus();

    QTest::keyClick(w.option[focus], Qt::Key(key));
    QCOMPARE(w.group.checkedId(), checkedAfter);
    QCOMPARE(focusName(), QStringLiteral("option%1").arg(checkedAfter));
    QCOMPARE(w.clicks, QList<int>{checkedAfter});
}

QTEST_MAIN(OptionGroupTest)
#include "tst_optiongroup.moc"
