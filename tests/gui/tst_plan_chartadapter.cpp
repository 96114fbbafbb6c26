// The chart adapter: points, marks, pie slices, axes switches and clicks.
#include "ChartChecks.h"
#include "GuiTestMain.h"
#include "platform/ChartAdapter.h"

#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QPieSeries>
#include <QPieSlice>
#include <QSignalSpy>
#include <QStackedBarSeries>
#include <QTest>

using km::KChart;

class TestChartAdapter : public QObject {
    Q_OBJECT
private slots:
    void barsKeepOneColourPerPoint();
    void deleteLastAndClear();
    void barMarksSitAboveTheirBars();
    void valueAxisLabelsNameTheirTicks_data();
    void valueAxisLabelsNameTheirTicks();
    void barTextsDrawnWholeAndApart_data();
    void barTextsDrawnWholeAndApart();
    void valueFormat_data();
    void valueFormat();
    void pieSlicesInOrderWithNegativeKeptReadable();
    void unknownPointsDrawNothingAndSaySo();
    void axesNeedMasterAndOwnSwitch();
    void clickEmitsOnce();
};

// Tests call this only on Bar-kind charts; qobject_cast yields null if the first series is not a
// QStackedBarSeries.
static QStackedBarSeries* bars(KChart& c)
{
    return qobject_cast<QStackedBarSeries*>(c.chart()->series().first());
}
// Counterpart of bars for Pie-kind charts; null when the first series is not a QPieSeries.
static QPieSeries* pie(KChart& c)
{
    return qobject_cast<QPieSeries*>(c.chart()->series().first());
}

// Two points make two bar sets of two slots each. Set k holds its value only at slot k and zero in
// the other slot, so 11 lands in set 0 slot 0 and 8 in set 1 slot 1.
void TestChartAdapter::barsKeepOneColourPerPoint()
{
    KChart c(KChart::SeriesKind::Bar);
    c.addPoint(11, QStringLiteral("Min Pmt"), QColor(240, 155, 20));
    c.addPoint(8, QStringLiteral("Korvi"), QColor(62, 122, 167));
    QCOMPARE(c.pointCount(), 2);
    auto* s = bars(c);
    QCOMPARE(s->count(), 2);
    // Each set carries only its own bar, so each bar is drawn in its own colour.
    QCOMPARE(s->barSets()[0]->color(), QColor(240, 155, 20));
    QCOMPARE(s->barSets()[0]->at(0), 11.0);
    QCOMPARE(s->barSets()[0]->at(1), 0.0);
    QCOMPARE(s->barSets()[1]->color(), QColor(62, 122, 167));
    QCOMPARE(s->barSets()[1]->at(0), 0.0);
    QCOMPARE(s->barSets()[1]->at(1), 8.0);
}

void TestChartAdapter::deleteLastAndClear()
{
    KChart c(KChart::SeriesKind::Bar);
    c.deleteLastPoint(); // nothing to delete: no harm
    c.addPoint(1, QStringLiteral("Norm"), Qt::red);
    c.addPoint(2, QStringLiteral("Accel"), Qt::blue);
    // This removes the "Accel" point of value 2. Re-adding "Accel" with 0 brings the count back to
    // 2 with value 0, which shows the old value is gone and not kept beside the new one.
    c.deleteLastPoint();
    c.addPoint(0, QStringLiteral("Accel"), Qt::blue);
    QCOMPARE(c.pointCount(), 2);
    QCOMPARE(c.pointLabel(1), QStringLiteral("Accel"));
    QCOMPARE(c.pointValue(1), 0.0);
    // Clearing empties both the adapter's own points and the bar sets of the underlying series.
    c.clearPoints();
    QCOMPARE(c.pointCount(), 0);
    QCOMPARE(bars(c)->count(), 0);
}

void TestChartAdapter::barMarksSitAboveTheirBars()
{
    KChart c(KChart::SeriesKind::Bar);
    // A fixed size makes the mark layout the same on every run.
    c.resize(220, 200);
    c.setMarksColor(Qt::white);
    c.addPoint(1209, QStringLiteral("Min Pmt"), Qt::red);
    c.addPoint(1197, QStringLiteral("Korvi"), Qt::blue);
    c.show();
    // Marks are read only after the window is exposed, so their positions come from a laid-out
    // chart.
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    // Marks use thousands separators: 1209 reads "1,209".
    QCOMPARE(c.markText(0), QStringLiteral("1,209"));
    QCOMPARE(c.markText(1), QStringLiteral("1,197"));
    const auto marks = c.barMarkItems();
    QCOMPARE(marks.size(), size_t(2));
    // This is the scene point at the top of bar 0. Since y grows downwards, the mark's bottom edge
    // (y plus height) must be at or above it.
    const QPointF top0 = c.chart()->mapToPosition(QPointF(0, 1209), bars(c));
    QVERIFY(marks[0]->pos().y() + marks[0]->boundingRect().height() <= top0.y());
    QVERIFY(marks[0]->pos().x() < marks[1]->pos().x());
    QCOMPARE(marks[0]->brush().color(), QColor(Qt::white));
    // With marks hidden, markText gives an empty string instead of the value.
    c.setMarksVisible(false);
    QCOMPARE(c.markText(0), QString());
}

