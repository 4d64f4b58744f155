#pragma once
// The viewer's windows export and print to a file only through this: the file dialog
// (Qt's own, which asks before it replaces a file), then WriteExport's refusals and the
// write, with a message box when the file is not written. The main window and the
// "Вопросы" view share it, so that neither writes over a log the other would refuse.

#include "exportoutput.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

namespace Results {

struct ExportDialog {
    QString title;
    QString filter; // e.g. "Таблицы CSV (*.csv)"
    QString suffix; // added to a name typed without one
    QString name;   // the name offered
};

// The file chosen, or "" when the dialog was cancelled. folder is where the dialog
// starts, and becomes the folder of the file chosen.
QString ChooseExportFile(QWidget* parent, const ExportDialog& dialog, QString& folder);

// Writes the bytes there unless WriteExport refuses; false, with the reason in a message
// box, when the file is not written.
bool WriteExportFile(QWidget* parent, const QString& path, const QStringList& logs,
                     const QByteArray& bytes);

} // namespace Results
