/*
 * Keeps one constant table of formats and looks formats up in it by enumerator, command-line name,
 * file suffix or text. An import reads the file once, picks a row by the suffix or else by the
 * decoded text, and hands the same bytes to that row's reader. An export passes the set through
 * writableQuestions(), notes what the texts and the fixed order lose, then calls the row's writer.
 * The order of the rows matters: it decides which text test runs first.
 */
#include "interchange.h"

#include "reading.h"
#include "regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>

namespace Interchange {

namespace {

// The 100 characters are cut before trimming, so a longer run of blanks ahead of the XML makes
// this false.
bool looksLikeXml(QStringView text) {
    const QStringView start = text.first(std::min<qsizetype>(100, text.size())).trimmed();
    return start.startsWith(u"<?xml") || start.startsWith(u"<quiz");
}

// GIFT's braces on a line that is not a comment, where no Aiken answer line tells Aiken.
bool looksLikeGift(QStringView text) {
    // Rows are tried in table order and GIFT stands before Moodle XML, so without this check XML
    // with a brace in its text would be taken for GIFT.
    if (looksLikeXml(text))
        return false;
    // A brace does not end the search, since an ANSWER: line further down still rules GIFT out.
    bool braces = false;
    Lines lines(text);
    for (QStringView line; lines.next(line);) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u"ANSWER:", Qt::CaseInsensitive))
            return false;
        braces = braces || (!trimmed.startsWith(u"//") && trimmed.contains(u'{'));
    }
    return braces;
}

// Each Format value needs a row here. A null looksLike marks the row detectFormat() falls back on,
// so the CSV row carries a test that fails instead of none.
const FormatInfo table[] = {
    {.name = u"aiken",
     .title = u"Aiken",
     .patterns = u"*.txt",
     .suffixes = u"",
     .looksLike = nullptr,
     .read = [](QByteArrayView bytes) { return readAiken(decodeText(bytes)); },
     .write = writeAiken,
     .unfit =
         [](const Question& question) {
             return question.severalRight()
                        ? Reason{Texts::tr(
                              "правильных ответов несколько, а в формате Aiken он один")}
                        : Reason();
         },
     .format = Format::Aiken,
     .keepsLineBreaks = false,
     .keepsEdgeBlanks = false,
     .keepsTrueFalse = false},
    {.name = u"gift",
     .title = u"GIFT",
     .patterns = u"*.gift *.txt",
     .suffixes = u"gift",
     .looksLike = looksLikeGift,
     .read = [](QByteArrayView bytes) { return readGift(decodeText(bytes)); },
     .write = writeGift,
     .unfit = nullptr,
     .format = Format::Gift,
     .keepsLineBreaks = true,
     .keepsEdgeBlanks = false,
     .keepsTrueFalse = true},
    {.name = u"moodle-xml",
     .title = u"Moodle XML",
     .patterns = u"*.xml",
     .suffixes = u"xml",
     .looksLike = looksLikeXml,
     .read = readMoodleXml,
     .write = writeMoodleXml,
     .unfit = nullptr,
     .format = Format::MoodleXml,
     .keepsLineBreaks = true,
     .keepsEdgeBlanks = true,
     .keepsTrueFalse = true},
    {.name = u"csv",
     .title = u"CSV",
     .patterns = u"*.csv",
     .suffixes = u"csv tsv",
     .looksLike = [](QStringView) { return false; }, // never told by its text
     .read = [](QByteArrayView bytes) { return readCsv(decodeText(bytes)); },
     .write = writeCsv,
     .unfit = nullptr,
     .format = Format::Csv,
     .keepsLineBreaks = true,
     .keepsEdgeBlanks = true,
     .keepsTrueFalse = false},
};

// Notes what the format loses of a question's texts, as its writer writes them.
void noteWhatIsLost(const FormatInfo& format, const Numbered& numbered, QList<Note>& notes) {
    const Question& question = numbered.question;
    // Slot -1 is the question's text, slots from 0 are its answers. The two tests are independent:
    // for Aiken a text ending in a line break gets both notes, as trimming removes the break too.
    for (int slot = -1; slot < int(question.answers.size()); ++slot) {
        const QString& text = slot < 0 ? question.text : question.answers[slot];
        if (!format.keepsLineBreaks && (text.contains(u'\n') || text.contains(u'\r')))
            noteChange(notes, numbered.number, lineBreaksReplaced(slot));
        if (!format.keepsEdgeBlanks && text.trimmed() != text)
            noteChange(notes, numbered.number, edgeBlanksLost(slot));
    }
}

