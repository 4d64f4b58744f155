// Saves a test of n numbered questions through the Editor's store, backup and all, as a
// teacher's Save does.
// Usage: questionsaver <file.qva> <n>

#include "public.h"
#include "sharequestions.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3) {
        std::fputs("usage: questionsaver <file.qva> <n>\n", stderr);
        return 2;
    }
    namespace Public = Editor::Public;
    Public::Questions = ShareQuestions::Numbered(args[2].toInt());
    const Public::SaveOutcome outcome =
        Public::SaveQuestions(args[1], Public::Questions.QuestionNames);
    if (!outcome.written()) {
        std::fprintf(stderr, "%s: not saved: %s\n", qPrintable(outcome.error.path),
                     qPrintable(outcome.error.reason));
        return 1;
    }
    return 0;
}
