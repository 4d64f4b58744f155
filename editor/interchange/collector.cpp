#include "question.h"
#include "questionfile.h"
#include "questionfilewriter.h"
#include "reading.h"
#include "textcodec.h"

#include <QStringDecoder>
#include <algorithm>

namespace Interchange {

QString Note::text() const {
    const QString& why = reason.text;
    if (kind == Kind::Problem || question == 0)
        return line > 0 ? Texts::tr("строка %1: %2").arg(line).arg(why) : why;
    if (kind != Kind::Changed)
        return line > 0 ? Texts::tr("пропущен вопрос %1 (строка %2): %3")
                              .arg(question)
                              .arg(line)
                              .arg(why)
                        : Texts::tr("пропущен вопрос %1: %2").arg(question).arg(why);
    return line > 0 ? Texts::tr("вопрос %1 (строка %2): %3").arg(question).arg(line).arg(why)
                    : Texts::tr("вопрос %1: %2").arg(question).arg(why);
}

bool Imported::partlyUnread() const {
    return std::any_of(notes.cbegin(), notes.cend(), [](const Note& note) {
        return note.kind == Note::Kind::Unreadable || note.kind == Note::Kind::Problem;
    });
}

QString decodeText(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        return utf16.decode(bytes.sliced(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextCodec::decode(bytes.sliced(3), TextCodec::Encoding::Utf8);
    return TextCodec::decode(bytes, TextCodec::encodingOf(bytes));
}

bool Lines::next(QStringView& line) {
    if (m_pos >= m_text.size())
        return false;
    qsizetype end = m_pos;
    while (end < m_text.size() && m_text[end] != u'\n' && m_text[end] != u'\r')
        ++end;
    line = m_text.sliced(m_pos, end - m_pos);
    if (end + 1 < m_text.size() && m_text[end] == u'\r' && m_text[end + 1] == u'\n')
        ++end;
    m_pos = end + 1;
    ++m_number;
    return true;
}

Reason answerCountReason(qsizetype count) {
    const QString group = Texts::tr("число вариантов ответа не %1").arg(WindowsToolsAnswers);
    if (count == 0)
        return {Texts::tr("нет вариантов ответа"), group};
    return {
        Texts::tr("вариантов ответа: %n, а нужно %1", nullptr, int(count)).arg(WindowsToolsAnswers),
        group};
}

namespace {

bool hasLineBreak(QStringView text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

// An answer as a question file holds it: cut at a NUL, each run of line breaks one
// blank.
QString storedAnswer(const QString& text) {
    QString stored = QuestionFileWriter::storedText(text).toString();
    if (!hasLineBreak(stored))
        return stored;
    QString folded;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] != u'\n' && stored[i] != u'\r') {
            folded += stored[i];
            continue;
        }
        folded += u' ';
        while (i + 1 < stored.size() && (stored[i + 1] == u'\n' || stored[i + 1] == u'\r'))
            ++i;
    }
    return folded;
}

} // namespace

namespace {

// The start of a question's text as a report shows it: on one line, cut at a word.
QString excerptOf(QStringView text) {
    constexpr qsizetype longest = 60;
    QString line = text.trimmed().toString().simplified();
    if (line.size() <= longest)
        return line;
    line.truncate(longest);
    if (const qsizetype blank = line.lastIndexOf(u' '); blank > longest / 2)
        line.truncate(blank);
    return line + u'…';
}

} // namespace

void Collector::note(Note::Kind kind, int line, const Reason& reason, QStringView excerpt) {
    m_imported.notes.append({kind, kind == Note::Kind::Problem ? 0 : m_number, line, reason,
                             excerpt.isEmpty() ? QString() : excerptOf(excerpt)});
}

void Collector::unreadable(int line, const QString& reason, QStringView excerpt) {
    ++m_number;
    note(Note::Kind::Unreadable, line, reason, excerpt);
}

void Collector::problem(int line, const QString& reason) {
    note(Note::Kind::Problem, line, reason);
}

void Collector::add(Candidate c) {
    ++m_number;
    const auto skipped = [&](const Reason& reason) {
        note(Note::Kind::Skipped, c.line, reason, c.text);
    };
    if (!c.skip.isEmpty())
        return skipped(c.skip);
    if (!c.otherKind.isEmpty())
        return skipped({Texts::tr("вопрос другого типа (%1)").arg(c.otherKind)});
    if (c.answerCount() != 4)
        return skipped(answerCountReason(c.answerCount()));
    if (c.right.isEmpty())
        return skipped(Texts::tr("нет правильного ответа"));
    if (c.right.size() > 1)
        return skipped(Texts::tr("несколько правильных ответов"));

    const QString name = QuestionSectionName(c.text);
    if (name.isEmpty())
        return skipped(Texts::tr("нет текста вопроса"));
    if (const auto earlier = m_numberOfName.constFind(name); earlier != m_numberOfName.cend())
        return skipped({Texts::tr("тот же текст, что у вопроса %1").arg(*earlier),
                        Texts::tr("тот же текст, что у другого вопроса")});

    QStringList changes = c.changes;
    if (name != c.text) {
        const QStringView beforeNul = QuestionFileWriter::storedText(c.text);
        if (beforeNul.size() != c.text.size())
            changes << Texts::tr("текст вопроса обрезан на символе NUL");
        if (hasLineBreak(beforeNul))
            changes << lineBreaksReplaced(-1);
        if (beforeNul.trimmed().size() != beforeNul.size())
            changes << Texts::tr("пробелы по краям текста вопроса убраны");
    }
    QStringList answers;
    for (int slot = 0; slot < 4; ++slot) {
        const QString& given = c.answers[slot];
        answers << storedAnswer(given);
        if (answers.last() == given)
            continue;
        if (QuestionFileWriter::storedText(given).size() != given.size())
            changes << Texts::tr("ответ %1 обрезан на символе NUL").arg(slot + 1);
        if (hasLineBreak(QuestionFileWriter::storedText(given)))
            changes << lineBreaksReplaced(slot);
    }
    for (const QString& change : changes)
        note(Note::Kind::Changed, c.line, change);

    Question& question = m_imported.questions.emplace_back();
    question.text = name;
    question.answers = std::move(answers);
    question.rightAnswers = AnswerIndexes::of(c.right.first());
    m_numberOfName.insert(name, m_number);
}

QList<Writable> writableQuestions(const QList<Question>& questions, QList<Note>& notes) {
    QList<Writable> writable;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const int number = int(i + 1);
        bool valid = false;
        // Read as the Editor's print reads it: " 2" and "02" name answer 3 too.
        const int right = StoredRightAnswer(questions[i]).toInt(&valid);
        if (!valid || right < 0 || right > 3) {
            notes.append({Note::Kind::Skipped, number, 0, Texts::tr("нет правильного ответа"), {}});
            continue;
        }
        Writable question{number, right, questions[i].text, {}};
        for (int slot = 0; slot < 4; ++slot)
            question.answers[slot] = questions[i].answer(slot);
        writable << question;
    }
    return writable;
}

QString lineBreaksReplaced(int slot) {
    return slot < 0 ? Texts::tr("переводы строк в тексте вопроса заменены пробелами")
                    : Texts::tr("переводы строк в ответе %1 заменены пробелами").arg(slot + 1);
}

QString edgeBlanksLost(int slot) {
    return slot < 0
               ? Texts::tr("пробелы по краям текста вопроса не сохранятся: формат их не хранит")
               : Texts::tr("пробелы по краям ответа %1 не сохранятся: формат их не хранит")
                     .arg(slot + 1);
}

void noteChange(QList<Note>& notes, int question, const QString& reason) {
    notes.append({Note::Kind::Changed, question, 0, reason, {}});
}

} // namespace Interchange
