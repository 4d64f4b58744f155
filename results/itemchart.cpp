/*
 * Turns a test's item analysis into a scatter chart: facility across, discrimination up, over
 * tinted zones for the flagged ranges. ItemChartPoints makes the points with their tips once, and
 * PaintItemChart draws them for both the widget and ItemChartImage, so screen and printed page
 * look alike. ItemChartGeometry alone maps figures to pixels; painting, clicks and tooltips all go
 * through it, which keeps a hit where the point was drawn. A question is known throughout by its
 * index in the file, with -1 for none, and is written as that index plus 1. The widget holds just
 * the points and the selected index.
 */
#include "itemchart.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cmath>

namespace Results {

namespace {

// The ends of the vertical scale; position() holds values to them and stretches the plot's full
// height between them.
constexpr double LowestDiscrimination = -1;
constexpr double HighestDiscrimination = 1;
constexpr int PointRadius = 4;
constexpr int ChosenRadius = 7;
constexpr int ReachPixels = 8; // how near a click or a pointer must come to a point

QString threshold(double value) {
    return QLocale().toString(value, 'f', 2);
}

// The zones' tints: translucent, so that where two overlap both show.
const QColor EasyTint(0x42, 0x85, 0xf4, 40);
const QColor HardTint(0xf5, 0x7c, 0x00, 45);
const QColor PoorTint(0xfb, 0xc0, 0x2d, 60);
const QColor KeyTint(0xe5, 0x39, 0x35, 45);

// Text along a vertical band, read from the bottom up, in the band's upper part.
void drawUpwards(QPainter& painter, const QRectF& band, const QString& text) {
    // After the move to the band's top centre and the quarter turn back, x runs up the page and y
    // to the right. So the room spans from -height (the band's bottom) to -4, and right alignment
    // ends the text 4 pixels below the band's top. Text longer than the band runs on past its
    // bottom, as it isn't clipped.
    painter.save();
    painter.translate(band.center().x(), band.top());
    painter.rotate(-90);
    const QRectF room(-band.height(), -band.width() / 2, band.height() - 4, band.width());
    painter.drawText(room, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, text);
    painter.restore();
}

} // namespace

QList<ChartPoint> ItemChartPoints(const TestItems& items) {
    QList<ChartPoint> points;
    for (const QuestionFigures& f : items.analysis.questions) {
        // A point needs both figures. The analysis leaves them empty rather than 0, so a question
        // without data isn't mistaken for a hard one.
        if (!f.facility || !f.discrimination)
            continue;
        QString tip = ItemChart::tr("Вопрос %1").arg(f.question + 1);
        // The text, facility and discrimination columns stand before the answers' columns, at
        // fixed places, so a default ItemColumns is enough to read them.
        const QString text = ItemCell(f, TextColumn, items.texts, {});
        if (!text.isEmpty())
            tip += QStringLiteral(": ") + text;
        tip += u'\n' + ItemChart::tr("Доля верных %1, различение %2")
                           .arg(ItemCell(f, FacilityColumn, items.texts, {}),
                                ItemCell(f, DiscriminationColumn, items.texts, {}));
        const QString flags = ItemFlagsText(f);
        if (!flags.isEmpty())
            tip += u'\n' + flags;
        // Figures go in unrounded: the place is exact while the tip shows them rounded.
        points.append({f.question, *f.facility, *f.discrimination, tip});
    }
    return points;
}

ItemChartGeometry::ItemChartGeometry(const QRect& bounds, const QFontMetrics& metrics) {
    // The margins are measured from the font, so a larger font shrinks the plot instead of cutting
    // the figures off.
    const int line = metrics.height();
    // Left: the axis's title turned upwards and its figures; below: figures and title.
    const int left = line + metrics.horizontalAdvance(QLocale().toString(-0.5, 'f', 1)) + 10;
    // Room for a two-digit number beside a point at facility 1; a wider label is turned to the
    // point's left by PaintItemChart.
    const int right = metrics.horizontalAdvance(QStringLiteral("00")) + PointRadius + 4;
    // The topmost figure is centred on the plot's upper edge, so half a line of it stands above.
    const int top = line / 2 + 4;
    // One line for the figures and one for the title, with the gaps PaintItemChart puts above
    // them.
    const int bottom = 2 * line + 8;
    m_plot = QRectF(bounds).adjusted(left, top, -right, -bottom);
}

QPointF ItemChartGeometry::position(double facility, double discrimination) const {
    // Values outside the scale are held at its edge, so a point never lands outside the plot.
    // Screen y grows downwards, hence the subtraction from the bottom: a discrimination of 0.5 is
    // (0.5 + 1) / 2 = 0.75 of the height up, and 0 lies exactly halfway.
    const double across = qBound(0.0, facility, 1.0);
    const double up = (qBound(LowestDiscrimination, discrimination, HighestDiscrimination) -
                       LowestDiscrimination) /
                      (HighestDiscrimination - LowestDiscrimination);
    return {m_plot.left() + across * m_plot.width(), m_plot.bottom() - up * m_plot.height()};
}

QRectF ItemChartGeometry::tooHard() const {
    // Only the x of the position is used here, so the 0 given for discrimination has no effect;
    // the horizontal zones likewise use only the y.
    return QRectF(m_plot.topLeft(),
                  QPointF(position(ItemThresholds::TooHard, 0).x(), m_plot.bottom()));
}

QRectF ItemChartGeometry::tooEasy() const {
    return QRectF(QPointF(position(ItemThresholds::TooEasy, 0).x(), m_plot.top()),
                  m_plot.bottomRight());
}

QRectF ItemChartGeometry::poorDiscrimination() const {
    // The higher threshold gives the smaller y, so it is the rectangle's top. The zone ends where
    // reviewKey() begins, and the two tints don't overlap.
    return QRectF(QPointF(m_plot.left(), position(0, ItemThresholds::PoorDiscrimination).y()),
                  QPointF(m_plot.right(), position(0, ItemThresholds::ReviewKey).y()));
}

QRectF ItemChartGeometry::reviewKey() const {
    return QRectF(QPointF(m_plot.left(), position(0, ItemThresholds::ReviewKey).y()),
                  m_plot.bottomRight());
}

void PaintItemChart(QPainter& painter, const QRect& bounds, const QList<ChartPoint>& points,
                    int selected, const QPalette& palette) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = painter.fontMetrics();
    const ItemChartGeometry g(bounds, metrics);
    const QRectF plot = g.plot();
    const int line = metrics.height();
    const QColor ink = palette.color(QPalette::WindowText);

