#pragma once
// Question files for QVA's tests, written byte by byte without the code under test.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace TesterTest {

struct Question {
    QString text;
    QString answers[4];
    QByteArray right; // the plain slot digit (or anything else, to be refused)
};

// The right answer scrambled as the original tools do, with the key "k...".
inline QByteArray scrambled(const QByteArray& plain) {
    QByteArray cipher = plain;
    for (char& c : cipher)
        c = char(c ^ 'k');
    return QByteArray(plain.size(), 'k') + cipher;
}

// A question file in UTF-8 with CR LF.
inline QByteArray questionFileBytes(const QList<Question>& questions) {
    QByteArray bytes;
    for (const Question& q : questions) {
        bytes += "[" + q.text.toUtf8() + "]\r\n";
        for (int slot = 0; slot < 4; ++slot)
            bytes += QByteArray::number(slot) + "=" + q.answers[slot].toUtf8() + "\r\n";
        bytes += "Ra=" + scrambled(q.right) + "\r\n";
    }
    return bytes;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// n questions "Вопрос i" with answers "Ответ i.k" and the given right answers.
inline QList<Question> numberedQuestions(const QList<QByteArray>& rights) {
    QList<Question> questions;
    for (int i = 0; i < rights.size(); ++i) {
        Question q;
        q.text = QStringLiteral("Вопрос %1").arg(i + 1);
        for (int k = 0; k < 4; ++k)
            q.answers[k] = QStringLiteral("Ответ %1.%2").arg(i + 1).arg(k + 1);
        q.right = rights[i];
        questions.append(q);
    }
    return questions;
}

} // namespace TesterTest
