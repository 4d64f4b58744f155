#include "mistakes.h"

namespace Tester {

QList<Mistake> MistakesOf(const TestSession& session) {
    QList<Mistake> mistakes;
    if (session.state() != TestSession::State::Finished)
        return mistakes;
    for (qsizetype place = 0; place < session.questionCount(); ++place) {
        if (session.answeredRight(place))
            continue;
        const Question& question = session.test().questions.at(session.order().at(place));
        const int given = session.givenInFile(place);
        mistakes.append({place, question.text, given < 0 ? QString() : question.answer(given)});
    }
    return mistakes;
}

} // namespace Tester