    // The order of painting matters: the background first, then the tints, the grid, the names and
    // last the points, so that nothing covers a point but another point.
    painter.fillRect(plot, palette.color(QPalette::Base));
    painter.fillRect(g.reviewKey(), KeyTint);
    painter.fillRect(g.poorDiscrimination(), PoorTint);
    painter.fillRect(g.tooHard(), HardTint);
    painter.fillRect(g.tooEasy(), EasyTint);

    // The grid at the figures shown, the thresholds among them.
    painter.setPen(QPen(palette.color(QPalette::Mid), 0, Qt::DotLine));
    const QList<double> across{0, 0.2, 0.4, 0.6, 0.8, 1};
    const QList<double> up{-1, -0.5, 0, ItemThresholds::PoorDiscrimination, 0.5, 1};
    for (const double x : across)
        painter.drawLine(g.position(x, LowestDiscrimination), g.position(x, HighestDiscrimination));
    for (const double y : up)
        painter.drawLine(g.position(0, y), g.position(1, y));
    painter.setPen(QPen(ink, 1));
    // drawRect also fills with the painter's current brush, so the painter must arrive with none
    // (its default), or the zones and the grid would be covered.
    painter.drawRect(plot);
    painter.drawLine(g.position(0, 0), g.position(1, 0));
    for (const double x : across) {
        const QPointF at = g.position(x, LowestDiscrimination);
        painter.drawText(QRectF(at.x() - 30, at.y() + 2, 60, line), Qt::AlignHCenter | Qt::AlignTop,
                         QLocale().toString(x, 'f', 1));
    }
    for (const double y : up) {
        const QPointF at = g.position(0, y);
        // The box starts after the upright title's column and ends 4 pixels before the axis, which
        // the right alignment keeps clear.
        painter.drawText(QRectF(bounds.left() + line, at.y() - line / 2.0,
                                at.x() - bounds.left() - line - 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, QLocale().toString(y, 'f', 1));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + line + 4, plot.width(), line),
                     Qt::AlignHCenter | Qt::AlignTop, ItemChart::tr("Доля верных"));
    drawUpwards(painter, QRectF(bounds.left(), plot.top(), line, plot.height() / 2 + line * 3),
                ItemChart::tr("Различение"));

