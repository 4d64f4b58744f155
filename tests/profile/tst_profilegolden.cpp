// Tricky files and what reading them gives, written down once and checked by hand: the
// document and the reference profile must each read every file exactly so. They are
// compared with each other by the edit sequences; these fix both to the rules.

#include "profiledocument.h"
#include "referenceprofile.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Control bytes and the backslash as \xHH, so that a reading is a plain text file.
QByteArray escaped(const QByteArray& bytes) {
    QByteArray out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '\\')
            out += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

// Every section as reads see it: its name, its lines, and each key with its value.
template <typename Profile> QByteArray reading(const Profile& profile) {
    QByteArray out;
    for (const QByteArray& name : profile.sectionNames()) {
        out += '[' + escaped(name) + "]\n";
        for (const QByteArray& line : profile.sectionLines(name))
            out += "  line " + escaped(line) + '\n';
        for (const QByteArray& key : profile.keyNames(name))
            out += "  key " + escaped(key) + " = " +
                   escaped(profile.value(name, key).value_or("(none)")) + '\n';
    }
    return out;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

} // namespace

class ProfileGoldenTest : public QObject {
    Q_OBJECT

private slots:
    void readsAsWrittenDown_data();
    void readsAsWrittenDown();
};

void ProfileGoldenTest::readsAsWrittenDown_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");
    const QDir golden(QStringLiteral(QVA_GOLDEN_DIR));
    const QStringList files = golden.entryList({u"*.ini"_s}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString& file : files) {
        const QString read = file.chopped(4) + u".read"_s;
        QTest::newRow(qPrintable(file))
            << contentOf(golden.filePath(file)) << contentOf(golden.filePath(read));
    }
}

void ProfileGoldenTest::readsAsWrittenDown() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    QCOMPARE(reading(ProfileDocument(bytes)), expected);
    QCOMPARE(reading(ReferenceProfile(bytes)), expected);
}

QTEST_APPLESS_MAIN(ProfileGoldenTest)
#include "tst_profilegolden.moc"
