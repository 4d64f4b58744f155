// A question file saved by someone else while the Editor has it open: a save never
// silently replaces that version, and a window without unsaved changes offers to read
// it again.

#include "appfont.h"
#include "atomicfile.h"
#include "editortestsupport.h"
#include "editorwindow.h"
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

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    void openFile(const QList<FileQuestion>& questions);
    void editFirstAnswer(const QString& text);
    QStringList listed() const;
    QStringList otherVersions() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Editor::Form1> m_form;
    QString m_file;
};

namespace {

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
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_file = path("test.qva");
}

void EditorDiskChangeTest::cleanup() {
    m_form.reset();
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

QTEST_MAIN(EditorDiskChangeTest)
#include "tst_editordiskchange.moc"
