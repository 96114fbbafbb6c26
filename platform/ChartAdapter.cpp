#include "platform/ChartAdapter.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QHash>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QScopedValueRollback>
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

    constexpr int kChartMargin = 4;
    // Marks and axis labels get smaller down to this size before a mark is
    // turned or an axis takes more of the chart: smaller would not read.
    constexpr double kSmallestPointSize = 7.0;
    constexpr double kPointSizeStep = 0.5;
    // Labels wider than this share of the chart are written smaller.
    constexpr double kAxisLabelShare = 0.35;
    constexpr double kTickLength = 5;
    constexpr double kLabelGap = 3; // between a label and its tick
    constexpr double kMarkGap = 2; // between a mark and its bar, and between neighbouring marks

    QSizeF TextSize(const QFont& font, const QString& text)
    {
        // Measured as the item that draws it measures itself.
        QGraphicsSimpleTextItem probe(text);
        probe.setFont(font);
        return probe.boundingRect().size();
    }

    QString AxisLabelText(double value)
    {
        return QString::asprintf("%.0f", value + 0.0); // + 0.0: never "-0"
    }

    // The smallest step of 1, 2 or 5 times a power of ten that is at least
    // `raw`, and never below 1, so that whole-number labels name their ticks.
    double WholeStep(double raw)
    {
        if (!(raw > 1))
            return 1;
        const double power = std::pow(10.0, std::floor(std::log10(raw)));
        for (double m : { 1.0, 2.0, 5.0, 10.0 })
            if (m * power >= raw * (1 - 1e-12))
                return m * power;
        return 10 * power;
    }

    struct MarkRoom {
        double value;
        double room; // pixels the mark needs beyond the bar's end
    };

    struct ValueTicks {
        double bottom;
        double top;
        double step;
    };

    // A range on whole steps that holds every bar and, beyond each bar's end,
    // the room its mark needs, on a plot `height` pixels tall.
    ValueTicks WholeTicks(const std::vector<MarkRoom>& marks, double height, int intervals)
    {
        double lo = 0;
        double hi = 0;
        for (const MarkRoom& m : marks) {
            lo = std::min(lo, m.value);
            hi = std::max(hi, m.value);
        }
        ValueTicks t { 0, 1, 1 };
        for (int round = 0; round < 8; ++round) {
            t.step = WholeStep((hi - lo) / intervals);
            t.bottom = std::floor(lo / t.step + 1e-9) * t.step;
            t.top = std::ceil(hi / t.step - 1e-9) * t.step;
            if (t.top <= t.bottom)
                t.top = t.bottom + t.step;
            double wantHi = hi;
            double wantLo = lo;
            bool fits = true;
            for (const MarkRoom& m : marks) {
                const double f = height > 0 ? std::min(m.room / height, 0.9) : 0.0;
                const double span = t.top - t.bottom;
                if (m.value >= 0 && (t.top - m.value) / span * height < m.room) {
                    wantHi = std::max(wantHi, (m.value - f * t.bottom) / (1 - f));
                    fits = false;
                } else if (m.value < 0 && (m.value - t.bottom) / span * height < m.room) {
                    wantLo = std::min(wantLo, (m.value - f * t.top) / (1 - f));
                    fits = false;
                }
            }
            if (fits || (wantHi <= hi && wantLo >= lo))
                break;
            hi = std::max(hi, wantHi);
            lo = std::min(lo, wantLo);
        }
        return t;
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
        // Qt Charts cuts labels that take more than a share of the chart's
        // width ("20000000..." for 2000000000): the value axis only scales,
        // and its line, ticks and labels are drawn here.
        y->setVisible(false);
        c->addAxis(x, Qt::AlignBottom);
        c->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
        connect(c, &QChart::plotAreaChanged, this, [this] { layoutBars(false); });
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

std::vector<const QGraphicsSimpleTextItem*> KChart::barMarkItems() const
{
    return { m_barMarks.begin(), m_barMarks.end() };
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
    layoutBars(true);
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
    }
    if (auto* x = bottomAxis(c))
        x->setCategories(categories.isEmpty() ? QStringList { QString() } : categories);
    for (auto* item : m_barMarks)
        delete item;
    m_barMarks.clear();
    for (int i = 0; i < n; ++i) {
        auto* item = new QGraphicsSimpleTextItem(markText(i), c);
        item->setBrush(m_marksColor);
        item->setVisible(m_marksVisible);
        item->setZValue(10);
        m_barMarks.push_back(item);
    }
    layoutBars(true);
}

