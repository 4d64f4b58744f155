// The Editor's phases: opening a file into the real window (read and fill the question
// list) and the Save command (write, read back, refill), offscreen, each compared with
// QVA's plain load of the same file.

#include "benchmark.h"
#include "editorwindow.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <memory>

namespace Bench {

namespace {

// At the goal size: opening or saving a large test takes no noticeable time.
constexpr double secondsGoal = 0.1;

void check(const Editor::Form1& form, const Fixture& fixture) {
    const auto* list = form.findChild<QComboBox*>(QStringLiteral("QuestionsList"));
    if (!list || list->count() != fixture.questions) {
        fail(QStringLiteral("the Editor lists %1 of %2 questions")
                 .arg(list ? list->count() : -1)
                 .arg(fixture.questions));
    }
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

} // namespace

void addEditorPhases(PhaseList& phases) {
    Phase open{QStringLiteral("editor open"), QStringLiteral("load"), editorOpen};
    open.secondsGoal = secondsGoal;
    open.cleanup = idle;
    Phase save{QStringLiteral("editor save"), QStringLiteral("load"), editorSave};
    save.secondsGoal = secondsGoal;
    save.cleanup = idle;
    phases << open << save;
}

} // namespace Bench
