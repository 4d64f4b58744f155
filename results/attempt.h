#pragma once
// An ended test as the viewer keeps it, read from its details line: who took it (a
// student shared by every attempt of the same names and group), which test, where and
// when, the test's id as a number, the outcome in small numbers and each question in
// twelve bytes. No text of the line is kept: a lab's million attempts cost little more
// than their questions.

#include "answerdetails.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <limits>
#include <memory>
#include <optional>

namespace Results {

struct Student {
    QString firstName;
    QString surname;
    QString group;
    // A name and a group, compared without regard to letter case and blanks.
    QString key;
    // The student and the group as the results line of the same test reads them; empty
    // when its people text does not split.
    QString lineStudent;
    QString lineGroup;
    bool splits = false;
};

struct TestFile {
    QString name; // the question file's base name
    QString sha256;
    QString key; // both: what tells one test from another
};

// A test's id, 128 bits; zero in format 1, which has none.
struct AttemptId {
    quint64 high = 0;
    quint64 low = 0;

    // 32 lowercase hex digits, as a details line holds it; zero for any other text.
    static AttemptId fromText(QStringView text);
    bool isNull() const { return high == 0 && low == 0; }
    friend bool operator==(const AttemptId&, const AttemptId&) = default;
    friend size_t qHash(const AttemptId& id, size_t seed = 0) {
        return qHashMulti(seed, id.high, id.low);
    }
};

struct Attempt {
    std::shared_ptr<const Student> student;
    std::shared_ptr<const TestFile> test;
    QString machine;
    QString log; // the results log beside which it was found
    // The date text of the results line of the same test, shared by the attempts of
    // that day, and its time; the whole when text when it has no time that reads.
    QString whenDate;
    qint32 whenTime = -1; // milliseconds since midnight, -1 when none
    // The date and time read under the log's date form, as milliseconds of a wall clock
    // counted as UTC; NoTime when the date does not read.
    qint64 whenMsecs = NoTime;
    AttemptId id;
    qint64 resultsLine = 0; // the results line of the same test, or 0
    QList<AnsweredItem> items;
    std::optional<Grades::Scale> gradeScale;
    int fileQuestions = 0;
    int asked = 0;
    int right = 0;
    DetailsLine::End end = DetailsLine::End::Finished;
    qint8 grade = 0; // 2..5; 0 when interrupted
    qint8 version = 1;
    bool gradeScaleKnown = true;

    static constexpr qint64 NoTime = std::numeric_limits<qint64>::min();

    bool interrupted() const { return end == DetailsLine::End::Interrupted; }
    bool hasWhen() const { return whenMsecs != NoTime; }
    QDateTime when() const;
    // The results line's date and time as the details line repeats them.
    QString whenText() const;
    const QString& studentKey() const { return student->key; }
    const QString& testKey() const { return test->key; }
};

using AttemptBlock = std::shared_ptr<const QList<Attempt>>;

// The students, tests and texts that many attempts of a log share, each made once.
class AttemptTexts {
public:
    // The attempt of an end line read, its texts shared with the attempts made before.
    Attempt attemptOf(AnswerDetails&& details, const QString& log);
    std::shared_ptr<const Student> studentOf(const AnswerDetails& details);
    void clear();

private:
    const QString& kept(const QString& text);

    struct StudentKey {
        QString firstName;
        QString surname;
        QString group;
        friend bool operator==(const StudentKey&, const StudentKey&) = default;
        friend size_t qHash(const StudentKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.firstName, key.surname, key.group);
        }
    };
    QHash<StudentKey, std::shared_ptr<const Student>> m_students;
    QHash<QString, std::shared_ptr<const TestFile>> m_tests; // by key
    QSet<QString> m_texts;                                   // machines, log names, dates
};

// The attempt paired with a results line of a log, or null.
const Attempt* FindAttempt(const QList<AttemptBlock>& blocks, const QString& log, qint64 line);

} // namespace Results
