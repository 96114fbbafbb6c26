#include "platform/ChartAdapter.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace km {

namespace {
    // The series and axes live for the chart's lifetime; only their content changes.
    QStackedBarSeries* barSeries(QChart* chart)
    {
        const auto list = chart->series();
        return list.isEmpty() ? nullptr : qobject_cast<QStackedBarSeries*>(list.first());
    }
    QPieSeries* pieSeries(QChart* chart)
    {
        const auto list = chart->series();
        return list.isEmpty() ? nullptr : qobject_cast<QPieSeries*>(list.first());
    }
    QValueAxis* leftAxis(QChart* chart)
    {
        const auto axes = chart->axes(Qt::Vertical);
        return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
    }
    QBarCategoryAxis* bottomAxis(QChart* chart)
    {
        const auto axes = chart->axes(Qt::Horizontal);
        return axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.first());
    }
} // namespace

KChart::KChart(SeriesKind kind, QWidget* parent)
    : QChartView(parent)
    , m_kind(kind)
{
    auto* c = new QChart;
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->hide();
    c->setBackgroundRoundness(0);
    c->setDropShadowEnabled(false);
    c->setMargins(QMargins(4, 4, 4, 4));
    if (kind == SeriesKind::Bar) {
        // Stacked, with each set holding only its own category, so that each
        // bar has a colour of its own and the full category width.
        auto* series = new QStackedBarSeries;
        series->setBarWidth(0.6);
        series->setLabelsVisible(false);
        c->addSeries(series);
        auto* x = new QBarCategoryAxis;
        auto* y = new QValueAxis;
        y->setLabelFormat(QStringLiteral("%.0f"));
        c->addAxis(x, Qt::AlignBottom);
        c->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
        connect(c, &QChart::plotAreaChanged, this, [this] { placeBarMarks(); });
    } else {
        auto* series = new QPieSeries;
        series->setPieSize(0.9);
        c->addSeries(series);
        connect(c, &QChart::plotAreaChanged, this, [this] { placePieMarks(); });
    }
    // QChartView starts with a chart of its own and setChart only lets go
    // of it: delete it, or every screen opening leaks a whole chart.
    QChart* initial = chart();
    setChart(c);
    delete initial;
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setRubberBand(QChartView::NoRubberBand);
    setDragMode(QGraphicsView::NoDrag);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    applyBackground();
    applyAxes();
    rebuild();
}

KChart::~KChart() = default;

void KChart::addPoint(double value, const QString& label, const QColor& color)
{
    m_points.push_back(Point { value, label, color, true, QString() });
    rebuild();
}

void KChart::addUnknownPoint(const QString& label, const QColor& color, const QString& mark)
{
    m_points.push_back(Point { 0.0, label, color, false, mark });
    rebuild();
}

bool KChart::pointKnown(int index) const
{
    return index < 0 || index >= pointCount() || m_points[static_cast<size_t>(index)].known;
}

void KChart::deleteLastPoint()
{
    if (m_points.empty())
        return;
    m_points.pop_back();
    rebuild();
}

void KChart::clearPoints()
{
    m_points.clear();
    rebuild();
}

double KChart::pointValue(int index) const
{
    return index >= 0 && index < pointCount() ? m_points[static_cast<size_t>(index)].value : 0.0;
}

QString KChart::pointLabel(int index) const
{
    return index >= 0 && index < pointCount() ? m_points[static_cast<size_t>(index)].label : QString();
}

QColor KChart::pointColor(int index) const
{
    return index >= 0 && index < pointCount() ? m_points[static_cast<size_t>(index)].color : QColor();
}

double KChart::shownValue(int index) const
{
    const double v = pointValue(index);
    return m_kind == SeriesKind::Pie ? std::max(0.0, v) : v;
}

QString KChart::markText(int index) const
{
    if (!m_marksVisible || index < 0 || index >= pointCount())
        return {};
    const Point& p = m_points[static_cast<size_t>(index)];
    if (!p.known && !p.mark.isEmpty())
        return p.mark;
    return m_kind == SeriesKind::Bar ? formatValue(p.value) : p.label;
}

QString KChart::formatValue(double value)
{
    // "#,##0.###": grouped whole part, up to three decimals without trailing zeros.
    const bool negative = value < 0;
    const double rounded = std::round(std::fabs(value) * 1000.0) / 1000.0;
    QString digits = QString::number(rounded, 'f', 3);
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    QString frac = digits.section(QLatin1Char('.'), 1, 1);
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    QString text = (negative && rounded != 0.0 ? QStringLiteral("-") : QString()) + whole;
    if (!frac.isEmpty())
        text += QLatin1Char('.') + frac;
    return text;
}

void KChart::setTitleText(const QString& text)
{
    m_title = text;
    chart()->setTitle(m_titleVisible ? m_title : QString());
}

void KChart::setTitleVisible(bool visible)
{
    m_titleVisible = visible;
    chart()->setTitle(m_titleVisible ? m_title : QString());
}

void KChart::setAxesVisible(bool visible)
{
    m_axesVisible = visible;
    applyAxes();
}

