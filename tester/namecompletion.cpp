/*
 * Gives both name boxes a completer over a string list model, and refills the two models whenever
 * the group's text or the class list changes.
 */
#include "namecompletion.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

namespace Tester {

namespace {

QStringListModel* completeFrom(QLineEdit* box) {
    auto* model = new QStringListModel(box);
    auto* completer = new QCompleter(model, box);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    box->setCompleter(completer);
    return model;
}

} // namespace

// The group box is the parent, so this object lives as long as the box it listens to.
NameCompletion::NameCompletion(QLineEdit* firstName, QLineEdit* surname, QLineEdit* group)
    : QObject(group), m_firstNames(completeFrom(firstName)), m_surnames(completeFrom(surname)),
      m_group(group) {
    connect(group, &QLineEdit::textChanged, this, &NameCompletion::followGroup);
}

void NameCompletion::setList(ClassList list) {
    m_list = std::move(list);
    // A new list does not change the group's text, so no textChanged would come; refill by hand.
    followGroup(m_group->text());
}

void NameCompletion::followGroup(const QString& group) {
    m_firstNames->setStringList(m_list.firstNames(group));
    m_surnames->setStringList(m_list.surnames(group));
}

} // namespace Tester
