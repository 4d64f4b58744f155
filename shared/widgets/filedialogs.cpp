/*
 * Runs a modal QFileDialog for opening or saving and turns the choice into a clean absolute path.
 * Both classes go through askForPath(), each lending its own m_directory: it places the dialog and
 * is rewritten only after a choice, so cancelling leaves it as it was. ShowFileListWhole() lays a
 * proxy over the dialog's file model and ties the column fitting to the loading of a folder.
 */
#include "filedialogs.h"

#include "translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QScreen>
#include <QTreeView>

namespace {

// The dialog's list with the sizes in the kit's language (fileSizeText).
class FileSizesInWords : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The index belongs to this proxy, while the file model understands only its own, hence
    // mapToSource(). Folders, other columns and other roles keep what the file model gives.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == SizeColumn) {
            const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
            const QModelIndex source = mapToSource(index);
            if (files && !files->isDir(source))
                return Translation::fileSizeText(files->size(source));
        }
        return QIdentityProxyModel::data(index, role);
    }

    static constexpr int SizeColumn = 1;
};

// The detail view's size, type and date columns as wide as what they show, once the
// folder is read; the dialog grows for them as far as the screen allows.
void fitColumnsOnceRead(QFileDialog& dialog) {
    // Found by the object name Qt gives its detail view; without it or the file model, Qt's own
    // widths stay.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (!view || !files)
        return;
    // With view as the context, the connection ends when the view is destroyed, so the captured
    // dialog reference is not used after the dialog is gone.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [&dialog, view] {
        for (int column = 1; column < view->header()->count(); ++column)
            view->resizeColumnToContents(column);
        const int lacking = view->header()->length() - view->viewport()->width();
        const QScreen* screen = dialog.screen();
        if (lacking <= 0 || !screen)
            return;
        const QRect available = screen->availableGeometry();
        // A 640-pixel dialog lacking 100 asks for 740, but a 750-pixel screen caps it at 734; the
        // test below keeps the cap from shrinking a wider dialog.
        const int width = qMin(dialog.width() + lacking, available.width() - 16);
        if (width > dialog.width()) {
            dialog.resize(width, dialog.height());
            // Shifts the grown dialog left to fit, but not past the screen's left edge.
            if (dialog.frameGeometry().right() > available.right())
                dialog.move(
                    qMax(available.left(), available.right() - dialog.frameGeometry().width()),
                    dialog.y());
        }
    });
}

QString askForPath(QWidget* owner, const QString& filter, QFileDialog::AcceptMode mode,
                   QString& directory, QString* selectedFilter = nullptr) {
    QFileDialog dialog(owner);
    // ShowFileListWhole() depends on this too: a native dialog has no tree view or proxy model for
    // it to work on.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(mode == QFileDialog::AcceptOpen
                              ? QCoreApplication::translate("FileDialogs", "Открыть")
                              : QCoreApplication::translate("FileDialogs", "Сохранить как"));
    dialog.setNameFilter(filter);
    // The first dialog starts in the working folder, later ones where the last ended.
    dialog.setDirectory(!directory.isEmpty() && QDir(directory).exists() ? directory
                                                                         : QDir::currentPath());
    ShowFileListWhole(dialog);

    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return {};
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    QString path = QDir::cleanPath(QFileInfo(chosen.first()).absoluteFilePath());
    directory = QFileInfo(path).absolutePath();
    return path;
}

} // namespace

void ShowFileListWhole(QFileDialog& dialog) {
    dialog.setProxyModel(new FileSizesInWords(&dialog));
    fitColumnsOnceRead(dialog);
}

QString QuestionFileFilter() {
    return QCoreApplication::translate("FileDialogs", "Файлы вопросов QVA (*.qva)");
}

QString clsDlgOpen::GetOpenFileNameDlg(QWidget* owner, const QString& strFilter) {
    return askForPath(owner, strFilter, QFileDialog::AcceptOpen, m_directory);
}

QString clsDlgSave::GetSaveFileNameDlg(QWidget* owner, const QString& strFilter,
                                       QString* selectedFilter) {
    return askForPath(owner, strFilter, QFileDialog::AcceptSave, m_directory, selectedFilter);
}