void KChart::setLeftAxisVisible(bool visible)
{
    m_leftAxisVisible = visible;
    applyAxes();
}

void KChart::setBottomAxisVisible(bool visible)
{
    m_bottomAxisVisible = visible;
    applyAxes();
}

bool KChart::leftAxisShown() const
{
    return m_kind == SeriesKind::Bar && m_axesVisible && m_leftAxisVisible;
}

bool KChart::bottomAxisShown() const
{
    return m_kind == SeriesKind::Bar && m_axesVisible && m_bottomAxisVisible;
}

void KChart::setLeftAxisLabelColor(const QColor& color)
{
    m_leftAxisLabelColor = color;
    applyAxes();
}

void KChart::setLeftAxisGridVisible(bool visible)
{
    m_leftGrid = visible;
    applyAxes();
}

void KChart::setWallsVisible(bool visible)
{
    m_wallsVisible = visible;
    applyBackground();
}

void KChart::setChartColor(const QColor& color)
{
    m_chartColor = color;
    applyBackground();
    rebuild(); // labels outside the pie follow the background
}

void KChart::setGradientVisible(bool visible)
{
    m_gradient = visible;
    applyBackground();
}

void KChart::setBarWidth(double fraction)
{
    if (auto* series = barSeries(chart()))
        series->setBarWidth(std::clamp(fraction, 0.05, 1.0));
}

double KChart::barWidth() const
{
    auto* series = barSeries(chart());
    return series ? series->barWidth() : 0.0;
}

void KChart::setMarksVisible(bool visible)
{
    m_marksVisible = visible;
    rebuild();
}

void KChart::setMarksColor(const QColor& color)
{
    m_marksColor = color;
    rebuild();
}

void KChart::setMarksBold(bool bold)
{
    m_marksBold = bold;
    rebuild();
}

void KChart::setPieRotation(int degrees)
{
    m_rotation = degrees;
    rebuild();
}

void KChart::setSliceBorderColor(const QColor& color)
{
    m_sliceBorder = color;
    rebuild();
}

void KChart::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QChartView::mousePressEvent(event);
    event->accept(); // so that the release comes back to us
}

void KChart::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click
        = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QChartView::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void KChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    placeBarMarks();
    placePieMarks();
}

void KChart::rebuild()
{
    if (m_kind == SeriesKind::Bar)
        rebuildBars();
    else
        rebuildPie();
}

void KChart::rebuildBars()
{
    auto* c = chart();
    auto* series = barSeries(c);
    if (!series)
        return;
    series->clear();
    const int n = pointCount();
    QStringList categories;
    double lo = 0.0;
    double hi = 0.0;
    for (int i = 0; i < n; ++i) {
        const Point& p = m_points[static_cast<size_t>(i)];
        auto* set = new QBarSet(p.label);
        for (int k = 0; k < n; ++k)
            set->append(k == i ? p.value : 0.0);
        series->append(set);
        set->setColor(p.color);
        set->setBorderColor(p.color.darker(130));
        // Category texts must be unique; blanks keep equal labels apart.
        QString cat = p.label;
        while (categories.contains(cat))
            cat += QLatin1Char(' ');
        categories << cat;
        lo = std::min(lo, p.value);
        hi = std::max(hi, p.value);
    }
    if (auto* x = bottomAxis(c))
        x->setCategories(categories.isEmpty() ? QStringList { QString() } : categories);
    if (auto* y = leftAxis(c)) {
        if (hi <= lo)
            hi = lo + 1.0;
        // Room above the tallest bar for its mark.
        y->setRange(lo < 0 ? lo * 1.15 : 0.0, hi > 0 ? hi * 1.18 : hi);
        y->applyNiceNumbers();
    }
    for (auto* item : m_barMarks)
        delete item;
    m_barMarks.clear();
    QFont font = this->font();
    font.setBold(m_marksBold);
    for (int i = 0; i < n; ++i) {
        auto* item = new QGraphicsSimpleTextItem(markText(i), c);
        item->setBrush(m_marksColor);
        item->setFont(font);
        item->setVisible(m_marksVisible);
        item->setZValue(10);
        m_barMarks.push_back(item);
    }
    placeBarMarks();
}

void KChart::placeBarMarks()
{
    if (m_kind != SeriesKind::Bar)
        return;
    auto* c = chart();
    auto* series = barSeries(c);
    if (!series)
        return;
    for (size_t i = 0; i < m_barMarks.size() && i < m_points.size(); ++i) {
        auto* item = m_barMarks[i];
        const double v = m_points[i].value;
        const QPointF top = c->mapToPosition(QPointF(static_cast<double>(i), v), series);
        const QRectF r = item->boundingRect();
        if (!m_points[i].known) {
            // No bar: the words run up the empty slot from its foot, where
            // they fit however narrow the slot is.
            item->setRotation(-90);
            item->setPos(top.x() - r.height() / 2, top.y() - 2);
            continue;
        }
        item->setRotation(0);
        const double y = v >= 0 ? top.y() - r.height() - 2 : top.y() + 2;
        item->setPos(top.x() - r.width() / 2, y);
    }
}

