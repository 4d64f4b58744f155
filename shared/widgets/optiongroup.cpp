#include "optiongroup.h"

#include "eventrules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace {

bool available(const QAbstractButton* option) {
    return option->isVisible() && option->isEnabled();
}

} // namespace

OptionGroup::OptionGroup(QObject* parent) : QButtonGroup(parent) {
    connect(this, &QButtonGroup::idToggled, this,
            [this](int, bool) { emit checkedChanged(checkedId()); });
}

void OptionGroup::addButton(QAbstractButton* option, int id) {
    QButtonGroup::addButton(option, id);
    option->installEventFilter(this);
}

void OptionGroup::select(int id) {
    EventRules::selectOption(this, id);
}

void OptionGroup::clearSelection() {
    EventRules::clearOptions(this);
    emit checkedChanged(checkedId());
}

QAbstractButton* OptionGroup::tabStop() const {
    if (QAbstractButton* checked = exclusive() ? checkedButton() : nullptr;
        checked && available(checked))
        return checked;
    for (QAbstractButton* option : buttons()) {
        if (available(option))
            return option;
    }
    return nullptr;
}

void OptionGroup::moveSelection(int step) {
    const QList<QAbstractButton*> options = buttons(); // in the order they were added
    const qsizetype count = options.size();
    if (count == 0 || step == 0)
        return;
    qsizetype from = -1;
    if (!exclusive()) {
        from = options.indexOf(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
    } else if (checkedButton() || !m_uncheckedFromTheEnds) {
        from = options.indexOf(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
        if (from < 0)
            from = options.indexOf(checkedButton());
    }
    if (from < 0)
        from = step > 0 ? -1 : count;
    const qsizetype direction = step > 0 ? 1 : -1;
    qsizetype at = from;
    for (qsizetype tried = 0; tried < count; ++tried) {
        at = ((at + direction) % count + count) % count;
        QAbstractButton* option = options[at];
        if (!available(option))
            continue;
        // A keyboard move: the focus frame shows, and the Tab redirection below does not
        // apply to it.
        option->setFocus(Qt::ShortcutFocusReason);
        if (exclusive())
            EventRules::selectOption(option);
        return;
    }
}

bool OptionGroup::eventFilter(QObject* watched, QEvent* event) {
    auto* option = qobject_cast<QAbstractButton*>(watched);
    if (!option || option->group() != this)
        return false;

    // Leaving by Tab needs nothing here: Qt takes the Tab stop from the other options of
    // a group once one of them has the focus. Where Tab enters is the group's own rule.
    // Qt takes the Tab stop from the other options while one of them has the focus; an
    // option that is a stop of its own gets it back once the focus leaves the group
    // (the controls beside an option are never options, so Tab never needs it earlier).
    if (event->type() == QEvent::FocusOut && m_tabStopPerOption) {
        for (QAbstractButton* each : buttons())
            each->setFocusPolicy(Qt::FocusPolicy(each->focusPolicy() | Qt::TabFocus));
        return false;
    }
    if (event->type() == QEvent::FocusIn && !m_tabStopPerOption) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QAbstractButton* stop = tabStop();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && stop &&
            stop != option) {
            stop->setFocus(reason); // the option that lost the focus again gets a FocusOut
            return true;
        }
        return false;
    }

    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (modifiers != Qt::NoModifier)
            return false;
        moveSelection(key->key() == Qt::Key_Up || key->key() == Qt::Key_Left ? -1 : 1);
        return true;
    default:
        return false;
    }
}
