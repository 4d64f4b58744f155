#include "mdiniadv.h"

#include "profilefunctions.h"
#include "profilelines.h"

#include <QFile>
#include <cstdint>
#include <cstring>

namespace mdINIAdv {

namespace {

constexpr std::uint32_t initialSize = 1000;
constexpr std::uint32_t largestSize = std::uint32_t(1) << 31;

const char* orNull(const std::optional<QByteArray>& text) {
    return text ? text->constData() : nullptr;
}

// Calls read(buffer, size) with a buffer that doubles until the result fits: a list
// that did not fit returns size-2, and a single value that filled the buffer size-1, so
// that values are read whole too. Doubling keeps the retries of a large list
// logarithmic. The caller holds a profile scope, so retries parse nothing again.
template <typename Read> QByteArray readGrowing(Read read, bool valueMayFill) {
    for (std::uint32_t size = initialSize;; size *= 2) {
        QByteArray buffer(qsizetype(size), '\0');
        const std::uint32_t count = read(buffer.data(), size);
        const bool full = count == size - 2 || (valueMayFill && count == size - 1);
        if (!full || size >= largestSize) {
            buffer.truncate(qsizetype(count));
            return buffer;
        }
    }
}

// Writes report nothing, not even running out of memory.
template <typename Write> void contained(Write write) {
    try {
        write();
    } catch (...) {
    }
}

// The names end at their first NUL, as the C strings the profile functions take do.
using ProfileLines::beforeNul;

} // namespace

void DeleteSection(const QString& file, const QByteArray& section) {
    contained([&] {
        Profile::WritePrivateProfileStringA(section.constData(), nullptr, "",
                                            QFile::encodeName(file).constData());
    });
}

void DeleteKey(const QString& file, const QByteArray& section, const QByteArray& key) {
    contained([&] {
        Profile::WritePrivateProfileStringA(section.constData(), key.constData(), nullptr,
                                            QFile::encodeName(file).constData());
    });
}

void WriteKey(const QString& file, const QByteArray& section, const QByteArray& key,
              const QByteArray& value) {
    contained([&] {
        Profile::detail::writeValue(beforeNul(section), beforeNul(key), beforeNul(value),
                                    QFile::encodeName(file).constData());
    });
}

void WriteSection(const QString& file, const QByteArray& section, const List& lines) {
    contained([&] {
        // An empty line would read as the end of the NUL-separated text and lose the
        // lines after it; it holds nothing, so it is left out.
        QByteArray text;
        for (const QByteArray& line : lines) {
            if (line.isEmpty())
                continue;
            text += line;
            text += '\0';
        }
        text += '\0';
        text += '\0';
        Profile::WritePrivateProfileSectionA(section.constData(), text.constData(),
                                             QFile::encodeName(file).constData());
    });
}

void WriteSectionPairs(const QString& file, const QByteArray& section, const QList<Pair>& pairs) {
    contained([&] {
        List lines;
        lines.reserve(pairs.size());
        for (const Pair& pair : pairs) {
            if (!pair.isEmpty())
                lines.append(pair.value(0) + '=' + pair.value(1));
        }
        WriteSection(file, section, lines);
    });
}

QByteArray ReadKey(const QString& file, const std::optional<QByteArray>& section,
                   const std::optional<QByteArray>& key, const QByteArray& defaultValue) {
    try {
        const QByteArray name = QFile::encodeName(file);
        // A single value is read straight into the result, cut where the largest
        // buffer would cut it: one read, so it needs no scope of its own.
        if (section && key)
            return Profile::detail::readValue(beforeNul(*section), beforeNul(*key),
                                              defaultValue.constData(), largestSize - 1,
                                              name.constData());
        Profile::ProfileScope scope;
        return readGrowing(
            [&](char* buffer, std::uint32_t size) {
                return Profile::GetPrivateProfileStringA(orNull(section), orNull(key),
                                                         defaultValue.constData(), buffer, size,
                                                         name.constData());
            },
            true);
    } catch (...) {
        return defaultValue;
    }
}

List ReadSection(const QString& file, const QByteArray& section) {
    try {
        const QByteArray name = QFile::encodeName(file);
        Profile::ProfileScope scope;
        QByteArray text = readGrowing(
            [&](char* buffer, std::uint32_t size) {
                return Profile::GetPrivateProfileSectionA(section.constData(), buffer, size,
                                                          name.constData());
            },
            false);
        if (text.isEmpty())
            return {};
        text.chop(1); // the list's last NUL
        return text.split('\0');
    } catch (...) {
        return {};
    }
}

QList<Pair> ReadSectionPairs(const QString& file, const QByteArray& section) {
    try {
        QList<Pair> pairs;
        for (const QByteArray& line : ReadSection(file, section)) {
            const qsizetype equals = line.indexOf('=');
            if (equals < 0)
                pairs.append(Pair{line});
            else
                pairs.append(Pair{line.left(equals), line.mid(equals + 1)});
        }
        return pairs;
    } catch (...) {
        return {};
    }
}

List GetSectionNames(const QString& file) {
    try {
        QByteArray text = ReadKey(file, std::nullopt, std::nullopt, QByteArray());
        if (text.size() <= 1)
            return {};
        text.chop(1);
        return text.split('\0');
    } catch (...) {
        return {};
    }
}

List GetKeyNames(const QString& file, const QByteArray& section) {
    try {
        QByteArray text = ReadKey(file, section, std::nullopt, QByteArray());
        if (text.isEmpty())
            return {};
        text.chop(1);
        return text.split('\0');
    } catch (...) {
        return {};
    }
}

} // namespace mdINIAdv
