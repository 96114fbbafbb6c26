// The Financial Analysis screen: one debt of the plan under four ways of
// paying it off, a slider for the plus amount, Prev/Next through the debts,
// a bar chart, and the debt analysis report.
#pragma once

#include "planner/core/AnalysisFile.h"
#include "planner/core/PlanRecord.h"
#include "planner/core/Scenarios.h"
#include "platform/PaintPacer.h"
#include "platform/reportlibrary/ReportRunner.h"

#include "platform/FixedDialog.h"
#include <QColor>

#include <QImage>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;

namespace km {

class KChart;

class TWhatif : public FixedDialog {
    Q_OBJECT
public:
    TWhatif(const TPlanRecord& plan, int index, QWidget* parent = nullptr);
    ~TWhatif() override;

    // Event handlers.
    void FormActivate();
    void btnPrevClick();
    void btnNextClick();
    void TrackBar1Change();
    void Label8Click();
    void btnPrintClick();
    void BitBtn1Click();
    void btnBackClick();

    // Module routines.
    void ShowCreditorRecord();
    void DisableAnalysisButtons();
    void EnableAnalysisButtons();
    void ShowPlusAmount();

    // The scenarios and their panels.
    void CalcMinimumScenario();
    void CalcMinimumPlusScenario();
    void CalcConstantScenario();
    void CalcConstantPlusScenario();
    void ClearMinimumScenario();
    void ClearMinimumPlusScenario();
    void ClearConstantScenario();
    void ClearConstantPlusScenario();
    void ShowScenarioChart();

    int analysisIndex() const { return m_index; }
    int plusAmount() const { return m_plusAmount; }
    bool chartShowsMonths() const { return m_chartShowsMonths; }
    const TScenarioResult& result(Scenario s) const { return m_results[static_cast<int>(s)]; }
    /// True while "Analysis Report" or "Print Screen" has its preview open.
    bool reportInProgress() const { return m_reports.Busy(); }

    /// The texts analysis.sum copies, read from the components as shown.
    TAnalysisTexts shownTexts() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    class PanelProgress;
    struct Panel {
        QFrame* frame = nullptr;
        QLabel* title = nullptr;
        QLabel* payments = nullptr;
        QLabel* interest = nullptr;
        QLabel* money = nullptr;
        QLabel* average = nullptr; // minimum panel only
        QLabel* moneySaved = nullptr; // compared panels only
        QLabel* yrSaved = nullptr;
        QLabel* moSaved = nullptr;
        QLabel* notice = nullptr; // shown when the debt is never paid off
        QColor colour;
    };

    void buildRecordPanel();
    void buildScenarioPanel(Panel& p, Scenario s, const QRect& geometry);
    void runScenario(Scenario s);
    void paintScenario(Scenario s, const TScenarioResult& r, const TScenarioPanelTexts& texts, bool finished);
    void clearScenario(Scenario s);
    void showPanel(Panel& p);
    Panel& panel(Scenario s) { return m_panels[static_cast<int>(s)]; }
    void setPlusTitles();
    void newDebtCalculation();

    TPlanRecord m_plan;
    int m_index = 1;
    int m_plusAmount = PlusAmountStep;
    bool m_chartShowsMonths = true;
    TScenarioResult m_results[4] {};

    // A close asked for during a report call follows as soon as it returns.
    ReportRunner m_reports { this, ReportRunner::HeldClose::Now };
    bool m_calculating = false;
    bool m_activatePending = false;

    QFrame* RecordPanel = nullptr;
    QFrame* StatusBar = nullptr;
    QLabel* StatusBarIndex = nullptr;
    QLabel* StatusBarTotal = nullptr;
    QLabel* RecordName = nullptr;
    QLabel* RecordApr = nullptr;
    QLabel* RecordBal = nullptr;
    QLabel* RecordPmt = nullptr;
    QLabel* RecordCap = nullptr;
    QLabel* RecordPmtPct = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QLabel* StaticText1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QWidget* PaintBox1 = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* btnBack = nullptr;
    QLabel* Label8 = nullptr;
    KChart* Chart1 = nullptr;
    Panel m_panels[4];
    PaintPacer m_pacer;
};

} // namespace km
