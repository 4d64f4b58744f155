// The Editor's phases: opening a file into the real window (read and fill the question
// list), the Save command, a step of the search as a key is typed, and the undo of a
// deletion, offscreen, each compared with QVA's plain load of the same file.

#include "benchmark.h"
#include "editorwindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <memory>

namespace Bench {

namespace {

// At the goal size: opening or saving a large test takes no noticeable time.
constexpr double secondsGoal = 0.1;

void check(const Editor::Form1& form, const Fixture& fixture) {
    const auto* list = form.findChild<QListView*>(QStringLiteral("QuestionsList"));
    const int listed = list ? list->model()->rowCount() : -1;
    if (listed != fixture.questions)
        fail(QStringLiteral("the Editor lists %1 of %2 questions")
                 .arg(listed)
                 .arg(fixture.questions));
}

// One window for every run in a process, as a teacher opens one test after another in
// the running Editor.
void editorOpen(const Fixture& fixture) {
    ensureApplication();
    static std::unique_ptr<Editor::Form1> form;
    if (!form)
        form = std::make_unique<Editor::Form1>();
    form->OpenPath(fixture.path);
    check(*form, fixture);
}

// Between commands the window idles: the set a command replaced is freed then.
void idle() {
    QCoreApplication::processEvents();
}

// The window is opened on the first run in a process (the untimed one) and kept, so that
// every later run times the Save command alone.
void editorSave(const Fixture& fixture) {
    ensureApplication();
    static std::unique_ptr<Editor::Form1> form;
    static QString openedFrom;
    if (!form || openedFrom != fixture.path) {
        QFile::remove(fixture.scratchPath);
        if (!QFile::copy(fixture.path, fixture.scratchPath)) {
            fail(QStringLiteral("cannot copy %1").arg(fixture.path));
        }
        form = std::make_unique<Editor::Form1>();
        form->OpenPath(fixture.scratchPath);
        openedFrom = fixture.path;
    }
    form->findChild<QAction*>(QStringLiteral("SaveFileMenu"))->trigger();
    check(*form, fixture);
}

// A window opened once per process on the fixture, for the phases that time one step.
// It is left to the end of the process: a window destroyed after the application
// object, as a static one is, frees what the application freed already.
Editor::Form1& openedWindow(const Fixture& fixture) {
    ensureApplication();
    static Editor::Form1* form = nullptr;
    static QString openedFrom;
    if (!form || openedFrom != fixture.path) {
        delete form;
        form = new Editor::Form1;
        form->OpenPath(fixture.path);
        openedFrom = fixture.path;
    }
    return *form;
}

// One key of a search typed into the search field: the list narrowed again. The keys
// spell a word of every question, then it is cleared and typed anew.
void editorSearchKey(const Fixture& fixture) {
    static const QString word = QStringLiteral("вопрос");
    static int typed = 0;
    auto* search = openedWindow(fixture).findChild<QLineEdit*>(QStringLiteral("Search"));
    typed = (typed + 1) % (int(word.size()) + 1);
    search->setText(word.left(typed));
}

void trigger(Editor::Form1& form, const char* entry) {
    form.findChild<QAction*>(QString::fromLatin1(entry))->trigger();
}

// The undo of a deletion of the question in the middle; the deletion is made again
// between the runs.
void editorUndoDelete(const Fixture& fixture) {
    Editor::Form1& form = openedWindow(fixture);
    static bool deleted = false;
    if (!deleted) {
        form.document().select(fixture.questions / 2);
        trigger(form, "DeleteQuestionMenu");
        deleted = true;
    }
    trigger(form, "UndoMenu");
    check(form, fixture);
}

void deleteAgain() {
    idle();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<Editor::Form1*>(window))
            trigger(*form, "DeleteQuestionMenu");
    }
}

} // namespace

void addEditorPhases(PhaseList& phases) {
    Phase search{QStringLiteral("editor search key"), QStringLiteral("load"), editorSearchKey};
    search.secondsGoal = secondsGoal;
    Phase undo{QStringLiteral("editor undo delete"), QStringLiteral("load"), editorUndoDelete};
    undo.secondsGoal = secondsGoal;
    undo.cleanup = deleteAgain;
    Phase open{QStringLiteral("editor open"), QStringLiteral("load"), editorOpen};
    open.secondsGoal = secondsGoal;
    open.floorGoal = 1.5; // filling the list adds at most half the plain load
    open.cleanup = idle;
    Phase save{QStringLiteral("editor save"), QStringLiteral("load"), editorSave};
    save.secondsGoal = secondsGoal;
    save.cleanup = idle;
    phases << open << save << search << undo;
}

} // namespace Bench
