/*
 * Shows one creditor of a plan record and runs four payoff scenarios for it: minimum, minimum
 * plus, constant and constant plus. The figures appear live in four panels and in a bar chart of
 * months or interest. The constructor, buildRecordPanel and buildScenarioPanel build the layout at
 * fixed pixel positions. Each activation and each Prev or Next runs newDebtCalculation, which
 * clears the panels and then runs Minimum first, because the other three are given its result from
 * m_results[0]. The engines report through PanelProgress into paintScenario, and m_pacer gathers
 * the changed widgets. Moving the slider reruns only the two plus scenarios, and the Analysis
 * Report button writes the texts shown on screen to a file for the report library.
 */
#include "planner/ui/TWhatif.h"

#include "common/Globals.h"
#include "common/TextHelpers.h"
#include "planner/core/EngineMath.h"
#include "planner/core/Preferences.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>

#include <string>

namespace km {

namespace {
    // Background of the value panels, and of the record panel below.
    const QColor kValueGrey(247, 247, 247);
    const QColor kRecordGrey(160, 160, 160);

    // Unnamed white caption for the dark background; callers that need an object name set it
    // afterwards.
    QLabel* Caption(QWidget* parent, const QString& text, const QRect& r, bool bold = false)
    {
        QLabel* l = MakeLabel(parent, nullptr, text, r);
        l->setTextFormat(Qt::PlainText);
        SetTextColour(l, Qt::white);
        if (bold)
            SetBold(l);
        return l;
    }

    // A light-grey value panel; its text is plain, so names show as entered.
    QLabel* ValuePanel(
        QWidget* parent, const char* name, const QRect& r, Qt::Alignment align = Qt::AlignRight)
    {
        // Large amounts shrink rather than lose digits.
        auto* l = Named(new KFitLabel(parent), name);
        l->setGeometry(r);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        l->setContentsMargins(2, 0, 3, 0);
        SetColours(l, kValueGrey, Qt::black);
        return l;
    }

    QFrame* ColouredPanel(QWidget* parent, const char* name, const QColor& colour, const QRect& r)
    {
        QFrame* f = MakePanel(parent, name, r, QFrame::Panel | QFrame::Raised);
        SetColours(f, colour);
        return f;
    }

    // Converts through KRgb so the scheme colours can be applied to a QColor; the desktop colour
    // is passed for both colour arguments.
    QColor BackgroundColour(std::uint8_t scheme, const QColor& desktop)
    {
        const KRgb d = MakeRgb(desktop.red(), desktop.green(), desktop.blue());
        const KRgb c = BgSchemeColor(scheme, d, d);
        return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }

    void SetShown(QLabel* l, const std::string& win1252)
    {
        l->setText(ToQ(win1252));
    }

