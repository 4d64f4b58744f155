#pragma once
// A group of option buttons that works from the keyboard as option buttons do on
// Windows, and tells whoever follows its state (QVA's "Далее" button) about every change
// of the checked option, including the clearing that code does without running any
// click handler.
//
// Keys, on an option of the group:
//   Tab, Shift+Tab  the group is one stop: Tab enters it at the checked option (the
//                   first available one when none is checked) and leaves it for the
//                   control after (before) the group. The options must follow each
//                   other in the tab order. (Unless every option is made a stop of
//                   its own: setTabStopPerOption.)
//   Up, Left        check and focus the previous available option, wrapping round;
//   Down, Right     the next one. Either also runs the click handlers, as a click does,
//                   and works with no option checked: from the focused option, or, with
//                   setUncheckedMovesFromTheEnds(), from the ends of the group.
// "Available" is visible and enabled. moveSelection() is the same move for callers that
// take the arrows elsewhere in the window (QVA while a test runs).
//
// A group that is not exclusive holds check boxes, each chosen on its own: the arrows
// then move only the focus, and Space toggles the focused one; Tab enters it at the
// first available option.

#include <QButtonGroup>

class OptionGroup : public QButtonGroup {
    Q_OBJECT

public:
    explicit OptionGroup(QObject* parent = nullptr);

    // Adds the option and gives it the keys above. It hides QButtonGroup::addButton,
    // which is not virtual: add options through an OptionGroup, not a QButtonGroup.
    void addButton(QAbstractButton* option, int id = -1);

    // Checks option id and runs its click handlers (EventRules::selectOption).
    void select(int id);
    // Clears every option, running no handler, then emits checkedChanged(-1).
    void clearSelection();

    // Moves the check and the focus step options on (+1 next, -1 previous), wrapping
    // round over the available options, and runs the click handlers. The move starts
    // from the focused option, else from the checked one; with neither, +1 goes to the
    // first available option and -1 to the last. In a group that is not exclusive it
    // moves the focus alone.
    void moveSelection(int step);

    // Makes every option a Tab stop of its own, in the window's tab order, for a window
    // that puts each option beside the field it marks (the Editor's right answers).
    void setTabStopPerOption(bool perOption) { m_tabStopPerOption = perOption; }

    // With no option checked, the first move checks the first available option (+1) or
    // the last (-1) wherever the focus is, instead of moving on from the focused option:
    // for answers whose focus is put in the group while none is chosen, so that the
    // first key press never depends on where the focus happens to be. Off by default.
    void setUncheckedMovesFromTheEnds(bool on) { m_uncheckedFromTheEnds = on; }

    // Where Tab enters the group: the checked option when it is available, else the
    // first available one; nullptr when none is.
    QAbstractButton* tabStop() const;

signals:
    // After any change of the checked option: a user's click, select(), clearSelection().
    void checkedChanged(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_tabStopPerOption = false;
    bool m_uncheckedFromTheEnds = false;
};
