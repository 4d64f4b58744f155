// The profile document: the file rules, the edits that keep every other line, the mends
// that keep user text readable, and input from outside that must not break anything.

#include "profiledocument.h"

#include <QRandomGenerator>
#include <QTest>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

// Exercises ProfileDocument on byte arrays alone: bytes enter through the constructor or the edit
// calls and leave through the reads and serialize(), with no disk involved. The read tests pin the
// parsing rules, and the edit tests lean on them, since several serialize an edited document,
// parse the result again and expect the same answers. Edit calls return true when they changed
// something, so that result is checked next to the bytes. Each test builds its own documents and
// none depends on what another left behind.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {
// Stands for a key that is not there. The tables must tell this apart from a key that is there
// with an empty value, which is written found("").
const std::optional<QByteArray> missing;
// Gives a table cell the exact type of its column. Qt Test compares the type streamed into a row
// with the one named in addColumn, so a plain byte array would not be accepted where the column
// holds an optional.
std::optional<QByteArray> found(const QByteArray& value) {
    return value;
}
} // namespace

// Qt Test runs every private slot as a test, except that a slot ending in _data fills the table
// for the slot of the same name, which then runs once per row. Renaming one of such a pair without
// the other leaves the test without its rows.
class ProfileDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void readsValuesByFileRules_data();
    void readsValuesByFileRules();
    void listsSectionsKeysAndLines();
    void writesBackUntouchedBytesExactly_data();
    void writesBackUntouchedBytesExactly();
    void valuesReadBackAsWritten_data();
    void valuesReadBackAsWritten();
    void lineBreaksInNamesNeverBreakTheStructure();
    void removingARepeatedSectionUncoversTheNextOne();
    void replacingARepeatedSectionEmptiesEveryCopy();
    void visitsKeyLinesAsReadsSeeThem();
    void refusesKeysAndLinesThatWouldNotReadBack();
    void findsKeysInLongSections();
    void toleratesInputFromOutside();
    void keepsItsOwnCopyOfBorrowedBytes();
};

