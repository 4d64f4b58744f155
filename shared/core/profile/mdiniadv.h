#pragma once
// The profile-file module both programs read and write question files through.
// Reads never fail: they give their default or an empty list.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace mdINIAdv {

using List = QList<QByteArray>;
using Pair = QList<QByteArray>; // a key, and its value when there is one

void DeleteSection(const QString& file, const QByteArray& section);
void DeleteKey(const QString& file, const QByteArray& section, const QByteArray& key);
void WriteKey(const QString& file, const QByteArray& section, const QByteArray& key,
              const QByteArray& value);
void WriteSection(const QString& file, const QByteArray& section, const List& lines);
void WriteSectionPairs(const QString& file, const QByteArray& section, const QList<Pair>& pairs);

// std::nullopt stands for "none": no section lists the section names, no key lists
// the section's key names.
QByteArray ReadKey(const QString& file, const std::optional<QByteArray>& section,
                   const std::optional<QByteArray>& key, const QByteArray& defaultValue);
List ReadSection(const QString& file, const QByteArray& section);
QList<Pair> ReadSectionPairs(const QString& file, const QByteArray& section);
List GetSectionNames(const QString& file);
List GetKeyNames(const QString& file, const QByteArray& section);

} // namespace mdINIAdv
