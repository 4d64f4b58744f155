/*
 * Checks the conversion between QString and bytes in UTF-8 and Windows-1251. A strict UTF-8
 * validity check gets hand-made byte strings, while decode and encode are tried as inverses on a
 * real file, on all 256 byte values and on chosen texts. The choice of encoding for a list of
 * texts is compared with the expected one, and a single Encoder is driven through a text that
 * fails and then through texts that fit. Slots ending in _data fill the rows that the slot of the
 * same name fetches by column name, so the names in both must agree. The tests share no state.
 */
#include "textcodec.h"

#include <QFile>
#include <QTest>

using TextCodec::Encoding;
using namespace Qt::StringLiterals;

// Qt Test finds the tests through the private slots, so a function not declared there does not
// run.
class TestTextCodec : public QObject {
    Q_OBJECT

private slots:
    void utf8Validity_data();
    void utf8Validity();
    void windowsToolsFileDecodesAsWindows1251();
    void everyWindows1251ByteRoundTrips();
    void textRoundTrips_data();
    void textRoundTrips();
    void chooseEncoding_data();
    void chooseEncoding();
    void oneEncoderGoesOnAfterATextThatDoesNotFit();
};

void TestTextCodec::utf8Validity_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << QByteArray() << true;
    // The explicit length keeps the NUL and the b: built from the pointer alone, the array would
    // end after the a.
    QTest::newRow("ascii with NUL") << QByteArray("a\0b", 3) << true;
    QTest::newRow("two bytes") << QByteArray("\xd0\x96") << true;
    QTest::newRow("three bytes") << QByteArray("\xe2\x82\xac") << true;
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << true;
    // F4 8F BF BF is U+10FFFF, the last code point there is; the row "above U+10FFFF" is one step
    // further, F4 90 80 80 for 0x110000.
    QTest::newRow("highest code point") << QByteArray("\xf4\x8f\xbf\xbf") << true;
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf[q]") << true;
    // The overlong rows spell a code point in more bytes than it needs: C0 80 is 0, E0 80 AF is
    // 0x2F, and F0 8F BF BF is 0xFFFF, which fits in three bytes.
    QTest::newRow("overlong two") << QByteArray("\xc0\x80") << false;
    QTest::newRow("overlong three") << QByteArray("\xe0\x80\xaf") << false;
    QTest::newRow("overlong four") << QByteArray("\xf0\x8f\xbf\xbf") << false;
    // ED A0 80 works out to 0xD800, the first surrogate, which UTF-8 may not hold.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("lead F5") << QByteArray("\xf5\x80\x80\x80") << false;
    QTest::newRow("lone continuation") << QByteArray("a\x80") << false;
    QTest::newRow("cut short at the end") << QByteArray("ok\xe2\x82") << false;
    // E2 announces three bytes, but '=' stands where the third should be.
    QTest::newRow("cut short by ascii") << QByteArray("\xe2\x82=") << false;
    // CC opens a two-byte sequence and EE is no continuation byte, so Cyrillic words like this one
    // give Windows-1251 away.
    QTest::newRow("windows-1251 text") << QByteArray("\xcc\xee\xf1\xea\xe2\xe0") << false;
}

void TestTextCodec::utf8Validity() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(TextCodec::isValidUtf8(bytes), valid);
}

void TestTextCodec::windowsToolsFileDecodesAsWindows1251() {
    QFile file(QStringLiteral(QVA_TEST_DATA "/windows-tools-cp1251.qva"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file must fail as UTF-8, or it would not show that the two encodings can be told apart.
    QVERIFY(!TextCodec::isValidUtf8(bytes));
    const QString text = TextCodec::decode(bytes, Encoding::Windows1251);
    QVERIFY(text.contains(u"[Столица России?]\r\n0=Москва\r\n"));
    QCOMPARE(TextCodec::encode(text, Encoding::Windows1251), bytes);
}

// A file from the Windows tools must survive opening and saving byte for byte,
// including the code points Windows-1251 leaves unassigned (0x98).
void TestTextCodec::everyWindows1251ByteRoundTrips() {
    QByteArray all;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int c = 0; c < 256; ++c)
        all += char(c);
    const QString text = TextCodec::decode(all, Encoding::Windows1251);
    // One character for each byte: none dropped, none merged. A replacement character for 0x98
    // would still pass here, and only the comparison after it would catch the loss.
    QCOMPARE(text.size(), 256);
    QCOMPARE(TextCodec::encode(text, Encoding::Windows1251), all);
}

void TestTextCodec::textRoundTrips_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("cyrillic in windows-1251")
        << u"Ёж и щука"_s << Encoding::Windows1251 << QByteArray("\xa8\xe6 \xe8 \xf9\xf3\xea\xe0");
    QTest::newRow("cyrillic in utf-8")
        << u"Ёж"_s << Encoding::Utf8 << QByteArray("\xd0\x81\xd0\xb6");
    QTest::newRow("leading U+FEFF in a value is text, not a mark")
        << u"\uFEFFx"_s << Encoding::Utf8 << QByteArray("\xef\xbb\xbfx");
    QTest::newRow("no mark written") << u"a"_s << Encoding::Utf8 << QByteArray("a");
}

