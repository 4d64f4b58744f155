#include "questionset.h"

#include "encryption.h"
#include "mdiniadv.h"
#include "profilefunctions.h"
#include "textcodec.h"

#include <QHash>

QStringList& QuestionSet::answers(int slot) {
    switch (slot) {
    case 0:
        return Answers0;
    case 1:
        return Answers1;
    case 2:
        return Answers2;
    default:
        Q_ASSERT(slot == 3);
        return Answers3;
    }
}

const QStringList& QuestionSet::answers(int slot) const {
    return const_cast<QuestionSet*>(this)->answers(slot);
}

void QuestionSet::clear() {
    *this = QuestionSet();
}

QuestionSet ReadQuestionFile(const QString& path) {
    static const QByteArray slotKeys[4] = {"0", "1", "2", "3"};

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
    QHash<QByteArrayView, qsizetype> firstWithName;
    firstWithName.reserve(names.size());
    for (const QByteArray& name : names) {
        if (const auto seen = firstWithName.constFind(name); seen != firstWithName.cend()) {
            const qsizetype first = seen.value();
            set.QuestionNames.append(set.QuestionNames.at(first));
            for (int slot = 0; slot < 4; ++slot)
                set.answers(slot).append(set.answers(slot).at(first));
            set.RightAnswers.append(set.RightAnswers.at(first));
            continue;
        }
        firstWithName.insert(name, set.size());
        set.QuestionNames.append(TextCodec::decode(name, encoding));
        for (int slot = 0; slot < 4; ++slot) {
            const QByteArray answer = mdINIAdv::ReadKey(path, name, slotKeys[slot], {});
            set.answers(slot).append(TextCodec::decode(answer, encoding));
        }
        // Unscrambled as bytes; a right answer the editor wrote is one ASCII digit.
        const QByteArray right = Encryption::Decrypt(mdINIAdv::ReadKey(path, name, "Ra", {}));
        set.RightAnswers.append(TextCodec::decode(right, encoding));
    }
    scope.close(); // reading only: nothing to write
    return set;
}
