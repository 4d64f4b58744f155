#include "machinename.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace MachineName {

namespace {

const QString Unnamed = QStringLiteral("localhost");
const QString Alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789-_");

// One '_' for each character of the name that no name is made of (a character outside
// the BMP counts once), so no name can climb out of its folder.
QString fileNameSafe(const QString& name) {
    QString safe;
    safe.reserve(name.size());
    for (const char32_t c : name.toUcs4()) {
        const char32_t lower = (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
        safe += IsNameCharacter(lower) ? QChar(char16_t(lower)) : QChar(u'_');
    }
    return safe;
}

} // namespace

bool IsNameCharacter(char32_t c) {
    return c < 0x80 && Alphabet.contains(QChar(char16_t(c)));
}

QString NamePattern() {
    return u'[' + QRegularExpression::escape(Alphabet) + QStringLiteral("]+");
}

QString FromHostName(const QString& hostName, const QByteArray& machineId) {
    QString shortName = fileNameSafe(hostName.section(u'.', 0, 0));
    if (!shortName.isEmpty() && shortName != Unnamed)
        return shortName;
    const QString id = fileNameSafe(QString::fromLatin1(machineId.trimmed().left(12)));
    return id.isEmpty() ? Unnamed : id;
}

QString ThisMachine() {
    QFile file(QStringLiteral("/etc/machine-id"));
    const QByteArray id = file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
    return FromHostName(QSysInfo::machineHostName(), id);
}

} // namespace MachineName
