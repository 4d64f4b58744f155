/*
 * Puts a ProfileDocument and a ReferenceProfile through the same drawn edits and reports the first
 * point where they differ. Each step of runEditSequence draws a section, a key and an edit from
 * EditChoices, applies the edit to both sides, then compares the edit's result, the serialized
 * bytes and the reads. The reads are then repeated on a document parsed from those bytes. One
 * Comparison serves the whole run: its text ends the loop and is also the return value. The order
 * of the draws is part of the sequence, so choices that give the same answers again repeat the
 * same edits.
 */
#include "profileeditsequence.h"

#include "profiledocument.h"
#include "referenceprofile.h"

#include <QList>

namespace {

// Percent-encodes what would not show in a one-line message: a name of a, CR, LF reads a%0D%0A.
// The characters in the argument stay as they are, so sections and quotes remain readable.
QString shown(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toPercentEncoding(" =[];\"'"));
}

// Names that collide on purpose: letter case, blanks, line breaks, brackets.
const QList<QByteArray> namePool = {"a",   "A", " a ", "a\r\n", "",  "2+2=?", "a]b",
                                    "[x]", "0", "Ra",  "ra",    "k", "K"};

// Reusing an existing name makes the edit hit something; the pool and the raw bytes mostly bring
// new or colliding ones.
QByteArray chooseName(EditChoices& choices, const QList<QByteArray>& existing) {
    switch (choices.pick(3)) {
    case 0:
        if (!existing.isEmpty())
            return existing[choices.pick(int(existing.size()))];
        // With no existing names there is nothing to pick from, and pick(0) would have no answer
        // in its range.
        [[fallthrough]];
    case 1:
        return namePool[choices.pick(int(namePool.size()))];
    default:
        return choices.bytes(8);
    }
}

// The listed values sit on the edges of quoting and trimming: outer blanks, a pair of quotes, a
// line break, an equals sign.
QByteArray chooseValue(EditChoices& choices) {
    static const QList<QByteArray> values = {"1",   "",       " 1 ",  "\"q\"",
                                             "'q'", "a\r\nb", "\x1A", "x=y"};
    return choices.pick(2) == 0 ? values[choices.pick(int(values.size()))] : choices.bytes(12);
}

// Remembers the first difference; describe() is called only then, so that the many
// comparisons that agree build no text.
struct Comparison {
    // Empty means that nothing has differed so far, so a describe() must return some text.
    QString difference;
    template <typename T, typename Describe>
    void same(const T& actual, const T& expected, Describe describe) {
        // The first difference stays, since later ones may only follow from it; once it is set,
        // the values are not even compared.
        if (difference.isEmpty() && !(actual == expected))
            difference = describe();
    }
};

using KeyLines = QList<std::pair<QByteArray, QByteArray>>;

// The two overloads let compareReads take its expected side from a document or from the model. The
// views are copied, so the list does not depend on how long they stay valid.
KeyLines keyLines(const ProfileDocument& document, const QByteArray& section) {
    KeyLines lines;
    document.forEachKeyLine(section, [&](QByteArrayView key, QByteArrayView value) {
        lines.append({key.toByteArray(), value.toByteArray()});
    });
    return lines;
}

KeyLines keyLines(const ReferenceProfile& model, const QByteArray& section) {
    return model.keyLines(section);
}

