#pragma once
// The review of mistakes a lab may offer after the grade: the questions of a finished
// test answered wrongly or left without an answer, each with the answer the student
// gave. It never holds a right answer, so no screen made from it can show one.

#include "testsession.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Tester {

struct Mistake {
    qsizetype place = 0; // in the order asked, from 0
    QString question;
    QStringList given;         // the texts of the answers given, in the file's order
    bool severalRight = false; // the question had several right answers
};

// The mistakes of a finished test, in the order asked; none for any other session.
QList<Mistake> MistakesOf(const TestSession& session);

} // namespace Tester
