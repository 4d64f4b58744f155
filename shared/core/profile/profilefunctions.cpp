#include "profilefunctions.h"

#include "atomicfile.h"
#include "profiledocument.h"
#include "profilelines.h"
#include "textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstring>
#include <vector>

namespace Profile {

namespace detail {
IoCounters& ioCounters() {
    static IoCounters counters;
    return counters;
}
} // namespace detail

namespace {

struct LoadedFile {
    QString path;
    ProfileDocument document;
    // Why the file could not be read although it exists. Writing it would replace
    // content we never saw, so every write to it is refused with this error.
    FileError unreadable;
    // The file's text as read, after a byte-order mark; an empty text reads as UTF-8.
    TextCodec::Encoding encoding = TextCodec::Encoding::Utf8;
    bool startedEmpty = false;
    bool changed = false;
};

LoadedFile load(const QString& path) {
    LoadedFile file;
    file.path = path;
    ++detail::ioCounters().parses;
    const QFileInfo info(path);
    if (!info.exists())
        return file;
    // Only regular files are read: a FIFO or a device would block or never end.
    if (!info.isFile()) {
        file.unreadable = {FileError::Kind::NotRegularFile, path, {}};
        return file;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        file.unreadable = {FileError::Kind::Unreadable, path, in.errorString()};
        return file;
    }
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        file.unreadable = {FileError::Kind::Unreadable, path, in.errorString()};
        return file;
    }
    file.document = ProfileDocument(bytes);
    file.encoding = TextCodec::encodingOf(ProfileLines::Scanner(bytes).text());
    return file;
}

FileError save(const QString& path, const QByteArray& bytes) {
    ++detail::ioCounters().writes;
    return WriteFileAtomically(path, bytes);
}

// Ends a scope's work on one file: writes it when it changed; a file the scope started
// empty is replaced by what was written into it, or removed when nothing was.
FileError finish(const LoadedFile& file) {
    if (file.startedEmpty && file.document.isEmpty())
        return RemoveFileDurably(file.path);
    if (file.startedEmpty || file.changed)
        return save(file.path, file.document.serialize());
    return {};
}

} // namespace

struct ProfileScope::State {
    std::vector<std::unique_ptr<LoadedFile>> files; // in the order first touched
    // One operation makes thousands of calls with the same name: the name's bytes
    // find its file at once; only a name not seen before is resolved to a full path,
    // so that two spellings of one path still share one document.
    QHash<QByteArray, LoadedFile*> byName;
    QHash<QString, LoadedFile*> byPath;
    FileError firstError;

    LoadedFile& file(const char* fileName, bool loadFromDisk = true) {
        const QByteArray name(fileName);
        if (LoadedFile* found = byName.value(name))
            return *found;
        const QString path = QFile::decodeName(name);
        const QString key = QFileInfo(path).absoluteFilePath();
        LoadedFile* found = byPath.value(key);
        if (!found) {
            auto file = loadFromDisk ? std::make_unique<LoadedFile>(load(path))
                                     : std::make_unique<LoadedFile>(LoadedFile{path, {}, {}});
            found = file.get();
            files.push_back(std::move(file));
            byPath.insert(key, found);
        }
        byName.insert(name, found);
        return *found;
    }

    void noteError(const FileError& error) {
        if (!firstError.failed())
            firstError = error;
    }
};

