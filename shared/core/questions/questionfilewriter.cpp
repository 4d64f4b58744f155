#include "questionfilewriter.h"

#include "atomicfile.h"
#include "profiledocument.h"
#include "profilelines.h"
#include "questionfile.h"
#include "questionfileformat.h"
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

    // Appends the part of text the file keeps (up to a NUL) to out; false, with out as
    // it was, when it does not fit. Texts rarely hold a NUL: the whole text is encoded
    // first and its bytes looked at, and only a text that holds one is encoded again.
    bool append(QByteArray& out, QStringView text) {
        const qsizetype start = out.size();
        if (m_encoder.appendTo(out, text) && !QByteArrayView(out).sliced(start).contains('\0')) {
            note(QByteArrayView(out).sliced(start));
            return true;
        }
        out.truncate(start);
        if (!m_encoder.appendTo(out, ProfileLines::beforeNul(text))) {
            m_fits = false;
            return false;
        }
        note(QByteArrayView(out).sliced(start));
        return true;
    }
    // Encodes the whole text into out, replacing what it held.
    bool encodeWhole(QByteArray& out, QStringView text) {
        if (!m_encoder.encodeInto(out, text)) {
            m_fits = false;
            return false;
        }
        note(out);
        return true;
    }

    // Whether the Windows-1251 bytes are what the file must hold: a reader takes a file
    // that is valid UTF-8 as UTF-8. All-ASCII bytes are the same in both encodings.
    bool windows1251Holds() const { return m_fits && (m_notUtf8 || !m_nonAscii); }

private:
    static bool isAscii(QByteArrayView bytes) {
        return std::all_of(bytes.begin(), bytes.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    void note(QByteArrayView bytes) {
        if (m_encoding == Encoding::Windows1251 && !m_notUtf8 && !isAscii(bytes)) {
            m_nonAscii = true;
            m_notUtf8 = TextCodec::encodingOf(bytes) == Encoding::Windows1251;
        }
    }

    Encoding m_encoding;
    TextCodec::Encoder m_encoder;
    bool m_fits = true;
    bool m_nonAscii = false;
    bool m_notUtf8 = false;
};

// Answer slot of a question, or an empty text past its answers, without a copy of the
// text (whose reference count would change twice).
const QString& answerAt(const Question& question, int slot) {
    static const QString none;
    return slot < question.answers.size() ? question.answers[slot] : none;
}

constexpr char slotKeys[GreatestAnswers][2] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The file in the encoder's encoding, or nullopt as soon as a text does not fit it.
std::optional<QByteArray> build(const QList<Question>& questions, Encoder& encode,
                                Scramble scramble) {
    const qsizetype count = questions.size();
    // Every name as the file holds it, back to back in one buffer: where each lies.
    QByteArray nameBytes;
    QList<std::pair<qsizetype, qsizetype>> nameAt(count);
    qsizetype expectedSize = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype start = nameBytes.size();
        if (!encode.append(nameBytes, questions[i].text))
            return std::nullopt;
        ProfileDocument::storeNameInPlace(nameBytes, start);
        nameAt[i] = {start, nameBytes.size() - start};
        // The lines' fixed parts, the texts at a byte a character, and the scrambled Ra.
        expectedSize += nameAt[i].second + 32;
        for (const QString& answer : questions[i].answers)
            expectedSize += answer.size() + 4;
        expectedSize += 2;
    }
    const auto nameOf = [&](qsizetype i) {
        return QByteArrayView(nameBytes).sliced(nameAt[i].first, nameAt[i].second);
    };
    // A question whose name an earlier one has is written into that one's section,
    // replacing its values: each name gets the texts of its last question. For the first
    // question of each name, the last with that name; -1 for the others.
    QList<qsizetype> lastWithName(count, -1);
    QHash<QByteArrayView, qsizetype> firstWithName; // views of nameBytes
    firstWithName.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype known = firstWithName.size();
        qsizetype& first = firstWithName[nameOf(i)];
        if (firstWithName.size() != known)
            first = i;
        lastWithName[first] = i;
    }

    // The answers are encoded straight into the file's buffer.
    QByteArray out;
    out.reserve(expectedSize);
    if (!WindowsToolsHold(questions)) {
        QByteArray marker;
        if (!encode.append(marker, QString::fromUtf8(FormatMarkerSection)))
            return std::nullopt;
        ProfileDocument::appendHeaderLine(out, marker);
        ProfileDocument::appendKeyLine(out, FormatMarkerKey,
                                       QByteArray::number(QuestionFileFormat));
    }
    QByteArray right;
    RightAnswerDigits digits;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype last = lastWithName[i];
        if (last < 0)
            continue;
        ProfileDocument::appendHeaderLine(out, nameOf(i));
        const Question& question = questions[last];
        const int answers = std::min(int(question.answers.size()), GreatestAnswers);
        for (int slot = 0; slot < answers; ++slot) {
            const QString& answer = answerAt(question, slot);
            if (!ProfileDocument::appendKeyLineWith(
                    out, slotKeys[slot], [&](QByteArray& to) { return encode.append(to, answer); }))
                return std::nullopt;
        }
        // The right answer is scrambled whole: the NUL rule meets its stored form.
        if (!encode.encodeWhole(right, StoredRightAnswer(question, digits)))
            return std::nullopt;
        ProfileDocument::appendKeyLine(out, "Ra", ProfileLines::beforeNul(scramble(right)));
        if (question.fixed)
            ProfileDocument::appendKeyLine(out, "Fixed", "1");
    }
    return out;
}

} // namespace

