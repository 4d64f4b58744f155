// qva-deliver-spool: the machine's delivery service. Run every minute by systemd
// (qva-spool.timer) as the spool's own user, it delivers what every user of the
// machine left in the spool to the lab's logs, the lab's ResultsLog and its details
// log, oldest first; lines for any other log (a student's own ~/QVA.txt, or one a
// student's file names) stay for that user's QVA. QtCore only: no display, no window
// library loaded into a service.

#include "detailsline.h"
#include "labsettings.h"
#include "language.h"
#include "settings.h"
#include "spool.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qva-deliver-spool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QVA_VERSION));
    Language::installCatalogue(application, Language::fromEnvironment());
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "DeliverSpool", "Записывает результаты, ждущие в очереди этого компьютера, в журналы "
                        "класса (ResultsLog)."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(application);

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!QFileInfo(Spool::Folder()).isReadable()) {
        err << QCoreApplication::translate("DeliverSpool",
                                           "Папку очереди «%1» не удалось прочитать.")
                   .arg(Spool::Folder())
            << '\n';
        return 1;
    }
    // A log in a home folder is that user's: their QVA delivers it.
    const QString pattern =
        Settings::Resolve(QStringLiteral("ResultsLog"), Settings::ReadLabFile(), {}, {});
    QStringList logs;
    if (!pattern.isEmpty() && !pattern.startsWith(u'~')) {
        const QString log = Settings::ResultsLogPath();
        logs = {log, DetailsLine::PathFor(log)};
    }
    Spool::Deliverer deliverer;
    deliverer.mayAppendTo = [&logs](const QString& log) { return logs.contains(log); };
    deliverer.setAsideForeign = true;
    const Spool::Delivery delivery = Spool::DeliverAll({}, deliverer);
    if (const int removed = Spool::RemoveLeftovers(QDateTime::currentDateTimeUtc()); removed != 0)
        out << QCoreApplication::translate("DeliverSpool",
                                           "Удалено файлов, оставшихся после сбоев, и чужих: %1.")
                   .arg(removed)
            << '\n';
    if (delivery.delivered != 0 || delivery.kept != 0)
        out << QCoreApplication::translate("DeliverSpool",
                                           "Записано строк: %1, ещё ждут записи: %2.")
                   .arg(delivery.delivered)
                   .arg(delivery.kept)
            << '\n';
    return 0;
}
