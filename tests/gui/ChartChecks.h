// Whether a bar chart draws every figure so that it reads as the amount it
// is: each mark whole, on its bar and inside the plot; each value axis label
// whole, naming its own tick on whole steps; every text readable and apart
// from every other. Geometry is taken from the drawn items, so it holds at
// whatever resolution the chart is drawn.
#pragma once

#include "platform/ChartAdapter.h"

#include <QAbstractBarSeries>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace km::test {

struct ChartText {
    QString what; // "mark 2" or "label"
    QString text;
    QRectF box; // in the chart's coordinates, turned as drawn
    double pointSize;
};

/// The visible texts of the chart other than its bar marks: with the title
/// and the category axis hidden, the value axis labels.
inline std::vector<ChartText> OtherChartTexts(const KChart& chart)
{
    const auto marks = chart.barMarkItems();
    std::vector<ChartText> found;
    std::vector<const QGraphicsItem*> todo { chart.chart() };
    while (!todo.empty()) {
        const QGraphicsItem* item = todo.back();
        todo.pop_back();
        for (const QGraphicsItem* child : item->childItems())
            todo.push_back(child);
        if (!item->isVisible() || std::find(marks.begin(), marks.end(), item) != marks.end())
            continue;
        QString text;
        double points = 0;
        if (auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) {
            text = simple->text();
            points = simple->font().pointSizeF();
        } else if (auto* rich = dynamic_cast<const QGraphicsTextItem*>(item)) {
            text = rich->toPlainText();
            points = rich->font().pointSizeF();
        }
        if (!text.isEmpty())
            found.push_back({ QStringLiteral("label"), text,
                chart.chart()->mapRectFromScene(item->mapRectToScene(item->boundingRect())), points });
    }
    return found;
}

/// What is wrong with the drawn bar chart, or an empty text.
inline QString BarChartFault(const KChart& chart)
{
    constexpr double kReadablePoints = 7.0;
    QChart* c = chart.chart();
    auto* series = qobject_cast<QAbstractBarSeries*>(c->series().value(0));
    if (!series)
        return QStringLiteral("no bar series");
    const QRectF plot = c->plotArea();
    const QRectF whole(QPointF(0, 0), c->size());
    QStringList faults;
    auto name = [](const ChartText& t) { return QStringLiteral("%1 \"%2\"").arg(t.what, t.text); };

    std::vector<ChartText> texts;
    const auto marks = chart.barMarkItems();
    if (chart.marksVisible()) {
        if (static_cast<int>(marks.size()) != chart.pointCount())
            return QStringLiteral("%1 marks for %2 bars").arg(marks.size()).arg(chart.pointCount());
        for (int i = 0; i < chart.pointCount(); ++i) {
            const QGraphicsSimpleTextItem* item = marks[static_cast<size_t>(i)];
            const ChartText t { QStringLiteral("mark %1").arg(i), item->text(),
                item->mapRectToParent(item->boundingRect()), item->font().pointSizeF() };
            texts.push_back(t);
            if (!item->isVisible() || t.text != chart.markText(i))
                faults << QStringLiteral("%1 shown for \"%2\"").arg(name(t), chart.markText(i));
            if (!plot.contains(t.box))
                faults << QStringLiteral("%1 at x %2..%3, y %4..%5 leaves the plot x %6..%7, y %8..%9")
                              .arg(name(t))
                              .arg(t.box.left())
                              .arg(t.box.right())
                              .arg(t.box.top())
                              .arg(t.box.bottom())
                              .arg(plot.left())
                              .arg(plot.right())
                              .arg(plot.top())
                              .arg(plot.bottom());
            // On its own bar: centred on it, just past its end (a value not
            // known has no bar: its words start at the foot of the slot).
            const double v = chart.pointKnown(i) ? chart.pointValue(i) : 0.0;
            const QPointF end = c->mapToPosition(QPointF(i, v), series);
            const bool above = v >= 0;
            const double gap = above ? end.y() - t.box.bottom() : t.box.top() - end.y();
            if (std::abs(t.box.center().x() - end.x()) > 1.5 || gap < -0.5 || gap > 6)
                faults << QStringLiteral("%1 is not by its bar's end (%2, %3)")
                              .arg(name(t))
                              .arg(end.x())
                              .arg(end.y());
        }
    }

    std::vector<ChartText> labels = OtherChartTexts(chart);
    if (chart.leftAxisShown()) {
        if (labels.size() < 2)
            faults << QStringLiteral("%1 axis labels").arg(labels.size());
        static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]+$"));
        std::vector<double> values;
        for (const ChartText& t : labels) {
            if (!wholeNumber.match(t.text).hasMatch()) {
                faults << QStringLiteral("%1 is not a whole number").arg(name(t));
                continue;
            }
            const double value = t.text.toDouble();
            values.push_back(value);
            const double at = c->mapToPosition(QPointF(0, value), series).y();
            if (std::abs(t.box.center().y() - at) > 1.5)
                faults << QStringLiteral("%1 centred at y %2, its tick at y %3")
                              .arg(name(t))
                              .arg(t.box.center().y())
                              .arg(at);
            if (!whole.contains(t.box) || t.box.right() > plot.left())
                faults << QStringLiteral("%1 at x %2..%3, y %4..%5 is not whole beside the plot")
                              .arg(name(t))
                              .arg(t.box.left())
                              .arg(t.box.right())
                              .arg(t.box.top())
                              .arg(t.box.bottom());
        }
        std::sort(values.begin(), values.end());
        for (size_t k = 1; k < values.size(); ++k) {
            const double step = values[k] - values[k - 1];
            if (step < 1 || step != values[1] - values[0])
                faults << QStringLiteral("labels %1 and %2 are not one whole step apart")
                              .arg(values[k - 1])
                              .arg(values[k]);
        }
    } else if (!labels.empty()) {
        faults << QStringLiteral("%1 shown with the axis off").arg(name(labels.front()));
    }
    texts.insert(texts.end(), labels.begin(), labels.end());

    for (size_t a = 0; a < texts.size(); ++a) {
        if (texts[a].pointSize > 0 && texts[a].pointSize < kReadablePoints)
            faults << QStringLiteral("%1 in %2 pt").arg(name(texts[a])).arg(texts[a].pointSize);
        // At least a pixel between any two texts.
        for (size_t b = a + 1; b < texts.size(); ++b)
            if (texts[a]
                    .box.adjusted(-0.5, -0.5, 0.5, 0.5)
                    .intersects(texts[b].box.adjusted(-0.5, -0.5, 0.5, 0.5)))
                faults << QStringLiteral("%1 and %2 overlap").arg(name(texts[a]), name(texts[b]));
    }
    return faults.join(QStringLiteral("; "));
}

} // namespace km::test
