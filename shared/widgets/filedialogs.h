#pragma once
// The file dialogs of both programs, on Qt's own QFileDialog: the native GTK dialog
// refuses names that do not exist and matches filters case-sensitively, which would
// hide question files saved as *.QVA.
//
// Each program keeps one instance of each class for its whole run; an instance
// starts in the working folder, then in the folder of the last file chosen.

#include <QString>

class QFileDialog;
class QWidget;

// The one file type the dialogs offer. Patterns match without regard to case, so
// *.qva and *.QVA files are both listed.
QString QuestionFileFilter();

// The list of any of the kit's file dialogs as the kit shows it: sizes in the kit's
// words (Qt writes "KiB" whatever the language) and the size, type and date columns as
// wide as what they show, once the folder is read.
void ShowFileListWhole(QFileDialog& dialog);

class clsDlgOpen {
public:
    // The full path of the file chosen, or "" on cancel. A name that does not exist
    // is accepted.
    QString GetOpenFileNameDlg(QWidget* owner, const QString& strFilter);
    // Where the next dialog starts ("" for the working folder).
    void startIn(const QString& folder) { m_directory = folder; }
    const QString& folder() const { return m_directory; }

private:
    QString m_directory;
};

class clsDlgSave {
public:
    // The full path chosen, or "" on cancel. Choosing an existing file asks whether to
    // replace it (the backup keeps one generation only); no extension is added. Where
    // strFilter offers several types (";;" between them), *selectedFilter is given the
    // one chosen.
    QString GetSaveFileNameDlg(QWidget* owner, const QString& strFilter,
                               QString* selectedFilter = nullptr);

private:
    QString m_directory;
};
