/*
 * Finds the results log's path by asking one settings scope at a time, the first non-empty text
 * winning; only a path that came from a setting goes through expandHome.
 */
#include "settings.h"

#include <QDir>
#include <QSettings>

namespace Settings {

namespace {

QString expandHome(const QString& path) {
    if (path == u'~')
        return QDir::homePath();
    // mid(1) keeps the slash, so "~/a.txt" becomes the home folder plus "/a.txt"; "~bob/a.txt"
    // stays unchanged.
    if (path.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

QString value(QSettings::Scope scope, const QString& key) {
    const QSettings settings(QSettings::IniFormat, scope, QStringLiteral("QVA"),
                             QStringLiteral("QVA"));
    return settings.value(key).toString();
}

} // namespace

QString ResultsLogPath() {
    const QString key = QStringLiteral("ResultsLog");
    QString path = value(QSettings::SystemScope, key);
    if (path.isEmpty())
        path = value(QSettings::UserScope, key);
    if (path.isEmpty())
        return QDir::homePath() + QStringLiteral("/QVA.txt");
    return expandHome(path);
}

} // namespace Settings
