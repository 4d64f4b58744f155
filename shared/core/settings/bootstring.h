#pragma once
// Punycode (RFC 3492) and the same Bootstring method with every code point below 128
// allowed as a delta: a text of any characters written in a-z, 0-9 and '-' so that it
// can be read back. Machine names use it for host names outside their alphabet.

#include <QString>
#include <optional>

namespace Bootstring {

// Which characters are copied as they are (the basic ones) and where the deltas start:
// Punycode copies every ASCII character and starts at 128; the wide form copies only
// a machine name's characters but '-' and starts at 0, so that any character may be
// encoded.
enum class Form { Punycode, Wide };

// The encoded text: the basic characters in their order, then '-' if there were any,
// then the deltas in a-z and 0-9. Nothing for a form that cannot hold the text (an
// ASCII character other than a-z, 0-9, '-' and '_' in Punycode).
std::optional<QString> Encode(const QString& text, Form form);

// The text an encoding stood for, or nothing when it is none.
std::optional<QString> Decode(const QString& encoded, Form form);

} // namespace Bootstring