// Every read the document offers, against the model or another document, for the first
// sections of the file (a long file is read through its first ones, so that a sequence
// stays fast enough to run many), every key of them, and the names the last steps gave,
// which may name nothing the file still holds.
template <typename Expected>
void compareReads(Comparison& check, const ProfileDocument& document, const Expected& expected,
                  const QList<QByteArray>& extraNames, const QString& where) {
    check.same(document.sectionNames(), expected.sectionNames(),
               [&] { return where + ": section names"; });
    QList<QByteArray> names = expected.sectionNames().mid(0, 16) + extraNames;
    // A repeated name would only repeat the same comparisons. Names are told apart byte for byte,
    // so Ra and ra both stay.
    names.removeIf([&, seen = QList<QByteArray>()](const QByteArray& name) mutable {
        if (seen.contains(name))
            return true;
        seen.append(name);
        return false;
    });
    for (const QByteArray& name : names) {
        const auto at = [&](const QString& what) {
            return where + ": section " + shown(name) + what;
        };
        check.same(document.hasSection(name), expected.hasSection(name),
                   [&] { return at(" found"); });
        check.same(document.sectionLines(name), expected.sectionLines(name),
                   [&] { return at(" lines"); });
        const KeyLines lines = keyLines(expected, name);
        check.same(keyLines(document, name), lines, [&] { return at(" key lines"); });
        check.same(document.keyNames(name), expected.keyNames(name),
                   [&] { return at(" key names"); });
        QList<QByteArray> keys = extraNames;
        // Keys are found whatever their ASCII case, so a key Ra is also asked for as RA.
        for (const auto& [key, value] : lines)
            keys << key << key.toUpper();
        for (const QByteArray& key : keys)
            check.same(document.value(name, key), expected.value(name, key),
                       [&] { return at(" value of " + shown(key)); });
    }
}

} // namespace

QString runEditSequence(const QByteArray& initial, EditChoices& choices, int maxSteps) {
    ProfileDocument document(initial);
    ReferenceProfile model(initial);
    Comparison check;
    // Before the first edit the bytes must come back exactly, mixed or missing line breaks
    // included.
    check.same(document.serialize(), initial, [] { return QStringLiteral("untouched bytes"); });
    QList<QByteArray> recent; // the names and keys of the last two steps
    compareReads(check, document, model, recent, QStringLiteral("parsed"));

    // exhausted() is asked only between steps: a step once begun is finished and compared, so the
    // choices must still answer when they run out in the middle of it.
    for (int step = 0; step < maxSteps && check.difference.isEmpty() && !choices.exhausted();
         ++step) {
        // Names to reuse come from the model, so an error in the document cannot steer the draws.
        const QList<QByteArray> existing = model.sectionNames();
        const QByteArray section = chooseName(choices, existing);
        const QByteArray key = chooseName(choices, model.keyNames(section));
        QString what;
        bool changed = false;
        bool expected = false;
        switch (choices.pick(4)) {
        case 0: {
            const QByteArray value = chooseValue(choices);
            what = "write " + shown(section) + " " + shown(key) + " " + shown(value);
            changed = document.setValue(section, key, value);
            expected = model.setValue(section, key, value);
            break;
        }
        case 1:
            what = "delete key " + shown(section) + " " + shown(key);
            changed = document.removeKey(section, key);
            expected = model.removeKey(section, key);
            break;
        case 2:
            what = "delete section " + shown(section);
            changed = document.removeSection(section);
            expected = model.removeSection(section);
            break;
        default: {
            QList<QByteArray> lines;
            // Up to three lines, and none empties the section. With the key [x] a drawn line
            // starts [x]= and counts as a header, which the model refuses, so refusals are
            // compared too.
            for (int n = choices.pick(4); n > 0; --n)
                lines.append(choices.pick(2) == 0 ? key + '=' + chooseValue(choices)
                                                  : choices.bytes(10));
            what = "write section " + shown(section) + " with " + QString::number(lines.size()) +
                   " lines";
            changed = document.replaceSection(section, lines);
            expected = model.replaceSection(section, lines);
            break;
        }
        }
        const QString where = QStringLiteral("step %1 (%2)").arg(step + 1).arg(what);
        // Four entries are two steps: s1 k1 s2 k2 loses its first pair and becomes s2 k2 s3 k3.
        recent = recent.mid(recent.size() >= 4 ? 2 : 0) << section << key;
        check.same(changed, expected, [&] { return where + ": whether it changed anything"; });
        const QByteArray written = document.serialize();
        check.same(written, model.serialize(), [&] { return where + ": written bytes"; });
        compareReads(check, document, model, recent, where);
        const ProfileDocument reread(written);
        check.same(reread.serialize(), written,
                   [&] { return where + ": written bytes read again"; });
        // Here the edited document is the expected side: what it holds in memory must read like a
        // fresh parse of its own bytes.
        compareReads(check, reread, document, recent, where + ", read again");
    }
    return check.difference;
}
