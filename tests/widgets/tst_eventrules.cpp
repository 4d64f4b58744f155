// The window rules on Qt: changes made by code run the user's handlers, while
// clearing, adding and renaming run nothing.

#include "eventrules.h"
#include "optiongroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTest>

namespace {

// Runs one change made by code on a small set of controls and compares which handlers ran and what
// state was left. Each data row names an Action; the test builds a new Window, whose handlers only
// count, passes the action to run() and compares the counters and the state() text with the row.
// The changes go through EventRules or OptionGroup, since plain Qt calls would report some of them
// differently. Two further tests cover what a handler sees during the call and indexes outside the
// list.
enum class Action {
    SetDifferentText,
    SetEqualText,
    SelectEntry,
    SelectSameEntry,
    SelectNone,
    ClearList,
    AddToEmptyList,
    AddToListWithSelection,
    RenameSelectedEntry,
    AddToEmptyListOverModel,
    AddToListOverModelWithSelection,
    ClearListOverModel,
    SelectOption,
    SelectOptionAlreadySelected,
    ClearOptions,
};

// One text box, one list of three entries with entry 1 selected, four options with
// option 1 selected; every handler counts its runs.
struct Window {
    QLineEdit box;
    QComboBox list;
    QRadioButton option[4];
    // Declared after the buttons, so it is destroyed before them; a button group does not own its
    // buttons.
    OptionGroup group;
    int textRuns = 0;
    int selectionRuns = 0;
    int clickRuns = 0;
    // -1 means that no click was reported, as the options' ids run from 0 to 3.
    int lastClicked = -1;
    int checkedReports = 0;
    // Starts at -2 because -1 is a real index, that of no selection; -2 can only mean that the
    // handler never ran.
    int selectionSeenByHandler = -2;

    // The starting state is set before the handlers are connected, so building the window leaves
    // every counter at 0.
    Window() {
        box.setText("first");
        list.addItems({"a", "b", "c"});
        list.setCurrentIndex(1);
        for (int k = 0; k < 4; ++k)
            group.addButton(&option[k], k);
        option[1].setChecked(true);

        QObject::connect(&box, &QLineEdit::textChanged, [this] { ++textRuns; });
        QObject::connect(&list, &QComboBox::currentIndexChanged, [this] {
            ++selectionRuns;
            selectionSeenByHandler = list.currentIndex();
        });
        // idClicked reports clicks, not changes of the checked state, so checking a button by
        // setChecked would not be counted here.
        QObject::connect(&group, &QButtonGroup::idClicked, [this](int id) {
            ++clickRuns;
            lastClicked = id;
        });
        QObject::connect(&group, &OptionGroup::checkedChanged, [this] { ++checkedReports; });
    }

    // The same three entries, entry 1 selected, as one list model: adding entries to it
    // resets the model, after which QComboBox selects row 0 and reports it.
    void useModel() {
        // Changing the model moves the current index, which would add to selectionRuns before the
        // action has begun. The blocker ends with this function, so the action itself runs with
        // signals on.
        const QSignalBlocker blocker(list);
        auto* model = new QStringListModel({"a", "b", "c"}, &list);
        list.setModel(model);
        // The new model does not keep the earlier choice, so entry 1 is selected again to match
        // the start over plain items.
        list.setCurrentIndex(1);
    }

    // Each action expects a Window fresh from its constructor: the texts and indexes below are
    // equal or different only against "first", entry 1 and option 1.
    void run(Action action) {
        switch (action) {
        case Action::AddToEmptyListOverModel:
            useModel();
            // The three entries must go first to get an empty list. The handlers are already
            // counting, so this row also needs the clearing to be silent.
            EventRules::clearList(&list);
            EventRules::addEntries(&list, {"x", "y"});
            break;
        case Action::AddToListOverModelWithSelection:
            useModel();
            EventRules::addEntries(&list, {"d", "e"});
            break;
        case Action::ClearListOverModel:
            useModel();
            EventRules::clearList(&list);
            break;
        case Action::SetDifferentText:
            EventRules::setText(&box, "second");
            break;
        case Action::SetEqualText:
            EventRules::setText(&box, "first");
            break;
        case Action::SelectEntry:
            EventRules::selectIndex(&list, 2);
            break;
        case Action::SelectSameEntry:
            EventRules::selectIndex(&list, 1);
            break;
        case Action::SelectNone:
            EventRules::selectIndex(&list, -1);
            break;
        case Action::ClearList:
            EventRules::clearList(&list);
            break;
        case Action::AddToEmptyList:
            EventRules::clearList(&list);
            EventRules::addEntries(&list, {"x", "y"});
            break;
        case Action::AddToListWithSelection:
            EventRules::addEntry(&list, "d");
            break;
        case Action::RenameSelectedEntry:
            EventRules::setEntryText(&list, 1, "B");
            break;
        case Action::SelectOption:
            group.select(3);
            break;
        // Option 1 is already checked, so only the click can be reported; the checked id does not
        // change.
        case Action::SelectOptionAlreadySelected:
            EventRules::selectOption(&option[1]);
            break;
        case Action::ClearOptions:
            group.clearSelection();
            break;
        }
    }

    // Puts the whole visible state into one string, so a row also catches a change in a control
    // that its action should not touch. The start reads "first|a,b,c@1|1"; an emptied list gives
    // "first|@-1|1", and no checked option ends it with -1.
    QString state() const {
        QStringList entries;
        for (int i = 0; i < list.count(); ++i)
            entries << list.itemText(i);
        return QString("%1|%2@%3|%4")
            .arg(box.text(), entries.join(','))
            .arg(list.currentIndex())
            .arg(group.checkedId());
    }
};

} // namespace