    // The zones' names, each inside its zone.
    painter.setPen(palette.color(QPalette::Text));
    // The strip between the two upright zones: the names of the horizontal zones are centred in
    // it, away from the upright names.
    const QRectF middle(g.tooHard().right(), plot.top(), g.tooEasy().left() - g.tooHard().right(),
                        plot.height());
    painter.drawText(QRectF(middle.left(), g.poorDiscrimination().top(), middle.width(),
                            g.poorDiscrimination().height()),
                     Qt::AlignCenter | Qt::TextDontClip,
                     ItemChart::tr("слабое различение (< %1)")
                         .arg(threshold(ItemThresholds::PoorDiscrimination)));
    painter.drawText(
        QRectF(middle.left(), g.reviewKey().top() + 2, middle.width(), line),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
        ItemChart::tr("проверьте ключ (< %1)").arg(QLocale().toString(ItemThresholds::ReviewKey)));
    drawUpwards(painter, g.tooHard(),
                ItemChart::tr("слишком трудные (< %1)").arg(threshold(ItemThresholds::TooHard)));
    drawUpwards(painter, g.tooEasy(),
                ItemChart::tr("слишком лёгкие (> %1)").arg(threshold(ItemThresholds::TooEasy)));

    // Points in one place (equal figures) share one label with all their numbers, told by
    // the chosen one there, else by the first.
    const auto samePlace = [&g](const ChartPoint& a, const ChartPoint& b) {
        // Compared in the chart's pixels, not in figures: points less than a pixel apart both ways
        // look like one, even if their figures differ slightly.
        const QPointF d =
            g.position(a.facility, a.discrimination) - g.position(b.facility, b.discrimination);
        return qAbs(d.x()) < 1 && qAbs(d.y()) < 1;
    };
    const auto labelOf = [&](qsizetype index, bool chosen) {
        QStringList numbers;
        for (qsizetype j = 0; j < points.size(); ++j) {
            if (!samePlace(points[j], points[index]))
                continue;
            // An unchosen point stays silent if an earlier point or the selected one shares its
            // place. With questions 3, 5 and 7 in one place and 5 selected, 3 and 7 get no label
            // and 5 gets "3, 5, 7"; with none selected, 3 gets it.
            if (!chosen && (j < index || points[j].question == selected))
                return QString();
            numbers << QString::number(points[j].question + 1);
        }
        return numbers.join(QStringLiteral(", "));
    };
    // The points, the chosen one last, over the others.
    const auto drawPoint = [&](qsizetype index, bool chosen) {
        const ChartPoint& p = points[index];
        const QPointF at = g.position(p.facility, p.discrimination);
        const qreal radius = chosen ? ChosenRadius : PointRadius;
        painter.setPen(QPen(chosen ? palette.color(QPalette::Highlight) : ink, chosen ? 2 : 1));
        painter.setBrush(chosen ? palette.color(QPalette::Highlight) : ink);
        painter.drawEllipse(at, radius, radius);
        painter.setPen(ink);
        // The weight is set before measuring, since a bold label is wider and the test against the
        // right edge needs its true width.
        QFont font = painter.font();
        font.setBold(chosen);
        painter.setFont(font);
        // Up and to the right of the point, or wherever that would leave the chart.
        const QString label = labelOf(index, chosen);
        const QFontMetrics labelMetrics(font);
        const qreal width = labelMetrics.horizontalAdvance(label);
        // The corner is the left end of the text's baseline. Each direction is corrected by
        // itself: past the right edge the label ends left of the circle, and above the top its
        // baseline drops by the ascent, so it hangs below the circle.
        QPointF corner(at.x() + radius + 1, at.y() - radius);
        if (corner.x() + width > bounds.right())
            corner.setX(at.x() - radius - 1 - width);
        if (corner.y() - labelMetrics.ascent() < bounds.top())
            corner.setY(at.y() + radius + labelMetrics.ascent());
        painter.drawText(corner, label);
        // The chosen point is drawn last, so without this the painter would be handed back with a
        // bold font.
        font.setBold(false);
        painter.setFont(font);
    };
    // Stays -1 when nothing is selected or the selected question has no point; then no point is
    // marked.
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (points[i].question == selected)
            chosen = i;
        else
            drawPoint(i, false);
    }
    if (chosen >= 0)
        drawPoint(chosen, true);
    // The points left a solid brush, which would fill whatever shape the caller draws next.
    painter.setBrush(Qt::NoBrush);
}

