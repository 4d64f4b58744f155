#pragma once
// Question sets that a format can carry whole: questions of every shape a question file
// holds, of texts it holds (no NUL, no line break, a question without blanks at its edges
// and unlike every other one), and for Aiken and GIFT answers without blanks at their
// edges either, which those formats do not keep; several right answers in every format
// but Aiken. The round-trip test draws them at random, the fuzz target from its input.

#include "interchange.h"
#include "questionfile.h"

#include <QRandomGenerator>
#include <QSet>

namespace RoundTripSets {

inline bool trimsAnswers(Interchange::Format format) {
    return !Interchange::formatInfo(format).keepsEdgeBlanks;
}

// The text without what no format here carries: line breaks, NUL, a byte-order mark
// (a leading one would be taken for the file's), lone surrogates and non-characters,
// and in XML the controls XML 1.0 cannot hold.
inline QString carried(Interchange::Format format, const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool pair =
            QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) {
            out += text.sliced(i, 2);
            ++i;
            continue;
        }
        if (c == 0 || c == u'\n' || c == u'\r' || c == 0xFEFF || c == 0xFFFE || c == 0xFFFF ||
            QChar::isSurrogate(c))
            continue;
        if (format == Interchange::Format::MoodleXml && c < 0x20 && c != u'\t')
            continue;
        out += QChar(c);
    }
    return out;
}

// Whether this build's question file holds the question's shape: the limits of its
// answers, and right answers its Ra reads back as.
inline bool fileHoldsShape(const Question& question) {
    const qsizetype count = question.answers.size();
    Question read;
    read.answers = question.answers;
    SetStoredRightAnswer(read, StoredRightAnswer(question));
    return count >= LeastAnswers && count <= GreatestAnswers && !read.unreadRightAnswer &&
           read.rightAnswers == question.rightAnswers;
}

// A question on one line: its text, its answers, its right answers' numbers from 1
// joined by '+', and "fixed" when its answers keep their places.
inline QString row(const Question& question) {
    QStringList right;
    for (const int slot : question.rightAnswers.indexes())
        right << QString::number(slot + 1);
    QStringList fields = QStringList{question.text} + question.answers;
    fields << right.join(u'+');
    if (question.fixed)
        fields << QStringLiteral("fixed");
    return fields.join(u'|');
}

inline QStringList rows(const QList<Question>& questions) {
    QStringList all;
    for (const Question& question : questions)
        all << row(question);
    return all;
}

// A set of questions of every shape the question file holds from a stream of texts:
// each question takes its text, then as many answers as the first one's length says
// (within the limits), and its right answers from the answers' lengths, several where
// the format holds them.
inline QList<Question> setOfTexts(Interchange::Format format, const QStringList& texts) {
    QList<Question> set;
    QSet<QString> names;
    const int shapes = GreatestAnswers - LeastAnswers + 1;
    for (qsizetype at = 0; at + 2 <= texts.size();) {
        const int count = LeastAnswers + int(texts[at + 1].size() % shapes);
        if (at + 1 + count > texts.size())
            break;
        Question question;
        question.text = QuestionSectionName(carried(format, texts[at]).trimmed());
        if (question.text.isEmpty() || names.contains(question.text))
            question.text = QStringLiteral("Вопрос %1").arg(set.size() + 1);
        qsizetype length = 0;
        for (int slot = 0; slot < count; ++slot) {
            QString answer = carried(format, texts[at + 1 + slot]);
            if (trimsAnswers(format))
                answer = answer.trimmed();
            length += answer.size();
            question.answers << answer;
        }
        at += 1 + count;
        question.rightAnswers.insert(int(length % count));
        // Several right where the format has them: each answer of an even length too.
        Question several = question;
        for (int slot = 0; slot < count; ++slot) {
            if (question.answers[slot].size() % 2 == 0)
                several.rightAnswers.insert(slot);
        }
        if (format != Interchange::Format::Aiken && fileHoldsShape(several))
            question = several;
        // A true/false question's answers are read as its own fixed ones.
        if (question.answers == QStringList{QStringLiteral("Верно"), QStringLiteral("Неверно")})
            question.answers.first() += u'!';
        if (names.contains(question.text) || !fileHoldsShape(question))
            continue;
        names.insert(question.text);
        set << question;
    }
    return set;
}

// Texts made of what the formats treat specially, with the starts their readers look at.
inline QList<Question> randomSet(Interchange::Format format, QRandomGenerator& random) {
    static const QString alphabet =
        QStringLiteral("абвгдеёжзАБВГДЯ abcXYZ0123456789~=#{}:\\\"';,.%-+@[]<>&!?\t\u00A0");
    static const QStringList starts{QString(),
                                    QStringLiteral("[html]"),
                                    QStringLiteral("="),
                                    QStringLiteral("'="),
                                    QStringLiteral("%50%"),
                                    QStringLiteral("::"),
                                    QStringLiteral("//"),
                                    QStringLiteral("$CATEGORY: "),
                                    QStringLiteral("ANSWER: A"),
                                    QStringLiteral("A. "),
                                    QStringLiteral("<p>"),
                                    QStringLiteral("&amp;"),
                                    QStringLiteral(" "),
                                    QStringLiteral("T"),
                                    QStringLiteral("#")};
    QStringList texts;
    const int questions = random.bounded(1, 12);
    for (int i = 0; i < questions * (GreatestAnswers + 1); ++i) {
        QString text = starts[random.bounded(int(starts.size()))];
        const int length = random.bounded(0, 20);
        for (int c = 0; c < length; ++c)
            text += alphabet[random.bounded(int(alphabet.size()))];
        texts << text;
    }
    return setOfTexts(format, texts);
}

} // namespace RoundTripSets
