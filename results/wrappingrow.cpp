#include "wrappingrow.h"

#include <QBoxLayout>
#include <QEvent>

WrappingRow::WrappingRow(QWidget* parent) : QWidget(parent) {
    m_groups = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_groups->setContentsMargins(0, 0, 0, 0);
}

QHBoxLayout* WrappingRow::addGroup() {
    auto* group = new QHBoxLayout;
    m_groups->addLayout(group);
    return group;
}

bool WrappingRow::wrapped() const {
    return m_groups->direction() == QBoxLayout::TopToBottom;
}

QSize WrappingRow::minimumSizeHint() const {
    // The height is that of the form the row has now; the width that of the wrapped one.
    int width = 0;
    for (int i = 0; i < m_groups->count(); ++i)
        width = qMax(width, m_groups->itemAt(i)->minimumSize().width());
    const QMargins margins = m_groups->contentsMargins();
    return {width + margins.left() + margins.right(), m_groups->minimumSize().height()};
}

void WrappingRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followWidth(width());
}

bool WrappingRow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        followWidth(width());
    return handled;
}

void WrappingRow::followWidth(int width) {
    int oneRow = 0;
    for (int i = 0; i < m_groups->count(); ++i)
        oneRow += m_groups->itemAt(i)->sizeHint().width();
    oneRow += m_groups->spacing() * qMax(0, m_groups->count() - 1);
    const auto direction = oneRow <= width ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (direction != m_groups->direction()) {
        m_groups->setDirection(direction);
        updateGeometry(); // the height changes
    }
}
