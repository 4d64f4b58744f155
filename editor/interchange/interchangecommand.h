#pragma once
// The Editor's command line for question banks, answered without a window or display:
//   qva-editor --import FILE --output TEST.qva [--force]
//   qva-editor --export FORMAT TEST.qva OUT [--force]
// What the import skipped or changed, and what the export could not write as it was,
// is told on standard error. Exit status 0 when the file was written, 1 when it was
// not or when an import could not read a part of its file at all (the questions it
// read are then written; questions read and left out do not count), 2 for a wrong
// command line.

#include "commandline.h"
#include "interchange.h"

#include <QString>

namespace Interchange::Command {

struct Parsed {
    enum class Action { Window, ShowHelp, Import, Export, UsageError };
    Action action = Action::Window; // Window: none of ours; the program goes on as ever
    QString input;
    QString output;
    Format format = Format::Aiken;
    bool force = false;
    QString errorText;
};

Parsed parse(int argc, const char* const* argv);

// The Editor's --help: its file operand, and the import and export forms.
QString helpText(const ::CommandLine::ProgramInfo& info);

int importFile(const QString& input, const QString& output, bool force);
int exportFile(Format format, const QString& input, const QString& output, bool force);

// Answers --help, a usage error, --import or --export, and returns the exit status;
// -1 for Window, when the window should start instead.
int answer(const Parsed& parsed, const ::CommandLine::ProgramInfo& info);

} // namespace Interchange::Command
