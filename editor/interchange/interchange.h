#pragma once
// Question banks in the formats learning systems read and write: Aiken, GIFT, Moodle XML
// and spreadsheets (CSV). Import turns a file into the questions a question file can
// hold, and tells of every question it could not take and every text it had to change;
// export writes a set in a format and tells of every text the format could not hold.
// QtCore only: the Editor's window and its command line both stand on it.

#include "fileerror.h"
#include "question.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace Interchange {

enum class Format { Aiken, Gift, MoodleXml, Csv };

struct Numbered;

// Why a question was left out, and the reason the report counts it under when this one
// names a particular (a letter, an answer, another question); the same when empty.
struct Reason {
    Reason() = default;
    Reason(QString text, QString group = {}) : text(std::move(text)), group(std::move(group)) {}
    bool isEmpty() const { return text.isEmpty(); }
    QString groupText() const { return group.isEmpty() ? text : group; }

    QString text;
    QString group;
};

// One thing the reader or writer has to tell. Question numbers count every question of
// the file, taken or not, from 1; lines count from 1; 0 where it does not apply.
struct Note {
    enum class Kind {
        Skipped,    // the question was not taken
        Unreadable, // the question could not be read at all (a quote or brace never closed)
        Changed,    // the question was taken with a text brought into a form the file holds
        Problem,    // the file breaks off here (bad XML): the rest of it was not read
    };
    Kind kind = Kind::Problem;
    int question = 0;
    int line = 0;
    Reason reason;
    QString excerpt; // the start of the question's text, for a question left out

    // The whole sentence, e.g. "пропущен вопрос 12 (строка 80): нет правильного ответа".
    QString text() const;
};

struct Imported {
    QList<Question> questions;
    QList<Note> notes;
    QString refusal; // set when the file was not read at all; the set is then empty

    // Whether a part of the file could not be read at all, as opposed to questions read
    // and left out.
    bool partlyUnread() const;
};

// What an import tells, line by line: how many questions came in and how many were
// left out; where the file broke off; the questions left out, grouped by their reason,
// each by its number, line and the start of its text; then the texts it changed.
QStringList importReport(const Imported& imported);

struct Exported {
    QByteArray bytes;
    QList<Note> notes;
};

// What the kit knows of a format: one row of the table of formats each.
struct FormatInfo {
    QStringView name;     // on the command line: "moodle-xml"
    QStringView title;    // in a file dialog: "Moodle XML"
    QStringView patterns; // for a file dialog; the first one's extension an export adds
    QStringView suffixes; // that tell the format by a file's name, blank-separated
    // Tells the format by a file's text; none for the one taken when no other does.
    bool (*looksLike)(QStringView text);
    Imported (*read)(QByteArrayView bytes);
    Exported (*write)(const QList<Numbered>& questions);
    // Why the format cannot hold a question of this shape; empty where it can.
    Reason (*unfit)(const Question& question);
    Format format;
    // What the format holds of a question's texts.
    bool keepsLineBreaks;
    bool keepsEdgeBlanks;
    // Whether a true/false question is written as the format's own kind, whose two
    // answers keep their order. No format holds a fixed order of other answers.
    bool keepsTrueFalse;
};

// Every format, in the order the dialogs list them.
QList<FormatInfo> formats();
const FormatInfo& formatInfo(Format format);
// The format the command line names so (aiken, gift, moodle-xml, csv).
std::optional<Format> formatNamed(QStringView name);
// The names the command line takes: "aiken, gift, moodle-xml или csv".
QString formatNames();

// A file above this is refused whole, unread.
inline constexpr qint64 LargestImport = qint64(64) << 20;

// The file's format: by its extension, else by its content.
Format detectFormat(const QString& path, QByteArrayView bytes);

Imported importBytes(Format format, QByteArrayView bytes);
// Reads a regular file of at most LargestImport bytes in the format detected for it.
Imported importFile(const QString& path);

Exported exportSet(Format format, const QList<Question>& questions);

// What went wrong with a file, as the reports say it.
QString fileErrorReason(const FileError& error);

// Whether the two paths name one file (the same device and inode), under any names.
bool sameFile(const QString& a, const QString& b);

} // namespace Interchange
