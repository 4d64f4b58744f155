#pragma once
// A lab's class list (the lab-only key Students): one student a row, surname, first
// name and group, so that registration completes the names from the typed group's
// students and writes a listed student the one way the list spells them, whatever
// letter case or ё the student typed. A student not in the list still registers.

#include "testsession.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Tester {

struct ListedStudent {
    QString surname;
    QString firstName;
    QString group;
};

// The form two spellings of one detail share: letter case, blanks and ё/е do not count.
QString DetailKey(const QString& text);

class ClassList {
public:
    // The list as its file gives it: UTF-8 (or Windows-1251) text, a row a line, the
    // fields parted by commas or semicolons (the separator of the first row), a field
    // in double quotes as spreadsheets write it. Rows with fewer than three fields, and
    // a first row naming its columns, are passed over.
    static ClassList Parse(const QByteArray& bytes);

    bool isEmpty() const { return m_students.isEmpty(); }
    qsizetype size() const { return m_students.size(); }

    // The surnames and the first names of the group's students, in the list's order,
    // each once; none for a group the list does not hold.
    QStringList surnames(const QString& group) const;
    QStringList firstNames(const QString& group) const;

    // The student as registered: a listed student (same group, surname and first name
    // by DetailKey) in the list's spelling, anyone else as given.
    Student spelled(const Student& given) const;

private:
    QList<ListedStudent> m_students;
};

// The list the lab's file names, read afresh; empty when none is named. A list that
// cannot be read says why in problem (for the registration screen) and is empty.
ClassList ReadClassList(const QString& path, QString* problem);

} // namespace Tester
