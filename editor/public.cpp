#include "public.h"

#include "backup.h"
#include "mdiniadv.h"
#include "profilefunctions.h"
#include "scratchfolder.h"
#include "textcodec.h"

#include <utility>

namespace Editor::Public {

QuestionSet Questions;

namespace detail {
void (*saveStepReached)(SaveStep step) = [](SaveStep) {};
} // namespace detail

namespace {

// The set as the file will hold it: the list's texts with the lists' first entries. A
// text that gives no section name would be an empty section, which reads back as no
// question or as a blank one: it is left out.
QuestionSet setToWrite(const QStringList& listTexts) {
    QuestionSet set;
    for (int i = 0; i < listTexts.size(); ++i) {
        if (QuestionSectionName(listTexts[i]).isEmpty())
            continue;
        set.QuestionNames.append(listTexts[i]);
        for (int slot = 0; slot < 4; ++slot)
            set.answers(slot).append(Questions.answers(slot).value(i));
        set.RightAnswers.append(Questions.RightAnswers.value(i));
        set.FixedAnswers.append(Questions.answersFixed(i));
    }
    return set;
}

FileError deleteSection(const QString& path, const QString& text) {
    // The name is found in the file as the reading decodes it.
    const TextCodec::Encoding encoding = Profile::ProfileFileEncoding(path);
    Profile::ProfileScope scope;
    mdINIAdv::DeleteSection(path, TextCodec::encode(text, encoding));
    if (!scope.close())
        return scope.error();
    return {};
}

} // namespace

void NewQuestions() {
    Questions.clear();
}

FileError LoadQuestions(const QString& path, QuestionSet* replaced) {
    QuestionFileRead read = ReadQuestionFile(path);
    if (read.error.failed())
        return read.error;
    if (replaced)
        *replaced = std::exchange(Questions, std::move(read.set));
    else
        Questions = std::move(read.set);
    return {};
}

void LeaveOut(const QList<int>& indexes) {
    const auto leaveOut = [&indexes](auto& list) {
        for (auto index = indexes.crbegin(); index != indexes.crend(); ++index) {
            if (*index < list.size())
                list.removeAt(*index);
        }
    };
    leaveOut(Questions.QuestionNames);
    for (int slot = 0; slot < 4; ++slot)
        leaveOut(Questions.answers(slot));
    leaveOut(Questions.RightAnswers);
    leaveOut(Questions.FixedAnswers);
}

SaveOutcome SaveQuestions(const QString& path, const QStringList& listTexts,
                          const SaveWithoutBackup& saveWithoutBackup) {
    if (const FileError backup = BackUp(path); backup.failed()) {
        if (!saveWithoutBackup || !saveWithoutBackup(backup))
            return {backup, true};
    }
    detail::saveStepReached(detail::SaveStep::BackupMade);
    SaveOutcome outcome{WriteQuestionFile(path, setToWrite(listTexts))};
    detail::saveStepReached(detail::SaveStep::FileWritten);
    return outcome;
}

FileError DeleteQuestion(const QStringList& listTexts, int selectedIndex) {
    // A folder only this user can enter, with a fresh name: nothing planted in the shared
    // temporary folder can stand in for the scratch file.
    const ScratchFolder folder(ScratchParentFolder());
    if (folder.error().failed())
        return folder.error();
    const QString scratch = folder.filePath(QStringLiteral("Temp.QVA"));

    if (FileError written = WriteQuestionFile(scratch, setToWrite(listTexts)); written.failed())
        return written;
    if (selectedIndex >= 0 && selectedIndex < listTexts.size()) {
        if (FileError deleted = deleteSection(scratch, listTexts[selectedIndex]); deleted.failed())
            return deleted;
    }
    return LoadQuestions(scratch);
}

void RemoveAbandonedScratchFolders() {
    Editor::RemoveAbandonedScratchFolders(ScratchParentFolder());
}

} // namespace Editor::Public
