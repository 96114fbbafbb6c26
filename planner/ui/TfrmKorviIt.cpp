/*
 * The plan screen: three coloured panels show the debt situation, the minimum-payment plan and the
 * accelerated plan, with a pie and a bar chart and a column of report buttons below them. The form
 * is the engine's progress sink, so while a plan is computed the engine calls ShowMinimumPanel,
 * ShowAcceleratedProgress and ShowAcceleratedFinal, and the form paces label updates through
 * m_pacer. FormActivate, queued until the window is up, runs the minimum plan, a zero-pledge
 * accelerated plan used as the Dial-a-Date baseline, then the real accelerated plan, and only then
 * sets m_opened. Link labels change pledge, strategy or target date under a BusyScope, recompute
 * the accelerated plan and redraw the charts from the panel texts, while report buttons go through
 * m_reports.
 */
#include "planner/ui/TfrmKorviIt.h"

#include "common/Globals.h"
#include "common/TextHelpers.h"
#include "planner/core/EngineMath.h"
#include "planner/core/PledgeSearch.h"
#include "planner/core/Preferences.h"
#include "planner/core/ScheduleFiles.h"
#include "planner/core/SummaryFiles.h"
#include "planner/ui/TfrmKDialADate.h"
#include "planner/ui/TfrmKPledgeMoney.h"
#include "planner/ui/TfrmKStrategy.h"
#include "platform/ChartAdapter.h"
#include "platform/Dialogs.h"
#include "platform/FitText.h"
#include "platform/FormWidgets.h"
#include "platform/PaintPacer.h"
#include "platform/QtText.h"
#include "platform/UiFont.h"
#include "platform/reportlibrary/ReportLibrary.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <cmath>
#include <utility>

namespace km {

// ---- KClickLabel ----

void KClickLabel::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms the click; other buttons pass straight to the base handler.
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QLabel::mousePressEvent(event);
}

void KClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press and a left release inside the label, so dragging out of it before
    // release cancels the click.
    const bool click
        = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    // Emitted after the base handler; a disabled label never emits, which is how the links are
    // switched off during a report call.
    if (click && isEnabled())
        emit clicked();
}

namespace {

    // Panel layout in pixels. RowY adds 19 per row from 26, plus 6 below the bevel: row 0 sits at
    // 26, and row 4 below the bevel at 26 + 76 + 6 = 108.
    constexpr int kPanelWidth = 196;
    constexpr int kPanelHeight = 151;
    constexpr int kTitleHeight = 20;
    constexpr int kRowTop = 26;
    constexpr int kRowStep = 19;
    constexpr int kValueLeft = 110;
    constexpr int kValueWidth = 80;
    constexpr int kValueHeight = 17;

    const QColor kValueGrey(247, 247, 247);

    QFrame* MakePlanPanel(QWidget* parent, const char* name, const QColor& colour, int x)
    {
        // Every panel sits at y 8; x is 8, 214 or 420, so the 196-wide columns leave 10 px between
        // them.
        QFrame* p
            = MakePanel(parent, name, QRect(x, 8, kPanelWidth, kPanelHeight), QFrame::Panel | QFrame::Raised);
        SetColours(p, colour, Qt::white);
        return p;
    }

    QLabel* MakeTitle(QFrame* panel, const char* name, const QString& caption)
    {
        // The title spans the panel width less a 4 px margin on each side.
        QLabel* t
            = MakeLabel(panel, name, caption, QRect(4, 4, kPanelWidth - 8, kTitleHeight), Qt::AlignCenter);
        t->setFrameStyle(QFrame::Panel | QFrame::Raised);
        SetBold(t);
        SetColours(t, kValueGrey, Qt::black);
        return t;
    }

    int RowY(int row, bool belowBevel)
    {
        return kRowTop + row * kRowStep + (belowBevel ? 6 : 0);
    }

    template <typename L = QLabel>
    L* MakeRowLabel(QFrame* panel, const char* name, const QString& caption, int y)
    {
        auto* l = new L(caption, panel);
        l->setObjectName(QString::fromLatin1(name));
        // The caption runs from x 6 to 108, ending just before the value panel at x 110.
        l->setGeometry(6, y, kValueLeft - 8, kValueHeight);
        return l;
    }

    QLabel* MakePlanValue(QFrame* panel, const char* name, int x, int y, int width, Qt::Alignment align)
    {
        // Large totals shrink rather than lose digits.
        auto* v = Named(new KFitLabel(panel), name);
        v->setGeometry(x, y, width, kValueHeight);
        v->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The horizontal alignment passed in is combined with vertical centring in the 17 px row.
        v->setAlignment(align | Qt::AlignVCenter);
        v->setMargin(1);
        SetColours(v, kValueGrey, Qt::black);
        return v;
    }

    QLabel* MakePlanValue(QFrame* panel, const char* name, int y)
    {
        return MakePlanValue(panel, name, kValueLeft, y, kValueWidth, Qt::AlignRight);
    }

    // A caption and the value panel of its row.
    QLabel* MakeRow(
        QFrame* panel, const char* labelName, const QString& caption, const char* valueName, int y)
    {
        MakeRowLabel(panel, labelName, caption, y);
        return MakePlanValue(panel, valueName, y);
    }

    void MakeLink(QLabel* l, const QString& hint)
    {
        SetBold(l, true);
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip(hint);
        // The panel's white would draw a disabled link as a live one: grey
        // text on the panel, as a disabled control shows.
        QPalette pal = l->palette();
        // Only the Disabled colour group is changed, so an enabled link keeps its normal text
        // colour.
        pal.setColor(QPalette::Disabled, QPalette::WindowText, pal.color(QPalette::Window).darker(150));
        l->setPalette(pal);
    }

