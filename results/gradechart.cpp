/*
 * Draws the grade counts as five bars scaled to the largest count, and gives the same figures as
 * text to accessibility tools. New counts are stored first and painted later, when Qt delivers the
 * paint event.
 */
#include "gradechart.h"

#include <QPainter>

namespace Results {

namespace {

struct Bar {
    QString label;
    int count;
    QColor color;
};

// The one source of order, labels and colours, shared by the painting and the accessible
// description so that they agree.
QList<Bar> barsOf(const GradeCounts& counts) {
    return {{QStringLiteral("5"), counts.count(5), QColor(0x2e, 0x7d, 0x32)},
            {QStringLiteral("4"), counts.count(4), QColor(0x7c, 0xb3, 0x42)},
            {QStringLiteral("3"), counts.count(3), QColor(0xf9, 0xa8, 0x25)},
            {QStringLiteral("2"), counts.count(2), QColor(0xd8, 0x43, 0x15)},
            {GradeChart::tr("прерван"), counts.interrupted, QColor(0x75, 0x75, 0x75)}};
}

} // namespace

GradeChart::GradeChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GradeChart"));
    setAccessibleName(tr("Оценки"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void GradeChart::setCounts(const GradeCounts& counts) {
    m_counts = counts;
    QStringList parts;
    for (const Bar& bar : barsOf(counts))
        parts << QStringLiteral("%1: %2").arg(bar.label).arg(bar.count);
    setAccessibleDescription(parts.join(QStringLiteral(", ")));
    update();
}

QSize GradeChart::sizeHint() const {
    return {fontMetrics().horizontalAdvance(tr("прерван")) * 6, fontMetrics().height() * 10};
}

QSize GradeChart::minimumSizeHint() const {
    // Five label widths plus the 4-pixel margins on both sides, so that each of the five slots
    // still holds the longest label.
    return {fontMetrics().horizontalAdvance(tr("прерван")) * 5 + 8, fontMetrics().height() * 5};
}

void GradeChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<Bar> bars = barsOf(m_counts);
    // Starts at 1 so that the division below is valid when all counts are zero.
    int most = 1;
    for (const Bar& bar : bars)
        most = qMax(most, bar.count);

    const int line = fontMetrics().height();
    const QRect area = rect().adjusted(4, line + 4, -4, -line - 6); // counts above, labels below
    const int slot = area.width() / int(bars.size());
    const int barWidth = qMax(4, slot * 2 / 3);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
    for (int i = 0; i < bars.size(); ++i) {
        const Bar& bar = bars[i];
        const int x = area.left() + i * slot + (slot - barWidth) / 2;
        // Multiplies before dividing, since whole-number division would otherwise lose the
        // fraction: 2 of at most 8 in an area 100 high gives 25.
        const int height = area.height() * bar.count / most;
        const QRect barRect(x, area.bottom() - height, barWidth, height);
        painter.fillRect(barRect, bar.color);
        // Above the tallest bar this starts at y = 1: the area begins at line + 4, the bar one
        // pixel higher, and line + 2 is taken off. A smaller top margin would cut the number.
        const QRect countRect(area.left() + i * slot, barRect.top() - line - 2, slot, line);
        painter.drawText(countRect, Qt::AlignHCenter | Qt::AlignBottom, QString::number(bar.count));
        const QRect labelRect(area.left() + i * slot, area.bottom() + 3, slot, line + 2);
        painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop, bar.label);
    }
}

} // namespace Results
