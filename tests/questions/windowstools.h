#pragma once
// The original Windows test program opening a question file, as its procedure is
// described: the section names, then keys 0-3 and Ra of each section through the
// profile rules, every text in the Windows Cyrillic code page, and the check that
// refuses the whole file when one Ra does not decode to a slot 0-3. Kept with the tests
// to show what the Windows tools make of the files this kit writes; the kit never
// shows it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace WindowsTools {

// A question as the Windows test program shows it: always four answers, one right.
struct ShownQuestion {
    QString text;
    QStringList answers; // keys 0-3, "" for a missing key
    int right = -1;      // the slot 0-3 Ra decodes to

    friend bool operator==(const ShownQuestion&, const ShownQuestion&) = default;
};

struct TestProgramOpen {
    enum class Outcome {
        Opened,  // the questions are shown, the test can start
        Refused, // "Обнаружена ошибка в файле с вопросами! Загрузка вопросов невозможна!"
        Empty,   // no section: refused without a message
    };
    Outcome outcome = Outcome::Empty;
    QList<ShownQuestion> questions; // when opened
};

TestProgramOpen OpenInTestProgram(const QByteArray& bytes);

} // namespace WindowsTools
