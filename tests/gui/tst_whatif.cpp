// The Financial Analysis screen: record panel, scenario panels, chart, slider,
// Prev/Next and the texts that "Analysis Report" writes to analysis.sum.
#include "ChartChecks.h"
#include "GuiTestMain.h"
#include "common/Globals.h"
#include "common/LineFile.h"
#include "common/TextHelpers.h"
#include "planner/core/PlanRecord.h"
#include "planner/ui/TWhatif.h"
#include "planner/ui/Whatif1.h"
#include "platform/ChartAdapter.h"
#include "platform/FitText.h"
#include "tests/support/RecordingReports.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <stdexcept>

#include <vector>

using namespace km;

namespace {

struct Debt {
    const char* name;
    double apr, bal, pmt, min;
};

TPlanRecord MakePlan(const std::vector<Debt>& debts)
{
    TPlanRecord r;
    ClearPlanRecord(r);
    r.SetCreditorCount(static_cast<int>(debts.size()));
    int slot = 1;
    for (const Debt& d : debts) {
        r.SetCreditorName(slot, d.name);
        r.SetCreditorApr(slot, d.apr);
        r.SetCreditorBalance(slot, d.bal);
        r.SetCreditorPayment(slot, d.pmt);
        r.SetCreditorMinPayment(slot, d.min);
        r.SetCreditorPaymentRatio(slot, d.pmt / d.bal);
        r.SetCreditorType(slot, 1);
        ++slot;
    }
    return r;
}

// The worked case is the second of five debts.
TPlanRecord FiveDebts()
{
    return MakePlan({ { "Visa", 18.0, 3000, 90, 35 }, { "Store Card", 12.0, 1200, 60, 35 },
        { "Bed & Bath", 21.0, 800, 40, 35 }, { "Car", 7.5, 9000, 300, 300 }, { "Loan", 0, 500, 50, 50 } });
}

QString Text(const QWidget& w, const char* name)
{
    auto* l = w.findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

QPushButton* Button(const QWidget& w, const char* name)
{
    return w.findChild<QPushButton*>(QLatin1String(name));
}

std::vector<double> ChartValues(const QWidget& w)
{
    auto* c = w.findChild<KChart*>(QStringLiteral("Chart1"));
    std::vector<double> v;
    for (int i = 0; i < c->pointCount(); ++i)
        v.push_back(c->pointValue(i));
    return v;
}

// Where two drawings of one size differ: the ink a text adds to its panel.
QRect InkBox(const QImage& drawn, const QImage& empty)
{
    QRect box;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != empty.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// How large the ink of a panel's text is with nothing around it, in the
// font and colours the panel draws it in, at its screen's resolution: the
// least of a few starts between pixels, as a text may land anywhere.
QSize FreeInkSize(const KFitLabel* l)
{
    const QFont font = l->shownFont();
    const QFontMetrics fm(font, l);
    QImage empty(fm.horizontalAdvance(l->text()) + 4 * fm.height(), 4 * fm.height(), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(l->logicalDpiY() / 0.0254);
    empty.setDotsPerMeterX(dotsPerMeter);
    empty.setDotsPerMeterY(dotsPerMeter);
    empty.fill(l->palette().color(l->backgroundRole()));
    QSize least = empty.size();
    for (const double start : { 0.0, 0.25, 0.5, 0.75 }) {
        QImage drawn = empty;
        QPainter p(&drawn);
        p.setFont(font);
        p.setPen(l->palette().color(l->foregroundRole()));
        p.drawText(QPointF(2 * fm.height() + start, 2 * fm.height() + start), l->text());
        p.end();
        least = least.boundedTo(InkBox(drawn, empty).size());
    }
    return least;
}

// What is wrong with a value panel's text in image, a drawing of the panel's
// area, or an empty text when nothing is: ink under or against the frame
// (on it or on the pixel inside it, on any side), or ink less wide or less
// high than the text's own (cut where the frame would not show it).
QString InkFault(const QImage& image, KFitLabel* l)
{
    const QString text = l->text();
    l->setText(QString());
    const QImage empty = l->grab().toImage().convertToFormat(image.format());
    l->setText(text);
    const QRect ink = InkBox(image, empty);
    if (ink.isEmpty())
        return QStringLiteral("no ink");
    // The frame is where QFrame draws it: contents margins may have moved it in.
    const int keep = l->frameWidth() + 1;
    const QRect clear = l->rect() & l->frameRect().adjusted(keep, keep, -keep, -keep);
    QStringList faults;
    if (!clear.contains(ink))
        faults << QStringLiteral("ink at x %1..%2, y %3..%4; clear of the frame is x %5..%6, y %7..%8")
                      .arg(ink.left())
                      .arg(ink.right())
                      .arg(ink.top())
                      .arg(ink.bottom())
                      .arg(clear.left())
                      .arg(clear.right())
                      .arg(clear.top())
                      .arg(clear.bottom());
    const QSize whole = FreeInkSize(l);
    if (ink.width() < whole.width() || ink.height() < whole.height())
        faults << QStringLiteral("ink %1x%2 px of %3x%4")
                      .arg(ink.width())
                      .arg(ink.height())
                      .arg(whole.width())
                      .arg(whole.height());
    return faults.join(QStringLiteral("; "));
}

} // namespace

class TestWhatif : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void workedCaseOnScreen();
    void workedCaseFileLines();
    void chartBarsAndHeadingToggle();
    void chartOfADebtPaidInOneMonth();
    void chartDrawsEveryFigureWhole_data();
    void chartDrawsEveryFigureWhole();
    void prevNextEnabling_data();
    void prevNextEnabling();
    void prevNextStepsAndStopsAtTheEnds();
    void sliderAtTwentyRecomputesOnlyThePlusScenarios();
    void plusPanelsKeepTheirSavingsUntilTheNewRunEnds();
    void ampersandShownAndWrittenAsEntered();
    void paymentBelowMinimumGivesNegativeSavings();
    void debtNeverPaidOffSaysSo();
    void longDebtTheDialogAcceptsEnds();
    void thousandMonthsAtNoInterest();
    void repeatedActivationGivesTheSameFigures();
    void captionCarriesThePlanName();
    void reportReadsTheFileWhileTheWindowWaits();
    void failingReportCallGivesTheWindowBack();
    void printScreenSendsCaptionAndPicture();
    void unwritableDataFolderIsReportedAndNothingStaysDisabled();
    void emptyPlanDoesNotOpen();
    void entryOpensOnTheChosenDebtAndEscGoesBack();
    void valuePanelsDrawTheirTextsWhole_data();
    void valuePanelsDrawTheirTextsWhole();
    void valuePanelsDrawTheirTextsWholeAtEverySize_data();
    void valuePanelsDrawTheirTextsWholeAtEverySize();
    void printScreenShowsEveryValueWhole();

private:
    QTemporaryDir m_dir;
    RecordingReports m_reports;
};

void TestWhatif::init()
{
    cleanup();
    Globals().CurrencySymbol = '$';
    Globals().PlanDisplayName.clear();
    Globals().BgScheme = 1;
    Globals().DataFolder = (m_dir.path() + QStringLiteral("/korvidat/")).toStdString();
}

void TestWhatif::cleanup()
{
    // No test reaches the real library: its preview would wait for a user.
    m_reports.clear();
    m_reports.onCall([](const RecordingReports::Call&) { QFAIL("unexpected report call"); });
}

void TestWhatif::workedCaseOnScreen()
{
    TWhatif w(FiveDebts(), 2);
    w.show();
    w.FormActivate();

    const struct {
        const char* panel;
        const char* text;
    } want[] = {
        { "StatusBarIndex", "2" },
        { "StatusBarTotal", "5" },
        { "RecordName", "Store Card" },
        { "RecordApr", "12.00%" },
        { "RecordBal", "$1,200" },
        { "RecordPmt", "$60" },
        { "RecordCap", "$35" },
        { "RecordPmtPct", "5.00%" },
        { "StdPanelTitle", "Minimum Payment" },
        { "PanelStdPayments", "36" },
        { "PanelStdInterest", "$209" },
        { "PanelStdMoney", "$1,409" },
        { "PanelStdAverage", "$39" },
        { "PlusPanelTitle", "Minimum Payment + 5" },
        { "PanelPlusPayments", "31" },
        { "PanelPlusInterest", "$183" },
        { "PanelEditPlusMoney", "$1,383" },
        { "PanelPlusMoneySaved", "$26" },
        { "PanelPlusYrSaved", "0" },
        { "PanelPlusMoSaved", "5" },
        { "ConstPanelTitle", "Constant Payment" },
        { "PanelConstPayments", "23" },
        { "PanelConstInterest", "$145" },
        { "PanelConstMoney", "$1,345" },
        { "PanelConstMoneySaved", "$64" },
        { "PanelConstYrSaved", "1" },
        { "PanelConstMoSaved", "1" },
        { "ConstPlusPanelTitle", "Constant Payment + 5" },
        { "PanelConstPlusPayments", "21" },
        { "PanelConstPlusInterest", "$133" },
        { "PanelConstPlusMoney", "$1,333" },
        { "PanelConstPlusMoneySaved", "$76" },
        { "PanelConstPlusYrSaved", "1" },
        { "PanelConstPlusMoSaved", "3" },
        { "StaticText1", "Plus Amount = 5" },
    };
    for (const auto& c : want)
        QCOMPARE(Text(w, c.panel), QString::fromLatin1(c.text));
    QCOMPARE(w.windowTitle(), QStringLiteral("Financial Analysis"));
}

void TestWhatif::workedCaseFileLines()
{
    TWhatif w(FiveDebts(), 2);
    w.show();
    w.FormActivate();
    const std::vector<std::string> want = { "Debt Number 2 of 5", "Store Card", "12.00%", "$1,200", "$60",
        "$35", "5.00%", "Minimum Payment", "36", "$209", "$1,409", "$39", "Minimum Payment + 5", "31", "$183",
        "$1,383", "$26", "0yr 5mo", "Constant Payment", "23", "$145", "$1,345", "$64", "1yr 1mo",
        "Constant Payment + 5", "21", "$133", "$1,333", "$76", "1yr 3mo" };
    QCOMPARE(AnalysisFileLines(w.shownTexts()), want);
}

void TestWhatif::chartBarsAndHeadingToggle()
{
    TWhatif w(FiveDebts(), 2);
    w.show();
    w.FormActivate();
    auto* chart = w.findChild<KChart*>(QStringLiteral("Chart1"));
    QCOMPARE(ChartValues(w), (std::vector<double> { 36, 31, 23, 21 }));
    QCOMPARE(chart->pointLabel(0), QStringLiteral("SP"));
    QCOMPARE(chart->pointLabel(3), QStringLiteral("CPP"));
    QCOMPARE(chart->pointColor(0), QColor(240, 155, 20));
    QCOMPARE(chart->pointColor(1), QColor(192, 124, 16));
    QCOMPARE(chart->pointColor(2), QColor(62, 122, 167));
    QCOMPARE(chart->pointColor(3), QColor(50, 98, 134));
    QCOMPARE(Text(w, "Label8"), QStringLiteral("Length in Months"));
    QCOMPARE(chart->barWidth(), 0.65);
    QVERIFY(!chart->titleVisible());
    QCOMPARE(chart->markText(0), QStringLiteral("36"));

    // A click on the heading toggles to interest, cut to whole dollars, and back.
    auto* label8 = w.findChild<QLabel*>(QStringLiteral("Label8"));
    QTest::mouseClick(label8, Qt::LeftButton);
    QVERIFY(!w.chartShowsMonths());
    QCOMPARE(Text(w, "Label8"), QStringLiteral("Interest Cost"));
    QCOMPARE(chart->titleText(), QStringLiteral("Interest Cost"));
    QCOMPARE(ChartValues(w), (std::vector<double> { 209, 183, 145, 133 }));
    QTest::mouseClick(label8, Qt::LeftButton);
    QCOMPARE(ChartValues(w), (std::vector<double> { 36, 31, 23, 21 }));
    QCOMPARE(chart->titleText(), QStringLiteral("Length in Months"));
}

void TestWhatif::chartOfADebtPaidInOneMonth()
{
    // One month and $1 of interest in every scenario: an axis with ticks on
    // halves under whole-number labels would name two ticks "1".
    TWhatif w(MakePlan({ { "Store Card", 12.0, 100, 200, 35 } }), 1);
    w.show();
    w.FormActivate();
    auto* chart = w.findChild<KChart*>(QStringLiteral("Chart1"));
    for (int toggle = 0; toggle < 2; ++toggle) {
        QCOMPARE(ChartValues(w), (std::vector<double> { 1, 1, 1, 1 }));
        QCoreApplication::processEvents();
        const QString fault = km::test::BarChartFault(*chart);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        w.Label8Click();
    }
}

void TestWhatif::chartDrawsEveryFigureWhole_data()
{
    // Four bars, from one digit to the thirteen of the most a plan can cost
    // (7,730,941,129,200: 30 debts at the largest payment for 12,000 months).
    QTest::addColumn<QList<double>>("values");
    double nines = 0;
    for (int digits = 1; digits <= 13; ++digits) {
        nines = nines * 10 + 9;
        QTest::addRow("%d digits", digits) << QList<double> { nines, nines, nines, nines };
    }
    QTest::newRow("mortgage interest") << QList<double> { 379824, 376184, 379824, 376184 };
    QTest::newRow("long and short") << QList<double> { 7730941129200, 1, 257698037640, 12000 };
}

void TestWhatif::chartDrawsEveryFigureWhole()
{
    QFETCH(QList<double>, values);
    TWhatif w(FiveDebts(), 2);
    w.show();
    w.FormActivate();
    auto* chart = w.findChild<KChart*>(QStringLiteral("Chart1"));
    std::vector<QColor> colours;
    for (int i = 0; i < chart->pointCount(); ++i)
        colours.push_back(chart->pointColor(i));
    chart->clearPoints();
    for (int i = 0; i < values.size(); ++i)
        chart->addPoint(values[i], QStringLiteral("SP"), colours[static_cast<size_t>(i)]);
    QCoreApplication::processEvents();
    const QString fault = km::test::BarChartFault(*chart);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestWhatif::prevNextEnabling_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("prev");
    QTest::addColumn<bool>("next");
    QTest::newRow("one debt") << 1 << 1 << false << false;
    QTest::newRow("first of five") << 5 << 1 << false << true;
    QTest::newRow("middle") << 5 << 3 << true << true;
    QTest::newRow("last of five") << 5 << 5 << true << false;
}

void TestWhatif::prevNextEnabling()
{
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(bool, prev);
    QFETCH(bool, next);
    TPlanRecord plan = FiveDebts();
    plan.SetCreditorCount(count);
    TWhatif w(plan, index);
    w.show();
    w.FormActivate();
    QCOMPARE(Button(w, "btnPrev")->isEnabled(), prev);
    QCOMPARE(Button(w, "btnNext")->isEnabled(), next);
}

void TestWhatif::prevNextStepsAndStopsAtTheEnds()
{
    TWhatif w(FiveDebts(), 2);
    w.show();
    w.FormActivate();
    QTest::mouseClick(Button(w, "btnNext"), Qt::LeftButton);
    QCOMPARE(w.analysisIndex(), 3);
    QCOMPARE(Text(w, "RecordName"), QStringLiteral("Bed & Bath"));
    QCOMPARE(Text(w, "StatusBarIndex"), QStringLiteral("3"));
    QVERIFY(!Text(w, "PanelConstPlusPayments").isEmpty());

    // The ends: the index stays and no beep is given.
    ScriptedUi ui;
    w.btnNextClick();
    w.btnNextClick();
    w.btnNextClick();
    QCOMPARE(w.analysisIndex(), 5);
    QVERIFY(!Button(w, "btnNext")->isEnabled());
    for (int i = 0; i < 6; ++i)
        w.btnPrevClick();
    QCOMPARE(w.analysisIndex(), 1);
    QCOMPARE(Text(w, "RecordName"), QStringLiteral("Visa"));
    QVERIFY(ui.asked().empty());
}

void TestWhatif::sliderAtTwentyRecomputesOnlyThePlusScenarios()
{
    TWhatif w(FiveDebts(), 2);
    w.show();
    w.FormActivate();
    auto* slider = w.findChild<QSlider*>(QStringLiteral("TrackBar1"));
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), 20);
    QCOMPARE(slider->singleStep(), 5);
    QCOMPARE(slider->pageStep(), 1);
    QCOMPARE(slider->tickPosition(), QSlider::NoTicks);

