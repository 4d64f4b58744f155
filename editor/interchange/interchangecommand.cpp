/*
 * Turns the command line into a Parsed value and carries it out without a window. parse() first
 * walks all the arguments, then judges the combination, and answer() either prints help or an
 * error or calls importFile() or exportFile(). Both of these check the input, then the output
 * path, and write last, so a refusal on the way leaves the output untouched. Each returns an exit
 * status, and messages about the work go to standard error, leaving standard output to the help
 * text.
 */
#include "interchangecommand.h"

#include "atomicfile.h"
#include "exportaccess.h"
#include "questionfile.h"
#include "reading.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <string_view>

namespace Interchange::Command {

namespace {

using Action = Parsed::Action;

// Starts from a fresh Parsed, so nothing read before the error reaches the caller.
Parsed usageError(const QString& text) {
    Parsed parsed;
    parsed.action = Action::UsageError;
    parsed.errorText = text;
    return parsed;
}

QString arg(const char* text) {
    return QString::fromLocal8Bit(text);
}

void tell(const QString& text) {
    std::fputs(QStringLiteral("qva-editor: %1\n").arg(text).toLocal8Bit().constData(), stderr);
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The two-argument arg() replaces both markers in one pass, so a path that itself holds "%2" is
// printed as it is.
void tellNotes(const QString& path, const QList<Note>& notes) {
    for (const Note& note : notes)
        tell(QStringLiteral("%1: %2").arg(shown(path), note.text()));
}

// Why the output may not be written, or an empty text when it may.
QString outputRefusal(const QString& input, const QString& output, bool force) {
    // Comes before the test of force, so --force never allows writing over the input, even when
    // the output names it through a link.
    if (sameFile(input, output))
        return Texts::tr("%1: это тот же файл, что и читаемый; запишите в другой")
            .arg(shown(output));
    // A link counts as there even when it leads nowhere: writing would create its target.
    if (!force && (QFileInfo::exists(output) || QFileInfo(output).isSymLink()))
        return Texts::tr("%1: файл уже существует; чтобы заменить его, добавьте --force")
            .arg(shown(output));
    return {};
}

// Turns the outcome of a write into the exit status, telling the reason when it failed.
int written(const QString& output, const FileError& error) {
    if (!error.failed())
        return 0;
    tell(Texts::tr("%1: не удалось записать: %2").arg(shown(output), fileErrorReason(error)));
    return 1;
}

} // namespace

Parsed parse(int argc, const char* const* argv) {
    Parsed parsed;
    bool ours = false;
    bool help = false;
    QStringList operands;
    bool optionsEnded = false;
    // Takes both spellings: in "--import=a.txt" the name is 8 characters long and the value starts
    // at index 9, while in "--import a.txt" the index moves on so that the loop does not meet the
    // value again as an operand. The next argument is taken even if it starts with a dash. Without
    // one the result is nullopt.
    const auto value = [&](int& i, std::string_view option) -> std::optional<QString> {
        const std::string_view given = argv[i];
        if (given.size() > option.size() && given[option.size()] == '=')
            return arg(argv[i] + option.size() + 1);
        if (i + 1 >= argc)
            return std::nullopt;
        return arg(argv[++i]);
    };
    // The character after the name must be "=", so "--imports" does not pass for "--import".
    const auto is = [](std::string_view given, std::string_view option) {
        return given == option || (given.starts_with(option) && given.size() > option.size() &&
                                   given[option.size()] == '=');
    };
    std::optional<Action> mode;
    QString formatName;
    bool outputGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view given = argv[i];
        // A lone "-" is an operand, and so is everything after "--", even a word spelled like an
        // option.
        if (optionsEnded || given == "-" || !given.starts_with('-')) {
            operands << arg(argv[i]);
            continue;
        }
        if (given == "--") {
            optionsEnded = true;
            continue;
        }
        if (given == "--help" || given == "-h") {
            help = true;
            continue;
        }
        // Points at one of the literals below, not into the argument, so option.data() ends right
        // after the name when an error message quotes it.
        std::string_view option;
        for (const std::string_view name : {"--import", "--export", "--output"}) {
            if (is(given, name))
                option = name;
        }
        if (given == "--force") {
            parsed.force = true;
            continue;
        }
        if (option.empty()) {
            operands << QString(); // someone else's option: only a mode of ours judges it
            continue;
        }
        ours = true;
        const std::optional<QString> text = value(i, option);
        // An empty value, as in "--output=", is refused like a missing one.
        if (!text || text->isEmpty())
            return usageError(Texts::tr("параметру «%1» нужно значение").arg(arg(option.data())));
        if (option == "--output") {
            if (outputGiven)
                return usageError(Texts::tr("параметр «--output» указан дважды"));
            outputGiven = true;
            parsed.output = *text;
            continue;
        }
        const Action action = option == "--import" ? Action::Import : Action::Export;
        if (mode)
            return usageError(
                Texts::tr("можно указать только одно из «--import» и «--export», и один раз"));
        mode = action;
        if (action == Action::Import)
            parsed.input = *text;
        else
            formatName = *text;
    }
    // With no option of ours the defaults go back, which mean Window; the operands collected so
    // far are dropped. --force does not set ours, so it is tested apart and, when given alone,
    // ends in the error for a missing mode.
    if (!ours && !parsed.force)
        return help ? Parsed{Action::ShowHelp, {}, {}, {}, false, {}} : parsed;
    // Help wins over the checks below but not over the errors returned inside the loop: "--help
    // --output x" shows the help, "--help --output" reports the missing value.
    if (help)
        return Parsed{Action::ShowHelp, {}, {}, {}, false, {}};
    if (!mode)
        return usageError(Texts::tr("«--output» и «--force» действуют только с «--import» "
                                    "или «--export»"));
    // The null strings added for unknown options are found here. An argument that is empty
    // compares equal to them and gets the same message.
    if (operands.contains(QString()))
        return usageError(Texts::tr("с «--import» и «--export» другие параметры не указываются"));
    parsed.action = *mode;
    if (*mode == Action::Import) {
        if (!outputGiven)
            return usageError(Texts::tr("для «--import» нужен «--output ФАЙЛ.qva»"));
        if (!operands.isEmpty())
            return usageError(Texts::tr("лишний аргумент «%1»").arg(operands.first()));
    } else {
        const std::optional<Format> format = formatNamed(formatName);
        if (!format)
            return usageError(
                Texts::tr("неизвестный формат «%1»: нужен %2").arg(formatName, formatNames()));
        parsed.format = *format;
        if (outputGiven)
            return usageError(Texts::tr("с «--export» файл для записи указывается без «--output»"));
        if (operands.size() != 2)
            return usageError(
                Texts::tr("после «--export ФОРМАТ» нужны файл с вопросами и файл для записи"));
        parsed.input = operands[0];
        parsed.output = operands[1];
    }
    return parsed;
}

// The program's name fills "%1" in both command forms with a single arg(), which replaces every
// occurrence of the marker.
QString helpText(const ::CommandLine::ProgramInfo& info) {
    // Each text a statement of its own: lupdate takes a tr() that follows a translate()
    // in one expression for a text of another context.
    const QString withoutWindow =
        Texts::tr("\n"
                  "Без окна:\n"
                  "  %1 --import БАНК --output ТЕСТ.qva [--force]\n"
                  "      вопросы из БАНКА (Aiken, GIFT, Moodle XML или CSV) в новый ТЕСТ.qva\n"
                  "  %1 --export ФОРМАТ ТЕСТ.qva ФАЙЛ [--force]\n"
                  "      вопросы ТЕСТА в ФАЙЛ в ФОРМАТЕ aiken, gift, moodle-xml или csv\n")
            .arg(QString::fromUtf8(info.executable));
    // The file operand is told as in the other programs' help, in its words.
    const QString fileOperand = QCoreApplication::translate(
        "CommandLine",
        "ФАЙЛ — файл с вопросами (*.qva), который открывается сразу после запуска.\n");
    return ::CommandLine::helpText(
        info, QCoreApplication::translate("CommandLine", "[ФАЙЛ]"), fileOperand + withoutWindow,
        Texts::tr("      --import БАНК     прочитать вопросы из БАНКА (формат — по расширению\n"
                  "                        .xml, .csv, .gift или по содержимому)\n"
                  "      --output ТЕСТ.qva записать прочитанные вопросы в новый ТЕСТ.qva\n"
                  "      --export ФОРМАТ   записать вопросы теста в ФОРМАТЕ\n"
                  "      --force           заменить файл для записи, если он уже есть\n"));
}

int importFile(const QString& input, const QString& output, bool force) {
    // Qualified because the function being defined hides the one-argument importFile() of the
    // outer namespace.
    const Imported imported = Interchange::importFile(input);
    if (!imported.refusal.isEmpty()) {
        tell(QStringLiteral("%1: %2").arg(shown(input), imported.refusal));
        return 1;
    }
    // Silent when there is nothing to tell. The report's first line names the file; the
    // lines under it belong to it.
    if (!imported.notes.isEmpty()) {
        // The report opens with the line of counts whatever the notes are, so first() has a line
        // to take.
        const QStringList report = importReport(imported);
        tell(QStringLiteral("%1: %2").arg(shown(input), report.first()));
        for (qsizetype i = 1; i < report.size(); ++i)
            std::fputs((report[i] + u'\n').toLocal8Bit().constData(), stderr);
    }
    if (imported.questions.isEmpty()) {
        tell(Texts::tr("%1: нет вопросов, которые можно импортировать").arg(shown(input)));
        return 1;
    }
    // Checked after the report, so the user learns what the bank holds even when the output is
    // refused.
    if (const QString refusal = outputRefusal(input, output, force); !refusal.isEmpty()) {
        tell(refusal);
        return 1;
    }
    const int status = written(output, WriteQuestionFile(output, imported.questions));
    // Asked only after a successful write; a failed one has already been told and has its status.
    if (status == 0 && imported.partlyUnread()) {
        tell(Texts::tr("%1: записаны только прочитанные вопросы: часть файла %2 не прочитана")
                 .arg(shown(output), shown(input)));
        return 1;
    }
    return status;
}

int exportFile(Format format, const QString& input, const QString& output, bool force) {
    // Gives an absent file its own message before any reading. A link that leads nowhere counts as
    // absent too.
    if (!QFileInfo::exists(input)) {
        tell(Texts::tr("%1: файла нет").arg(shown(input)));
        return 1;
    }
    const QuestionFileRead read = ReadQuestionFile(input);
    if (read.error.failed()) {
        tell(QStringLiteral("%1: %2").arg(shown(input), fileErrorReason(read.error)));
        return 1;
    }
    if (read.test.questions.isEmpty()) {
        tell(Texts::tr("%1: в файле нет вопросов").arg(shown(input)));
        return 1;
    }
    if (const QString refusal = outputRefusal(input, output, force); !refusal.isEmpty()) {
        tell(refusal);
        return 1;
    }
    const Exported exported = exportSet(format, read.test.questions);
    // Told before the write, so the notes appear even if the write then fails.
    tellNotes(output, exported.notes);
    // The mode and group given to the new file are worked out from the test being exported, not
    // from a file that --force replaces.
    const ExportAccess access = ExportAccessOf(input);
    return written(output,
                   WriteNewFileAtomically(output, exported.bytes, access.mode, access.group));
}

int answer(const Parsed& parsed, const ::CommandLine::ProgramInfo& info) {
    switch (parsed.action) {
    case Action::Window:
        // No exit status used here is negative, so the caller can tell -1 from a finished command.
        return -1;
    case Action::ShowHelp:
        std::fputs(Command::helpText(info).toLocal8Bit().constData(), stdout);
        return 0;
    case Action::UsageError:
        std::fputs(::CommandLine::usageLine(info, parsed.errorText).toLocal8Bit().constData(),
                   stderr);
        return 2;
    case Action::Import:
    case Action::Export:
        break;
    }
    return parsed.action == Action::Import
               ? importFile(parsed.input, parsed.output, parsed.force)
               : exportFile(parsed.format, parsed.input, parsed.output, parsed.force);
}

} // namespace Interchange::Command
