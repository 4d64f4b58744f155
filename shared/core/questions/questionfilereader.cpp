// Reading a question file in one pass over its lines, given by the scanner the profile
// document parses with (ProfileLines): every question's keys straight from the lines,
// each text decoded once into the set. The results are those of reading key by key
// through mdINIAdv in every case (the tests keep that reading to compare).

#include "detailsline.h"
#include "encryption.h"
#include "profilelines.h"
#include "questionfile.h"
#include "questionfileformat.h"
#include "regularfile.h"
#include "textcodec.h"

#include <QHash>
#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

namespace {

// A million questions take about 150 MB; a larger file is not a question file, and
// reading it could take all the memory there is.
constexpr qint64 largestQuestionFile = qint64(256) << 20;

// Keys 0-9 are the answers of slots 0-9 (a file of the first format has only 0-3);
// Ra is the scrambled right answer; Fixed=1 keeps the answers in place when a test
// shuffles them (the Windows tools never read it).
constexpr int rightKey = GreatestAnswers;
constexpr int fixedKey = GreatestAnswers + 1;
constexpr int questionKeyCount = GreatestAnswers + 2;

// Which of those keys a line's key is, or -1. A digit has no letter case, so a key of
// one character is a slot's or none; every key line of a file comes by here, and
// nearly all of them are answers.
int questionKeyOf(QByteArrayView key) {
    if (key.size() == 1)
        return key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : -1;
    if (ProfileLines::keysEqual(key, "Ra"))
        return rightKey;
    if (ProfileLines::keysEqual(key, "Fixed"))
        return fixedKey;
    return -1;
}
static_assert(GreatestAnswers == 10, "one key a slot, the digits 0-9");

// Builds the questions while the scanner gives the file's lines once: each text a read
// of the file reaches is decoded once, when its section ends.
//
// The questions are what the key-by-key reading gives: the list of section names, and
// for each name the first line of each key in the section reads of that name reach. A
// name the file repeats therefore shares the texts of its first section instead of
// holding them again, so that one long value under many repeated headers stays one
// value. A header holding a NUL lists the names on either side of it; such a name may
// be a section further on, so those questions are filled in at the end.
class QuestionsBuilder {
public:
    explicit QuestionsBuilder(TextCodec::Encoding encoding) : m_decode(encoding) {}

    // The file's format, known once its marker section (if any) has gone by: the first
    // format holds four answers and one right answer a question, as the Windows tools do.
    void setFormat(int format) { m_format = format; }
    // A section that is no question: the marker.
    void skipSection() {
        endSection();
        m_questionOfSection.append(-1);
    }

    void header(const ProfileLines::Scanner::Event& event) {
        endSection();
        const QByteArrayView name = event.parts.name;
        m_questionOfSection.append(-1);
        if (name.contains('\0')) {
            for (const QByteArrayView listed : ProfileLines::Scanner::listedNames(name))
                addLookedUp(listed);
        } else if (!event.isReached()) {
            const qsizetype first = m_questionOfSection.at(event.reachedSection);
            m_questions.append(m_questions.at(first));
        } else {
            m_questionOfSection.last() = m_questions.size();
            m_name = name;
            m_collecting = true;
        }
    }

    // A key line of the current section: the first line of each question key is kept.
    void keyLine(QByteArrayView key, QByteArrayView value) {
        if (!m_collecting)
            return;
        if (const int k = questionKeyOf(key); k >= 0 && !m_values[k])
            m_values[k] = value;
    }

    QList<Question> finish(const ProfileLines::Scanner& scanner) {
        endSection();
        if (scanner.listsNoSection())
            return {};
        for (const auto& [question, name] : m_lookups) {
            const qsizetype section = scanner.sectionNamed(name);
            if (section >= 0 && m_questionOfSection.at(section) >= 0) {
                Question& named = m_questions[question];
                QString text = std::move(named.text);
                named = m_questions.at(m_questionOfSection.at(section));
                named.text = std::move(text);
            }
        }
        return std::move(m_questions);
    }

private:
    void endSection() {
        if (!m_collecting)
            return;
        m_collecting = false;
        // A question of the first format has four answers, as many as the Windows tools
        // read; a later format's has as many as its highest answer key tells.
        int count = WindowsToolsAnswers;
        if (m_format > 1) {
            count = GreatestAnswers;
            while (count > 0 && !m_values[count - 1])
                --count;
        }
        QByteArrayView texts[1 + GreatestAnswers];
        texts[0] = m_name;
        for (int slot = 0; slot < count; ++slot)
            texts[slot + 1] = m_values[slot].value_or("");
        QString decodedTexts[1 + GreatestAnswers];
        m_decode.decodeEach(std::span(texts).first(1 + count),
                            std::span(decodedTexts).first(1 + count));
        Question& question = m_questions.emplace_back();
        question.text = std::move(decodedTexts[0]);
        question.answers.reserve(count);
        for (int slot = 0; slot < count; ++slot)
            question.answers.append(std::move(decodedTexts[slot + 1]));
        const QByteArrayView right = m_values[rightKey].value_or("");
        const QString plain =
            m_decode(Encryption::Decrypt(QByteArray::fromRawData(right.data(), right.size())));
        // The first format names one right answer: the Windows tools read no other.
        if (m_format > 1 || plain.size() == 1)
            SetStoredRightAnswer(question, plain);
        else
            question.unreadRightAnswer = plain;
        question.fixed = m_values[fixedKey].value_or("") == "1";
        for (auto& value : m_values)
            value.reset();
    }

