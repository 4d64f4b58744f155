#include "programmain.h"
#include "testercommandline.h"
#include "testwindow.h"

int main(int argc, char* argv[]) {
    Settings::OptionTexts options; // what the command line gives for this start
    return runProgram<Tester::Form1>(
        argc, argv, Tester::CommandLine::Info, Tester::CommandLine::OwnOptions(options),
        [&options](Tester::Form1& window) { window.setCommandLineOptions(options); });
}