QImage ItemChartImage(const QList<ChartPoint>& points, const QSize& size, const QFont& font,
                      qreal scale) {
    // The image is enlarged by the same factor as the painter below, so the layout is reckoned in
    // the unscaled size and comes out the same at any scale, only sharper.
    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A new palette takes the application's colours, which may be light on dark. These four roles
    // are the ones PaintItemChart reads when no point is chosen; Highlight is needed only for a
    // chosen one.
    QPalette paper;
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    paper.setColor(QPalette::Text, Qt::black);
    paper.setColor(QPalette::Mid, Qt::gray);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setFont(font);
    PaintItemChart(painter, QRect(QPoint(0, 0), size), points, -1, paper);
    return image;
}

ItemChart::ItemChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ItemChart"));
    setAccessibleName(tr("Доля верных и различение"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
    // The table is the keyboard's way to the questions; the chart is for the pointer.
    setFocusPolicy(Qt::NoFocus);
}

void ItemChart::setPoints(QList<ChartPoint> points) {
    // The selection is kept: it is a question's index, not a place in the list, so it marks the
    // same index among the new points, or nothing if that has no point.
    m_points = std::move(points);
    QStringList tips;
    for (const ChartPoint& p : m_points)
        tips << QString(p.tip).replace(u'\n', QStringLiteral(", "));
    setAccessibleDescription(tips.join(QStringLiteral("; ")));
    update();
}

void ItemChart::setSelected(int question) {
    // Repeating the selection costs no repaint. No signal is sent from here, so the view can pass
    // on the table's choice without it coming back as a click.
    if (m_selected == question)
        return;
    m_selected = question;
    update();
}

ItemChartGeometry ItemChart::chartGeometry() const {
    // Made anew on each call from the present size and font, so it can't go stale after a resize
    // or a font change.
    return {rect(), fontMetrics()};
}

QPointF ItemChart::pointOf(int question) const {
    for (const ChartPoint& p : m_points) {
        if (p.question == question)
            return chartGeometry().position(p.facility, p.discrimination);
    }
    return {};
}

int ItemChart::questionAt(const QPoint& pos) const {
    const ItemChartGeometry g = chartGeometry();
    int nearest = -1;
    // Distances are compared squared. The start of 65 lets in a point exactly 8 pixels away (64):
    // one 5 across and 6 up (61) is hit, one 6 and 6 (72) is not. As only a smaller distance
    // replaces the best, the first of several points in one place answers for them.
    double best = ReachPixels * ReachPixels + 1;
    for (const ChartPoint& p : m_points) {
        const QPointF d = g.position(p.facility, p.discrimination) - QPointF(pos);
        const double distance = QPointF::dotProduct(d, d);
        if (distance < best) {
            best = distance;
            nearest = p.question;
        }
    }
    return nearest;
}

QSize ItemChart::sizeHint() const {
    // Counted in line heights, so the chart grows with the font it has to hold.
    return {fontMetrics().height() * 22, fontMetrics().height() * 18};
}

QSize ItemChart::minimumSizeHint() const {
    return {fontMetrics().height() * 14, fontMetrics().height() * 12};
}

void ItemChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintItemChart(painter, rect(), m_points, m_selected, palette());
}

void ItemChart::mousePressEvent(QMouseEvent* event) {
    const int question = questionAt(event->position().toPoint());
    if (question < 0) {
        // A miss goes to the base class, which leaves the event to the parent.
        QWidget::mousePressEvent(event);
        return;
    }
    // Selected before the signal, so a receiver sees the new selection, and its own setSelected
    // with the same question does nothing.
    setSelected(question);
    emit questionChosen(question);
}

bool ItemChart::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    // With no point near, this is -1, which matches no point's index, and the loop falls through
    // to hiding the tip.
    const int question = questionAt(help->pos());
    for (const ChartPoint& p : m_points) {
        if (p.question == question) {
            QToolTip::showText(help->globalPos(), p.tip, this);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

} // namespace Results
