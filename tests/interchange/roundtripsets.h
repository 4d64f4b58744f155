#pragma once
// Question sets that a format can carry whole: texts a question file holds (no NUL, no
// line break, a question without blanks at its edges and unlike every other one), and
// for Aiken and GIFT answers without blanks at their edges either, which those formats
// do not keep. The round-trip test draws them at random, the fuzz target from its input.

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

// A set of questions from a stream of texts, five for each question (its text and
// four answers) and the right slot from the texts' lengths.
inline QuestionSet setOfTexts(Interchange::Format format, const QStringList& texts) {
    QuestionSet set;
    QSet<QString> names;
    for (qsizetype at = 0; at + 5 <= texts.size(); at += 5) {
        QString name = QuestionSectionName(carried(format, texts[at]).trimmed());
        if (name.isEmpty() || names.contains(name))
            name = QStringLiteral("Вопрос %1").arg(set.size() + 1);
        if (names.contains(name))
            continue;
        names.insert(name);
        set.QuestionNames << name;
        qsizetype length = 0;
        for (int slot = 0; slot < 4; ++slot) {
            QString answer = carried(format, texts[at + 1 + slot]);
            if (trimsAnswers(format))
                answer = answer.trimmed();
            length += answer.size();
            set.answers(slot) << answer;
        }
        set.RightAnswers << QString::number(length % 4);
    }
    return set;
}

// Texts made of what the formats treat specially, with the starts their readers look at.
inline QuestionSet randomSet(Interchange::Format format, QRandomGenerator& random) {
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
    for (int i = 0; i < questions * 5; ++i) {
        QString text = starts[random.bounded(int(starts.size()))];
        const int length = random.bounded(0, 20);
        for (int c = 0; c < length; ++c)
            text += alphabet[random.bounded(int(alphabet.size()))];
        texts << text;
    }
    return setOfTexts(format, texts);
}

} // namespace RoundTripSets
