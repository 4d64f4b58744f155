/*
 * Saves questions to a file after backing it up, and deletes one by writing, editing and rereading
 * a scratch file. Both operations pass their list through QuestionsToWrite first. A failed step
 * ends the operation with its error, except that a callback may let a save continue without a
 * backup.
 */
#include "filestore.h"

#include "backup.h"
#include "mdiniadv.h"
#include "profilefunctions.h"
#include "scratchfolder.h"
#include "textcodec.h"

#include <utility>

namespace Editor::FileStore {

namespace detail {
// Does nothing by default, so saves call it without a null check; a replacement must not be null
// either.
void (*saveStepReached)(SaveStep step) = [](SaveStep) {};
} // namespace detail

namespace {

FileError deleteSection(const QString& path, const QString& text) {
    // The name is found in the file as the reading decodes it.
    const TextCodec::Encoding encoding = Profile::ProfileFileEncoding(path);
    Profile::ProfileScope scope;
    mdINIAdv::DeleteSection(path, TextCodec::encode(text, encoding));
    // The deletion's result is learned only from closing the scope, so this must precede the
    // return.
    if (!scope.close())
        return scope.error();
    return {};
}

} // namespace

QList<Question> QuestionsToWrite(const QList<Question>& questions) {
    QList<Question> written;
    written.reserve(questions.size());
    for (const Question& question : questions) {
        if (!QuestionSectionName(question.text).isEmpty())
            written.append(question);
    }
    return written;
}

SaveOutcome SaveQuestions(const QString& path, const QList<Question>& questions,
                          const SaveWithoutBackup& saveWithoutBackup) {
    if (const FileError backup = BackUp(path); backup.failed()) {
        // An empty callback counts as a refusal, and the return comes before anything is written.
        if (!saveWithoutBackup || !saveWithoutBackup(backup))
            return {backup, true};
    }
    detail::saveStepReached(detail::SaveStep::BackupMade);
    SaveOutcome outcome{WriteQuestionFile(path, QuestionsToWrite(questions))};
    detail::saveStepReached(detail::SaveStep::FileWritten);
    return outcome;
}

QuestionFileRead DeleteQuestion(const QList<Question>& questions, int selectedIndex) {
    // A folder only this user can enter, with a fresh name: nothing planted in the shared
    // temporary folder can stand in for the scratch file.
    const ScratchFolder folder(ScratchParentFolder());
    if (folder.error().failed())
        return {{}, folder.error()};
    const QString scratch = folder.filePath(QStringLiteral("Temp.QVA"));

    if (FileError written = WriteQuestionFile(scratch, QuestionsToWrite(questions));
        written.failed())
        return {{}, written};
    // The index refers to the unfiltered list. That is harmless for the shorter scratch file,
    // because the section is found by text, not by position.
    if (selectedIndex >= 0 && selectedIndex < questions.size()) {
        if (FileError deleted = deleteSection(scratch, questions[selectedIndex].text);
            deleted.failed())
            return {{}, deleted};
    }
    return ReadQuestionFile(scratch);
}

void RemoveAbandonedScratchFolders() {
    // Unqualified, the name would find this function, which takes no argument.
    Editor::RemoveAbandonedScratchFolders(ScratchParentFolder());
}

} // namespace Editor::FileStore
