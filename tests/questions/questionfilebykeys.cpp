#include "questionfilebykeys.h"

#include "encryption.h"
#include "mdiniadv.h"
#include "profilefunctions.h"
#include "questionfile.h"
#include "questionfileformat.h"
#include "referenceprofile.h"
#include "textcodec.h"

#include <QSet>
#include <functional>
#include <optional>

namespace QuestionFileByKeys {

namespace {

const QByteArray answerKeys[GreatestAnswers] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// A key's value, or nullopt when the section has no such key.
using KeyValue =
    std::function<std::optional<QByteArray>(const QByteArray& section, const QByteArray& key)>;

// The format a marker's Format names; anything but a number from 1 is a format newer
// than any.
int formatNamed(const std::optional<QByteArray>& value) {
    bool isNumber = false;
    const int format = value ? value->toInt(&isNumber) : 0;
    return isNumber && format >= 1 ? format : QuestionFileFormat + 1;
}

Reading readKeys(const QList<QByteArray>& names, TextCodec::Encoding encoding,
                 const KeyValue& value) {
    TextCodec::Decoder decode(encoding);
    const QByteArray marker = TextCodec::encode(QString::fromUtf8(FormatMarkerSection), encoding);
    int format = 1;
    qsizetype firstQuestion = 0;
    if (!names.isEmpty() && names.first() == marker) {
        format = formatNamed(value(marker, FormatMarkerKey.toByteArray()));
        firstQuestion = 1;
    }
    if (format > QuestionFileFormat || names.indexOf(marker, firstQuestion) >= 0)
        return {{}, true};

    Reading reading;
    for (qsizetype n = firstQuestion; n < names.size(); ++n) {
        const QByteArray& name = names[n];
        Question& question = reading.questions.emplace_back();
        question.text = decode(name);
        int count = WindowsToolsAnswers;
        if (format > 1) {
            count = GreatestAnswers;
            while (count > 0 && !value(name, answerKeys[count - 1]))
                --count;
        }
        for (int slot = 0; slot < count; ++slot)
            question.answers.append(decode(value(name, answerKeys[slot]).value_or(QByteArray())));
        const QString plain = decode(Encryption::Decrypt(value(name, "Ra").value_or(QByteArray())));
        if (format > 1 || plain.size() == 1)
            SetStoredRightAnswer(question, plain);
        else
            question.unreadRightAnswer = plain;
        question.fixed = value(name, "Fixed") == "1";
    }
    return reading;
}

} // namespace

Reading read(const QString& path) {
    // No value a line holds has a line break in it: the default tells a missing key.
    static const QByteArray missing = "no\nkey";
    Profile::ProfileScope scope; // one parse of the file for all the reads
    const mdINIAdv::List names = mdINIAdv::GetSectionNames(path);
    Reading reading =
        readKeys(names, Profile::ProfileFileEncoding(path),
                 [&](const QByteArray& section, const QByteArray& key) {
                     QByteArray read = mdINIAdv::ReadKey(path, section, key, missing);
                     return read == missing ? std::nullopt : std::optional(std::move(read));
                 });
    scope.close(); // reading only: nothing to write
    return reading;
}

Reading readByReference(const QByteArray& bytes) {
    const ReferenceProfile profile(bytes);
    // Each name followed by a NUL; a text of one character lists nothing.
    QByteArray list;
    for (const QByteArray& name : profile.sectionNames())
        list += name + '\0';
    const QList<QByteArray> names =
        list.size() > 1 ? list.chopped(1).split('\0') : QList<QByteArray>();

    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const auto encoding =
        text.isValidUtf8() ? TextCodec::Encoding::Utf8 : TextCodec::Encoding::Windows1251;
    return readKeys(names, encoding, [&](const QByteArray& section, const QByteArray& key) {
        return profile.value(section, key);
    });
}

FileError write(const QString& path, const QList<Question>& questions,
                QuestionFileWriter::Scramble scramble) {
    using QuestionFileWriter::storedText;
    const QString markerName = QString::fromUtf8(FormatMarkerSection);
    for (const Question& question : questions) {
        if (QuestionSectionName(question.text) == markerName)
            return {FileError::Kind::MarkerQuestion, path, question.text};
    }
    const bool marked = !QuestionFileWriter::WindowsToolsHold(questions);
    // The encoding is chosen by what the file will hold: a name or answer ends at a NUL,
    // and a question whose section a later question writes again is not held at all.
    QStringList texts;
    if (marked)
        texts += markerName;
    QSet<QString> laterNames;
    for (qsizetype i = questions.size() - 1; i >= 0; --i) {
        const Question& question = questions[i];
        const QString name = QuestionSectionName(question.text);
        if (laterNames.contains(name))
            continue;
        laterNames.insert(name);
        texts += storedText(question.text).toString();
        for (const QString& answer : question.answers.mid(0, GreatestAnswers))
            texts += storedText(answer).toString();
        texts += StoredRightAnswer(question);
    }
    const TextCodec::Encoding encoding = TextCodec::chooseEncoding(texts);
    const auto bytes = [encoding](const QString& text) {
        return TextCodec::encode(text, encoding);
    };

    Profile::ProfileScope scope; // one document built in memory, written once at close()
    scope.startEmpty(path);
    if (marked)
        mdINIAdv::WriteKey(path, bytes(markerName), FormatMarkerKey.toByteArray(),
                           QByteArray::number(QuestionFileFormat));
    for (const Question& question : questions) {
        const QByteArray section = bytes(question.text);
        // A section written again holds the last question's keys alone, in their order.
        for (const QByteArray& key : mdINIAdv::GetKeyNames(path, section))
            mdINIAdv::DeleteKey(path, section, key);
        const int answers = std::min(int(question.answers.size()), GreatestAnswers);
        for (int slot = 0; slot < answers; ++slot)
            mdINIAdv::WriteKey(path, section, answerKeys[slot], bytes(question.answers[slot]));
        mdINIAdv::WriteKey(path, section, "Ra", scramble(bytes(StoredRightAnswer(question))));
        if (question.fixed)
            mdINIAdv::WriteKey(path, section, "Fixed", "1");
    }
    if (!scope.close())
        return scope.error();
    return {};
}

} // namespace QuestionFileByKeys
