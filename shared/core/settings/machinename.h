#pragma once
// The name that tells one machine of a lab from another in a results log's file name
// ("%h" in ResultsLog): safe in a file name on any share, the same at every start.

#include <QByteArray>
#include <QString>

namespace MachineName {

// What a machine's name is made of: a-z, 0-9, '-' and '_', characters that are safe in
// a file name on any share and that no reader of a folder takes for anything else.
bool IsNameCharacter(char32_t c);
// A regular expression that matches one whole run of those characters.
QString NamePattern();

// The short host name (before the first dot), its ASCII letters lowercased and every
// character that a name is not made of made '_'. Where that name is empty or
// "localhost" (a machine nobody named), the first 12 characters of the machine id
// stand in, under the same rule; with neither, the name is "localhost".
QString FromHostName(const QString& hostName, const QByteArray& machineId);

// This machine's name: QSysInfo's host name and /etc/machine-id.
QString ThisMachine();

} // namespace MachineName
