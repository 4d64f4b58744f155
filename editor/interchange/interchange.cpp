#include "interchange.h"

#include "reading.h"
#include "regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace Interchange {

namespace {

struct Named {
    Format format;
    const char16_t* name;
    const char16_t* patterns;
};
constexpr Named names[] = {{Format::Aiken, u"aiken", u"*.txt"},
                           {Format::Gift, u"gift", u"*.gift *.txt"},
                           {Format::MoodleXml, u"moodle-xml", u"*.xml"},
                           {Format::Csv, u"csv", u"*.csv"}};

// Aiken's answer lines tell it; else GIFT's braces on a line that is not a comment.
bool looksLikeGift(const QString& text) {
    bool braces = false;
    Lines lines(text);
    for (QStringView line; lines.next(line);) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u"ANSWER:", Qt::CaseInsensitive))
            return false;
        braces = braces || (!trimmed.startsWith(u"//") && trimmed.contains(u'{'));
    }
    return braces;
}

} // namespace

QString fileErrorReason(const FileError& error) {
    switch (error.kind) {
    case FileError::Kind::NotRegularFile:
        return Texts::tr("это не файл, а папка или устройство");
    case FileError::Kind::TooLarge:
        return Texts::tr("файл слишком велик");
    case FileError::Kind::Unreadable:
        return error.reason.isEmpty() ? Texts::tr("файл не читается") : error.reason;
    case FileError::Kind::WriteFailed:
        return error.reason.isEmpty() ? Texts::tr("запись не удалась") : error.reason;
    case FileError::Kind::None:
        break;
    }
    return error.reason;
}

std::optional<Format> formatNamed(const QString& name) {
    for (const Named& n : names) {
        if (name == QStringView(n.name))
            return n.format;
    }
    return std::nullopt;
}

QString formatName(Format format) {
    for (const Named& n : names) {
        if (n.format == format)
            return QString::fromUtf16(n.name);
    }
    return {};
}

QString formatPatterns(Format format) {
    for (const Named& n : names) {
        if (n.format == format)
            return QString::fromUtf16(n.patterns);
    }
    return {};
}

Format detectFormat(const QString& path, QByteArrayView bytes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xml")
        return Format::MoodleXml;
    if (suffix == u"csv" || suffix == u"tsv")
        return Format::Csv;
    if (suffix == u"gift")
        return Format::Gift;
    const QString text = decodeText(bytes);
    const QString start = text.left(100).trimmed();
    if (start.startsWith(u"<?xml") || start.startsWith(u"<quiz"))
        return Format::MoodleXml;
    return looksLikeGift(text) ? Format::Gift : Format::Aiken;
}

Imported importBytes(Format format, QByteArrayView bytes) {
    switch (format) {
    case Format::Aiken:
        return readAiken(decodeText(bytes));
    case Format::Gift:
        return readGift(decodeText(bytes));
    case Format::MoodleXml:
        return readMoodleXml(bytes);
    case Format::Csv:
        return readCsv(decodeText(bytes));
    }
    return {};
}

Imported importFile(const QString& path) {
    const RegularFile file = ReadRegularFile(path, LargestImport);
    Imported refused;
    if (file.missing) {
        refused.refusal = Texts::tr("файла нет");
        return refused;
    }
    if (!file.error.failed())
        return importBytes(detectFormat(path, file.bytes), file.bytes);
    refused.refusal =
        file.error.kind == FileError::Kind::TooLarge
            ? Texts::tr("файл больше %1 МБ: такие файлы не импортируются").arg(LargestImport >> 20)
            : fileErrorReason(file.error);
    return refused;
}

bool sameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

Exported exportSet(Format format, const QuestionSet& set) {
    switch (format) {
    case Format::Aiken:
        return writeAiken(set);
    case Format::Gift:
        return writeGift(set);
    case Format::MoodleXml:
        return writeMoodleXml(set);
    case Format::Csv:
        return writeCsv(set);
    }
    return {};
}

} // namespace Interchange
