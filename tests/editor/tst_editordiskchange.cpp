// A question file saved by someone else while the Editor has it open (another program,
// or a second Editor window on the same file): a save never silently replaces that
// version, and a window without unsaved changes offers to read it again, when the
// watcher sees the change or when the window is activated; with unsaved changes the
// activation tells of it.

#include "appfont.h"
#include "atomicfile.h"
#include "editortestsupport.h"
#include "editorwindow.h"
#include "filewatch.h"
#include "translation.h"
#include "windowtestsupport.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace EditorTest;

class EditorDiskChangeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveOverAnotherVersionAsksAndCancelKeepsIt_data();
    void saveOverAnotherVersionAsksAndCancelKeepsIt();
    void replacingKeepsTheOtherVersionBesideTheFile();
    void savingElsewhereLeavesTheOtherVersionAlone();
    void theSameContentWrittenAgainIsNoChange();
    void aChangeOnDiskIsOfferedForReadingWhenNothingIsUnsaved();
    void unsavedChangesAreNeverReplacedByTheFileOnDisk();
    void twoWindowsOnOneFileLoseNothing_data();
    void twoWindowsOnOneFileLoseNothing();
    void activationTellsOfAChangeTheWatcherMissed_data();
    void activationTellsOfAChangeTheWatcherMissed();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    void openFile(const QList<FileQuestion>& questions);
    void editFirstAnswer(const QString& text);
    QStringList listed() const;
    QStringList otherVersions() const;
    // A second window of this process with the same file open.
    Editor::Form1* openSecondWindow();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Editor::Form1> m_form;
    std::unique_ptr<Editor::Form1> m_second;
    QString m_file;
};

namespace {

// A question's first answer retyped in a window, as a paste over it.
void editAnswer(Editor::Form1* form, int question, const QString& text) {
    questionList(form).setCurrentIndex(question);
    replaceText(control<TextBox>(form, QStringLiteral("Answ_0")), text);
}

// Activated, and the disk check that follows an activation run.
bool activated(QWidget* window) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    QTest::qWait(20);
    return true;
}

FileQuestion question(const QString& text) {
    return {text, {text + " 1", text + " 2", text + " 3", text + " 4"}, "1"};
}

const QList<FileQuestion> Ours = {question("Столица Франции?"), question("Столица Италии?")};
const QList<FileQuestion> Theirs = {question("Столица Испании?")};

// How another writer puts its version in place.
enum class Writer { RenamedOver, RewrittenInPlace };

void writeAsOther(const QString& file, const QList<FileQuestion>& questions, Writer writer) {
    const QByteArray bytes = questionFileBytes(questions);
    if (writer == Writer::RenamedOver)
        QVERIFY(!WriteFileAtomically(file, bytes).failed());
    else
        writeBytes(file, bytes);
}

ModalAnswers::Answer pressButton(const QString& caption, ModalAnswers::Seen* seen = nullptr) {
    return [caption, seen](QWidget* modal) {
        QMessageBox* box = ModalAnswers::see(modal, seen);
        QVERIFY(box);
        for (QAbstractButton* button : box->buttons()) {
            if (button->text().remove('&') == caption) {
                button->click();
                return;
            }
        }
        QFAIL(qPrintable("no button " + caption));
    };
}

} // namespace

Q_DECLARE_METATYPE(Writer)

void EditorDiskChangeTest::initTestCase() {
    QVERIFY(Translation::installQtRussian(*qApp));
    AppFont::apply();
}

void EditorDiskChangeTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(path("temp")));
    qputenv("HOME", m_dir->path().toLocal8Bit());
    qputenv("TEMP", path("temp").toLocal8Bit());
    m_form = std::make_unique<Editor::Form1>();
    m_form->show();
    QVERIFY(activated(m_form.get()));
    m_file = path("test.qva");
}

void EditorDiskChangeTest::cleanup() {
    for (Editor::Form1* form : {m_form.get(), m_second.get()}) {
        if (form)
            form->setWindowModified(false); // closing asks nothing
    }
    m_second.reset();
    m_form.reset();
}