    const QString minMonths = Text(w, "PanelStdPayments");
    const QString constSaved = Text(w, "PanelConstMoneySaved");
    slider->setValue(20);
    QCOMPARE(w.plusAmount(), 100);
    QCOMPARE(Text(w, "PlusPanelTitle"), QStringLiteral("Minimum Payment + 100"));
    QCOMPARE(Text(w, "ConstPlusPanelTitle"), QStringLiteral("Constant Payment + 100"));
    QCOMPARE(Text(w, "StaticText1"), QStringLiteral("Plus Amount = 100"));
    QCOMPARE(Text(w, "PanelStdPayments"), minMonths);
    QCOMPARE(Text(w, "PanelConstMoneySaved"), constSaved);
    // 1,200 at 1 % a month with 160 a month: 8 months.
    QCOMPARE(Text(w, "PanelConstPlusPayments"), QStringLiteral("8"));
    QCOMPARE(w.result(Scenario::ConstantPlus).Months, 8);

    // Arrow keys move five positions, Page Up one.
    slider->setValue(1);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(slider->value(), 6);
    QTest::keyClick(slider, Qt::Key_PageUp);
    QCOMPARE(slider->value(), 7);
}

// Records what the money-saved panel says each time the months panel is painted.
class PaintSpy : public QObject {
public:
    PaintSpy(QLabel* watched, QLabel* saved)
        : m_saved(saved)
    {
        watched->installEventFilter(this);
    }
    QStringList seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            seen << m_saved->text();
        return false;
    }

