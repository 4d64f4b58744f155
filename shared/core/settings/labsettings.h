#pragma once
// Who may set each key of the kit's settings. A student at a lab machine owns their
// environment (XDG_CONFIG_DIRS, HOME, QT_*), their own settings file and the command
// line, so a key that governs a test or its results counts only from the lab's own file,
// read at a path fixed when the kit is built (QVA_LAB_SETTINGS_FILE, /etc/xdg/QVA/QVA.conf),
// never from a path the environment names. A new key is one row of KeyTable().

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Settings {

// The lab's keys for a lesson: the class list's file, the one folder tests are opened
// from, and the school's grade scale (Grades::ParseScale).
inline const QString StudentsKey = QStringLiteral("Students");
inline const QString TestsFolderKey = QStringLiteral("TestsFolder");
inline const QString GradeScaleKey = QStringLiteral("GradeScale");
// The review of mistakes after the grade: offered when the lab's Review is this value.
inline const QString ReviewKey = QStringLiteral("Review");
inline const QString ReviewMistakes = QStringLiteral("mistakes");

// Who may set a key, beside the lab's file.
enum class Setter {
    LabOnly,            // the lab's file alone: the user's file, the environment never count
    LabThenCommandLine, // the lab's file, else a command-line option of one start
    UserThenLab,        // the user's file, else the lab's (a choice of the user's own)
};

struct KeyRule {
    QString key; // in [General]
    Setter setter;
    bool (*valid)(const QString& text); // a value that is not valid counts as not set
};

// Every key of the kit's settings, in the order the README's table lists them.
const QList<KeyRule>& KeyTable();
const KeyRule* FindKey(const QString& key);

// The texts one source gives, by key; a key it does not set is absent.
using OptionTexts = QHash<QString, QString>;

// The lab's file as read: the texts of the table's keys it sets, and what is wrong with
// it, for whoever sits at the machine to see (an administrator checking the lab).
struct LabFile {
    QString path;
    OptionTexts texts;
    bool unreadable = false; // the file is there but cannot be read (or is no INI file)
    QString reason;          // then the system's words; "" when it is no regular file
    // Keys of the lab's (LabOnly, LabThenCommandLine) set to no valid value.
    QStringList invalidKeys;
};

// The path the programs read the lab's file from: fixed at build time.
QString LabSettingsFile();
// For tests inside one process: reads another file in its place. Only code of the
// process reaches it; no variable, file or argument does.
void UseLabSettingsFileInThisProcess(const QString& path);

LabFile ReadLabFile(const QString& path = LabSettingsFile());

// The user's own file (~/.config/QVA/QVA.conf, where XDG_CONFIG_HOME says), alone: the
// system-wide folders the environment names are not read.
OptionTexts ReadUserFile();

// A key's text from the sources its rule allows, the first valid one; "" when none.
QString Resolve(const QString& key, const LabFile& lab, const OptionTexts& commandLine,
                const OptionTexts& user);

} // namespace Settings
