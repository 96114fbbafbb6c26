// A small chart with one series, bar or pie, over Qt Charts: what the plan
// and analysis screens ask of a chart and nothing more.
//
// Use:
//   auto* chart = new km::KChart(km::KChart::SeriesKind::Bar, parent);
//   chart->setObjectName("Chart1");
//   chart->setChartColor(windowColour);      // the chart's background
//   chart->setLeftAxisLabelColor(Qt::white); // bars: axis look
//   chart->setBottomAxisVisible(false);
//   chart->setTitleVisible(false);           // title text kept, not drawn
//   chart->clearPoints();
//   chart->addPoint(1209, "Min Pmt", orange); // one colour per point
//   chart->addPoint(1197, "Korvi", blue);
//   connect(chart, &km::KChart::clicked, this, &Screen::Chart1Click);
//
// Bars: one bar per point in the point's colour, side by side in the order
// added; with marks on, each bar's value is written above it ("#,##0.###").
// A mark is never cut: where it is wider than its bar's slot it is written
// smaller, and where even the smallest type is too wide it runs up from the
// bar's top; the value axis rises high enough to keep it on the plot.
// The value axis ticks fall on whole steps, and its labels ("%.0f") are
// written whole: the axis takes the room they need, in smaller type where
// they would take much of the chart's width.
// Pies: one slice per point, in order, clockwise from the rotation angle;
// with marks on, each slice's label is written inside it. A slice value
// below 0 is drawn as an empty slice whose label is kept, outside the pie.
// A point whose value is not known (addUnknownPoint) keeps its place and
// label but draws no bar or slice: its mark says so instead of a value.
//
// The axes are drawn only while the master switch (setAxesVisible) and the
// axis's own switch are both on; pies have no axes. "Walls" are the plot
// area's background and frame.
#pragma once

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QString>

#include <vector>

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace km {

class KChart : public QChartView {
    Q_OBJECT
public:
    enum class SeriesKind { Bar, Pie };

    explicit KChart(SeriesKind kind, QWidget* parent = nullptr);
    ~KChart() override;

    SeriesKind seriesKind() const { return m_kind; }

    // Points of the one series.
    /// Appends a point: a bar or a slice with its value, label and colour.
    void addPoint(double value, const QString& label, const QColor& color);
    /// Appends a point whose value is not known: its bar slot or slice stays
    /// empty, and the mark (a bar's value text, written up the empty slot; a
    /// slice's label, outside the pie) reads mark instead. Its value counts as 0.
    void addUnknownPoint(const QString& label, const QColor& color, const QString& mark);
    /// False for a point added by addUnknownPoint.
    bool pointKnown(int index) const;
    /// Removes the last point; nothing when there is none.
    void deleteLastPoint();
    /// Removes every point.
    void clearPoints();
    int pointCount() const { return static_cast<int>(m_points.size()); }
    double pointValue(int index) const;
    QString pointLabel(int index) const;
    QColor pointColor(int index) const;
    /// The mark drawn for the point: the value text of a bar, the label of a
    /// slice; empty while marks are off.
    QString markText(int index) const;
    /// A bar's value as the chart writes it ("#,##0.###").
    static QString formatValue(double value);
    /// The marks as drawn on the bars: one item per point, in point order.
    std::vector<const QGraphicsSimpleTextItem*> barMarkItems() const;

    // Title.
    void setTitleText(const QString& text);
    QString titleText() const { return m_title; }
    /// Whether the title is drawn; the text is kept either way.
    void setTitleVisible(bool visible);
    bool titleVisible() const { return m_titleVisible; }

    // Axes and walls (bar charts).
    /// Master switch of both axes.
    void setAxesVisible(bool visible);
    bool axesVisible() const { return m_axesVisible; }
    void setLeftAxisVisible(bool visible);
    void setBottomAxisVisible(bool visible);
    bool leftAxisShown() const;
    bool bottomAxisShown() const;
    void setLeftAxisLabelColor(const QColor& color);
    void setLeftAxisGridVisible(bool visible);
    void setWallsVisible(bool visible);
    bool wallsVisible() const { return m_wallsVisible; }

    // Look.
    /// The chart's background colour (solid).
    void setChartColor(const QColor& color);
    QColor chartColor() const { return m_chartColor; }
    /// A gradient background from the chart colour to white, or solid.
    void setGradientVisible(bool visible);
    bool gradientVisible() const { return m_gradient; }
    /// Bars: the width of each bar as a fraction of its slot (0.6 unless set).
    void setBarWidth(double fraction);
    double barWidth() const;
    void setMarksVisible(bool visible);
    bool marksVisible() const { return m_marksVisible; }
    void setMarksColor(const QColor& color);
    void setMarksBold(bool bold);

    // Pies.
    /// Angle, in degrees clockwise from twelve o'clock, where the first slice starts.
    void setPieRotation(int degrees);
    int pieRotation() const { return m_rotation; }
    void setSliceBorderColor(const QColor& color);
    QColor sliceBorderColor() const { return m_sliceBorder; }
    /// The value a slice is drawn with (negative values as 0).
    double shownValue(int index) const;

    /// A free number for the owner (the original chart's Tag).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

signals:
    /// The mouse was pressed and released over the chart.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Point {
        double value;
        QString label;
        QColor color;
        bool known = true;
        QString mark; // shown instead of the value when not known
    };
    /// What the bars, their marks and the value axis are drawn with.
    struct BarLayout {
        QFont markFont;
        std::vector<bool> upright; // per point: the mark runs up from its bar rather than across it
        QFont labelFont;
        double bottom = 0;
        double top = 1;
        double step = 1;
        double axisRoom = 0; // left of the plot: the labels, the gap and the ticks
    };
    void rebuild();
    void rebuildBars();
    void rebuildPie();
    void layoutBars(bool settle);
    BarLayout chooseBarLayout(const QRectF& plot, double plotLeftWithoutMargin) const;
    void placeBarMarks(const BarLayout& layout);
    void placeLeftAxis(const BarLayout& layout);
    void placePieMarks();
    void applyAxes();
    void applyBackground();
    QColor contrastText() const;

    SeriesKind m_kind;
    std::vector<Point> m_points;
    QString m_title;
    bool m_titleVisible = true;
    bool m_axesVisible = true;
    bool m_leftAxisVisible = true;
    bool m_bottomAxisVisible = true;
    bool m_leftGrid = true;
    bool m_wallsVisible = true;
    bool m_gradient = false;
    bool m_marksVisible = true;
    bool m_marksBold = false;
    QColor m_marksColor = Qt::black;
    QColor m_leftAxisLabelColor = Qt::black;
    QColor m_chartColor = Qt::white;
    QColor m_sliceBorder = Qt::white;
    int m_rotation = 0;
    int m_tag = 0;
    bool m_pressed = false;
    std::vector<QGraphicsSimpleTextItem*> m_barMarks;
    std::vector<QGraphicsSimpleTextItem*> m_axisLabels; // bottom to top
    std::vector<QGraphicsLineItem*> m_axisLines; // the axis line, its ticks, its grid
    bool m_layingOut = false;
    std::vector<QGraphicsSimpleTextItem*> m_pieMarks; // labels inside slices
};

} // namespace km
