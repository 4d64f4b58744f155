/*
 * Does the work the question formats share on both sides of the disk. On import, raw bytes become
 * text, the text is walked line by line, and a format's reader hands each finished reading to the
 * collector, which checks it against what a question file can hold and either keeps the question
 * or records why it was skipped. The collector's running number counts kept, skipped and
 * unreadable questions alike, so notes can name a question by its place in the source. On export,
 * the questions a format can take are filtered out first, with notes for the rest.
 */
#include "question.h"
#include "questionfile.h"
#include "questionfilewriter.h"
#include "reading.h"
#include "textcodec.h"

#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace Interchange {

// A question number of 0 and a line of 0 both mean "none", and that part of the sentence is left
// out. The reason goes in by the last arg(), so a "%1" inside quoted text is not taken for a
// placeholder.
QString Note::text() const {
    const QString& why = reason.text;
    if (kind == Kind::Problem || question == 0)
        return line > 0 ? Texts::tr("строка %1: %2").arg(line).arg(why) : why;
    if (kind != Kind::Changed)
        return line > 0 ? Texts::tr("пропущен вопрос %1 (строка %2): %3")
                              .arg(question)
                              .arg(line)
                              .arg(why)
                        : Texts::tr("пропущен вопрос %1: %2").arg(question).arg(why);
    return line > 0 ? Texts::tr("вопрос %1 (строка %2): %3").arg(question).arg(line).arg(why)
                    : Texts::tr("вопрос %1: %2").arg(question).arg(why);
}

// Skipped and Changed notes do not count here: those questions were read and then judged, while
// Unreadable and Problem mean some of the source was not understood.
bool Imported::partlyUnread() const {
    return std::any_of(notes.cbegin(), notes.cend(), [](const Note& note) {
        return note.kind == Note::Kind::Unreadable || note.kind == Note::Kind::Problem;
    });
}

// A byte order mark decides the encoding and is cut off, so that it does not end up in the first
// line. Without a mark the encoding is worked out from the bytes themselves.
QString decodeText(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        return utf16.decode(bytes.sliced(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextCodec::decode(bytes.sliced(3), TextCodec::Encoding::Utf8);
    return TextCodec::decode(bytes, TextCodec::encodingOf(bytes));
}

// Takes \n, \r and \r\n each as one break, so "a\r\n\r\nb" gives "a", "" and "b". A break at the
// very end adds no empty line after it. The line handed out is a view, valid only while the text
// lives.
bool Lines::next(QStringView& line) {
    if (m_pos >= m_text.size())
        return false;
    qsizetype end = m_pos;
    while (end < m_text.size() && m_text[end] != u'\n' && m_text[end] != u'\r')
        ++end;
    line = m_text.sliced(m_pos, end - m_pos);
    if (end + 1 < m_text.size() && m_text[end] == u'\r' && m_text[end + 1] == u'\n')
        ++end;
    // May land one past the size when the last line has no break, which is why the test at the top
    // is >= and not ==.
    m_pos = end + 1;
    ++m_number;
    return true;
}

// The first text names the actual count; the second leaves it out, so it is the same for questions
// with different wrong counts.
Reason answerCountReason(qsizetype count) {
    const QString wanted = LeastAnswers == GreatestAnswers
                               ? QString::number(LeastAnswers)
                               : Texts::tr("от %1 до %2").arg(LeastAnswers).arg(GreatestAnswers);
    const QString group = Texts::tr("число вариантов ответа не %1").arg(wanted);
    if (count == 0)
        return {Texts::tr("нет вариантов ответа"), group};
    return {Texts::tr("вариантов ответа: %n, а нужно %1", nullptr, int(count)).arg(wanted), group};
}

namespace {

// Shares of the marks closer than this are equal: 33.33 three times is 100.
constexpr double Tolerance = 0.01 + 1e-9;

bool near(double a, double b) {
    return std::abs(a - b) <= Tolerance;
}

QString percent(double weight) {
    return Texts::tr("%1%").arg(QString::number(weight, 'g', 7));
}

// Whether a question file holds these right answers of a question of this many answers:
// its Ra reads back as them.
bool fileHolds(AnswerIndexes right, qsizetype answers) {
    Question question;
    question.answers = QStringList(answers);
    question.rightAnswers = right;
    Question read;
    read.answers = question.answers;
    SetStoredRightAnswer(read, StoredRightAnswer(question));
    return !read.unreadRightAnswer && read.rightAnswers == right;
}

} // namespace

// Fills right with the slots of positive weight and returns an empty reason if a question file can
// express them. right may be filled even when a reason comes back, so use it only after an empty
// one.
Reason rightAnswersReason(const QuestionReading& reading, AnswerIndexes& right) {
    right.clear();
    QList<double> shares;
    const qsizetype answers = reading.question.answers.size();
    for (qsizetype slot = 0; slot < answers; ++slot) {
        // value() gives 0 for a slot without a weight, so missing, zero and negative weights all
        // mean a wrong answer.
        if (const double weight = reading.weights.value(slot); weight > Tolerance) {
            right.insert(int(slot));
            shares << weight;
        }
    }
    // Must come before the comparisons below, which take shares.first().
    if (right.isEmpty())
        return Texts::tr("нет правильного ответа");
    if (reading.single) {
        // With one choice allowed, each right answer has to earn the full 100; a 50 would be
        // partial credit.
        if (std::any_of(shares.cbegin(), shares.cend(), [](double w) { return !near(w, 100); }))
            return Texts::tr("ответы с долями баллов");
        if (right.size() > 1)
            return Texts::tr("верен любой из нескольких ответов, а в тесте верны все отмеченные "
                             "вместе");
    } else {
        QStringList given;
        for (const double share : shares)
            given << percent(share);
        // With several choices, the shares must be equal and then sum to 100: 50 and 50 pass, 50,
        // 25 and 25 fail here, and a lone 50 fails at the sum.
        if (std::any_of(shares.cbegin(), shares.cend(),
                        [&](double w) { return !near(w, shares.first()); }))
            return {Texts::tr("правильные ответы с разными долями баллов (%1)")
                        .arg(given.join(QStringLiteral(", "))),
                    Texts::tr("правильные ответы с разными долями баллов")};
        const double sum = std::accumulate(shares.cbegin(), shares.cend(), 0.0);
        if (!near(sum, 100))
            return {
                Texts::tr("доли баллов правильных ответов в сумме %1, а не 100%").arg(percent(sum)),
                Texts::tr("доли баллов правильных ответов в сумме не 100%")};
    }
    if (!fileHolds(right, answers))
        return Texts::tr("несколько правильных ответов");
    return {};
}

namespace {

bool hasLineBreak(QStringView text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

// An answer as a question file holds it: cut at a NUL, each run of line breaks one
// blank.
QString storedAnswer(const QString& text) {
    QString stored = QuestionFileWriter::storedText(text).toString();
    if (!hasLineBreak(stored))
        return stored;
    // "a\r\n\nb" becomes "a b". Breaks at the edges turn into blanks and are not trimmed: "a\n"
    // becomes "a ".
    QString folded;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] != u'\n' && stored[i] != u'\r') {
            folded += stored[i];
            continue;
        }
        folded += u' ';
        while (i + 1 < stored.size() && (stored[i + 1] == u'\n' || stored[i + 1] == u'\r'))
            ++i;
    }
    return folded;
}

} // namespace