// A bar chart as the plan and analysis screens set it up.
static void LikeTheScreens(KChart& c, const QSize& size)
{
    c.resize(size);
    c.setChartColor(QColor(0, 128, 128));
    c.setTitleVisible(false);
    // With the bottom axis off, the only non-mark texts left are the value axis labels that
    // BarChartFault and OtherChartTexts look at.
    c.setBottomAxisVisible(false);
    c.setLeftAxisLabelColor(Qt::white);
    c.setLeftAxisGridVisible(false);
    c.setMarksColor(Qt::white);
}

void TestChartAdapter::valueAxisLabelsNameTheirTicks_data()
{
    QTest::addColumn<double>("largest");
    // labels are the expected value-axis labels in numeric order. An empty list skips the exact
    // check and leaves only the fault check, as in the two very large rows.
    QTest::addColumn<QStringList>("labels");
    // Small largest values once had ticks on halves under whole-number labels.
    QTest::newRow("1") << 1.0 << QStringList { "0", "1", "2" };
    QTest::newRow("2") << 2.0 << QStringList { "0", "1", "2", "3" };
    QTest::newRow("3") << 3.0 << QStringList { "0", "1", "2", "3", "4" };
    // When every bar is 0 the axis still spans 0 to 1 instead of collapsing.
    QTest::newRow("all bars 0") << 0.0 << QStringList { "0", "1" };
    QTest::newRow("nine digits") << 1116107024.0 << QStringList {};
    QTest::newRow("largest a plan holds") << 7730941129200.0 << QStringList {};
}

void TestChartAdapter::valueAxisLabelsNameTheirTicks()
{
    QFETCH(double, largest);
    QFETCH(QStringList, labels);
    KChart c(KChart::SeriesKind::Bar);
    LikeTheScreens(c, QSize(220, 281));
    // One "SP" bar and three "CP" bars, all at the same height, fill the four slots like the
    // analysis screen.
    c.addPoint(largest, QStringLiteral("SP"), Qt::red);
    for (int i = 0; i < 3; ++i)
        c.addPoint(largest, QStringLiteral("CP"), Qt::blue);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    // Each label distinct, whole, and at the height of the value it names.
    const QString fault = km::test::BarChartFault(c);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (!labels.isEmpty()) {
        QStringList shown;
        for (const auto& t : km::test::OtherChartTexts(c))
            shown << t.text;
        std::sort(shown.begin(), shown.end(),
            [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
        QCOMPARE(shown, labels);
    }
}

void TestChartAdapter::barTextsDrawnWholeAndApart_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<double>>("values");
    // unknownAt names the index whose value is ignored and replaced by an unknown point.
    QTest::addColumn<int>("unknownAt"); // -1: every value known
    // The plan screen's chart (two bars) and the analysis screen's (four).
    const QSize plan(196, 246);
    const QSize analysis(220, 281);
    // Four marks of six digits each, at the analysis screen's size.
    QTest::newRow("mortgage interest, four bars")
        << analysis << QList<double> { 379824, 376184, 379824, 376184 } << -1;
    QTest::newRow("nine digits, two bars") << plan << QList<double> { 274908206, 1116107024 } << -1;
    // A thirteen-digit mark beside a one-character mark: the long text must not spill onto its
    // neighbour.
    QTest::newRow("largest beside 1") << plan << QList<double> { 7730941129200, 1 } << -1;
    QTest::newRow("largest, four bars")
        << analysis << QList<double> { 7730941129200, 7730941129200, 7730941129200, 7730941129200 } << -1;
    QTest::newRow("thirteen digits beside short marks")
        << analysis << QList<double> { 9999999999999, 1, 9999999999999, 12 } << -1;
    // A negative bar brings the axis below zero and puts a "-" mark beside positive ones.
    QTest::newRow("negative bar") << analysis << QList<double> { -1234567, 89, 1234567, 0 } << -1;
    // Index 0 is unknown, so its 0 in the list is never used; the mark shows "over 12,000" beside
    // an eleven-digit figure.
    QTest::newRow("unknown beside a long mark") << plan << QList<double> { 0, 16100895312 } << 0;
    QTest::newRow("unknown among long marks")
        << analysis << QList<double> { 9999999, 0, 9999999, 9999999 } << 1;
}

void TestChartAdapter::barTextsDrawnWholeAndApart()
{
    QFETCH(QSize, size);
    QFETCH(QList<double>, values);
    QFETCH(int, unknownAt);
    KChart c(KChart::SeriesKind::Bar);
    LikeTheScreens(c, size);
    // Bold marks are wider, so the overlap checks run on the harder case.
    c.setMarksBold(true);
    for (int i = 0; i < values.size(); ++i) {
        if (i == unknownAt)
            c.addUnknownPoint(QStringLiteral("Min Pmt"), Qt::red, QStringLiteral("over 12,000"));
        else
            c.addPoint(values[i], QStringLiteral("Korvi"), Qt::blue);
    }
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QString fault = km::test::BarChartFault(c);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The same once the chart is grown and shrunk, and with the axis off.
    c.resize(size + QSize(60, 40));
    // Processing events lets the resize lay the chart out again before the next check.
    QCoreApplication::processEvents();
    fault = km::test::BarChartFault(c);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    c.resize(size);
    // With the master axis switch off the value labels go away, and the marks must still fit.
    c.setAxesVisible(false);
    QCoreApplication::processEvents();
    fault = km::test::BarChartFault(c);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestChartAdapter::valueFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("thousands") << 12345.0 << "12,345";
    QTest::newRow("million") << 1234567.0 << "1,234,567";
    QTest::newRow("decimals") << 1.5 << "1.5";
    // Values are rounded to at most three decimals, and trailing zeros are dropped, as "1.5"
    // shows.
    QTest::newRow("three decimals") << 2.12345 << "2.123";
    QTest::newRow("negative") << -1234.0 << "-1,234";
}

void TestChartAdapter::valueFormat()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // formatValue is static, so no chart or window is needed.
    QCOMPARE(KChart::formatValue(value), text);
}