namespace {

thread_local ProfileScope::State* t_scope = nullptr;

QString decodedName(const char* fileName) {
    return QFile::decodeName(fileName);
}

template <typename Read> auto readDocument(const char* fileName, Read read) {
    if (t_scope)
        return read(t_scope->file(fileName).document);
    const LoadedFile file = load(decodedName(fileName));
    return read(file.document);
}

// Runs one edit; outside a scope the file is replaced at once when the edit changed it.
template <typename Edit> bool editDocument(const char* fileName, Edit edit) {
    if (t_scope) {
        LoadedFile& file = t_scope->file(fileName);
        if (file.unreadable.failed()) {
            t_scope->noteError(file.unreadable);
            return false;
        }
        if (edit(file.document))
            file.changed = true;
        return true;
    }
    const QString path = decodedName(fileName);
    LoadedFile file = load(path);
    if (file.unreadable.failed())
        return false;
    if (!edit(file.document))
        return true;
    return !save(path, file.document.serialize()).failed();
}

// A request that would not read back as asked (a key or line the file cannot hold).
bool refuse(const char* fileName) {
    if (t_scope)
        t_scope->noteError({FileError::Kind::WriteFailed, decodedName(fileName), {}});
    return false;
}

std::uint32_t copyValue(QByteArrayView value, char* buffer, std::uint32_t size) {
    if (size == 0)
        return 0;
    const auto count = std::uint32_t(std::min<qsizetype>(value.size(), qsizetype(size) - 1));
    if (count > 0)
        std::memcpy(buffer, value.data(), count);
    buffer[count] = '\0';
    return count;
}

// Each item followed by a NUL, then one more NUL; the count excludes that last NUL. A
// list that does not fit, or fills the buffer exactly, is cut to end in two NULs, and
// the count is size-2 (so a reader growing its buffer on size-2 always reads it whole).
std::uint32_t copyList(const QList<QByteArrayView>& items, char* buffer, std::uint32_t size) {
    if (size == 0)
        return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    const auto limit = qsizetype(size);
    const qsizetype room = limit - 2; // when the list does not fit
    qsizetype at = 0;
    for (const QByteArrayView item : items) {
        // This item, its NUL and the list's last NUL, with a byte to spare.
        if (at + item.size() + 2 >= limit) {
            const qsizetype take = std::min(item.size(), room - at);
            if (take > 0)
                std::memcpy(buffer + at, item.data(), size_t(take));
            buffer[room] = '\0';
            buffer[room + 1] = '\0';
            return std::uint32_t(room);
        }
        if (!item.isEmpty())
            std::memcpy(buffer + at, item.data(), size_t(item.size()));
        at += item.size();
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    if (at == 0)
        buffer[1] = '\0';
    return std::uint32_t(at);
}

// The default as a read returns it: trailing spaces (only spaces) and then one pair of
// surrounding double quotes removed.
QByteArrayView defaultText(const char* defaultValue) {
    QByteArrayView text(defaultValue ? defaultValue : "");
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.sliced(1, text.size() - 2);
    return text;
}

} // namespace

std::uint32_t GetPrivateProfileStringA(const char* section, const char* key,
                                       const char* defaultValue, char* buffer, std::uint32_t size,
                                       const char* fileName) {
    if (!buffer || size == 0)
        return 0;
    if (!fileName || !*fileName) {
        if (!section || !key)
            return copyList({}, buffer, size);
        return copyValue(defaultText(defaultValue), buffer, size);
    }
    // The views live as long as the document: copy within the read.
    return readDocument(fileName, [&](const ProfileDocument& document) {
        if (!section)
            return copyList(document.sectionNameViews(), buffer, size);
        if (!key) {
            const QList<QByteArrayView> keys = document.keyNameViews(section);
            if (keys.isEmpty())
                return copyValue(defaultText(defaultValue), buffer, size);
            return copyList(keys, buffer, size);
        }
        const auto value = document.valueView(section, key);
        return copyValue(value ? *value : defaultText(defaultValue), buffer, size);
    });
}

std::uint32_t GetPrivateProfileSectionA(const char* section, char* buffer, std::uint32_t size,
                                        const char* fileName) {
    if (!buffer || size == 0)
        return 0;
    if (!section || !fileName || !*fileName)
        return copyList({}, buffer, size);
    return readDocument(fileName, [&](const ProfileDocument& document) {
        return copyList(document.sectionLineViews(section), buffer, size);
    });
}

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) {
    if (!section || !fileName || !*fileName)
        return false;
    if (!key) {
        return editDocument(
            fileName, [&](ProfileDocument& document) { return document.removeSection(section); });
    }
    if (!value) {
        return editDocument(
            fileName, [&](ProfileDocument& document) { return document.removeKey(section, key); });
    }
    return detail::writeValue(section, key, value, fileName);
}

namespace detail {

QByteArray readValue(QByteArrayView section, QByteArrayView key, const char* defaultValue,
                     qsizetype maxSize, const char* fileName) {
    const auto cut = [maxSize](QByteArrayView text) {
        return QByteArray(text.data(), std::min(text.size(), maxSize));
    };
    if (!fileName || !*fileName)
        return cut(defaultText(defaultValue));
    // The view lives as long as the document: copy within the read.
    return readDocument(fileName, [&](const ProfileDocument& document) {
        const auto value = document.valueView(section, key);
        return cut(value ? *value : defaultText(defaultValue));
    });
}

bool writeValue(QByteArrayView section, QByteArrayView key, QByteArrayView value,
                const char* fileName) {
    if (!fileName || !*fileName)
        return false;
    if (!ProfileDocument::isWritableKey(key))
        return refuse(fileName);
    return editDocument(fileName, [&](ProfileDocument& document) {
        return document.setValue(section, key, value);
    });
}

} // namespace detail

bool WritePrivateProfileSectionA(const char* section, const char* text, const char* fileName) {
    if (!section || !text || !fileName || !*fileName)
        return false;
    QList<QByteArray> lines;
    for (const char* line = text; *line; line += std::strlen(line) + 1) {
        if (!ProfileDocument::isWritableSectionLine(line))
            return refuse(fileName);
        lines.append(QByteArray(line));
    }
    return editDocument(fileName, [&](ProfileDocument& document) {
        return document.replaceSection(section, lines);
    });
}

TextCodec::Encoding ProfileFileEncoding(const QString& fileName) {
    const QByteArray name = QFile::encodeName(fileName);
    if (t_scope)
        return t_scope->file(name.constData()).encoding;
    return load(fileName).encoding;
}

ProfileScope::ProfileScope() {
    if (!t_scope) {
        m_state = std::make_unique<State>();
        t_scope = m_state.get();
    }
}

ProfileScope::~ProfileScope() {
    close();
}

void ProfileScope::startEmpty(const QString& fileName) {
    if (!m_open || !t_scope)
        return;
    LoadedFile& file = t_scope->file(QFile::encodeName(fileName).constData(), false);
    file.document = ProfileDocument();
    file.unreadable = {};
    file.encoding = TextCodec::Encoding::Utf8;
    file.startedEmpty = true;
    file.changed = false;
}

bool ProfileScope::close() {
    if (!m_open)
        return !m_error.failed();
    m_open = false;
    if (!m_state)
        return true; // the outer scope writes and reports
    t_scope = nullptr;
    m_error = m_state->firstError;
    for (const auto& file : m_state->files) {
        const FileError error = finish(*file);
        if (!m_error.failed())
            m_error = error;
    }
    m_state.reset();
    return !m_error.failed();
}

const FileError& ProfileScope::error() const {
    return m_error;
}

} // namespace Profile
