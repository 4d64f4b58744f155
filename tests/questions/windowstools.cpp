#include "windowstools.h"

#include "referenceprofile.h"

#include <QStringDecoder>
#include <cmath>

namespace WindowsTools {

namespace {

// Decrypt as described: the key is the first half (rounded, halves to even) of the
// stored form, the cipher the characters from its middle on, each XORed with the key's
// character at the same position.
QByteArray decrypt(const QByteArray& stored) {
    const auto size = double(stored.size());
    const auto half = qsizetype(std::nearbyint(size / 2));
    const QByteArray key = stored.first(half);
    const QByteArray cipher = stored.mid(qsizetype(std::nearbyint(size / 2 + 1)) - 1, half);
    QByteArray plain;
    for (qsizetype i = 0; i < cipher.size() && !key.isEmpty(); ++i)
        plain += char(cipher[i] ^ key[i % key.size()]);
    return plain;
}

} // namespace

TestProgramOpen OpenInTestProgram(const QByteArray& bytes) {
    const ReferenceProfile profile(bytes);
    auto decode = QStringDecoder("windows-1251");
    const auto read = [&](const QByteArray& section, const QByteArray& key) {
        return profile.value(section, key).value_or(QByteArray());
    };
    TestProgramOpen open;
    for (const QByteArray& name : profile.sectionNames()) {
        ShownQuestion question;
        question.text = decode(name);
        for (int slot = 0; slot < 4; ++slot)
            question.answers.append(decode(read(name, QByteArray::number(slot))));
        const QByteArray right = decrypt(read(name, "Ra"));
        if (right.size() != 1 || right[0] < '0' || right[0] > '3') {
            open.outcome = TestProgramOpen::Outcome::Refused;
            open.questions.clear();
            return open;
        }
        question.right = right[0] - '0';
        open.questions.append(question);
    }
    open.outcome = open.questions.isEmpty() ? TestProgramOpen::Outcome::Empty
                                            : TestProgramOpen::Outcome::Opened;
    return open;
}

} // namespace WindowsTools