private:
    QLabel* m_saved;
};

void TestWhatif::plusPanelsKeepTheirSavingsUntilTheNewRunEnds()
{
    TWhatif w(FiveDebts(), 1); // Visa: 3,000 at 18 %, long enough for interim repaints
    w.show();
    w.FormActivate();
    const QString before = Text(w, "PanelPlusMoneySaved");
    const QString stdMoney = Text(w, "PanelStdMoney");
    PaintSpy spy(w.findChild<QLabel*>(QStringLiteral("PanelPlusPayments")),
        w.findChild<QLabel*>(QStringLiteral("PanelPlusMoneySaved")));
    w.findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(2);
    const QString after = Text(w, "PanelPlusMoneySaved");
    QVERIFY(after != before);
    // Interim paints come at the display's pace, so how many there are
    // depends on the machine; none of them shows the new savings, and the
    // last one, once the run has ended, does.
    QTRY_VERIFY(!spy.seen.isEmpty() && spy.seen.last() == after);
    for (int i = 0; i < spy.seen.size() - 1; ++i)
        QCOMPARE(spy.seen[i], before);
    QCOMPARE(Text(w, "PanelStdMoney"), stdMoney);
}

void TestWhatif::ampersandShownAndWrittenAsEntered()
{
    TWhatif w(FiveDebts(), 3);
    w.show();
    w.FormActivate();
    QCOMPARE(Text(w, "RecordName"), QStringLiteral("Bed & Bath"));
    QCOMPARE(AnalysisFileLines(w.shownTexts())[1], std::string("Bed & Bath"));
}

