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
#include <iterator>
#include <optional>

namespace {

// A million questions take about 150 MB; a larger file is not a question file, and
// reading it could take all the memory there is.
constexpr qint64 largestQuestionFile = qint64(256) << 20;

// Keys 0-3 are the answers of slots 0-3; Ra is the scrambled right answer; Fixed=1
// keeps the answers in place when a test shuffles them (the Windows tools never read it).
constexpr QByteArrayView questionKeys[6] = {"0", "1", "2", "3", "Ra", "Fixed"};
constexpr int rightKey = 4;
constexpr int fixedKey = 5;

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
        for (std::size_t k = 0; k < std::size(questionKeys); ++k) {
            if (!m_values[k] && ProfileLines::keysEqual(key, questionKeys[k]))
                m_values[k] = value;
        }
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
        const QByteArrayView texts[1 + GreatestAnswers] = {
            m_name, m_values[0].value_or(""), m_values[1].value_or(""), m_values[2].value_or(""),
            m_values[3].value_or("")};
        QString decodedTexts[1 + GreatestAnswers];
        m_decode.decodeEach(texts, decodedTexts);
        Question& question = m_questions.emplace_back();
        question.text = std::move(decodedTexts[0]);
        question.answers.reserve(GreatestAnswers);
        for (int slot = 0; slot < GreatestAnswers; ++slot)
            question.answers.append(std::move(decodedTexts[slot + 1]));
        const QByteArrayView right = m_values[rightKey].value_or("");
        SetStoredRightAnswer(question, m_decode(Encryption::Decrypt(
                                           QByteArray::fromRawData(right.data(), right.size()))));
        question.fixed = m_values[fixedKey].value_or("") == "1";
        for (auto& value : m_values)
            value.reset();
    }

    // A question named by part of a header: empty texts (those of a missing section)
    // until the section of that name is known.
    void addLookedUp(QByteArrayView name) {
        m_lookups.append({m_questions.size(), name});
        Question& question = m_questions.emplace_back();
        question.text = m_decode(name);
        question.answers = QStringList(GreatestAnswers);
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
    std::optional<QByteArrayView> m_values[6];
};

// Whether the file's first section is the marker of a format newer than this build's:
// a Format that is not a number this build reads counts as newer.
bool needsNewerKit(QByteArrayView bytes) {
    ProfileLines::Scanner scanner(bytes);
    const QString marker = QString::fromUtf8(FormatMarkerSection);
    ProfileLines::Scanner::Event line;
    bool inMarker = false;
    while (scanner.next(line)) {
        if (line.kind == ProfileLines::Kind::Header) {
            if (inMarker)
                return false;
            const QByteArrayView name = line.parts.name;
            inMarker = TextCodec::decode(name, TextCodec::encodingOf(scanner.text())) == marker;
            if (!inMarker)
                return false;
        } else if (inMarker && line.kind == ProfileLines::Kind::Key &&
                   ProfileLines::keysEqual(line.parts.name, FormatMarkerKey)) {
            bool isNumber = false;
            const int format =
                QByteArray(line.value().data(), line.value().size()).toInt(&isNumber);
            return !isNumber || format > QuestionFileFormat;
        }
    }
    return false;
}

QList<Question> readQuestions(QByteArrayView bytes) {
    ProfileLines::Scanner scanner(bytes);
    QuestionsBuilder builder(TextCodec::encodingOf(scanner.text()));
    ProfileLines::Scanner::Event line;
    while (scanner.next(line)) {
        if (line.kind == ProfileLines::Kind::Header)
            builder.header(line);
        else if (line.kind == ProfileLines::Kind::Key)
            builder.keyLine(line.parts.name, line.value());
    }
    return builder.finish(scanner);
}

} // namespace

QuestionFileRead ReadQuestionFile(const QString& path, TestDigest digest) {
    RegularFile file = ReadRegularFile(path, largestQuestionFile);
    QuestionFileRead read;
    read.error = file.error;
    if (file.missing || file.error.failed())
        return read;
    if (needsNewerKit(file.bytes)) {
        read.error = {FileError::Kind::NewerFormat, path, {}};
        return read;
    }
    read.test.questions = readQuestions(file.bytes);
    if (digest == TestDigest::Taken)
        read.test.digest = DetailsLine::Digest(file.bytes);
    return read;
}
