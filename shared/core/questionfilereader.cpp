// Reading a question file in one pass over its parsed document: every question's keys
// straight from the document's lines, each text decoded once into the set. The results
// are those of the key-by-key path (questionfilebykeys.cpp) in every case.

#include "encryption.h"
#include "profiledocument.h"
#include "profilelines.h"
#include "questionfile.h"
#include "textcodec.h"

#include <QFile>
#include <QHash>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = FileError::Kind;

// A million questions take about 150 MB; a larger file is not a question file, and
// reading it could take all the memory there is.
constexpr qint64 largestQuestionFile = qint64(256) << 20;

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

struct FileBytes {
    QByteArray bytes;
    FileError error;
    bool missing = false;
};

FileBytes failure(Kind kind, const QString& path, int error = 0) {
    FileBytes file;
    file.error = {kind, path, error != 0 ? qt_error_string(error) : QString()};
    return file;
}

FileBytes missingFile() {
    FileBytes missing;
    missing.missing = true;
    return missing;
}

// Why a file of this kind and size is not read, or nullopt when it may be.
std::optional<Kind> refusal(const struct stat& info) {
    if (!S_ISREG(info.st_mode))
        return Kind::NotRegularFile;
    if (info.st_size > largestQuestionFile)
        return Kind::TooLarge;
    return std::nullopt;
}

// The file's bytes when it is a regular file of reasonable size. A device or FIFO is
// not even opened (opening some has effects of its own); what the opened file is, is
// asked again of the open file, in case another was put in its place meanwhile, and
// the open does not wait for a FIFO's writer then.
FileBytes readFileBytes(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return missingFile();
        return failure(Kind::Unreadable, path, error);
    }
    if (const auto kind = refusal(info))
        return failure(*kind, path);

    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return missingFile();
        return failure(Kind::Unreadable, path, error);
    }
    const Descriptor file(fd);
    if (::fstat(fd, &info) != 0)
        return failure(Kind::Unreadable, path, errno);
    if (const auto kind = refusal(info))
        return failure(*kind, path);

    // Sized by the file, with one byte more to see a file that grew meanwhile.
    FileBytes read;
    QByteArray& bytes = read.bytes;
    bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > largestQuestionFile)
                return failure(Kind::TooLarge, path);
            bytes.resize(std::min<qsizetype>(2 * filled, largestQuestionFile + 1));
        }
        const ssize_t count = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return failure(Kind::Unreadable, path, errno);
        if (count == 0)
            break;
        filled += count;
    }
    if (filled > largestQuestionFile)
        return failure(Kind::TooLarge, path);
    bytes.truncate(filled);
    return read;
}

// A right answer the editor wrote is one ASCII digit: its text is shared from a table
// instead of being allocated once per question. ASCII reads the same in both encodings.
QString decodedRightAnswer(QByteArrayView right, TextCodec::Encoding encoding) {
    static const std::array<QString, 128> ascii = [] {
        std::array<QString, 128> texts;
        for (std::size_t c = 0; c < texts.size(); ++c)
            texts[c] = QString(QChar(char16_t(c)));
        return texts;
    }();
    if (right.size() == 1 && static_cast<unsigned char>(right[0]) < ascii.size())
        return ascii[static_cast<unsigned char>(right[0])];
    return TextCodec::decode(right, encoding);
}

// Calls visit(name) for the section names as the list of names gives them: every
// header in file order, and a header holding a NUL as the names on either side of it,
// for the list is NUL-separated; a list of one empty name is no name at all.
template <typename Visit>
void forEachListedName(const QList<QByteArrayView>& headers, Visit visit) {
    if (headers.size() == 1 && headers[0].isEmpty())
        return;
    for (QByteArrayView header : headers) {
        for (qsizetype nul; (nul = header.indexOf('\0')) >= 0; header = header.sliced(nul + 1))
            visit(header.first(nul));
        visit(header);
    }
}

QuestionSet readSet(const ProfileDocument& document) {
    const auto encoding = document.sourceText().isValidUtf8() ? TextCodec::Encoding::Utf8
                                                              : TextCodec::Encoding::Windows1251;
    const QList<QByteArrayView> headers = document.sectionNameViews();
    QuestionSet set;
    set.QuestionNames.reserve(headers.size());
    for (int slot = 0; slot < 4; ++slot)
        set.answers(slot).reserve(headers.size());
    set.RightAnswers.reserve(headers.size());

    // Keys 0-3 are the answers of slots 0-3; Ra is the scrambled right answer.
    static constexpr QByteArrayView keys[5] = {"0", "1", "2", "3", "Ra"};
    // A name the file repeats reads as its first section every time: such questions
    // share the first one's texts instead of holding them again, so that one long value
    // under many repeated headers stays one value.
    QHash<QByteArrayView, qsizetype> firstWithName;
    firstWithName.reserve(headers.size());
    forEachListedName(headers, [&](QByteArrayView name) {
        if (const auto seen = firstWithName.constFind(name); seen != firstWithName.cend()) {
            const qsizetype first = seen.value();
            set.QuestionNames.append(set.QuestionNames.at(first));
            for (int slot = 0; slot < 4; ++slot)
                set.answers(slot).append(set.answers(slot).at(first));
            set.RightAnswers.append(set.RightAnswers.at(first));
            return;
        }
        firstWithName.insert(name, set.size());
        set.QuestionNames.append(TextCodec::decode(name, encoding));
        // The first line of each key wins, as it does for a read of that key.
        std::optional<QByteArrayView> values[5];
        document.forEachKeyLine(name, [&](QByteArrayView key, QByteArrayView value) {
            for (std::size_t k = 0; k < std::size(keys); ++k) {
                if (!values[k] && ProfileLines::keysEqual(key, keys[k]))
                    values[k] = value;
            }
        });
        for (int slot = 0; slot < 4; ++slot)
            set.answers(slot).append(TextCodec::decode(values[slot].value_or(""), encoding));
        const QByteArrayView right = values[4].value_or("");
        set.RightAnswers.append(decodedRightAnswer(
            Encryption::Decrypt(QByteArray::fromRawData(right.data(), right.size())), encoding));
    });
    return set;
}

} // namespace

QuestionFileRead ReadQuestionFile(const QString& path) {
    FileBytes file = readFileBytes(path);
    QuestionFileRead read;
    read.error = file.error;
    if (file.missing || file.error.failed())
        return read;
    const ProfileDocument document(std::move(file.bytes));
    read.set = readSet(document);
    return read;
}
