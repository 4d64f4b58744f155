#pragma once
// A bar chart of the grade counts (5, 4, 3, 2 and interrupted), painted with QPainter:
// small enough not to need a charting library.

#include "summary.h"

#include <QWidget>

namespace Results {

class GradeChart : public QWidget {
    Q_OBJECT

public:
    explicit GradeChart(QWidget* parent = nullptr);

    void setCounts(const GradeCounts& counts);
    const GradeCounts& counts() const { return m_counts; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GradeCounts m_counts;
};

} // namespace Results
