// Reads a test as QVA does before giving it and checks it is, question by question, the
// one questionsaver wrote: n numbered questions, accepted by QVA's validation.
// Usage: questionreader <file.qva> <n>

#include "public.h"
#include "sharequestions.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// The first difference between what was read and what was saved, empty when none.
QString firstDifference(const QuestionSet& read, const QuestionSet& saved) {
    if (read.size() != saved.size())
        return QStringLiteral("%1 questions instead of %2").arg(read.size()).arg(saved.size());
    for (qsizetype i = 0; i < saved.size(); ++i) {
        bool same = read.QuestionNames[i] == saved.QuestionNames[i] &&
                    read.RightAnswers[i] == saved.RightAnswers[i];
        for (int slot = 0; slot < 4; ++slot)
            same = same && read.answers(slot)[i] == saved.answers(slot)[i];
        if (!same)
            return QStringLiteral("question %1 is «%2», not «%3»")
                .arg(i + 1)
                .arg(read.QuestionNames[i], saved.QuestionNames[i]);
    }
    return {};
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3) {
        std::fputs("usage: questionreader <file.qva> <n>\n", stderr);
        return 2;
    }
    namespace Public = Tester::Public;
    FileError notRead;
    const Public::LoadResult result = Public::LoadQuestions(args[1], &notRead);
    if (result == Public::LoadResult::NotRead) {
        std::fprintf(stderr, "%s\n", qPrintable(Public::NotReadMessage(notRead)));
        return 1;
    }
    if (result != Public::LoadResult::Accepted) {
        std::fprintf(stderr, "%s: refused by QVA's validation (%d questions read)\n",
                     qPrintable(args[1]), int(Public::Questions.size()));
        return 1;
    }
    const QString difference =
        firstDifference(Public::Questions, ShareQuestions::Numbered(args[2].toInt()));
    if (!difference.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(difference));
        return 1;
    }
    return 0;
}
