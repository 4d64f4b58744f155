#pragma once
// The frame of a question on screen, holding the question and its answer options: as
// many as the question has answers, option buttons for a question with one right
// answer, check boxes under a line saying that several may be right for one with
// several. A question that fits the caption line is the frame's caption and the options
// lie at their design places. A longer one is shown whole, wrapped in a label at the
// top of the frame (screen readers read it there), with the options under it. The
// options take the height they need (QuestionLayout); the content the frame cannot hold
// at its size scrolls. Huge texts are shown as their bounded prefix (WrappedText).

#include "questionlayout.h"

#include <QGroupBox>
#include <QList>

class QLabel;
class WrappingOption;

class QuestionFrame : public QGroupBox {
    Q_OBJECT

public:
    QuestionFrame(const QuestionLayout::Measures& measures, QWidget* parent = nullptr);

    // Every answer option a question may use, which the frame places from then on; all
    // of them shown, as option buttons, until setShape.
    void setOptions(const QList<WrappingOption*>& options);
    // The question's shape: the first answerCount options shown, the others hidden; check
    // boxes and the line about several right answers when severalRight. Set it, and the
    // options' captions, before the caption, which lays the frame out.
    void setShape(int answerCount, bool severalRight);
    int answerCount() const { return int(m_shown); }
    bool severalRight() const { return m_severalRight; }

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
    QLabel* m_hint = nullptr; // several answers may be right
    QList<WrappingOption*> m_options;
    qsizetype m_shown = 0; // the options the question uses
    QString m_caption;
    bool m_wrapped = false;
    bool m_severalRight = false;
};