bool WindowsToolsHold(const QList<Question>& questions) {
    return std::all_of(questions.cbegin(), questions.cend(),
                       [](const Question& q) { return q.windowsToolsShape(); });
}

bool NamedAsMarker(const QString& text) {
    static const QString marker = QString::fromUtf8(FormatMarkerSection);
    // A section name is the text with its edges trimmed of blanks and controls, line
    // breaks folded and what follows a NUL cut: it starts where the text's first
    // character above a blank is, if anywhere. Nearly every text is told by that
    // character alone, at no allocation.
    const auto first =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > u' '; });
    return first != text.cend() && *first == marker.front() && QuestionSectionName(text) == marker;
}

qsizetype QuestionNamedAsMarker(const QList<Question>& questions) {
    const auto named = std::find_if(questions.cbegin(), questions.cend(),
                                    [](const Question& q) { return NamedAsMarker(q.text); });
    return named == questions.cend() ? -1 : qsizetype(named - questions.cbegin());
}

QStringView storedText(const QString& text) {
    return ProfileLines::beforeNul(text);
}

QByteArray fileBytes(const QList<Question>& questions, Scramble scramble) {
    Encoder windows1251(Encoding::Windows1251);
    if (std::optional<QByteArray> bytes = build(questions, windows1251, scramble);
        bytes && windows1251.windows1251Holds())
        return *std::move(bytes);
    Encoder utf8(Encoding::Utf8);
    return *build(questions, utf8, scramble);
}

} // namespace QuestionFileWriter

FileError WriteQuestionFile(const QString& path, const QList<Question>& questions) {
    if (questions.isEmpty())
        return RemoveFileDurably(path);
    if (const qsizetype named = QuestionFileWriter::QuestionNamedAsMarker(questions); named >= 0)
        return {FileError::Kind::MarkerQuestion, path, questions[named].text};
    return WriteFileAtomically(path, QuestionFileWriter::fileBytes(questions));
}

QString QuestionSectionName(const QString& text) {
    // Line breaks and blanks are ASCII and mean the same in both encodings, and UTF-8
    // holds every text: its bytes give the name whichever encoding the file gets.
    using TextCodec::Encoding;
    const QByteArray stored = ProfileDocument::storedName(
        TextCodec::encode(QuestionFileWriter::storedText(text).toString(), Encoding::Utf8));
    return TextCodec::decode(stored, Encoding::Utf8);
}
