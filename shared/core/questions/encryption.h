#pragma once
// Scrambling of the right answers stored in question files: a character-wise XOR with
// a random key of lowercase letters, stored in front of the scrambled text.

#include <QByteArray>

namespace Encryption {

QByteArray Encrypt(const QByteArray& text);
QByteArray Decrypt(const QByteArray& stored);

} // namespace Encryption
