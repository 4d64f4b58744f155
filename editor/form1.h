#pragma once
// The Editor's only window: the open file's path, the question list, the four answers
// of the selected question with the option that marks the right one, and a field to
// retype the question. Edits go straight into Public::Questions and the list; only the
// file commands touch the disk.
//
// The handlers call each other through control changes (the event rules): showing a
// question sets the answer boxes, whose change handlers store the same texts back, and
// selects the right answer's option, whose click handler stores it as one digit.

#include "filedialogs.h"

#include <QMainWindow>

class OptionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace Editor {

class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // The Open command after its dialog: show the path, read the file, refill the list.
    void OpenPath(const QString& path);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void createMenu();
    void connectHandlers();
    void holdSize();
    void holdMinimumWidth();
    void layOut();

    // Editing handlers.
    void ShowSelectedQuestion();
    void RenameQuestion(const QString& text);
    void StoreAnswer(int slot, const QString& text);
    void StoreRightAnswer(int slot);
    void AddNewQuestion();
    void UpdateCounter();
    void DeSelectRQ();

    // File commands.
    void RefreshList();
    void NewFile();
    void OpenFile();
    void SaveFile();
    void SaveFileAs();
    void DeleteSelectedQuestion();

    QStringList listTexts() const;
    void reportFailure(const QString& what, const QString& errorString);

    QLineEdit* ShowFile = nullptr;
    QLabel* QuestionsNum = nullptr;
    QPushButton* AddQuestion = nullptr;
    QPushButton* DeleteQuestion = nullptr;
    QComboBox* QuestionsList = nullptr;
    QLabel* VariantsLabel = nullptr;
    QLineEdit* Answ[4] = {};
    QRadioButton* RQ[4] = {};
    OptionGroup* RQGroup = nullptr; // Tab enters at the right answer; arrows move it
    QLabel* QuestionReName = nullptr;
    QLineEdit* QName = nullptr;
    QTimer* Timer1 = nullptr;

    QString FileFilter;
    clsDlgOpen DlgOpen;
    clsDlgSave DlgSave;
};

} // namespace Editor