    // One row per scenario, picked by the Scenario's integer value; the strings are widget object
    // names. In the Minimum row the fourth field is the average and yr and mo are null; in the
    // others the fourth field is money saved.
    struct PanelDesign {
        const char* frame;
        const char* title;
        const char* titleText;
        QColor colour;
        const char* payments;
        const char* interest;
        const char* money;
        const char* fourth; // average or money saved
        const char* yr;
        const char* mo;
    };
    // The order must match Scenario: Minimum, MinimumPlus, Constant, ConstantPlus.
    const PanelDesign kDesigns[4] = {
        { "StdPanel", "StdPanelTitle", "Minimum Payment", QColor(240, 155, 20), "PanelStdPayments",
            "PanelStdInterest", "PanelStdMoney", "PanelStdAverage", nullptr, nullptr },
        { "PlusPanel", "PlusPanelTitle", "Minimum Payment + ", QColor(192, 124, 16), "PanelPlusPayments",
            "PanelPlusInterest", "PanelEditPlusMoney", "PanelPlusMoneySaved", "PanelPlusYrSaved",
            "PanelPlusMoSaved" },
        { "ConstPanel", "ConstPanelTitle", "Constant Payment", QColor(62, 122, 167), "PanelConstPayments",
            "PanelConstInterest", "PanelConstMoney", "PanelConstMoneySaved", "PanelConstYrSaved",
            "PanelConstMoSaved" },
        { "ConstPlusPanel", "ConstPlusPanelTitle", "Constant Payment + ", QColor(50, 98, 134),
            "PanelConstPlusPayments", "PanelConstPlusInterest", "PanelConstPlusMoney",
            "PanelConstPlusMoneySaved", "PanelConstPlusYrSaved", "PanelConstPlusMoSaved" },
    };
} // namespace

// index is the 1-based creditor slot shown first. Only widgets are built here; the figures are
// computed when the window is activated.
TWhatif::TWhatif(const TPlanRecord& plan, int index, QWidget* parent)
    : FixedDialog(parent, "Whatif", QStringLiteral("Financial Analysis"),
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint)
    , m_plan(plan)
    , m_index(index)
{
    setFixedSize(624, 441);
    setFont(UiFont(8)); // the fixed layout was drawn for a small dialog font

    // FormCreate.
    // Scheme 0 ("None") is the desktop's colour, as in the main window: the
    // white captions need a dark background.
    const QColor bg = BackgroundColour(Globals().BgScheme, QColor(kDesktopBackground));
    SetColours(this, bg);

    buildRecordPanel();

    StaticText1 = Caption(this, QString(), QRect(4, 214, 160, 18));
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setFocusPolicy(Qt::ClickFocus);

    TrackBar1 = Named(new QSlider(Qt::Horizontal, this), "TrackBar1");
    TrackBar1->setGeometry(4, 234, 160, 26);
    // Slider positions 1 to 20 are multiplied by PlusAmountStep to give the plus amount.
    TrackBar1->setRange(1, 20);
    TrackBar1->setValue(1);
    TrackBar1->setSingleStep(5); // arrow keys
    TrackBar1->setPageStep(1); // Page Up / Page Down
    TrackBar1->setTickPosition(QSlider::NoTicks);
    TrackBar1->setToolTip(QStringLiteral("Slide thumb to adjust Plus Amount"));
    // Every value change goes to TrackBar1Change, including those made while a calculation runs.
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });

    PaintBox1 = Named(new QWidget(this), "PaintBox1");
    PaintBox1->setGeometry(4, 300, 160, 82);

    btnPrint = MakeButton(this, "btnPrint", QStringLiteral("Analysis Report"), QRect(12, 306, 144, 30),
        QStringLiteral("Print preview the Financial Analysis Report"));
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });

    BitBtn1 = MakeButton(this, "BitBtn1", QStringLiteral("Print Screen"), QRect(12, 344, 144, 30),
        QStringLiteral("Print this screen"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    btnBack = MakeButton(this, "btnBack", QStringLiteral("Go Back"), QRect(12, 400, 144, 30),
        QStringLiteral("Click to go back to the main screen"));
    btnBack->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });

    buildScenarioPanel(m_panels[0], Scenario::Minimum, QRect(172, 4, 220, 122));

    Label8 = Caption(this, QStringLiteral("Length in Months"), QRect(172, 134, 220, 18), true);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    SetBold(Label8, true);
    Label8->setCursor(Qt::PointingHandCursor);
    Label8->setToolTip(QStringLiteral("Click to toggle chart values"));
    // A QLabel has no click signal; eventFilter turns a left-button release on it into
    // Label8Click.
    Label8->installEventFilter(this);

    Chart1 = Named(new KChart(KChart::SeriesKind::Bar, this), "Chart1");
    Chart1->setGeometry(172, 156, 220, 281);
    Chart1->setGradientVisible(false);
    Chart1->setChartColor(bg);
    Chart1->setTitleVisible(false);
    Chart1->setBottomAxisVisible(false);
    Chart1->setLeftAxisGridVisible(false);
    Chart1->setLeftAxisLabelColor(Qt::white);
    Chart1->setWallsVisible(false);
    Chart1->setBarWidth(0.65);
    Chart1->setMarksVisible(true);
    Chart1->setMarksColor(Qt::white);

    buildScenarioPanel(m_panels[1], Scenario::MinimumPlus, QRect(400, 4, 220, 142));
    buildScenarioPanel(m_panels[2], Scenario::Constant, QRect(400, 150, 220, 142));
    buildScenarioPanel(m_panels[3], Scenario::ConstantPlus, QRect(400, 296, 220, 142));

    m_chartShowsMonths = true;
    // Fills the caption from the slider's starting value of 1.
    ShowPlusAmount();
}

