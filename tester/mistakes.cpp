/*
 * Walks a finished session in the order asked and records each question not answered right, with
 * the texts of the answers given.
 */
#include "mistakes.h"

namespace Tester {

QList<Mistake> MistakesOf(const TestSession& session) {
    QList<Mistake> mistakes;
    if (session.state() != TestSession::State::Finished)
        return mistakes;
    for (qsizetype place = 0; place < session.questionCount(); ++place) {
        if (session.answeredRight(place))
            continue;
        // order() turns a place in the asking order into the question's index in the test.
        const Question& question = session.test().questions.at(session.order().at(place));
        QStringList given;
        for (const int slot : session.givenSlotsInFile(place).indexes())
            given << question.answer(slot);
        mistakes.append({place, question.text, given, session.severalRight(place)});
    }
    return mistakes;
}

} // namespace Tester
