#include "eventrules.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringListModel>

namespace EventRules {

void setText(QLineEdit* box, const QString& text) {
    box->setText(text);
}

void selectIndex(QComboBox* list, int index) {
    if (index < 0) {
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(-1);
        return;
    }
    list->setCurrentIndex(index);
}

void clearList(QComboBox* list) {
    const QSignalBlocker blocker(list);
    if (auto* model = qobject_cast<QStringListModel*>(list->model()))
        model->setStringList({}); // one reset, whatever the count
    else
        list->clear();
}

void addEntries(QComboBox* list, const QStringList& texts) {
    const QSignalBlocker blocker(list);
    const int selected = list->currentIndex();
    if (auto* model = qobject_cast<QStringListModel*>(list->model())) {
        // One reset for the whole batch instead of a row insertion per entry.
        model->setStringList(model->rowCount() == 0 ? texts : model->stringList() + texts);
    } else {
        list->addItems(texts);
    }
    // QComboBox selects the first entry added to an empty list, and the first entry
    // after a reset of its model.
    if (list->currentIndex() != selected)
        list->setCurrentIndex(selected);
}

void addEntry(QComboBox* list, const QString& text) {
    addEntries(list, QStringList{text});
}

void setEntryText(QComboBox* list, int index, const QString& text) {
    if (index < 0 || index >= list->count())
        return;
    const QSignalBlocker blocker(list);
    list->setItemText(index, text);
}

QString entryText(const QComboBox* list, int index) {
    if (index < 0 || index >= list->count())
        return {};
    return list->itemText(index);
}

void selectOption(QAbstractButton* option) {
    if (!option)
        return;
    if (!option->isEnabled()) {
        option->setChecked(true);
        return;
    }
    // click() checks an unchecked option (toggled first) and then emits clicked, on
    // the button and on its group, just as a mouse click does; an option already
    // selected in an exclusive group stays selected.
    option->click();
}

void selectOption(QButtonGroup* group, int id) {
    selectOption(group->button(id));
}

void clearOptions(QButtonGroup* group) {
    const QSignalBlocker groupBlocker(group);
    const bool exclusive = group->exclusive();
    // An exclusive group refuses to uncheck its checked button.
    group->setExclusive(false);
    for (QAbstractButton* option : group->buttons()) {
        const QSignalBlocker blocker(option);
        // Options outside a group (autoExclusive) refuse to uncheck the same way.
        const bool autoExclusive = option->autoExclusive();
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(autoExclusive);
    }
    group->setExclusive(exclusive);
}

} // namespace EventRules
