#include "public.h"

#include "detailsline.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>

namespace Tester::Public {

QuestionSet Questions;
QString QuestionsDigest;

LoadResult Validate(const QuestionSet& set) {
    static const QStringList validSlots = {QStringLiteral("0"), QStringLiteral("1"),
                                           QStringLiteral("2"), QStringLiteral("3")};
    for (const QString& right : set.RightAnswers) {
        if (!validSlots.contains(right))
            return LoadResult::InvalidRightAnswer;
    }
    return set.size() > 0 ? LoadResult::Accepted : LoadResult::NoQuestions;
}

LoadResult LoadQuestions(const QString& path, FileError* notRead) {
    QByteArray bytes; // what this test is given: the digest is of these
    QuestionFileRead read = ReadQuestionFile(path, bytes);
    Questions = std::move(read.set);
    QuestionsDigest = read.error.failed() ? QString() : DetailsLine::Digest(bytes);
    if (read.error.failed()) {
        if (notRead)
            *notRead = read.error;
        return LoadResult::NotRead;
    }
    return Validate(Questions);
}

QString InvalidFileMessage() {
    return QCoreApplication::translate(
        "Tester::Public", "Обнаружена ошибка в файле с вопросами! Загрузка вопросов невозможна!");
}

QString NotReadMessage(const FileError& error) {
    QString reason;
    switch (error.kind) {
    case FileError::Kind::NotRegularFile:
        reason = QCoreApplication::translate("Tester::Public",
                                             "это не обычный файл, а папка, канал или устройство");
        break;
    case FileError::Kind::TooLarge:
        reason = QCoreApplication::translate("Tester::Public",
                                             "файл слишком велик для файла с вопросами");
        break;
    case FileError::Kind::NewerFormat:
        reason = QCoreApplication::translate(
            "Tester::Public", "файл создан более новой версией QVA, его откроет только она");
        break;
    case FileError::Kind::None:
    case FileError::Kind::Unreadable:
    case FileError::Kind::WriteFailed:
        reason = QCoreApplication::translate("Tester::Public", "файл не удалось прочитать");
        break;
    }
    if (!error.reason.isEmpty())
        reason += QStringLiteral(" (%1)").arg(error.reason);
    return QCoreApplication::translate("Tester::Public", "Файл с вопросами «%1» не открыт: %2.")
        .arg(QDir::toNativeSeparators(error.path), reason);
}

int GradeValue(qsizetype questionCount, int rightCount) {
    if (questionCount <= 0)
        return 0;
    return int(std::nearbyint(5.0 / double(questionCount) * double(rightCount)));
}

int Grade(qsizetype questionCount, int rightCount) {
    return qMax(2, GradeValue(questionCount, rightCount));
}

QString GradeText(qsizetype questionCount, int rightCount) {
    return QString::number(Grade(questionCount, rightCount));
}

} // namespace Tester::Public
