/*
 * Loads a question file into the program-wide set, checks it, words the refusals and computes the
 * grade. LoadQuestions() replaces the set and its digest together, then hands the set to
 * Validate(). After an InvalidRightAnswer, FirstInvalidQuestion() gives the index that
 * InvalidFileMessage() needs; after a NotRead, the FileError goes to NotReadMessage(). The grade
 * functions stand apart and work from two counts.
 */
#include "public.h"

#include "detailsline.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>

namespace Tester::Public {

QuestionSet Questions;
QString QuestionsDigest;

namespace {

// How much of a question's text the refusal quotes: enough to find it in a list.
constexpr qsizetype QuotedLength = 40;

QString tr(const char* text) {
    return QCoreApplication::translate("Tester::Public", text);
}

QString quotedStart(const QString& text) {
    const QString plain = text.simplified(); // line breaks would break the message's line
    // A text of 40 characters is quoted whole; one of 41 becomes its first 40 and an ellipsis.
    return plain.size() > QuotedLength ? plain.left(QuotedLength) + QChar(0x2026) : plain;
}

} // namespace

// The comparison is of whole strings, so "", "01" and " 1" are as invalid as "4".
qsizetype FirstInvalidQuestion(const QuestionSet& set) {
    static const QStringList validSlots = {QStringLiteral("0"), QStringLiteral("1"),
                                           QStringLiteral("2"), QStringLiteral("3")};
    for (qsizetype i = 0; i < set.RightAnswers.size(); ++i) {
        if (!validSlots.contains(set.RightAnswers[i]))
            return i;
    }
    return -1;
}

LoadResult Validate(const QuestionSet& set) {
    if (FirstInvalidQuestion(set) >= 0)
        return LoadResult::InvalidRightAnswer;
    return set.size() > 0 ? LoadResult::Accepted : LoadResult::NoQuestions;
}

LoadResult LoadQuestions(const QString& path, FileError* notRead) {
    QByteArray bytes; // what this test is given: the digest is of these
    QuestionFileRead read = ReadQuestionFile(path, bytes);
    // Replaced before the error is looked at, so a failed read does not leave the previous test
    // loaded, and the digest is emptied with it.
    Questions = std::move(read.set);
    QuestionsDigest = read.error.failed() ? QString() : DetailsLine::Digest(bytes);
    if (read.error.failed()) {
        if (notRead)
            *notRead = read.error;
        return LoadResult::NotRead;
    }
    return Validate(Questions);
}

QString InvalidFileMessage(const QuestionSet& set, qsizetype question) {
    QString refusal = tr("Обнаружена ошибка в файле с вопросами! Загрузка вопросов невозможна!");
    // An index outside the set, -1 included, gives the general refusal alone.
    if (question < 0 || question >= set.size())
        return refusal;
    // The right answer's text is not quoted: what it holds is the file's secret.
    const QString why = set.RightAnswers.value(question).isEmpty()
                            ? tr("правильный ответ не указан")
                            : tr("правильный ответ не один из ответов 1–4");
    // The quoted text and the reason go in through one arg() call, so a "%4" in the question's
    // text is not taken for a marker.
    return tr("%1\nВопрос №%2 «%3»: %4.")
        .arg(refusal)
        .arg(question + 1)
        .arg(quotedStart(set.QuestionNames.value(question)), why);
}

QString NotReadMessage(const FileError& error) {
    QString reason;
    switch (error.kind) {
    case FileError::Kind::NotRegularFile:
        reason = tr("это не обычный файл, а папка, канал или устройство");
        break;
    case FileError::Kind::TooLarge:
        reason = tr("файл слишком велик для файла с вопросами");
        break;
    case FileError::Kind::NewerFormat:
        reason = tr("файл создан более новой версией QVA, его откроет только она");
        break;
    case FileError::Kind::None:
    case FileError::Kind::Unreadable:
    case FileError::Kind::WriteFailed:
        reason = tr("файл не удалось прочитать");
        break;
    }
    if (!error.reason.isEmpty())
        reason += QStringLiteral(" (%1)").arg(error.reason);
    return tr("Файл с вопросами «%1» не открыт: %2.")
        .arg(QDir::toNativeSeparators(error.path), reason);
}

// For 10 questions each right answer is worth 0.5: 5 right make 2.5, which rounds to 2, while 7
// right make 3.5, which rounds to 4. Without questions the result is 0 and nothing is divided.
int GradeValue(qsizetype questionCount, int rightCount) {
    if (questionCount <= 0)
        return 0;
    return int(std::nearbyint(5.0 / double(questionCount) * double(rightCount)));
}

// Raises 0 and 1 to 2, so a test with no right answer, or with no questions, still gets a 2.
int Grade(qsizetype questionCount, int rightCount) {
    return qMax(2, GradeValue(questionCount, rightCount));
}

QString GradeText(qsizetype questionCount, int rightCount) {
    return QString::number(Grade(questionCount, rightCount));
}

} // namespace Tester::Public