TWhatif::~TWhatif() = default;

// Grey record panel: a "Debt Number n of m" header made of four value panels, six caption and
// value rows 22 px apart from y = 32 (32, 54, … 142), and Prev and Next at y = 168.
void TWhatif::buildRecordPanel()
{
    RecordPanel = ColouredPanel(this, "RecordPanel", kRecordGrey, QRect(4, 4, 160, 202));
    RecordPanel->setFocusPolicy(Qt::ClickFocus);

    StatusBar = MakePanel(RecordPanel, "StatusBar", QRect(4, 4, 152, 20));
    StatusBar->setFocusPolicy(Qt::ClickFocus);
    ValuePanel(StatusBar, "StatusBarLabel", QRect(0, 0, 82, 20))->setText(QStringLiteral("Debt Number"));
    StatusBarIndex = ValuePanel(StatusBar, "StatusBarIndex", QRect(82, 0, 24, 20), Qt::AlignHCenter);
    ValuePanel(StatusBar, "StatusBarOf", QRect(106, 0, 22, 20), Qt::AlignHCenter)
        ->setText(QStringLiteral("of"));
    StatusBarTotal = ValuePanel(StatusBar, "StatusBarTotal", QRect(128, 0, 24, 20), Qt::AlignHCenter);

    struct Row {
        const char* caption;
        const char* name;
        QLabel** label;
    } rows[] = {
        { "Creditor Name", "RecordName", &RecordName },
        { "APR", "RecordApr", &RecordApr },
        { "Balance Due", "RecordBal", &RecordBal },
        { "Monthly Pmt", "RecordPmt", &RecordPmt },
        { "Minimum Pmt", "RecordCap", &RecordCap },
        { "Payment %", "RecordPmtPct", &RecordPmtPct },
    };
    int y = 32;
    for (const Row& r : rows) {
        Caption(RecordPanel, QLatin1String(r.caption), QRect(6, y, 80, 20));
        *r.label = ValuePanel(RecordPanel, r.name, QRect(86, y, 70, 20));
        y += 22;
    }

    btnPrev = MakeButton(RecordPanel, "btnPrev", QStringLiteral("Prev"), QRect(6, 168, 70, 26),
        QStringLiteral("Get previous record"));
    btnPrev->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    connect(btnPrev, &QPushButton::clicked, this, [this] { btnPrevClick(); });

    btnNext = MakeButton(RecordPanel, "btnNext", QStringLiteral("Next"), QRect(84, 168, 70, 26),
        QStringLiteral("Get next record"));
    btnNext->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    btnNext->setLayoutDirection(Qt::RightToLeft); // glyph right of the caption
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
}

