#pragma once
// The start of both programs: the command line first (--help and --version need no
// display), then the application in the user's language (Qt's own texts too) and the fonts the
// windows are laid out for, the one window, and the file the command line named.

#include "appfont.h"
#include "commandline.h"
#include "language.h"
#include "settings.h"
#include "translation.h"

#include <QApplication>
#include <QTimer>
#include <csignal>

// A write past the file-size limit (RLIMIT_FSIZE) raises SIGXFSZ, whose default action
// ends the process: a window holding a teacher's unsaved work would vanish without a
// word. Ignored, the write fails with EFBIG and is reported like any other failed write.
inline void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

// Runs a command that needs no window (--help, a usage error, a file written from the
// command line) with the kit's catalogue of the user's language installed, Qt's own with
// it (the system's reasons for a failed write, as the windows word them), and without
// a display: the application is a QCoreApplication. The catalogue can only be installed
// once the application exists, so the command reads the command line again itself: the
// texts of a reading before it (a usage error) are in Russian whatever the language.
template <typename Command> int answerInLanguage(int argc, char* argv[], Command command) {
    QCoreApplication application(argc, argv);
    Translation::install(application, Language::fromEnvironment());
    return command();
}

// ownOptions parses the program's own options, if it has any; prepare sets the window
// up from what they gave before it is shown.
template <typename Window, typename Prepare>
int runProgram(int argc, char* argv[], const CommandLine::ProgramInfo& info,
               const CommandLine::OwnOptions& ownOptions, Prepare prepare) {
    ignoreFileSizeSignal();
    const CommandLine::Parsed parsed = CommandLine::parse(argc, argv, ownOptions);
    if (parsed.action != CommandLine::Parsed::Action::Run)
        return answerInLanguage(argc, argv, [&] {
            // Read again with the program's own options, so that a wrong value of one of
            // them is named as such, not as an option unknown.
            return CommandLine::answerWithoutWindow(CommandLine::parse(argc, argv, ownOptions),
                                                    info);
        });

    Settings::ApplyScale(); // the Scale setting: Qt takes it when the application starts
    QApplication application(argc, argv);
    Translation::install(application, Language::fromEnvironment());
    AppFont::apply();
    Window window;
    prepare(window);
    window.show();
    if (!parsed.path.isEmpty()) {
        // Once the window is up, as if the user had chosen the file in the open dialog:
        // a message about the file shows over the window.
        QTimer::singleShot(0, &window, [&window, path = parsed.path] { window.OpenPath(path); });
    }
    return application.exec();
}

template <typename Window>
int runProgram(int argc, char* argv[], const CommandLine::ProgramInfo& info) {
    return runProgram<Window>(argc, argv, info, {}, [](Window&) {});
}
