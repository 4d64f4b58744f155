#include "public.h"

#include "backup.h"
#include "mdiniadv.h"
#include "profilefunctions.h"
#include "scratchfolder.h"
#include "textcodec.h"

#include <QHash>
#include <utility>

namespace Editor::Public {

QuestionSet Questions;

namespace detail {
void (*saveStepReached)(SaveStep step) = [](SaveStep) {};
} // namespace detail

namespace {

// The set as the file will hold it: the list's texts with the lists' first entries.
QuestionSet setToWrite(const QStringList& listTexts) {
    const qsizetype n = listTexts.size();
    QuestionSet set;
    set.QuestionNames = listTexts;
    for (int slot = 0; slot < 4; ++slot)
        set.answers(slot) = Questions.answers(slot).mid(0, n);
    set.RightAnswers = Questions.RightAnswers.mid(0, n);
    return set;
}

FileError deleteSection(const QString& path, const QString& text) {
    // The name is found in the file as the reading decodes it.
    const auto encoding = Profile::ProfileFileIsUtf8(path) ? TextCodec::Encoding::Utf8
                                                           : TextCodec::Encoding::Windows1251;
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

std::optional<MergedText> FindMergedText(const QStringList& listTexts) {
    QHash<QString, int> firstWithName;
    firstWithName.reserve(listTexts.size());
    for (int i = 0; i < listTexts.size(); ++i) {
        const QString name = QuestionSectionName(listTexts[i]);
        if (name.isEmpty())
            return MergedText{i, i};
        if (const auto seen = firstWithName.constFind(name); seen != firstWithName.cend())
            return MergedText{seen.value(), i};
        firstWithName.insert(name, i);
    }
    return std::nullopt;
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
