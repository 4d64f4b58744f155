#pragma once
// The one way the viewer writes a file of its own (a CSV, a PDF), from the windows and
// from the command line alike: never over a record. A teacher in a hurry names a log
// as the output (the name forgotten, a link, a log of another lab); writing there would
// destroy the only record of a machine's tests.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Results {

// Whether an output that exists may be replaced: a window's file dialog has asked; a
// command asks for --force.
enum class Existing { Replace, Refuse };

// Why the output is not written, in the user's language, or "" when it may be.
// Refused: an output that is one of the logs or their details logs (the same file,
// also through a symbolic or a second hard link), a file whose first line is a
// results line or an answer-details line, and with Existing::Refuse any file there.
QString OutputRefusal(const QString& output, const QStringList& logs, Existing existing);

// Writes the bytes to the output (atomically) unless it is refused; "" when written,
// else what went wrong, in the user's language.
QString WriteExport(const QString& output, const QStringList& logs, const QByteArray& bytes,
                    Existing existing);

} // namespace Results