void TestWhatif::paymentBelowMinimumGivesNegativeSavings()
{
    // The minimum scenario pays 35 from month 2; the constant one keeps paying 30.
    TWhatif w(MakePlan({ { "Old Card", 12.0, 1200, 30, 35 } }), 1);
    w.show();
    w.FormActivate();
    const TScenarioResult& c = w.result(Scenario::Constant);
    QVERIFY(c.MoneySaved < 0);
    QVERIFY(c.YearsSaved < 0 || c.MonthsSaved < 0);
    QVERIFY2(Text(w, "PanelConstMoneySaved").startsWith(QStringLiteral("$-")),
        qPrintable(Text(w, "PanelConstMoneySaved")));
    const auto lines = AnalysisFileLines(w.shownTexts());
    QCOMPARE(QString::fromStdString(lines[22]), Text(w, "PanelConstMoneySaved"));
    QCOMPARE(QString::fromStdString(lines[23]),
        Text(w, "PanelConstYrSaved") + QStringLiteral("yr ") + Text(w, "PanelConstMoSaved")
            + QStringLiteral("mo"));
    QVERIFY(lines[23].find('-') != std::string::npos);
}

void TestWhatif::debtNeverPaidOffSaysSo()
{
    // 24 % on 10,000 is 200 a month of interest; 50 a month never pays it off.
    TWhatif w(MakePlan({ { "Runaway", 24.0, 10000, 50, 50 } }), 1);
    w.show();
    w.FormActivate();
    // Only what is known: not paid off within the bound. No "never", and no
    // bar that would read as a figure.
    auto* notice = w.findChild<QLabel*>(QStringLiteral("StdPanelNotice"));
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("Not paid off within 1,000 years at this payment."));
    QCOMPARE(Text(w, "PanelStdPayments"), QStringLiteral("over 12000"));
    QCOMPARE(Text(w, "PanelStdMoney"), QStringLiteral("unknown"));
    QCOMPARE(Text(w, "PanelConstPlusPayments"), QStringLiteral("over 12,000"));
    const auto lines = AnalysisFileLines(w.shownTexts());
    QCOMPARE(lines[8], std::string("over 12000"));
    QCOMPARE(lines[9], std::string("unknown"));
    QCOMPARE(lines[22], std::string("unknown"));
    auto* chart = w.findChild<KChart*>(QStringLiteral("Chart1"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(!chart->pointKnown(i));
    QCOMPARE(chart->markText(0), QStringLiteral("over 12000"));
    QCOMPARE(chart->markText(2), QStringLiteral("over 12,000"));
    w.Label8Click();
    QCOMPARE(chart->markText(0), QStringLiteral("unknown"));
    QVERIFY(!w.result(Scenario::Minimum).PaysOff);

    // A payment ratio far below the rate (only from a crafted document): the
    // minimum scenarios never end, the constant ones do. Nothing is saved
    // against a plan that never ends, so the saved panels stay empty.
    TPlanRecord drifting = MakePlan({ { "Drifting", 24.0, 1000, 100, 5 } });
    drifting.SetCreditorPaymentRatio(1, 0.01);
    TWhatif d(drifting, 1);
    d.show();
    d.FormActivate();
    QVERIFY(!d.result(Scenario::Minimum).PaysOff);
    QVERIFY(d.result(Scenario::Constant).PaysOff);
    QCOMPARE(Text(d, "PanelConstPayments"), QStringLiteral("12"));
    for (const char* name : { "PanelConstMoneySaved", "PanelConstPlusMoneySaved" })
        QCOMPARE(Text(d, name), QStringLiteral("unknown"));
    for (const char* name :
        { "PanelConstYrSaved", "PanelConstMoSaved", "PanelConstPlusYrSaved", "PanelConstPlusMoSaved" })
        QCOMPARE(Text(d, name), QString());
    auto* dChart = d.findChild<KChart*>(QStringLiteral("Chart1"));
    QVERIFY(!dChart->pointKnown(0));
    QVERIFY(dChart->pointKnown(2));
    QCOMPARE(dChart->pointValue(2), 12.0);
}

void TestWhatif::longDebtTheDialogAcceptsEnds()
{
    // 250,000 at 0 % paying 35: 7,143 months, more than 500 years, in every
    // scenario without a plus amount.
    TWhatif w(MakePlan({ { "Mortgage", 0.0, 250000, 35, 35 } }), 1);
    w.show();
    w.FormActivate();
    QCOMPARE(Text(w, "PanelStdPayments"), QStringLiteral("7143"));
    QCOMPARE(Text(w, "PanelConstPayments"), QStringLiteral("7,143"));
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("StdPanelNotice"))->isVisible());
    QCOMPARE(ChartValues(w)[0], 7143.0);
}

