#include "filemessages.h"

#include <QDir>

namespace Editor::Messages {

namespace {

QString reasonText(const FileError& error) {
    switch (error.kind) {
    case FileError::Kind::NotRegularFile:
        return QStringLiteral("это не файл, а папка или устройство");
    case FileError::Kind::TooLarge:
        return QStringLiteral("файл слишком велик для файла с вопросами");
    case FileError::Kind::Unreadable:
        return error.reason.isEmpty() ? QStringLiteral("файл не читается") : error.reason;
    case FileError::Kind::WriteFailed:
        return error.reason.isEmpty() ? QStringLiteral("запись не удалась") : error.reason;
    case FileError::Kind::None:
        break;
    }
    return error.reason;
}

// A question text as the messages quote it: one line, and not a page long.
QString quoted(const QString& text) {
    constexpr int Longest = 80;
    QString line = text.simplified();
    if (line.size() > Longest)
        line = line.left(Longest - 1) + QChar(u'…');
    return QStringLiteral("«%1»").arg(line);
}

} // namespace

QString fileAndReason(const FileError& error) {
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(error.path), reasonText(error));
}

QString openRefused(const FileError& error) {
    return QStringLiteral("Файл с вопросами не открыт: %1.").arg(fileAndReason(error));
}

QString saveFailed(const FileError& error) {
    return QStringLiteral("Файл с вопросами не сохранён: %1.").arg(fileAndReason(error));
}

QString deleteFailed(const FileError& error) {
    return QStringLiteral("Вопрос не удалён: %1.").arg(fileAndReason(error));
}

QString saveWithoutBackup(const FileError& backupError) {
    return QStringLiteral("Резервная копия не создана: %1. Сохранить файл без неё?")
        .arg(fileAndReason(backupError));
}

QString replaceFile(const QString& path) {
    return QStringLiteral("Файл «%1» уже существует. Заменить его?")
        .arg(QDir::toNativeSeparators(path));
}

QString mergedText(const Public::MergedText& merged, const QStringList& listTexts,
                   Command command) {
    const QString loss =
        merged.empty()
            ? QStringLiteral("У вопроса %1 нет текста: в файле с вопросами такой вопрос "
                             "пропадёт вместе со своими ответами.")
                  .arg(merged.second + 1)
            : QStringLiteral("У вопросов %1 и %2 одинаковый текст %3: в файле с вопросами они "
                             "станут одним вопросом, и ответы вопроса %1 пропадут.")
                  .arg(merged.first + 1)
                  .arg(merged.second + 1)
                  .arg(quoted(listTexts.value(merged.second)));
    const QString ask = command == Command::Save ? QStringLiteral("Сохранить всё равно?")
                                                 : QStringLiteral("Удалить вопрос всё равно?");
    return loss + QStringLiteral("\n\n") + ask;
}

} // namespace Editor::Messages
