#include "logfile.h"

#include "detailsline.h"
#include "resultslogline.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace Results {

namespace {

// Whole for any line QVA writes (three details of 100 characters and the fixed words)
// and for far longer ones; a longer line is shown up to here, marked.
constexpr qsizetype ShownChars = 8192;
constexpr qsizetype ListedLines = 1000;
// A details line lists every question asked, about 50 bytes each: room for a test of
// a whole 100,000-question file, and a bound on what one line can cost.
constexpr qsizetype MaxDetailsLineBytes = qsizetype(16) << 20;

QString shown(QByteArrayView bytes, bool cut) {
    QString text = ResultsLog::DecodeLine(bytes.first(qMin(bytes.size(), ShownChars * 4)));
    const bool longer = cut || text.size() > ShownChars;
    text.truncate(ShownChars);
    for (QChar& c : text) {
        if (c == u'\t')
            c = QChar(0x2192); // "→", as the README shows a line's TABs
        else if (c.category() == QChar::Other_Control)
            c = QChar(0xFFFD);
    }
    return longer ? text + QChar(0x2026) : text;
}

// The details lines of one read, each parsed on its own: a large log's lines are shared
// out between a few threads (the viewer reads a lab's logs a few at a time too), each
// taking every n-th line. What the lines mean together is decided after, in file order.
std::vector<std::optional<AnswerDetails>> parsedLines(const QList<LogTail::Line>& lines) {
    constexpr unsigned MostThreads = 4;
    constexpr qsizetype LinesPerThread = 2000; // fewer are parsed sooner than a thread starts
    std::vector<std::optional<AnswerDetails>> parsed(size_t(lines.size()));
    const auto parseEvery = [&](qsizetype first, qsizetype step) {
        for (qsizetype i = first; i < lines.size(); i += step) {
            if (!lines[i].cut && !lines[i].bytes.isEmpty())
                parsed[size_t(i)] = ParseDetailsLine(lines[i].bytes);
        }
    };
    const auto threads = qsizetype(
        qBound(1u, qMin(std::thread::hardware_concurrency(), MostThreads),
               unsigned(qMin<qsizetype>(MostThreads, lines.size() / LinesPerThread + 1))));
    std::vector<std::thread> helpers;
    try {
        for (qsizetype t = 1; t < threads; ++t)
            helpers.emplace_back(parseEvery, t, threads);
    } catch (const std::system_error&) {
        // Fewer threads: this one parses the lines of those that did not start.
        for (qsizetype t = qsizetype(helpers.size()) + 1; t < threads; ++t)
            parseEvery(t, threads);
    }
    parseEvery(0, threads);
    for (std::thread& helper : helpers)
        helper.join();
    return parsed;
}

} // namespace

LogFile::LogFile(const QString& path, const QLocale& system)
    : m_tail(path), m_memory(path), m_system(system), m_forms(ResultsLog::DateForms(system)),
      m_detailsTail(DetailsLine::PathFor(path), MaxDetailsLineBytes) {}

QList<Entry> LogFile::entries() const {
    QList<Entry> all;
    for (const EntryBlock& block : m_blocks)
        all += *block;
    return all;
}

