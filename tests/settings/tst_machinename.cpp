// The name "%h" stands for in the results log's path: one per machine of a lab, safe
// as a file name, with the machine id where nobody named the machine.

#include "machinename.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Checks how a host name and a machine id become a name fit for a file path, and how that name is
// turned back. Qt Test runs fromHostName once for each row of fromHostName_data, comparing exact
// results. The name of the machine running the test can't be known beforehand, so only its form is
// checked. The last test sends awkward hosts through FromHostName and HostNameOf and expects each
// one back.
class MachineNameTest : public QObject {
    Q_OBJECT

private slots:
    void fromHostName_data();
    void fromHostName();
    void thisMachineFollowsTheRule();
    void namesOutsideTheAlphabetStayApartAndReadBack();
};

void MachineNameTest::fromHostName_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("machineId");
    QTest::addColumn<QString>("expected");
    // Ends in a newline that no expected name may contain; of its 32 digits only the first 12 are
    // expected.
    const QByteArray id = "0123456789abcdef0123456789abcdef\n";
    QTest::newRow("a short name") << "pc01" << id << "pc01";
    QTest::newRow("a full name: the part before the first dot")
        << "pc01.lab.school.example" << id << "pc01";
    QTest::newRow("upper case") << "PC-Lab_07" << id << "pc-lab_07";
    // Punycode as every IDNA tool writes it (Python's "punycode" codec gave these).
    QTest::newRow("Cyrillic letters: Punycode") << QString::fromUtf8("ПК01") << id << "xn--01-bjct";
    QTest::newRow("the same letters in another order")
        << QString::fromUtf8("КП01") << id << "xn--01-bjcu";
    // Only ASCII is lowered: "ПК01" ends in bjct and "пк01" in 1lct, so the two stay distinct.
    QTest::newRow("letters beyond ASCII keep their case")
        << QString::fromUtf8("пк01") << id << "xn--01-1lct";
    // After "xn--" come the ASCII characters "-01", then a separating hyphen, then the encoded
    // letters "n9cy".
    QTest::newRow("a hyphen among them") << QString::fromUtf8("ПК-01") << id << "xn---01-n9cy";
    QTest::newRow("ASCII upper case beside them") << QString::fromUtf8("PCё") << id << "xn--pc-2nc";
    QTest::newRow("empty: the machine id") << "" << id << "0123456789ab";
    QTest::newRow("localhost: the machine id") << "localhost" << id << "0123456789ab";
    QTest::newRow("LOCALHOST.localdomain: the machine id")
        << "LOCALHOST.localdomain" << id << "0123456789ab";
    QTest::newRow("a leading dot leaves no name") << ".lab" << id << "0123456789ab";
    QTest::newRow("a short machine id is taken whole") << "" << QByteArray("abc\n") << "abc";
    // Lowered, with one underscore for each of the four characters "/../"; an id, unlike a host
    // name, is not put into Punycode.
    QTest::newRow("an odd machine id follows the rule")
        << "" << QByteArray("AB/../cd") << "ab____cd";
    QTest::newRow("neither a name nor an id") << "localhost" << QByteArray() << "localhost";
}

void MachineNameTest::fromHostName() {
    QFETCH(QString, host);
    QFETCH(QByteArray, machineId);
    QFETCH(QString, expected);
    QCOMPARE(MachineName::FromHostName(host, machineId), expected);
}

void MachineNameTest::thisMachineFollowsTheRule() {
    const QString name = MachineName::ThisMachine();
    QVERIFY(!name.isEmpty());
    static const QRegularExpression allowed(QStringLiteral("^[a-z0-9_-]+$"));
    QVERIFY2(allowed.match(name).hasMatch(), qPrintable(name));
}

// The hosts hold no ASCII capitals and no dots: FromHostName lowers the former and cuts at the
// latter, so such hosts could not be read back.
void MachineNameTest::namesOutsideTheAlphabetStayApartAndReadBack() {
    // Today's rule gave several of these one name ("__01", "pc_01_", "a_b_c_d").
    const QStringList hosts{
        QString::fromUtf8("ПК01"),
        QString::fromUtf8("КП01"),
        QStringLiteral("__01"),
        QStringLiteral("pc 01/"),
        QStringLiteral("pc_01_"),
        QStringLiteral("pc+01/"),
        QStringLiteral("a/b\\c:d"),
        QStringLiteral("a_b_c_d"),
        QString::fromUtf8("pc\U0001F600"),
        QString::fromUtf8("pc\U0001F601"),
        QString::fromUtf8("ПК 01"),
        QStringLiteral("xq--x"),
        QString(QChar(0x7F)) + QStringLiteral("\t-"),
        QString(63, QChar(u'Я')),                          // as long as a host name gets
        QString(64, QChar(u'z')) + QString::fromUtf8("ж"), // longer than any
    };
    // Unlike "$", "\z" does not match before a final newline, so a name ending in one fails.
    static const QRegularExpression alphabet(QStringLiteral("\\A[a-z0-9_-]+\\z"));
    QSet<QString> names;
    for (const QString& host : hosts) {
        const QString name = MachineName::FromHostName(host, "id");
        QVERIFY2(alphabet.match(name).hasMatch(), qPrintable(name));
        QVERIFY2(name.toUtf8().size() <= 255, qPrintable(name)); // a file name
        QVERIFY2(MachineName::HostNameOf(name) == host, qPrintable(name));
        names.insert(name);
    }
    // The set drops duplicates, so equal sizes mean no two hosts share a name.
    QCOMPARE(names.size(), hosts.size());
    // Malformed Punycode: the digit 0 is worth 26, which calls for a further digit, and none
    // follows.
    QCOMPARE(MachineName::HostNameOf(QStringLiteral("xn--0")), std::nullopt);
    // A space is outside the alphabet, so no encoded name can contain it.
    QCOMPARE(MachineName::HostNameOf(QStringLiteral("a b")), std::nullopt);
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(MachineNameTest)
#include "tst_machinename.moc"
