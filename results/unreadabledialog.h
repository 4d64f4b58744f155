#pragma once
// "Нераспознанные строки": the lines of the open logs that are not results, each with
// its file and line number, so that the teacher can look them up.

#include "logfile.h"

#include <QDialog>

namespace Results {

class UnreadableDialog : public QDialog {
    Q_OBJECT

public:
    // count: how many there are, of which `lines` are listed.
    UnreadableDialog(const QList<UnreadableLine>& lines, qint64 count, QWidget* parent = nullptr);
};

} // namespace Results
