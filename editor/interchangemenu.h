#pragma once
// The File menu's "Импорт…", "Экспорт…" and "Печать…": the dialogs around the question
// bank formats (qvainterchange) and the test on paper (TestSheet), over the window's
// document: imported questions are added to it (which marks it changed, and the window
// lists them), exports and prints read its questions as the list holds them.

#include "editordocument.h"
#include "filedialogs.h"
#include "interchange.h"
#include "question.h"

#include <QObject>

class QMenu;
class QPrinter;
class QWidget;

namespace Editor {

class InterchangeCommands : public QObject {
    Q_OBJECT

public:
    InterchangeCommands(QWidget* owner, EditorDocument& document, QObject* parent);

    void addTo(QMenu* menu);

    void Import();
    void Export();
    void Print();

    // The commands after their dialogs: they tell what happened in a message box.
    void ImportPath(const QString& path);
    bool ExportTo(const QString& path, Interchange::Format format);
    void PrintOn(QPrinter& printer);

    QString title() const;
    void tell(const QString& text, const QStringList& lines, bool warning = false);

    QWidget* m_owner;
    EditorDocument& m_document;
    clsDlgOpen m_openDialog;
    clsDlgSave m_saveDialog;
};

} // namespace Editor