void TestTextCodec::textRoundTrips() {
    QFETCH(QString, text);
    QFETCH(Encoding, encoding);
    QFETCH(QByteArray, bytes);
    // Both directions are compared with fixed values, since a mistake made alike in encode and
    // decode would cancel out in a plain round trip.
    QCOMPARE(TextCodec::encode(text, encoding), bytes);
    QCOMPARE(TextCodec::decode(bytes, encoding), text);
}

// The rows expect Windows-1251 only where every text fits it and at least one text's bytes are not
// valid UTF-8; otherwise a reader could not tell the encoding from the bytes.
void TestTextCodec::chooseEncoding_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<Encoding>("expected");
    QTest::newRow("nothing") << QStringList() << Encoding::Utf8;
    QTest::newRow("ascii only: the same bytes either way")
        << QStringList{u"2+2=?"_s, u"4"_s} << Encoding::Utf8;
    QTest::newRow("cyrillic") << QStringList{u"2+2=?"_s, u"Столица России?"_s}
                              << Encoding::Windows1251;
    QTest::newRow("one text outside windows-1251")
        << QStringList{u"Москва"_s, u"東京"_s} << Encoding::Utf8;
    // The euro sign is the single byte 88 there, a lone continuation byte to UTF-8.
    QTest::newRow("euro sign fits windows-1251") << QStringList{u"5 €"_s} << Encoding::Windows1251;
    // "ВЁ" is C2 A8 in Windows-1251, which UTF-8 reads as "¨".
    QTest::newRow("windows-1251 bytes that are also utf-8")
        << QStringList{u"ВЁ"_s, u"Р«"_s} << Encoding::Utf8;
    QTest::newRow("such bytes beside others that are not")
        << QStringList{u"ВЁ"_s, u"Москва"_s} << Encoding::Windows1251;
}

void TestTextCodec::chooseEncoding() {
    QFETCH(QStringList, texts);
    QFETCH(Encoding, expected);
    QCOMPARE(TextCodec::chooseEncoding(texts), expected);
}

// Qt's converter for Windows-1251 keeps counting a text's unconvertible characters into
// the next texts unless it is made anew: every later text would then seem not to fit.
void TestTextCodec::oneEncoderGoesOnAfterATextThatDoesNotFit() {
    TextCodec::Encoder encoder(Encoding::Windows1251);
    QByteArray bytes = "kept";
    // A text that does not fit must leave the array as it was, with no half-written characters.
    QVERIFY(!encoder.appendTo(bytes, u"東京"));
    QCOMPARE(bytes, "kept"_ba);
    // This encoder has just failed, and must still take a text that fits. encodeInto replaces the
    // array's content, so "kept" is gone, while appendTo below adds to it.
    QVERIFY(encoder.encodeInto(bytes, u"Москва"));
    QCOMPARE(bytes, "\xcc\xee\xf1\xea\xe2\xe0"_ba);
    QVERIFY(encoder.appendTo(bytes, u" и Тверь"));
    QCOMPARE(TextCodec::decode(bytes, Encoding::Windows1251), u"Москва и Тверь"_s);
    // Each character without a byte becomes '?', and only that one.
    QCOMPARE(TextCodec::encode(u"а東б京"_s, Encoding::Windows1251), "\xe0?\xe1?"_ba);
}

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
