#pragma once
// What many tests need of files: bytes on disk read and written without the code under
// test, question files built byte by byte as the original tools write them, and writes
// made to fail even for root.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <csignal>
#include <sys/resource.h>

namespace TestFiles {

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct FileQuestion {
    QString text;
    QString answers[4];
    QString right; // the plain slot digit, or anything else to be refused
};

// A right answer scrambled as the original tools do, with every key letter keyLetter.
inline QByteArray scrambled(const QByteArray& plain, char keyLetter = 'k') {
    QByteArray cipher = plain;
    for (char& c : cipher)
        c = char(c ^ keyLetter);
    return QByteArray(plain.size(), keyLetter) + cipher;
}

// A question file in UTF-8 with CR LF.
inline QByteArray questionFileBytes(const QList<FileQuestion>& questions, char keyLetter = 'k') {
    QByteArray bytes;
    for (const FileQuestion& q : questions) {
        bytes += "[" + q.text.toUtf8() + "]\r\n";
        for (int slot = 0; slot < 4; ++slot)
            bytes += QByteArray::number(slot) + "=" + q.answers[slot].toUtf8() + "\r\n";
        bytes += "Ra=" + scrambled(q.right.toUtf8(), keyLetter) + "\r\n";
    }
    return bytes;
}

// Lowers the soft limit on the size of files this process writes, for the lifetime of
// the object; with SIGXFSZ ignored, a write past it fails with EFBIG instead of ending
// the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

} // namespace TestFiles
