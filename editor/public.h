#pragma once
// The Editor's question store: the program-wide QuestionSet and the operations that
// replace it or write it out. The question texts written are the entries of the
// window's question list (renaming edits only the list), handed in by the caller.

#include "fileerror.h"
#include "questionfile.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Editor::Public {

// Entry i of each list describes entry i of the window's question list.
extern QuestionSet Questions;

void NewQuestions();

// Reads the file into Questions. A file that cannot be read (not a regular
// file, too large, unreadable) leaves Questions as it was and reports why; a missing file reads as
// an empty set. The set replaced is handed to *replaced when given, so that the caller can free it
// once the window shows the new one.
FileError LoadQuestions(const QString& path, QuestionSet* replaced = nullptr);

// What a save did: written, declined by the caller (error: the backup's), or failed.
struct SaveOutcome {
    FileError error;
    bool declined = false;
    bool written() const { return !declined && !error.failed(); }
};

// Asked when the backup cannot be made: true saves without it; none declines.
using SaveWithoutBackup = std::function<bool(const FileError& backupError)>;

// Backs the file up (see BackUp), then writes one section per list entry, in list
// order, leaving out the entries without a text, replacing the file atomically, or removing it when
// the list is empty. When the backup fails the caller decides; on any failure the file is left as
// it was.
SaveOutcome SaveQuestions(const QString& path, const QStringList& listTexts,
                          const SaveWithoutBackup& saveWithoutBackup = {});

// Takes the questions at the given indexes (ascending) out of the set.
void LeaveOut(const QList<int>& indexes);

// Removes the question at selectedIndex (none when -1) by a round trip through a
// scratch file in a private folder: save there, delete the section, read back. The
// trip applies the file's rules to the whole set, so same-text questions merge. On
// failure Questions stays as it was.
FileError DeleteQuestion(const QStringList& listTexts, int selectedIndex);

// Removes the scratch folders a killed Editor left in the temporary folder.
void RemoveAbandonedScratchFolders();

namespace detail {
// The points between the steps of a save, for the tests that stop a save there.
enum class SaveStep { BackupMade, FileWritten };
extern void (*saveStepReached)(SaveStep step);
} // namespace detail

} // namespace Editor::Public
