#pragma once
// The frame whose caption is the question on screen. A caption is one line; a question
// too long for it is elided and shown whole in the frame's tooltip, and screen readers
// get the whole text, so nothing of a question is silently lost.

#include <QGroupBox>

class QuestionFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit QuestionFrame(QWidget* parent = nullptr);

    // Plain text: an '&' is shown as it is.
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    bool captionElided() const { return m_elided; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showCaption();

    QString m_caption;
    bool m_elided = false;
};
