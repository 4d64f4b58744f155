#include "encryption.h"

#include <QTest>

using Encryption::Decrypt;
using Encryption::Encrypt;

namespace {
QByteArray bytes(std::initializer_list<int> codes) {
    QByteArray out;
    for (int c : codes)
        out += char(c);
    return out;
}
} // namespace

class TestEncryption : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void scrambledDigitsArePrintable();
    void decryptOfUnevenLengths_data();
    void decryptOfUnevenLengths();
    void everySaveDrawsANewKey();
};

void TestEncryption::roundTrip_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    for (char digit = '0'; digit <= '9'; ++digit)
        QTest::newRow(QByteArray("digit ") + digit) << QByteArray(1, digit);
    QTest::newRow("several characters") << QByteArray("2+2=4, \xc2\xee\xef\xf0\xee\xf1");
    QTest::newRow("every byte") << [] {
        QByteArray all;
        for (int c = 0; c < 256; ++c)
            all += char(c);
        return all;
    }();
}

void TestEncryption::roundTrip() {
    QFETCH(QByteArray, text);
    const QByteArray stored = Encrypt(text);
    QCOMPARE(stored.size(), 2 * text.size());
    for (char c : stored.left(text.size()))
        QVERIFY2(c >= 'a' && c <= 'z', stored.toHex().constData());
    QCOMPARE(Decrypt(stored), text);
}

// A scrambled right answer must never hold a NUL, a line break or a blank, whatever
// key letter is drawn: every letter XOR every slot digit lands in '@'..'_'.
void TestEncryption::scrambledDigitsArePrintable() {
    for (char digit = '0'; digit <= '3'; ++digit) {
        for (int i = 0; i < 200; ++i) {
            const QByteArray stored = Encrypt(QByteArray(1, digit));
            QVERIFY(stored[1] >= '@' && stored[1] <= '_');
        }
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            const char scrambled = char(letter ^ digit);
            QVERIFY(scrambled >= '@' && scrambled <= '_');
            QCOMPARE(Decrypt(bytes({letter, scrambled})), QByteArray(1, digit));
        }
    }
}

void TestEncryption::decryptOfUnevenLengths_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("expected");
    // Key: the first round(M/2) characters; cipher: up to as many from round(M/2 + 1),
    // halves to even.
    QTest::newRow("one character: no key, nothing out") << QByteArray("a") << QByteArray();
    QTest::newRow("three: key 1-2, cipher 2-3")
        << QByteArray("ab\x03") << bytes({'b' ^ 'a', '\x03' ^ 'b'});
    QTest::newRow("five: key 1-2, cipher 4-5, the third ignored")
        << QByteArray("abZ\x01\x02") << bytes({0x01 ^ 'a', 0x02 ^ 'b'});
    QTest::newRow("seven: key 1-4, cipher 4-7")
        << QByteArray("abcd\x01\x02\x03") << bytes({'d' ^ 'a', 0x01 ^ 'b', 0x02 ^ 'c', 0x03 ^ 'd'});
}

void TestEncryption::decryptOfUnevenLengths() {
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, expected);
    QCOMPARE(Decrypt(stored), expected);
}

void TestEncryption::everySaveDrawsANewKey() {
    // A 26-letter key of 40 characters repeating across 20 calls is out of reach of
    // chance; it would mean the generator is not reseeded or not random at all.
    const QByteArray text(40, '1');
    QSet<QByteArray> keys;
    QSet<char> letters;
    for (int i = 0; i < 20; ++i) {
        const QByteArray stored = Encrypt(text);
        keys.insert(stored.left(text.size()));
        for (char c : stored.left(text.size()))
            letters.insert(c);
    }
    QCOMPARE(keys.size(), 20);
    QCOMPARE(letters.size(), 26); // 800 draws: every letter turns up
}

QTEST_GUILESS_MAIN(TestEncryption)
#include "tst_encryption.moc"
