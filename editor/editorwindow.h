#pragma once
// The Editor's only window: the open file's path, the question list, the four answers
// of the selected question with the option that marks the right one, and a field to
// retype the question. The window shows an EditorDocument and hands every edit and
// command to it; only the file commands touch the disk.
//
// The handlers call each other through control changes (the event rules): showing a
// question sets the answer boxes, whose change handlers store the same texts back, and
// selects the right answer's option, whose click handler stores it as one digit.
//
// The document knows whether the test differs from what was last opened or saved; the
// window shows it in its caption and asks before a command would throw it away.

#include "diskversion.h"
#include "editordocument.h"
#include "filedialogs.h"
#include "filemessages.h"
#include "questionset.h"

#include <QMainWindow>

class OptionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;

class QTimer;

namespace Editor {

class FileWatch;
class QuestionListModel;

class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // The Open command after its dialog: show the path, read the file, refill the list.
    void OpenPath(const QString& path);

    // The test the window shows; commands added to the window read and add questions
    // through it, and the window follows.
    EditorDocument& document() { return m_document; }
    const EditorDocument& document() const { return m_document; }

    // The caption without the changed mark: the title of the window's message boxes.
    static QString Caption();

    // Texts longer than this are shown cut and read-only; the set keeps them whole.
    static constexpr int LongestShownText = 100'000;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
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
    void ShowNoQuestion();
    void ShowText(QLineEdit* box, const QString& text);
    void SetEditingEnabled(bool enabled);
    void FreeWhenIdle(QuestionSet&& replaced);

    // File commands.
    void RefreshList();
    void NewFile();
    void OpenFile();
    void SaveFile();
    void SaveFileAs();
    void DeleteSelectedQuestion();

    // Save and Save As; each returns whether the file was written.
    bool SaveToShownFile();
    bool SaveUnderNewName();
    bool SaveTo(const QString& path);
    // Asks about unsaved changes; false when the command must not go on.
    bool MaySetChangesAside();
    // Asks about every problem the check found; false selects the first question concerned.
    bool MayWrite(const SaveCheck& check, const QStringList& texts, Messages::Command command);
    bool Ask(const QString& question);
    // Before a save over the document's own file that someone else saved since: false
    // when the save must not go on (cancelled, or saved under another name instead).
    bool MaySaveOverOtherVersion(const QString& path, bool* savedElsewhere);
    // Offers to read the file again when it changed on disk and nothing here is unsaved.
    void OfferReload();

    void reportFailure(const QString& message);

    QLineEdit* ShowFile = nullptr;
    QLabel* QuestionsNum = nullptr;
    QPushButton* AddQuestion = nullptr;
    QPushButton* DeleteQuestion = nullptr;
    QComboBox* QuestionsList = nullptr;
    QuestionListModel* QuestionsModel = nullptr; // the entries' texts
    QLabel* VariantsLabel = nullptr;
    QLineEdit* Answ[4] = {};
    QRadioButton* RQ[4] = {};
    QCheckBox* FixedAnswers = nullptr; // the answers stay in place in a shuffled test
    OptionGroup* RQGroup = nullptr;    // Tab enters at the right answer; arrows move it
    QLabel* QuestionReName = nullptr;
    QLineEdit* QName = nullptr;
    QTimer* Timer1 = nullptr;

    EditorDocument m_document;
    FileWatch* m_fileWatch = nullptr;
    DiskVersion m_reloadDeclined; // the version on disk the user chose not to read
    bool m_offeringReload = false;
    bool m_showing = false; // showing a question stores its texts back: no change
    QString m_counterCaption;
    QuestionSet m_replaced; // the set the last Open or Save replaced, until the window idles
    QTimer* m_freeReplaced = nullptr;

    QString FileFilter;
    clsDlgOpen DlgOpen;
    clsDlgSave DlgSave;
};

} // namespace Editor
