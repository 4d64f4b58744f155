/*
 * Asks where to save an export and passes the bytes on to WriteExport, showing its answer in a
 * message box when it is not empty.
 */
#include "exportfile.h"

#include "filedialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace Results {

QString ChooseExportFile(QWidget* parent, const ExportDialog& wanted, QString& folder) {
    QFileDialog dialog(parent, wanted.title, folder, wanted.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ShowFileListWhole(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(wanted.suffix);
    dialog.selectFile(wanted.name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Reached only after a file was accepted, so cancelling leaves the caller's folder as it was.
    folder = dialog.directory().absolutePath();
    return dialog.selectedFiles().first();
}

bool WriteExportFile(QWidget* parent, const QString& path, const QStringList& logs,
                     const QByteArray& bytes) {
    // The dialog has asked before a file is replaced: only logs are refused here.
    const QString problem = WriteExport(path, logs, bytes, Existing::Replace);
    if (problem.isEmpty())
        return true;
    // Without a parent the box still appears, with no title passed.
    QMessageBox::warning(parent, parent ? parent->window()->windowTitle() : QString(), problem);
    return false;
}

} // namespace Results
