#include "public.h"

#include "encryption.h"
#include "mdiniadv.h"
#include "profilefunctions.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace Editor::Public {

QuestionSet Questions;

namespace {

const QByteArray slotKeys[4] = {"0", "1", "2", "3"};

// Every text the save writes decides the encoding, so that one file never mixes two.
TextCodec::Encoding encodingFor(const QStringList& listTexts) {
    const qsizetype n = listTexts.size();
    QStringList texts = listTexts;
    texts.reserve(6 * n);
    for (int slot = 0; slot < 4; ++slot)
        texts += Questions.answers(slot).mid(0, n);
    texts += Questions.RightAnswers.mid(0, n);
    return TextCodec::chooseEncoding(texts);
}

// One generation of backup. QFile::copy never overwrites, so the old backup goes first;
// a file that does not exist yet keeps whatever backup its name already has.
void backUp(const QString& path) {
    if (!QFileInfo(path).isFile())
        return;
    const QString backup = path + QStringLiteral(".bak");
    QFile::remove(backup);
    QFile::copy(path, backup);
}

Outcome failure(const QString& sentence, const QString& path, const QString& reason) {
    return {false, sentence.arg(QDir::toNativeSeparators(path), reason)};
}

// The core reports what failed; the sentence the teacher reads is made here.
QString describe(const FileError& error) {
    QString reason = error.reason;
    if (error.kind == FileError::Kind::NotRegularFile)
        reason = QStringLiteral("это не обычный файл");
    const QString sentence =
        QStringLiteral("Не удалось записать файл «%1»").arg(QDir::toNativeSeparators(error.path));
    return reason.isEmpty() ? sentence : sentence + QStringLiteral(": ") + reason;
}

Outcome write(const QString& path, const QStringList& listTexts, TextCodec::Encoding encoding) {
    Profile::ProfileScope scope; // one document built in memory, written once at close()
    scope.startEmpty(path);
    const auto bytes = [encoding](const QString& text) {
        return TextCodec::encode(text, encoding);
    };
    for (qsizetype i = 0; i < listTexts.size(); ++i) {
        const QByteArray section = bytes(listTexts[i]);
        for (int slot = 0; slot < 4; ++slot)
            mdINIAdv::WriteKey(path, section, slotKeys[slot],
                               bytes(Questions.answers(slot).value(i)));
        mdINIAdv::WriteKey(path, section, "Ra",
                           Encryption::Encrypt(bytes(Questions.RightAnswers.value(i))));
    }
    if (!scope.close())
        return {false, describe(scope.error())};
    return {};
}

QString ScratchParentFolder() {
    const QString temp = qEnvironmentVariable("TEMP");
    return temp.isEmpty() ? QDir::tempPath() : temp;
}

} // namespace

void NewQuestions() {
    Questions.clear();
}

void LoadQuestions(const QString& path) {
    Questions = ReadQuestionFile(path).set;
}

Outcome SaveQuestions(const QString& path, const QStringList& listTexts) {
    backUp(path);
    return write(path, listTexts, encodingFor(listTexts));
}

Outcome DeleteQuestion(const QStringList& listTexts, int selectedIndex) {
    // A folder only this user can enter, with a fresh name: nothing planted in the shared
    // temporary folder can stand in for the scratch file.
    const QString parent = ScratchParentFolder();
    QTemporaryDir folder(QDir(parent).filePath(QStringLiteral("qva-editor-XXXXXX")));
    if (!folder.isValid())
        return failure(QStringLiteral("Не удалось создать временную папку в «%1»: %2"), parent,
                       folder.errorString());
    const QString scratch = folder.filePath(QStringLiteral("Temp.QVA"));

    const TextCodec::Encoding encoding = encodingFor(listTexts);
    if (Outcome saved = write(scratch, listTexts, encoding); !saved.ok)
        return saved;

    if (selectedIndex >= 0 && selectedIndex < listTexts.size()) {
        Profile::ProfileScope scope;
        mdINIAdv::DeleteSection(scratch, TextCodec::encode(listTexts[selectedIndex], encoding));
        if (!scope.close())
            return {false, describe(scope.error())};
    }

    // The shared reading takes an unreadable file for an empty one; here that would
    // empty the set, so make sure what was written can be read.
    QFile check(scratch);
    if (check.exists() && !check.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("Не удалось прочитать файл «%1»: %2"), scratch,
                       check.errorString());
    check.close();

    Questions = ReadQuestionFile(scratch).set;
    return {};
}

} // namespace Editor::Public