LogFile::Change LogFile::update(bool takeUnfinished,
                                const std::function<bool(qint64 bytes)>& onPart,
                                const QDateTime& now) {
    Change change;
    const bool detailsRestarted = readDetails(takeUnfinished, change.grew);
    const qsizetype notResultsBefore = m_notResults.size();
    const qint64 unlistedBefore = m_unlisted;
    qsizetype linesBefore = m_lines.size();
    bool reachedEnd = false;
    for (bool more = true; more;) {
        const LogTail::Update read = m_tail.read(takeUnfinished);
        more = read.more;
        reachedEnd = !more;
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
            m_datesCounted = 0;
            m_lastLine = 0;
            change.rebuilt = true;
            linesBefore = 0;
        }
        if (read.status == LogTail::Status::Read && (read.restarted || !m_memoryStarted)) {
            m_memory.startOver(m_tail.device(), m_tail.inode());
            m_memoryStarted = true;
        }
        for (const LogTail::Line& line : read.lines) {
            addLine(line);
            // A line taken without its end may still be being written: not remembered.
            if (!line.unfinished) {
                m_memory.read(line.number, line.bytes);
                m_lastLine = line.number;
            }
        }
        if (onPart && !onPart(read.bytes)) {
            reachedEnd = false;
            break;
        }
    }
    if (reachedEnd && (m_status == LogTail::Status::Read || m_status == LogTail::Status::Missing) &&
        !m_memory.finish(m_lastLine).isEmpty())
        change.rebuilt = true; // the removed results join the entries
    change.unreadableChanged =
        change.rebuilt || m_notResults.size() != notResultsBefore || m_unlisted != unlistedBefore;

    // A test that never ended joins once its time is up, and leaves when its end line
    // comes after all (delivered late): the entries are then built again.
    QSet<AttemptId> unfinished = unfinishedIds(now);
    const bool unfinishedChanged = unfinished != m_unfinished;
    m_unfinished = std::move(unfinished);
    // A details line that tells a date's day and month may place a date read unsure.
    const bool datesTold =
        std::exchange(m_detailsDatesGrew, false) &&
        std::any_of(m_dates.cbegin(), m_dates.cend(), [](const Dated& d) { return d.unsure; });
    bool formHolds = m_form >= 0 && !change.rebuilt && !unfinishedChanged && !datesTold;
    change.firstNewBlock = m_blocks.size();
    const qsizetype unreadableBefore = m_unreadable.size();
    if (formHolds) {
        for (qsizetype i = linesBefore; i < m_lines.size() && formHolds; ++i)
            // A date of a new text that the form does not read may change how the
            // dates of its shape read (the order of day and month): all read again.
            formHolds = m_lines[i].date < m_datesCounted ||
                        (m_formFitsAll && dateOf(m_lines[i].date).underForm);
    }
    if (formHolds) {
        for (qsizetype i = notResultsBefore; i < m_notResults.size(); ++i)
            m_unreadable.append(m_notResults[i]);
        QList<Entry> added;
        added.reserve(m_lines.size() - linesBefore);
        for (qsizetype i = linesBefore; i < m_lines.size(); ++i) {
            if (!m_redelivered.contains(m_lines[i].number))
                addEntry(m_lines[i], added);
        }
        if (!added.isEmpty())
            m_blocks.append(std::make_shared<const QList<Entry>>(std::move(added)));
    } else if (change.rebuilt || m_lines.size() != linesBefore || change.unreadableChanged ||
               unfinishedChanged || datesTold) {
        rebuild();
        change.rebuilt = true;
    }
    change.unreadableChanged |= change.rebuilt || m_unreadable.size() != unreadableBefore;

    change.firstNewAttemptBlock = m_attempts.size();
    if (detailsRestarted || (change.rebuilt && !(m_attempts.isEmpty() && m_unpaired.isEmpty()))) {
        // Line numbers or dates may have changed under the attempts made.
        pairAttempts(true);
        change.attemptsRebuilt = true;
    } else if (!m_unpaired.isEmpty()) {
        pairAttempts(false);
    }
    // A results line delivered again after a crash (its test's id read once) is left
    // out; the entries are built again whenever what is left out changes.
    if (QSet<qint64> redelivered = redeliveredLines(); redelivered != m_redelivered) {
        m_redelivered = std::move(redelivered);
        rebuild();
        change.rebuilt = change.unreadableChanged = true;
    }
    if (change.attemptsRebuilt || change.firstNewAttemptBlock != m_attempts.size()) {
        if (QSet<qint64> wrong = gradeMismatches(); wrong != m_gradeMismatches) {
            m_gradeMismatches = std::move(wrong);
            rebuild();
            change.rebuilt = change.unreadableChanged = true;
        }
    }
    return change;
}

