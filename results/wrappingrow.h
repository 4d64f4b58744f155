#pragma once
// A row of groups of controls that wraps: the groups stand side by side where the
// width holds them all at their preferred widths, and one under the other where it
// does not, so that a narrow screen cuts no control. Its minimum width is that of its
// widest group.

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;

class WrappingRow : public QWidget {
    Q_OBJECT

public:
    explicit WrappingRow(QWidget* parent = nullptr);

    // A new group at the end of the row, to be filled with its controls.
    QHBoxLayout* addGroup();
    // Whether the groups stand one under the other now.
    bool wrapped() const;

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override; // a group shown or hidden may change the form

private:
    void followWidth(int width);

    QBoxLayout* m_groups = nullptr;
};