// Each row streams its file, section, key and expected result in the order in which the columns
// are added. The files are as small as the rule allows, so a failing row names the broken rule by
// itself.
void ProfileDocumentTest::readsValuesByFileRules_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<std::optional<QByteArray>>("expected");

    QTest::newRow("CR LF") << QByteArray("[s]\r\nk=v\r\n") << "s"_ba
                           << "k"_ba << found("v");
    QTest::newRow("LF") << QByteArray("[s]\nk=v\n") << "s"_ba
                        << "k"_ba << found("v");
    QTest::newRow("CR") << QByteArray("[s]\rk=v\r") << "s"_ba
                        << "k"_ba << found("v");
    // The first CR ends the header, and the CR LF after it ends an empty line. A reader that took
    // all three bytes for one break would still find the key, but so must one that counts two.
    QTest::newRow("CR CR LF is two lines") << QByteArray("[s]\r\r\nk=v") << "s"_ba
                                           << "k"_ba << found("v");
    QTest::newRow("byte-order mark skipped") << QByteArray("\xEF\xBB\xBF[s]\nk=v") << "s"_ba
                                             << "k"_ba << found("v");
    QTest::newRow("no final line break") << QByteArray("[s]\nk=v") << "s"_ba
                                         << "k"_ba << found("v");
    // The header becomes "s", the key "k" and the value "v w": blanks go from both ends of the
    // line, of the name inside the brackets, and of each side of the equals sign, while the one
    // between v and w stays.
    QTest::newRow("blanks trimmed everywhere")
        << QByteArray(" \t[ s ] \n \tk \t= \tv w \t\n") << "s"_ba
        << "k"_ba << found("v w");
    // The name ends at the last closing bracket, so "[a[1]]" gives "a[1]". Stopping at the first
    // one would give "a[1".
    QTest::newRow("name runs to the last bracket") << QByteArray("[a[1]]\nk=v") << "a[1]"_ba
                                                   << "k"_ba << found("v");
    QTest::newRow("bracket without close is an ordinary line")
        << QByteArray("[s]\n[x=1\n") << "s"_ba
        << "[x"_ba << found("1");
    QTest::newRow("comment is no key") << QByteArray("[s]\n;k=v\n") << "s"_ba
                                       << ";k"_ba << missing;
    QTest::newRow("split at the first equals sign") << QByteArray("[s]\nk=a=b") << "s"_ba
                                                    << "k"_ba << found("a=b");
    QTest::newRow("empty value") << QByteArray("[s]\nk=\n") << "s"_ba
                                 << "k"_ba << found("");
    QTest::newRow("line without equals is no key") << QByteArray("[s]\nk\n") << "s"_ba
                                                   << "k"_ba << missing;
    QTest::newRow("key ignores ASCII case") << QByteArray("[s]\nKey=v") << "s"_ba
                                            << "kEY"_ba << found("v");
    // In Windows-1251 these two letters are the bytes C0 and E0, which lie 20 hex apart just as
    // ASCII A and a do. Case folding has to stay within A to Z, or keys in other alphabets would
    // run together because of their byte values.
    QTest::newRow("key keeps other letters apart (Windows-1251 А and а)")
        << QByteArray("[s]\n\xC0=v") << "s"_ba
        << "\xE0"_ba << missing;
    QTest::newRow("section matches letter case exactly") << QByteArray("[S]\nk=v") << "s"_ba
                                                         << "k"_ba << missing;
    QTest::newRow("first of repeated keys wins") << QByteArray("[s]\nk=1\nK=2") << "s"_ba
                                                 << "k"_ba << found("1");
    QTest::newRow("first of repeated sections wins") << QByteArray("[s]\nk=1\n[s]\nk=2") << "s"_ba
                                                     << "k"_ba << found("1");
    // Copies of a section are not merged: a key that stands only in the second copy is not found,
    // even though the first copy has no such key.
    QTest::newRow("repeated section adds nothing to the first")
        << QByteArray("[s]\nk=1\n[s]\nj=2") << "s"_ba
        << "j"_ba << missing;
    // An empty name must not be taken to mean the lines above the first header. The next row shows
    // that it does find a section whose header is "[]".
    QTest::newRow("lines before the first header belong to no section")
        << QByteArray("k=v\n[s]\n") << ""_ba
        << "k"_ba << missing;
    QTest::newRow("empty section name") << QByteArray("[]\nk=v") << ""_ba
                                        << "k"_ba << found("v");
    // Trimming comes before the quotes are taken off, so the blanks inside them survive. Quoting
    // on write depends on this order to keep blanks at the edges of a value.
    QTest::newRow("double quotes stripped") << QByteArray("[s]\nk=\" v \"") << "s"_ba
                                            << "k"_ba << found(" v ");
    QTest::newRow("single quotes stripped") << QByteArray("[s]\nk='v'") << "s"_ba
                                            << "k"_ba << found("v");
    QTest::newRow("only one pair of quotes stripped") << QByteArray("[s]\nk=\"\"v\"\"") << "s"_ba
                                                      << "k"_ba << found("\"v\"");
    QTest::newRow("quotes that do not match stay") << QByteArray("[s]\nk=\"v'") << "s"_ba
                                                   << "k"_ba << found("\"v'");
    // One character cannot be both the opening and the closing quote. Stripping needs a length of
    // at least two, or this value would be cut below zero length.
    QTest::newRow("single quote character stays") << QByteArray("[s]\nk=\"") << "s"_ba
                                                  << "k"_ba << found("\"");
    // The length is given because a byte array built from a C string alone would end at the first
    // NUL. The text is cut at the NUL first and trimmed afterwards, so "a " before it reads as
    // "a".
    QTest::newRow("NUL ends a key line's text") << QByteArray("[s]\nk=a \0b\n", 10) << "s"_ba
                                                << "k"_ba << found("a");
    QTest::newRow("NUL in a key ends the line before its equals sign")
        << QByteArray("[s]\nn\0m=1\n", 9) << "s"_ba
        << "n"_ba << missing;
    // Header lines are not cut at a NUL as key lines are, so the lookup name needs its explicit
    // length of 3 to carry the NUL and match.
    QTest::newRow("header keeps its NUL")
        << QByteArray("[a\0b]\nk=v\n", 10) << QByteArray("a\0b", 3) << "k"_ba << found("v");
    QTest::newRow("vertical tab, form feed and Ctrl-Z are blanks")
        << QByteArray("\x0B[\x0Cs\x1A]\n\x1Ak\x0B=\x0C v\x1A\x0B\n") << "s"_ba
        << "k"_ba << found("v");
    // Lookup names go through the same trimming as names in the file. Without that, a section
    // written under " s " would be stored as "[s]" and not be found again under the name its
    // writer used.
    QTest::newRow("lookup name trimmed as a written name would be")
        << QByteArray("[s]\nk=v") << " s "_ba
        << " k\t"_ba << found("v");
}

