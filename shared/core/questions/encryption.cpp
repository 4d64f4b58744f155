#include "encryption.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace Encryption {

namespace {

// Key position paired with text position i (both from 1): i mod key length, where 0
// stands for the key's last character.
qsizetype keyPosition(qsizetype i, qsizetype keyLength) {
    const qsizetype k = i % keyLength;
    return k == 0 ? keyLength : k;
}

// Writes text XOR key, character by character, to out.
void combine(QByteArrayView text, QByteArrayView key, char* out) {
    for (qsizetype i = 1; i <= text.size(); ++i) {
        const qsizetype k = keyPosition(i, key.size());
        out[i - 1] =
            char(static_cast<unsigned char>(text[i - 1]) ^ static_cast<unsigned char>(key[k - 1]));
    }
}

// Halves round to even, as the stored forms written by the original tools expect.
qsizetype roundHalfEven(double x) {
    return static_cast<qsizetype>(std::nearbyint(x));
}

} // namespace

QByteArray Encrypt(const QByteArray& text) {
    // Every call draws its key afresh from the system's random source, so two saves of
    // the same answer draw independent keys (a generator seeded from the clock would
    // repeat itself for calls within one tick of the clock).
    QRandomGenerator* const random = QRandomGenerator::global();
    const qsizetype length = text.size();
    QByteArray stored(2 * length, Qt::Uninitialized); // the key, then the cipher
    char* key = stored.data();
    for (qsizetype i = 0; i < length; ++i)
        key[i] = char('a' + random->bounded(26));
    combine(text, QByteArrayView(key, length), key + length);
    return stored;
}

QByteArray Decrypt(const QByteArray& stored) {
    const double half = stored.size() / 2.0;
    const qsizetype keyLength = roundHalfEven(half);
    const qsizetype cipherStart = roundHalfEven(half + 1) - 1; // from 0
    if (keyLength == 0 || cipherStart >= stored.size())
        return {};
    const QByteArrayView key = QByteArrayView(stored).first(keyLength);
    const QByteArrayView cipher = QByteArrayView(stored).sliced(
        cipherStart, std::min(keyLength, stored.size() - cipherStart));
    QByteArray out(cipher.size(), Qt::Uninitialized);
    combine(cipher, key, out.data());
    return out;
}

} // namespace Encryption
