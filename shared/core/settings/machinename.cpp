#include "machinename.h"

#include "bootstring.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace MachineName {

namespace {

const QString Unnamed = QStringLiteral("localhost");
const QString Alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789-_");
const QString PunycodePrefix = QStringLiteral("xn--");
const QString WidePrefix = QStringLiteral("xq--");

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

QString LogNameOf(const QString& shortName) {
    QString folded = shortName;
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(char16_t(c.unicode() - u'A' + u'a'));
    }
    // Today's name, as logs written before have it; a name that looks like an encoded
    // one (DNS gives no host such a name) is encoded itself, so that they never meet.
    if (fileNameSafe(folded) == folded && !folded.startsWith(WidePrefix))
        return folded;
    if (const std::optional<QString> puny = Bootstring::Encode(folded, Bootstring::Form::Punycode))
        return PunycodePrefix + *puny;
    return WidePrefix + Bootstring::Encode(folded, Bootstring::Form::Wide).value_or(QString());
}

} // namespace

bool IsNameCharacter(char32_t c) {
    return c < 0x80 && Alphabet.contains(QChar(char16_t(c)));
}

QString NamePattern() {
    return u'[' + QRegularExpression::escape(Alphabet) + QStringLiteral("]+");
}

std::optional<QString> HostNameOf(const QString& logName) {
    if (logName.startsWith(PunycodePrefix))
        return Bootstring::Decode(logName.sliced(PunycodePrefix.size()),
                                  Bootstring::Form::Punycode);
    if (logName.startsWith(WidePrefix))
        return Bootstring::Decode(logName.sliced(WidePrefix.size()), Bootstring::Form::Wide);
    if (logName.isEmpty() || fileNameSafe(logName) != logName)
        return std::nullopt;
    return logName;
}

QString FromHostName(const QString& hostName, const QByteArray& machineId) {
    const QString shortName = hostName.section(u'.', 0, 0);
    if (!shortName.isEmpty() && shortName.compare(Unnamed, Qt::CaseInsensitive) != 0)
        return LogNameOf(shortName);
    const QString id = fileNameSafe(QString::fromLatin1(machineId.trimmed().left(12)));
    return id.isEmpty() ? Unnamed : id;
}

QString ThisMachine() {
    QFile file(QStringLiteral("/etc/machine-id"));
    const QByteArray id = file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
    return FromHostName(QSysInfo::machineHostName(), id);
}

} // namespace MachineName