void ProfileDocumentTest::readsValuesByFileRules() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(std::optional<QByteArray>, expected);

    QCOMPARE(ProfileDocument(bytes).value(section, key), expected);
}

void ProfileDocumentTest::listsSectionsKeysAndLines() {
    // Holds two sections "a" so that the lists can show their difference: sectionNames() reports
    // both copies, while the key and line lists stop at the end of the first, leaving out "z=3".
    // "free=1" lies above every header and appears nowhere.
    const ProfileDocument document(";c\r\nfree=1\r\n[a]\r\nk = 1\r\n; note\r\n\r\n"
                                   "  bare line  \r\nK=2\r\n[b]\r\n[a]\r\nz=3\r\n[]\r\n");
    // The parentheses around the list are needed because the preprocessor splits macro arguments
    // at commas inside braces.
    QCOMPARE(document.sectionNames(), (QList<QByteArray>{"a", "b", "a", ""}));
    QCOMPARE(document.keyNames("a"), (QList<QByteArray>{"k", "K"}));
    // Lines come back trimmed but otherwise as written, so "k = 1" keeps its inner blanks. The
    // comment and the empty line are left out, while a line without an equals sign counts.
    QCOMPARE(document.sectionLines("a"), (QList<QByteArray>{"k = 1", "bare line", "K=2"}));
    QVERIFY(document.keyNames("b").isEmpty());
    QVERIFY(document.sectionLines("b").isEmpty());
    QVERIFY(document.keyNames("missing").isEmpty());
    QVERIFY(document.hasSection("b"));
    QVERIFY(!document.hasSection("B"));
}

void ProfileDocumentTest::writesBackUntouchedBytesExactly_data() {
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("mixed line breaks") << QByteArray("[a]\r\nk=1\nj=2\r; c\r\n\n");
    QTest::newRow("no final line break") << QByteArray("[a]\r\nk = 1");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[a]\r\n");
    QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blank padding") << QByteArray("  \t\r\n [a] \r\n  k  =  v  \r\n");
    // Random bytes reach combinations no hand-written row has. The fixed seed makes every run use
    // the same 4096 bytes, so a failure can be repeated.
    QByteArray binary(4096, '\0');
    QRandomGenerator generator(7);
    for (char& c : binary)
        c = char(generator.bounded(256));
    QTest::newRow("binary") << binary;
}

void ProfileDocumentTest::writesBackUntouchedBytesExactly() {
    QFETCH(QByteArray, bytes);
    QCOMPARE(ProfileDocument(bytes).serialize(), bytes);
}

