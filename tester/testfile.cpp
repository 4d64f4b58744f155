/*
 * Loads a question file, decides whether it can be used as a test and words the refusal when it
 * cannot. LoadQuestions passes a file that was read on to Validate, which looks for a bad question
 * through FirstInvalidQuestion. The index found there is what InvalidFileMessage needs to name the
 * question, while NotReadMessage works from the FileError of a failed read.
 */
#include "testfile.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace Tester {

namespace {

// How much of a question's text the refusal quotes: enough to find it in a list.
constexpr qsizetype QuotedLength = 40;

QString tr(const char* text) {
    return QCoreApplication::translate("Tester::TestFile", text);
}

QString quotedStart(const QString& text) {
    const QString plain = text.simplified(); // line breaks would break the message's line
    // At most 41 characters: a text of 45 keeps its first 40 and gets an ellipsis.
    return plain.size() > QuotedLength ? plain.left(QuotedLength) + QChar(0x2026) : plain;
}

} // namespace

qsizetype FirstInvalidQuestion(const Test& test) {
    // The reading leaves the right answers empty when Ra names none of the answers.
    const auto invalid =
        std::find_if(test.questions.cbegin(), test.questions.cend(), [](const Question& question) {
            return question.rightAnswers.isEmpty() || !IsAnswerCount(question.answers.size());
        });
    return invalid == test.questions.cend() ? -1 : qsizetype(invalid - test.questions.cbegin());
}

LoadResult Validate(const Test& test) {
    // An empty test has no invalid question, gives -1 here and is told apart by its size below.
    if (FirstInvalidQuestion(test) >= 0)
        return LoadResult::InvalidRightAnswer;
    return test.size() > 0 ? LoadResult::Accepted : LoadResult::NoQuestions;
}

LoadedTest LoadQuestions(const QString& path) {
    QuestionFileRead read = ReadQuestionFile(path, TestDigest::Taken);
    if (read.error.failed())
        return {LoadResult::NotRead, {}, read.error};
    // Judged before the move below empties read.test; a refused test is returned as well, since
    // its message quotes the question.
    const LoadResult result = Validate(read.test);
    return {result, std::move(read.test), {}};
}

QString InvalidFileMessage(const Test& test, qsizetype question) {
    QString refusal = tr("Обнаружена ошибка в файле с вопросами! Загрузка вопросов невозможна!");
    if (question < 0 || question >= test.size())
        return refusal;
    // The right answer's text is not quoted: what it holds is the file's secret.
    const Question& refused = test.questions[question];
    QString why;
    // The last branch is reached by elimination, so the question must be one that
    // FirstInvalidQuestion refuses.
    if (refused.answers.size() < LeastAnswers)
        why = tr("у вопроса меньше %1 ответов").arg(LeastAnswers);
    else if (refused.answers.size() > GreatestAnswers)
        why = tr("у вопроса больше %1 ответов").arg(GreatestAnswers);
    else if (StoredRightAnswer(refused).isEmpty())
        why = tr("правильный ответ не указан");
    else
        why = tr("правильный ответ не один из ответов 1–%1").arg(refused.answers.size());
    // The quoted text and the reason go in together in one arg call, so a %4 in the question's
    // text is not taken for a placeholder.
    return tr("%1\nВопрос №%2 «%3»: %4.")
        .arg(refusal)
        .arg(question + 1)
        .arg(quotedStart(refused.text), why);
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
    case FileError::Kind::MisplacedMarker:
        reason = tr("раздел формата файла стоит не первым или повторён: файл испорчен");
        break;
    case FileError::Kind::MarkerQuestion:
    case FileError::Kind::None:
    case FileError::Kind::Unreadable:
    case FileError::Kind::WriteFailed:
        reason = tr("файл не удалось прочитать");
        break;
    }
    // FileError's own reason, when there is one, follows in brackets whatever the kind.
    if (!error.reason.isEmpty())
        reason += QStringLiteral(" (%1)").arg(error.reason);
    return tr("Файл с вопросами «%1» не открыт: %2.")
        .arg(QDir::toNativeSeparators(error.path), reason);
}

} // namespace Tester
