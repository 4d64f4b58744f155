// The report of an import, the same in the Editor's window and on its command line.

#include "reading.h"

#include <QHash>

namespace Interchange {

namespace {

bool leftOut(const Note& note) {
    return note.kind == Note::Kind::Skipped || note.kind == Note::Kind::Unreadable;
}

// "вопрос 4, строка 16: «Земля круглая.»", and the particular reason when its group's
// name does not already say it.
QString leftOutLine(const Note& note) {
    QString line = note.line > 0
                       ? Texts::tr("вопрос %1, строка %2").arg(note.question).arg(note.line)
                       : Texts::tr("вопрос %1").arg(note.question);
    if (!note.excerpt.isEmpty())
        line = Texts::tr("%1: «%2»").arg(line, note.excerpt);
    if (!note.reason.group.isEmpty())
        line = Texts::tr("%1 — %2").arg(line, note.reason.text);
    return QStringLiteral("  ") + line;
}

} // namespace

QStringList importReport(const Imported& imported) {
    const qsizetype left = std::count_if(imported.notes.cbegin(), imported.notes.cend(), leftOut);
    QStringList lines{Texts::tr("Импортировано вопросов: %1, пропущено: %2.")
                          .arg(imported.questions.size())
                          .arg(left)};
    QStringList groups; // in the order they first come
    QHash<QString, QList<const Note*>> notesOfGroup;
    QStringList changes;
    for (const Note& note : imported.notes) {
        if (note.kind == Note::Kind::Problem) {
            lines << Texts::tr("Файл прочитан не весь: %1.").arg(note.text());
        } else if (note.kind == Note::Kind::Changed) {
            changes << QStringLiteral("  ") + note.text();
        } else {
            const QString group = note.reason.groupText();
            QList<const Note*>& notes = notesOfGroup[group];
            if (notes.isEmpty())
                groups << group;
            notes << &note;
        }
    }
    for (const QString& group : groups) {
        const QList<const Note*>& notes = notesOfGroup[group];
        lines << Texts::tr("Пропущено вопросов: %1 — %2:").arg(notes.size()).arg(group);
        for (const Note* note : notes)
            lines << leftOutLine(*note);
    }
    if (!changes.isEmpty())
        lines << Texts::tr("Изменено при импорте:") << changes;
    return lines;
}

} // namespace Interchange