QSet<qint64> LogFile::gradeMismatches() const {
    QSet<qint64> lines;
    for (const AttemptBlock& block : m_attempts) {
        for (const Attempt& d : *block) {
            if (d.resultsLine <= 0 || d.interrupted() || !d.gradeScaleKnown)
                continue;
            const auto line =
                std::lower_bound(m_lines.cbegin(), m_lines.cend(), d.resultsLine,
                                 [](const Line& l, qint64 number) { return l.number < number; });
            if (line == m_lines.cend() || line->number != d.resultsLine ||
                line->grade == ResultsLog::InterruptedGradeValue)
                continue;
            if (line->rightCount > d.asked ||
                Grades::Grade(d.asked, line->rightCount, d.gradeScale) != line->grade)
                lines.insert(line->number);
        }
    }
    return lines;
}

QSet<qint64> LogFile::redeliveredLines() const {
    QSet<qint64> lines;
    for (auto it = m_idsByKey.cbegin(); it != m_idsByKey.cend(); ++it) {
        const QList<qint64> keyed = m_resultLines.value(it.key());
        // More results lines of one date-time, student and group than tests by id: the
        // later ones are the same result again.
        for (qsizetype i = it.value().size(); i < keyed.size(); ++i)
            lines.insert(keyed[i]);
    }
    return lines;
}

bool LogFile::hasUnfinishedLine() const {
    return m_tail.hasUnfinishedLine() || m_detailsTail.hasUnfinishedLine();
}

void LogFile::noteDetailsDate(const AnswerDetails& details) {
    // The time the line was made, on the machine's clock and with its offset: the day
    // and month of the results line written just before it.
    if (!details.at.isValid())
        return;
    const QString text = details.when.left(details.when.lastIndexOf(u' '));
    if (!text.isEmpty() && !m_detailsDates.contains(text)) {
        m_detailsDates.insert(text, details.at.date());
        m_detailsDatesGrew = true;
    }
}

bool LogFile::readDetails(bool takeUnfinished, bool& grew) {
    bool restarted = false;
    // Each part's lines are parsed (in threads of their own) while the part before is
    // taken in file order here, and the part after is read.
    struct Part {
        LogTail::Update read;
        std::vector<std::optional<AnswerDetails>> parsed;
    };
    const auto readPart = [&] {
        auto part = std::make_unique<Part>();
        part->read = m_detailsTail.read(takeUnfinished);
        return part;
    };
    std::unique_ptr<Part> current = readPart();
    current->parsed = parsedLines(current->read.lines);
    while (current) {
        std::unique_ptr<Part> next;
        std::thread parsing;
        if (current->read.more) {
            next = readPart();
            try {
                parsing = std::thread([&next] { next->parsed = parsedLines(next->read.lines); });
            } catch (const std::system_error&) {
                next->parsed = parsedLines(next->read.lines);
            }
        }
        takeDetails(current->read, current->parsed, restarted, grew);
        if (parsing.joinable())
            parsing.join();
        current = std::move(next);
    }
    return restarted;
}

