/*
 * Decides whether an output path may be written and, if so, replaces it atomically. Both public
 * functions answer with a text, where empty means success, and the writer runs the refusals
 * itself, so callers need not ask first.
 */
#include "exportoutput.h"

#include "answerdetails.h"
#include "atomicfile.h"
#include "detailsline.h"
#include "logpattern.h"
#include "resultstexts.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace Results {

namespace {

// The log or details log (of these logs) at the output: the same device and inode.
QString inputAt(const QString& output, const QStringList& logs) {
    struct stat target = {};
    // stat follows symbolic links, so a link to a log gives the log's own device and inode.
    if (::stat(QFile::encodeName(output).constData(), &target) != 0)
        return {}; // nothing there yet, so no log either
    QStringList inputs = logs;
    for (const QString& path : logs)
        inputs << DetailsLine::PathFor(path);
    for (const QString& path : inputs) {
        struct stat log = {};
        // An inode number is unique only within its device, so both must match. A log that cannot
        // be examined is passed over.
        if (::stat(QFile::encodeName(path).constData(), &log) == 0 && log.st_dev == target.st_dev &&
            log.st_ino == target.st_ino)
            return path;
    }
    return {};
}

} // namespace

QString OutputRefusal(const QString& output, const QStringList& logs, Existing existing) {
    if (const QString log = inputAt(output, logs); !log.isEmpty())
        return Texts::tr("%1 — это журнал %2; файл не записан, журнал оставлен как есть")
            .arg(output, log);
    // Recognises a log by its content, which also covers logs absent from the list.
    switch (FirstLineKind(output)) {
    case LogLineKind::Results:
        return Texts::tr("%1 — это журнал результатов; файл не записан, журнал оставлен как есть")
            .arg(output);
    case LogLineKind::Details:
        return Texts::tr("%1 — это журнал ответов; файл не записан, журнал оставлен как есть")
            .arg(output);
    case LogLineKind::None:
        break;
    }
    // Comes last, so Existing::Replace lifts only this refusal and not those for logs.
    if (existing == Existing::Refuse && QFileInfo::exists(output))
        return Texts::tr("%1: файл уже существует; чтобы заменить его, добавьте --force")
            .arg(output);
    return {};
}

QString WriteExport(const QString& output, const QStringList& logs, const QByteArray& bytes,
                    Existing existing) {
    if (QString refusal = OutputRefusal(output, logs, existing); !refusal.isEmpty())
        return refusal;
    if (const FileError error = WriteFileAtomically(output, bytes); error.failed())
        return Texts::tr("Не удалось записать файл %1: %2")
            .arg(output, error.reason.isEmpty() ? Texts::tr("это не обычный файл") : error.reason);
    return {};
}

} // namespace Results
