#pragma once
// The command line of both programs: at most one question file to open, --help and
// --version answered the GNU way, and Qt's own options passed through untouched.
// It is parsed before the application object exists, so --help and --version work
// without a display.

#include <QString>
#include <functional>
#include <string_view>

namespace CommandLine {

struct ProgramInfo {
    const char* executable;  // the installed name, e.g. "qva"
    const char* displayName; // e.g. "QVA"
    const char* summary; // one line of what the program does, QT_TRANSLATE_NOOP("CommandLine", ...)
    const char* version;
    // The lines of the program's own options for --help, QT_TRANSLATE_NOOP("CommandLine",
    // ...), or none.
    const char* ownOptions = nullptr;
};

struct Parsed {
    enum class Action { Run, ShowHelp, ShowVersion, UsageError };
    Action action = Action::Run;
    QString path;      // absolute path of the file to open, or empty
    QString errorText; // for UsageError: what was wrong
};

// A program's own options: how many arguments the one at argv[i] takes up (1, or 2
// with its value), 0 when argv[i] is none of them, -1 when it is wrong (errorText then
// says how).
using OwnOptions = std::function<int(int argc, const char* const* argv, int i, QString& errorText)>;

Parsed parse(int argc, const char* const* argv, const OwnOptions& ownOptions = {});

// How many arguments one of Qt's own options at argv[i] takes up (1, or 2 with its
// value), 0 when argv[i] is not one of them, -1 when its value is missing,
// FlagGivenAValue for a flag written with a value (-reverse=1).
constexpr int FlagGivenAValue = -2;
int qtOptionSpan(int argc, const char* const* argv, int i);
// What is wrong with the Qt option arg whose span was negative.
QString qtOptionError(int span, std::string_view arg);

QString helpText(const ProgramInfo& info);
// The same layout for a program with other operands: `operands` on the usage line,
// `about` (whole lines) saying what they are, `ownOptions` (whole lines) listed before
// --help and --version.
QString helpText(const ProgramInfo& info, const QString& operands, const QString& about,
                 const QString& ownOptions = {});
QString versionText(const ProgramInfo& info);
QString usageLine(const ProgramInfo& info, const QString& errorText);

// Answers --help, --version and usage errors on stdout/stderr and returns the exit
// status, or -1 when the program should go on and start its window. The texts are in
// the language of the catalogue installed (see answerInLanguage in programmain.h).
int answerWithoutWindow(const Parsed& parsed, const ProgramInfo& info);

} // namespace CommandLine