// Lets Action travel through the data table's columns.
Q_DECLARE_METATYPE(Action)

class EventRulesTest : public QObject {
    Q_OBJECT

private slots:
    void codeChangesRunHandlersAsTheRulesSay_data();
    void codeChangesRunHandlersAsTheRulesSay();
    void handlerSeesTheNewSelection();
    void entryTextOutsideTheListIsEmpty();
};

void EventRulesTest::codeChangesRunHandlersAsTheRulesSay_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("textRuns");
    QTest::addColumn<int>("selectionRuns");
    QTest::addColumn<int>("clickRuns");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("state"); // text|entries@selected|checked option

    QTest::newRow("setting a new text runs the change handler")
        << Action::SetDifferentText << 1 << 0 << 0 << -1 << "second|a,b,c@1|1";
    QTest::newRow("setting the same text changes nothing")
        << Action::SetEqualText << 0 << 0 << 0 << -1 << "first|a,b,c@1|1";
    QTest::newRow("selecting an entry runs the selection handler")
        << Action::SelectEntry << 0 << 1 << 0 << -1 << "first|a,b,c@2|1";
    QTest::newRow("selecting the selected entry changes nothing")
        << Action::SelectSameEntry << 0 << 0 << 0 << -1 << "first|a,b,c@1|1";
    // A plain setCurrentIndex(-1) would emit currentIndexChanged here; the rule expects silence.
    QTest::newRow("selecting none runs nothing")
        << Action::SelectNone << 0 << 0 << 0 << -1 << "first|a,b,c@-1|1";
    QTest::newRow("clearing the list runs nothing")
        << Action::ClearList << 0 << 0 << 0 << -1 << "first|@-1|1";
    // QComboBox by itself selects the first entry added to an empty list and reports it, so both
    // the 0 runs and the -1 matter.
    QTest::newRow("adding to an empty list runs nothing and selects nothing")
        << Action::AddToEmptyList << 0 << 0 << 0 << -1 << "first|x,y@-1|1";
    QTest::newRow("adding keeps the selection and runs nothing")
        << Action::AddToListWithSelection << 0 << 0 << 0 << -1 << "first|a,b,c,d@1|1";
    QTest::newRow("renaming an entry runs nothing")
        << Action::RenameSelectedEntry << 0 << 0 << 0 << -1 << "first|a,B,c@1|1";
    QTest::newRow("over a model: adding to an empty list runs nothing and selects nothing")
        << Action::AddToEmptyListOverModel << 0 << 0 << 0 << -1 << "first|x,y@-1|1";
    QTest::newRow("over a model: adding keeps the selection and runs nothing")
        << Action::AddToListOverModelWithSelection << 0 << 0 << 0 << -1 << "first|a,b,c,d,e@1|1";
    QTest::newRow("over a model: clearing runs nothing")
        << Action::ClearListOverModel << 0 << 0 << 0 << -1 << "first|@-1|1";
    // One click with id 3, and the list's selection is left alone.
    QTest::newRow("selecting an option runs its click handler")
        << Action::SelectOption << 0 << 0 << 1 << 3 << "first|a,b,c@1|3";
    QTest::newRow("selecting the selected option clicks it again")
        << Action::SelectOptionAlreadySelected << 0 << 0 << 1 << 1 << "first|a,b,c@1|1";
    QTest::newRow("clearing the options runs nothing")
        << Action::ClearOptions << 0 << 0 << 0 << -1 << "first|a,b,c@1|-1";
}

void EventRulesTest::codeChangesRunHandlersAsTheRulesSay() {
    QFETCH(Action, action);
    Window window;
    window.run(action);
    // QTEST compares with the current row's column of that name, so these names must match those
    // given to addColumn.
    QTEST(window.textRuns, "textRuns");
    QTEST(window.selectionRuns, "selectionRuns");
    QTEST(window.clickRuns, "clickRuns");
    QTEST(window.lastClicked, "clicked");
    QTEST(window.state(), "state");

    // Whoever follows the options hears of every change of them, clearing included.
    const bool optionsChanged = action == Action::SelectOption || action == Action::ClearOptions;
    // Only whether a report came is checked, not how many. Selecting option 1 again is a click but
    // no change, so it must leave the count at 0.
    QCOMPARE(window.checkedReports > 0, optionsChanged);
}

void EventRulesTest::handlerSeesTheNewSelection() {
    Window window;
    EventRules::selectIndex(&window.list, 0);
    // Direct connection: the handler ran inside the call, with the new index in place.
    QCOMPARE(window.selectionSeenByHandler, 0);
}

void EventRulesTest::entryTextOutsideTheListIsEmpty() {
    Window window;
    // Three entries have the indexes 0 to 2, so -1 and 3 lie just outside at either end, and 2 is
    // the last that has a text.
    QCOMPARE(EventRules::entryText(&window.list, -1), QString());
    QCOMPARE(EventRules::entryText(&window.list, 3), QString());
    QCOMPARE(EventRules::entryText(&window.list, 2), QString("c"));
    EventRules::setEntryText(&window.list, 5, "z"); // ignored
    // The full state is compared to show that the call neither added an entry nor renamed one.
    QCOMPARE(window.state(), QString("first|a,b,c@1|1"));
}

QTEST_MAIN(EventRulesTest)
#include "tst_eventrules.moc"
