#include "questionfilewriter.h"

#include "atomicfile.h"
#include "profiledocument.h"
#include "profilelines.h"
#include "questionfile.h"
#include "textcodec.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace QuestionFileWriter {

namespace {

using TextCodec::Encoding;

// Encodes the texts of one build and gathers what decides whether the encoding was the
// right one: whether every text fitted, and, for Windows-1251, whether any text's bytes
// would pass for UTF-8 text and so read back as other letters.
class Encoder {
public:
    explicit Encoder(Encoding encoding) : m_encoding(encoding), m_encoder(encoding) {}

    // Encodes into out, replacing what it held; a text that does not fit is noted.
    void operator()(QByteArray& out, QStringView text) {
        if (!m_encoder.encodeInto(out, text)) {
            m_fits = false;
            return;
        }
        if (m_encoding == Encoding::Windows1251 && !m_notUtf8 && !isAscii(out)) {
            m_nonAscii = true;
            m_notUtf8 = !TextCodec::isValidUtf8(out);
        }
    }

    bool fits() const { return m_fits; }
    // Whether the Windows-1251 bytes are what the file must hold: a reader takes a file
    // that is valid UTF-8 as UTF-8. All-ASCII bytes are the same in both encodings.
    bool windows1251Holds() const { return m_fits && (m_notUtf8 || !m_nonAscii); }

private:
    static bool isAscii(QByteArrayView bytes) {
        return std::all_of(bytes.begin(), bytes.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }

    Encoding m_encoding;
    TextCodec::Encoder m_encoder;
    bool m_fits = true;
    bool m_nonAscii = false;
    bool m_notUtf8 = false;
};

// Entry i of a list, or an empty text where the list is shorter, as QList::value gives,
// but without a copy of the text (whose reference count would change twice).
const QString& textAt(const QStringList& texts, qsizetype i) {
    static const QString none;
    return i < texts.size() ? texts[i] : none;
}

constexpr char slotKeys[4][2] = {"0", "1", "2", "3"};

// The file in the encoder's encoding, or nullopt as soon as a text does not fit it.
std::optional<QByteArray> build(const QuestionSet& set, Encoder& encode, Scramble scramble) {
    const qsizetype count = set.size();
    // A question whose name an earlier one has is written into that one's section,
    // replacing its values: each name gets the texts of its last question. For the first
    // question of each name, the last with that name; -1 for the others.
    QList<QByteArray> names(count);
    QList<qsizetype> lastWithName(count, -1);
    QHash<QByteArrayView, qsizetype> firstWithName; // views of names' entries
    firstWithName.reserve(count);
    // The texts of one question are encoded into the same buffers every time.
    QByteArray texts[5];
    qsizetype expectedSize = 0;
    for (qsizetype i = 0; i < count; ++i) {
        encode(texts[0], storedText(set.QuestionNames[i]));
        if (!encode.fits())
            return std::nullopt;
        names[i] = ProfileDocument::storedName(texts[0]);
        const qsizetype known = firstWithName.size();
        qsizetype& first = firstWithName[names[i]];
        if (firstWithName.size() != known)
            first = i;
        lastWithName[first] = i;
        // The lines' fixed parts, the texts at a byte a character, and the scrambled Ra.
        expectedSize += names[i].size() + 32;
        for (int slot = 0; slot < 4; ++slot)
            expectedSize += textAt(set.answers(slot), i).size();
        expectedSize += 2 * textAt(set.RightAnswers, i).size();
    }

    QByteArray out;
    out.reserve(expectedSize);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype last = lastWithName[i];
        if (last < 0)
            continue;
        for (int slot = 0; slot < 4; ++slot)
            encode(texts[slot], storedText(textAt(set.answers(slot), last)));
        // The right answer is scrambled whole: the NUL rule meets its stored form.
        encode(texts[4], textAt(set.RightAnswers, last));
        if (!encode.fits())
            return std::nullopt;
        ProfileDocument::appendHeaderLine(out, names[i]);
        for (int slot = 0; slot < 4; ++slot)
            ProfileDocument::appendKeyLine(out, slotKeys[slot], texts[slot]);
        ProfileDocument::appendKeyLine(out, "Ra", ProfileLines::beforeNul(scramble(texts[4])));
    }
    return out;
}

} // namespace

QStringView storedText(const QString& text) {
    return ProfileLines::beforeNul(text);
}

QByteArray fileBytes(const QuestionSet& set, Scramble scramble) {
    Encoder windows1251(Encoding::Windows1251);
    if (std::optional<QByteArray> bytes = build(set, windows1251, scramble);
        bytes && windows1251.windows1251Holds())
        return *std::move(bytes);
    Encoder utf8(Encoding::Utf8);
    return *build(set, utf8, scramble);
}

} // namespace QuestionFileWriter

FileError WriteQuestionFile(const QString& path, const QuestionSet& set) {
    if (set.size() == 0)
        return RemoveFileDurably(path);
    return WriteFileAtomically(path, QuestionFileWriter::fileBytes(set));
}

QString QuestionSectionName(const QString& text) {
    // Line breaks and blanks are ASCII and mean the same in both encodings, and UTF-8
    // holds every text: its bytes give the name whichever encoding the file gets.
    using TextCodec::Encoding;
    const QByteArray stored = ProfileDocument::storedName(
        TextCodec::encode(QuestionFileWriter::storedText(text).toString(), Encoding::Utf8));
    return TextCodec::decode(stored, Encoding::Utf8);
}