// The stored column is the line as it must stand in the file, and readBack is what a read then
// gives. The two text columns differ from the value only where the value cannot be kept, at a NUL
// or a line break.
void ProfileDocumentTest::valuesReadBackAsWritten_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("readBack");

    QTest::newRow("plain") << "4"_ba
                           << "k=4"_ba
                           << "4"_ba;
    QTest::newRow("empty") << ""_ba
                           << "k="_ba
                           << ""_ba;
    QTest::newRow("leading blank") << " a"_ba
                                   << "k=\" a\""_ba
                                   << " a"_ba;
    QTest::newRow("trailing tab") << "a\t"_ba
                                  << "k=\"a\t\""_ba
                                  << "a\t"_ba;
    // The literals are split before the letter a because it is a hexadecimal digit: "\x1Aa" would
    // be read as one longer escape. Both edge bytes count as blanks, so the value needs quotes to
    // keep them.
    QTest::newRow("Ctrl-Z and vertical tab at the edges") << "\x1A"
                                                             "a\x0B"_ba
                                                          << "k=\"\x1A"
                                                             "a\x0B\""_ba
                                                          << "\x1A"
                                                             "a\x0B"_ba;
    QTest::newRow("cut at a NUL, as the line would be") << "a\0b"_ba
                                                        << "k=a"_ba
                                                        << "a"_ba;
    QTest::newRow("only blanks") << "  "_ba
                                 << "k=\"  \""_ba
                                 << "  "_ba;
    // The value already wears quotes, and a read strips one pair, so a second pair goes around it:
    // "a" in quotes is stored with two on each side and comes back with one.
    QTest::newRow("wrapped in double quotes") << "\"a\""_ba
                                              << "k=\"\"a\"\""_ba
                                              << "\"a\""_ba;
    QTest::newRow("wrapped in single quotes") << "'a'"_ba
                                              << "k=\"'a'\""_ba
                                              << "'a'"_ba;
    QTest::newRow("quote inside") << "a\"b"_ba
                                  << "k=a\"b"_ba
                                  << "a\"b"_ba;
    QTest::newRow("one quote") << "\""_ba
                               << "k=\""_ba
                               << "\""_ba;
    // A run of breaks turns into a single blank, so the four bytes CR LF CR LF between a and b
    // leave one. A break kept as it is would start a new line in the file.
    QTest::newRow("line breaks become one blank") << "a\r\n\r\nb\nc"_ba
                                                  << "k=a b c"_ba
                                                  << "a b c"_ba;
    // The break is replaced before the need for quotes is judged. "a" with CR LF becomes "a" with
    // a blank at its end, and that blank then calls for the quotes.
    QTest::newRow("trailing line break") << "a\r\n"_ba
                                         << "k=\"a \""_ba
                                         << "a "_ba;
    QTest::newRow("equals sign") << "=x="_ba
                                 << "k==x="_ba
                                 << "=x="_ba;
    QTest::newRow("looks like a header") << "[x]"_ba
                                         << "k=[x]"_ba
                                         << "[x]"_ba;
}

void ProfileDocumentTest::valuesReadBackAsWritten() {
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, readBack);

    ProfileDocument document;
    QVERIFY(document.setValue("s", "k", value));
    const QByteArray bytes = document.serialize();
    // The document began empty, so the write also had to create the section, and the line ends it
    // chose itself are CR LF.
    QCOMPARE(bytes, "[s]\r\n" + stored + "\r\n");
    QCOMPARE(ProfileDocument(bytes).value("s", "k"), found(readBack));
    QCOMPARE(document.value("s", "k"), found(readBack));
    // The comparison is made on the mended value: "a\0b" is stored as "a", and writing "a\0b"
    // again must still count as no change.
    QVERIFY2(!document.setValue("s", "k", value), "writing the same value again changes nothing");
}

