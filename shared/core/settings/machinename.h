#pragma once
// The name that tells one machine of a lab from another in a results log's file name
// ("%h" in ResultsLog): safe in a file name on any share, the same at every start.

#include <QByteArray>
#include <QString>
#include <optional>

namespace MachineName {

// What a machine's name is made of: a-z, 0-9, '-' and '_', characters that are safe in
// a file name on any share and that no reader of a folder takes for anything else.
bool IsNameCharacter(char32_t c);
// A regular expression that matches one whole run of those characters.
QString NamePattern();

// The short host name (before the first dot) as a log's name, so that different names
// never give one log: a name of a-z, 0-9, '-' and '_' (ASCII letters in either case)
// is itself, lowercased, as logs always had it; any other is "xn--" and its Punycode
// (RFC 3492, as `idn2 -d` reads it: "ПК01" is "xn--01-bjct") when its other characters
// are all beyond ASCII, else "xq--" and the same encoding with every character below
// 128 outside the alphabet encoded too. Letters beyond ASCII keep their case. A host
// named "xn--..." is the same host in DNS as the name that encodes (IDNA) and meets
// its log; a name starting "xq--" (DNS reserves it) is encoded as any other. Where the name
// is empty or "localhost" (a machine nobody named), the first 12 characters of the
// machine id stand in, lowercased, any character outside the alphabet made '_'; with
// neither, the name is "localhost".
QString FromHostName(const QString& hostName, const QByteArray& machineId);

// The host name (short, ASCII letters lowercased) a log's name stands for, or nothing
// when no host name gives it.
std::optional<QString> HostNameOf(const QString& logName);

// This machine's name: QSysInfo's host name and /etc/machine-id.
QString ThisMachine();

} // namespace MachineName
