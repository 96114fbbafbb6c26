// The Debt Repayment Plan screen: the situation, the minimum-payment plan and
// the accelerated plan side by side, with a pie and a bar chart; pledge,
// strategy and Dial-A-Date changes recompute the accelerated plan at once.
#pragma once

#include "planner/core/KorviItState.h"
#include "planner/core/PayoffEngine.h"
#include "platform/PaintPacer.h"
#include "platform/reportlibrary/ReportRunner.h"

#include "platform/FixedDialog.h"
#include <QImage>
#include <QLabel>
#include <QString>

#include <functional>
#include <string>

class QPushButton;
class QFrame;

namespace km {

class KChart;

/// A label that acts on a click (the screen's links).
class KClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

class TfrmKorviIt : public FixedDialog, private PlanProgress {
    Q_OBJECT
public:
    TfrmKorviIt(TKorviItState& state, QWidget* parent = nullptr);
    ~TfrmKorviIt() override;

    TKorviItState& State() { return m_s; }
    /// True once the opening computation has run.
    bool Opened() const { return m_opened; }
    /// True while a report call is in progress.
    bool ReportBusy() const { return m_reports.Busy(); }

    // Situation panel.
    QFrame* CDS_Panel;
    QLabel* CDS_Title;
    QLabel* CDS_StartMonth;
    QLabel* CDS_Strategy;
    QLabel* CDS_PledgeMoney;
    QLabel* CDS_Plan;
    QLabel* CDS_Balance;
    QLabel* CDS_Payments;
    KClickLabel* CDS_Label4; // Strategy link
    KClickLabel* CDS_Label7; // Pledge Money link
    KClickLabel* CDS_Label3; // Pledge Money Use: a hint only
    // Minimum-payment panel.
    QFrame* MP_Panel;
    QLabel* MP_Title;
    QLabel* MP_DebtFreeDate;
    QLabel* MP_MonthsRequired;
    QLabel* MP_InterestPaid;
    QLabel* MP_MoneyPaid;
    QLabel* MP_Yr;
    QLabel* MP_Mo;
    // Accelerated plan panel.
    QFrame* FPP_Panel;
    QLabel* MPP_Title;
    KClickLabel* MPP_Label1; // Dial-A-Date link
    QLabel* FPP_DebtFreeDate;
    QLabel* FPP_MonthsRequired;
    QLabel* FPP_InterestPaid;
    QLabel* FPP_MoneyPaid;
    QLabel* FPP_MoneySaved;
    QLabel* FPP_YrSaved;
    QLabel* FPP_MoSaved;
    // Buttons and charts.
    QPushButton* btnPayment;
    QPushButton* btnBalance;
    QPushButton* btnSummary;
    QPushButton* BitBtn1; // Print Screen
    QPushButton* btnDone;
    QWidget* PaintBox1;
    KChart* Chart1; // bars
    KChart* Chart2; // pie
    KClickLabel* Label1; // the bar chart's title

    static QColor CdsColor() { return QColor(160, 160, 160); }
    static QColor MpColor() { return QColor(240, 155, 20); }
    static QColor FppColor() { return QColor(62, 122, 167); }
    static QColor PrincipalColor() { return QColor(89, 163, 66); }

    // Routines of the screen.
    void FormActivate();
    void ShowSituation();
    void ClearMinimumPanel();
    void ClearAcceleratedPanel();
    void ResetBarChart();
    void ShowBarChart();
    void ShowPieChart();
    void DisablePlanButtons();
    void EnablePlanButtons();
    void ResetAcceleratedResults(int kind);
    void RecalcAcceleratedPlan();
    void ApplyStrategy(std::uint8_t strategy);
    /// The Dial-A-Date search for TargetMonths; leaves the pledge in WorkPlan and its plan on the
    /// screen. Returns the note for the user when no pledge meets the target exactly, else empty.
    QString FindPledgeForMonths();
    /// Writes the summary files, and for the schedule reports the schedule
    /// files, into the data folder; false with the reason when a file cannot be written.
    bool WriteReportFiles(bool schedule, std::string* error);

    // Event handlers.
    void CDS_Label7Click();
    void CDS_Label4Click();
    void MPP_Label1Click();
    void Chart1Click();
    void btnPaymentClick();
    void btnBalanceClick();
    void btnSummaryClick();
    void BitBtn1Click();
    void btnDoneClick();
    /// Asks about the changes; true when the window may close.
    bool FormCloseQuery();

    void reject() override;

protected:
    void FirstShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Progress of the engine, painted at the display's pace.
    void ShowMinimumPanel(const TMinimumPanelTexts& t) override;
    void ShowAcceleratedProgress(const TAcceleratedPanelTexts& t) override;
    void ShowAcceleratedFinal(const TAcceleratedFinalTexts& t) override;
    void SetMinimumTexts(const TMinimumPanelTexts& t);
    /// The four texts the accelerated panel shows while the plan runs and at its end.
    void SetAcceleratedRunningTexts(const TAcceleratedPanelTexts& t);
    /// The hint of a debt-free date beyond the engine's bound.
    static QString NotPaidOffHint();
    void CalcAccelerated(bool calcOnly);
    // The three data reports behind the report buttons.
    enum class DataReport { PaymentSchedule, Balance, Summary };
    void RunDataReport(QPushButton* button, DataReport kind);
    /// Opened, and neither a report call nor a change in progress.
    bool Idle() const;
    /// Idle() for a link's click: tells the user when an open preview holds it back.
    bool IdleForClick();
    /// Runs a close asked for while the screen was busy.
    void CloseIfAsked();
    // Marks a change in progress: a pending click processed meanwhile does not start another.
    struct BusyScope {
        explicit BusyScope(TfrmKorviIt* form);
        ~BusyScope();
        TfrmKorviIt* m_form;
    };
    void BuildLayout();
    QString Money(std::int64_t value) const;
    /// Shows the pledge money in the situation panel and keeps its text for the reports.
    void ShowPledge(std::int64_t pledge);

    TKorviItState& m_s;
    bool m_minimumTextsPending = false; // the newest minimum-panel texts are not on the labels yet
    bool m_opened = false;
    bool m_computing = false;
    // A close asked for while busy waits for the event loop, since it may come
    // in the middle of a computation.
    ReportRunner m_reports { this, ReportRunner::HeldClose::Queued,
        [this] { return m_opened && !m_computing; } };
    PaintPacer m_pacer;
};

} // namespace km