    // A question named by part of a header: empty texts (those of a missing section,
    // which in a later format has no answers) until the section of that name is known.
    void addLookedUp(QByteArrayView name) {
        m_lookups.append({m_questions.size(), name});
        Question& question = m_questions.emplace_back();
        question.text = m_decode(name);
        question.answers = QStringList(m_format > 1 ? 0 : WindowsToolsAnswers);
        question.unreadRightAnswer = QString();
    }

    TextCodec::Decoder m_decode;
    QList<Question> m_questions;
    // For each header, the question holding its texts when reads reach it, else -1.
    QList<qsizetype> m_questionOfSection;
    QList<std::pair<qsizetype, QByteArrayView>> m_lookups;
    // The section whose lines go by, while reads reach it.
    bool m_collecting = false;
    QByteArrayView m_name;
    std::optional<QByteArrayView> m_values[questionKeyCount];
    int m_format = 1;
};

// The format a marker's Format value names; a value that is no number this build reads
// counts as a format newer than any.
int formatNamed(std::optional<QByteArrayView> value) {
    bool isNumber = false;
    const int format = value ? QByteArray(value->data(), value->size()).toInt(&isNumber) : 0;
    return isNumber && format >= 1 ? format : QuestionFileFormat + 1;
}

// Whether a header holding a NUL lists the marker's name among the others: the list
// of section names has the marker where a file of the kit never has it.
bool listsTheMarker(QByteArrayView headerName, QByteArrayView marker) {
    if (!headerName.contains('\0'))
        return false;
    const QList<QByteArrayView> listed = ProfileLines::Scanner::listedNames(headerName);
    return std::find(listed.cbegin(), listed.cend(), marker) != listed.cend();
}

struct QuestionsRead {
    QList<Question> questions;
    FileError::Kind refusal = FileError::Kind::None;
};

// The questions, after the marker when the file starts with one. A marker further on,
// or a second one, means the file is not as the kit writes it, and a format above this
// build's that it cannot read; either refuses the file.
QuestionsRead readQuestions(QByteArrayView bytes) {
    ProfileLines::Scanner scanner(bytes);
    const TextCodec::Encoding encoding = TextCodec::encodingOf(scanner.text());
    const QByteArray marker = TextCodec::encode(QString::fromUtf8(FormatMarkerSection), encoding);
    QuestionsBuilder builder(encoding);
    ProfileLines::Scanner::Event line;
    bool firstSection = true;
    bool inMarker = false;
    std::optional<QByteArrayView> format;
    while (scanner.next(line)) {
        if (line.kind == ProfileLines::Kind::Header) {
            if (inMarker) {
                const int named = formatNamed(format);
                if (named > QuestionFileFormat)
                    return {{}, FileError::Kind::NewerFormat};
                builder.setFormat(named);
                inMarker = false;
            }
            if (listsTheMarker(line.parts.name, marker))
                return {{}, FileError::Kind::MisplacedMarker};
            if (line.parts.name == QByteArrayView(marker)) {
                if (!firstSection)
                    return {{}, FileError::Kind::MisplacedMarker};
                inMarker = true;
                builder.skipSection();
            } else {
                builder.header(line);
            }
            firstSection = false;
        } else if (line.kind == ProfileLines::Kind::Key) {
            if (inMarker) {
                if (!format && ProfileLines::keysEqual(line.parts.name, FormatMarkerKey))
                    format = line.value();
            } else {
                builder.keyLine(line.parts.name, line.value());
            }
        }
    }
    if (inMarker && formatNamed(format) > QuestionFileFormat)
        return {{}, FileError::Kind::NewerFormat};
    return {builder.finish(scanner), FileError::Kind::None};
}

} // namespace

QuestionFileRead ReadQuestionFile(const QString& path, TestDigest digest) {
    RegularFile file = ReadRegularFile(path, largestQuestionFile);
    QuestionFileRead read;
    read.error = file.error;
    if (file.missing || file.error.failed())
        return read;
    QuestionsRead questions = readQuestions(file.bytes);
    if (questions.refusal != FileError::Kind::None) {
        read.error = {questions.refusal, path, {}};
        return read;
    }
    read.test.questions = std::move(questions.questions);
    if (digest == TestDigest::Taken)
        read.test.digest = DetailsLine::Digest(file.bytes);
    return read;
}