    void MakeBevel(QFrame* panel, const char* name, int y)
    {
        MakePanel(panel, name, QRect(4, y, kPanelWidth - 8, 4), QFrame::HLine | QFrame::Sunken);
    }

    // A small panel with a caption after it ("Yr", "Mo").
    QLabel* MakeSmallValue(
        QFrame* panel, const char* name, const char* unitName, const char* unit, int x, int y)
    {
        // Narrow enough that "Yr" ends before the next small panel starts.
        QLabel* v = MakePlanValue(panel, name, x, y, 26, Qt::AlignHCenter);
        // The unit starts 2 px past the 26-wide value: at x 100 the value ends at 126 and "Yr"
        // starts at 128, before the "Mo" panel at 143.
        QLabel* u = MakeLabel(panel, unitName, QString::fromLatin1(unit));
        u->setGeometry(x + 28, y, u->sizeHint().width(), kValueHeight);
        return v;
    }

    QPushButton* MakeColumnButton(
        QWidget* parent, const char* name, const QString& caption, const QString& hint, int y)
    {
        // All column buttons share x 31 and width 150, which places them inside PaintBox1's 8 to
        // 204 span.
        return MakeButton(parent, name, caption, QRect(31, y, 150, 27), hint);
    }

} // namespace

TfrmKorviIt::TfrmKorviIt(TKorviItState& state, QWidget* parent)
    : FixedDialog(parent, "frmKorviIt", QStringLiteral("Debt Repayment Plan"),
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_s(state)
{
    // 624 = 8 + 3 × 196 + 2 × 10 + 8, the three columns with their gaps and outer margins.
    setFixedSize(624, 441);
    setFont(UiFont(9));
    BuildLayout();

    // Creation: the window colour, no gradient behind the bars, no month list yet.
    const KRgb scheme = BgSchemeColor(Globals().BgScheme, kDesktopBackground, kDesktopBackground);
    // The shifts read the KRgb with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
    const QColor window((scheme >> 16) & 0xFF, (scheme >> 8) & 0xFF, scheme & 0xFF);
    SetColours(this, window, palette().color(QPalette::WindowText));
    Chart1->setGradientVisible(false);
    m_s.Engine.FreeMonthList();
    // From here the engine reports its progress to this form; the destructor clears the pointer
    // before freeing the month list so the engine is not left pointing at a destroyed form.
    m_s.Engine.Progress = this;
    m_s.Engine.CurrencySymbol = Globals().CurrencySymbol;
}

TfrmKorviIt::~TfrmKorviIt()
{
    m_s.Engine.Progress = nullptr;
    m_s.Engine.FreeMonthList();
}

void TfrmKorviIt::BuildLayout()
{
    // Situation.
    CDS_Panel = MakePlanPanel(this, "CDS_Panel", CdsColor(), 8);
    // Left empty here; ShowSituation writes the debt count into it.
    CDS_Title = MakeTitle(CDS_Panel, "CDS_Title", QString());
    CDS_Title->setFocusPolicy(Qt::ClickFocus);
    CDS_StartMonth
        = MakeRow(CDS_Panel, "CSD_Label1", QStringLiteral("Start Date"), "CDS_StartMonth", RowY(0, false));
    CDS_Label4
        = MakeRowLabel<KClickLabel>(CDS_Panel, "CDS_Label4", QStringLiteral("Strategy"), RowY(1, false));
    MakeLink(CDS_Label4, QStringLiteral("Click here to change Payoff Strategy"));
    CDS_Strategy = MakePlanValue(CDS_Panel, "CDS_Strategy", RowY(1, false));
    CDS_Label7
        = MakeRowLabel<KClickLabel>(CDS_Panel, "CDS_Label7", QStringLiteral("Pledge Money"), RowY(2, false));
    MakeLink(CDS_Label7, QStringLiteral("Click here to change Pledge Money"));
    CDS_PledgeMoney = MakePlanValue(CDS_Panel, "CDS_PledgeMoney", RowY(2, false));
    CDS_Label3 = MakeRowLabel<KClickLabel>(
        CDS_Panel, "CDS_Label3", QStringLiteral("Pledge Money Use"), RowY(3, false));
    CDS_Label3->setToolTip(QStringLiteral("Click here to change Repayment Plan"));
    CDS_Plan = MakePlanValue(CDS_Panel, "CDS_Plan", RowY(3, false));
    // At y 103 the 4 px bevel ends just before the rows below it start at 108.
    MakeBevel(CDS_Panel, "CDS_Bevel1", RowY(4, false) + 1);
    CDS_Balance
        = MakeRow(CDS_Panel, "CDS_Label5", QStringLiteral("Total Balance Due"), "CDS_Balance", RowY(4, true));
    CDS_Payments
        = MakeRow(CDS_Panel, "CDS_Label6", QStringLiteral("Monthly Payments"), "CDS_Payments", RowY(5, true));

    // Minimum-payment plan.
    MP_Panel = MakePlanPanel(this, "MP_Panel", MpColor(), 214);
    MP_Title = MakeTitle(MP_Panel, "MP_Title", QStringLiteral("Minimum Payment Plan"));
    MP_DebtFreeDate
        = MakeRow(MP_Panel, "MP_Label1", QStringLiteral("Debt Free Date"), "MP_DebtFreeDate", RowY(0, false));
    MP_MonthsRequired = MakeRow(
        MP_Panel, "MP_Label2", QStringLiteral("Months Required"), "MP_MonthsRequired", RowY(1, false));
    MP_InterestPaid
        = MakeRow(MP_Panel, "MP_Label6", QStringLiteral("Total Interest"), "MP_InterestPaid", RowY(2, false));
    MP_MoneyPaid
        = MakeRow(MP_Panel, "MP_Label7", QStringLiteral("Total Money"), "MP_MoneyPaid", RowY(3, false));
    MakeRowLabel(MP_Panel, "MP_Label3", QStringLiteral("Time Required"), RowY(5, true));
    MP_Yr = MakeSmallValue(MP_Panel, "MP_Yr", "MP_Label4", "Yr", 100, RowY(5, true));
    MP_Mo = MakeSmallValue(MP_Panel, "MP_Mo", "Label3", "Mo", 143, RowY(5, true));

    // Accelerated plan.
    FPP_Panel = MakePlanPanel(this, "FPP_Panel", FppColor(), 420);
    MPP_Title = MakeTitle(FPP_Panel, "MPP_Title", QStringLiteral("Korvi Payment Plan"));
    MPP_Label1 = MakeRowLabel<KClickLabel>(
        FPP_Panel, "MPP_Label1", QStringLiteral("Debt Free Date"), RowY(0, false));
    MakeLink(MPP_Label1, QStringLiteral("Click to use Dial-a-Date Feature"));
    FPP_DebtFreeDate = MakePlanValue(FPP_Panel, "FPP_DebtFreeDate", RowY(0, false));
    FPP_MonthsRequired = MakeRow(
        FPP_Panel, "MPP_Label2", QStringLiteral("Months Required"), "FPP_MonthsRequired", RowY(1, false));
    FPP_InterestPaid = MakeRow(
        FPP_Panel, "MPP_Label3", QStringLiteral("Total Interest"), "FPP_InterestPaid", RowY(2, false));
    FPP_MoneyPaid
        = MakeRow(FPP_Panel, "MPP_Label4", QStringLiteral("Total Money"), "FPP_MoneyPaid", RowY(3, false));
    MakeBevel(FPP_Panel, "MPP_Bevel1", RowY(4, false) + 1);
    FPP_MoneySaved
        = MakeRow(FPP_Panel, "MPP_Label5", QStringLiteral("Money Saved *"), "FPP_MoneySaved", RowY(4, true));
    MakeRowLabel(FPP_Panel, "MPP_Label6", QStringLiteral("Time Saved *"), RowY(5, true));
    FPP_YrSaved = MakeSmallValue(FPP_Panel, "FPP_YrSaved", "MPP_Label7", "Yr", 100, RowY(5, true));
    FPP_MoSaved = MakeSmallValue(FPP_Panel, "FPP_MoSaved", "MPP_Label8", "Mo", 143, RowY(5, true));

    // Buttons, with the area behind them.
    PaintBox1 = new QWidget(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    // PaintBox1 spans the area behind the left-hand button column and is disabled and enabled with
    // the plan buttons.
    PaintBox1->setGeometry(8, 167, kPanelWidth, 266);
    btnPayment = MakeColumnButton(this, "btnPayment", QStringLiteral("Payment Schedule"),
        QStringLiteral("Print preview the Payment Schedule"), 175);
    btnBalance = MakeColumnButton(this, "btnBalance", QStringLiteral("Balance Report"),
        QStringLiteral("Print preview the Balance Report"), 209);
    btnSummary = MakeColumnButton(this, "btnSummary", QStringLiteral("Payoff Summary"),
        QStringLiteral("Print preview the Payoff Summary Report"), 243);
    BitBtn1 = MakeColumnButton(this, "BitBtn1", QStringLiteral("Print Screen"), QString(), 277);
    btnDone = MakeColumnButton(this, "btnDone", QStringLiteral("Go Back"),
        QStringLiteral("Click to go back to the main screen"), 400);
    btnDone->setFocusPolicy(Qt::ClickFocus);

    // Pie below the middle panel.
    Chart2 = new KChart(KChart::SeriesKind::Pie, this);
    Chart2->setObjectName(QStringLiteral("Chart2"));
    Chart2->setGeometry(214, 167, kPanelWidth, 266);
    Chart2->setTitleVisible(false);
    Chart2->setPieRotation(88);
    Chart2->setSliceBorderColor(Qt::white);
    Chart2->setMarksVisible(true);
    Chart2->setMarksColor(Qt::white);
    Chart2->setMarksBold(true);

    // Bars below the right panel, their title in Label1 above.
    Label1 = new KClickLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(420, 167, kPanelWidth, 18);
    MakeLink(Label1, QStringLiteral("Click to toggle chart values"));
    // Transparent background so the chart title shows on the window colour behind it.
    SetColours(Label1, Qt::transparent, Qt::white);
    Label1->setAutoFillBackground(false);
    Chart1 = new KChart(KChart::SeriesKind::Bar, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(420, 187, kPanelWidth, 246);
    Chart1->setTitleVisible(false);
    Chart1->setBottomAxisVisible(false);
    Chart1->setLeftAxisLabelColor(Qt::white);
    Chart1->setLeftAxisGridVisible(false);
    Chart1->setMarksVisible(true);
    Chart1->setMarksColor(Qt::white);
    // Tag 1 selects the interest bars in ShowBarChart and tag 0 the month bars; Chart1Click flips
    // between the two.
    Chart1->setTag(1); // opens on "Interest Cost"

    connect(CDS_Label4, &KClickLabel::clicked, this, &TfrmKorviIt::CDS_Label4Click);
    connect(CDS_Label7, &KClickLabel::clicked, this, &TfrmKorviIt::CDS_Label7Click);
    connect(MPP_Label1, &KClickLabel::clicked, this, &TfrmKorviIt::MPP_Label1Click);
    // Clicking either the title label or the chart itself toggles the bars.
    connect(Label1, &KClickLabel::clicked, this, &TfrmKorviIt::Chart1Click);
    connect(Chart1, &KChart::clicked, this, &TfrmKorviIt::Chart1Click);
    connect(btnPayment, &QPushButton::clicked, this, &TfrmKorviIt::btnPaymentClick);
    connect(btnBalance, &QPushButton::clicked, this, &TfrmKorviIt::btnBalanceClick);
    connect(btnSummary, &QPushButton::clicked, this, &TfrmKorviIt::btnSummaryClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmKorviIt::BitBtn1Click);
    connect(btnDone, &QPushButton::clicked, this, &TfrmKorviIt::btnDoneClick);
}

QString TfrmKorviIt::Money(std::int64_t value) const
{
    // Whole-currency amounts with the global currency symbol.
    return ToQ(FormatCurrencyInt(value, Globals().CurrencySymbol));
}

// ---- Opening ----

void TfrmKorviIt::FirstShow()
{
    // Once the window is on the screen, so the panels can be seen filling.
    QTimer::singleShot(0, this, &TfrmKorviIt::FormActivate);
}

void TfrmKorviIt::FormActivate()
{
    TKorviItState& s = m_s;
    const std::string& name = Globals().PlanDisplayName;
    setWindowTitle(name.empty()
            ? QStringLiteral("Debt Repayment Plan")
            : QStringLiteral("Debt Repayment Plan (") + QString::fromStdString(name) + QStringLiteral(")"));
    // Results, the alternate pledge and both result panels are cleared and the buttons disabled
    // before any calculation starts.
    s.Engine.ResetPlanResults();
    s.AlternatePledge = 0;
    ShowSituation();
    ClearMinimumPanel();
    ClearAcceleratedPanel();
    ResetBarChart();
    DisablePlanButtons();

    // The engine calls ShowMinimumPanel during this run, which may hold the last texts back.
    s.Engine.CalcMinimumPaymentPlan(s.WorkPlan, s.DebtCount);
    // Texts held back by the pacer are put on screen now, so the panel ends on the final figures;
    // exchange also clears the flag.
    if (std::exchange(m_minimumTextsPending, false))
        SetMinimumTexts(s.Shown.Minimum);
    MP_DebtFreeDate->setToolTip(s.Engine.MinPlanPaysOff ? QString() : NotPaidOffHint());
    Chart1->setAxesVisible(true);
    Chart1->setWallsVisible(true);
    // First bar: the minimum plan's length; the accelerated bar is added after the real run below.
    Chart1->addPoint(s.Engine.MinPlanFinalMonths, QStringLiteral("Norm"), MpColor());
    // The minimum run's month list is dropped before the accelerated runs.
    s.Engine.FreeMonthList();

    // The plan's own pledge and strategy are saved so the pledge dialog can offer the original
    // amount again.
    s.OriginalPledge = s.WorkPlan.PledgeMoney();
    s.CurrentPledge = s.OriginalPledge;
    s.OriginalStrategy = s.WorkPlan.PayoffStrategy();
    s.CurrentStrategy = s.OriginalStrategy;

    // A run with zero pledge and calcOnly true yields ZeroPledgeMonths, the baseline Dial-a-Date
    // is given and that MPP_Label1Click compares a chosen length against.
    s.WorkPlan.SetPledgeMoney(0);
    s.Engine.CalcAcceleratedPlan(s.WorkPlan, true);
    s.ZeroPledgeMonths = s.Engine.AccelMonths;

    // The original pledge is restored before the real accelerated run, which fills the panel
    // through ShowAcceleratedFinal.
    s.WorkPlan.SetPledgeMoney(s.OriginalPledge);
    s.Engine.FreeMonthList();
    CalcAccelerated(false);
    Chart1->addPoint(s.Engine.AccelMonths, QStringLiteral("Accel"), FppColor());

    EnablePlanButtons();
    const QColor window = palette().color(QPalette::Window);
    Chart1->setChartColor(window);
    Chart2->setChartColor(window);
    ShowPieChart();
    ShowBarChart();
    // m_opened is set only now, so Idle and every handler ignore input until the first calculation
    // is done; then a close asked for meanwhile is handed to m_reports.
    m_opened = true;
    CloseIfAsked();
}

void TfrmKorviIt::ShowSituation()
{
    TKorviItState& s = m_s;
    // ComputeSituation fills the debt count, the totals and the start month and year used below.
    s.ComputeSituation();
    // Rounded to the nearest whole amount here; the pledge handlers truncate instead.
    const std::int32_t pledge = RoundToInt32(s.WorkPlan.PledgeMoney());
    CDS_Title->setText(QStringLiteral("Number of Debts = %1").arg(s.DebtCount));
    // Month abbreviation, two spaces, then the year; the text is also kept in Shown.StartMonth.
    s.Shown.StartMonth = std::string(MonthAbbrev(s.PlanStartMonth)) + "  " + std::to_string(s.PlanStartYear);
    CDS_StartMonth->setText(ToQ(s.Shown.StartMonth));
    // PlanType 1 reads Deferred; any other value reads Immediate.
    CDS_Plan->setText(s.WorkPlan.PlanType() == 1 ? QStringLiteral("Deferred") : QStringLiteral("Immediate"));
    CDS_Strategy->setText(ToQ(StrategyShortName(s.WorkPlan.PayoffStrategy())));
    CDS_Balance->setText(Money(s.TotalBalance));
    CDS_Payments->setText(Money(s.TotalPayments));
    ShowPledge(pledge);
}

void TfrmKorviIt::ShowPledge(std::int64_t pledge)
{
    // The formatted text is kept in Shown.PledgeMoney as well as shown on the label.
    m_s.Shown.PledgeMoney = FormatCurrencyInt(pledge, Globals().CurrencySymbol);
    CDS_PledgeMoney->setText(ToQ(m_s.Shown.PledgeMoney));
}

void TfrmKorviIt::ClearMinimumPanel()
{
    for (QLabel* l : { MP_DebtFreeDate, MP_MonthsRequired, MP_Yr, MP_Mo })
        l->clear();
    // Cleared money panels show just the one-character currency symbol.
    const QString symbol = ToQ(std::string(1, Globals().CurrencySymbol));
    MP_InterestPaid->setText(symbol);
    MP_MoneyPaid->setText(symbol);
}

void TfrmKorviIt::ClearAcceleratedPanel()
{
    for (QLabel* l : { FPP_DebtFreeDate, FPP_MonthsRequired, FPP_YrSaved, FPP_MoSaved })
        l->clear();
    const QString symbol = ToQ(std::string(1, Globals().CurrencySymbol));
    for (QLabel* l : { FPP_InterestPaid, FPP_MoneyPaid, FPP_MoneySaved })
        l->setText(symbol);
}

// ---- Engine progress ----

void TfrmKorviIt::ShowMinimumPanel(const TMinimumPanelTexts& t)
{
    // Shown.Minimum always receives the latest texts, even when the labels are not updated, so
    // FormActivate can put them up later.
    m_s.Shown.Minimum = t;
    // Texts that would not reach the screen before the next ones are kept
    // for later: setting a label costs more than the month it reports.
    m_minimumTextsPending = isVisible() && !m_pacer.Due();
    if (!m_minimumTextsPending)
        SetMinimumTexts(t);
}

void TfrmKorviIt::SetMinimumTexts(const TMinimumPanelTexts& t)
{
    MP_DebtFreeDate->setText(ToQ(t.DebtFreeDate));
    MP_MonthsRequired->setText(ToQ(t.MonthsRequired));
    MP_Yr->setText(ToQ(t.Yr));
    MP_Mo->setText(ToQ(t.Mo));
    MP_InterestPaid->setText(ToQ(t.InterestPaid));
    MP_MoneyPaid->setText(ToQ(t.MoneyPaid));
    // The pacer is told which labels changed only while the form is visible.
    if (isVisible())
        m_pacer.Changed({ MP_DebtFreeDate, MP_MonthsRequired, MP_Yr, MP_Mo, MP_InterestPaid, MP_MoneyPaid });
}

void TfrmKorviIt::SetAcceleratedRunningTexts(const TAcceleratedPanelTexts& t)
{
    FPP_DebtFreeDate->setText(ToQ(t.DebtFreeDate));
    FPP_MonthsRequired->setText(ToQ(t.MonthsRequired));
    FPP_InterestPaid->setText(ToQ(t.InterestPaid));
    FPP_MoneyPaid->setText(ToQ(t.MoneyPaid));
}

void TfrmKorviIt::ShowAcceleratedProgress(const TAcceleratedPanelTexts& t)
{
    // The final texts come in any case; interim ones only when they can be seen.
    if (isVisible() && !m_pacer.Due())
        return;
    SetAcceleratedRunningTexts(t);
    if (isVisible())
        m_pacer.Changed({ FPP_DebtFreeDate, FPP_MonthsRequired, FPP_InterestPaid, FPP_MoneyPaid });
}

void TfrmKorviIt::ShowAcceleratedFinal(const TAcceleratedFinalTexts& t)
{
    // The final texts are kept so other code can reuse them after the panel changes.
    m_s.Shown.Accelerated = t;
    // A plan cut off at the engine's bound comes with texts that say only
    // what is known; the hint names the bound.
    FPP_DebtFreeDate->setToolTip(t.PaysOff ? QString() : NotPaidOffHint());
    SetAcceleratedRunningTexts(t);
    // Money and time saved exist only in the final texts, never in the interim progress.
    FPP_MoneySaved->setText(ToQ(t.MoneySaved));
    FPP_YrSaved->setText(ToQ(t.YrSaved));
    FPP_MoSaved->setText(ToQ(t.MoSaved));
    if (isVisible())
        m_pacer.Changed({ FPP_DebtFreeDate, FPP_MonthsRequired, FPP_InterestPaid, FPP_MoneyPaid,
            FPP_MoneySaved, FPP_YrSaved, FPP_MoSaved });
}

QString TfrmKorviIt::NotPaidOffHint()
{
    // Both bounds are formatted with thousands grouping.
    return QStringLiteral("Not paid off within %1 years (%2 months).")
        .arg(ToQ(FormatThousands(MaxPlanYears)), ToQ(FormatThousands(MaxPlanMonths)));
}

TfrmKorviIt::BusyScope::BusyScope(TfrmKorviIt* form)
    : m_form(form)
{
    // While set, Idle is false and every click handler and data report returns at once.
    m_form->m_computing = true;
}

TfrmKorviIt::BusyScope::~BusyScope()
{
    // Leaving the scope, even by an exception, clears the flag and hands over to
    // m_reports.CloseIfAsked.
    m_form->m_computing = false;
    m_form->CloseIfAsked();
}

bool TfrmKorviIt::Idle() const
{
    // Idle needs the first calculation done, no report call running and no handler computing.
    return m_opened && !m_reports.Busy() && !m_computing;
}

bool TfrmKorviIt::IdleForClick()
{
    // A screen printout leaves the links live while its preview is open: a
    // click then is told why it waits, as a second report is.
    if (m_opened && !m_computing && m_reports.Busy())
        ReportCall::Refuse(this);
    return Idle();
}

void TfrmKorviIt::CloseIfAsked()
{
    m_reports.CloseIfAsked();
}

void TfrmKorviIt::CalcAccelerated(bool calcOnly)
{
    // calcOnly is true only for the zero-pledge baseline run in FormActivate.
    m_s.Engine.CalcAcceleratedPlan(m_s.WorkPlan, calcOnly);
}

// ---- Charts ----

void TfrmKorviIt::ResetBarChart()
{
    // The title is cleared before it is set again.
    Chart1->setTitleText(QString());
    Chart1->clearPoints();
    Chart1->setAxesVisible(false);
    Chart1->setWallsVisible(false);
    Chart1->setTitleText(QStringLiteral("Length in Months"));
    // repaint draws at once instead of queueing, because the calculations that follow do not
    // return to the event loop.
    Chart1->repaint();
}

void TfrmKorviIt::ShowBarChart()
{
    Chart1->setTitleText(QString());
    const QLabel* first;
    const QLabel* second;
    if (Chart1->tag() == 0) {
        Chart1->setTitleText(QStringLiteral("Length in Months"));
        first = MP_MonthsRequired;
        second = FPP_MonthsRequired;
    } else {
        Chart1->setTitleText(QStringLiteral("Interest Cost"));
        first = MP_InterestPaid;
        second = FPP_InterestPaid;
    }
    // Label1 shows only the first line of the chart title.
    Label1->setText(Chart1->titleText().section(QLatin1Char('\n'), 0, 0));
    Chart1->clearPoints();
    // A plan cut off at the bound gets no bar, which would read as its
    // figure: its slot carries the panel's words instead.
    auto bar = [this](const QLabel* panel, bool known, const QString& label, const QColor& colour) {
        // The figure is parsed back from the panel's text, so each bar shows exactly what its
        // panel shows.
        if (known)
            Chart1->addPoint(static_cast<double>(GetCaptionValueAsInt(FromQ(panel->text()))), label, colour);
        else
            Chart1->addUnknownPoint(label, colour, panel->text());
    };
    // The month or interest panels chosen above feed the two bars, minimum plan first.
    bar(first, m_s.Engine.MinPlanPaysOff, QStringLiteral("Min Pmt"), MpColor());
    bar(second, m_s.Engine.AccelPaysOff, QStringLiteral("Korvi"), FppColor());
}

void TfrmKorviIt::Chart1Click()
{
    // Flips between months (0) and interest (1), then redraws from the panels.
    Chart1->setTag(Chart1->tag() == 0 ? 1 : 0);
    ShowBarChart();
}

void TfrmKorviIt::ShowPieChart()
{
    auto value
        = [](const QLabel* panel) { return static_cast<double>(GetCaptionValueAsInt(FromQ(panel->text()))); };
    const bool interestKnown = m_s.Engine.AccelPaysOff;
    // Savings rests on both plans, so it is known only when both pay off.
    const bool savingsKnown = interestKnown && m_s.Engine.MinPlanPaysOff;
    const double principal = value(CDS_Balance);
    const double interest = value(FPP_InterestPaid);
    // Minimum-plan total less principal less accelerated interest. With a balance of 10,000, a
    // minimum total of 14,000 and accelerated interest of 2,500, savings are 1,500, and the three
    // slices add up to the minimum total.
    const double savings = value(MP_MoneyPaid) - principal - interest;
    Chart2->clearPoints();
    Chart2->addPoint(principal, QStringLiteral("Principal"), PrincipalColor());
    // A plan that costs more than the minimum plan gives negative savings: the
    // chart draws that slice empty and keeps its label readable. A slice that
    // rests on a plan cut off at the bound is not drawn at all.
    const QString unknown = QLatin1Char(' ') + QLatin1String(UnknownFigureText);
    if (savingsKnown)
        Chart2->addPoint(savings, QStringLiteral("Savings"), MpColor());
    else
        Chart2->addUnknownPoint(QStringLiteral("Savings"), MpColor(), QStringLiteral("Savings") + unknown);
    if (interestKnown)
        Chart2->addPoint(interest, QStringLiteral("Interest"), FppColor());
    else
        Chart2->addUnknownPoint(QStringLiteral("Interest"), FppColor(), QStringLiteral("Interest") + unknown);
}

// ---- Buttons ----

void TfrmKorviIt::DisablePlanButtons()
{
    for (QWidget* w : { static_cast<QWidget*>(btnPayment), static_cast<QWidget*>(btnBalance),
             static_cast<QWidget*>(btnSummary), static_cast<QWidget*>(btnDone), PaintBox1 })
        w->setEnabled(false);
    // Pending events, including the repaint of the disabled buttons, run before the calculation
    // that follows.
    QCoreApplication::processEvents();
}

void TfrmKorviIt::EnablePlanButtons()
{
    // Queued events run first, before the report state is checked.
    QCoreApplication::processEvents();
    if (m_reports.Busy())
        return; // the open report's own call enables them when it returns
    btnDone->setEnabled(true);
    PaintBox1->setEnabled(true);
    // The schedules need only the accelerated plan, and the summary says
    // what is not known of a minimum plan cut off at the bound.
    const bool reports = m_s.Engine.AccelPaysOff;
    for (QPushButton* b : { btnPayment, btnBalance, btnSummary })
        b->setEnabled(reports);
}

// ---- Pledge money ----

void TfrmKorviIt::ResetAcceleratedResults(int kind)
{
    TKorviItState& s = m_s;
    ClearAcceleratedPanel();
    s.Engine.AccelMonths = 0;
    s.Engine.AccelInterest = 0;
    // Reports rest on the accelerated plan, so they stay off until it has been recomputed.
    for (QPushButton* b : { btnPayment, btnBalance, btnSummary })
        b->setEnabled(false);
    // The accelerated bar is replaced by a zero bar while its plan is being recomputed.
    Chart1->deleteLastPoint();
    Chart1->addPoint(0, QStringLiteral("Accel"), FppColor());
    // kind 0 gives zero, 1 the original pledge and 2 the alternate; for example kind 2 with
    // AlternatePledge 250 gives 250.0.
    s.CurrentPledge = kind == 0 ? 0.0 : kind == 1 ? s.OriginalPledge : static_cast<double>(s.AlternatePledge);
    // Shown truncated to a whole amount.
    ShowPledge(TruncToInt32(s.CurrentPledge));
}

void TfrmKorviIt::RecalcAcceleratedPlan()
{
    ClearAcceleratedPanel();
    // The previous run's month list is freed before each accelerated run.
    m_s.Engine.FreeMonthList();
    CalcAccelerated(false);
}

void TfrmKorviIt::CDS_Label7Click()
{
    if (!IdleForClick())
        return;
    const BusyScope busy(this);
    TKorviItState& s = m_s;
    DisablePlanButtons();
    int choice = 0;
    // choice starts at 0 and stays 0 on Cancel, so nothing is recomputed.
    ChangePledgeMoney(s.OriginalPledge, s.AlternatePledge, choice, this);
    if (choice == 1) {
        s.WorkPlan.SetPledgeMoney(s.OriginalPledge);
        ResetAcceleratedResults(1);
        RecalcAcceleratedPlan();
    } else if (choice == 2) {
        s.WorkPlan.SetPledgeMoney(s.AlternatePledge);
        ResetAcceleratedResults(2);
        RecalcAcceleratedPlan();
    }
    // Runs on every path, because the buttons were disabled above even if the user cancels.
    EnablePlanButtons();
    // The charts are redrawn only when a plan was recomputed.
    if (choice > 0) {
        ShowPieChart();
        ShowBarChart();
    }
}

// ---- Strategy ----

void TfrmKorviIt::CDS_Label4Click()
{
    if (!IdleForClick())
        return;
    const BusyScope busy(this);
    TKorviItState& s = m_s;
    // ChangeStrategy writes CurrentStrategy only on OK.
    ChangeStrategy(s.CurrentStrategy, this);
    // Cancel or the same strategy leaves the plan as it is.
    if (s.CurrentStrategy == s.WorkPlan.PayoffStrategy())
        return;
    ApplyStrategy(s.CurrentStrategy);
    ShowPieChart();
    ShowBarChart();
}

void TfrmKorviIt::ApplyStrategy(std::uint8_t strategy)
{
    TKorviItState& s = m_s;
    ClearAcceleratedPanel();
    s.Engine.AccelMonths = 0;
    s.Engine.AccelInterest = 0;
    for (QPushButton* b : { btnPayment, btnBalance, btnSummary })
        b->setEnabled(false);
    CDS_Strategy->setText(ToQ(StrategyShortName(strategy)));
    // The debts are reordered for the new strategy before the accelerated plan is recomputed.
    s.ReorderForStrategy(strategy);
    DisablePlanButtons();
    RecalcAcceleratedPlan();
    EnablePlanButtons();
}

// ---- Dial-A-Date ----

QString TfrmKorviIt::FindPledgeForMonths()
{
    TKorviItState& s = m_s;
    // The target is at least one month.
    const int target = std::max(1, s.TargetMonths);
    // The largest pledge the search may try, from the plan and its totals.
    const double upper = PledgeUpperBound(s.WorkPlan, s.DebtCount, s.TotalBalance, s.TotalPayments);
    // Each probe sets the pledge and runs a full accelerated plan, so afterwards WorkPlan holds
    // the pledge of the last probe.
    const PledgeSearchResult r = km::FindPledgeForMonths(target, upper, [this](double pledge) {
        m_s.WorkPlan.SetPledgeMoney(pledge);
        RecalcAcceleratedPlan();
        return m_s.Engine.AccelMonths;
    });
    // The search's target is stored back and may differ from the one asked for.
    s.TargetMonths = r.TargetMonths;
    if (target == 1)
        ShowPledge(TruncToInt32(s.WorkPlan.PledgeMoney()));
    // An exact match returns an empty text, so the caller shows no note.
    if (r.Outcome == PledgeSearchOutcome::Exact)
        return {};
    auto months = [](int n) {
        // Singular for one: 1 gives "1 month", 1200 gives "1,200 months" with the locale's
        // grouping.
        return ToQ(FormatThousands(n)) + (n == 1 ? QStringLiteral(" month") : QStringLiteral(" months"));
    };
    // Even the largest pledge can leave the plan unpaid at the month bound.
    const QString shown = s.Engine.AccelPaysOff
        ? QStringLiteral("takes %1").arg(months(s.Engine.AccelMonths))
        : QStringLiteral("is not paid off within %1").arg(months(MaxPlanMonths));
    return QStringLiteral(
        "No whole-dollar pledge money pays off these debts in exactly %1. The plan shown %2.")
        .arg(months(target), shown);
}

void TfrmKorviIt::MPP_Label1Click()
{
    if (!IdleForClick())
        return;
    const BusyScope busy(this);
    TKorviItState& s = m_s;
    int months = 0, result = 0;
    // The zero-pledge length and the current accelerated length go to the dialog with the plan's
    // start month and year.
    DialADate(months, result,
        DialADateInput { s.ZeroPledgeMonths, s.Engine.AccelMonths, s.PlanStartMonth, s.PlanStartYear }, this);
    if (result != mrOk)
        return;
    QString inexact;
    // Choosing the zero-pledge length needs no search: the pledge becomes 0 directly.
    if (months == s.ZeroPledgeMonths) {
        s.WorkPlan.SetPledgeMoney(0);
        s.AlternatePledge = 0;
        ResetAcceleratedResults(0);
        RecalcAcceleratedPlan();
    } else {
        // The pledge before the search is kept to roll back to on Real6Overflow.
        const double before = s.WorkPlan.PledgeMoney();
        s.TargetMonths = months;
        try {
            inexact = FindPledgeForMonths();
            // The found pledge becomes the alternate amount, so the pledge dialog offers it next.
            s.AlternatePledge = TruncToInt32(s.WorkPlan.PledgeMoney());
            s.CurrentPledge = s.WorkPlan.PledgeMoney();
            ShowPledge(TruncToInt32(s.CurrentPledge));
        } catch (const Real6Overflow&) {
            // A pledge the plan record cannot hold: back to the plan as it was.
            s.WorkPlan.SetPledgeMoney(before);
            RecalcAcceleratedPlan();
            MessageDlg(QStringLiteral("The pledge money for this date is too large to be stored. The plan is "
                                      "unchanged."),
                MsgDlgType::Error, mbOK, this);
        }
    }
    // Runs after a search, a zero pledge or a rollback alike.
    EnablePlanButtons();
    ShowPieChart();
    ShowBarChart();
    // The note names the plan shown, so it waits until the pledge and the charts show it.
    if (!inexact.isEmpty())
        MessageDlg(inexact, MsgDlgType::Information, mbOK, this);
}

// ---- Reports ----

bool TfrmKorviIt::WriteReportFiles(bool schedule, std::string* error)
{
    const TKorviItState& s = m_s;
    const KGlobals& g = Globals();
    // The summary files are written for every report; the schedule files only for the payment and
    // balance reports.
    if (!WriteSummaryFiles(g.DataFolder, SummaryInputFromState(s, g.CurrencySymbol), error))
        return false;
    if (!schedule)
        return true;
    ScheduleInput sched = ScheduleInputFromPlan(s.WorkPlan, s.PlanStartYear);
    // Months come from the engine's month list as the last accelerated run left it.
    sched.Months = s.Engine.MonthList;
    return WriteScheduleFiles(g.DataFolder, sched, error);
}

void TfrmKorviIt::RunDataReport(QPushButton* button, DataReport kind)
{
    // A report call in progress is refused by the call itself, with its message.
    if (!m_opened || m_computing)
        return;
    // A change made while the preview is open would enable the report buttons
    // again; the links wait until the call has returned.
    const std::array<QWidget*, 3> links { CDS_Label4, CDS_Label7, MPP_Label1 };
    // The steps are run by m_reports: wait cursors, disabling, file writing, the library call,
    // enabling and focus.
    DataReportSteps steps;
    steps.waitCursors = { button, PaintBox1 };
    // The links are disabled with the plan buttons for the length of the call.
    steps.disable = [this, links] {
        DisablePlanButtons();
        for (QWidget* link : links)
            link->setEnabled(false);
    };
    steps.writeFiles
        = [this, kind](std::string* error) { return WriteReportFiles(kind != DataReport::Summary, error); };
    steps.call = [kind](ReportLibrary& library) {
        if (kind == DataReport::Summary)
            library.SummaryReport();
        else
            library.PmtBalReport(kind == DataReport::Balance);
    };
    // Links come back first, then EnablePlanButtons re-enables the buttons to match the current
    // plan.
    steps.enable = [this, links] {
        for (QWidget* link : links)
            link->setEnabled(true);
        EnablePlanButtons();
    };
    steps.focus = button;
    m_reports.RunDataReport(steps);
}

void TfrmKorviIt::btnPaymentClick()
{
    RunDataReport(btnPayment, DataReport::PaymentSchedule);
}
void TfrmKorviIt::btnBalanceClick()
{
    RunDataReport(btnBalance, DataReport::Balance);
}
void TfrmKorviIt::btnSummaryClick()
{
    RunDataReport(btnSummary, DataReport::Summary);
}

void TfrmKorviIt::BitBtn1Click()
{
    // Like the data reports, ignored before the first calculation and while a handler computes.
    if (!m_opened || m_computing)
        return;
    m_reports.PrintScreen(CDS_Title);
}

// ---- Closing ----

void TfrmKorviIt::btnDoneClick()
{
    close();
}

bool TfrmKorviIt::FormCloseQuery()
{
    TKorviItState& s = m_s;
    // Reset first, so only a Yes sets it.
    s.UpdateMainScreen = false;
    const std::string text = ClosingQuestion(s, Globals().CurrencySymbol);
    // No question means nothing to ask, and the form closes.
    if (text.empty())
        return true;
    MessageBeep(BeepDefault);
    switch (MessageDlg(ToQ(text), MsgDlgType::Confirmation, mbYes | mbNo | mbCancel, this)) {
    case mrYes:
        s.UpdateMainScreen = true;
        return true;
    case mrNo:
        return true;
    // Cancel, or closing the question box, keeps the form open.
    default:
        return false;
    }
}

void TfrmKorviIt::closeEvent(QCloseEvent* event)
{
    // A plan being computed is finished first; the close follows then.
    if (m_reports.HoldClose(event))
        return;
    // Declining the question ignores the event and leaves the form open.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The month list is freed only once the close is going ahead.
    m_s.Engine.FreeMonthList();
    event->accept();
    // done ends the modal loop with Rejected once the close has been accepted.
    done(QDialog::Rejected);
}

void TfrmKorviIt::reject()
{
    // Esc presses "Go Back", which a report call keeps disabled.
    if (m_opened && !btnDone->isEnabled())
        return;
    // close goes through closeEvent, with its hold and its closing question.
    close();
}

} // namespace km
