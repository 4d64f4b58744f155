/*
 * Turns file errors and the findings of a SaveCheck into Russian sentences for the Editor to show;
 * nothing here opens a dialog or touches a file. A FileError passes through reasonText for its
 * cause, fileAndReason puts the path in front, and the failure messages set that clause into their
 * own sentence. beforeWriting collects the lines that the helpers of the second unnamed namespace
 * build and closes them with the question for the user. Indexes arrive counted from zero and are
 * shown counted from one.
 */
#include "filemessages.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace Editor::Messages {

namespace {

// Free functions have no class to supply a translation context, so it is named here. The direct
// translate call in beforeWriting must name the same context, or its sentence would be looked up
// elsewhere.
QString tr(const char* text) {
    return QCoreApplication::translate("Editor::Messages", text);
}

// Gives the cause without a full stop, because callers place it in the middle of a sentence and
// add the punctuation themselves.
QString reasonText(const FileError& error) {
    switch (error.kind) {
    case FileError::Kind::NotRegularFile:
        return tr("это не файл, а папка или устройство");
    case FileError::Kind::TooLarge:
        return tr("файл слишком велик для файла с вопросами");
    case FileError::Kind::NewerFormat:
        return tr("файл создан более новой версией QVA, его откроет только она");
    case FileError::Kind::MisplacedMarker:
        return tr("раздел формата файла стоит не первым или повторён: файл испорчен");
    case FileError::Kind::MarkerQuestion:
        // For this kind error.reason holds the question's text rather than a cause, so it is
        // quoted inside the sentence.
        return tr("текст вопроса «%1» совпадает с названием раздела формата файла, "
                  "такой вопрос не сохраняется")
            .arg(error.reason);
    case FileError::Kind::Unreadable:
        // A reason recorded with the error is more exact than the general phrase, which serves
        // only when none was recorded.
        return error.reason.isEmpty() ? tr("файл не читается") : error.reason;
    case FileError::Kind::WriteFailed:
        return error.reason.isEmpty() ? tr("запись не удалась") : error.reason;
    case FileError::Kind::None:
        break;
    }
    // Reached for None, where whatever reason is stored is returned, possibly an empty one.
    return error.reason;
}

// A question text as the messages quote it: one line, and not a page long.
QString quoted(const QString& text) {
    constexpr int Longest = 80;
    // Line breaks and runs of spaces become single spaces, since each finding has to stay on one
    // line.
    QString line = text.simplified();
    // The ellipsis counts towards the limit: a text of 81 characters keeps its first 79 and ends
    // at 80 with the ellipsis. The quotation marks come on top.
    if (line.size() > Longest)
        line = line.left(Longest - 1) + QChar(u'…');
    return QStringLiteral("«%1»").arg(line);
}

} // namespace

QString fileAndReason(const FileError& error) {
    // Both values go in through one arg call. With two chained calls, a path that contains "%2"
    // would have the reason inserted into it.
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(error.path), reasonText(error));
}

QString openRefused(const FileError& error) {
    return tr("Файл с вопросами не открыт: %1.").arg(fileAndReason(error));
}

QString saveFailed(const FileError& error) {
    return tr("Файл с вопросами не сохранён: %1.").arg(fileAndReason(error));
}

QString deleteFailed(const FileError& error) {
    return tr("Вопрос не удалён: %1.").arg(fileAndReason(error));
}

// The path shown is the one stored in the backup's error. The sentence ends as a yes-or-no
// question, where yes means saving without a backup.
QString saveWithoutBackup(const FileError& backupError) {
    return tr("Резервная копия не создана: %1. Сохранить файл без неё?")
        .arg(fileAndReason(backupError));
}

// Here the path comes bare instead of inside a FileError, so this function converts the separators
// itself, as fileAndReason does for the error messages.
QString changedOnDisk(const QString& path) {
    return tr("Файл «%1» изменён на диске после того, как он был открыт или сохранён в этом "
              "окне: его сохранили в другом окне Редактора, другой программой или на "
              "другом компьютере.\n\nСохранить эти вопросы под другим именем или заменить "
              "ими файл? Перед заменой версия файла с диска будет сохранена рядом с ним.")
        .arg(QDir::toNativeSeparators(path));
}

QString otherVersionKept(const QString& keptPath) {
    return tr("Версия файла с диска сохранена рядом с ним: %1.")
        .arg(QDir::toNativeSeparators(keptPath));
}

// Says outright that the file was not replaced, so it suits only a caller that stops before
// writing when the copy fails.
QString otherVersionNotKept(const FileError& error) {
    return tr("Файл не заменён: версию файла с диска не удалось сохранить рядом с ним: %1.")
        .arg(fileAndReason(error));
}

