#include "filedialogs.h"

#include <QDir>
#include <QFileDialog>

namespace {

QString askForPath(QWidget* owner, const QString& filter, QFileDialog::AcceptMode mode,
                   QString& directory) {
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(mode == QFileDialog::AcceptOpen ? QStringLiteral("Открыть")
                                                          : QStringLiteral("Сохранить как"));
    dialog.setNameFilter(filter);
    // The first dialog starts in the working folder, later ones where the last ended.
    dialog.setDirectory(!directory.isEmpty() && QDir(directory).exists() ? directory
                                                                         : QDir::currentPath());

    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return {};
    QString path = QDir::cleanPath(QFileInfo(chosen.first()).absoluteFilePath());
    directory = QFileInfo(path).absolutePath();
    return path;
}

} // namespace

const QString& QuestionFileFilter() {
    static const QString filter = QStringLiteral("Файлы вопросов QVA (*.qva)");
    return filter;
}

QString clsDlgOpen::GetOpenFileNameDlg(QWidget* owner, const QString& strFilter) {
    return askForPath(owner, strFilter, QFileDialog::AcceptOpen, m_directory);
}

QString clsDlgSave::GetSaveFileNameDlg(QWidget* owner, const QString& strFilter) {
    return askForPath(owner, strFilter, QFileDialog::AcceptSave, m_directory);
}