Editor::Form1* EditorDiskChangeTest::openSecondWindow() {
    m_second = std::make_unique<Editor::Form1>();
    m_second->show();
    if (!activated(m_second.get()))
        return nullptr;
    m_second->OpenPath(m_file);
    return m_second.get();
}

void EditorDiskChangeTest::openFile(const QList<FileQuestion>& questions) {
    writeBytes(m_file, questionFileBytes(questions));
    m_form->OpenPath(m_file);
}

void EditorDiskChangeTest::editFirstAnswer(const QString& text) {
    m_form->document().select(0);
    QVERIFY(m_form->document().setSelectedAnswer(0, text));
}

QStringList EditorDiskChangeTest::listed() const {
    return m_form->document().texts();
}

QStringList EditorDiskChangeTest::otherVersions() const {
    return QDir(m_dir->path())
        .entryList({QStringLiteral("test (версия с диска *).qva")}, QDir::Files);
}

void EditorDiskChangeTest::saveOverAnotherVersionAsksAndCancelKeepsIt_data() {
    QTest::addColumn<Writer>("writer");
    QTest::newRow("renamed over") << Writer::RenamedOver;
    QTest::newRow("rewritten in place") << Writer::RewrittenInPlace;
}

void EditorDiskChangeTest::saveOverAnotherVersionAsksAndCancelKeepsIt() {
    QFETCH(Writer, writer);
    openFile(Ours);
    editFirstAnswer(QStringLiteral("Lyon"));
    writeAsOther(m_file, Theirs, writer);

    ModalAnswers::Seen seen;
    ModalAnswers answers({press(QMessageBox::Cancel, &seen)});
    trigger(m_form.get(), "SaveFileMenu");
    QVA_VERIFY_ANSWERED(answers);
    QVERIFY2(seen.text.contains(QDir::toNativeSeparators(m_file)), qPrintable(seen.text));
    seen.buttons.sort();
    QCOMPARE(seen.buttons, QStringList({"Заменить", "Отмена", "Сохранить как..."}));
    QCOMPARE(readBytes(m_file), questionFileBytes(Theirs));
    QVERIFY(m_form->document().isModified());
    QVERIFY(otherVersions().isEmpty());
}

void EditorDiskChangeTest::replacingKeepsTheOtherVersionBesideTheFile() {
    openFile(Ours);
    editFirstAnswer(QStringLiteral("Lyon"));
    writeAsOther(m_file, Theirs, Writer::RenamedOver);

    ModalAnswers::Seen kept;
    ModalAnswers answers({pressButton(QStringLiteral("Заменить")), press(QMessageBox::Ok, &kept)});
    trigger(m_form.get(), "SaveFileMenu");
    QVA_VERIFY_ANSWERED(answers);
    const QStringList others = otherVersions();
    QCOMPARE(others.size(), 1);
    QVERIFY2(kept.text.contains(others[0]), qPrintable(kept.text));
    QCOMPARE(readBytes(path(others[0])), questionFileBytes(Theirs));
    QCOMPARE(readBytes(m_file + ".bak"), questionFileBytes(Theirs));
    QCOMPARE(listed(), QStringList({"Столица Франции?", "Столица Италии?"}));
    QVERIFY(!m_form->document().isModified());

    // Saved here: the next save is over this window's own version and asks nothing.
    editFirstAnswer(QStringLiteral("Marseille"));
    ModalAnswers none({});
    trigger(m_form.get(), "SaveFileMenu");
    QVA_VERIFY_ANSWERED(none);
    QCOMPARE(otherVersions().size(), 1);
}

void EditorDiskChangeTest::savingElsewhereLeavesTheOtherVersionAlone() {
    openFile(Ours);
    editFirstAnswer(QStringLiteral("Lyon"));
    writeAsOther(m_file, Theirs, Writer::RenamedOver);

    const QString elsewhere = path("mine.qva");
    ModalAnswers answers({pressButton(QStringLiteral("Сохранить как...")), typePath(elsewhere)});
    trigger(m_form.get(), "SaveFileMenu");
    QVA_VERIFY_ANSWERED(answers);
    QCOMPARE(readBytes(m_file), questionFileBytes(Theirs));
    QCOMPARE(m_form->document().path(), elsewhere);
    QVERIFY(!m_form->document().isModified());
    QVERIFY(readBytes(elsewhere).contains("Lyon"));
}

