#include "profilefunctions.h"

#include "profiledocument.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <cerrno>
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

QString writeError(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, reason);
}

QString removeError(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось удалить файл «%1»: %2").arg(path, reason);
}

struct LoadedFile {
    QString path;
    ProfileDocument document;
    // Why the file could not be read although it exists. Writing it would replace
    // content we never saw, so every write to it is refused.
    QString unreadable;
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
        file.unreadable =
            info.isDir() ? QStringLiteral("это папка") : QStringLiteral("это не обычный файл");
        return file;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        file.unreadable = in.errorString();
        return file;
    }
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        file.unreadable = in.errorString();
        return file;
    }
    file.document = ProfileDocument(std::move(bytes));
    return file;
}

// Replaces the file atomically: QSaveFile writes a temporary file beside it, flushes it
// to disk and renames it over the old one; on failure the temporary file is removed
// and the old content stays whole. Returns the error, empty on success.
QString save(const QString& path, const QByteArray& bytes) {
    ++detail::ioCounters().writes;
    QSaveFile out(path);
    // Unbuffered, so that the write below meets a full disk or the file-size limit
    // itself and the system's reason is still in errno.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return writeError(path, out.errorString());
    errno = 0;
    // A short write sets no error on the device, and commit() would then rename the
    // cut file over the old one: check the count ourselves.
    if (out.write(bytes) != bytes.size()) {
        const int writeErrno = errno;
        QString reason = out.error() != QFileDevice::NoError ? out.errorString()
                         : writeErrno != 0                   ? qt_error_string(writeErrno)
                                           : QStringLiteral("файл записан не полностью");
        out.cancelWriting();
        return writeError(path, reason);
    }
    if (!out.commit())
        return writeError(path, out.errorString());
    return {};
}

// Ends a scope's work on one file: writes it when it changed; a file the scope started
// empty is replaced by what was written into it, or removed when nothing was.
QString finish(const LoadedFile& file) {
    if (file.startedEmpty && file.document.isEmpty()) {
        QFile existing(file.path);
        if (existing.exists() && !existing.remove())
            return removeError(file.path, existing.errorString());
        return {};
    }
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
    QString firstError;

    // The file the last call named, tried first: one operation names one file.
    QByteArray lastName;
    LoadedFile* lastFile = nullptr;

    LoadedFile& file(const char* fileName, bool loadFromDisk = true) {
        if (lastFile && std::strcmp(fileName, lastName.constData()) == 0)
            return *lastFile;
        const QByteArray name = QByteArray::fromRawData(fileName, qsizetype(std::strlen(fileName)));
        LoadedFile* found = byName.value(name);
        if (!found)
            found = &resolve(fileName, loadFromDisk);
        lastName = QByteArray(fileName);
        lastFile = found;
        return *found;
    }

    LoadedFile& resolve(const char* fileName, bool loadFromDisk) {
        const QString path = QFile::decodeName(fileName);
        const QString key = QFileInfo(path).absoluteFilePath();
        LoadedFile* found = byPath.value(key);
        if (!found) {
            auto file = loadFromDisk
                            ? std::make_unique<LoadedFile>(load(path))
                            : std::make_unique<LoadedFile>(LoadedFile{path, {}, {}, false, false});
            found = file.get();
            files.push_back(std::move(file));
            byPath.insert(key, found);
        }
        byName.insert(QByteArray(fileName), found);
        return *found;
    }

    void noteError(const QString& error) {
        if (firstError.isEmpty())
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
        if (!file.unreadable.isEmpty()) {
            t_scope->noteError(writeError(file.path, file.unreadable));
            return false;
        }
        if (edit(file.document))
            file.changed = true;
        return true;
    }
    const QString path = decodedName(fileName);
    LoadedFile file = load(path);
    if (!file.unreadable.isEmpty())
        return false;
    if (!edit(file.document))
        return true;
    return save(path, file.document.serialize()).isEmpty();
}

bool refuse(const char* fileName, const QString& reason) {
    if (t_scope)
        t_scope->noteError(writeError(decodedName(fileName), reason));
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
// list that does not fit is cut and ends in two NULs, and the count is size-2.
// forEach(visit) calls visit(QByteArrayView) for every item until visit returns false.
// The items are copied in one pass that stops where the buffer is full, so that the
// retries of a growing buffer cost what they copy.
template <typename ForEach>
std::uint32_t copyItems(ForEach forEach, char* buffer, std::uint32_t size) {
    if (size == 0)
        return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    const auto limit = qsizetype(size);
    const qsizetype room = limit - 2; // when the list does not fit
    qsizetype at = 0;
    bool fits = true;
    forEach([&](QByteArrayView item) {
        if (at + item.size() + 2 <= limit) { // this item, its NUL and the list's last NUL
            if (!item.isEmpty())
                std::memcpy(buffer + at, item.data(), size_t(item.size()));
            at += item.size();
            buffer[at++] = '\0';
            return true;
        }
        fits = false;
        const qsizetype take = std::min(item.size(), room - at);
        if (take > 0)
            std::memcpy(buffer + at, item.data(), size_t(take));
        at += take;
        return false;
    });
    if (fits) {
        buffer[at] = '\0';
        if (at == 0)
            buffer[1] = '\0';
        return std::uint32_t(at);
    }
    buffer[room] = '\0';
    buffer[room + 1] = '\0';
    return std::uint32_t(room);
}

std::uint32_t copyList(const QList<QByteArrayView>& items, char* buffer, std::uint32_t size) {
    return copyItems(
        [&](auto visit) {
            for (const QByteArrayView item : items) {
                if (!visit(item))
                    break;
            }
        },
        buffer, size);
}

QByteArrayView defaultText(const char* defaultValue) {
    QByteArrayView text(defaultValue ? defaultValue : "");
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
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
        if (!section) {
            return copyItems([&](auto visit) { document.forEachSectionName(visit); }, buffer, size);
        }
        if (!key)
            return copyList(document.keyNameViews(section), buffer, size);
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
        return refuse(fileName, QStringLiteral("ключ «%1» не может быть записан")
                                    .arg(QString::fromUtf8(key.data(), key.size())));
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
            return refuse(fileName, QStringLiteral("строка «%1» читалась бы как заголовок раздела")
                                        .arg(QString::fromUtf8(line)));
        lines.append(QByteArray(line));
    }
    return editDocument(fileName, [&](ProfileDocument& document) {
        return document.replaceSection(section, lines);
    });
}

bool ProfileFileIsUtf8(const QString& fileName) {
    const QByteArray name = QFile::encodeName(fileName);
    return readDocument(name.constData(), [](const ProfileDocument& document) {
        return document.sourceText().isValidUtf8();
    });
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
    file.unreadable.clear();
    file.startedEmpty = true;
    file.changed = false;
}

bool ProfileScope::close() {
    if (!m_open)
        return m_error.isEmpty();
    m_open = false;
    if (!m_state)
        return true; // the outer scope writes and reports
    t_scope = nullptr;
    m_error = m_state->firstError;
    for (const auto& file : m_state->files) {
        const QString error = finish(*file);
        if (m_error.isEmpty())
            m_error = error;
    }
    m_state.reset();
    return m_error.isEmpty();
}

QString ProfileScope::errorString() const {
    return m_error;
}

} // namespace Profile
