#include "mdiniadv.h"

#include "profilefunctions.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace mdINIAdv {

namespace {

constexpr std::uint32_t initialSize = 1000;
constexpr std::uint32_t largestSize = std::uint32_t(1) << 31;

const char* orNull(const std::optional<QByteArray>& text) {
    return text ? text->constData() : nullptr;
}

// One operation reads thousands of keys of one file: encode its name once.
const QByteArray& encodedName(const QString& file) {
    thread_local QString lastFile;
    thread_local QByteArray lastName;
    // Calls pass copies of one string: sharing its characters settles the comparison.
    const bool same = file.constData() == lastFile.constData() && file.size() == lastFile.size();
    if (lastName.isNull() || (!same && file != lastFile)) {
        lastName = QFile::encodeName(file);
        lastFile = file;
    }
    return lastName;
}

// Calls read(buffer, size) with a buffer that doubles until the result fits: a list
// that did not fit returns size-2, and a single value that filled the buffer size-1, so
// that values are read whole too. Doubling keeps the retries of a large list
// logarithmic. The caller holds a profile scope, so retries parse nothing again. Only
// the count of bytes the read wrote is taken, so the buffer is not cleared first.
template <typename Read> QByteArray readGrowing(Read read, bool valueMayFill) {
    thread_local std::unique_ptr<char[]> small(new char[initialSize]); // most reads are short
    std::unique_ptr<char[]> large;
    for (std::uint32_t size = initialSize;; size *= 2) {
        if (size > initialSize)
            large.reset(new char[size]); // kept no longer than this read
        char* const buffer = size > initialSize ? large.get() : small.get();
        const std::uint32_t count = read(buffer, size);
        const bool full = count == size - 2 || (valueMayFill && count == size - 1);
        if (!full || size >= largestSize)
            return QByteArray(buffer, count);
    }
}

// [from, to) of the bytes shared, which gain a reference.
QByteArray sharedSlice(QTypedArrayData<char>* shared, const char* from, const char* to) {
    if (from == to)
        return QByteArray(from, 0); // empty, as QByteArray::split gives it
    shared->ref();
    return QByteArray(
        QArrayDataPointer<char>(shared, const_cast<char*>(from), qsizetype(to - from)));
}

// The items share the text's bytes instead of each copying its own: every item is
// followed there by a NUL, so each stays a NUL-terminated string, and a change to one
// copies it first, as for any shared QByteArray.
List splitOnNul(const QByteArray& text) {
    QByteArray owner = text;
    if (owner.isEmpty() || !owner.data_ptr().d_ptr())
        return text.split('\0'); // nothing to share
    List items;
    const char* const begin = text.constData();
    const char* const end = begin + text.size();
    QTypedArrayData<char>* const shared = owner.data_ptr().d_ptr();
    items.reserve(std::count(begin, end, '\0') + 1);
    const char* from = begin;
    for (const char* at;
         (at = static_cast<const char*>(std::memchr(from, '\0', size_t(end - from))));
         from = at + 1)
        items.append(sharedSlice(shared, from, at));
    items.append(sharedSlice(shared, from, end));
    return items;
}

// Writes report nothing, not even running out of memory.
template <typename Write> void contained(Write write) {
    try {
        write();
    } catch (...) {
    }
}

// The names end at their first NUL, as the C strings the profile functions take do.
QByteArrayView asCString(const QByteArray& text) {
    const char* const data = text.constData();
    const void* nul = std::memchr(data, '\0', size_t(text.size()));
    return QByteArrayView(data, nul ? static_cast<const char*>(nul) - data : text.size());
}

// A section name as asCString gives it, measured once for the several keys one
// operation reads or writes in a row under it. The copy kept here shares the name's
// bytes, so they cannot change in place while it is held: the same bytes at the same
// place are the same name. Bytes a QByteArray only borrows are measured every time.
QByteArrayView sectionName(const QByteArray& section) {
    thread_local QByteArray lastSection;
    thread_local qsizetype lastLength = 0;
    if (const_cast<QByteArray&>(section).data_ptr().d_ptr() &&
        section.constData() == lastSection.constData() && section.size() == lastSection.size())
        return QByteArrayView(section.constData(), lastLength);
    const QByteArrayView name = asCString(section);
    lastSection = section;
    lastLength = name.size();
    return name;
}

} // namespace

void DeleteSection(const QString& file, const QByteArray& section) {
    contained([&] {
        Profile::WritePrivateProfileStringA(section.constData(), nullptr, "",
                                            encodedName(file).constData());
    });
}

void DeleteKey(const QString& file, const QByteArray& section, const QByteArray& key) {
    contained([&] {
        Profile::WritePrivateProfileStringA(section.constData(), key.constData(), nullptr,
                                            encodedName(file).constData());
    });
}

void WriteKey(const QString& file, const QByteArray& section, const QByteArray& key,
              const QByteArray& value) {
    contained([&] {
        Profile::detail::writeValue(sectionName(section), asCString(key), asCString(value),
                                    encodedName(file).constData());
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
                                             encodedName(file).constData());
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
        const QByteArray& name = encodedName(file);
        // A single value is read straight into the result, cut where the largest
        // buffer would cut it: one read, so it needs no scope of its own.
        if (section && key)
            return Profile::detail::readValue(sectionName(*section), asCString(*key),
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
        const QByteArray& name = encodedName(file);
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
        return splitOnNul(text);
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
        return splitOnNul(text);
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
        return splitOnNul(text);
    } catch (...) {
        return {};
    }
}

} // namespace mdINIAdv
