#include "logfile.h"

#include "detailsline.h"
#include "resultslogline.h"

namespace Results {

namespace {

constexpr qsizetype ShownChars = 200;
constexpr qsizetype ListedLines = 1000;
// A details line lists every question asked, about 50 bytes each: room for a test of
// a whole 100,000-question file, and a bound on what one line can cost.
constexpr qsizetype MaxDetailsLineBytes = qsizetype(16) << 20;

QString shown(QByteArrayView bytes, bool cut) {
    QString text = ResultsLog::DecodeLine(bytes.first(qMin(bytes.size(), ShownChars * 4)));
    const bool longer = cut || text.size() > ShownChars;
    text.truncate(ShownChars);
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = QChar(0xFFFD);
    }
    return longer ? text + QChar(0x2026) : text;
}

} // namespace

LogFile::LogFile(const QString& path, const QLocale& system)
    : m_tail(path), m_system(system), m_forms(ResultsLog::DateForms(system)),
      m_detailsTail(DetailsLine::PathFor(path), MaxDetailsLineBytes) {}

QList<Entry> LogFile::entries() const {
    QList<Entry> all;
    for (const EntryBlock& block : m_blocks)
        all += *block;
    return all;
}

LogFile::Change LogFile::update(bool takeUnfinished,
                                const std::function<bool(qint64 bytes)>& onPart) {
    Change change;
    const bool detailsRestarted = readDetails(takeUnfinished, change.grew);
    const qsizetype notResultsBefore = m_notResults.size();
    const qint64 unlistedBefore = m_unlisted;
    qsizetype linesBefore = m_lines.size();
    for (bool more = true; more;) {
        const LogTail::Update read = m_tail.read(takeUnfinished);
        more = read.more;
        m_status = read.status;
        m_error = read.error;
        change.grew |= read.grew;
        if (read.restarted) {
            m_lines.clear();
            m_notResults.clear();
            m_unlisted = 0;
            m_dateTexts.clear();
            m_dateNumbers.clear();
            m_names.clear();
            m_form = -1;
            change.rebuilt = true;
            linesBefore = 0;
        }
        for (const LogTail::Line& line : read.lines)
            addLine(line);
        if (onPart && !onPart(read.bytes))
            break;
    }
    change.unreadableChanged =
        change.rebuilt || m_notResults.size() != notResultsBefore || m_unlisted != unlistedBefore;

    bool formHolds = m_form >= 0 && !change.rebuilt;
    change.firstNewBlock = m_blocks.size();
    const qsizetype unreadableBefore = m_unreadable.size();
    if (formHolds) {
        for (qsizetype i = linesBefore; i < m_lines.size() && formHolds; ++i)
            formHolds = dateOf(m_lines[i].date).isValid();
    }
    if (formHolds) {
        for (qsizetype i = notResultsBefore; i < m_notResults.size(); ++i)
            m_unreadable.append(m_notResults[i]);
        QList<Entry> added;
        added.reserve(m_lines.size() - linesBefore);
        for (qsizetype i = linesBefore; i < m_lines.size(); ++i)
            addEntry(m_lines[i], added);
        if (!added.isEmpty())
            m_blocks.append(std::make_shared<const QList<Entry>>(std::move(added)));
    } else if (change.rebuilt || m_lines.size() != linesBefore || change.unreadableChanged) {
        rebuild();
        change.rebuilt = true;
    }
    change.unreadableChanged |= change.rebuilt || m_unreadable.size() != unreadableBefore;

    change.firstNewAttemptBlock = m_attempts.size();
    if (detailsRestarted || (change.rebuilt && !m_details.isEmpty())) {
        // Line numbers or dates may have changed under the attempts made.
        pairAttempts(true);
        change.attemptsRebuilt = true;
    } else if (m_detailsPaired < m_details.size()) {
        pairAttempts(false);
    }
    return change;
}

bool LogFile::hasUnfinishedLine() const {
    return m_tail.hasUnfinishedLine() || m_detailsTail.hasUnfinishedLine();
}

bool LogFile::readDetails(bool takeUnfinished, bool& grew) {
    bool restarted = false;
    for (bool more = true; more;) {
        const LogTail::Update read = m_detailsTail.read(takeUnfinished);
        more = read.more;
        m_detailsStatus = read.status;
        m_detailsError = read.error;
        grew |= read.grew;
        if (read.restarted) {
            m_details.clear();
            m_starts.clear();
            m_endIds.clear();
            m_detailsPaired = 0;
            m_unreadableDetails = 0;
            m_newerDetails = 0;
            restarted = true;
        }
        for (const LogTail::Line& line : read.lines) {
            if (line.bytes.isEmpty() && !line.cut)
                continue;
            std::optional<AnswerDetails> details;
            if (!line.cut)
                details = ParseDetailsLine(line.bytes);
            if (!details) {
                ++(IsNewerDetailsLine(line.bytes) ? m_newerDetails : m_unreadableDetails);
            } else if (details->isStart()) {
                m_starts.append(std::move(*details));
            } else if (details->id.isEmpty() || !m_endIds.contains(details->id)) {
                // A line delivered again after a crash (the same id) counts once.
                if (!details->id.isEmpty())
                    m_endIds.insert(details->id);
                m_details.append(std::move(*details));
            }
        }
    }
    return restarted;
}

