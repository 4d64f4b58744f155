// Any bytes as a question file: the reading must neither crash nor lose its shape
// (six lists of one length), and our UTF-8 check must agree with Qt's decoder.
// The same bytes as a set of questions: the one-pass writer must give the bytes the
// key-by-key path writes, and every question's section name must be the name it reads
// back under.

#include "fuzzcheck.h"
#include "questionfile.h"
#include "questionfilebykeys.h"
#include "questionfilewriter.h"
#include "questionset.h"
#include "textcodec.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Windows-1251 text, with 0x98 (no letter there) standing for a character outside it.
QString textOf(QByteArrayView bytes) {
    QString text = TextCodec::decode(bytes, TextCodec::Encoding::Windows1251);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) == 0x98)
            text[i] = QChar(u'東');
    }
    return text;
}

// Texts separated by 0xFF, six to a question.
QuestionSet setOf(QByteArrayView bytes) {
    QuestionSet set;
    int field = 0;
    for (const QByteArray& chunk : QByteArray(bytes.toByteArray()).split('\xff')) {
        QStringList& list = field == 0   ? set.QuestionNames
                            : field == 5 ? set.RightAnswers
                                         : set.answers(field - 1);
        list.append(textOf(chunk));
        field = (field + 1) % 6;
    }
    return set;
}

QByteArray fixedScramble(const QByteArray& plain) {
    QByteArray stored(plain.size(), 'k');
    for (char c : plain)
        stored += char(c ^ 'k');
    return stored;
}

void checkWriting(QByteArrayView bytes, const QString& path) {
    const QuestionSet set = setOf(bytes);
    CHECK(!QuestionFileByKeys::write(path, set, fixedScramble).failed());
    // The per-key writing is the reference for the files the Windows tools read: a set
    // with a question of another shape (two right answers from a Ra like "23") is
    // written with the format marker, which the reference does not know.
    const QList<Question> questions = set.questions();
    const bool windowsToolsFile =
        std::all_of(questions.begin(), questions.end(),
                    [](const Question& q) { return q.windowsToolsShape(); });
    if (!windowsToolsFile)
        return;
    CHECK(QuestionFileWriter::fileBytes(set, fixedScramble) == fileBytes(path));
    // A right answer is held scrambled, so its own letters cannot choose the encoding
    // the file is read back in; the programs' right answers are digits.
    const auto isAscii = [](const QString& text) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    };
    if (set.size() == 0 || !std::all_of(set.RightAnswers.begin(), set.RightAnswers.end(), isAscii))
        return;

    // The names read back are the distinct section names in the order they first come,
    // except that a file whose one section has the empty name lists no section.
    QStringList names;
    for (const QString& text : set.QuestionNames) {
        const QString name = QuestionSectionName(text);
        if (!names.contains(name))
            names.append(name);
    }
    if (names == QStringList{QString()})
        names.clear();
    CHECK(QuestionSet::of(ReadQuestionFile(path).test).QuestionNames == names);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    QStringDecoder qtUtf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    (void)QString(qtUtf8.decode(bytes));
    CHECK(TextCodec::isValidUtf8(bytes) != qtUtf8.hasError());

    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.qva"));
    QFile file(path);
    CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
          file.write(bytes.data(), bytes.size()) == bytes.size());
    file.close();

    const QuestionSet set = QuestionSet::of(ReadQuestionFile(path).test);
    for (int slot = 0; slot < 4; ++slot)
        CHECK(set.answers(slot).size() == set.size());
    CHECK(set.RightAnswers.size() == set.size());

    checkWriting(bytes, dir.filePath(QStringLiteral("written.qva")));
    return 0;
}
