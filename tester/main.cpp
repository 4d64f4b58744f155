#include "form1.h"
#include "programmain.h"

int main(int argc, char* argv[]) {
    return runProgram<Tester::Form1>(
        argc, argv,
        {"qva", "QVA",
         QT_TRANSLATE_NOOP("CommandLine", "Тестирование с выбором ответа по файлу с вопросами."),
         QVA_VERSION});
}