void KChart::layoutBars(bool settle)
{
    // settle: lay the chart out now, as it is not being laid out already.
    if (m_kind != SeriesKind::Bar || m_layingOut)
        return;
    auto* c = chart();
    auto* y = leftAxis(c);
    if (!barSeries(c) || !y)
        return;
    const QScopedValueRollback<bool> busy(m_layingOut, true);
    if (settle && c->layout())
        c->layout()->activate();

    // Half a label's height above the top tick and below the bottom one.
    const bool axis = leftAxisShown();
    const int half
        = axis ? static_cast<int>(std::ceil(TextSize(font(), QStringLiteral("0")).height() / 2)) : 0;
    QMargins margins(kChartMargin, std::max(kChartMargin, half), kChartMargin, std::max(kChartMargin, half));
    const QMargins old = c->margins();
    // The plot as it will be: only the margins move its edges.
    QRectF plot = c->plotArea();
    plot.setTop(plot.top() + margins.top() - old.top());
    plot.setBottom(plot.bottom() - (margins.bottom() - old.bottom()));
    const BarLayout layout = chooseBarLayout(plot, plot.left() - old.left());
    margins.setLeft(kChartMargin + static_cast<int>(std::ceil(layout.axisRoom)));

    y->setRange(layout.bottom, layout.top);
    y->setTickCount(static_cast<int>(std::lround((layout.top - layout.bottom) / layout.step)) + 1);
    if (margins != old) {
        c->setMargins(margins);
        if (settle && c->layout())
            c->layout()->activate();
    }
    placeLeftAxis(layout);
    placeBarMarks(layout);
}

KChart::BarLayout KChart::chooseBarLayout(const QRectF& plot, double plotLeftWithoutMargin) const
{
    const QFont base = font();
    const double basePt = base.pointSizeF();
    std::vector<double> sizes { basePt };
    for (double pt = basePt - kPointSizeStep; basePt > 0 && pt >= kSmallestPointSize - 1e-9;
         pt -= kPointSizeStep)
        sizes.push_back(pt);
    auto sized = [&base](double pt, bool bold) {
        QFont f(base);
        if (pt > 0)
            f.setPointSizeF(pt);
        f.setBold(bold);
        return f;
    };
    // The same texts come back in each trial below.
    QHash<QString, QSizeF> measured;
    auto measure = [&measured](const QFont& f, const QString& text) {
        const QString key = f.key() + QLatin1Char('\n') + text;
        auto it = measured.constFind(key);
        return it != measured.constEnd() ? *it : *measured.insert(key, TextSize(f, text));
    };
    const double height = std::max(0.0, plot.height()); // 0 until the chart is first laid out
    const double labelHeight = measure(base, QStringLiteral("0")).height();
    // Labels at least two label heights apart.
    const int intervals = std::clamp(static_cast<int>(height / (2 * labelHeight)), 1, 5);
    const int n = pointCount();
    const bool axis = leftAxisShown();

    // The range, the axis room and the width of a bar's slot, for marks in
    // this type, each written across or up as `upright` says.
    struct Trial {
        BarLayout layout;
        std::vector<QSizeF> marks;
        double slot = 0;
    };
    auto trial = [&](double pt, const std::vector<bool>& upright) {
        Trial t;
        t.layout.markFont = sized(pt, m_marksBold);
        t.layout.upright = upright;
        std::vector<MarkRoom> rooms;
        for (int i = 0; i < n; ++i) {
            const Point& p = m_points[static_cast<size_t>(i)];
            const QSizeF size = m_marksVisible ? measure(t.layout.markFont, markText(i)) : QSizeF();
            t.marks.push_back(size);
            const double along = upright[static_cast<size_t>(i)] ? size.width() : size.height();
            rooms.push_back({ p.known ? p.value : 0.0, m_marksVisible ? along + kMarkGap : 0.0 });
        }
        const ValueTicks ticks = WholeTicks(rooms, height, intervals);
        t.layout.bottom = ticks.bottom;
        t.layout.top = ticks.top;
        t.layout.step = ticks.step;
        if (axis) {
            double widest = 0;
            for (double lpt : sizes) {
                t.layout.labelFont = sized(lpt, false);
                widest = 0;
                for (double v = ticks.bottom; v <= ticks.top + ticks.step / 2; v += ticks.step)
                    widest = std::max(widest, measure(t.layout.labelFont, AxisLabelText(v)).width());
                if (widest <= kAxisLabelShare * width())
                    break;
            }
            t.layout.axisRoom = widest + kLabelGap + kTickLength;
        }
        t.slot = (plot.right() - (plotLeftWithoutMargin + kChartMargin + std::ceil(t.layout.axisRoom)))
            / std::max(1, n);
        return t;
    };
    auto across = [&](const Trial& t, int i) {
        const QSizeF& size = t.marks[static_cast<size_t>(i)];
        return (t.layout.upright[static_cast<size_t>(i)] ? size.height() : size.width()) + kMarkGap;
    };
    auto fits = [&](const Trial& t) {
        for (int i = 0; i < n; ++i)
            if (across(t, i) > t.slot)
                return false;
        return true;
    };

    // Words for an unknown value always run up its empty slot.
    std::vector<bool> unknown;
    for (const Point& p : m_points)
        unknown.push_back(!p.known);

    // Every mark across its bar, in smaller type if need be.
    Trial t;
    for (double pt : sizes) {
        t = trial(pt, unknown);
        if (fits(t))
            return t.layout;
    }
    // Else the marks too wide for their slots run up from their bars; upright
    // marks longer than half the plot would squash the bars, so smaller type
    // before that.
    for (double pt : sizes) {
        t = trial(pt, std::vector<bool>(static_cast<size_t>(n), true));
        bool tooLong = false;
        for (int i = 0; i < n; ++i)
            tooLong = tooLong
                || (m_points[static_cast<size_t>(i)].known
                    && t.marks[static_cast<size_t>(i)].width() + kMarkGap > height / 2);
        if (tooLong && pt != sizes.back())
            continue;
        std::vector<bool> upright = unknown;
        for (int i = 0; i < n; ++i)
            upright[static_cast<size_t>(i)] = upright[static_cast<size_t>(i)]
                || t.marks[static_cast<size_t>(i)].width() + kMarkGap > t.slot;
        // Fewer upright marks need no more room, but check: any that no
        // longer fits across is turned too.
        for (int round = 0; round <= n; ++round) {
            const Trial mixed = trial(pt, upright);
            bool turned = false;
            for (int i = 0; i < n; ++i)
                if (!upright[static_cast<size_t>(i)] && across(mixed, i) > mixed.slot) {
                    upright[static_cast<size_t>(i)] = true;
                    turned = true;
                }
            if (!turned) {
                if (fits(mixed))
                    return mixed.layout;
                break;
            }
        }
    }
    return t.layout; // all upright at the smallest size: the best there is
}