void LogFile::takeDetails(const LogTail::Update& read,
                          std::vector<std::optional<AnswerDetails>>& parsed, bool& restarted,
                          bool& grew) {
    m_detailsStatus = read.status;
    m_detailsError = read.error;
    grew |= read.grew;
    if (read.restarted) {
        m_unpaired.clear();
        m_attempts.clear(); // of the lines of the file that was
        m_detailsDates.clear();
        m_attemptTexts.clear();
        m_starts.clear();
        m_endIds.clear();
        m_unreadableDetails = 0;
        m_newerDetails = 0;
        restarted = true;
    }
    for (qsizetype i = 0; i < read.lines.size(); ++i) {
        const LogTail::Line& line = read.lines[i];
        if (line.bytes.isEmpty() && !line.cut)
            continue;
        std::optional<AnswerDetails>& details = parsed[size_t(i)];
        if (!details) {
            ++(IsNewerDetailsLine(line.bytes) ? m_newerDetails : m_unreadableDetails);
        } else if (details->isStart()) {
            const AttemptId id = AttemptId::fromText(details->id);
            const QDateTime at = details->at;
            m_starts.append({m_attemptTexts.studentOf(*details), id,
                             at.toMSecsSinceEpoch() + qint64(at.offsetFromUtc()) * 1000,
                             details->mustHaveEndedBy().toMSecsSinceEpoch()});
        } else {
            const AttemptId id = AttemptId::fromText(details->id);
            // A line delivered again after a crash (the same id) counts once.
            if (!id.isNull() && m_endIds.contains(id))
                continue;
            if (!id.isNull())
                m_endIds.insert(id);
            noteDetailsDate(*details);
            m_unpaired.append(m_attemptTexts.attemptOf(std::move(*details), path()));
        }
    }
}

QSet<AttemptId> LogFile::unfinishedIds(const QDateTime& now) const {
    QSet<AttemptId> ids;
    const qint64 nowMsecs = now.toMSecsSinceEpoch();
    for (const Started& start : m_starts) {
        if (!m_endIds.contains(start.id) && start.endedByMsecs <= nowMsecs)
            ids.insert(start.id);
    }
    return ids;
}

void LogFile::addUnfinished(QList<Entry>& to) const {
    QSet<AttemptId> added; // a start line delivered twice is one test
    for (const Started& start : m_starts) {
        if (!m_unfinished.contains(start.id) || added.contains(start.id))
            continue;
        added.insert(start.id);
        Entry entry;
        // The wall clock of the machine that wrote it, as the results lines' dates.
        entry.when = QDateTime::fromMSecsSinceEpoch(start.wallClockMsecs, Qt::UTC);
        entry.student = start.student->firstName + u' ' + start.student->surname;
        entry.group = start.student->group;
        entry.file = path();
        entry.unfinished = true;
        to.append(entry);
    }
}

QDate LogFile::unlistedDate(const QString& text) {
    auto found = m_unlistedDates.constFind(text);
    if (found == m_unlistedDates.cend())
        found = m_unlistedDates.insert(text, resolve(text).date);
    return *found;
}

void LogFile::pair(Attempt& attempt) {
    attempt.resultsLine = 0;
    attempt.whenMsecs = Attempt::NoTime;
    // The results line of the same test starts with the same date and time and names
    // the same student and group.
    if (attempt.whenTime < 0)
        return;
    const QTime time = QTime::fromMSecsSinceStartOfDay(attempt.whenTime);
    const auto date = m_dateNumbers.constFind(attempt.whenDate);
    const QDate read =
        date == m_dateNumbers.cend() ? unlistedDate(attempt.whenDate) : dateOf(*date).date;
    if (read.isValid())
        attempt.whenMsecs = QDateTime(read, time, Qt::UTC).toMSecsSinceEpoch();
    if (date == m_dateNumbers.cend() || !attempt.student->splits)
        return;
    const PairKey key{*date, attempt.whenTime, attempt.student->lineStudent,
                      attempt.student->lineGroup};
    if (!attempt.id.isNull())
        m_idsByKey[key].insert(attempt.id);
    const auto lines = m_resultLines.constFind(key);
    if (lines != m_resultLines.cend()) {
        int& taken = m_pairsTaken[key];
        if (taken < lines->size())
            attempt.resultsLine = lines->at(taken++);
    }
}

