#pragma once
// Runs one sequence of edits (write a key, delete a key, delete a section, write a
// section) on a ProfileDocument and on the ReferenceProfile side by side, and compares
// them after every step: every read of every section and key in play, what each edit
// reported, the written bytes, and the document with a re-parse of its own bytes.
// Shared by the edit fuzzer and the tests, which draw the choices differently.

#include <QByteArray>
#include <QString>

class EditChoices {
public:
    virtual ~EditChoices() = default;
    virtual bool exhausted() = 0;
    virtual int pick(int count) = 0;             // 0 to count-1
    virtual QByteArray bytes(int maxLength) = 0; // any bytes, NUL included
};

// The first difference found, described for a person; empty when there was none.
QString runEditSequence(const QByteArray& initial, EditChoices& choices, int maxSteps);
