// qva-results: the window over the results logs, or with --csv their entries as a
// spreadsheet file, written without a window and without a display.

#include "appfont.h"
#include "csvcommand.h"
#include "language.h"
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
        return answerInLanguage(argc, argv,
                                [&] { return Results::CommandLine::answerWithoutWindow(parsed); });

    const QStringList logs =
        parsed.logs.isEmpty() ? QStringList{Settings::ResultsLogPath()} : parsed.logs;
    if (!parsed.csvOutput.isEmpty()) // no display needed
        return answerInLanguage(argc, argv,
                                [&] { return Results::WriteCsvCommand(logs, parsed.csvOutput); });

    Settings::ApplyScale(); // before the application: Qt takes it when it starts
    QApplication application(argc, argv);
    Translation::install(application, Language::fromEnvironment());
    AppFont::apply();
    Results::MainWindow window;
    window.show();
    if (parsed.logs.isEmpty())
        window.openSetting(Settings::ResultsLogPath(), QString());
    else
        window.openLogs(parsed.logs);
    return application.exec();
}
