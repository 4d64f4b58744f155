#include "resultslogparser.h"

#include "resultslogline.h"
#include "textcodec.h"

#include <QSet>

namespace ResultsLog {

namespace {

bool allDigits(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Reads `width` digits (or 1 to 2 when width is 0) at pos; -1 when they are not there.
int takeNumber(QStringView text, qsizetype& pos, int width) {
    const int most = width == 0 ? 2 : width;
    int value = 0;
    int taken = 0;
    while (taken < most && pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++taken;
    }
    return taken == 0 || (width != 0 && taken != width) ? -1 : value;
}

// "h:mm:ss" or "hh:mm:ss" at pos: the time read and where the text after it starts,
// or -1.
qsizetype timeAt(QStringView text, qsizetype pos, QTime& time) {
    const int hours = takeNumber(text, pos, 0);
    if (hours < 0 || pos >= text.size() || text[pos++] != u':')
        return -1;
    const int minutes = takeNumber(text, pos, 2);
    if (minutes < 0 || pos >= text.size() || text[pos++] != u':')
        return -1;
    const int seconds = takeNumber(text, pos, 2);
    if (seconds < 0)
        return -1;
    time = QTime(hours, minutes, seconds);
    return pos;
}

// The date and the time that start text, the time followed by `then`, or ending the
// text when `then` is empty; the position after `then`, or -1. The date ends at the
// first blank that is followed so: the system's short form may hold blanks itself
// ("22 Dec 2026").
qsizetype dateAndTime(QStringView text, QStringView then, QStringView& date, QTime& time) {
    qsizetype blank = 0;
    while ((blank = text.indexOf(u' ', blank + 1)) > 0) {
        const qsizetype end = timeAt(text, blank + 1, time);
        if (end < 0 || !(then.isEmpty() ? end == text.size() : text.sliced(end).startsWith(then)))
            continue;
        if (!time.isValid())
            return -1;
        date = text.first(blank);
        return end + then.size();
    }
    return -1;
}

// Forms made only of d, dd, M, MM, yy, yyyy and punctuation are read here, so that a
// two-digit year is 20yy and 29.02.00 is a date. Returns nothing for other forms.
std::optional<QDate> parseNumericDate(QStringView text, QStringView form) {
    int day = -1;
    int month = -1;
    int year = -1;
    qsizetype pos = 0;
    for (qsizetype f = 0; f < form.size();) {
        const QChar c = form[f];
        qsizetype run = 1;
        while (f + run < form.size() && form[f + run] == c)
            ++run;
        if (c == u'd' || c == u'M') {
            if (run > 2)
                return std::nullopt; // day or month names: the locale reads them
            const int value = takeNumber(text, pos, run == 2 ? 2 : 0);
            if (value < 0)
                return QDate();
            (c == u'd' ? day : month) = value;
        } else if (c == u'y') {
            if (run != 2 && run != 4)
                return std::nullopt;
            const int value = takeNumber(text, pos, int(run));
            if (value < 0)
                return QDate();
            year = run == 2 ? 2000 + value : value;
        } else if (c.isLetter() || c == u'\'') {
            return std::nullopt;
        } else {
            for (qsizetype k = 0; k < run; ++k, ++pos) {
                if (pos >= text.size() || text[pos] != c)
                    return QDate();
            }
        }
        f += run;
    }
    if (pos != text.size() || day < 0 || month < 0 || year < 0)
        return QDate();
    return QDate(year, month, day);
}

} // namespace

QString DecodeLine(QByteArrayView bytes) {
    if (TextCodec::encodingOf(bytes) == TextCodec::Encoding::Utf8)
        return QString::fromUtf8(bytes);
    TextCodec::Decoder windows1251(TextCodec::Encoding::Windows1251);
    return windows1251(bytes);
}

QString DecodeLine(QByteArrayView bytes, TextCodec::Decoder& windows1251) {
    // Valid UTF-8 needs no converter; a byte-order mark before a line (a log saved by
    // an editor) is dropped with it.
    return TextCodec::encodingOf(bytes) == TextCodec::Encoding::Utf8 ? QString::fromUtf8(bytes)
                                                                     : windows1251(bytes);
}

std::optional<ParsedLine> ParseLine(QStringView line) {
    const std::optional<ParsedView> view = ParseLineView(line);
    if (!view)
        return std::nullopt;
    return ParsedLine{view->dateText.toString(), view->time,       view->student.toString(),
                      view->group.toString(),    view->rightCount, view->grade};
}

std::optional<ParsedView> ParseLineView(QStringView line) {
    if (line.contains(QChar(u'\0')))
        return std::nullopt;
    const qsizetype gradeTab = line.lastIndexOf(u'\t');
    if (gradeTab <= 0)
        return std::nullopt;
    const qsizetype countTab = line.lastIndexOf(u'\t', gradeTab - 1);
    if (countTab < 0)
        return std::nullopt;

    ParsedView parsed;
    const QStringView gradeField(GradeField);
    const QStringView gradePart = line.sliced(gradeTab + 1);
    if (!gradePart.startsWith(gradeField))
        return std::nullopt;
    const QStringView grade = gradePart.sliced(gradeField.size());
    if (grade == QStringView(InterruptedGrade))
        parsed.grade = InterruptedGradeValue;
    else if (grade.size() == 1 && grade[0] >= u'2' && grade[0] <= u'5')
        parsed.grade = grade[0].unicode() - u'0';
    else
        return std::nullopt;

    const QStringView countField(RightCountField);
    const QStringView countPart = line.sliced(countTab + 1, gradeTab - countTab - 1);
    if (!countPart.startsWith(countField))
        return std::nullopt;
    const QStringView count = countPart.sliced(countField.size());
    bool ok = false;
    parsed.rightCount = count.size() <= 9 && allDigits(count) ? count.toInt(&ok) : 0;
    if (!ok)
        return std::nullopt;

    const QStringView head = line.first(countTab);
    const qsizetype rest = dateAndTime(head, u" - ", parsed.dateText, parsed.time);
    if (rest < 0)
        return std::nullopt;
    const std::optional<PeopleView> people = SplitPeople(head.sliced(rest));
    if (!people)
        return std::nullopt;
    parsed.student = people->student;
    parsed.group = people->group;
    return parsed;
}

std::optional<PeopleView> SplitPeople(QStringView people) {
    const qsizetype comma = people.lastIndexOf(u", ");
    if (comma < 0)
        return std::nullopt;
    return PeopleView{people.first(comma), people.sliced(comma + 2)};
}

std::optional<WhenView> ParseWhen(QStringView when) {
    WhenView parsed;
    if (dateAndTime(when, {}, parsed.dateText, parsed.time) < 0)
        return std::nullopt;
    return parsed;
}

namespace {

// The same form with the other year width ("yyyy" for "yy" and back), empty when it
// has no year: machines with other regional settings append to one log, so the
// width is seen on each line.
QString otherYearWidth(const QString& form) {
    if (form.contains(QStringLiteral("yyyy")))
        return QString(form).replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    if (form.contains(QStringLiteral("yy")))
        return QString(form).replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return {};
}

QDate parseUnder(QStringView text, const QString& form, const QLocale& system) {
    if (const std::optional<QDate> numeric = parseNumericDate(text, form))
        return *numeric;
    QDate date = system.toDate(text.toString(), form);
    if (!date.isValid()) // month names of a machine without regional settings
        date = QLocale::c().toDate(text.toString(), form);
    if (date.isValid() && form.contains(QStringLiteral("yy")) &&
        !form.contains(QStringLiteral("yyyy")))
        date = date.addYears(100); // Qt reads yy as 19yy
    return date;
}

} // namespace

QStringList DateForms(const QLocale& system) {
    const QString systemForm = system.dateFormat(QLocale::ShortFormat);
    const bool monthFirst = systemForm.indexOf(u'M') >= 0 && systemForm.indexOf(u'd') >= 0 &&
                            systemForm.indexOf(u'M') < systemForm.indexOf(u'd');
    QStringList slashes{QStringLiteral("d/M/yy"), QStringLiteral("M/d/yy")};
    if (monthFirst)
        slashes = {slashes[1], slashes[0]};
    QStringList forms{systemForm, QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")};
    forms += slashes;
    // QVA on a machine without regional settings (the C locale) writes "25 Dec 2026".
    forms += QLocale::c().dateFormat(QLocale::ShortFormat);
    // Forms that differ in the year's width alone are one form: ParseDate takes either.
    QStringList distinct;
    for (const QString& form : forms) {
        if (!distinct.contains(form) && !distinct.contains(otherYearWidth(form)))
            distinct.append(form);
    }
    return distinct;
}

QDate ParseDate(QStringView text, const QString& form, const QLocale& system) {
    const QDate date = parseUnder(text, form, system);
    if (date.isValid())
        return date;
    const QString other = otherYearWidth(form);
    return other.isEmpty() ? date : parseUnder(text, other, system);
}

namespace {

// The marks that order a right-to-left text (LRM, RLM, ALM): no part of a date.
bool isDirectionMark(char32_t c) {
    return c == 0x200E || c == 0x200F || c == 0x061C;
}

// Digits of any script as ASCII digits (those beyond the BMP too), direction marks
// dropped.
QString plainDigits(QStringView text) {
    QString plain;
    plain.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (isDirectionMark(c))
            continue;
        if (QChar::category(c) == QChar::Number_DecimalDigit && QChar::digitValue(c) >= 0)
            plain += QChar(char16_t(u'0' + QChar::digitValue(c)));
        else
            plain += QStringView(QChar::fromUcs4(c));
    }
    return plain;
}

// The short forms of every locale, once each, with ASCII digits and no marks.
const QStringList& everyLocalesForms() {
    static const QStringList forms = [] {
        QStringList distinct;
        for (const QLocale& locale : QLocale::matchingLocales(
                 QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const QString form = plainDigits(locale.dateFormat(QLocale::ShortFormat));
            if (!distinct.contains(form))
                distinct.append(form);
        }
        return distinct;
    }();
    return forms;
}

} // namespace

QString DateOrder(const QString& form) {
    QString order;
    for (const QChar c : form) {
        if ((c == u'd' || c == u'M' || c == u'y') && !order.contains(c))
            order += c;
    }
    return order;
}

QList<DateReading> ReadUnderAnyLocale(QStringView text) {
    const QString plain = plainDigits(text);
    const QLocale c = QLocale::c();
    QList<DateReading> readings;
    for (const QString& form : everyLocalesForms()) {
        const QDate date = ParseDate(plain, form, c);
        if (!date.isValid())
            continue;
        const DateReading reading{date, DateOrder(form)};
        if (!readings.contains(reading))
            readings.append(reading);
    }
    return readings;
}

QString DateShape(QStringView text) {
    QString shape;
    shape.reserve(text.size());
    for (const QChar c : text) {
        const QChar kind = c.isDigit() ? QChar(u'0') : c.isLetter() ? QChar(u'a') : c;
        if (kind.isLetterOrNumber() && shape.endsWith(kind))
            continue; // "5/6/26" and "22/12/2026" are one shape
        shape += kind;
    }
    return shape;
}

qsizetype ChooseDateForm(const QStringList& dateTexts, const QStringList& forms,
                         const QLocale& system) {
    const QSet<QString> distinct(dateTexts.cbegin(), dateTexts.cend());
    if (distinct.isEmpty())
        return -1;
    qsizetype best = -1;
    qsizetype bestFits = -1;
    for (qsizetype f = 0; f < forms.size(); ++f) {
        qsizetype fits = 0;
        for (const QString& text : distinct)
            fits += ParseDate(text, forms[f], system).isValid() ? 1 : 0;
        if (fits == distinct.size())
            return f;
        if (fits > bestFits) {
            best = f;
            bestFits = fits;
        }
    }
    return best;
}

} // namespace ResultsLog
