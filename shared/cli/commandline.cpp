/*
 * Turns the command line into a Parsed value and answers whatever needs no window. The parse
 * function walks the arguments once and sorts each into an operand, a help or version request, a
 * program's own option or one of Qt's, and stops at the first it cannot place. Its result goes to
 * answerWithoutWindow, which prints the matching text and gives an exit status, or -1 to go on.
 * Nothing is kept between calls, and argv is only read.
 */
#include "commandline.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <string_view>

namespace CommandLine {

namespace {

// Without a matching translation Qt returns the source text, so the Russian wording is the
// fallback.
QString tr(const char* text) {
    return QCoreApplication::translate("CommandLine", text);
}

// The options QGuiApplication and QApplication take out of argv themselves. They are
// accepted here with one or two dashes, as Qt accepts them.
constexpr std::string_view qtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger", "dialogs", "fontengine",
};
constexpr std::string_view qtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Needs an argument that starts with a dash. Both -style and --style become style.
std::string_view withoutDashes(std::string_view arg) {
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    return arg;
}

template <std::size_t N> bool contains(const std::string_view (&names)[N], std::string_view name) {
    for (std::string_view n : names) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

} // namespace

int qtOptionSpan(int argc, const char* const* argv, int i) {
    const std::string_view arg = argv[i];
    if (arg.size() < 2 || !arg.starts_with('-') || arg == "--")
        return 0;
    const std::string_view option = withoutDashes(arg);
    // Without an '=' find gives npos and substr keeps everything, so name equals option exactly
    // when no value is attached.
    const std::string_view name = option.substr(0, option.find('='));
    if (contains(qtFlags, option))
        return 1;
    if (contains(qtFlags, name))
        return FlagGivenAValue; // -reverse=1
    if (!contains(qtOptionsWithValue, name))
        return 0;
    if (name != option)
        return 1; // -style=Fusion
    // The next argument is taken as the value unseen: in "-style --help" the span is 2 and --help
    // is skipped. With -style last, i + 1 equals argc and the result is -1.
    return i + 1 < argc ? 2 : -1;
}

QString qtOptionError(int span, std::string_view arg) {
    if (span == FlagGivenAValue)
        return tr("у параметра «%1» нет значения")
            .arg(QString::fromUtf8(arg.substr(0, arg.find('='))));
    return tr("параметру «%1» нужно значение").arg(QString::fromUtf8(arg));
}

Parsed parse(int argc, const char* const* argv, const OwnOptions& ownOptions) {
    Parsed parsed;
    QString path;
    int paths = 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" counts as an operand, and after "--" so does -style.
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            // Only counted here: an excess of files is reported after the loop, so a later --help
            // still wins over it.
            ++paths;
            path = QFile::decodeName(argv[i]);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            // A fresh result, so a path met earlier is dropped.
            return {Parsed::Action::ShowHelp, {}, {}};
        }
        if (arg == "--version") {
            return {Parsed::Action::ShowVersion, {}, {}};
        }
        if (ownOptions) {
            // Asked before Qt's list, so a program's own option wins over a Qt one of the same
            // name.
            const int span = ownOptions(argc, argv, i, parsed.errorText);
            if (span < 0) {
                parsed.action = Parsed::Action::UsageError;
                return parsed;
            }
            if (span > 0) {
                // The loop's ++i covers the option itself: a span of 2 adds 1 here to step over
                // the value.
                i += span - 1;
                continue;
            }
        }
        if (const int span = qtOptionSpan(argc, argv, i); span != 0) {
            if (span < 0) {
                parsed.action = Parsed::Action::UsageError;
                parsed.errorText = qtOptionError(span, arg);
                return parsed;
            }
            i += span - 1;
            continue;
        }
        parsed.action = Parsed::Action::UsageError;
        parsed.errorText = tr("неизвестный параметр «%1»").arg(QString::fromUtf8(arg));
        return parsed;
    }
    if (paths > 1) {
        parsed.action = Parsed::Action::UsageError;
        parsed.errorText = tr("можно открыть только один файл");
        return parsed;
    }
    if (paths == 1) {
        // Made absolute now, so a later change of the working directory cannot alter which file is
        // meant.
        parsed.path = QFileInfo(path).absoluteFilePath();
    }
    return parsed;
}

QString helpText(const ProgramInfo& info) {
    return helpText(
        info, tr("[ФАЙЛ]"),
        tr("ФАЙЛ — файл с вопросами (*.qva), который открывается сразу после запуска.\n"),
        info.ownOptions ? tr(info.ownOptions) : QString());
}

QString helpText(const ProgramInfo& info, const QString& operands, const QString& about,
                 const QString& ownOptions) {
    // All five texts go into one arg() call, which fills the places in a single pass, so a %1
    // inside an inserted text stays as it is.
    return tr("Использование: %1 [ПАРАМЕТР]... %3\n"
              "%2\n"
              "\n"
              "%4"
              "\n"
              "%5"
              "      --help       показать эту справку и выйти\n"
              "      --version    показать версию и выйти\n"
              "\n"
              "Принимаются также общие параметры Qt (например, -platform, -style).\n")
        .arg(QString::fromUtf8(info.executable), tr(info.summary), operands, about, ownOptions);
}

QString versionText(const ProgramInfo& info) {
    return QStringLiteral("%1 (%2) %3\n")
        .arg(QString::fromUtf8(info.executable), QString::fromUtf8(info.displayName),
             QString::fromUtf8(info.version));
}

QString usageLine(const ProgramInfo& info, const QString& errorText) {
    return tr("%1: %2; подробности: %1 --help\n")
        .arg(QString::fromUtf8(info.executable), errorText);
}

int answerWithoutWindow(const Parsed& parsed, const ProgramInfo& info) {
    switch (parsed.action) {
    case Parsed::Action::ShowHelp:
        std::fputs(helpText(info).toLocal8Bit().constData(), stdout);
        return 0;
    case Parsed::Action::ShowVersion:
        std::fputs(versionText(info).toLocal8Bit().constData(), stdout);
        return 0;
    case Parsed::Action::UsageError:
        // Exit status 2 is the GNU convention for a wrong command line.
        std::fputs(usageLine(info, parsed.errorText).toLocal8Bit().constData(), stderr);
        return 2;
    case Parsed::Action::Run:
        break;
    }
    // Reached only for Run; -1 cannot be confused with the exit statuses 0 and 2.
    return -1;
}

} // namespace CommandLine