void LogFile::pairAttempts(bool all) {
    // The dates the results log does not hold read as the log reads now.
    m_unlistedDates.clear();
    if (all) {
        // The end lines of the attempts made are paired again, before those not yet.
        QList<Attempt> again;
        for (const AttemptBlock& block : std::as_const(m_attempts))
            again += *block;
        m_unpaired = again + m_unpaired;
        m_attempts.clear();
        m_resultLines.clear();
        m_pairsTaken.clear();
        m_idsByKey.clear();
        m_linesKeyed = 0;
    }
    // Keyed only once there are details: a log without them costs nothing more.
    for (; m_linesKeyed < m_lines.size(); ++m_linesKeyed) {
        const Line& line = m_lines[m_linesKeyed];
        m_resultLines[PairKey{line.date, line.time.msecsSinceStartOfDay(), line.student,
                              line.group}]
            .append(line.number);
    }
    for (Attempt& attempt : m_unpaired)
        pair(attempt);
    if (!m_unpaired.isEmpty())
        m_attempts.append(std::make_shared<const QList<Attempt>>(std::exchange(m_unpaired, {})));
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

const LogFile::Dated& LogFile::dateOf(int date) {
    while (m_dates.size() <= date)
        m_dates.append(resolve(m_dateTexts[m_dates.size()]));
    return m_dates[date];
}

LogFile::Dated LogFile::resolve(const QString& text) const {
    const QDate underForm =
        m_form >= 0 ? ResultsLog::ParseDate(text, m_forms[m_form], m_system) : QDate();
    // A log of one form reads by it; in a log of several, the form that fits the most
    // dates says nothing of a date that another form reads otherwise.
    if (underForm.isValid() && m_formFitsAll)
        return {underForm, false, true, {}};
    const QList<ResultsLog::DateReading> readings = ResultsLog::ReadUnderAnyLocale(text);
    if (readings.isEmpty())
        return {QDate(), true, false, {}};
    const bool oneDate = std::all_of(readings.cbegin(), readings.cend(), [&](const auto& r) {
        return r.date == readings.first().date;
    });
    if (oneDate)
        return {readings.first().date, false, underForm.isValid(), {}};
    // Day and month either way round: its test's details line tells, else the order the
    // other dates of its shape read in.
    if (const QDate said = m_detailsDates.value(text); said.isValid()) {
        for (const ResultsLog::DateReading& reading : readings) {
            if (reading.date == said)
                return {said, false, false, {}};
        }
    }
    const QHash<QString, int> orders = m_shapeOrders.value(ResultsLog::DateShape(text));
    const ResultsLog::DateReading* best = nullptr;
    int bestCount = 0;
    bool tie = false;
    for (const ResultsLog::DateReading& reading : readings) {
        const int count = orders.value(reading.order);
        if (count > bestCount) {
            best = &reading;
            bestCount = count;
            tie = false;
        } else if (count == bestCount && count > 0 && best && best->date != reading.date) {
            tie = true;
        }
    }
    if (best && !tie)
        return {best->date, false, false, {}};
    // Nothing tells yet: the order of this system's own form first, else the first.
    Dated unsure{readings.first().date, true, false, {}};
    const QString systemOrder =
        m_forms.isEmpty() ? QString() : ResultsLog::DateOrder(m_forms.first());
    for (const ResultsLog::DateReading& reading : readings) {
        if (reading.order == systemOrder)
            unsure.date = reading.date;
    }
    unsure.readings.append(unsure.date);
    for (const ResultsLog::DateReading& reading : readings) {
        if (!unsure.readings.contains(reading.date))
            unsure.readings.append(reading.date);
    }
    return unsure;
}

void LogFile::placeBetweenNeighbours() {
    for (qsizetype d = 0; d < m_dateTexts.size(); ++d)
        dateOf(int(d));
    if (std::none_of(m_dates.cbegin(), m_dates.cend(),
                     [](const Dated& d) { return d.readings.size() > 1; }))
        return;
    const qsizetype count = m_lines.size();
    QList<QDate> after(count); // the next sure date after each line
    QDate next;
    for (qsizetype i = count - 1; i >= 0; --i) {
        after[i] = next;
        if (const Dated& d = m_dates[m_lines[i].date]; !d.unsure && d.date.isValid())
            next = d.date;
    }
    QDate before;
    QSet<int> tried;
    for (qsizetype i = 0; i < count; ++i) {
        Dated& d = m_dates[m_lines[i].date];
        if (d.unsure && d.readings.size() > 1 && !tried.contains(m_lines[i].date)) {
            tried.insert(m_lines[i].date);
            QList<QDate> between;
            for (const QDate& reading : d.readings) {
                if ((!before.isValid() || reading >= before) &&
                    (!after[i].isValid() || reading <= after[i]))
                    between.append(reading);
            }
            if (between.size() == 1)
                d = {between.first(), false, false, {}};
        }
        if (!d.unsure && d.date.isValid())
            before = d.date;
    }
}

void LogFile::countDateOrders() {
    m_shapeOrders.clear();
    m_datesCounted = m_dateTexts.size();
    if (m_formFitsAll)
        return; // every date reads by the form: no order is looked for
    for (const QString& text : m_dateTexts) {
        // Only a date that reads in one order alone tells the order of its shape.
        const QList<ResultsLog::DateReading> readings = ResultsLog::ReadUnderAnyLocale(text);
        if (readings.size() == 1)
            ++m_shapeOrders[ResultsLog::DateShape(text)][readings.first().order];
    }
}

void LogFile::addEntry(const Line& line, QList<Entry>& to) {
    const Dated& dated = dateOf(line.date);
    // The log holds the wall clock of the machine that wrote it; taken as UTC it sorts
    // as written, without time-zone rules looked up for every entry.
    Entry entry;
    entry.when = QDateTime(dated.date, line.time, Qt::UTC);
    entry.student = line.student;
    entry.group = line.group;
    entry.rightCount = line.rightCount;
    entry.grade = line.grade;
    entry.file = path();
    entry.line = line.number;
    entry.gradeMismatch = m_gradeMismatches.contains(line.number);
    entry.dateUnsure = dated.unsure;
    if (dated.unsure)
        entry.writtenDate = m_dateTexts[line.date];
    to.append(std::move(entry));
}

QList<Entry> LogFile::removedEntries() {
    QList<Entry> removed;
    for (const LogMemory::Difference& d : m_memory.differences()) {
        if (d.kind == LogMemory::Kind::Replaced)
            continue;
        const QString text = ResultsLog::DecodeLine(d.was, m_windows1251);
        const std::optional<ResultsLog::ParsedView> fields = ResultsLog::ParseLineView(text);
        if (!fields)
            continue;
        const Dated dated = resolve(fields->dateText.toString());
        Entry entry;
        entry.when = QDateTime(dated.date, fields->time, Qt::UTC);
        entry.student = fields->student.toString();
        entry.group = fields->group.toString();
        entry.rightCount = fields->rightCount;
        entry.grade = fields->grade;
        entry.file = path();
        entry.line = d.line;
        entry.removed = true;
        entry.dateUnsure = dated.unsure;
        if (dated.unsure)
            entry.writtenDate = fields->dateText.toString();
        removed.append(entry);
    }
    return removed;
}

void LogFile::dismissChanges() {
    m_memory.dismiss();
    rebuild();
}

void LogFile::rebuild() {
    m_form = ResultsLog::ChooseDateForm(m_dateTexts, m_forms, m_system);
    m_formFitsAll =
        m_form >= 0 && std::all_of(m_dateTexts.cbegin(), m_dateTexts.cend(), [&](const QString& t) {
            return ResultsLog::ParseDate(t, m_forms[m_form], m_system).isValid();
        });
    countDateOrders();
    m_dates.clear();
    placeBetweenNeighbours();
    m_blocks.clear();
    m_unreadable = m_notResults;
    QList<Entry> entries;
    entries.reserve(m_lines.size());
    for (const Line& line : m_lines) {
        if (!m_redelivered.contains(line.number))
            addEntry(line, entries);
    }
    addUnfinished(entries);
    entries += removedEntries();
    if (!entries.isEmpty())
        m_blocks.append(std::make_shared<const QList<Entry>>(std::move(entries)));
}

} // namespace Results