void KChart::rebuildPie()
{
    auto* c = chart();
    auto* series = pieSeries(c);
    if (!series)
        return;
    series->clear();
    series->setPieStartAngle(m_rotation);
    series->setPieEndAngle(m_rotation + 360);
    for (auto* item : m_pieMarks)
        delete item;
    m_pieMarks.clear();
    QFont font = this->font();
    font.setBold(m_marksBold);
    for (int i = 0; i < pointCount(); ++i) {
        const Point& p = m_points[static_cast<size_t>(i)];
        auto* slice = new QPieSlice(!p.known && !p.mark.isEmpty() ? p.mark : p.label, std::max(0.0, p.value));
        series->append(slice); // the theme styles a slice as it joins: set ours after
        slice->setColor(p.color);
        slice->setBorderColor(m_sliceBorder);
        slice->setBorderWidth(1);
        slice->setLabelFont(font);
        if (p.value > 0) {
            slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
            slice->setLabelColor(m_marksColor);
            // Qt Charts cuts inside labels to a width of its own reckoning
            // ("vings" for "Savings"): we write these marks ourselves.
            slice->setLabelVisible(false);
            auto* item = new QGraphicsSimpleTextItem(p.label, c);
            item->setBrush(m_marksColor);
            item->setFont(font);
            item->setVisible(m_marksVisible);
            item->setZValue(10);
            item->setData(0, i); // the slice it names
            m_pieMarks.push_back(item);
        } else {
            // An empty slice has no inside: its label goes just outside the
            // pie, in a colour that reads on the chart's background.
            slice->setLabelVisible(m_marksVisible);
            slice->setLabelPosition(QPieSlice::LabelOutside);
            slice->setLabelArmLengthFactor(0.05);
            slice->setLabelColor(contrastText());
        }
    }
    placePieMarks();
}

void KChart::placePieMarks()
{
    if (m_kind != SeriesKind::Pie || m_pieMarks.empty())
        return;
    auto* series = pieSeries(chart());
    if (!series)
        return;
    const QRectF area = chart()->plotArea();
    const QPointF centre(area.left() + area.width() * series->horizontalPosition(),
        area.top() + area.height() * series->verticalPosition());
    const double radius = std::min(area.width(), area.height()) / 2 * series->pieSize();
    const auto slices = series->slices();
    constexpr double degree = 3.14159265358979323846 / 180.0;
    std::vector<QRectF> placed;
    for (auto* item : m_pieMarks) {
        const int index = item->data(0).toInt();
        if (index < 0 || index >= slices.size())
            continue;
        const QPieSlice* slice = slices[index];
        // Half way out along the slice's middle angle (clockwise from twelve).
        const double a = (slice->startAngle() + slice->angleSpan() / 2) * degree;
        const QPointF mid = centre + QPointF(std::sin(a), -std::cos(a)) * (radius / 2);
        const QRectF r = item->boundingRect();
        QPointF pos = mid - QPointF(r.width() / 2, r.height() / 2);
        // Neighbouring thin slices would stack their marks on each other:
        // move the later one clear, on its own side of the one it meets.
        for (size_t tries = 0; tries <= placed.size(); ++tries) {
            const QRectF box(pos, r.size());
            auto hit = std::find_if(
                placed.begin(), placed.end(), [&](const QRectF& p) { return p.intersects(box); });
            if (hit == placed.end())
                break;
            pos.setY(mid.y() < hit->center().y() ? hit->top() - r.height() : hit->bottom());
        }
        // Keep the whole text on the chart even where the slice is thin.
        pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - r.width())));
        pos.setY(std::clamp(pos.y(), area.top(), std::max(area.top(), area.bottom() - r.height())));
        item->setPos(pos);
        placed.emplace_back(pos, r.size());
    }
}

void KChart::applyAxes()
{
    auto* c = chart();
    if (auto* y = leftAxis(c)) {
        y->setVisible(leftAxisShown());
        y->setLabelsColor(m_leftAxisLabelColor);
        y->setGridLineVisible(m_leftGrid);
        y->setLinePenColor(m_leftAxisLabelColor);
    }
    if (auto* x = bottomAxis(c))
        x->setVisible(bottomAxisShown());
}

void KChart::applyBackground()
{
    auto* c = chart();
    if (m_gradient) {
        QLinearGradient g(0, 0, 0, 1);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, m_chartColor);
        c->setBackgroundBrush(g);
    } else {
        c->setBackgroundBrush(m_chartColor);
    }
    c->setBackgroundPen(Qt::NoPen);
    setBackgroundBrush(m_chartColor);
    if (m_kind == SeriesKind::Bar && m_wallsVisible) {
        c->setPlotAreaBackgroundBrush(m_chartColor.lighter(110));
        c->setPlotAreaBackgroundPen(QPen(m_chartColor.darker(140)));
        c->setPlotAreaBackgroundVisible(true);
    } else {
        c->setPlotAreaBackgroundVisible(false);
    }
}

QColor KChart::contrastText() const
{
    return m_chartColor.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace km
