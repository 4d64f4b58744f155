#pragma once
// A group of option buttons that also tells whoever follows its state (QVA's "Далее"
// button) about every change of the checked option, including the clearing that code
// does without running any click handler.

#include <QButtonGroup>

class OptionGroup : public QButtonGroup {
    Q_OBJECT

public:
    explicit OptionGroup(QObject* parent = nullptr);

    // Checks option id and runs its click handlers (EventRules::selectOption).
    void select(int id);
    // Clears every option, running no handler, then emits checkedChanged(-1).
    void clearSelection();

signals:
    // After any change of the checked option: a user's click, select(), clearSelection().
    void checkedChanged(int id);
};
