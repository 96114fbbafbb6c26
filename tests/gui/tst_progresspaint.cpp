// Long computations on the plan and analysis screens: the progress panels are
// painted at the display's pace (not once per engine step), and what is on
// the screen when a computation ends is the engine's final figures.
#include "GuiTestMain.h"
#include "ModalHelpers.h"
#include "common/Globals.h"
#include "common/TextHelpers.h"
#include "planner/core/PlanRecord.h"
#include "planner/core/Scenarios.h"
#include "planner/ui/TWhatif.h"
#include "planner/ui/TfrmKDialADate.h"
#include "planner/ui/TfrmKorviIt.h"
#include "platform/PaintPacer.h"
#include "platform/QtText.h"
#include "tests/support/RecordingReports.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

using namespace km;
using kmtest::WhenShown;

namespace {

// 200,000 at 6 % paid 1,001 a month (1,000 is interest) and a card's dollar
// after it: over 1,000 months, so about 180 progress steps of the accelerated
// plan and over 80 of a scenario.
TPlanRecord LongPlan()
{
    TPlan plan;
    plan.CreditorCount = 2;
    plan.StartMonth = 1;
    plan.StartYear = 2025;
    plan.PledgeMoney = 0;
    plan.CreditorNames[1] = "mortgage";
    plan.CreditorApr[1] = 6;
    plan.CreditorBalance[1] = 200000;
    plan.CreditorPayment[1] = 1001;
    plan.CreditorMinPayment[1] = 1001;
    plan.CreditorPaymentRatio[1] = 1001.0 / 200000;
    plan.CreditorType[1] = 2;
    plan.CreditorNames[2] = "card";
    plan.CreditorBalance[2] = 30;
    plan.CreditorPayment[2] = 1;
    plan.CreditorMinPayment[2] = 1;
    plan.CreditorPaymentRatio[2] = 1.0 / 30;
    plan.CreditorType[2] = 2;
    plan.PackPlanRecord();
    return plan.PlanRecord;
}

// Counts the paints of the watched labels and keeps the text each showed last.
class PaintWatch : public QObject {
public:
    void watch(QLabel* l)
    {
        l->installEventFilter(this);
        m_labels.push_back(l);
    }
    void start()
    {
        m_count.clear();
        m_clock.start();
    }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    int count(QLabel* l) const
    {
        auto it = m_count.find(l);
        return it == m_count.end() ? 0 : it->second;
    }
    QString shown(QLabel* l) const
    {
        auto it = m_shown.find(l);
        return it == m_shown.end() ? QString() : it->second;
    }
    const std::vector<QLabel*>& labels() const { return m_labels; }

    // A paint at most once per pacing interval, plus a few the event loop
    // makes at the start and end of a computation.
    void verifyPaced() const
    {
        const qint64 bound = 6 + elapsedMs() / PaintPacer::kIntervalMs;
        for (QLabel* l : m_labels)
            QVERIFY2(count(l) <= bound,
                qPrintable(QStringLiteral("%1 painted %2 times in %3 ms")
                               .arg(l->objectName())
                               .arg(count(l))
                               .arg(elapsedMs())));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            auto* l = static_cast<QLabel*>(o);
            ++m_count[l];
            m_shown[l] = l->text();
        }
        return false;
    }

private:
    std::vector<QLabel*> m_labels;
    std::map<QLabel*, int> m_count;
    std::map<QLabel*, QString> m_shown;
    QElapsedTimer m_clock;
};

QString Q(const std::string& s)
{
    return ToQ(s);
}

} // namespace

class TestProgressPaint : public QObject {
    Q_OBJECT
private slots:
    void init();
    void planScreenPaintsAtTheDisplaysPace();
    void analysisScreenPaintsAtTheDisplaysPace();

private:
    std::unique_ptr<RecordingReports> m_reports;
};

void TestProgressPaint::init()
{
    Globals().CurrencySymbol = '$';
    Globals().PlanDisplayName.clear();
    m_reports.reset(); // before the next one takes the seam
    m_reports = std::make_unique<RecordingReports>();
}

