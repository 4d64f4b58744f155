/*
 * Keeps the whole caption in m_caption and derives the title, elided to the frame's width, again
 * after each change of text, size, font or style.
 */
#include "questionframe.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>

QuestionFrame::QuestionFrame(QWidget* parent) : QGroupBox(parent) {}

void QuestionFrame::setCaption(const QString& caption) {
    m_caption = caption;
    showCaption();
}

void QuestionFrame::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    showCaption();
}

void QuestionFrame::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        showCaption();
}

void QuestionFrame::showCaption() {
    // The style puts the caption at some indent; keep the same room on the right.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    // Width 300 with the label at 10 leaves 300 - 20 - 2 = 278 pixels; a very narrow frame gets 0,
    // not a negative width.
    const int room = qMax(0, width() - 2 * qMax(label.left(), 4) - 2);
    const QString shown = fontMetrics().elidedText(m_caption, Qt::ElideRight, room);
    m_elided = shown != m_caption;
    // Doubled after eliding, so the width is measured on the text as seen; a single '&' would
    // become a shortcut mark.
    setTitle(QString(shown).replace(u'&', QStringLiteral("&&")));
    setToolTip(m_elided ? m_caption : QString());
    setAccessibleName(m_caption);
}