QString reloadChanged(const QString& path) {
    return tr("Файл «%1» изменён на диске. Открыть его заново?")
        .arg(QDir::toNativeSeparators(path));
}

// Ends without a question, unlike reloadChanged: the choice it describes belongs to the later
// save.
QString changedWhileUnsaved(const QString& path) {
    return tr("Файл «%1» изменён на диске: его сохранили в другом окне Редактора, другой "
              "программой или на другом компьютере. Изменения в этом окне не сохранены; при "
              "сохранении Редактор предложит сохранить их под другим именем или заменить ими "
              "файл, оставив версию с диска рядом с ним.")
        .arg(QDir::toNativeSeparators(path));
}

QString replaceFile(const QString& path) {
    return tr("Файл «%1» уже существует. Заменить его?").arg(QDir::toNativeSeparators(path));
}

namespace {

// "3", "2 и 4", "1, 5 и 7"; a long list ends with how many there are in all.
QString numbers(const QList<int>& indexes) {
    constexpr int Longest = 20;
    QStringList shown;
    for (int i = 0; i < std::min<qsizetype>(indexes.size(), Longest); ++i)
        shown << QString::number(indexes[i] + 1);
    // For 25 indexes this gives the first 20 numbers and then the total, 25; exactly 20 are still
    // listed in full.
    if (indexes.size() > Longest)
        return tr("%1 и других (всего %2)")
            .arg(shown.join(QStringLiteral(", ")))
            .arg(indexes.size());
    // The list must not be empty, as takeLast needs an element. Indexes 0, 4 and 6 become 1, 5 and
    // 7; the 7 is taken off and joined by "и". A single index leaves shown empty and stands alone.
    const QString last = shown.takeLast();
    return shown.isEmpty() ? last : tr("%1 и %2").arg(shown.join(QStringLiteral(", ")), last);
}

// Russian words one question and several differently, hence the two sentences. beforeWriting calls
// this only with a non-empty list, so indexes[0] exists.
QString withoutText(const QList<int>& indexes) {
    if (indexes.size() == 1)
        return tr("У вопроса %1 нет текста: в файле с вопросами такой вопрос "
                  "пропадёт вместе со своими ответами.")
            .arg(indexes[0] + 1);
    return tr("У вопросов %1 нет текста: в файле с вопросами такие вопросы пропадут вместе "
              "со своими ответами.")
        .arg(numbers(indexes));
}

// The last question of a group is the one whose answers survive. Group {2, 5} reads as questions 3
// and 6, with the answers of 3 lost; group {1, 4, 7} keeps only the answers of question 8.
QString sameText(const QList<int>& group, const QStringList& listTexts) {
    const QString text = quoted(listTexts.value(group.last()));
    if (group.size() == 2)
        return tr("У вопросов %1 и %2 одинаковый текст %3: в файле с вопросами они "
                  "станут одним вопросом, и ответы вопроса %1 пропадут.")
            .arg(group[0] + 1)
            .arg(group[1] + 1)
            .arg(text);
    return tr("У вопросов %1 одинаковый текст %2: в файле с вопросами они станут одним "
              "вопросом, и останутся только ответы вопроса %3.")
        .arg(numbers(group), text, QString::number(group.last() + 1));
}

// The survivor is the opposite of sameText's: the sentence names the first question of the group.
// Each spelling is quoted, since the texts differ in letter case.
QString caseTwins(const QList<int>& group, const QStringList& listTexts) {
    QStringList spellings;
    for (const int index : group)
        spellings << quoted(listTexts.value(index));
    return tr("Тексты вопросов %1 (%2) различаются только регистром букв: прежние QVA и "
              "Редактор, программы для Windows, прочтут их как один вопрос, с ответами "
              "вопроса %3.")
        .arg(numbers(group), spellings.join(QStringLiteral(", ")),
             QString::number(group.first() + 1));
}

// Kept apart from noRightAnswer because the consequence differs: here answer 1 will count as
// right, there QVA gives no test at all.
QString unmarked(const QList<int>& indexes) {
    if (indexes.size() == 1)
        return tr("У вопроса %1 не отмечен правильный ответ: правильным будет ответ 1.")
            .arg(indexes[0] + 1);
    return tr("У вопросов %1 не отмечен правильный ответ: правильным у них будет ответ 1.")
        .arg(numbers(indexes));
}

QString namedAsMarker(const QList<int>& indexes) {
    return tr("Текст вопроса %1 совпадает с названием раздела, которым QVA отмечает файлы "
              "нового формата: такой вопрос не сохранить, измените его текст.")
        .arg(numbers(indexes));
}

// A finding about one question or several, each sentence with %1 for the numbers.
QString aboutQuestions(const QList<int>& indexes, const QString& one, const QString& several) {
    // Index 3 alone fills the first sentence with 4; indexes 3 and 5 fill the second with "4 и 6".
    // Both sentences must be translated by the caller, so that the literals stay inside tr.
    return indexes.size() == 1 ? one.arg(indexes[0] + 1) : several.arg(numbers(indexes));
}

QString fewAnswers(const QList<int>& indexes) {
    return aboutQuestions(
        indexes, tr("У вопроса %1 меньше двух ответов: QVA не даст тест из такого файла."),
        tr("У вопросов %1 меньше двух ответов: QVA не даст тест из такого файла."));
}

QString emptyAnswers(const QList<int>& indexes) {
    return aboutQuestions(
        indexes, tr("У вопроса %1 есть пустой ответ: студент увидит вариант без текста."),
        tr("У вопросов %1 есть пустые ответы: студент увидит варианты без текста."));
}

QString noRightAnswer(const QList<int>& indexes) {
    return aboutQuestions(
        indexes, tr("У вопроса %1 нет правильного ответа: QVA не даст тест из такого файла."),
        tr("У вопросов %1 нет правильного ответа: QVA не даст тест из такого файла."));
}

QString beyondWindowsTools(const QList<int>& indexes) {
    if (indexes.size() == 1)
        return tr("У вопроса %1 не четыре ответа или не один правильный: файл начнётся с "
                  "раздела, по которому прежняя QVA для Windows откажется его открыть, а "
                  "Редактор для Windows при сохранении потеряет лишние ответы и правильные "
                  "ответы.")
            .arg(indexes[0] + 1);
    return tr("У вопросов %1 не четыре ответа или не один правильный: файл начнётся с раздела, "
              "по которому прежняя QVA для Windows откажется его открыть, а Редактор для "
              "Windows при сохранении потеряет лишние ответы и правильные ответы.")
        .arg(numbers(indexes));
}

QString deletedWith(const QList<int>& indexes) {
    if (indexes.size() == 1)
        return tr("У вопроса %1 тот же текст, что у удаляемого: он будет удалён вместе с ним.")
            .arg(indexes[0] + 1);
    return tr("У вопросов %1 тот же текст, что у удаляемого: они будут удалены вместе с ним.")
        .arg(numbers(indexes));
}

} // namespace

