#pragma once
// The question list as the window shows it: one line per question, whatever line
// breaks a pasted text holds, and a drop-down that stays within the window however
// long the texts are.

#include <QComboBox>
#include <QStringListModel>

namespace Editor {

// The question texts as they are (EditRole, stringList()), shown on one line each: a
// line break shows as a blank. The whole text is the entry's tooltip.
class QuestionListModel : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

// A text on one line: every line break (CR LF, CR, LF, and Unicode's line and paragraph
// separators) becomes one blank.
QString OneLine(const QString& text);

// A drop-down list whose opened list is no wider than the window it is in; longer
// entries are cut with an ellipsis.
class QuestionListBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override;
};

} // namespace Editor
