#pragma once
// Helpers shared by the Editor's tests: building a question set, reading back what a
// save wrote, and making writes fail even for root.

#include "encryption.h"
#include "public.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <csignal>
#include <sys/resource.h>

namespace EditorTest {

struct Question {
    QString text;
    QString answers[4];
    QString right;
};

// Makes the given questions the Editor's set and returns their texts, as the window's
// list would hold them after reading a file.
inline QStringList fillQuestions(const QList<Question>& questions) {
    QuestionSet& set = Editor::Public::Questions;
    set.clear();
    for (const Question& q : questions) {
        set.QuestionNames.append(q.text);
        for (int slot = 0; slot < 4; ++slot)
            set.answers(slot).append(q.answers[slot]);
        set.RightAnswers.append(q.right);
    }
    return set.QuestionNames;
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A right answer scrambled as the original tools would with the key "a...a".
inline QByteArray scrambledWithKeyA(const QByteArray& plain) {
    QByteArray cipher = plain;
    for (char& c : cipher)
        c = char(c ^ 'a');
    return QByteArray(plain.size(), 'a') + cipher;
}

// A question file in UTF-8 with CR LF, written without the code under test.
inline QByteArray questionFileBytes(const QList<Question>& questions) {
    QByteArray bytes;
    for (const Question& q : questions) {
        bytes += "[" + q.text.toUtf8() + "]\r\n";
        for (int slot = 0; slot < 4; ++slot)
            bytes += QByteArray::number(slot) + "=" + q.answers[slot].toUtf8() + "\r\n";
        bytes += "Ra=" + scrambledWithKeyA(q.right.toUtf8()) + "\r\n";
    }
    return bytes;
}

// A saved file with every scrambled right answer replaced by "##", and the right
// answers those forms decode to, in file order.
struct Unscrambled {
    QByteArray masked;
    QList<QByteArray> rightAnswers;
    QList<QByteArray> storedForms;
};

inline Unscrambled unscramble(const QByteArray& bytes) {
    Unscrambled result;
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        if (!line.startsWith("Ra="))
            continue;
        const bool crlf = line.endsWith('\r');
        const QByteArray stored = line.mid(3, line.size() - 3 - (crlf ? 1 : 0));
        result.storedForms.append(stored);
        result.rightAnswers.append(Encryption::Decrypt(stored));
        line = crlf ? "Ra=##\r" : "Ra=##";
    }
    result.masked = lines.join('\n');
    return result;
}

// A soft limit on the size of files this process writes; SIGXFSZ is ignored so that the
// write fails with EFBIG instead of ending the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};

} // namespace EditorTest
