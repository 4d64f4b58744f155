// QVA's window in a process of its own, brought to where a test ends it from outside.
//   testinprogress <system conf dir> <user conf dir> <question file> <state>
// The settings are read from the two folders given (QSettings' system and user scope);
// the log is then ~/QVA.txt. States, each said on stdout once the window is there:
//   testing   the first question answered right, the second on screen;
//   asking    the same, and the window's close button pressed: the stop question open.
// Then the event loop runs, as in QVA, until the program ends.

#include "appfont.h"
#include "labsettings.h"
#include "spool.h"
#include "testwindow.h"
#include "windowdriver.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <cstdio>

namespace {

void say(const char* state) {
    std::puts(state);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 5)
        return 2;
    Settings::UseLabSettingsFileInThisProcess(args[1] + QStringLiteral("/QVA/QVA.conf"));
    Spool::UseFolderInThisProcess(args[1] + QStringLiteral("/spool"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, args[2]);
    const QString& state = args[4];
    AppFont::apply();

    Tester::Form1 window;
    window.show();
    const TesterTest::WindowDriver ui(window);
    window.OpenPath(args[3]);
    ui.register_("Анна", "Петрова", "9Б");
    ui.button("StartTest")->click();
    ui.option(0)->click();
    ui.next();
    QTimer closer;
    QTimer look; // fires inside the stop question's own loop too
    if (state == "testing") {
        say("testing");
    } else if (state == "asking") {
        // Said once the question is open.
        QObject::connect(&look, &QTimer::timeout, [&look] {
            if (QApplication::activeModalWidget()) {
                say("asking");
                look.stop();
            }
        });
        look.start(10);
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, &window, &QWidget::close);
        closer.start(0);
    } else {
        return 2;
    }
    return application.exec();
}
