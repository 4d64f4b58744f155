// Any bytes as a question file: the reading must neither crash nor give a question
// more answers than a question has, and our UTF-8 check must agree with Qt's decoder.
// The same bytes as questions of every shape: the one-pass writer must give the bytes
// the key-by-key path writes, the format marker included, and every question's section
// name must be the name it reads back under.

#include "fuzzcheck.h"
#include "questionfile.h"
#include "questionfilebykeys.h"
#include "questionfilewriter.h"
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

// Questions separated by 0xFE, each its texts separated by 0xFF: the question's text
// (fixed when it starts with 0x01), its answers, and last the plain text of its Ra, so
// that the questions come in every shape, the Windows tools' among them.
QList<Question> questionsOf(QByteArrayView bytes) {
    QList<Question> questions;
    for (const QByteArray& chunk : QByteArray(bytes.toByteArray()).split('\xfe')) {
        QList<QByteArray> fields = chunk.split('\xff');
        Question& question = questions.emplace_back();
        question.fixed = fields.first().startsWith('\x01');
        question.text = textOf(question.fixed ? fields.first().sliced(1) : fields.first());
        const QString right = fields.size() > 1 ? textOf(fields.takeLast()) : QString();
        for (qsizetype i = 1; i < fields.size(); ++i)
            question.answers.append(textOf(fields[i]));
        SetStoredRightAnswer(question, right);
    }
    return questions;
}

QByteArray fixedScramble(const QByteArray& plain) {
    QByteArray stored(plain.size(), 'k');
    for (char c : plain)
        stored += char(c ^ 'k');
    return stored;
}

void checkWriting(QByteArrayView bytes, const QString& path) {
    const QList<Question> questions = questionsOf(bytes);
    if (QuestionFileByKeys::write(path, questions, fixedScramble).failed()) {
        // Refused only for a question that would be the format marker's section.
        CHECK(QuestionFileWriter::QuestionNamedAsMarker(questions) >= 0);
        return;
    }
    CHECK(QuestionFileWriter::fileBytes(questions, fixedScramble) == fileBytes(path));
    // A right answer is held scrambled, so its own letters cannot choose the encoding
    // the file is read back in; the programs' right answers are digits.
    const auto isAscii = [](const QString& text) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    };
    if (!std::all_of(questions.begin(), questions.end(),
                     [&](const Question& q) { return isAscii(StoredRightAnswer(q)); }))
        return;

    // The names read back are the distinct section names in the order they first come,
    // except that a file whose one section has the empty name lists no section (with the
    // marker before it, that section is not the file's one).
    QStringList names;
    for (const Question& question : questions) {
        const QString name = QuestionSectionName(question.text);
        if (!names.contains(name))
            names.append(name);
    }
    if (names == QStringList{QString()} && QuestionFileWriter::WindowsToolsHold(questions))
        names.clear();
    QStringList read;
    for (const Question& question : ReadQuestionFile(path).test.questions)
        read.append(question.text);
    CHECK(read == names);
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

    const QuestionFileRead read = ReadQuestionFile(path);
    for (const Question& question : read.test.questions)
        CHECK(question.answers.size() <= GreatestAnswers);

    checkWriting(bytes, dir.filePath(QStringLiteral("written.qva")));
    return 0;
}
