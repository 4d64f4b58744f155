#pragma once
// The Editor's file operations on a test's questions: reading a file, saving with a
// backup, and deleting a question by a round trip through a scratch file.

#include "fileerror.h"
#include "question.h"
#include "questionfile.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Editor::FileStore {

// What a save did: written, declined by the caller (error: the backup's), or failed.
struct SaveOutcome {
    FileError error;
    bool declined = false;
    bool written() const { return !declined && !error.failed(); }
};

// Asked when the backup cannot be made: true saves without it; none declines.
using SaveWithoutBackup = std::function<bool(const FileError& backupError)>;

// The questions as the file will hold them: a text that gives no section name would be
// an empty section, which reads back as no question or as a blank one: it is left out.
QList<Question> QuestionsToWrite(const QList<Question>& questions);

// Backs the file up (see BackUp), then writes one section per question, in order,
// leaving out the questions without a text, replacing the file atomically, or removing
// it when there are none. When the backup fails the caller decides; on any failure the
// file is left as it was.
SaveOutcome SaveQuestions(const QString& path, const QList<Question>& questions,
                          const SaveWithoutBackup& saveWithoutBackup = {});

// The questions without the one at selectedIndex (none when -1), by a round trip
// through a scratch file in a private folder: save there, delete the section, read
// back. The trip applies the file's rules to all of them, so same-text questions merge.
QuestionFileRead DeleteQuestion(const QList<Question>& questions, int selectedIndex);

// Removes the scratch folders a killed Editor left in the temporary folder.
void RemoveAbandonedScratchFolders();

namespace detail {
// The points between the steps of a save, for the tests that stop a save there.
enum class SaveStep { BackupMade, FileWritten };
extern void (*saveStepReached)(SaveStep step);
} // namespace detail

} // namespace Editor::FileStore
