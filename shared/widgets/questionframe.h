#pragma once
// The frame of a question on screen, holding the question and its four answer options.
// A question that fits the caption line is the frame's caption and the options lie at
// their design places. A longer one is shown whole, wrapped in a label at the top of
// the frame (screen readers read it there), with the options under it. The options
// take the height they need (QuestionLayout); the content the frame cannot hold at its
// size scrolls. Huge texts are shown as their bounded prefix (WrappedText).

#include "questionlayout.h"

#include <QGroupBox>
#include <array>

class QLabel;
class WrappingOption;

class QuestionFrame : public QGroupBox {
    Q_OBJECT

public:
    QuestionFrame(const QuestionLayout::Measures& measures, QWidget* parent = nullptr);

    // The answer options, which the frame places from then on.
    void setOptions(const std::array<WrappingOption*, 4>& options);

    // Plain text: an '&' is shown as it is. Lays the frame out with the options'
    // captions as they are, so set those first, and shows the content from its top.
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    // Whether the question is shown in the label instead of the caption line.
    bool questionWrapped() const { return m_wrapped; }
    // Whether the content is taller than the frame and scrolls.
    bool scrolls() const;

    // The height that shows the question and the answers whole at the frame's width,
    // and at least atLeast.
    int wholeHeight(int atLeast) const;

    void layOut();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool captionFits() const;
    QRect viewportArea() const;
    QuestionLayout::Plan planFor(int contentWidth, int frameHeight) const;
    int optionWidth(int contentWidth) const;

    class Scroll;
    QuestionLayout::Measures m_measures;
    Scroll* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_text = nullptr;
    std::array<WrappingOption*, 4> m_options{};
    QString m_caption;
    bool m_wrapped = false;
};