Attempt LogFile::paired(const AnswerDetails& details) {
    Attempt attempt{details, path(), 0, {}};
    // The results line of the same test starts with the same date and time and names
    // the same student and group.
    const std::optional<ResultsLog::WhenView> when = ResultsLog::ParseWhen(details.when);
    if (!when)
        return attempt;
    const auto date = m_dateNumbers.constFind(when->dateText);
    if (date == m_dateNumbers.cend()) {
        if (m_form >= 0)
            attempt.when =
                QDateTime(ResultsLog::ParseDate(when->dateText, m_forms[m_form], m_system),
                          when->time, Qt::UTC);
        return attempt;
    }
    if (m_form >= 0)
        attempt.when = QDateTime(dateOf(*date), when->time, Qt::UTC);
    // A group holding ", " splits as the results line's reader splits it.
    const QString peopleText =
        ResultsLog::PeopleText(details.firstName, details.surname, details.group);
    const std::optional<ResultsLog::PeopleView> people = ResultsLog::SplitPeople(peopleText);
    if (!people)
        return attempt;
    const PairKey key{*date, when->time.msecsSinceStartOfDay(), people->student.toString(),
                      people->group.toString()};
    const auto lines = m_resultLines.constFind(key);
    if (lines != m_resultLines.cend()) {
        int& taken = m_pairsTaken[key];
        if (taken < lines->size())
            attempt.resultsLine = lines->at(taken++);
    }
    return attempt;
}

void LogFile::pairAttempts(bool all) {
    if (all) {
        m_attempts.clear();
        m_resultLines.clear();
        m_pairsTaken.clear();
        m_linesKeyed = 0;
        m_detailsPaired = 0;
    }
    // Keyed only once there are details: a log without them costs nothing more.
    for (; m_linesKeyed < m_lines.size(); ++m_linesKeyed) {
        const Line& line = m_lines[m_linesKeyed];
        m_resultLines[PairKey{line.date, line.time.msecsSinceStartOfDay(), line.student,
                              line.group}]
            .append(line.number);
    }
    QList<Attempt> made;
    made.reserve(m_details.size() - m_detailsPaired);
    for (; m_detailsPaired < m_details.size(); ++m_detailsPaired)
        made.append(paired(m_details[m_detailsPaired]));
    if (!made.isEmpty())
        m_attempts.append(std::make_shared<const QList<Attempt>>(std::move(made)));
}

void LogFile::addLine(const LogTail::Line& line) {
    if (line.bytes.isEmpty() && !line.cut)
        return; // a blank line holds no result
    std::optional<ResultsLog::ParsedView> fields;
    QString text;
    if (!line.cut) {
        text = ResultsLog::DecodeLine(line.bytes, m_windows1251);
        fields = ResultsLog::ParseLineView(text);
    }
    if (!fields) {
        // A binary file has "lines" by the million: past the first ones they are only
        // counted, so the count stays exact and the memory small.
        if (m_notResults.size() < ListedLines)
            m_notResults.append({path(), line.number, shown(line.bytes, line.cut)});
        else
            ++m_unlisted;
        return;
    }
    auto date = m_dateNumbers.constFind(fields->dateText);
    if (date == m_dateNumbers.cend()) {
        // The list moves its strings as it grows, never their characters.
        m_dateTexts.append(fields->dateText.toString());
        date = m_dateNumbers.insert(m_dateTexts.last(), int(m_dateTexts.size() - 1));
    }
    m_lines.append({line.number, kept(fields->student), kept(fields->group), fields->time, *date,
                    fields->rightCount, fields->grade});
}

const QString& LogFile::kept(QStringView text) {
    auto found = m_names.constFind(text);
    if (found == m_names.cend()) {
        const QString copy = text.toString();
        found = m_names.insert(copy, copy); // the key views the copy kept as the value
    }
    return *found;
}

QDate LogFile::dateOf(int date) {
    while (m_dates.size() <= date)
        m_dates.append(
            ResultsLog::ParseDate(m_dateTexts[m_dates.size()], m_forms[m_form], m_system));
    return m_dates[date];
}

bool LogFile::addEntry(const Line& line, QList<Entry>& to) {
    const QDate date = dateOf(line.date);
    if (!date.isValid())
        return false;
    // The log holds the wall clock of the machine that wrote it; taken as UTC it sorts
    // as written, without time-zone rules looked up for every entry.
    to.append({QDateTime(date, line.time, Qt::UTC), line.student, line.group, line.rightCount,
               line.grade, path(), line.number});
    return true;
}

void LogFile::rebuild() {
    m_form = ResultsLog::ChooseDateForm(m_dateTexts, m_forms, m_system);
    m_dates.clear();
    m_blocks.clear();
    m_unreadable.clear();
    QList<Entry> entries;
    entries.reserve(m_lines.size());
    QList<UnreadableLine> badDates;
    for (const Line& line : m_lines) {
        if (!addEntry(line, entries)) {
            const QString text = m_dateTexts[line.date] + u' ' + line.time.toString() +
                                 QStringLiteral(" - ") + line.student;
            badDates.append({path(), line.number, text.left(ShownChars)});
        }
    }
    if (!entries.isEmpty())
        m_blocks.append(std::make_shared<const QList<Entry>>(std::move(entries)));
    // In file order, as the teacher would look them up.
    std::merge(m_notResults.cbegin(), m_notResults.cend(), badDates.cbegin(), badDates.cend(),
               std::back_inserter(m_unreadable),
               [](const UnreadableLine& a, const UnreadableLine& b) { return a.line < b.line; });
}

} // namespace Results
