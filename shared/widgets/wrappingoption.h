#pragma once
// An option button whose caption wraps within the button's size, as the answer options
// of a test need: a plain QRadioButton draws its caption on one line. heightForWidth()
// tells the height that shows the whole caption; a caption that still does not fit is
// elided on its last line and shown whole in a tooltip.
//
// The caption is plain text: an '&' is shown as it is and makes no keyboard shortcut
// (answer texts come from question files). Use setCaption()/caption(); text() holds
// the caption with '&' doubled, which is what screen readers announce as one '&'. Of a
// huge caption, text(), the drawing and the tooltip hold the bounded prefix of
// WrappedText.
//
// The focus is drawn only on the checked option: on one not checked, where it is easily
// taken for a choice, the option looks as it does without the focus.
//
// The same button serves an answer of a question with several right answers: shown as a
// check box (setCheckBox), it is no longer exclusive, and screen readers announce it as
// a check box. A check box draws its focus whether checked or not: each of them is
// chosen on its own, so the focus says which one Space toggles.

#include <QRadioButton>

class WrappingOption : public QRadioButton {
    Q_OBJECT

public:
    explicit WrappingOption(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;

    // A check box instead of an option button (put it in a group that is not exclusive).
    void setCheckBox(bool checkBox);
    bool isCheckBox() const { return m_checkBox; }

    // Whether the whole caption fits the current size.
    bool captionFits() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    bool event(QEvent* event) override;

private:
    struct CaptionLayout {
        QRect area;           // where the caption may go
        QStringList lines;    // what is drawn, the last one elided when needed
        bool complete = true; // false when the caption did not fit
    };
    QRect indicatorRect() const;
    // The caption's room beside the indicator in a button of that size.
    QRect captionArea(const QRect& button) const;
    CaptionLayout layoutCaption() const;
    int labelSpacing() const;

    QString m_caption;
    bool m_checkBox = false;
};