void ProfileDocumentTest::lineBreaksInNamesNeverBreakTheStructure() {
    ProfileDocument document;
    document.setValue("two\r\nlines\n", "k\ney", "v");
    // The second entry is nothing but a line break. It would become a blank line, so it is dropped
    // and does not show up among the section's lines.
    document.replaceSection("list\rsection", {"a=1\r\nb=2", "\r\n", "c"});
    const QByteArray bytes = document.serialize();
    QCOMPARE(bytes, "[two lines]\r\nk ey=v\r\n[list section]\r\na=1 b=2\r\nc\r\n"_ba);

    // The names reach the same sections before and after the file is read again.
    for (const ProfileDocument& doc : {document, ProfileDocument(bytes)}) {
        // The loop covers the edited document and a fresh parse of its bytes, with the unmended
        // names as arguments. Lookups therefore have to mend names exactly as writes do.
        QCOMPARE(doc.sectionNames(), (QList<QByteArray>{"two lines", "list section"}));
        QCOMPARE(doc.value("two\r\nlines\n", "k\ney"), found("v"));
        QCOMPARE(doc.sectionLines("list\rsection"), (QList<QByteArray>{"a=1 b=2", "c"}));
    }
}

// Removing a section removes the first header of that name and its lines; a later
// header of the same name is then the section, just as reading the written file would
// find it.
void ProfileDocumentTest::removingARepeatedSectionUncoversTheNextOne() {
    ProfileDocument document("[d]\r\nk=1\r\n[e]\r\n[d]\r\nk=2\r\n[d]\r\nk=3\r\n");
    QVERIFY(document.removeSection("d"));
    QCOMPARE(document.value("d", "k"), found("2"));
    QCOMPARE(document.serialize(), "[e]\r\n[d]\r\nk=2\r\n[d]\r\nk=3\r\n"_ba);

    // The write must land in the copy that the removal uncovered, the one with "k=2". The next
    // removal then takes that copy away and reaches "k=3".
    QVERIFY(document.setValue("d", "k", "two"));
    QVERIFY(document.removeSection("d"));
    QCOMPARE(document.value("d", "k"), found("3"));
    QVERIFY(document.removeSection("d"));
    QVERIFY(!document.hasSection("d"));
    QVERIFY(!document.removeSection("d"));
    QCOMPARE(document.serialize(), "[e]\r\n"_ba);

    // With no copy left, the section is created anew at the end of the file, after "[e]", and not
    // where the removed ones stood.
    QVERIFY(document.setValue("d", "k", "new"));
    QCOMPARE(document.serialize(), "[e]\r\n[d]\r\nk=new\r\n"_ba);
}

// Whatever reads the written file, first copy or later ones, it finds only the new lines.
void ProfileDocumentTest::replacingARepeatedSectionEmptiesEveryCopy() {
    ProfileDocument document("[d]\r\nk=1\r\n; c\r\n[e]\r\nx=1\r\n[d]\r\nk=2\r\nj=3\r\n\r\n");
    QVERIFY(document.replaceSection("d", {"a=1"}));
    // The first copy gets the new line in place of the old entry and keeps its comment. The second
    // loses "k=2" and "j=3" but keeps its header and the empty line, so other sections and spacing
    // do not move.
    QCOMPARE(document.serialize(), "[d]\r\na=1\r\n; c\r\n[e]\r\nx=1\r\n[d]\r\n\r\n"_ba);
    QVERIFY2(!document.replaceSection("d", {"a=1"}), "the same lines again change nothing");
    // Uncovers the second copy. Had its lines been left in place, "j=3" would come back to life
    // here.
    QVERIFY(document.removeSection("d"));
    QCOMPARE(document.sectionLines("d"), QList<QByteArray>{});
    QCOMPARE(document.value("d", "j"), missing);
}

void ProfileDocumentTest::visitsKeyLinesAsReadsSeeThem() {
    // The literal suffix passes the full length, so the NULs stay in. "n" is cut before its equals
    // sign and is no key line, while "j='x'" is cut after its value and is one.
    const ProfileDocument document("[s]\r\n K = \"v \" \r\nbare\r\n; k=c\r\nk=2\r\nn\0m=1\r\n"
                                   "j='x'\0y\r\n[s]\r\nlater=1\r\n"_ba);
    QList<std::pair<QByteArray, QByteArray>> seen;
    document.forEachKeyLine("s", [&](QByteArrayView key, QByteArrayView value) {
        seen.append({key.toByteArray(), value.toByteArray()});
    });
    // Visits follow file order and include the repeated key, so "k" appears after "K" although
    // value() answers with the first of them. Values arrive with their quotes already stripped,
    // and the second "[s]" is not visited.
    QCOMPARE(seen, (QList<std::pair<QByteArray, QByteArray>>{{"K", "v "}, {"k", "2"}, {"j", "x"}}));
    QCOMPARE(document.value("s", "k"), found("v "));
    int missingVisits = 0;
    document.forEachKeyLine("t", [&](QByteArrayView, QByteArrayView) { ++missingVisits; });
    QCOMPARE(missingVisits, 0);
}

