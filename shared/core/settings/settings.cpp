#include "settings.h"

#include "machinename.h"

#include <QDir>
#include <QSettings>

namespace Settings {

namespace {

QString expandHome(const QString& path) {
    if (path == u'~')
        return QDir::homePath();
    if (path.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

// NativeFormat: on Linux an INI file named QVA.conf (IniFormat would be QVA.ini).
QString value(QSettings::Scope scope, const QString& key) {
    const QSettings settings(QSettings::NativeFormat, scope, QStringLiteral("QVA"),
                             QStringLiteral("QVA"));
    return settings.value(key).toString();
}

} // namespace

QString ResultsLogPattern() {
    const QString key = QStringLiteral("ResultsLog");
    QString path = value(QSettings::SystemScope, key);
    if (path.isEmpty())
        path = value(QSettings::UserScope, key);
    if (path.isEmpty())
        return QDir::homePath() + QStringLiteral("/QVA.txt");
    return expandHome(path);
}

QString ResultsLogPath() {
    QString path = ResultsLogPattern();
    const QString placeholder = QString::fromUtf16(MachineNamePlaceholder);
    if (path.contains(placeholder))
        path.replace(placeholder, MachineName::ThisMachine());
    return path;
}

std::optional<double> Scale() {
    const QString key = QStringLiteral("Scale");
    QString text = value(QSettings::UserScope, key);
    if (text.isEmpty())
        text = value(QSettings::SystemScope, key);
    bool ok = false;
    const double scale = text.trimmed().toDouble(&ok); // C locale: a dot, as Qt writes it
    if (!ok || !(scale >= MinScale && scale <= MaxScale))
        return std::nullopt;
    return scale;
}

void ApplyScale() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    if (const std::optional<double> scale = Scale())
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*scale, 'g', 6));
}

} // namespace Settings
