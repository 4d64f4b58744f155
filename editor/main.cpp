#include "form1.h"
#include "programmain.h"

int main(int argc, char* argv[]) {
    return runProgram<Editor::Form1>(
        argc, argv,
        {"qva-editor", "QVA",
         QT_TRANSLATE_NOOP("CommandLine", "Редактор файлов с вопросами для тестирования QVA."),
         QVA_VERSION});
}
