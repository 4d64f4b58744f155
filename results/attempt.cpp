/*
 * Turns parsed details lines into attempts that share what repeats between them. attemptOf looks
 * up the student, the test, the machine, the log name and the date in three containers, adds what
 * is new and moves the items over. It leaves whenMsecs and resultsLine at their defaults, so
 * when() is invalid and FindAttempt passes the attempt over until both are set.
 */
#include "attempt.h"

#include "comparisonrules.h"
#include "resultslogline.h"
#include "resultslogparser.h"

namespace Results {

namespace {

// The digit's value, or -1: 'c' gives 12, while 'C' is refused.
int hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

} // namespace

AttemptId AttemptId::fromText(QStringView text) {
    constexpr qsizetype Digits = 32;
    if (text.size() != Digits)
        return {};
    AttemptId id;
    for (qsizetype i = 0; i < Digits; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return {};
        // The first 16 digits fill high and the rest low, four bits each: "1f" makes 1, then 1 *
        // 16 + 15 = 31.
        quint64& word = i < Digits / 2 ? id.high : id.low;
        word = (word << 4) | quint64(digit);
    }
    return id;
}

// whenMsecs counts a wall clock as UTC, so reading it back as UTC keeps the hour as written,
// whatever the machine's time zone.
QDateTime Attempt::when() const {
    return hasWhen() ? QDateTime::fromMSecsSinceEpoch(whenMsecs, Qt::UTC) : QDateTime();
}

QString Attempt::whenText() const {
    if (whenTime < 0)
        return whenDate;
    return whenDate + u' ' +
           QTime::fromMSecsSinceStartOfDay(whenTime).toString(QStringLiteral("HH:mm:ss"));
}

// Returns the set's own copy, so equal texts share one buffer. The reference holds only until the
// set next changes: copy it at once.
const QString& AttemptTexts::kept(const QString& text) {
    auto found = m_texts.constFind(text);
    if (found == m_texts.cend())
        found = m_texts.insert(text);
    return *found;
}

// Looked up by exact spelling, so names that differ only in case make separate students, though
// their key can be equal. Compare students by key, not by pointer.
std::shared_ptr<const Student> AttemptTexts::studentOf(const AnswerDetails& details) {
    StudentKey who{details.firstName, details.surname, details.group};
    auto student = m_students.constFind(who);
    if (student == m_students.cend()) {
        auto made = std::make_shared<Student>();
        made->firstName = details.firstName;
        made->surname = details.surname;
        made->group = details.group;
        made->key = groupKey(details.firstName + details.surname) + u'\n' + groupKey(details.group);
        // A group holding ", " splits as the results line's reader splits it.
        const QString people =
            ResultsLog::PeopleText(details.firstName, details.surname, details.group);
        if (const std::optional<ResultsLog::PeopleView> split = ResultsLog::SplitPeople(people)) {
            made->lineStudent = split->student.toString();
            made->lineGroup = split->group.toString();
            made->splits = true;
        }
        student = m_students.insert(who, std::move(made));
    }
    return *student;
}

Attempt AttemptTexts::attemptOf(AnswerDetails&& details, const QString& log) {
    Attempt attempt;
    attempt.student = studentOf(details);
    // The digest is part of the key: a file edited under the same name counts as another test.
    const QString testKey = details.test + u'/' + details.sha256;
    auto test = m_tests.constFind(testKey);
    if (test == m_tests.cend())
        test = m_tests.insert(testKey, std::make_shared<const TestFile>(
                                           TestFile{details.test, details.sha256, testKey}));
    attempt.test = *test;
    attempt.machine = kept(details.machine);
    attempt.log = kept(log);
    if (const std::optional<ResultsLog::WhenView> when = ResultsLog::ParseWhen(details.when)) {
        attempt.whenDate = kept(when->dateText.toString());
        attempt.whenTime = when->time.msecsSinceStartOfDay();
    } else {
        // whenTime stays -1 here, which tells whenText to return this text whole.
        attempt.whenDate = details.when;
    }
    attempt.id = AttemptId::fromText(details.id);
    attempt.items = std::move(details.items);
    attempt.gradeScale = details.gradeScale;
    attempt.gradeScaleKnown = details.gradeScaleKnown;
    attempt.fileQuestions = details.fileQuestions;
    attempt.asked = details.asked;
    attempt.right = details.right;
    attempt.end = details.end;
    attempt.grade = qint8(details.grade);
    attempt.version = qint8(details.version);
    return attempt;
}

// Attempts already made stay valid, as they hold their own shared pointers and strings.
void AttemptTexts::clear() {
    m_students.clear();
    m_tests.clear();
    m_texts.clear();
}

// Unpaired attempts have resultsLine 0, so a line of 0 must not reach the search: it would match
// the first of them in that log. The pointer is into a block's list and lives no longer than it.
const Attempt* FindAttempt(const QList<AttemptBlock>& blocks, const QString& log, qint64 line) {
    if (line <= 0)
        return nullptr; // no results line: a test that never ended
    for (const AttemptBlock& block : blocks) {
        for (const Attempt& attempt : *block) {
            if (attempt.resultsLine == line && attempt.log == log)
                return &attempt;
        }
    }
    return nullptr;
}

} // namespace Results
