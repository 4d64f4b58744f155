#pragma once
// What writing the question list as it stands would hide from the students, found in
// one pass before Save, Save As or Delete writes anything, so that one question can
// name every problem at once.

#include "question.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Editor {

// Question indexes into the list, each list ascending.
struct SaveCheck {
    // No section name at all: the question is left out of the file.
    QList<int> withoutText;
    // Texts the file keeps as one section: only the last one's answers stay.
    QList<QList<int>> sameText;
    // Texts that differ only in letter case: kept apart here, but the Windows tools
    // read them as one question and give the later ones the first one's answers.
    QList<QList<int>> caseTwins;
    // Added and never given a right answer: answer 1 is saved as the right one.
    QList<int> unmarked;
    // Deletion only: questions of the deleted one's text, which go with it.
    QList<int> deletedWith;
    // A text that is the format marker's name: such a question cannot be saved.
    QList<int> namedAsMarker;
    // Fewer than LeastAnswers answers: no test can be given from the file.
    QList<int> fewAnswers;
    // An answer without text (blanks only): the student would see an empty choice.
    QList<int> emptyAnswers;
    // No right answer (none marked among several, the right one removed, or a Ra read
    // that names none): no test can be given from the file.
    QList<int> noRightAnswer;
    // When the save adds the format marker: the questions the Windows tools do not hold
    // (not four answers, or not one right), which their Editor would lose.
    QList<int> beyondWindowsTools;

    bool clean() const;
    // The question to show when the user wants to look: the lowest index that any
    // problem concerns (the later member of a group, the one that makes it); -1 if clean.
    int firstConcerned() const;
};

// The check before a save. unmarked holds one flag per list entry (missing ones count
// as marked).
SaveCheck CheckSave(const QStringList& texts, const QList<bool>& unmarked);

// The check before deleting entry deleted (-1: none) by the round trip through a
// file: only what happens to the other questions. The round trip keeps texts that
// differ in case apart and keeps right answers, so neither is asked about.
SaveCheck CheckDelete(const QStringList& texts, int deleted);

// Adds to the check what the questions' shapes mean for the file: a question named as
// the format marker, too few answers, an empty answer, no right answer, and, when a file the
// Windows tools held (fileBeyondWindowsTools false) would now need the marker, the questions that
// need it.
void CheckShapes(SaveCheck& check, const QList<Question>& questions, bool fileBeyondWindowsTools);

// A section name as the Windows tools compare names: ASCII and Cyrillic letters
// without regard to case, every other character as it is.
QString WindowsFoldedName(const QString& name);

} // namespace Editor
