#pragma once
// The name boxes of the registration complete from the class list's students of the
// group typed: the surname box from their surnames, the first-name box from their
// first names; with no list, or a group the list does not hold, nothing completes.

#include "classlist.h"

#include <QObject>

class QCompleter;
class QLineEdit;
class QStringListModel;

namespace Tester {

class NameCompletion : public QObject {
    Q_OBJECT

public:
    NameCompletion(QLineEdit* firstName, QLineEdit* surname, QLineEdit* group);

    void setList(ClassList list);
    const ClassList& list() const { return m_list; }

private:
    void followGroup(const QString& group);

    ClassList m_list;
    QStringListModel* m_firstNames = nullptr;
    QStringListModel* m_surnames = nullptr;
    QLineEdit* m_group = nullptr;
};

} // namespace Tester