// Builds one panel from its design row and fills the Panel's label pointers. Minimum gets four
// rows 22 px apart, ending with the average. The others get three rows 20 px apart, a separator,
// Money Saved and a Time Saved field split into years and months. Pointers a panel lacks are not
// set here, and clearScenario, paintScenario and shownTexts test them for null.
void TWhatif::buildScenarioPanel(Panel& p, Scenario s, const QRect& geometry)
{
    const PanelDesign& d = kDesigns[static_cast<int>(s)];
    p.colour = d.colour;
    p.frame = ColouredPanel(this, d.frame, d.colour, geometry);
    const int w = geometry.width();

    p.title = Caption(p.frame, QLatin1String(d.titleText), QRect(4, 4, w - 8, 20), true);
    p.title->setObjectName(QLatin1String(d.title));
    p.title->setAlignment(Qt::AlignCenter);

    const int valueX = 112, valueW = w - valueX - 6;
    if (s == Scenario::Minimum) {
        const char* captions[] = { "Total Payments ", "Interest Paid ", "Money Paid ", "Average Payment" };
        QLabel** labels[] = { &p.payments, &p.interest, &p.money, &p.average };
        const char* names[] = { d.payments, d.interest, d.money, d.fourth };
        for (int i = 0; i < 4; ++i) {
            Caption(p.frame, QLatin1String(captions[i]), QRect(8, 30 + 22 * i, valueX - 10, 20));
            *labels[i] = ValuePanel(p.frame, names[i], QRect(valueX, 30 + 22 * i, valueW, 20));
        }
    } else {
        const char* captions[] = { "Total Payments", "Interest Paid", "Money Paid" };
        QLabel** labels[] = { &p.payments, &p.interest, &p.money };
        const char* names[] = { d.payments, d.interest, d.money };
        for (int i = 0; i < 3; ++i) {
            Caption(p.frame, QLatin1String(captions[i]), QRect(8, 28 + 20 * i, valueX - 10, 19));
            *labels[i] = ValuePanel(p.frame, names[i], QRect(valueX, 28 + 20 * i, valueW, 19));
        }
        MakePanel(p.frame, nullptr, QRect(6, 89, w - 12, 4), QFrame::HLine | QFrame::Sunken);
        Caption(p.frame, QStringLiteral("Money Saved"), QRect(8, 96, valueX - 10, 19));
        p.moneySaved = ValuePanel(p.frame, d.fourth, QRect(valueX, 96, valueW, 19));
        Caption(p.frame, QStringLiteral("Time Saved"), QRect(8, 117, valueX - 10, 19));
        // With a width of 220: valueX = 112, valueW = 102 and half = 49. The Yr value spans 112 to
        // 141 with "Yr" at 143, and the Mo value spans 165 to 194 with "Mo" at 196 to 214.
        const int half = (valueW - 4) / 2;
        p.yrSaved = ValuePanel(p.frame, d.yr, QRect(valueX, 117, half - 20, 19), Qt::AlignHCenter);
        Caption(p.frame, QStringLiteral("Yr"), QRect(valueX + half - 18, 117, 18, 19));
        p.moSaved = ValuePanel(p.frame, d.mo, QRect(valueX + half + 4, 117, half - 20, 19), Qt::AlignHCenter);
        Caption(p.frame, QStringLiteral("Mo"), QRect(valueX + 2 * half - 14, 117, 18, 19));
    }

    // Covers the rows below "Total Payments" when the debt is never paid off at this payment.
    const int noticeTop = s == Scenario::Minimum ? 52 : 48;
    // Minimum's notice starts at 52, just below its first row; the others start at 48. The height
    // fills the rest, e.g. 142 - 48 - 4 = 90.
    p.notice
        = Caption(p.frame, QString(), QRect(6, noticeTop, w - 12, geometry.height() - noticeTop - 4), true);
    p.notice->setObjectName(QLatin1String(d.frame) + QStringLiteral("Notice"));
    p.notice->setWordWrap(true);
    p.notice->setAlignment(Qt::AlignCenter);
    // The panel's own colour, so the notice hides the rows beneath it.
    SetColours(p.notice, d.colour);
    p.notice->hide();
}

// ---------------------------------------------------------------------------
// Activation, Prev/Next, slider, chart heading

