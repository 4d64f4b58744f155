// The name "%h" stands for in the results log's path: one per machine of a lab, safe
// as a file name, with the machine id where nobody named the machine.

#include "machinename.h"

#include <QRegularExpression>
#include <QTest>

class MachineNameTest : public QObject {
    Q_OBJECT

private slots:
    void fromHostName_data();
    void fromHostName();
    void thisMachineFollowsTheRule();
};

void MachineNameTest::fromHostName_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("machineId");
    QTest::addColumn<QString>("expected");
    const QByteArray id = "0123456789abcdef0123456789abcdef\n";
    QTest::newRow("a short name") << "pc01" << id << "pc01";
    QTest::newRow("a full name: the part before the first dot")
        << "pc01.lab.school.example" << id << "pc01";
    QTest::newRow("upper case") << "PC-Lab_07" << id << "pc-lab_07";
    QTest::newRow("odd characters") << "pc 01/../x" << id << "pc_01_";
    QTest::newRow("slashes, backslashes and colons") << "a/b\\c:d" << id << "a_b_c_d";
    QTest::newRow("non-ASCII letters") << QString::fromUtf8("ПК01") << id << "__01";
    QTest::newRow("a character beyond the BMP counts once")
        << QString::fromUtf8("pc\U0001F600") << id << "pc_";
    QTest::newRow("empty: the machine id") << "" << id << "0123456789ab";
    QTest::newRow("localhost: the machine id") << "localhost" << id << "0123456789ab";
    QTest::newRow("LOCALHOST.localdomain: the machine id")
        << "LOCALHOST.localdomain" << id << "0123456789ab";
    QTest::newRow("a leading dot leaves no name") << ".lab" << id << "0123456789ab";
    QTest::newRow("a short machine id is taken whole") << "" << QByteArray("abc\n") << "abc";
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

QTEST_GUILESS_MAIN(MachineNameTest)
#include "tst_machinename.moc"