void TestWhatif::thousandMonthsAtNoInterest()
{
    // A loan of 10,000 at 0 % paying its minimum of 10: 1,000 months in every
    // scenario without a plus amount.
    TWhatif w(MakePlan({ { "Family", 0.0, 10000, 10, 10 } }), 1);
    w.show();
    w.FormActivate();
    QCOMPARE(Text(w, "PanelStdPayments"), QStringLiteral("1000"));
    QCOMPARE(Text(w, "PanelConstPayments"), QStringLiteral("1,000"));
    QCOMPARE(Text(w, "PanelConstMoneySaved"), QStringLiteral("$0"));
    QCOMPARE(Text(w, "PanelConstYrSaved"), QStringLiteral("0"));
    QCOMPARE(Text(w, "PanelConstMoSaved"), QStringLiteral("0"));
    QCOMPARE(Text(w, "PanelStdInterest"), QStringLiteral("$0"));
    w.Label8Click();
    QCOMPARE(ChartValues(w), (std::vector<double> { 0, 0, 0, 0 }));
}

void TestWhatif::repeatedActivationGivesTheSameFigures()
{
    TWhatif w(FiveDebts(), 2);
    w.show();
    w.FormActivate();
    const auto first = AnalysisFileLines(w.shownTexts());
    w.findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(4);
    const auto withTwenty = AnalysisFileLines(w.shownTexts());
    w.FormActivate();
    QCOMPARE(AnalysisFileLines(w.shownTexts()), withTwenty);
    QVERIFY(first != withTwenty);
    QCOMPARE(withTwenty[12], std::string("Minimum Payment + 20"));
}

