#pragma once
// The Editor's only window: a numbered list of the questions with a search field
// beside the selected question's text, its two to ten answers with the option (or, where
// several may be right, the check box) that marks each right one, and whether its
// answers stay in place. The file's path is in the title.
// The window shows an EditorDocument and hands every edit and command to it; only the
// file commands touch the disk.
//
// The document knows whether the test differs from what was last opened or saved; the
// window shows it in its caption and asks before a command would throw it away.

#include "diskversion.h"
#include "editordocument.h"
#include "filedialogs.h"
#include "filemessages.h"
#include "question.h"

#include <QList>
#include <QMainWindow>
#include <array>
#include <functional>

class OptionGroup;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QuestionPreview;
class QTimer;
class QToolButton;
class QAction;
class TextBox;

namespace Editor {

class EditHistory;
class FileWatch;
class QuestionFilter;
class QuestionListModel;

class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // The Open command after its dialog: read the file, list it, select its first question.
    void OpenPath(const QString& path);

    // The test the window shows; commands added to the window read and add questions
    // through it, and the window follows.
    EditorDocument& document() { return m_document; }
    const EditorDocument& document() const { return m_document; }

    // The caption without the file and the changed mark: the title of message boxes.
    static QString Caption();

    // Texts longer than this are shown cut and read-only; the document keeps them whole.
    static constexpr int LongestShownText = 100'000;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    QWidget* createListPanel();
    QWidget* createQuestionPanel();
    void createMenu();
    void connectHandlers();
    void setTabOrders();
    void showTitle();

    // Editing handlers.
    void ShowSelectedQuestion();
    void SelectQuestion(int index); // in the list too; -1 for none
    void ListSelectionChanged(const QModelIndex& current);
    void RenameQuestion(const QString& text);
    void StoreAnswer(int slot, const QString& text);
    // One undoable edit of the selected question.
    void EditSelected(const std::function<void(EditorDocument::Entry&)>& change, int part);
    void MoveFocused(int step);
    void MoveSelected(int step);
    void DuplicateSelected();
    void MoveAnswerBy(int slot, int step);
    // Answers added, removed, duplicated; slot -1 is the answer with the focus. With the
    // focus on no answer, one is added at the end, the last is removed, none duplicated.
    void AddAnswerAfter(int slot);
    void RemoveAnswerAt(int slot);
    void DuplicateAnswerAt(int slot);
    int FocusedAnswer() const; // -1: the focus is on no answer nor its mark
    void ShowAnswerRows(const EditorDocument::Entry& entry);
    void MarkAnswer(int slot, bool right);
    void SwitchSeveralRight(bool several);
    void AddTrueFalseQuestion();
    // One undoable change of the selected question's answers, the focus then on answer
    // focusAfter's box.
    void EditAnswers(const std::function<bool(EditorDocument::Entry&)>& change, int focusAfter);
    void ShowStep(int index);
    void StoreRightAnswer(int slot);
    void AddNewQuestion();
    void UpdateCounter();
    void Search(const QString& text);
    void DeSelectRQ();
    void ShowNoQuestion();
    void ShowText(TextBox* box, const QString& text);
    void SetEditingEnabled(bool enabled);
    void FreeWhenIdle(QList<Question>&& replaced);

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
    // merged: the file made some questions one, so the list differs from it.
    bool SaveTo(const QString& path, bool* merged = nullptr);
    // Asks about unsaved changes; false when the command must not go on.
    bool MaySetChangesAside();
    // Asks about every problem the check found; false selects the first question concerned.
    bool MayWrite(const SaveCheck& check, const QStringList& texts, Messages::Command command);
    bool Ask(const QString& question);
    // Before a save over the document's own file that someone else saved since: false
    // when the save must not go on (cancelled, or saved under another name instead).
    bool MaySaveOverOtherVersion(const QString& path, bool* savedElsewhere);
    // When the file changed on disk: offers to read it again when nothing here is
    // unsaved; with unsaved changes, says so when the window is activated (a teacher
    // typing is not interrupted; the save asks in any case). Once for each version.
    enum class DiskNotice { Watcher, Activation };
    void NoticeDiskChange(DiskNotice notice);

    void ShowPreview();
    void RefreshPreview();

    void reportFailure(const QString& message);

    QLabel* ShowFile = nullptr; // the path, also in the title
    QLineEdit* SearchBox = nullptr;
    QLabel* QuestionsNum = nullptr;
    QListView* QuestionsList = nullptr;
    QuestionListModel* QuestionsModel = nullptr;
    QuestionFilter* QuestionsShown = nullptr; // the list as the search narrows it
    QPushButton* AddQuestion = nullptr;
    QPushButton* DeleteQuestion = nullptr;
    QLabel* QuestionReName = nullptr;
    TextBox* QName = nullptr;
    QLabel* VariantsLabel = nullptr;
    // One row per answer a question may have; a question shows as many as it has.
    std::array<QLabel*, GreatestAnswers> AnswerLabel{};
    std::array<TextBox*, GreatestAnswers> Answ{};
    std::array<QRadioButton*, GreatestAnswers> RQ{}; // the one right answer
    std::array<QCheckBox*, GreatestAnswers> RC{};    // each right answer of several
    std::array<QToolButton*, GreatestAnswers> RemoveAnswerButton{};
    QPushButton* AddAnswerButton = nullptr;
    OptionGroup* RQGroup = nullptr;    // arrows move the right answer
    QCheckBox* SeveralRight = nullptr; // check boxes in place of the options
    QCheckBox* FixedAnswers = nullptr; // the answers stay in place in a shuffled test
    QAction* SeveralRightAction = nullptr;
    QList<QAction*> AnswerActions;    // enabled while a question is selected
    QDialog* PreviewWindow = nullptr; // the question as QVA shows it, on a key
    QuestionPreview* Preview = nullptr;

    EditorDocument m_document;
    EditHistory* m_history = nullptr;
    FileWatch* m_fileWatch = nullptr;
    DiskVersion m_diskVersionTold; // the version on disk the user was told of, not read
    bool m_tellingOfDisk = false;
    QTimer* m_checkOnActivation = nullptr; // the disk check once an activation is over
    bool m_showing = false;     // showing a question selects its option: no choice of the user's
    QList<Question> m_replaced; // what the last Open or Save replaced, until the window idles
    QTimer* m_freeReplaced = nullptr;

    QString FileFilter;
    clsDlgOpen DlgOpen;
    clsDlgSave DlgSave;
};

} // namespace Editor
