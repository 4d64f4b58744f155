#pragma once
// The question view's picture: each question's facility (across) against its
// discrimination (up), a point with the question's number beside it, over the zones the
// flags name (itemthresholds.h): too easy, too hard, poor discrimination and a key to
// review. Painted with QPainter, like the grade chart: on the screen by the widget, for
// the printed page into an image.
//
// A question without both figures (never asked, nobody reached, or too few attempts for
// a discrimination) has no point. Pointing at a point shows its question; clicking one
// chooses it (questionChosen), and the view marks the question chosen in the table.

#include "itemstable.h"

#include <QImage>
#include <QWidget>

namespace Results {

struct ChartPoint {
    int question = 0; // index in the file
    double facility = 0;
    double discrimination = 0;
    QString tip; // the question, its figures and flags, in words
};

// The points of a test's questions, in the analysis's order.
QList<ChartPoint> ItemChartPoints(const TestItems& items);

// Where the chart's parts go in a rectangle of the given size, for a font.
class ItemChartGeometry {
public:
    ItemChartGeometry(const QRect& bounds, const QFontMetrics& metrics);

    QRectF plot() const { return m_plot; } // facility 0..1 across, discrimination -1..1 up
    QPointF position(double facility, double discrimination) const;
    // The zones in the plot's coordinates.
    QRectF tooHard() const;
    QRectF tooEasy() const;
    QRectF poorDiscrimination() const; // from 0 up to the threshold
    QRectF reviewKey() const;          // below 0

private:
    QRectF m_plot;
};

// Paints the chart into bounds; selected: a question's index, or -1.
void PaintItemChart(QPainter& painter, const QRect& bounds, const QList<ChartPoint>& points,
                    int selected, const QPalette& palette);

// The chart as an image for a printed page, scale times its size in pixels.
QImage ItemChartImage(const QList<ChartPoint>& points, const QSize& size, const QFont& font,
                      qreal scale);

class ItemChart : public QWidget {
    Q_OBJECT

public:
    explicit ItemChart(QWidget* parent = nullptr);

    void setPoints(QList<ChartPoint> points);
    const QList<ChartPoint>& points() const { return m_points; }
    void setSelected(int question); // -1 for none
    int selected() const { return m_selected; }
    // Where a question's point is drawn in the widget now; a null point when it has none.
    QPointF pointOf(int question) const;
    // The question whose point is nearest to pos within a few pixels, or -1.
    int questionAt(const QPoint& pos) const;
    ItemChartGeometry chartGeometry() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void questionChosen(int question);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QList<ChartPoint> m_points;
    int m_selected = -1;
};

} // namespace Results
