// Reads a test as QVA does before giving it and checks it is, question by question, the
// one questionsaver wrote: n numbered questions, accepted by QVA's validation.
// Usage: questionreader <file.qva> <n>

#include "sharequestions.h"
#include "testfile.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// The first difference between what was read and what was saved, empty when none.
QString firstDifference(const QList<Question>& read, const QList<Question>& saved) {
    if (read.size() != saved.size())
        return QStringLiteral("%1 questions instead of %2").arg(read.size()).arg(saved.size());
    for (qsizetype i = 0; i < saved.size(); ++i) {
        if (read[i] != saved[i])
            return QStringLiteral("question %1 is «%2», not «%3»")
                .arg(i + 1)
                .arg(read[i].text, saved[i].text);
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
    const Tester::LoadedTest loaded = Tester::LoadQuestions(args[1]);
    if (loaded.result == Tester::LoadResult::NotRead) {
        std::fprintf(stderr, "%s\n", qPrintable(Tester::NotReadMessage(loaded.error)));
        return 1;
    }
    if (loaded.result != Tester::LoadResult::Accepted) {
        std::fprintf(stderr, "%s: refused by QVA's validation (%d questions read)\n",
                     qPrintable(args[1]), int(loaded.test.size()));
        return 1;
    }
    const QString difference =
        firstDifference(loaded.test.questions, ShareQuestions::Numbered(args[2].toInt()));
    if (!difference.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(difference));
        return 1;
    }
    return 0;
}
