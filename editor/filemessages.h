#pragma once
// The Editor's sentences about files: what failed, on which file, and why, and the
// questions it asks before a save could lose something.

#include "fileerror.h"
#include "savecheck.h"

#include <QString>
#include <QStringList>

namespace Editor::Messages {

// The file and the reason, as one clause: "<path>: <reason>".
QString fileAndReason(const FileError& error);

QString openRefused(const FileError& error);
QString saveFailed(const FileError& error);
QString deleteFailed(const FileError& error);
QString saveWithoutBackup(const FileError& backupError);
QString replaceFile(const QString& path);

// The file was saved by someone else since it was opened or saved here.
QString changedOnDisk(const QString& path);
QString otherVersionKept(const QString& keptPath);
QString otherVersionNotKept(const FileError& error);
// Asked when the window has no unsaved changes.
QString reloadChanged(const QString& path);
// Told when the window comes back to the front with unsaved changes.
QString changedWhileUnsaved(const QString& path);

// Every problem the check found, one line each with the questions' numbers, and the
// question asked at its end, which depends on the command: "Сохранить" or "Удалить
// вопрос".
enum class Command { Save, Delete };
QString beforeWriting(const SaveCheck& check, const QStringList& listTexts, Command command);

} // namespace Editor::Messages
