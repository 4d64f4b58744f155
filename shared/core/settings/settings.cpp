/*
 * Turns the resolved texts of ResultsLog and Scale into a path and a number for the program to
 * use. Nothing is cached: each call reads the settings files again, so a later call can give
 * another answer.
 */
#include "settings.h"

#include "labsettings.h"
#include "machinename.h"

#include <QDir>

namespace Settings {

namespace {

QString expandHome(const QString& path) {
    if (path == u'~')
        return QDir::homePath();
    if (path.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace

QString ResultsLogPattern() {
    const QString path = Resolve(QStringLiteral("ResultsLog"), ReadLabFile(), {}, {});
    if (path.isEmpty())
        return QDir::homePath() + QStringLiteral("/QVA.txt");
    return expandHome(path);
}

QString ResultsLogPath() {
    QString path = ResultsLogPattern();
    const QString placeholder = QString::fromUtf16(MachineNamePlaceholder);
    // The machine's name is looked up only when the pattern asks for it; each "%h" in the path is
    // replaced.
    if (path.contains(placeholder))
        path.replace(placeholder, MachineName::ThisMachine());
    return path;
}

std::optional<double> Scale() {
    const QString text = Resolve(QStringLiteral("Scale"), ReadLabFile(), {}, ReadUserFile());
    if (text.isEmpty())
        return std::nullopt;
    return text.trimmed().toDouble(); // valid: a number from MinScale to MaxScale
}

void ApplyScale() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    // With no valid Scale the variable stays unset, not set to 1.
    if (const std::optional<double> scale = Scale())
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*scale, 'g', 6));
}

} // namespace Settings
