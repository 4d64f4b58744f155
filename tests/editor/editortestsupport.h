#pragma once
// Helpers shared by the Editor's tests: building a question set, reading back what a
// save wrote, and making writes fail even for root.

#include "encryption.h"
#include "filestore.h"
#include "fouranswercolumns.h"
#include "testfiles.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>

namespace EditorTest {

using TestFiles::FileQuestion;
using TestFiles::FileSizeLimit;
using TestFiles::questionFileBytes;
using TestFiles::readBytes;
using TestFiles::writeBytes;

// The given questions as the kit holds them, as read from a file.
inline QList<::Question> questionsOf(const QList<FileQuestion>& questions) {
    FourAnswerColumns set;
    for (const FileQuestion& q : questions) {
        set.QuestionNames.append(q.text);
        for (int slot = 0; slot < 4; ++slot)
            set.answers(slot).append(q.answers[slot]);
        set.RightAnswers.append(q.right);
    }
    return set.questions();
}

// What a file holds, as columns of a table.
inline FourAnswerColumns readBack(const QString& file) {
    return FourAnswerColumns::of(ReadQuestionFile(file).test);
}

// The texts of the questions, in order.
inline QStringList textsOf(const QList<::Question>& questions) {
    return FourAnswerColumns::of(questions).QuestionNames;
}

// A saved file with every scrambled right answer replaced by "##", and the right
// answers those forms decode to, in file order.
struct Unscrambled {
    QByteArray masked;
    QList<QByteArray> rightAnswers;
    QList<QByteArray> storedForms;
};

inline Unscrambled unscramble(const QByteArray& bytes) {
    Unscrambled result;
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        if (!line.startsWith("Ra="))
            continue;
        const bool crlf = line.endsWith('\r');
        const QByteArray stored = line.mid(3, line.size() - 3 - (crlf ? 1 : 0));
        result.storedForms.append(stored);
        result.rightAnswers.append(Encryption::Decrypt(stored));
        line = crlf ? "Ra=##\r" : "Ra=##";
    }
    result.masked = lines.join('\n');
    return result;
}

} // namespace EditorTest