void EditorDiskChangeTest::theSameContentWrittenAgainIsNoChange() {
    openFile(Ours);
    editFirstAnswer(QStringLiteral("Lyon"));
    writeAsOther(m_file, Ours, Writer::RenamedOver); // a new file, the same test

    ModalAnswers none({});
    trigger(m_form.get(), "SaveFileMenu");
    QVA_VERIFY_ANSWERED(none);
    QVERIFY(readBytes(m_file).contains("Lyon"));
}

void EditorDiskChangeTest::aChangeOnDiskIsOfferedForReadingWhenNothingIsUnsaved() {
    openFile(Ours);
    {
        ModalAnswers::Seen asked;
        ModalAnswers declined({press(QMessageBox::No, &asked)});
        writeAsOther(m_file, Theirs, Writer::RenamedOver);
        QTRY_VERIFY(declined.allAnswered()); // the watcher noticed
        QVERIFY2(asked.text.contains(QStringLiteral("Открыть его заново?")),
                 qPrintable(asked.text));
        QCOMPARE(listed(), QStringList({"Столица Франции?", "Столица Италии?"}));
        // Declined: coming back to the window does not ask again about the same version.
        m_form->activateWindow();
        QTest::qWait(400);
        QVA_VERIFY_ANSWERED(declined);
    }
    ModalAnswers accepted({press(QMessageBox::Yes)});
    writeAsOther(m_file, {question("Столица Португалии?")}, Writer::RewrittenInPlace);
    QTRY_VERIFY(accepted.allAnswered());
    QTRY_COMPARE(listed(), QStringList({"Столица Португалии?"}));
    QVERIFY(!m_form->document().isModified());
    QVA_VERIFY_ANSWERED(accepted);
}

void EditorDiskChangeTest::unsavedChangesAreNeverReplacedByTheFileOnDisk() {
    openFile(Ours);
    editFirstAnswer(QStringLiteral("Lyon"));
    ModalAnswers none({});
    writeAsOther(m_file, Theirs, Writer::RenamedOver);
    QTest::qWait(500);
    QVA_VERIFY_ANSWERED(none);
    QCOMPARE(listed(), QStringList({"Столица Франции?", "Столица Италии?"}));
}

// Each window changes a question of its own and saves; the second save is asked about
// the first, and whatever the answer, neither change is lost without the teacher's word.
void EditorDiskChangeTest::twoWindowsOnOneFileLoseNothing_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("cancel") << "Отмена";
    QTest::newRow("replace") << "Заменить";
    QTest::newRow("save as") << "Сохранить как...";
}

