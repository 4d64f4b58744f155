#pragma once
// Question banks in the formats learning systems read and write: Aiken, GIFT, Moodle XML
// and spreadsheets (CSV). Import turns a file into the questions a question file can
// hold, and tells of every question it could not take and every text it had to change;
// export writes a set in a format and tells of every text the format could not hold.
// QtCore only: the Editor's window and its command line both stand on it.

#include "fileerror.h"
#include "questionset.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace Interchange {

enum class Format { Aiken, Gift, MoodleXml, Csv };

// The names the command line takes: aiken, gift, moodle-xml, csv.
std::optional<Format> formatNamed(const QString& name);
QString formatName(Format format);

// One thing the reader or writer has to tell. Question numbers count every question of
// the file, taken or not, from 1; lines count from 1; 0 where it does not apply.
struct Note {
    enum class Kind {
        Skipped, // the question was not taken
        Changed, // the question was taken with a text brought into a form the file holds
        Problem, // the file is broken here (an unterminated quote, bad XML)
    };
    Kind kind = Kind::Problem;
    int question = 0;
    int line = 0;
    QString reason;

    // The whole sentence, e.g. "пропущен вопрос 12 (строка 80): пять вариантов ответа".
    QString text() const;
};

struct Imported {
    QuestionSet set;
    QList<Note> notes;
    QString refusal; // set when the file was not read at all; the set is then empty
};

struct Exported {
    QByteArray bytes;
    QList<Note> notes;
};

// A file above this is refused whole, unread.
inline constexpr qint64 LargestImport = qint64(64) << 20;

// The file's format: by its extension (.xml, .csv, .gift), else by its content (XML,
// GIFT's braces, else Aiken).
Format detectFormat(const QString& path, QByteArrayView bytes);

Imported importBytes(Format format, QByteArrayView bytes);
// Reads a regular file of at most LargestImport bytes in the format detected for it.
Imported importFile(const QString& path);

Exported exportSet(Format format, const QuestionSet& set);

// What went wrong with a file, as the reports say it.
QString fileErrorReason(const FileError& error);

// Whether the two paths name one file (the same device and inode), under any names.
bool sameFile(const QString& a, const QString& b);

// The file patterns of a format, for a file dialog: "*.txt" for Aiken, and so on.
QString formatPatterns(Format format);

} // namespace Interchange
