#pragma once
// "Изменения журналов": what changed in the open logs after this teacher's viewer read
// them, each change with its log and line (a line changed, with what it was and what it
// is now; a line gone; a log shrunk or put in place of another file), and the command
// that forgets them, after which the results kept as removed leave the table.

#include "logset.h"

#include <QDialog>

namespace Results {

class LogChangesDialog : public QDialog {
    Q_OBJECT

public:
    explicit LogChangesDialog(const QList<LogChange>& changes, QWidget* parent = nullptr);

    // What the table's "Изменение" cell says of a change.
    static QString kindText(LogMemory::Kind kind);

signals:
    void dismissRequested();
};

} // namespace Results
