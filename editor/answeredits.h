#pragma once
// Edits of one question's answers as the Editor makes them: an answer added, removed,
// duplicated or moved, a right answer marked, one or several right answers. Each keeps
// the right answers on the answers they marked, whatever moved, and keeps the number
// of answers between LeastAnswers and GreatestAnswers; each returns whether it changed
// anything.

#include "editordocument.h"

namespace Editor {

using Entry = EditorDocument::Entry;

// An empty answer at place at (0 to the number of answers).
bool AddAnswer(Entry& entry, int at);
bool RemoveAnswer(Entry& entry, int slot);
// A copy of the answer after it, its text followed by DuplicateSuffix; it is right only
// where several answers may be.
bool DuplicateAnswer(Entry& entry, int slot);
// The answer and its mark one place up (step -1) or down (+1).
bool MoveAnswer(Entry& entry, int slot, int step);
// With one right answer, marking one unmarks the other; with several, each is marked
// on its own, the first mark of a question never marked replacing the stored answer 1.
void MarkRight(Entry& entry, int slot, bool right);
// From several right answers to one, the first of them stays right.
void SetSeveralRight(Entry& entry, bool several);

// A true/false question: the two answers in the file's words, kept in their places.
Question TrueFalseQuestion();

} // namespace Editor
