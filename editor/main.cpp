#include "editorwindow.h"
#include "interchangecommand.h"
#include "programmain.h"

int main(int argc, char* argv[]) {
    const CommandLine::ProgramInfo info{
        "qva-editor", "QVA",
        QT_TRANSLATE_NOOP("CommandLine", "Редактор файлов с вопросами для тестирования QVA."),
        QVA_VERSION};
    // Question banks in and out, and the help that names those forms, need no window.
    const Interchange::Command::Parsed parsed = Interchange::Command::parse(argc, argv);
    if (parsed.action != Interchange::Command::Parsed::Action::Window) {
        ignoreFileSizeSignal();
        return answerInLanguage(argc, argv, [&] {
            return Interchange::Command::answer(Interchange::Command::parse(argc, argv), info);
        });
    }
    return runProgram<Editor::Form1>(argc, argv, info);
}
