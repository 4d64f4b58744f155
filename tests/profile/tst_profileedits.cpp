// The profile document against the reference profile: sequences of edits drawn at
// random, on files with repeated headers, repeated and mixed-case keys, quotes, blanks
// and every line end, must read, report and write the same after every step.

#include "profileeditsequence.h"
#include "testfiles.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class RandomChoices : public EditChoices {
public:
    explicit RandomChoices(quint32 seed) : m_random(seed) {}
    bool exhausted() override { return false; }
    int pick(int count) override { return int(m_random.bounded(quint32(count))); }
    QByteArray bytes(int maxLength) override {
        // Mostly the bytes the file rules care about, so that they meet often.
        static const QByteArray special = "[]=;\"' \t\r\n\x0B\x0C\x1A\0aAkK0"_ba;
        QByteArray out(int(m_random.bounded(quint32(maxLength + 1))), '\0');
        for (char& c : out)
            c = m_random.bounded(4) == 0
                    ? char(m_random.bounded(256))
                    : special[qsizetype(m_random.bounded(quint32(special.size())))];
        return out;
    }

private:
    QRandomGenerator m_random;
};

} // namespace

class ProfileEditsTest : public QObject {
    Q_OBJECT

private slots:
    void editSequencesAgreeWithTheReference_data();
    void editSequencesAgreeWithTheReference();
};

void ProfileEditsTest::editSequencesAgreeWithTheReference_data() {
    QTest::addColumn<QByteArray>("initial");

    QTest::newRow("missing or empty file") << QByteArray();
    QTest::newRow("repeated headers") << "[a]\r\nk=1\r\n[b]\r\n[a]\r\nk=2\r\nj=3\r\n[a]\r\n"_ba;
    QTest::newRow("repeated and mixed-case keys")
        << "[a]\r\nK=1\r\nk=2\r\n Ra = \"x\" \r\nRA=y\r\nbare\r\n; c\r\n\r\n"_ba;
    QTest::newRow("no final line break, lines before any header") << "top=1\n[a]\rk='v'"_ba;
    QTest::newRow("blanks, NUL and byte-order mark")
        << "\xEF\xBB\xBF\x0B[a]\x1A\r\nk\x0C=\x1Av\r\nn\0m=1\r\n[b\0c]\r\n"_ba;
    const QDir data(QStringLiteral(QVA_TEST_DATA));
    for (const QString& name : data.entryList(QDir::Files))
        QTest::newRow(qPrintable(name)) << TestFiles::readBytes(data.filePath(name));
}

void ProfileEditsTest::editSequencesAgreeWithTheReference() {
    QFETCH(QByteArray, initial);
    for (quint32 seed = 1; seed <= 50; ++seed) {
        RandomChoices choices(seed);
        const QString difference = runEditSequence(initial, choices, 30);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, %2").arg(seed).arg(difference)));
    }
}

QTEST_APPLESS_MAIN(ProfileEditsTest)
#include "tst_profileedits.moc"
