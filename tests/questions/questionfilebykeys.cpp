#include "questionfilebykeys.h"

#include "encryption.h"
#include "mdiniadv.h"
#include "profilefunctions.h"
#include "questionfile.h"
#include "referenceprofile.h"
#include "textcodec.h"

#include <QSet>
#include <optional>

namespace QuestionFileByKeys {

QuestionSet read(const QString& path) {
    static const std::optional<QByteArray> slotKeys[4] = {QByteArray("0"), QByteArray("1"),
                                                          QByteArray("2"), QByteArray("3")};
    static const std::optional<QByteArray> rightKey = QByteArray("Ra");
    static const std::optional<QByteArray> fixedKey = QByteArray("Fixed");
    const QByteArray none;

    Profile::ProfileScope scope; // one parse of the file for all 5N+1 reads
    const mdINIAdv::List names = mdINIAdv::GetSectionNames(path);
    const TextCodec::Encoding encoding = Profile::ProfileFileEncoding(path);
    TextCodec::Decoder decode(encoding);
    QuestionSet set;
    for (const QByteArray& name : names) {
        set.QuestionNames.append(decode(name));
        const std::optional<QByteArray> section = name;
        for (int slot = 0; slot < 4; ++slot) {
            const QByteArray answer = mdINIAdv::ReadKey(path, section, slotKeys[slot], none);
            set.answers(slot).append(decode(answer));
        }
        const QByteArray right =
            Encryption::Decrypt(mdINIAdv::ReadKey(path, section, rightKey, none));
        set.RightAnswers.append(decode(right));
        set.FixedAnswers.append(mdINIAdv::ReadKey(path, section, fixedKey, none) == "1");
    }
    scope.close(); // reading only: nothing to write
    return set;
}

QuestionSet readByReference(const QByteArray& bytes) {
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
    TextCodec::Decoder decode(encoding);
    const auto read = [&](const QByteArray& section, const QByteArray& key) {
        return profile.value(section, key).value_or(QByteArray());
    };
    QuestionSet set;
    for (const QByteArray& name : names) {
        set.QuestionNames.append(decode(name));
        for (int slot = 0; slot < 4; ++slot)
            set.answers(slot).append(decode(read(name, QByteArray::number(slot))));
        set.RightAnswers.append(decode(Encryption::Decrypt(read(name, "Ra"))));
        set.FixedAnswers.append(read(name, "Fixed") == "1");
    }
    return set;
}

FileError write(const QString& path, const QuestionSet& set,
                QuestionFileWriter::Scramble scramble) {
    using QuestionFileWriter::storedText;
    // The encoding is chosen by what the file will hold: a name or answer ends at a NUL,
    // and a question whose section a later question writes again is not held at all.
    QStringList texts;
    QSet<QString> laterNames;
    for (qsizetype i = set.size() - 1; i >= 0; --i) {
        const QString name = QuestionSectionName(set.QuestionNames[i]);
        if (laterNames.contains(name))
            continue;
        laterNames.insert(name);
        texts += storedText(set.QuestionNames[i]).toString();
        for (int slot = 0; slot < 4; ++slot)
            texts += storedText(set.answers(slot).value(i)).toString();
        texts += set.RightAnswers.value(i);
    }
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
        mdINIAdv::WriteKey(path, section, "Ra", scramble(bytes(set.RightAnswers.value(i))));
    }
    if (!scope.close())
        return scope.error();
    return {};
}

} // namespace QuestionFileByKeys