void ProfileDocumentTest::refusesKeysAndLinesThatWouldNotReadBack() {
    // A key is refused if its line could be read as something else. "[x" is among them because the
    // value counts too: with the value "a]" the line would be "[x=a]", which is a header.
    for (const QByteArray& key : {"a=b"_ba, "[x]"_ba, "[x"_ba, ";x"_ba, " ;x"_ba, "n\0m"_ba})
        QVERIFY2(!ProfileDocument::isWritableKey(key), key.constData());
    for (const QByteArray& key : {"0"_ba, "Ra"_ba, "a[1]"_ba, "a;b"_ba, ""_ba})
        QVERIFY2(ProfileDocument::isWritableKey(key), key.constData());
    QVERIFY(!ProfileDocument::isWritableSectionLine(" [x] "));
    // A section line is judged whole, with nothing added to it later, so an opening bracket
    // without a closing one is harmless here although it is refused in a key.
    QVERIFY(ProfileDocument::isWritableSectionLine("[x"));
    QVERIFY(ProfileDocument::isWritableSectionLine("k=[x]"));

    ProfileDocument document("[s]\r\nk=1\r\n");
    QVERIFY(!document.setValue("s", "a=b", "v"));
    // The first line would be fine by itself, but one bad line refuses the whole call. The bytes
    // below show that "k=2" was not applied before "[t]" was met.
    QVERIFY(!document.replaceSection("s", {"k=2", "[t]"}));
    QCOMPARE(document.serialize(), "[s]\r\nk=1\r\n"_ba);
}

// Long sections are looked up through an index; it must follow every edit.
void ProfileDocumentTest::findsKeysInLongSections() {
    // Builds 100 keys with a bare line after each, then repeats key 7 in capitals at the end,
    // which lookups must skip for as long as the first one exists.
    QByteArray bytes = "[long]\r\n";
    for (int i = 0; i < 100; ++i)
        bytes += "Key" + QByteArray::number(i) + '=' + QByteArray::number(i) + "\r\nbare\r\n";
    bytes += "KEY7=repeated\r\n; trailing comment\r\n";
    ProfileDocument document(bytes);
    QCOMPARE(document.value("long", "key7"), found("7"));
    QCOMPARE(document.value("long", "KEY99"), found("99"));
    QCOMPARE(document.value("long", "bare"), missing);

    // Copied after lookups have been made and before any edit. The checks at the end expect the
    // copy to answer from the old lines, whatever the edits do to the other document.
    const ProfileDocument before = document;
    QVERIFY(document.setValue("long", "new", "n"));
    QVERIFY(document.setValue("long", "key5", "five"));
    QVERIFY(document.removeKey("long", "key7"));
    QCOMPARE(document.value("long", "new"), found("n"));
    QCOMPARE(document.value("long", "Key5"), found("five"));
    // Removing a key takes away its first line only, so the capital "KEY7" from the end of the
    // section now answers. The index has to move on to it and must not simply forget the name.
    QCOMPARE(document.value("long", "key7"), found("repeated"));
    QCOMPARE(document.value("long", "key8"), found("8"));
    QVERIFY(document.removeKey("long", "key7"));
    QCOMPARE(document.value("long", "key7"), missing);
    QVERIFY(document.replaceSection("long", {"a=1"}));
    QCOMPARE(document.value("long", "key8"), missing);

    QCOMPARE(before.value("long", "key7"), found("7"));
    QCOMPARE(before.value("long", "new"), missing);
    QCOMPARE(ProfileDocument(document.serialize()).sectionLines("long"), QList<QByteArray>{"a=1"});
}

