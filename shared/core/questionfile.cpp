#include "questionfile.h"

#include "encryption.h"
#include "mdiniadv.h"
#include "profiledocument.h"
#include "profilefunctions.h"
#include "textcodec.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <array>
#include <optional>

namespace {

// The names of a question file, compared byte for byte, hashed as the profile layer
// hashes them.
struct Name {
    QByteArrayView bytes;
    friend bool operator==(Name a, Name b) { return a.bytes == b.bytes; }
};
size_t qHash(Name name, size_t seed) {
    return ProfileDocument::nameHash(name.bytes) ^ seed;
}

// A right answer is one ASCII digit: its text is shared from a table instead of being
// allocated once per question. ASCII reads the same in both encodings.
QString decodedRightAnswer(const QByteArray& right, TextCodec::Encoding encoding) {
    static const std::array<QString, 128> ascii = [] {
        std::array<QString, 128> texts;
        for (std::size_t c = 0; c < texts.size(); ++c)
            texts[c] = QString(QChar(char16_t(c)));
        return texts;
    }();
    if (right.size() == 1 && static_cast<unsigned char>(right[0]) < ascii.size())
        return ascii[static_cast<unsigned char>(right[0])];
    return TextCodec::decode(right, encoding);
}

QuestionSet readSet(const QString& path) {
    // The keys as the reads take them, built once rather than per question.
    static const std::optional<QByteArray> slotKeys[4] = {QByteArray("0"), QByteArray("1"),
                                                          QByteArray("2"), QByteArray("3")};
    static const std::optional<QByteArray> rightKey = QByteArray("Ra");
    const QByteArray none;

    Profile::ProfileScope scope; // one parse of the file for all 5N+1 reads
    const mdINIAdv::List names = mdINIAdv::GetSectionNames(path);
    const auto encoding = Profile::ProfileFileIsUtf8(path) ? TextCodec::Encoding::Utf8
                                                           : TextCodec::Encoding::Windows1251;
    QuestionSet set;
    set.QuestionNames.reserve(names.size());
    for (int slot = 0; slot < 4; ++slot)
        set.answers(slot).reserve(names.size());
    set.RightAnswers.reserve(names.size());

    // A name the file repeats reads as its first section every time: such questions
    // share the first one's texts instead of reading (and holding) them again, so that
    // one long value under many repeated headers stays one value.
    QHash<Name, qsizetype> firstWithName;
    firstWithName.reserve(names.size());
    for (const QByteArray& name : names) {
        if (const auto seen = firstWithName.constFind(Name{name}); seen != firstWithName.cend()) {
            const qsizetype first = seen.value();
            set.QuestionNames.append(set.QuestionNames.at(first));
            for (int slot = 0; slot < 4; ++slot)
                set.answers(slot).append(set.answers(slot).at(first));
            set.RightAnswers.append(set.RightAnswers.at(first));
            continue;
        }
        firstWithName.insert(Name{name}, set.size());
        set.QuestionNames.append(TextCodec::decode(name, encoding));
        const std::optional<QByteArray> section = name;
        for (int slot = 0; slot < 4; ++slot) {
            const QByteArray answer = mdINIAdv::ReadKey(path, section, slotKeys[slot], none);
            set.answers(slot).append(TextCodec::decode(answer, encoding));
        }
        // Unscrambled as bytes; a right answer the editor wrote is one ASCII digit.
        const QByteArray right =
            Encryption::Decrypt(mdINIAdv::ReadKey(path, section, rightKey, none));
        set.RightAnswers.append(decodedRightAnswer(right, encoding));
    }
    scope.close(); // reading only: nothing to write
    return set;
}

} // namespace

QuestionFileRead ReadQuestionFile(const QString& path) {
    QuestionFileRead read;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        read.error = {FileError::Kind::NotRegularFile, path, {}};
        return read;
    }
    read.set = readSet(path);
    return read;
}

FileError WriteQuestionFile(const QString& path, const QuestionSet& set) {
    QStringList texts = set.QuestionNames;
    for (int slot = 0; slot < 4; ++slot)
        texts += set.answers(slot);
    texts += set.RightAnswers;
    const TextCodec::Encoding encoding = TextCodec::chooseEncoding(texts);
    const auto bytes = [encoding](const QString& text) {
        return TextCodec::encode(text, encoding);
    };
    static const QByteArray slotKeys[4] = {"0", "1", "2", "3"};

    Profile::ProfileScope scope; // one document built in memory, written once at close()
    scope.startEmpty(path);
    for (qsizetype i = 0; i < set.size(); ++i) {
        const QByteArray section = bytes(set.QuestionNames[i]);
        for (int slot = 0; slot < 4; ++slot)
            mdINIAdv::WriteKey(path, section, slotKeys[slot], bytes(set.answers(slot).value(i)));
        mdINIAdv::WriteKey(path, section, "Ra",
                           Encryption::Encrypt(bytes(set.RightAnswers.value(i))));
    }
    if (!scope.close())
        return {FileError::Kind::WriteFailed, path, scope.errorString()};
    return {};
}

QString QuestionSectionName(const QString& text) {
    // Stand-in until the core has its own: blanks trimmed, line breaks folded.
    QString name = text;
    name.replace(QChar(u'\r'), QChar(u'\n'));
    static const QRegularExpression breaks(QStringLiteral("\\n+"));
    name.replace(breaks, QStringLiteral(" "));
    return name.trimmed();
}
