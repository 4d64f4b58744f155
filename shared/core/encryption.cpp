#include "encryption.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>

namespace Encryption {

namespace {

// Key position paired with text position i (both from 1): i mod key length, where 0
// stands for the key's last character.
qsizetype keyPosition(qsizetype i, qsizetype keyLength) {
    const qsizetype k = i % keyLength;
    return k == 0 ? keyLength : k;
}

QByteArray combine(const QByteArray& text, const QByteArray& key) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 1; i <= text.size(); ++i) {
        const qsizetype k = keyPosition(i, key.size());
        out[i - 1] =
            char(static_cast<unsigned char>(text[i - 1]) ^ static_cast<unsigned char>(key[k - 1]));
    }
    return out;
}

// Halves round to even, as the stored forms written by the original tools expect.
qsizetype roundHalfEven(double x) {
    return static_cast<qsizetype>(std::nearbyint(x));
}

} // namespace

QByteArray Encrypt(const QByteArray& text) {
    // Reseeded on every call: two saves of the same answer draw independent keys.
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32)};
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> letter('a', 'z');

    QByteArray key(text.size(), Qt::Uninitialized);
    for (char& c : key)
        c = char(letter(generator));
    return key + combine(text, key);
}

QByteArray Decrypt(const QByteArray& stored) {
    const double half = stored.size() / 2.0;
    const qsizetype keyLength = roundHalfEven(half);
    const qsizetype cipherStart = roundHalfEven(half + 1); // counted from 1
    const QByteArray key = stored.left(keyLength);
    const QByteArray cipher = stored.mid(cipherStart - 1, keyLength);
    if (cipher.isEmpty())
        return {};
    return combine(cipher, key);
}

} // namespace Encryption