void EditorDiskChangeTest::twoWindowsOnOneFileLoseNothing() {
    QFETCH(QString, answer);
    openFile(Ours);
    Editor::Form1* second = openSecondWindow();
    QVERIFY(second);
    editAnswer(m_form.get(), 0, QStringLiteral("Lyon"));
    editAnswer(second, 1, QStringLiteral("Milano"));
    {
        ModalAnswers none({}); // the first save is over its own version
        trigger(m_form.get(), "SaveFileMenu");
        QTest::qWait(400); // the second window's watcher: it has unsaved changes
        QVA_VERIFY_ANSWERED(none);
    }
    const QByteArray first = readBytes(m_file);
    QVERIFY(first.contains("Lyon") && !first.contains("Milano"));

    const QString mine = path("mine.qva");
    ModalAnswers::Seen asked;
    ModalAnswers::Seen offered;
    QList<ModalAnswers::Answer> given = {pressButton(answer, &asked)};
    if (answer == "Заменить") // the version kept, then the first window offers the new one
        given << press(QMessageBox::Ok) << press(QMessageBox::Yes, &offered);
    if (answer == "Сохранить как...")
        given << typePath(mine);
    ModalAnswers answers(given);
    trigger(second, "SaveFileMenu");
    QTRY_VERIFY(answers.allAnswered());
    QTest::qWait(400); // nothing more is asked of either window
    QVA_VERIFY_ANSWERED(answers);
    asked.buttons.sort();
    QCOMPARE(asked.buttons, QStringList({"Заменить", "Отмена", "Сохранить как..."}));

    const QStringList others = otherVersions();
    if (answer == "Отмена") {
        QCOMPARE(readBytes(m_file), first);
        QVERIFY(second->document().isModified());
        QVERIFY(others.isEmpty());
    } else if (answer == "Заменить") {
        const QByteArray replaced = readBytes(m_file);
        QVERIFY(replaced.contains("Milano") && !replaced.contains("Lyon"));
        QCOMPARE(others.size(), 1);
        QCOMPARE(readBytes(path(others[0])), first);
        QCOMPARE(readBytes(m_file + ".bak"), first);
        QVERIFY(!second->document().isModified());
        // The first window, nothing unsaved, took the offer: it shows the file as it is.
        QVERIFY2(offered.text.contains(QStringLiteral("Открыть его заново?")),
                 qPrintable(offered.text));
        QCOMPARE(m_form->document().question(1).answers[0], QStringLiteral("Milano"));
        QVERIFY(!m_form->isWindowModified());
    } else {
        QCOMPARE(readBytes(m_file), first);
        QVERIFY(readBytes(mine).contains("Milano"));
        QCOMPARE(second->document().path(), mine);
        QVERIFY(others.isEmpty());
    }
}

// A change no watcher reports (a share that tells nothing) is found when the teacher
// comes back to the window: it offers to read the file again, or, with unsaved changes,
// says that the save will ask, once for that version.
void EditorDiskChangeTest::activationTellsOfAChangeTheWatcherMissed_data() {
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("nothing unsaved") << false;
    QTest::newRow("unsaved changes") << true;
}

void EditorDiskChangeTest::activationTellsOfAChangeTheWatcherMissed() {
    QFETCH(bool, unsaved);
    openFile(Ours);
    auto* watch = m_form->findChild<Editor::FileWatch*>();
    QVERIFY(watch);
    watch->blockSignals(true);
    if (unsaved)
        editAnswer(m_form.get(), 0, QStringLiteral("Lyon"));
    Editor::Form1* second = openSecondWindow();
    QVERIFY(second);
    QVERIFY(activated(second));
    editAnswer(second, 1, QStringLiteral("Milano"));
    {
        ModalAnswers none({});
        trigger(second, "SaveFileMenu");
        QVA_VERIFY_ANSWERED(none);
    }

    ModalAnswers::Seen told;
    ModalAnswers answers(
        {unsaved ? press(QMessageBox::Ok, &told) : press(QMessageBox::Yes, &told)});
    QVERIFY(activated(m_form.get()));
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY2(told.text.contains(QDir::toNativeSeparators(m_file)), qPrintable(told.text));
    if (!unsaved) {
        QVERIFY2(told.text.contains(QStringLiteral("Открыть его заново?")), qPrintable(told.text));
        QCOMPARE(m_form->document().question(1).answers[0], QStringLiteral("Milano"));
        QVERIFY(!m_form->isWindowModified());
        return;
    }
    QCOMPARE(told.icon, QMessageBox::Warning);
    QVERIFY2(told.text.contains(QStringLiteral("не сохранены")), qPrintable(told.text));
    QCOMPARE(m_form->document().question(0).answers[0], QStringLiteral("Lyon"));
    QVERIFY(m_form->isWindowModified());
    // Told once: coming back again about the same version says nothing.
    QVERIFY(activated(second));
    QVERIFY(activated(m_form.get()));
    QTest::qWait(100);
    QVA_VERIFY_ANSWERED(answers);
}

QTEST_MAIN(EditorDiskChangeTest)
#include "tst_editordiskchange.moc"
