#include "appfont.h"
#include "form1.h"
#include "translation.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Translation::installQtRussian(application);
    AppFont::apply();
    Tester::Form1 window;
    window.show();
    return application.exec();
}