void TestChartAdapter::pieSlicesInOrderWithNegativeKeptReadable()
{
    KChart c(KChart::SeriesKind::Pie);
    c.setChartColor(QColor(255, 255, 230));
    // A rotation of 88 sets the start angle to 88 and the end to 88 + 360 = 448.
    c.setPieRotation(88);
    c.setMarksColor(Qt::white);
    c.setMarksBold(true);
    c.addPoint(1150, QStringLiteral("Principal"), QColor(89, 163, 66));
    c.addPoint(-12, QStringLiteral("Savings"), QColor(240, 155, 20));
    c.addPoint(71, QStringLiteral("Interest"), QColor(62, 122, 167));
    auto* s = pie(c);
    QCOMPARE(s->count(), 3);
    QCOMPARE(s->pieStartAngle(), 88.0);
    QCOMPARE(s->pieEndAngle(), 448.0);
    const auto slices = s->slices();
    QCOMPARE(slices[0]->label(), QStringLiteral("Principal"));
    // Slice borders and inside labels take the white set by setMarksColor, and labels are bold
    // from setMarksBold.
    QCOMPARE(slices[0]->borderColor(), QColor(Qt::white));
    QCOMPARE(slices[0]->labelPosition(), QPieSlice::LabelInsideHorizontal);
    QCOMPARE(slices[0]->labelColor(), QColor(Qt::white));
    QVERIFY(slices[0]->labelFont().bold());
    // The negative slice is drawn empty, its label outside in a colour that
    // reads on the light background.
    QCOMPARE(slices[1]->value(), 0.0);
    // The adapter keeps the -12 it was given while the drawn slice is 0.
    QCOMPARE(c.pointValue(1), -12.0);
    QCOMPARE(slices[1]->label(), QStringLiteral("Savings"));
    QVERIFY(slices[1]->isLabelVisible());
    QCOMPARE(slices[1]->labelPosition(), QPieSlice::LabelOutside);
    QCOMPARE(slices[1]->labelColor(), QColor(Qt::black));
    // For a pie, a slice's mark text is its label ("Interest"), not its value.
    QCOMPARE(c.markText(2), QStringLiteral("Interest"));

    // The marks inside the slices are written whole and stay on the pie's area,
    // however narrow the slice.
    c.resize(240, 200);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QStringList texts;
    // Only the inside marks appear as QGraphicsSimpleTextItem children of the chart. The outside
    // "Savings" label is not among them, as the final list shows.
    for (auto* item : c.chart()->childItems()) {
        auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item);
        if (!t)
            continue;
        texts << t->text();
        QVERIFY(t->isVisible());
        const QRectF box = t->mapRectToParent(t->boundingRect());
        // The text's box is mapped into the chart's coordinates and must lie wholly inside the
        // plot area.
        QVERIFY2(c.chart()->plotArea().contains(box), qPrintable(t->text()));
    }
    texts.sort();
    QCOMPARE(texts, (QStringList { QStringLiteral("Interest"), QStringLiteral("Principal") }));
}

