/*
 * Turns the viewer's arguments into a Parsed value and answers the requests that need no window.
 * parse() tries this program's own options first and leaves the rest to the shared ::CommandLine
 * code, which knows Qt's options. The caller hands the result to answerWithoutWindow, which prints
 * the help itself and passes the other actions on to the shared function.
 */
#include "resultscommandline.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <string_view>

namespace Results::CommandLine {

using Action = ::CommandLine::Parsed::Action;

namespace {

// The other fields keep their defaults, so nothing parsed before the error reaches the caller.
Parsed usageError(const QString& text) {
    Parsed parsed;
    parsed.action = Action::UsageError;
    parsed.errorText = text;
    return parsed;
}

// The output an option names (--csv, --items, also as --csv=FILE), or null for another.
QString* outputOf(std::string_view arg, Parsed& parsed) {
    // Without '=' find() gives npos and substr() takes the whole argument, so "--csv" and
    // "--csv=a.csv" both give "--csv".
    const std::string_view name = arg.substr(0, arg.find('='));
    if (name == "--csv")
        return &parsed.csvOutput;
    if (name == "--items")
        return &parsed.itemsOutput;
    return nullptr;
}

} // namespace

// A single pass in which the first error, or a request for help or the version, returns at once.
// Checks that involve two options wait until the loop is over, so the order of options on the line
// doesn't matter to them.
Parsed parse(int argc, const char* const* argv) {
    Parsed parsed;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" counts as a log here, and after "--" so does every argument, even one with a
        // leading dash.
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            // Made absolute now, so that a later change of the current directory doesn't alter
            // which file is meant.
            parsed.logs << QFileInfo(QFile::decodeName(argv[i])).absoluteFilePath();
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            return Parsed{Action::ShowHelp, {}, {}, {}, {}};
        } else if (arg == "--version") {
            return Parsed{Action::ShowVersion, {}, {}, {}, {}};
        } else if (arg == "--force") {
            parsed.force = true;
        } else if (arg.substr(0, arg.find('=')) == "--attempts") {
            const bool joined = arg.find('=') != std::string_view::npos;
            if (parsed.attemptsGiven)
                return usageError(
                    QCoreApplication::translate("CommandLine", "параметр «%1» указан дважды")
                        .arg(QStringLiteral("--attempts")));
            if (!joined && i + 1 >= argc)
                return usageError(QCoreApplication::translate(
                    "CommandLine", "параметру «--attempts» нужно first, last, best или all"));
            // "--attempts=last" is read from just past the '='. "--attempts last" takes the next
            // argument, which the check above has found to exist, and ++i keeps the loop from
            // reading it again as a log.
            const QString word =
                QString::fromUtf8(joined ? argv[i] + arg.find('=') + 1 : argv[++i]);
            const std::optional<AttemptChoice> choice = AttemptChoiceOfWord(word);
            if (!choice)
                return usageError(QCoreApplication::translate(
                                      "CommandLine",
                                      "неверное значение «%1» параметра «--attempts»: нужно "
                                      "first, last, best или all")
                                      .arg(word));
            parsed.attempts = *choice;
            parsed.attemptsGiven = true;
        } else if (QString* output = outputOf(arg, parsed); output) {
            const std::string_view name = arg.substr(0, arg.find('='));
            const QString option = QString::fromUtf8(name);
            // Null means not given yet. An empty name is refused below, so an output once accepted
            // is never null and a second one is noticed.
            if (!output->isNull())
                return usageError(
                    QCoreApplication::translate("CommandLine", "параметр «%1» указан дважды")
                        .arg(option));
            if (arg == name) {
                if (i + 1 >= argc)
                    return usageError(
                        QCoreApplication::translate("CommandLine", "параметру «%1» нужно имя файла")
                            .arg(option));
                *output = QFile::decodeName(argv[++i]);
            } else {
                *output = QFile::decodeName(argv[i] + name.size() + 1);
            }
            if (output->isEmpty())
                return usageError(
                    QCoreApplication::translate("CommandLine", "параметру «%1» нужно имя файла")
                        .arg(option));
        } else if (const int span = ::CommandLine::qtOptionSpan(argc, argv, i); span > 0) {
            // A positive span is the number of arguments the Qt option takes up, and the loop's
            // own ++i accounts for the last. With span 2 at i = 3, i becomes 4 here and the loop
            // goes on at 5.
            i += span - 1;
        } else if (span < 0) {
            return usageError(::CommandLine::qtOptionError(span, arg));
        } else {
            return usageError(
                QCoreApplication::translate("CommandLine", "неизвестный параметр «%1»")
                    .arg(QString::fromUtf8(arg)));
        }
    }
    if (!parsed.csvOutput.isNull() && !parsed.itemsOutput.isNull())
        return usageError(QCoreApplication::translate(
            "CommandLine", "параметры «--csv» и «--items» вместе не указываются"));
    if (parsed.force && parsed.csvOutput.isNull() && parsed.itemsOutput.isNull())
        return usageError(QCoreApplication::translate(
            "CommandLine", "«--force» действует только с «--csv» или «--items»"));
    // The flag is tested and not the value, since "--attempts all" leaves the same value as the
    // default.
    if (parsed.attemptsGiven && parsed.itemsOutput.isNull())
        return usageError(QCoreApplication::translate("CommandLine",
                                                      "«--attempts» действует только с «--items»"));
    return parsed;
}

QString helpText() {
    return ::CommandLine::helpText(
        Info, QCoreApplication::translate("CommandLine", "[ЖУРНАЛ]..."),
        QCoreApplication::translate(
            "CommandLine",
            "ЖУРНАЛ — журнал результатов, который пишет QVA; можно указать несколько\n"
            "(например, журналы со всех компьютеров класса). Без журналов открывается\n"
            "журнал из настроек (ResultsLog), иначе ~/QVA.txt.\n"),
        QCoreApplication::translate(
            "CommandLine",
            "      --csv ФАЙЛ   записать результаты в ФАЙЛ в формате CSV без окна\n"
            "                   («-» — в стандартный вывод) и выйти\n"
            "      --items ФАЙЛ записать анализ вопросов по журналам ответов\n"
            "                   (*.answers.jsonl) в ФАЙЛ в формате CSV без окна и выйти\n"
            "      --attempts first|last|best|all\n"
            "                   для --items: первая, последняя или лучшая попытка\n"
            "                   каждого студента или все (по умолчанию все)\n"
            "      --force      заменить ФАЙЛ, если он уже есть (журнал не заменяется\n"
            "                   никогда)\n"));
}

// The help is printed here because its text is put together in this file. The other actions go to
// the shared function along with the error text, and its result is returned unchanged.
int answerWithoutWindow(const Parsed& parsed) {
    switch (parsed.action) {
    case Action::ShowHelp:
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        return 0;
    case Action::ShowVersion:
    case Action::UsageError:
    case Action::Run:
        break;
    }
    const ::CommandLine::Parsed common{parsed.action, {}, parsed.errorText};
    return ::CommandLine::answerWithoutWindow(common, Info);
}

} // namespace Results::CommandLine
