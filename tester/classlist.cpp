/*
 * Turns the bytes of a class list into rows of students and answers name queries on them.
 * ReadClassList reads the file within a size limit and hands its bytes to Parse, which decodes
 * them, splits them into lines and cuts each line with fieldsOf. Names and groups are compared
 * through DetailKey, while the rows keep the file's spelling, so what comes back is spelled as in
 * the list.
 */
#include "classlist.h"

#include "regularfile.h"
#include "textcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace Tester {

namespace {

// A class list of a whole school fits many times over; a file above it is no list.
constexpr qint64 LargestClassList = qint64(16) * 1024 * 1024;

// A line's fields, a quoted field holding separators and doubled quotes.
QStringList fieldsOf(QStringView line, QChar separator) {
    // Split at semicolons, the line "a;""b""" ; c gives the fields a;"b" and c.
    QStringList fields;
    QString field;
    // A quote may open anywhere in a field; one left unclosed takes the rest of the line,
    // separators too.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"')
                field += line[++i];
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no separator after it. An empty line thus gives one empty field, and
    // Parse drops that row.
    fields << field.trimmed();
    return fields;
}

QStringList distinctOf(const QList<ListedStudent>& students, const QString& group,
                       QString ListedStudent::*detail) {
    const QString key = DetailKey(group);
    QStringList keys;
    QStringList result;
    for (const ListedStudent& student : students) {
        if (key.isEmpty() || DetailKey(student.group) != key)
            continue;
        const QString value = student.*detail;
        // The first spelling met stands for all that share its key.
        if (!keys.contains(DetailKey(value))) {
            keys << DetailKey(value);
            result << value;
        }
    }
    return result;
}

} // namespace

QString DetailKey(const QString& text) {
    // Folding comes first so that Ё is already ё when the replacement runs: "10 Ё" becomes "10е".
    QString key = text.toCaseFolded();
    key.replace(u'ё', u'е');
    key.removeIf([](QChar c) { return c.isSpace(); });
    return key;
}

ClassList ClassList::Parse(const QByteArray& bytes) {
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3); // a spreadsheet's byte-order mark
    const QString whole = TextCodec::Decoder(TextCodec::encodingOf(text))(text);
    // CR LF stands first in the pattern, or a Windows line end would split twice. Lines are cut
    // before quotes are read, so a quoted field cannot span two.
    const QStringList lines = whole.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    const QString first = lines.value(0);
    const QChar separator = first.count(u';') > first.count(u',') ? u';' : u',';
    ClassList list;
    const QStringList header = fieldsOf(first, separator);
    // A first row of column names ("Фамилия, Имя, Группа") is no student.
    const bool named =
        header.size() >= 3 && (DetailKey(header[2]) == DetailKey(QStringLiteral("Группа")) ||
                               DetailKey(header[2]) == QStringLiteral("group"));
    for (const QString& line : named ? lines.mid(1) : lines) {
        const QStringList fields = fieldsOf(line, separator);
        if (fields.size() < 3 || fields[0].isEmpty() || fields[1].isEmpty() || fields[2].isEmpty())
            continue;
        list.m_students.append({fields[0], fields[1], fields[2]});
    }
    return list;
}

QStringList ClassList::surnames(const QString& group) const {
    return distinctOf(m_students, group, &ListedStudent::surname);
}

QStringList ClassList::firstNames(const QString& group) const {
    return distinctOf(m_students, group, &ListedStudent::firstName);
}

// All three details must match, and the first such row wins. Student takes the first name before
// the surname, the reverse of ListedStudent.
Student ClassList::spelled(const Student& given) const {
    for (const ListedStudent& listed : m_students) {
        if (DetailKey(listed.group) == DetailKey(given.group) &&
            DetailKey(listed.surname) == DetailKey(given.secondName) &&
            DetailKey(listed.firstName) == DetailKey(given.firstName))
            return {listed.firstName, listed.surname, listed.group};
    }
    return given;
}

ClassList ReadClassList(const QString& path, QString* problem) {
    // An empty path is no failure: problem stays as it was, as it does after a good read.
    if (path.isEmpty())
        return {};
    const RegularFile file = ReadRegularFile(path, LargestClassList);
    if (file.missing || file.error.failed()) {
        if (problem)
            *problem = QCoreApplication::translate("Tester::ClassList",
                                                   "Список класса %1 не прочитан: имена "
                                                   "не подсказываются.")
                           .arg(QDir::toNativeSeparators(path));
        return {};
    }
    return ClassList::Parse(file.bytes);
}

} // namespace Tester
