// A teacher's viewer in a process of its own, for the tests of two viewers sharing one
// memory of the logs: it reads the log and remembers it as QVA Results does.
// Usage: memoryviewer <memory folder> <log> <stop file>
// Reads the log again and again, each time as a viewer started anew, until the stop file
// exists (then once more), and prints how many changes the last reading reported.

#include "logfile.h"

#include <QCoreApplication>
#include <QFile>
#include <iostream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 4)
        return 2;
    Results::LogMemory::useFolder(args[1]);
    qsizetype changes = 0;
    for (bool last = false; !last;) {
        last = QFile::exists(args[3]);
        Results::LogFile viewer(args[2]);
        viewer.update();
        changes = viewer.changesSinceRead().size();
    }
    std::cout << changes << std::endl;
    return 0;
}