void ProfileDocumentTest::toleratesInputFromOutside() {
    // One 50 MB line without a line break, read and written back whole.
    QByteArray huge = "[s]\nk=";
    huge += QByteArray(qsizetype(50) * 1024 * 1024, 'x');
    const ProfileDocument longLine(huge);
    // The size is 52428800 bytes. Only the lengths are compared, so a failure does not try to
    // print the value.
    QCOMPARE(longLine.value("s", "k")->size(), 50 * 1024 * 1024);
    QCOMPARE(longLine.serialize().size(), huge.size());

    // Thousands of sections of one name: each is listed, the first one is found, and
    // removing them one by one reaches each in turn.
    const int repeats = 20000;
    QByteArray same;
    for (int i = 0; i < repeats; ++i)
        same += "[q]\nk=" + QByteArray::number(i) + '\n';
    ProfileDocument repeated(same);
    QCOMPARE(repeated.sectionNames().size(), repeats);
    for (int i = 0; i < repeats; ++i) {
        // Before round i the copies 0 to i-1 are gone, so the first one left holds the value i.
        QCOMPARE(repeated.value("q", "k"), found(QByteArray::number(i)));
        QVERIFY(repeated.removeSection("q"));
    }
    QVERIFY(repeated.isEmpty());

    // Every repeated header reads the first section: with a long first section, each
    // of those reads must still not walk its lines.
    QByteArray longFirst = "[q]\n";
    for (int i = 0; i < repeats; ++i)
        longFirst += "line\n";
    longFirst += "k=v\n";
    for (int i = 0; i < repeats; ++i)
        longFirst += "[q]\n";
    const ProfileDocument shadowed(longFirst);
    // There are 20001 headers, and the key stands below 20000 filler lines. Walking those lines
    // for each header would come to about 400 million steps.
    for (const QByteArray& name : shadowed.sectionNames())
        QCOMPARE(shadowed.value(name, "k"), found("v"));

    // Binary data: whatever parses as a header is a section and everything else lines.
    QByteArray binary(1 << 20, '\0');
    QRandomGenerator generator(11);
    for (char& c : binary)
        c = char(generator.bounded(256));
    // The leading line break ends whatever line the random bytes stopped in, so that "[end]"
    // starts a line of its own and is read as a header.
    binary += QByteArray("\n[end]\nk=v", 10);
    ProfileDocument noise(binary);
    QCOMPARE(noise.value("end", "k"), found("v"));
    QVERIFY(noise.setValue("end", "k", "w"));
    QCOMPARE(ProfileDocument(noise.serialize()).value("end", "k"), found("w"));

    const ProfileDocument onlyMark("\xEF\xBB\xBF");
    // The mark is not content: the document counts as empty and has no sections, yet the mark is
    // written back.
    QVERIFY(onlyMark.isEmpty());
    QCOMPARE(onlyMark.serialize(), "\xEF\xBB\xBF"_ba);
    QVERIFY(onlyMark.sectionNames().isEmpty());
}

void ProfileDocumentTest::keepsItsOwnCopyOfBorrowedBytes() {
    auto buffer = std::make_unique<QByteArray>("[name]\r\nkey=value\r\n");
    // fromRawData only points at the buffer and does not copy it. Overwriting the bytes before
    // freeing them makes a document that kept the pointer show wrong text even where the freed
    // memory can still be read.
    const ProfileDocument document(QByteArray::fromRawData(buffer->constData(), buffer->size()));
    buffer->fill('x');
    buffer.reset();
    QCOMPARE(document.sectionNames(), QList<QByteArray>{"name"});
    QCOMPARE(document.value("name", "key"), found("value"));
}

// Supplies main() without an application object, as nothing here needs an event loop. The moc file
// is included below because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_APPLESS_MAIN(ProfileDocumentTest)
#include "tst_profiledocument.moc"