QString beforeWriting(const SaveCheck& check, const QStringList& listTexts, Command command) {
    // A list of a thousand problems would not fit on a screen: the first ones tell the
    // user what to look at.
    constexpr int MostLines = 12;
    QStringList lines;
    // The order decides what the user sees, because a long list is cut from its end: questions
    // that would vanish come ahead of remarks about answers and the Windows programs.
    if (!check.withoutText.isEmpty())
        lines << withoutText(check.withoutText);
    if (!check.deletedWith.isEmpty())
        lines << deletedWith(check.deletedWith);
    // Groups give a line each, while the other findings give at most one line per kind, eight in
    // all. Only five or more groups can therefore push the list past the limit.
    for (const QList<int>& group : check.sameText)
        lines << sameText(group, listTexts);
    for (const QList<int>& group : check.caseTwins)
        lines << caseTwins(group, listTexts);
    if (!check.unmarked.isEmpty())
        lines << unmarked(check.unmarked);
    if (!check.namedAsMarker.isEmpty())
        lines << namedAsMarker(check.namedAsMarker);
    if (!check.fewAnswers.isEmpty())
        lines << fewAnswers(check.fewAnswers);
    if (!check.noRightAnswer.isEmpty())
        lines << noRightAnswer(check.noRightAnswer);
    if (!check.emptyAnswers.isEmpty())
        lines << emptyAnswers(check.emptyAnswers);
    if (!check.beyondWindowsTools.isEmpty())
        lines << beyondWindowsTools(check.beyondWindowsTools);
    if (lines.size() > MostLines) {
        // Counted before the cut, since afterwards the difference would be zero. Of 15 lines, 12
        // stay and a thirteenth says that 3 more remain.
        const qsizetype left = lines.size() - MostLines;
        lines.resize(MostLines);
        // The number replaces %n and also selects the plural form in a translation; the local tr
        // takes no number, so translate is called directly.
        lines << QCoreApplication::translate("Editor::Messages", "И ещё замечаний: %n.", nullptr,
                                             int(left));
    }
    const QString ask =
        command == Command::Save ? tr("Сохранить всё равно?") : tr("Удалить вопрос всё равно?");
    // A check without findings would still yield the question after two line breaks, so the caller
    // has to decide beforehand whether there is anything to ask.
    return lines.join(QStringLiteral("\n")) + QStringLiteral("\n\n") + ask;
}

} // namespace Editor::Messages
