// Saves a test of n numbered questions through the Editor's store, backup and all, as a
// teacher's Save does.
// Usage: questionsaver <file.qva> <n>

#include "filestore.h"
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
    const Editor::FileStore::SaveOutcome outcome =
        Editor::FileStore::SaveQuestions(args[1], ShareQuestions::Numbered(args[2].toInt()));
    if (!outcome.written()) {
        std::fprintf(stderr, "%s: not saved: %s\n", qPrintable(outcome.error.path),
                     qPrintable(outcome.error.reason));
        return 1;
    }
    return 0;
}
