// qva-results: the window over the results logs, or with --csv their entries (with
// --items their item analysis) as a spreadsheet file, written without a window and
// without a display.

#include "appfont.h"
#include "csvcommand.h"
#include "language.h"
#include "logmemory.h"
#include "logpattern.h"
#include "machinename.h"
#include "programmain.h"
#include "resultscommandline.h"
#include "resultswindow.h"
#include "settings.h"
#include "translation.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    ignoreFileSizeSignal(); // a CSV past the file-size limit fails and is reported
    const Results::CommandLine::Parsed parsed = Results::CommandLine::parse(argc, argv);
    if (parsed.action != ::CommandLine::Parsed::Action::Run)
        return answerInLanguage(argc, argv, [&] {
            return Results::CommandLine::answerWithoutWindow(
                Results::CommandLine::parse(argc, argv));
        });

    // What this teacher read of each log, to see what changed in it since.
    Results::LogMemory::useFolder(Results::LogMemory::DefaultFolder());

    // Without operands: every log the setting names, each machine's where it has "%h".
    const Results::LogPattern setting =
        Results::LogPattern::fromSetting(Settings::ResultsLogPattern(), MachineName::ThisMachine());
    if (!parsed.csvOutput.isEmpty() || !parsed.itemsOutput.isEmpty()) { // no display needed
        const QStringList logs = !parsed.logs.isEmpty() ? parsed.logs
                                 : setting.isWildcard() ? setting.find()
                                                        : QStringList{setting.path()};
        return answerInLanguage(argc, argv, [&] {
            return parsed.csvOutput.isEmpty()
                       ? Results::WriteItemsCommand(logs, {parsed.itemsOutput, parsed.force},
                                                    parsed.attempts)
                       : Results::WriteCsvCommand(logs, {parsed.csvOutput, parsed.force});
        });
    }

    Settings::ApplyScale(); // before the application: Qt takes it when it starts
    QApplication application(argc, argv);
    Translation::install(application, Language::fromEnvironment());
    AppFont::apply();
    Results::MainWindow window;
    window.show();
    if (parsed.logs.isEmpty())
        window.openSetting(setting);
    else
        window.openLogs(parsed.logs);
    return application.exec();
}
