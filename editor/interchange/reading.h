#pragma once
// What the readers of every format share: the text of a file's bytes, its lines, and
// the collector that turns the questions a reader found into the set, with the notes.

#include "fileerror.h"
#include "interchange.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

namespace Interchange {

// The texts of the readers and writers, in one translation context.
class Texts {
    Q_DECLARE_TR_FUNCTIONS(Interchange)
};

// A file's text: UTF-8 or UTF-16 by its byte-order mark, else UTF-8 where the bytes
// are valid UTF-8, else Windows-1251.
QString decodeText(QByteArrayView bytes);

// Walks the lines of a text without their ends (CR LF, LF or CR), without copying
// them: a file of millions of short lines costs no string for each.
class Lines {
public:
    explicit Lines(QStringView text) : m_text(text) {}
    // The next line, and its number from 1; false past the last.
    bool next(QStringView& line);
    int number() const { return m_number; }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    int m_number = 0;
};

// A question as a reader found it, with what the collector's rules and the import
// report need of its reading kept beside it. The question holds its text and its first
// few answers as the format gives them; its right answers follow from the weights when
// the collector takes it.
struct QuestionReading {
    Question question;
    int line = 0;
    qsizetype moreAnswers = 0; // answers past those kept: a question with more is not taken
    // Each kept answer's share of the marks in percent, as the format gives it: 100 for
    // a right answer, 0 (or less, a penalty) for a wrong one; 0 past the list's end.
    QList<double> weights;
    // Whether the format asks for one answer chosen; otherwise the student may choose
    // several, and the right answers share the marks.
    bool single = true;
    bool trueFalse = false; // a true/false question, its answers "Верно" and "Неверно"
    Reason skip;            // set: not taken, for this reason of the format's own
    QString otherKind;      // set: a question of another kind, so named (kindNamed)
    QStringList changes;    // what the reading changed in the texts (HTML, markers)

    // Keeps the answer while there are few enough to matter, else counts it.
    void addAnswer(const QString& answer, double weight = 0) {
        QStringList& answers = question.answers;
        if (answers.size() >= KeptAnswers) {
            ++moreAnswers;
            return;
        }
        answers << answer;
        weights.resize(answers.size());
        weights.last() = weight;
    }
    void markRight(qsizetype slot) {
        if (slot < 0 || slot >= question.answers.size())
            return;
        weights.resize(question.answers.size());
        weights[slot] = 100;
    }
    qsizetype answerCount() const { return question.answers.size() + moreAnswers; }
    static constexpr qsizetype KeptAnswers = GreatestAnswers + 1;
};

// The texts of the two answers of a true/false question, as every format's reader gives
// them: the file's content, whatever the language of the window.
inline const QString& trueText() {
    static const QString text = QStringLiteral("Верно");
    return text;
}
inline const QString& falseText() {
    static const QString text = QStringLiteral("Неверно");
    return text;
}
// Whether a question is a true/false one as the writers write it: these two answers, in
// this order, and one of them right.
bool isTrueFalse(const Question& question);

class Collector {
public:
    // Numbers the question read and takes it, or notes why not.
    void add(QuestionReading reading);
    // Numbers a question that could not even be read, and notes why.
    void unreadable(int line, const QString& reason, QStringView excerpt);
    // The file breaks off here: nothing after it is read.
    void problem(int line, const QString& reason);
    Imported finish() { return std::move(m_imported); }

private:
    void note(Note::Kind kind, int line, const Reason& reason, QStringView excerpt = {});

    Imported m_imported;
    int m_number = 0;
    QHash<QString, int> m_numberOfName; // the section names taken, with their question's number
};

// The reason for a question whose answers are too few or too many.
Reason answerCountReason(qsizetype count);
// The reason for a question whose answers are right for the format as a question file
// cannot hold them; none when the file holds them.
Reason rightAnswersReason(const QuestionReading& reading, AnswerIndexes& right);

// The name of a kind of question the kit does not take, the same whichever format it
// comes in: by Moodle's name of the type ("truefalse"), which GIFT's reader uses too.
QString kindNamed(QStringView moodleType);

// HTML as the text it shows: tags gone, entities decoded, runs of blanks one blank,
// and <br> and the ends of paragraphs line breaks. *picture is set when it had one.
QString plainFromHtml(const QString& html, bool* picture = nullptr);
// The question's text (slot -1) or an answer given in HTML, as the question file holds
// it, with a note of what that changed; a text that was only a picture, which a question
// file cannot hold, leaves the question out.
QString takenFromHtml(const QString& html, int slot, QuestionReading& reading);

Imported readAiken(const QString& text);
Imported readGift(const QString& text);
Imported readMoodleXml(QByteArrayView bytes);
Imported readCsv(const QString& text);

// A question of a set, with its number in the set from 1, as the writers take it.
struct Numbered {
    int number = 0;
    Question question;
};
// The questions of a set the format can write: those with right answers among their
// answers that the format holds. Each other one gets a note and is left out.
QList<Numbered> writableQuestions(const FormatInfo& format, const QList<Question>& questions,
                                  QList<Note>& notes);

// The writers: each writes the questions as its format holds them, and notes only what
// the table of formats does not already tell of it.
Exported writeAiken(const QList<Numbered>& questions);
Exported writeGift(const QList<Numbered>& questions);
Exported writeMoodleXml(const QList<Numbered>& questions);
Exported writeCsv(const QList<Numbered>& questions);
// The weight a writer gives each right answer of a question with several (their shares
// sum to 100), and each wrong one (a penalty that takes the marks of a full set).
QString rightShare(const Question& question);
inline constexpr QStringView WrongShare = u"-100";
void noteChange(QList<Note>& notes, int question, const QString& reason);
QString lineBreaksReplaced(int slot);
QString edgeBlanksLost(int slot);

} // namespace Interchange