// One line for the questions whose answers keep their places in a shuffled test: the
// format cannot say so, and a test made from the file shuffles them.
void noteFixedOrderLost(const FormatInfo& format, const QList<Numbered>& questions,
                        QList<Note>& notes) {
    // A fixed true/false question counts as lost only where the format has no such kind. Of three
    // fixed questions, one of them true/false, GIFT gives 2 and CSV gives 3.
    const auto lost = std::count_if(questions.cbegin(), questions.cend(), [&](const Numbered& n) {
        return n.question.fixed && !(format.keepsTrueFalse && isTrueFalse(n.question));
    });
    if (lost > 0)
        noteChange(notes, 0,
                   Texts::tr("закреплённый порядок ответов не сохранится: формат его не хранит "
                             "(вопросов: %n)",
                             nullptr, int(lost)));
}

} // namespace

// The rows are copied, but their views point at string literals, so a copy does not depend on the
// table.
QList<FormatInfo> formats() {
    return {std::begin(table), std::end(table)};
}

const FormatInfo& formatInfo(Format format) {
    for (const FormatInfo& info : table) {
        if (info.format == format)
            return info;
    }
    // Reached only if a Format value has no row, which is undefined behaviour in a release build.
    Q_UNREACHABLE();
}

std::optional<Format> formatNamed(QStringView name) {
    for (const FormatInfo& info : table) {
        if (name == info.name)
            return info.format;
    }
    return std::nullopt;
}

QString formatNames() {
    QStringList names;
    for (const FormatInfo& info : table)
        names << info.name.toString();
    // The last name is taken off to follow the word for "or"; takeLast() needs a list that is not
    // empty.
    const QString last = names.takeLast();
    return Texts::tr("%1 или %2").arg(names.join(QStringLiteral(", ")), last);
}

QString fileErrorReason(const FileError& error) {
    switch (error.kind) {
    case FileError::Kind::NotRegularFile:
        return Texts::tr("это не файл, а папка или устройство");
    case FileError::Kind::TooLarge:
        return Texts::tr("файл слишком велик");
    case FileError::Kind::Unreadable:
        return error.reason.isEmpty() ? Texts::tr("файл не читается") : error.reason;
    case FileError::Kind::WriteFailed:
        return error.reason.isEmpty() ? Texts::tr("запись не удалась") : error.reason;
    case FileError::Kind::NewerFormat:
        return Texts::tr("файл создан более новой версией QVA, его откроет только она");
    case FileError::Kind::MisplacedMarker:
        return Texts::tr("раздел формата файла стоит не первым или повторён: файл испорчен");
    case FileError::Kind::MarkerQuestion:
        return Texts::tr("текст вопроса совпадает с названием раздела формата файла");
    case FileError::Kind::None:
        break;
    }
    return error.reason;
}

Format detectFormat(const QString& path, QByteArrayView bytes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FormatInfo& info : table) {
        // The suffix decides without a look at the content, in any letter case: Bank.XML is read
        // as Moodle XML whatever it holds.
        if (!suffix.isEmpty() && info.suffixes.split(u' ').contains(suffix))
            return info.format;
    }
    // A name such as bank.txt matches no suffix, so its text decides. Only the tests use this
    // decoded text; the reader gets the raw bytes, as Moodle XML may declare its own encoding.
    const QString text = decodeText(bytes);
    for (const FormatInfo& info : table) {
        if (info.looksLike != nullptr && info.looksLike(text))
            return info.format;
    }
    // The result is used without a check against the end, so one row must keep a null looksLike;
    // here it is Aiken's.
    const auto otherwise = std::find_if(std::begin(table), std::end(table),
                                        [](const FormatInfo& info) { return !info.looksLike; });
    return otherwise->format;
}

Imported importBytes(Format format, QByteArrayView bytes) {
    return formatInfo(format).read(bytes);
}

Imported importFile(const QString& path) {
    const RegularFile file = ReadRegularFile(path, LargestImport);
    Imported refused;
    if (file.missing) {
        refused.refusal = Texts::tr("файла нет");
        return refused;
    }
    if (!file.error.failed())
        return importBytes(detectFormat(path, file.bytes), file.bytes);
    // Shifting the limit right by 20 turns bytes into megabytes: 67108864 becomes 64 in the
    // message.
    refused.refusal =
        file.error.kind == FileError::Kind::TooLarge
            ? Texts::tr("файл больше %1 МБ: такие файлы не импортируются").arg(LargestImport >> 20)
            : fileErrorReason(file.error);
    return refused;
}

bool sameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    // stat() follows links, so a symbolic link and its target count as one file. If either path
    // cannot be looked up the answer is false, as for an output not yet created.
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

Exported exportSet(Format format, const QList<Question>& set) {
    const FormatInfo& info = formatInfo(format);
    QList<Note> notes;
    const QList<Numbered> questions = writableQuestions(info, set, notes);
    for (const Numbered& question : questions)
        noteWhatIsLost(info, question, notes);
    noteFixedOrderLost(info, questions, notes);
    Exported exported = info.write(questions);
    // The notes gathered before writing go ahead of the writer's own.
    exported.notes = notes + exported.notes;
    return exported;
}

} // namespace Interchange
