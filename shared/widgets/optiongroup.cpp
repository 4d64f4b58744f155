#include "optiongroup.h"

#include "eventrules.h"

OptionGroup::OptionGroup(QObject* parent) : QButtonGroup(parent) {
    connect(this, &QButtonGroup::idToggled, this,
            [this](int, bool) { emit checkedChanged(checkedId()); });
}

void OptionGroup::select(int id) {
    EventRules::selectOption(this, id);
}

void OptionGroup::clearSelection() {
    EventRules::clearOptions(this);
    emit checkedChanged(checkedId());
}