bool TWhatif::event(QEvent* e)
{
    // FormActivate runs after the base class has handled the activation.
    if (e->type() == QEvent::WindowActivate) {
        const bool r = QDialog::event(e);
        FormActivate();
        return r;
    }
    return QDialog::event(e);
}

bool TWhatif::eventFilter(QObject* watched, QEvent* e)
{
    // Only a left-button release inside the label counts, so dragging off it cancels the toggle.
    if (watched == Label8 && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton
        && Label8->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
        Label8Click();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// Recomputes everything on each activation: the title from PlanDisplayName, the plus amount from
// the slider, the plus titles, then a full calculation. The loop runs again when another
// activation arrived meanwhile.
void TWhatif::FormActivate()
{
    if (m_calculating) {
        // Activated again while the engines run (messages are processed
        // between the record and the figures): run once more afterwards.
        m_activatePending = true;
        return;
    }
    do {
        m_activatePending = false;
        const std::string& name = Globals().PlanDisplayName;
        setWindowTitle(name.empty() ? QStringLiteral("Financial Analysis")
                                    : QStringLiteral("Financial Analysis (") + QString::fromStdString(name)
                    + QStringLiteral(")"));
        m_plusAmount = TrackBar1->value() * PlusAmountStep;
        setPlusTitles();
        newDebtCalculation();
        // The chart background follows the window's current palette colour.
        Chart1->setChartColor(palette().color(QPalette::Window));
        ShowPlusAmount();
    } while (m_activatePending);
}

void TWhatif::newDebtCalculation()
{
    // processEvents below lets clicks, slider moves and activations arrive mid-run; m_calculating
    // is how their handlers tell.
    m_calculating = true;
    ShowCreditorRecord();
    // Lets the new record and the blanked panels reach the screen before the engines start.
    QCoreApplication::processEvents();
    CalcMinimumScenario();
    CalcMinimumPlusScenario();
    CalcConstantScenario();
    CalcConstantPlusScenario();
    ShowScenarioChart();
    m_calculating = false;
}

void TWhatif::setPlusTitles()
{
    // A plus amount of 50, for example, gives the title "Minimum Payment + 50".
    SetShown(panel(Scenario::MinimumPlus).title, "Minimum Payment + " + std::to_string(m_plusAmount));
    SetShown(panel(Scenario::ConstantPlus).title, "Constant Payment + " + std::to_string(m_plusAmount));
    m_pacer.Changed({ panel(Scenario::MinimumPlus).title, panel(Scenario::ConstantPlus).title });
}

void TWhatif::ShowCreditorRecord()
{
    const int count = m_plan.CreditorCount();
    // The record texts are filled only for a valid index; otherwise they keep what they showed.
    if (count >= 1 && m_index >= 1 && m_index <= count && m_index <= kMaxCreditors) {
        const TRecordPanelTexts t = RecordPanelTexts(m_plan, m_index, count, Globals().CurrencySymbol);
        StatusBarIndex->setText(ToQ(t.Index));
        StatusBarTotal->setText(ToQ(t.Total));
        RecordName->setText(ToQ(t.Name));
        RecordApr->setText(ToQ(t.Apr));
        RecordBal->setText(ToQ(t.Bal));
        RecordPmt->setText(ToQ(t.Pmt));
        RecordCap->setText(ToQ(t.Cap));
        RecordPmtPct->setText(ToQ(t.PmtPct));
    }
    btnPrev->setEnabled(m_index > 1);
    btnNext->setEnabled(count > 1 && m_index < count);
    // Clearing also resets each stored result to 0 months, 0 interest and paid off, so the chart
    // holds no figures from the previous creditor.
    ClearMinimumScenario();
    ClearMinimumPlusScenario();
    ClearConstantScenario();
    ClearConstantPlusScenario();
}

void TWhatif::btnPrevClick()
{
    // Ignored during a calculation; at the first record it recalculates the same creditor.
    if (m_calculating)
        return;
    RecordPanel->setFocus();
    if (m_index > 1)
        --m_index;
    newDebtCalculation();
}

void TWhatif::btnNextClick()
{
    if (m_calculating)
        return;
    RecordPanel->setFocus();
    // At the last record the same creditor is recalculated.
    if (m_index < m_plan.CreditorCount())
        ++m_index;
    newDebtCalculation();
}

void TWhatif::TrackBar1Change()
{
    ShowPlusAmount();
    StaticText1->setFocus();
    m_plusAmount = TrackBar1->value() * PlusAmountStep;
    setPlusTitles();
    // Otherwise only the plus scenarios are rerun, against the Minimum result kept in
    // m_results[0].
    if (m_calculating)
        return; // the running calculation reads the slider when its plus scenarios start
    CalcMinimumPlusScenario();
    CalcConstantPlusScenario();
    ShowScenarioChart();
}

void TWhatif::ShowPlusAmount()
{
    StaticText1->setText(
        QStringLiteral("Plus Amount = ") + QString::number(TrackBar1->value() * PlusAmountStep));
}

void TWhatif::Label8Click()
{
    // Toggles between months and interest cost, then redraws from the stored results.
    m_chartShowsMonths = !m_chartShowsMonths;
    ShowScenarioChart();
}

void TWhatif::btnBackClick()
{
    close();
}

// ---------------------------------------------------------------------------
// Reports

void TWhatif::btnPrintClick()
{
    // Wait cursors go on the button and the paint box. writeFiles snapshots the shown texts into
    // the analysis file in the data folder, call opens the library's debt analysis report, and
    // enable brings the buttons back.
    DataReportSteps steps;
    steps.waitCursors = { btnPrint, PaintBox1 };
    steps.writeFiles = [this](std::string* error) {
        // Taken from the widgets, so the report matches the screen, including words shown for
        // cut-off scenarios.
        const TAnalysisTexts texts = shownTexts();
        const std::string path = Globals().DataFolder + kAnalysisFileName;
        if (!PrepareDataFolder(Globals().DataFolder, error) || !WriteAnalysisFile(path, texts, error))
            return false;
        // The buttons go off once the file is in place: after a failed write
        // the window stays as it was.
        DisableAnalysisButtons();
        return true;
    };
    steps.call = [](ReportLibrary& library) { library.DebtAnalysisReport(); };
    steps.enable = [this] { EnableAnalysisButtons(); };
    m_reports.RunDataReport(steps);
}

void TWhatif::DisableAnalysisButtons()
{
    btnPrint->setEnabled(false);
    btnBack->setEnabled(false);
    PaintBox1->setEnabled(false);
}

void TWhatif::EnableAnalysisButtons()
{
    btnPrint->setEnabled(true);
    btnBack->setEnabled(true);
    PaintBox1->setEnabled(true);
}

void TWhatif::BitBtn1Click()
{
    m_reports.PrintScreen(StatusBar);
}

void TWhatif::closeEvent(QCloseEvent* e)
{
    // The base close handling runs only when m_reports does not hold the close.
    if (m_reports.HoldClose(e))
        return;
    QDialog::closeEvent(e);
}

void TWhatif::keyPressEvent(QKeyEvent* e)
{
    // Esc without modifiers is always consumed here, so the base dialog never handles it; other
    // keys go to FixedDialog.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Esc presses "Go Back", and does nothing while it is disabled.
        if (btnBack->isEnabled() && !m_reports.Busy())
            btnBack->click();
        e->accept();
        return;
    }
    FixedDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------------------
// Scenarios

class TWhatif::PanelProgress final : public ScenarioProgress {
public:
    // Sets the inherited CurrencySymbol from the globals when each run starts, and passes every
    // engine report on to paintScenario.
    explicit PanelProgress(TWhatif* w)
        : m_w(w)
    {
        CurrencySymbol = Globals().CurrencySymbol;
    }
    void ShowScenario(Scenario which, const TScenarioResult& running, const TScenarioPanelTexts& texts,
        bool finished) override
    {
        m_w->paintScenario(which, running, texts, finished);
    }

private:
    TWhatif* m_w;
};

void TWhatif::CalcMinimumScenario()
{
    runScenario(Scenario::Minimum);
}
void TWhatif::CalcMinimumPlusScenario()
{
    runScenario(Scenario::MinimumPlus);
}
void TWhatif::CalcConstantScenario()
{
    runScenario(Scenario::Constant);
}
void TWhatif::CalcConstantPlusScenario()
{
    runScenario(Scenario::ConstantPlus);
}
void TWhatif::ClearMinimumScenario()
{
    clearScenario(Scenario::Minimum);
}
void TWhatif::ClearMinimumPlusScenario()
{
    clearScenario(Scenario::MinimumPlus);
}
void TWhatif::ClearConstantScenario()
{
    clearScenario(Scenario::Constant);
}
void TWhatif::ClearConstantPlusScenario()
{
    clearScenario(Scenario::ConstantPlus);
}

// Runs one scenario for the current creditor and stores the result at the scenario's index. The
// other three are given m_results[0], so Minimum must run first for this creditor. With an invalid
// index nothing is stored, and the cleared values remain.
void TWhatif::runScenario(Scenario s)
{
    const int count = m_plan.CreditorCount();
    if (count < 1 || m_index < 1 || m_index > count || m_index > kMaxCreditors)
        return; // no debt to analyse: no figure from an empty slot
    const TScenarioDebt debt = ScenarioDebt(m_plan, m_index);
    const TScenarioResult& minimum = m_results[0];
    PanelProgress progress(this);
    TScenarioResult r;
    switch (s) {
    case Scenario::Minimum:
        r = km::CalcMinimumScenario(debt, &progress);
        break;
    case Scenario::MinimumPlus:
        r = km::CalcMinimumPlusScenario(debt, m_plusAmount, minimum, &progress);
        break;
    case Scenario::Constant:
        r = km::CalcConstantScenario(debt, minimum, &progress);
        break;
    case Scenario::ConstantPlus:
        r = km::CalcConstantPlusScenario(debt, m_plusAmount, minimum, &progress);
        break;
    }
    m_results[static_cast<int>(s)] = r;
}

void TWhatif::clearScenario(Scenario s)
{
    Panel& p = panel(s);
    // Absent fields are null and are skipped.
    for (QLabel* l : { p.payments, p.interest, p.money, p.average, p.moneySaved, p.yrSaved, p.moSaved })
        if (l)
            SetShown(l, {});
    p.notice->hide();
    showPanel(p);
    TScenarioResult& r = m_results[static_cast<int>(s)];
    // A cleared result draws as a zero bar, not as an unknown slot.
    r.Months = 0;
    r.InterestPaid = 0;
    r.PaysOff = true;
}

// Receives interim and final results from the engines. Payments, interest, money and average
// follow every report, while the saved fields change only when finished. The notice appears only
// for a finished scenario that did not pay off.
void TWhatif::paintScenario(Scenario s, const TScenarioResult& r, const TScenarioPanelTexts& t, bool finished)
{
    Panel& p = panel(s);
    const bool cutOff = finished && !r.PaysOff;
    SetShown(p.payments, t.Payments);
    SetShown(p.interest, t.Interest);
    SetShown(p.money, t.Money);
    if (p.average)
        SetShown(p.average, t.Average);
    if (p.moneySaved && finished) {
        // In the interim the saved figures keep what they showed. Savings that
        // rest on a scenario cut off at the bound come as words, not figures.
        SetShown(p.moneySaved, t.MoneySaved);
        SetShown(p.yrSaved, t.YrSaved);
        SetShown(p.moSaved, t.MoSaved);
    }
    if (cutOff) {
        // Only the bound is known: the notice says so over the unknown rows.
        p.notice->setText(QStringLiteral("Not paid off within %1 years at this payment.")
                              .arg(ToQ(FormatThousands(MaxScenarioMonths / 12))));
        p.notice->show();
    } else {
        p.notice->hide();
    }
    showPanel(p);
}

void TWhatif::showPanel(Panel& p)
{
    // The user sees the figures grow while the engine runs; the whole panel
    // goes to the screen together.
    m_pacer.Changed(
        { p.payments, p.interest, p.money, p.average, p.moneySaved, p.yrSaved, p.moSaved, p.notice });
}

// Rebuilt from m_results on every call. Months mode also makes the chart visible; interest mode
// leaves visibility as it is.
void TWhatif::ShowScenarioChart()
{
    if (m_chartShowsMonths) {
        Chart1->setVisible(true);
        Chart1->setTitleText(QStringLiteral("Length in Months"));
        Label8->setText(QStringLiteral("Length in Months"));
    } else {
        Chart1->setTitleText(QStringLiteral("Interest Cost"));
        Label8->setText(QStringLiteral("Interest Cost"));
    }
    static const char* const labels[4] = { "SP", "SPP", "CP", "CPP" };
    Chart1->clearPoints();
    for (int s = 0; s < 4; ++s) {
        const TScenarioResult& r = m_results[s];
        const QColor colour = m_panels[s].colour;
        // This runs for any result not paid off, interim or final, since only finished results
        // stay in m_results.
        if (!r.PaysOff) {
            // Cut off at the bound: no bar, which would read as a figure; the
            // slot says what the panel says.
            const TScenarioPanelTexts t
                = ScenarioPanelTexts(static_cast<Scenario>(s), r, true, Globals().CurrencySymbol);
            Chart1->addUnknownPoint(
                QLatin1String(labels[s]), colour, ToQ(m_chartShowsMonths ? t.Payments : t.Interest));
            continue;
        }
        // Interest is charted in whole units, truncated toward zero.
        const double value = m_chartShowsMonths ? static_cast<double>(r.Months)
                                                : static_cast<double>(TruncToInt64(r.InterestPaid));
        Chart1->addPoint(value, QLatin1String(labels[s]), colour);
    }
    // repaint() draws at once instead of waiting for the event loop.
    Chart1->repaint();
}

// Reads the texts back from the widgets rather than from m_results; fields a panel lacks keep
// their default in the output.
TAnalysisTexts TWhatif::shownTexts() const
{
    TAnalysisTexts t;
    t.Record.Index = FromQ(StatusBarIndex->text());
    t.Record.Total = FromQ(StatusBarTotal->text());
    t.Record.Name = FromQ(RecordName->text());
    t.Record.Apr = FromQ(RecordApr->text());
    t.Record.Bal = FromQ(RecordBal->text());
    t.Record.Pmt = FromQ(RecordPmt->text());
    t.Record.Cap = FromQ(RecordCap->text());
    t.Record.PmtPct = FromQ(RecordPmtPct->text());
    TAnalysisPanelTexts* out[4] = { &t.Std, &t.Plus, &t.Const, &t.ConstPlus };
    for (int s = 0; s < 4; ++s) {
        const Panel& p = m_panels[s];
        TAnalysisPanelTexts& o = *out[s];
        o.Title = FromQ(p.title->text());
        o.Payments = FromQ(p.payments->text());
        o.Interest = FromQ(p.interest->text());
        o.Money = FromQ(p.money->text());
        if (p.average)
            o.Average = FromQ(p.average->text());
        if (p.moneySaved) {
            o.MoneySaved = FromQ(p.moneySaved->text());
            o.YrSaved = FromQ(p.yrSaved->text());
            o.MoSaved = FromQ(p.moSaved->text());
        }
    }
    return t;
}

} // namespace km
