/*
 * Matches question files with logged attempts and turns an attempt into table rows.
 * OpenQuestionTexts hands out texts only from a file whose digest fits, and otherwise an error
 * with an empty list. AnswerRows takes such a list, and an empty one still gives rows, with bare
 * numbers in place of the texts.
 */
#include "questiontexts.h"

#include "questionfile.h"
#include "resultstexts.h"

#include <QLocale>

namespace Results {

QuestionTexts OpenQuestionTexts(const QString& path, const QString& sha256) {
    QuestionFileRead read = ReadQuestionFile(path, TestDigest::Taken);
    QuestionTexts texts;
    if (read.error.failed()) {
        texts.error = Texts::tr("Не удалось прочитать файл\n%1\n%2").arg(path, read.error.reason);
        return texts;
    }
    // The digest of the very bytes the texts were read from.
    if (read.test.digest != sha256.toLower()) {
        texts.error = Texts::tr("Файл\n%1\nне тот, по которому проходили тест: его SHA-256 "
                                "другой. Вопросы показаны номерами.")
                          .arg(path);
        return texts;
    }
    texts.questions = std::move(read.test.questions);
    return texts;
}

QStringList AnswerHeader() {
    return {Texts::tr("№"), Texts::tr("Вопрос"), Texts::tr("Ответ"), Texts::tr("Верно"),
            Texts::tr("Секунд")};
}

QList<QStringList> AnswerRows(const Attempt& attempt, const QList<Question>& texts) {
    QList<QStringList> rows;
    for (const AnsweredItem& item : attempt.items) {
        // False for each item when the texts were refused, as the list is then empty. It guards
        // both lookups by index below.
        const bool known = item.question < texts.size();
        // Each answer chosen (several where several are right), with its text when known.
        QStringList chosen;
        for (int slot = 0; slot < item.answers; ++slot) {
            // One bit per slot: chosen 5 is binary 101, so slots 0 and 2 are taken and shown as
            // answers 1 and 3.
            if (!(item.chosen & (1U << slot)))
                continue;
            QString answer = QString::number(slot + 1);
            if (known)
                answer += QStringLiteral(" — ") + texts[item.question].answer(slot);
            chosen << answer;
        }
        const QString answer = chosen.join(u'\n');
        // Widened to 64 bits before 1 is added, so the addition can't overflow a narrower index.
        rows.append({QString::number(qint64(item.question) + 1),
                     known ? texts[item.question].text : QString(),
                     answer.isEmpty() ? Texts::tr("нет ответа") : answer,
                     item.right ? Texts::tr("да") : Texts::tr("нет"),
                     QLocale().toString(item.seconds, 'f', 1)});
    }
    return rows;
}

} // namespace Results