void TestProgressPaint::planScreenPaintsAtTheDisplaysPace()
{
    ScriptedUi ui;
    TKorviItState state;
    state.Open(LongPlan());
    TfrmKorviIt f(state);
    PaintWatch watch;
    for (QLabel* l : { f.MP_DebtFreeDate, f.MP_MonthsRequired, f.MP_Yr, f.MP_Mo, f.MP_InterestPaid,
             f.MP_MoneyPaid, f.FPP_DebtFreeDate, f.FPP_MonthsRequired, f.FPP_InterestPaid, f.FPP_MoneyPaid,
             f.FPP_MoneySaved, f.FPP_YrSaved, f.FPP_MoSaved })
        watch.watch(l);

    const TPayoffEngine& e = state.Engine;
    auto verifyFinalFiguresShown = [&] {
        const std::map<QLabel*, QString> want {
            { f.MP_DebtFreeDate, Q(e.PlanMonthLabel(e.MinPlanMonths)) },
            { f.MP_MonthsRequired, QString::number(e.MinPlanMonths) },
            { f.MP_InterestPaid, Q(FormatCurrencyInt(e.MinPlanInterest, '$')) },
            { f.MP_MoneyPaid, Q(FormatCurrencyInt(e.MinPlanMoney, '$')) },
            { f.FPP_DebtFreeDate, Q(e.PlanMonthLabel(e.AccelMonths)) },
            { f.FPP_MonthsRequired, Q(FormatThousands(e.AccelMonths)) },
            { f.FPP_MoneyPaid, Q(FormatCurrencyInt(e.AccelMoneyPaid, '$')) },
        };
        for (const auto& [label, text] : want) {
            QCOMPARE(label->text(), text);
            QTRY_COMPARE(watch.shown(label), text);
        }
        for (QLabel* l : watch.labels())
            QTRY_COMPARE(watch.shown(l), l->text());
    };

    // Opening: the minimum plan and the accelerated plan with their progress.
    watch.start();
    f.show();
    QTRY_VERIFY_WITH_TIMEOUT(f.Opened(), 60000);
    verifyFinalFiguresShown();
    QVERIFY(e.AccelMonths > 1000); // hundreds of progress steps
    watch.verifyPaced();

    // Dial-A-Date: a search of whole accelerated plans, each with its progress.
    const int target = state.ZeroPledgeMonths / 2;
    WhenShown<TfrmKDialADate>([target, &watch](TfrmKDialADate* d) {
        d->TrackBar1->setValue(target);
        watch.start();
        d->BitBtn1->click();
    });
    f.MPP_Label1Click();
    QVERIFY(e.AccelMonths < state.ZeroPledgeMonths);
    verifyFinalFiguresShown();
    watch.verifyPaced();

    state.CurrentPledge = state.OriginalPledge;
    f.close();
}

void TestProgressPaint::analysisScreenPaintsAtTheDisplaysPace()
{
    TWhatif w(LongPlan(), 1);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    PaintWatch watch;
    const char* names[4][3] = {
        { "PanelStdPayments", "PanelStdInterest", "PanelStdMoney" },
        { "PanelPlusPayments", "PanelPlusInterest", "PanelEditPlusMoney" },
        { "PanelConstPayments", "PanelConstInterest", "PanelConstMoney" },
        { "PanelConstPlusPayments", "PanelConstPlusInterest", "PanelConstPlusMoney" },
    };
    for (auto& panel : names)
        for (const char* n : panel)
            watch.watch(w.findChild<QLabel*>(QLatin1String(n)));

    watch.start();
    w.FormActivate();
    QVERIFY(w.result(Scenario::Minimum).Months > 1000);
    for (int s = 0; s < 4; ++s) {
        const auto which = static_cast<Scenario>(s);
        const TScenarioPanelTexts t = ScenarioPanelTexts(which, w.result(which), true, '$');
        const QString want[3] = { Q(t.Payments), Q(t.Interest), Q(t.Money) };
        for (int i = 0; i < 3; ++i) {
            QLabel* l = w.findChild<QLabel*>(QLatin1String(names[s][i]));
            QCOMPARE(l->text(), want[i]);
            QTRY_COMPARE(watch.shown(l), want[i]);
        }
    }
    watch.verifyPaced();
}

KM_GUI_TEST_MAIN(TestProgressPaint)
#include "tst_progresspaint.moc"
