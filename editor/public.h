#pragma once
// The Editor's question store: the program-wide QuestionSet and the operations that
// replace it or write it out. The question texts written are the entries of the
// window's question list (renaming edits only the list), handed in by the caller.

#include "questionfile.h"

#include <QString>
#include <QStringList>

namespace Editor::Public {

// Entry i of each list describes entry i of the window's question list.
extern QuestionSet Questions;

struct Outcome {
    bool ok = true;
    QString errorString; // path and reason, in the user's language, when !ok
};

void NewQuestions();
void LoadQuestions(const QString& path);

// Writes one section per list entry, in list order, after copying an existing file to
// path + ".bak". The new content replaces the file atomically, or removes it when the
// list is empty; on failure the file is left as it was.
Outcome SaveQuestions(const QString& path, const QStringList& listTexts);

// Removes the question at selectedIndex (none when -1) by a round trip through a
// scratch file in a private folder: save there, delete the section, read back. The
// trip applies the file's rules to the whole set, so same-text questions merge. On
// failure Questions stays as it was. The private folder is made in the folder named by
// TEMP, else in the system's temporary folder, and removed afterwards.
Outcome DeleteQuestion(const QStringList& listTexts, int selectedIndex);

} // namespace Editor::Public
