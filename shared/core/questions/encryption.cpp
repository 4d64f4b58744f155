#include "encryption.h"

#include <algorithm>
#include <array>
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

// SplitMix64: a generator that is cheap to seed (a save seeds one per question) and
// whose output scatters seeds that differ in a few low bits, as clock readings do.
class ClockSeeded {
public:
    using result_type = std::uint64_t;
    explicit ClockSeeded(std::uint64_t seed) : m_state(seed) {}
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type(0); }
    result_type operator()() {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_state;
};

} // namespace

QByteArray Encrypt(const QByteArray& text) {
    // Reseeded on every call: two saves of the same answer draw independent keys.
    ClockSeeded generator(
        std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> letter('a', 'z');

    const qsizetype length = text.size();
    QByteArray stored(2 * length, Qt::Uninitialized); // the key, then the cipher
    char* key = stored.data();
    for (qsizetype i = 0; i < length; ++i)
        key[i] = char(letter(generator));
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
    if (cipher.size() == 1) {
        // A right answer is one character: its bytes are shared from a table instead
        // of being allocated per question.
        static const std::array<QByteArray, 256> single = [] {
            std::array<QByteArray, 256> texts;
            for (std::size_t byte = 0; byte < texts.size(); ++byte)
                texts[byte] = QByteArray(1, char(byte));
            return texts;
        }();
        return single[static_cast<unsigned char>(cipher[0]) ^ static_cast<unsigned char>(key[0])];
    }
    QByteArray out(cipher.size(), Qt::Uninitialized);
    combine(cipher, key, out.data());
    return out;
}

} // namespace Encryption
