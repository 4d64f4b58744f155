/*
 * Runs the import, export and print commands of a window over its document, from file dialog to
 * message box. Import and Export only ask for a path and hand it to ImportPath and ExportTo, which
 * do the work and report through tell. Imported questions are added to the document, while
 * exporting and printing only read its questions. Print opens a preview that calls PrintOn
 * whenever it needs the pages painted.
 */
#include "interchangemenu.h"

#include "atomicfile.h"
#include "exportaccess.h"
#include "testsheet.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

namespace Editor {

namespace {

// Export also looks the chosen filter up by this exact text, so the dialog's list and the lookup
// must both use it.
QString filterOf(const Interchange::FormatInfo& format) {
    return QStringLiteral("%1 (%2)").arg(format.title, format.patterns);
}

// As many lines as a message box can show at a reading: a bank of a hundred thousand
// questions of another kind is told with a count at its end.
QString shownLines(const QStringList& lines, qsizetype shown) {
    if (lines.size() <= shown)
        return lines.join(u'\n');
    // first() gives a new list, so the caller's lines stay whole. With 25 lines and shown at 20,
    // the result is 20 lines and a last one counting the other 5.
    return (lines.first(shown)
            << InterchangeCommands::tr("… и ещё строк: %1").arg(lines.size() - shown))
        .join(u'\n');
}

QStringList noteLines(const QList<Interchange::Note>& notes) {
    QStringList lines;
    for (const Interchange::Note& note : notes)
        lines << note.text();
    return lines;
}

} // namespace

InterchangeCommands::InterchangeCommands(QWidget* owner, EditorDocument& document, QObject* parent)
    : QObject(parent), m_owner(owner), m_document(document) {}

void InterchangeCommands::addTo(QMenu* menu) {
    const auto entry = [this, menu](const char* name, const QString& text,
                                    void (InterchangeCommands::*command)()) {
        QAction* action = menu->addAction(text);
        // The object name stays the same in every language, unlike the entry's text.
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    entry("ImportMenu", tr("&Импорт…"), &InterchangeCommands::Import);
    entry("ExportMenu", tr("&Экспорт…"), &InterchangeCommands::Export);
    entry("PrintMenu", tr("&Печать…"), &InterchangeCommands::Print)
        ->setShortcut(QKeySequence::Print);
}

QString InterchangeCommands::title() const {
    const QString file = m_document.path();
    return file.isEmpty() ? tr("Тест") : QFileInfo(file).completeBaseName();
}

void InterchangeCommands::tell(const QString& text, const QStringList& lines, bool warning) {
    // windowTitle() still holds Qt's "[*]" placeholder for the modified mark, which is taken out
    // for the box's title.
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information,
                    m_owner->windowTitle().remove(QStringLiteral("[*]")), text, QMessageBox::Ok,
                    m_owner);
    // The first lines in the box itself; all of them, when there are more, in its details.
    constexpr qsizetype inBox = 20;
    constexpr qsizetype inDetails = 1000;
    box.setInformativeText(shownLines(lines, inBox));
    // The details start again from the first line and stop after 1000, with a count of the rest.
    if (lines.size() > inBox)
        box.setDetailedText(shownLines(lines, inDetails));
    box.exec();
}

void InterchangeCommands::Import() {
    QStringList patterns;
    for (const Interchange::FormatInfo& format : Interchange::formats()) {
        for (const QStringView pattern : format.patterns.split(u' ')) {
            // A pattern that several formats share is listed once.
            if (!patterns.contains(pattern))
                patterns << pattern.toString();
        }
    }
    const QString filter =
        tr("Банки вопросов (%1);;Все файлы (*)").arg(patterns.join(QStringLiteral(" ")));
    if (const QString path = m_openDialog.GetOpenFileNameDlg(m_owner, filter); !path.isEmpty())
        ImportPath(path);
}

void InterchangeCommands::ImportPath(const QString& path) {
    const Interchange::Imported imported = Interchange::importFile(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!imported.refusal.isEmpty())
        return tell(tr("Вопросы не импортированы: %1: %2.").arg(shown, imported.refusal), {}, true);
    QStringList report = Interchange::importReport(imported);
    // The report's first line becomes the message itself, so it is taken off before the rest is
    // shown below it.
    const QString counts = report.takeFirst();
    if (imported.questions.isEmpty())
        return tell(tr("В файле %1 нет вопросов, которые можно импортировать.").arg(shown), report,
                    true);
    m_document.addQuestions(imported.questions);
    tell(counts, report, imported.partlyUnread());
}

void InterchangeCommands::Export() {
    const QList<Interchange::FormatInfo> formats = Interchange::formats();
    QStringList filters;
    for (const Interchange::FormatInfo& format : formats)
        filters << filterOf(format);
    QString chosenFilter;
    QString path =
        m_saveDialog.GetSaveFileNameDlg(m_owner, filters.join(QStringLiteral(";;")), &chosenFilter);
    if (path.isEmpty())
        return;
    // The filters stand in the order of the formats, so an index in one list fits the other. A
    // filter that is not found gives -1, which max turns into 0, the first format.
    const Interchange::FormatInfo& format =
        formats[std::max<qsizetype>(0, filters.indexOf(chosenFilter))];
    // A name typed without an extension gets the format's first pattern less its asterisk: "*.txt"
    // adds ".txt".
    if (QFileInfo(path).suffix().isEmpty())
        path += format.patterns.split(u' ').first().sliced(1);
    ExportTo(path, format.format);
}

bool InterchangeCommands::ExportTo(const QString& path, Interchange::Format format) {
    const QString shown = QDir::toNativeSeparators(path);
    const QString open = m_document.path();
    // The open question file must not be overwritten by an export, so this comes before anything
    // is written. A document without a path has no file to protect.
    if (!open.isEmpty() && Interchange::sameFile(open, path)) {
        tell(tr("Вопросы не экспортированы: %1 — это открытый файл с вопросами.").arg(shown), {},
             true);
        return false;
    }
    const Interchange::Exported exported = Interchange::exportSet(format, m_document.questions());
    // The mode and group of the new file are worked out from the open document's path, not from
    // the target's.
    const Interchange::ExportAccess access = Interchange::ExportAccessOf(open);
    if (const FileError error =
            WriteNewFileAtomically(path, exported.bytes, access.mode, access.group);
        error.failed()) {
        tell(tr("Вопросы не экспортированы: %1: %2.")
                 .arg(shown, Interchange::fileErrorReason(error)),
             {}, true);
        return false;
    }
    // An export without notes succeeds silently.
    if (!exported.notes.isEmpty())
        tell(tr("Вопросы экспортированы в %1.").arg(shown), noteLines(exported.notes));
    return true;
}

void InterchangeCommands::Print() {
    QPrinter printer;
    printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(title());
    QPrintPreviewDialog preview(&printer, m_owner);
    preview.setWindowTitle(tr("Печать"));
    // The preview asks for painting again when its page settings change, so PrintOn may run
    // several times before exec returns.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* shown) { PrintOn(*shown); });
    preview.exec();
}

void InterchangeCommands::PrintOn(QPrinter& printer) {
    TestSheet::paint(printer, m_document.questions(), title());
}

} // namespace Editor