void TestWhatif::captionCarriesThePlanName()
{
    Globals().PlanDisplayName
        = " Haushalt Gr\u00fc\u00dfe \u0141\u00f3d\u017a "; // as the status bar shows it
    TWhatif w(FiveDebts(), 1);
    w.show();
    w.FormActivate();
    QCOMPARE(w.windowTitle(),
        QStringLiteral("Financial Analysis ( Haushalt Gr\u00fc\u00dfe \u0141\u00f3d\u017a )"));
}

void TestWhatif::reportReadsTheFileWhileTheWindowWaits()
{
    ScriptedUi ui;
    TWhatif w(FiveDebts(), 2);
    w.show();
    w.FormActivate();
    const auto shown = AnalysisFileLines(w.shownTexts());

    int calls = 0, screens = 0;
    std::vector<std::string> file;
    m_reports.onCall([&](const RecordingReports::Call& call) {
        if (call.kind == RecordingReports::Call::PrintScreen) {
            ++screens;
            return;
        }
        ++calls;
        file = ReadLineFile(Globals().DataFolder + "analysis.sum").value_or(std::vector<std::string> {});
        // While the preview is up: report buttons and Go Back are off, the rest lives.
        QVERIFY(!Button(w, "btnPrint")->isEnabled());
        QVERIFY(!Button(w, "btnBack")->isEnabled());
        QVERIFY(!w.findChild<QWidget*>(QStringLiteral("PaintBox1"))->isEnabled());
        QCOMPARE(Button(w, "btnPrint")->cursor().shape(), Qt::WaitCursor);
        QVERIFY(Button(w, "BitBtn1")->isEnabled());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        w.close(); // the close box: waits for the call to return
        QVERIFY(w.isVisible());
        // A second report while this one is open is refused with a message.
        QTest::mouseClick(Button(w, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(screens, 0);
        QCOMPARE(ui.messages().size(), size_t(1));
        QCOMPARE(ui.messages()[0].text, ReportCall::RefusalText());
        // The screen itself keeps working.
        w.findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(20);
        QCOMPARE(Text(w, "PanelConstPlusPayments"), QStringLiteral("8"));
    });
    QTest::mouseClick(Button(w, "btnPrint"), Qt::LeftButton);
    QCOMPARE(calls, 1);
    QCOMPARE(file, shown);
    QVERIFY(!QFileInfo::exists(QString::fromStdString(Globals().DataFolder)));
    QVERIFY(Button(w, "btnPrint")->isEnabled());
    QVERIFY(Button(w, "btnBack")->isEnabled());
    QVERIFY(!Button(w, "btnPrint")->testAttribute(Qt::WA_SetCursor));
    QVERIFY(!w.reportInProgress());
    QVERIFY(!w.isVisible()); // the close asked for during the call
}

void TestWhatif::failingReportCallGivesTheWindowBack()
{
    ScriptedUi ui;
    TWhatif w(FiveDebts(), 2);
    w.show();
    w.FormActivate();
    // The library tells its own failures and returns (its exports never throw).
    m_reports.onCall([](const RecordingReports::Call&) {
        MessageDlg(QStringLiteral("The report could not be produced."), MsgDlgType::Error, mbOK);
    });
    w.btnPrintClick();
    QCOMPARE(ui.messages().size(), size_t(1));
    QCOMPARE(ui.messages()[0].type, MsgDlgType::Error);
    QVERIFY(!QFileInfo::exists(QString::fromStdString(Globals().DataFolder)));
    QVERIFY(Button(w, "btnPrint")->isEnabled());
    QVERIFY(Button(w, "btnBack")->isEnabled());
    QVERIFY(!w.reportInProgress());
    QVERIFY(w.isVisible());
}

void TestWhatif::printScreenSendsCaptionAndPicture()
{
    Globals().PlanDisplayName = " Household ";
    TWhatif w(FiveDebts(), 2);
    w.show();
    w.FormActivate();
    QString caption;
    QSize size;
    m_reports.onCall([&](const RecordingReports::Call& call) {
        QCOMPARE(call.kind, RecordingReports::Call::PrintScreen);
        caption = call.caption;
        size = call.image.size() / call.image.devicePixelRatio();
        QVERIFY(Button(w, "btnPrint")->isEnabled()); // nothing is disabled for a screen printout
    });
    QTest::mouseClick(Button(w, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Financial Analysis ( Household )"));
    QCOMPARE(size, QSize(624, 441));
}

void TestWhatif::unwritableDataFolderIsReportedAndNothingStaysDisabled()
{
    // A plain file where the folder should be: the folder cannot be made.
    const QString blocker = m_dir.path() + QStringLiteral("/blocked");
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    Globals().DataFolder = (blocker + QStringLiteral("/korvidat/")).toStdString();

    ScriptedUi ui;
    TWhatif w(FiveDebts(), 2);
    w.show();
    w.FormActivate();
    w.btnPrintClick();
    QCOMPARE(ui.messages().size(), size_t(1));
    QCOMPARE(ui.messages()[0].type, MsgDlgType::Error);
    QVERIFY(Button(w, "btnPrint")->isEnabled());
    QVERIFY(Button(w, "btnBack")->isEnabled());
    QVERIFY(!Button(w, "btnPrint")->testAttribute(Qt::WA_SetCursor));
    QVERIFY(!w.reportInProgress());
}

void TestWhatif::emptyPlanDoesNotOpen()
{
    ScriptedUi ui;
    TPlanRecord empty;
    ClearPlanRecord(empty);
    ShowFinancialAnalysis(1, empty);
    QCOMPARE(ui.messages().size(), size_t(1));
}

void TestWhatif::entryOpensOnTheChosenDebtAndEscGoesBack()
{
    QString seen;
    bool stillOpen = true;
    // Should a check below fail, the modal window must not stay open for good.
    QTimer fallback;
    fallback.setSingleShot(true);
    connect(&fallback, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    fallback.start(15000);
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto* w = qobject_cast<TWhatif*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // Shown modally, the window's activation fills it.
        QTRY_VERIFY(!Text(*w, "PanelConstPlusPayments").isEmpty());
        seen = Text(*w, "RecordName");
        QTest::keyClick(w, Qt::Key_Escape);
        stillOpen = w->isVisible();
    });
    ShowFinancialAnalysis(3, FiveDebts());
    QCOMPARE(seen, QStringLiteral("Bed & Bath"));
    QVERIFY(!stillOpen);
}

void TestWhatif::valuePanelsDrawTheirTextsWhole_data()
{
    // Texts around the point where each panel's text must be drawn smaller,
    // at whatever resolution the screen has; the short ones keep the size.
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keepsSize");
    const auto row = [](const char* panel, const QString& text, bool keepsSize = false) {
        QTest::addRow("%s %s", panel, qPrintable(text)) << QString::fromLatin1(panel) << text << keepsSize;
    };
    row("RecordName", QStringLiteral("Visa"), true);
    for (const char* name : { "Student Loan", "Credit Union", "PayPal Cred", "Home Depot W", "WWWWWWWWWWWW",
             "Bed & Bath", "Gypsy Jaguar", "Chase Bank", "Sallie Mae", "Yellow Truck" })
        row("RecordName", QString::fromLatin1(name));
    // Money of every length up to fifteen digits, in the record panel and
    // in a scenario panel's rows of both heights.
    for (const char* panel : { "RecordBal", "PanelStdMoney", "PanelConstPlusMoneySaved" }) {
        std::int64_t value = 0;
        for (int digits = 1; digits <= 15; ++digits) {
            value = value * 10 + digits % 10;
            row(panel, QLatin1Char('$') + QString::fromStdString(FormatThousands(value)), digits == 1);
        }
    }
    row("PanelPlusMoneySaved", QStringLiteral("$-12,345,678"));
    row("RecordApr", QStringLiteral("99.99%"));
    row("RecordPmtPct", QStringLiteral("100.00%"));
    row("PanelStdPayments", QStringLiteral("12000"));
    row("PanelConstPayments", QStringLiteral("12,000"));
    row("PanelConstYrSaved", QStringLiteral("1,000"));
    row("PanelConstYrSaved", QStringLiteral("-999"));
    row("PanelConstMoSaved", QStringLiteral("-11"));
    row("StatusBarTotal", QStringLiteral("30"));
}

void TestWhatif::valuePanelsDrawTheirTextsWhole()
{
    QFETCH(QString, panel);
    QFETCH(QString, text);
    QFETCH(bool, keepsSize);
    TWhatif w(FiveDebts(), 1);
    auto* l = dynamic_cast<KFitLabel*>(w.findChild<QLabel*>(panel));
    QVERIFY(l);
    l->setText(text);
    const QString fault = InkFault(l->grab().toImage(), l);
    QVERIFY2(fault.isEmpty(),
        qPrintable(QStringLiteral("at %1 pt: %2").arg(l->shownFont().pointSizeF()).arg(fault)));
    if (keepsSize)
        QCOMPARE(l->shownFont(), l->font());
}

void TestWhatif::valuePanelsDrawTheirTextsWholeAtEverySize_data()
{
    // Glyphs whose ink reaches past their advance, first or last, or above
    // and below the line, aligned to the right and centred.
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("text");
    const struct {
        const char* row;
        const char* text;
    } texts[] = {
        { "j first", "jcpenney" },
        { "f last", "Chief" },
        { "circumflexes", "Ma\xEEtre Pr\xEAt \xCE" },
        { "macron and low line", "\xAFjolly_" },
        { "W last", "Home Depot W" },
    };
    for (const char* panel : { "RecordName", "PanelConstYrSaved" })
        for (const auto& t : texts)
            QTest::addRow("%s %s", panel, t.row) << QString::fromLatin1(panel) << QString::fromLatin1(t.text);
}

void TestWhatif::valuePanelsDrawTheirTextsWholeAtEverySize()
{
    QFETCH(QString, panel);
    QFETCH(QString, text);
    TWhatif w(FiveDebts(), 1);
    auto* l = dynamic_cast<KFitLabel*>(w.findChild<QLabel*>(panel));
    QVERIFY(l);
    l->setText(text);
    // Every width from where the text must shrink to where it fits with
    // room to spare, and every height from where its ink must shrink.
    const QSize own = l->size();
    const QFontMetrics fm(l->font(), l);
    const int natural = fm.horizontalAdvance(text) + own.width() - l->contentsRect().width();
    QList<QSize> sizes;
    for (int width = natural - 6; width <= natural + 10; ++width)
        sizes << QSize(width, own.height());
    for (int height = fm.height() * 3 / 4; height <= own.height() + 2; ++height)
        sizes << QSize(own.width(), height);
    for (const QSize& size : sizes) {
        l->resize(size);
        const QString fault = InkFault(l->grab().toImage(), l);
        QVERIFY2(fault.isEmpty(),
            qPrintable(QStringLiteral("%1x%2 px, at %3 pt: %4")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(l->shownFont().pointSizeF())
                           .arg(fault)));
    }
}

void TestWhatif::printScreenShowsEveryValueWhole()
{
    // The printout is a picture of the window: what a panel cuts, it cuts.
    TWhatif w(MakePlan({ { "Student Loan", 5.05, 27650, 310, 310 } }), 1);
    w.show();
    w.FormActivate();
    QImage image;
    m_reports.onCall([&](const RecordingReports::Call& call) { image = call.image; });
    QTest::mouseClick(Button(w, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(image.size(), w.size());
    QStringList looked;
    for (QLabel* label : w.findChildren<QLabel*>()) {
        auto* l = dynamic_cast<KFitLabel*>(label);
        if (!l || l->text().isEmpty())
            continue;
        const QString fault = InkFault(image.copy(QRect(l->mapTo(&w, QPoint()), l->size())), l);
        QVERIFY2(fault.isEmpty(),
            qPrintable(QStringLiteral("%1 \"%2\": %3").arg(l->objectName(), l->text(), fault)));
        looked << l->objectName();
    }
    QCOMPARE(Text(w, "RecordName"), QStringLiteral("Student Loan"));
    QVERIFY(looked.contains(QStringLiteral("RecordName")));
}

KM_GUI_TEST_MAIN(TestWhatif)
#include "tst_whatif.moc"