namespace {

// The start of a question's text as a report shows it: on one line, cut at a word.
QString excerptOf(QStringView text) {
    constexpr qsizetype longest = 60;
    QString line = text.trimmed().toString().simplified();
    if (line.size() <= longest)
        return line;
    line.truncate(longest);
    // Cuts back to the last blank only if it lies past position 30: a blank at 55 leaves 55
    // characters, one at 12 is ignored and the word is split at 60, so a long first word does not
    // shrink the excerpt to almost nothing.
    if (const qsizetype blank = line.lastIndexOf(u' '); blank > longest / 2)
        line.truncate(blank);
    return line + u'…';
}

} // namespace

// Uses the current m_number, so the counter has to be raised before a question's notes are made. A
// Problem belongs to no question and gets 0.
void Collector::note(Note::Kind kind, int line, const Reason& reason, QStringView excerpt) {
    m_imported.notes.append({kind, kind == Note::Kind::Problem ? 0 : m_number, line, reason,
                             excerpt.isEmpty() ? QString() : excerptOf(excerpt)});
}

void Collector::unreadable(int line, const QString& reason, QStringView excerpt) {
    ++m_number;
    note(Note::Kind::Unreadable, line, reason, excerpt);
}

void Collector::problem(int line, const QString& reason) {
    note(Note::Kind::Problem, line, reason);
}

