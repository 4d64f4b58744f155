#pragma once
// The window rules both programs are written against, made true on Qt: a change made
// by code runs the same handler as the user's action, while clearing a list, adding
// or renaming its entries and clearing option buttons run nothing.
//
// Handlers are connected to the plain Qt signals and stay direct connections, so a
// handler raised by one of these calls finishes before the call returns:
//   text box change      -> QLineEdit::textChanged
//   list selection       -> QComboBox::currentIndexChanged
//   option button click  -> QAbstractButton::clicked / QButtonGroup::idClicked
//
// Assigning the value a control already holds changes nothing and so runs nothing
// (an equal text, the index already selected); an option click, like a user's click,
// runs even on the option already selected.

#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace EventRules {

// Text boxes: runs the change handler when the text differs.
void setText(QLineEdit* box, const QString& text);

// Lists. selectIndex(i >= 0) runs the selection handler when the selection moves;
// selectIndex(-1) selects nothing and runs nothing.
void selectIndex(QComboBox* list, int index);
void clearList(QComboBox* list);
// Appends in one batch; the selection stays as it was (none, when the list was empty).
// A list over a QStringListModel is filled in one reset of its model.
void addEntries(QComboBox* list, const QStringList& texts);
void addEntry(QComboBox* list, const QString& text);
void setEntryText(QComboBox* list, int index, const QString& text);
// The entry's text, or "" for an index outside the list (-1 included).
QString entryText(const QComboBox* list, int index);

// Option buttons: checks the option and then runs its click handlers. A disabled
// option is checked without them, since it cannot be clicked either.
void selectOption(QAbstractButton* option);
void selectOption(QButtonGroup* group, int id);
// Clears every option of the group, running nothing. OptionGroup::clearSelection
// does the same and then reports the change.
void clearOptions(QButtonGroup* group);

} // namespace EventRules
