#pragma once
// The viewer's command line: any number of logs to open, --csv OUT to write them as a
// spreadsheet file without a window, --items OUT their item analysis likewise (of the
// attempts --attempts names, all by default, so that scripts keep their figures; an
// existing output replaced only with --force), and --help,
// --version and Qt's own options as in the other two programs.

#include "attemptchoice.h"
#include "commandline.h"

#include <QString>
#include <QStringList>

namespace Results::CommandLine {

inline constexpr ::CommandLine::ProgramInfo Info{
    "qva-results", "QVA Results",
    QT_TRANSLATE_NOOP("CommandLine", "Просмотр журналов результатов тестирования QVA."),
    QVA_VERSION};

struct Parsed {
    ::CommandLine::Parsed::Action action = ::CommandLine::Parsed::Action::Run;
    QStringList logs;    // absolute paths; empty: the configured log
    QString csvOutput;   // --csv OUT: write the CSV there ("-" for standard output), no window
    QString itemsOutput; // --items OUT: the item analysis as CSV there, likewise
    QString errorText;
    bool force = false;                          // --force: an output that exists may be replaced
    AttemptChoice attempts = AttemptChoice::All; // --attempts, for --items
    bool attemptsGiven = false;
};

Parsed parse(int argc, const char* const* argv);

QString helpText();

// Answers --help, --version and usage errors; -1 when the program should go on.
int answerWithoutWindow(const Parsed& parsed);

} // namespace Results::CommandLine