// The checks run from the reader's own verdict to the duplicate test, and the first that fails
// gives the question's single Skipped note. Nothing is changed or noted as changed until all have
// passed.
void Collector::add(QuestionReading reading) {
    ++m_number;
    Question& question = reading.question;
    const auto skipped = [&](const Reason& reason) {
        note(Note::Kind::Skipped, reading.line, reason, question.text);
    };
    // Comes first because the reader knows more: an Aiken answer letter that matches no option
    // would otherwise be reported merely as a missing right answer.
    if (!reading.skip.isEmpty())
        return skipped(reading.skip);
    if (!reading.otherKind.isEmpty())
        return skipped({Texts::tr("вопрос другого типа (%1)").arg(reading.otherKind)});
    const qsizetype count = reading.answerCount();
    if (!IsAnswerCount(count))
        return skipped(
            reading.trueFalse
                ? Reason{Texts::tr("вопрос другого типа (%1)").arg(kindNamed(u"truefalse"))}
                : answerCountReason(count));
    AnswerIndexes right;
    if (const Reason reason = rightAnswersReason(reading, right); !reason.isEmpty())
        return skipped(reason);

    const QString name = QuestionSectionName(question.text);
    if (name.isEmpty())
        return skipped(Texts::tr("нет текста вопроса"));
    // Compared by stored name, since texts that differ only in what storing drops would collide in
    // the file. Only kept questions are in the map, so a skipped one does not block a later
    // question with the same text.
    if (const auto earlier = m_numberOfName.constFind(name); earlier != m_numberOfName.cend())
        return skipped({Texts::tr("тот же текст, что у вопроса %1").arg(*earlier),
                        Texts::tr("тот же текст, что у другого вопроса")});

    QStringList& changes = reading.changes;
    if (name != question.text) {
        // The further tests look at the part before the NUL, so breaks or blanks that were cut
        // away with the rest are not reported.
        const QStringView beforeNul = QuestionFileWriter::storedText(question.text);
        if (beforeNul.size() != question.text.size())
            changes << Texts::tr("текст вопроса обрезан на символе NUL");
        if (hasLineBreak(beforeNul))
            changes << lineBreaksReplaced(-1);
        if (beforeNul.trimmed().size() != beforeNul.size())
            changes << Texts::tr("пробелы по краям текста вопроса убраны");
    }
    if (right.size() > 1)
        changes << Texts::tr("правильных ответов несколько: вопрос засчитывается, только если "
                             "выбраны все они и никакой другой");
    for (int slot = 0; slot < int(question.answers.size()); ++slot) {
        QString& answer = question.answers[slot];
        QString stored = storedAnswer(answer);
        if (stored == answer)
            continue;
        // Both tests need the answer as it was read, so they stand before the stored form replaces
        // it.
        if (QuestionFileWriter::storedText(answer).size() != answer.size())
            changes << Texts::tr("ответ %1 обрезан на символе NUL").arg(slot + 1);
        if (hasLineBreak(QuestionFileWriter::storedText(answer)))
            changes << lineBreaksReplaced(slot);
        answer = std::move(stored);
    }
    for (const QString& change : changes)
        note(Note::Kind::Changed, reading.line, change);

    question.text = name;
    question.rightAnswers = right;
    // A true/false question keeps "Верно" before "Неверно" in a shuffled test.
    question.fixed = reading.trueFalse;
    m_numberOfName.insert(name, m_number);
    m_imported.questions.append(std::move(question));
}

// The order counts: the same two answers reversed do not qualify.
bool isTrueFalse(const Question& question) {
    return question.answers == QStringList{trueText(), falseText()} &&
           question.rightAnswers.size() == 1;
}

// Three right answers give "33.33333", whose sum of 99.99999 is within Tolerance when read back.
// The max() keeps a question without right answers from dividing by zero.
QString rightShare(const Question& question) {
    return QString::number(100.0 / std::max(1, question.rightAnswers.size()), 'g', 7);
}

// Numbers are places in the given list, so if question 2 of 3 is skipped, the others stay 1 and 3.
// Each question is worked on as a copy; the caller's list is untouched.
QList<Numbered> writableQuestions(const FormatInfo& format, const QList<Question>& questions,
                                  QList<Note>& notes) {
    QList<Numbered> writable;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const int number = int(i + 1);
        Question question = questions[i];
        if (question.unreadRightAnswer) {
            // Read as the Editor's print reads it: " 2" names answer 3 too.
            bool valid = false;
            const int slot = question.unreadRightAnswer->toInt(&valid);
            if (valid)
                question.rightAnswers = AnswerIndexes::of(slot);
            question.unreadRightAnswer.reset();
        }
        const QList<int> right = question.rightAnswers.indexes();
        // Tests just the last index, which relies on indexes() being in ascending order.
        const bool rightAmongAnswers = !right.isEmpty() && right.last() < question.answers.size();
        Reason unfit = rightAmongAnswers ? Reason() : Reason(Texts::tr("нет правильного ответа"));
        // The format's own test sees only questions with a right answer among their answers; a
        // writer may count on that too, as Aiken's does by taking rightAnswers.first().
        if (unfit.isEmpty() && format.unfit != nullptr)
            unfit = format.unfit(question);
        if (!unfit.isEmpty()) {
            notes.append({Note::Kind::Skipped, number, 0, unfit, {}});
            continue;
        }
        writable.append({number, question});
    }
    return writable;
}

// A negative slot means the question's text; answers count from 0 here and from 1 in the message.
QString lineBreaksReplaced(int slot) {
    return slot < 0 ? Texts::tr("переводы строк в тексте вопроса заменены пробелами")
                    : Texts::tr("переводы строк в ответе %1 заменены пробелами").arg(slot + 1);
}

QString edgeBlanksLost(int slot) {
    return slot < 0
               ? Texts::tr("пробелы по краям текста вопроса не сохранятся: формат их не хранит")
               : Texts::tr("пробелы по краям ответа %1 не сохранятся: формат их не хранит")
                     .arg(slot + 1);
}

void noteChange(QList<Note>& notes, int question, const QString& reason) {
    notes.append({Note::Kind::Changed, question, 0, reason, {}});
}

} // namespace Interchange
