#include "appfont.h"
#include "commandline.h"
#include "form1.h"
#include "translation.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    const CommandLine::ProgramInfo info{
        "qva", "QVA", "Тестирование с выбором ответа по файлу с вопросами.", QVA_VERSION};
    const CommandLine::Parsed parsed = CommandLine::parse(argc, argv);
    if (const int status = CommandLine::answerWithoutWindow(parsed, info); status >= 0) {
        return status;
    }

    QApplication application(argc, argv);
    Translation::installQtRussian(application);
    AppFont::apply();
    Tester::Form1 window;
    window.show();
    if (!parsed.path.isEmpty()) {
        // Once the window is up, as if the student had chosen the file in the open
        // dialog: a refused file shows its message over the window.
        QTimer::singleShot(0, &window, [&window, path = parsed.path] { window.OpenPath(path); });
    }
    return application.exec();
}