void KChart::placeLeftAxis(const BarLayout& layout)
{
    auto* c = chart();
    const bool axis = leftAxisShown();
    std::vector<double> ticks;
    if (axis)
        for (double v = layout.bottom; v <= layout.top + layout.step / 2; v += layout.step)
            ticks.push_back(v);
    while (m_axisLabels.size() > ticks.size()) {
        delete m_axisLabels.back();
        m_axisLabels.pop_back();
    }
    while (m_axisLabels.size() < ticks.size()) {
        auto* item = new QGraphicsSimpleTextItem(c);
        item->setZValue(5);
        m_axisLabels.push_back(item);
    }
    for (auto* line : m_axisLines)
        delete line;
    m_axisLines.clear();
    if (!axis)
        return;
    const QRectF plot = c->plotArea();
    const QPen pen(m_leftAxisLabelColor, 1);
    auto line = [&](double x1, double y1, double x2, double y2, const QPen& p) {
        auto* item = new QGraphicsLineItem(x1, y1, x2, y2, c);
        item->setPen(p);
        item->setZValue(5);
        m_axisLines.push_back(item);
    };
    line(plot.left(), plot.top(), plot.left(), plot.bottom(), pen);
    QColor gridColour = m_leftAxisLabelColor;
    gridColour.setAlpha(80);
    const double span = layout.top - layout.bottom;
    for (size_t k = 0; k < ticks.size(); ++k) {
        const double yPos = plot.bottom() - (ticks[k] - layout.bottom) / span * plot.height();
        line(plot.left() - kTickLength, yPos, plot.left(), yPos, pen);
        if (m_leftGrid)
            line(plot.left(), yPos, plot.right(), yPos, QPen(gridColour, 1));
        auto* item = m_axisLabels[k];
        item->setText(AxisLabelText(ticks[k]));
        item->setFont(layout.labelFont);
        item->setBrush(m_leftAxisLabelColor);
        const QRectF r = item->boundingRect();
        item->setPos(plot.left() - kTickLength - kLabelGap - r.width(), yPos - r.height() / 2);
    }
}

void KChart::placeBarMarks(const BarLayout& layout)
{
    auto* c = chart();
    auto* series = barSeries(c);
    for (size_t i = 0; i < m_barMarks.size() && i < m_points.size(); ++i) {
        auto* item = m_barMarks[i];
        item->setFont(layout.markFont);
        const double v = m_points[i].value;
        const QPointF end = c->mapToPosition(QPointF(static_cast<double>(i), v), series);
        const QRectF r = item->boundingRect();
        if (i < layout.upright.size() && layout.upright[i]) {
            // Turned to run up (or, below a negative bar, down to) the bar's
            // end; an unknown value has no bar, and its words run up the
            // empty slot from its foot, where they fit however narrow it is.
            item->setRotation(-90);
            const double foot
                = !m_points[i].known || v >= 0 ? end.y() - kMarkGap : end.y() + kMarkGap + r.width();
            item->setPos(end.x() - r.height() / 2, foot);
            continue;
        }
        item->setRotation(0);
        const double yPos = v >= 0 ? end.y() - r.height() - kMarkGap : end.y() + kMarkGap;
        item->setPos(end.x() - r.width() / 2, yPos);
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
    if (auto* x = bottomAxis(c))
        x->setVisible(bottomAxisShown());
    layoutBars(true);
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