void TestChartAdapter::unknownPointsDrawNothingAndSaySo()
{
    // A bar whose value is not known keeps its slot and label, draws no bar,
    // and its mark carries the words it was given, not "0".
    KChart b(KChart::SeriesKind::Bar);
    // The arguments are label, colour and the words the mark shows in place of a number.
    b.addUnknownPoint(QStringLiteral("Min Pmt"), Qt::red, QStringLiteral("over 12000"));
    b.addPoint(8, QStringLiteral("Korvi"), Qt::blue);
    QCOMPARE(b.pointCount(), 2);
    QVERIFY(!b.pointKnown(0));
    QVERIFY(b.pointKnown(1));
    QCOMPARE(b.pointLabel(0), QStringLiteral("Min Pmt"));
    QCOMPARE(b.markText(0), QStringLiteral("over 12000"));
    QCOMPARE(b.markText(1), QStringLiteral("8"));
    const auto sets = bars(b)->barSets();
    QCOMPARE(sets.size(), 2);
    // A sum of 0 for set 0 means no bar is drawn in the unknown slot, while set 1 carries the 8.
    QCOMPARE(sets[0]->sum(), 0.0);
    QCOMPARE(sets[1]->sum(), 8.0);
    // Its words run up the empty slot, so neighbouring slots do not overwrite them.
    b.resize(220, 200);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    // The unknown point's words are rotated by -90; every other simple text item, the "8" mark
    // included, stays upright.
    for (auto* item : b.chart()->childItems())
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            QCOMPARE(t->rotation(), t->text() == QStringLiteral("over 12000") ? -90.0 : 0.0);

    // A slice whose value is not known is drawn empty, its words outside the pie.
    KChart p(KChart::SeriesKind::Pie);
    p.addPoint(1150, QStringLiteral("Principal"), Qt::green);
    // For a pie the given words replace the slice's label itself, and pointKnown reports it
    // unknown.
    p.addUnknownPoint(QStringLiteral("Savings"), Qt::red, QStringLiteral("Savings unknown"));
    const auto slices = pie(p)->slices();
    QCOMPARE(slices[1]->value(), 0.0);
    QCOMPARE(slices[1]->label(), QStringLiteral("Savings unknown"));
    QCOMPARE(slices[1]->labelPosition(), QPieSlice::LabelOutside);
    QVERIFY(!p.pointKnown(1));
}

void TestChartAdapter::axesNeedMasterAndOwnSwitch()
{
    KChart c(KChart::SeriesKind::Bar);
    // The bottom axis has its own switch, turned off here while the left axis stays shown.
    c.setBottomAxisVisible(false);
    QVERIFY(c.leftAxisShown());
    QVERIFY(!c.bottomAxisShown());
    // The master switch overrides the left axis's own switch, which is still on.
    c.setAxesVisible(false);
    QVERIFY(!c.leftAxisShown());
    QVERIFY(km::test::OtherChartTexts(c).empty()); // no value axis labels
    // Turning the master back on restores only the axes whose own switch is on, so the bottom
    // stays hidden.
    c.setAxesVisible(true);
    QVERIFY(c.leftAxisShown());
    QVERIFY(!km::test::OtherChartTexts(c).empty());
    QVERIFY(!c.bottomAxisShown());
    // With the title hidden, titleText still stores the text, but the chart's own title stays
    // empty.
    c.setTitleVisible(false);
    c.setTitleText(QStringLiteral("Interest Cost"));
    QCOMPARE(c.titleText(), QStringLiteral("Interest Cost"));
    QCOMPARE(c.chart()->title(), QString());
}

void TestChartAdapter::clickEmitsOnce()
{
    KChart c(KChart::SeriesKind::Bar);
    c.resize(200, 150);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QSignalSpy spy(&c, &KChart::clicked);
    // This clicks the viewport centre of the 200 by 150 chart. The spy must see exactly one
    // clicked signal for the press and release.
    QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, QPoint(100, 75));
    QCOMPARE(spy.count(), 1);
}

KM_GUI_TEST_MAIN(TestChartAdapter)
#include "tst_plan_chartadapter.moc"
