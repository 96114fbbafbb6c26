// The Debt Repayment Plan screen on the two-loan plan: panels, charts, pledge,
// strategy and Dial-A-Date changes, the closing question and the report calls.
#include "ChartChecks.h"
#include "GuiTestMain.h"
#include "ModalHelpers.h"
#include "common/Globals.h"
#include "common/LineFile.h"
#include "common/TextHelpers.h"
#include "planner/core/PlanRecord.h"
#include "planner/ui/KorviIt.h"
#include "planner/ui/TfrmKDialADate.h"
#include "planner/ui/TfrmKPledgeMoney.h"
#include "planner/ui/TfrmKStrategy.h"
#include "planner/ui/TfrmKorviIt.h"
#include "platform/ChartAdapter.h"
#include "platform/FitText.h"
#include "platform/QtText.h"
#include "tests/support/RecordingReports.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TwoLoanPlan.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace km;

using kmtest::WhenShown;

// Registering TPlanRecord lets it travel as a column of the data table in
// dialADateTellsOnceThePlanIsShown_data.
Q_DECLARE_METATYPE(km::TPlanRecord)

namespace {

// The defaults give the plain two-loan plan; the tests pass planType 1 for the Deferred plan and
// strategy 4 for the Highest Balance First case of closingQuestionTexts.
TPlanRecord TwoLoans(double pledge = 0, int strategy = 0, int planType = 0)
{
    return kmtest::TwoLoanPlan(pledge, strategy, planType);
}

// A plan of one debt from Jan 2024, whose minimum payment is its payment.
TPlanRecord OneLoan(
    const char* name, double apr, double balance, double payment, double pledge = 0, std::uint8_t type = 2)
{
    // Slot 1 is the only creditor filled, matching CreditorCount 1, and its minimum payment is set
    // equal to its payment.
    TPlan plan;
    plan.CreditorCount = 1;
    plan.StartMonth = 1;
    plan.StartYear = 2024;
    plan.PledgeMoney = pledge;
    plan.CreditorNames[1] = name;
    plan.CreditorApr[1] = apr;
    plan.CreditorBalance[1] = balance;
    plan.CreditorPayment[1] = payment;
    plan.CreditorMinPayment[1] = payment;
    // The ratio is payment over balance: 421 over 20,000 gives 0.02105 for the row in
    // dialADateTellsOnceThePlanIsShown_data.
    plan.CreditorPaymentRatio[1] = payment / balance;
    plan.CreditorType[1] = type;
    // Packing comes after every field is set and before PlanRecord is read and returned.
    plan.PackPlanRecord();
    return plan.PlanRecord;
}

// Opens a plan on a fresh TKorviItState and shows a TfrmKorviIt over it for one test; form is
// declared after state, so it is destroyed first.
struct Screen {
    TKorviItState state;
    std::unique_ptr<TfrmKorviIt> form;
    explicit Screen(const TPlanRecord& plan)
    {
        state.Open(plan);
        form = std::make_unique<TfrmKorviIt>(state);
        form->show();
        // The constructor returns only once the form reports Opened, waiting up to 10 seconds, so
        // every test starts on a filled screen.
        QTRY_VERIFY_WITH_TIMEOUT(form->Opened(), 10000);
    }
    // Closes only a form the test left open; one already closed by Done, Esc or a No answer is
    // left alone.
    ~Screen()
    {
        if (form->isVisible()) {
            state.CurrentPledge = state.OriginalPledge; // no question on the way out
            state.CurrentStrategy = state.OriginalStrategy;
            form->close();
        }
    }
};

QString T(QLabel* l)
{
    return l->text();
}

// Arms the handler for the strategy dialog before the click that opens it, so the handler picks
// the radio button and confirms as soon as the dialog appears.
void ChooseStrategy(TfrmKorviIt& f, int index)
{
    WhenShown<TfrmKStrategy>([index](TfrmKStrategy* d) {
        // The radio buttons are found by object name, so index 3 picks "RadioGroup1Item3".
        d->RadioGroup1->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(index))->click();
        d->BitBtn1->click();
    });
    f.CDS_Label4Click();
}

// Choice 0 presses BitBtn1, which pledgeCancelKeepsEverything treats as cancel; 1 presses BitBtn2,
// which goes back to the original pledge; 2 types the alternate into Edit2 and presses BitBtn3.
void ChoosePledge(TfrmKorviIt& f, int choice, const QString& alternate = {})
{
    WhenShown<TfrmKPledgeMoney>([choice, alternate](TfrmKPledgeMoney* d) {
        if (choice == 1)
            d->BitBtn2->click();
        else if (choice == 2) {
            d->Edit2->setText(alternate);
            d->BitBtn3->click();
        } else
            d->BitBtn1->click();
    });
    f.CDS_Label7Click();
}

void DialMonths(TfrmKorviIt& f, int months)
{
    // The track bar value is the month count asked for and BitBtn1 accepts it; BitBtn2 is the
    // cancel used in dialADateLongestGivesZeroPledge.
    WhenShown<TfrmKDialADate>([months](TfrmKDialADate* d) {
        d->TrackBar1->setValue(months);
        d->BitBtn1->click();
    });
    f.MPP_Label1Click();
}

fs::path TempFolder(const char* name)
{
    // The process id keeps parallel runs apart: name "data" under pid 4242 gives
    // <temp>/km-plan-data-4242/korvidat/, trailing separator kept.
    return fs::temp_directory_path() / (std::string("km-plan-") + name + "-" + std::to_string(::getpid()))
        / "korvidat/";
}

std::vector<std::string> Lines(const fs::path& p)
{
    // A file that cannot be read gives an empty list, so a comparison fails on its content rather
    // than on a missing value.
    auto l = ReadLineFile(p.string());
    return l ? *l : std::vector<std::string> {};
}

} // namespace

class TestKorviIt : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Dropping the recorder after each test leaves no onCall handler from one test to fire in the
    // next.
    void cleanup() { m_reports.reset(); }
    void panelsAfterOpening();
    void barChartTogglesAndPie();
    void barChartDrawsEveryFigureWhole_data();
    void barChartDrawsEveryFigureWhole();
    void dialADateFindsTheSmallestPledge_data();
    void dialADateFindsTheSmallestPledge();
    void dialADateLongestGivesZeroPledge();
    void dialADateOneMonthInADeferredPlan();
    void dialADateKeepsToAcceptedPledges_data();
    void dialADateKeepsToAcceptedPledges();
    void dialADateTellsOnceThePlanIsShown_data();
    void dialADateTellsOnceThePlanIsShown();
    void strategyChangeCarriesInterestAndBack();
    void pledgeChangeAndBackClosesWithoutQuestion();
    void pledgeCancelKeepsEverything();
    void closingQuestionTexts();
    void yesWritesPledgeAndStrategyBack();
    void reportButtonsWriteFilesAndClearFolder();
    void summaryAfterPledgeAndStrategyChange();
    void writeFailureShowsErrorAndSkipsReport();
    void secondReportWaitsWhileOneIsOpen();
    void linksLookUnavailableWhileAPreviewIsOpen();
    void clicksDuringAScreenPrintoutAreToldWhyTheyWait();
    void printScreenSendsCaptionAndImage();
    void unpaidPlanShowsOnlyWhatIsKnown();
    void minimumPlanCutOffStillPrintsWhatIsKnown();
    void totalsPastTheThirtyTwoBitRange();
    void captionNamesThePlan_data();
    void captionNamesThePlan();
    void opensCentredOnTheScreen();
    void escDuringAReportDoesNothing();

private:
    // Made fresh in init and dropped in cleanup; tests set onCall on it to look at the screen and
    // the data folder at the moment a report is asked for.
    std::unique_ptr<RecordingReports> m_reports;
};

void TestKorviIt::init()
{
    // Every test starts from the same globals: a dollar sign, no plan name, and a data folder
    // under the temp directory for this process.
    Globals().CurrencySymbol = '$';
    Globals().PlanDisplayName.clear();
    Globals().DataFolder = TempFolder("data").string();
    // The old recorder is destroyed before the new one is constructed, not after it.
    m_reports.reset();
    m_reports = std::make_unique<RecordingReports>();
}

void TestKorviIt::panelsAfterOpening()
{
    Screen s(TwoLoans());
    TfrmKorviIt& f = *s.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Debt Repayment Plan"));
    QCOMPARE(T(f.CDS_Title), QStringLiteral("Number of Debts = 2"));
    QCOMPARE(T(f.CDS_StartMonth), QStringLiteral("Nov  2024"));
    QCOMPARE(T(f.CDS_Strategy), QStringLiteral("APR"));
    QCOMPARE(T(f.CDS_PledgeMoney), QStringLiteral("$0"));
    QCOMPARE(T(f.CDS_Plan), QStringLiteral("Immediate"));
    QCOMPARE(T(f.CDS_Balance), QStringLiteral("$1,150"));
    QCOMPARE(T(f.CDS_Payments), QStringLiteral("$160"));

    // Minimum plan: 11 months and $59 of interest, so money paid is 1,150 + 59 = $1,209.
    QCOMPARE(T(f.MP_DebtFreeDate), QStringLiteral("Sep  2025"));
    QCOMPARE(T(f.MP_MonthsRequired), QStringLiteral("11"));
    QCOMPARE(T(f.MP_Yr), QStringLiteral("0"));
    QCOMPARE(T(f.MP_Mo), QStringLiteral("11"));
    QCOMPARE(T(f.MP_InterestPaid), QStringLiteral("$59"));
    QCOMPARE(T(f.MP_MoneyPaid), QStringLiteral("$1,209"));

    // With the $160 budget the accelerated plan takes 8 months and $47 of interest: paid 1,150 +
    // 47 = 1,197, saved 1,209 - 1,197 = $12 and 11 - 8 = 3 months, shown as 0 years 3 months.
    QCOMPARE(T(f.FPP_DebtFreeDate), QStringLiteral("Jun  2025"));
    QCOMPARE(T(f.FPP_MonthsRequired), QStringLiteral("8"));
    QCOMPARE(T(f.FPP_InterestPaid), QStringLiteral("$47"));
    QCOMPARE(T(f.FPP_MoneyPaid), QStringLiteral("$1,197"));
    QCOMPARE(T(f.FPP_MoneySaved), QStringLiteral("$12"));
    QCOMPARE(T(f.FPP_YrSaved), QStringLiteral("0"));
    QCOMPARE(T(f.FPP_MoSaved), QStringLiteral("3"));

    // With no pledge, the zero-pledge month count and the accelerated plan agree at 8.
    QCOMPARE(s.state.ZeroPledgeMonths, 8);
    QCOMPARE(s.state.Engine.AccelMonths, 8);
    QCOMPARE(s.state.MonthlyBudget, 160);
    QCOMPARE(s.state.AlternatePledge, 0);
    // After opening, the three report buttons, Done and the screen printout are all live.
    for (QPushButton* b : { f.btnPayment, f.btnBalance, f.btnSummary, f.btnDone, f.BitBtn1 })
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(f.PaintBox1->isEnabled());
    QCOMPARE(f.MPP_Label1->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(f.CDS_Label7->toolTip(), QStringLiteral("Click here to change Pledge Money"));
}

void TestKorviIt::barChartTogglesAndPie()
{
    Screen s(TwoLoans());
    TfrmKorviIt& f = *s.form;
    QCOMPARE(f.Label1->text(), QStringLiteral("Interest Cost"));
    // The bars open on interest cost: 59 for the minimum plan against 47 for the accelerated one.
    QCOMPARE(f.Chart1->pointCount(), 2);
    QCOMPARE(f.Chart1->pointLabel(0), QStringLiteral("Min Pmt"));
    QCOMPARE(f.Chart1->pointValue(0), 59.0);
    QCOMPARE(f.Chart1->pointLabel(1), QStringLiteral("Korvi"));
    QCOMPARE(f.Chart1->pointValue(1), 47.0);
    QCOMPARE(f.Chart1->pointColor(1), TfrmKorviIt::FppColor());

    // Clicking the label switches the bars to months, 11 against 8, and Chart1Click switches them
    // back.
    QTest::mouseClick(f.Label1, Qt::LeftButton);
    QCOMPARE(f.Label1->text(), QStringLiteral("Length in Months"));
    QCOMPARE(f.Chart1->pointValue(0), 11.0);
    QCOMPARE(f.Chart1->pointValue(1), 8.0);
    f.Chart1Click();
    QCOMPARE(f.Label1->text(), QStringLiteral("Interest Cost"));

    // The pie splits into the principal of 1,150, the savings of 12 and the interest of 47.
    QCOMPARE(f.Chart2->pointCount(), 3);
    QCOMPARE(f.Chart2->pointLabel(0), QStringLiteral("Principal"));
    QCOMPARE(f.Chart2->pointValue(0), 1150.0);
    QCOMPARE(f.Chart2->pointColor(0), QColor(89, 163, 66));
    QCOMPARE(f.Chart2->pointLabel(1), QStringLiteral("Savings"));
    QCOMPARE(f.Chart2->pointValue(1), 12.0);
    QCOMPARE(f.Chart2->pointLabel(2), QStringLiteral("Interest"));
    QCOMPARE(f.Chart2->pointValue(2), 47.0);
    QCOMPARE(f.Chart2->pieRotation(), 88);
}

void TestKorviIt::barChartDrawsEveryFigureWhole_data()
{
    // The interest the two panels show, from one digit to the thirteen of the
    // most a plan can cost: 30 debts paying the largest payment the creditor
    // dialog takes for 12,000 months stay below 7,730,941,129,200.
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<qint64>("korvi");
    // Builds 9, 99, 999 and so on up to thirteen nines, 9,999,999,999,999, which still fits in
    // qint64.
    qint64 nines = 0;
    for (int digits = 1; digits <= 13; ++digits) {
        nines = nines * 10 + 9;
        QTest::addRow("%d digits", digits) << nines << nines;
    }
    QTest::newRow("thirty debts, minimum plan") << qint64(1116107024) << qint64(274908206);
    // The largest total beside a one-dollar bar, the widest spread of heights in the table.
    QTest::newRow("largest beside 1") << qint64(7730941129200) << qint64(1);
}

void TestKorviIt::barChartDrawsEveryFigureWhole()
{
    QFETCH(qint64, minimum);
    QFETCH(qint64, korvi);
    Screen s(TwoLoans());
    TfrmKorviIt& f = *s.form;
    // The figures go into the interest labels as currency text, and ShowBarChart takes the bar
    // values from them, as the pointValue check shows.
    f.MP_InterestPaid->setText(QString::fromStdString(FormatCurrencyInt(minimum, '$')));
    f.FPP_InterestPaid->setText(QString::fromStdString(FormatCurrencyInt(korvi, '$')));
    f.ShowBarChart();
    // Lets pending layout and paint run before BarChartFault inspects the drawn chart; an empty
    // string means no fault.
    QCoreApplication::processEvents();
    QCOMPARE(f.Chart1->pointValue(0), double(minimum));
    const QString fault = km::test::BarChartFault(*f.Chart1);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestKorviIt::dialADateFindsTheSmallestPledge_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("pledge");
    // The months asked and the smallest whole pledge that meets them: fewer months need more, from
    // 11 dollars for 7 months up to 1,001 for one; 8 months needs none, as panelsAfterOpening
    // shows.
    QTest::newRow("1") << 1 << 1001;
    QTest::newRow("2") << 2 << 423;
    QTest::newRow("3") << 3 << 231;
    QTest::newRow("4") << 4 << 135;
    QTest::newRow("5") << 5 << 77;
    QTest::newRow("6") << 6 << 38;
    QTest::newRow("7") << 7 << 11;
}

void TestKorviIt::dialADateFindsTheSmallestPledge()
{
    QFETCH(int, months);
    QFETCH(int, pledge);
    // ScriptedUi captures message boxes instead of showing them, so the test can check that an
    // exact match raises none.
    ScriptedUi ui;
    Screen s(TwoLoans());
    TfrmKorviIt& f = *s.form;
    DialMonths(f, months);
    QCOMPARE(s.state.WorkPlan.PledgeMoney(), double(pledge));
    QCOMPARE(s.state.CurrentPledge, double(pledge));
    QCOMPARE(s.state.AlternatePledge, pledge);
    QCOMPARE(T(f.CDS_PledgeMoney),
        QStringLiteral("$%1").arg(pledge).replace(QStringLiteral("1001"), QStringLiteral("1,001")));
    QCOMPARE(s.state.Engine.AccelMonths, months);
    QCOMPARE(T(f.FPP_MonthsRequired), QString::number(months));
    QVERIFY(f.btnPayment->isEnabled());
    QVERIFY(ui.messages().empty());
    // The pledge found is offered as the alternate next time.
    WhenShown<TfrmKPledgeMoney>([pledge](TfrmKPledgeMoney* d) {
        QCOMPARE(d->Edit2->text(), QString::number(pledge));
        d->BitBtn1->click();
    });
    f.CDS_Label7Click();
}

void TestKorviIt::dialADateLongestGivesZeroPledge()
{
    Screen s(TwoLoans(100));
    TfrmKorviIt& f = *s.form;
    QCOMPARE(T(f.CDS_PledgeMoney), QStringLiteral("$100"));
    // Eight months is what the plan takes without pledge, so the $100 pledge drops to zero.
    DialMonths(f, 8);
    QCOMPARE(s.state.WorkPlan.PledgeMoney(), 0.0);
    QCOMPARE(s.state.CurrentPledge, 0.0);
    QCOMPARE(s.state.AlternatePledge, 0);
    QCOMPARE(T(f.CDS_PledgeMoney), QStringLiteral("$0"));
    QCOMPARE(T(f.FPP_MonthsRequired), QStringLiteral("8"));

    // Cancel leaves everything.
    WhenShown<TfrmKDialADate>([](TfrmKDialADate* d) { d->BitBtn2->click(); });
    f.MPP_Label1Click();
    QCOMPARE(T(f.FPP_MonthsRequired), QStringLiteral("8"));
    QCOMPARE(T(f.CDS_PledgeMoney), QStringLiteral("$0"));
}

void TestKorviIt::dialADateOneMonthInADeferredPlan()
{
    // The first month of a Deferred plan carries no pledge: no pledge gives one
    // month, so the upper bound is offered with a word about it.
    ScriptedUi ui;
    Screen s(TwoLoans(0, 0, 1));
    DialMonths(*s.form, 1);
    QCOMPARE(s.state.WorkPlan.PledgeMoney(), 1001.0);
    QCOMPARE(T(s.form->CDS_PledgeMoney), QStringLiteral("$1,001"));
    // The $1,001 pledge shown pays off in 2 months, not the one month asked.
    QCOMPARE(T(s.form->FPP_MonthsRequired), QStringLiteral("2"));
    QCOMPARE(ui.messages().size(), std::size_t(1));
    QCOMPARE(ui.messages()[0].text,
        QStringLiteral(
            "No whole-dollar pledge money pays off these debts in exactly 1 month. The plan shown takes 2 "
            "months."));
    QVERIFY(s.form->btnPayment->isEnabled());
}

void TestKorviIt::dialADateKeepsToAcceptedPledges_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("apr");
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("payment");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("pledge");
    QTest::addColumn<QString>("message");
    // Documents can hold what the creditor dialog refuses.
    QTest::newRow("first interest beyond a Real6")
        << 1 << 3000.0 << 1e38 << 1e38 << 2 << "$2,147,483,647"
        << "No whole-dollar pledge money pays off these debts in exactly 2 months. The plan shown is not "
           "paid off within %1 months."; // the engine's month bound
    // A zero balance pays off in 0 months at any pledge, so no pledge meets one month and $0 is
    // kept.
    QTest::newRow("nothing owed") << 2 << 10.0 << 0.0 << 45.0 << 1 << "$0"
                                  << "No whole-dollar pledge money pays off these debts in exactly 1 month. "
                                     "The plan shown takes 0 months.";
}

void TestKorviIt::dialADateKeepsToAcceptedPledges()
{
    QFETCH(int, count);
    QFETCH(double, apr);
    QFETCH(double, balance);
    QFETCH(double, payment);
    QFETCH(int, months);
    QFETCH(QString, pledge);
    QFETCH(QString, message);
    ScriptedUi ui;
    TPlan plan;
    plan.CreditorCount = count;
    plan.StartMonth = 1;
    plan.StartYear = 2024;
    for (int i = 1; i <= count; ++i) {
        plan.CreditorNames[i] = "debt";
        plan.CreditorApr[i] = apr;
        plan.CreditorBalance[i] = balance;
        plan.CreditorPayment[i] = payment;
        plan.CreditorMinPayment[i] = payment;
        // A zero balance gives a ratio of 0 instead of being divided by, as the "nothing owed" row
        // needs.
        plan.CreditorPaymentRatio[i] = balance == 0 ? 0 : payment / balance;
    }
    plan.PackPlanRecord();
    Screen s(plan.PlanRecord);
    TfrmKorviIt& f = *s.form;
    DialMonths(f, months);
    QCOMPARE(T(f.CDS_PledgeMoney), pledge);
    // Whatever the search meets, the pledge stays between 0 and kMaxPledgeMoney, and the current
    // and alternate pledges follow it, the alternate as its whole-dollar part.
    QVERIFY(s.state.WorkPlan.PledgeMoney() >= 0);
    QVERIFY(s.state.WorkPlan.PledgeMoney() <= kMaxPledgeMoney);
    QCOMPARE(s.state.CurrentPledge, s.state.WorkPlan.PledgeMoney());
    QCOMPARE(s.state.AlternatePledge, static_cast<int>(s.state.CurrentPledge));
    QCOMPARE(ui.messages().size(), std::size_t(1));
    // Only a message with a placeholder gets MaxPlanMonths, formatted with separators, put in.
    QCOMPARE(ui.messages()[0].text,
        message.contains(QStringLiteral("%1"))
            ? message.arg(QString::fromStdString(FormatThousands(MaxPlanMonths)))
            : message);
    // Done stays live after the message, so the screen can still be left.
    QVERIFY(f.btnDone->isEnabled());
}

void TestKorviIt::dialADateTellsOnceThePlanIsShown_data()
{
    QTest::addColumn<TPlanRecord>("plan");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("pledge");
    QTest::addColumn<int>("shownMonths");
    QTest::addColumn<QString>("message");
    // One dollar of pledge takes this plan from 221 months to 211.
    QTest::newRow("no whole pledge meets the month")
        << OneLoan("loan", 24.99, 20000, 421) << 215 << "$1" << 211
        << "No whole-dollar pledge money pays off these debts "
           "in exactly 215 months. The plan shown takes 211 "
           "months.";
    QTest::newRow("one month of a Deferred plan")
        << TwoLoans(0, 0, 1) << 1 << "$1,001" << 2
        << "No whole-dollar pledge money pays off these debts in exactly 1 month. The plan shown takes 2 "
           "months.";
}

void TestKorviIt::dialADateTellsOnceThePlanIsShown()
{
    QFETCH(TPlanRecord, plan);
    QFETCH(int, months);
    QFETCH(QString, pledge);
    QFETCH(int, shownMonths);
    QFETCH(QString, message);
    ScriptedUi ui;
    Screen s(plan);
    TfrmKorviIt& f = *s.form;
    f.Chart1Click(); // the bars show the months
    // The box names a plan: the pledge and both charts show that plan by then.
    ui.onMessage([&](const ScriptedUi::Asked&) {
        QCOMPARE(T(f.CDS_PledgeMoney), pledge);
        QCOMPARE(T(f.FPP_MonthsRequired), QString::number(shownMonths));
        QCOMPARE(f.Chart1->pointValue(1), double(shownMonths));
        // The pie's interest slice equals the whole-dollar value read back from the interest
        // label.
        QCOMPARE(
            f.Chart2->pointValue(2), static_cast<double>(GetCaptionValueAsInt(FromQ(T(f.FPP_InterestPaid)))));
    });
    DialMonths(f, months);
    QCOMPARE(ui.messages().size(), std::size_t(1));
    QCOMPARE(ui.messages()[0].text, message);
    QCOMPARE(T(f.CDS_PledgeMoney), pledge);
    QCOMPARE(s.state.Engine.AccelMonths, shownMonths);
}

void TestKorviIt::strategyChangeCarriesInterestAndBack()
{
    ScriptedUi ui;
    Screen s(TwoLoans());
    TfrmKorviIt& f = *s.form;
    // On the two-loan plan debt 1 carries all of the minimum plan's interest, a little under 60,
    // and debt 2 none.
    const double interest1 = s.state.Engine.MinPlanDebtInterest[1];
    QVERIFY(interest1 > 58 && interest1 < 60);
    QCOMPARE(s.state.Engine.MinPlanDebtInterest[2], 0.0);

    ChooseStrategy(f, 3); // lowest balance first: debt 2 moves up
    QCOMPARE(s.state.CurrentStrategy, std::uint8_t(3));
    QCOMPARE(s.state.WorkPlan.PayoffStrategy(), std::uint8_t(3));
    QCOMPARE(T(f.CDS_Strategy), QStringLiteral("LowBal"));
    // Lowest balance first puts debt 2 in slot 1, and the per-debt interest moves with it: slot 1
    // now 0 and slot 2 debt 1's figure.
    QCOMPARE(s.state.WorkPlan.CreditorName(1), std::string("debt 2"));
    QCOMPARE(s.state.Engine.MinPlanDebtInterest[1], 0.0);
    QCOMPARE(s.state.Engine.MinPlanDebtInterest[2], interest1);
    QCOMPARE(T(f.MP_InterestPaid), QStringLiteral("$59")); // the minimum plan stays
    QVERIFY(f.btnSummary->isEnabled());

    ChooseStrategy(f, 3); // the strategy in use again: nothing
    QCOMPARE(s.state.WorkPlan.CreditorName(1), std::string("debt 2"));

    ChooseStrategy(f, 2); // custom: the order the main window passed
    QCOMPARE(s.state.WorkPlan.CreditorName(1), std::string("debt 1"));
    QCOMPARE(s.state.Engine.MinPlanDebtInterest[1], interest1);
    QCOMPARE(T(f.CDS_Strategy), QStringLiteral("Custom"));
    // Strategy 0 is APR again, back to the opening 8 months.
    ChooseStrategy(f, 0);
    QCOMPARE(T(f.FPP_MonthsRequired), QStringLiteral("8"));

    // Ending on the original strategy and pledge, Done closes with no question and marks no update
    // of the main screen.
    f.btnDone->click();
    QVERIFY(!f.isVisible());
    QVERIFY(ui.messages().empty());
    QVERIFY(!s.state.UpdateMainScreen);
}

void TestKorviIt::pledgeChangeAndBackClosesWithoutQuestion()
{
    ScriptedUi ui;
    Screen s(TwoLoans(50));
    TfrmKorviIt& f = *s.form;
    // An alternate of 423 pays off in 2 months, matching the 2-month row of the Dial-A-Date table.
    ChoosePledge(f, 2, QStringLiteral("423"));
    QCOMPARE(T(f.CDS_PledgeMoney), QStringLiteral("$423"));
    QCOMPARE(T(f.FPP_MonthsRequired), QStringLiteral("2"));
    // Bar 1 shows the accelerated plan's interest while the bars are on interest cost.
    QCOMPARE(f.Chart1->pointValue(1), 0.0 + s.state.Engine.AccelInterest);
    // Choice 1 returns to the original $50, so the plan is unchanged and Done closes without the
    // question.
    ChoosePledge(f, 1);
    QCOMPARE(T(f.CDS_PledgeMoney), QStringLiteral("$50"));
    QCOMPARE(s.state.CurrentPledge, 50.0);
    QCOMPARE(T(f.MP_MonthsRequired), QStringLiteral("11"));
    QVERIFY(f.btnPayment->isEnabled());
    f.btnDone->click();
    QVERIFY(!f.isVisible());
    QVERIFY(ui.messages().empty());
}

void TestKorviIt::pledgeCancelKeepsEverything()
{
    Screen s(TwoLoans());
    TfrmKorviIt& f = *s.form;
    ChoosePledge(f, 0);
    QCOMPARE(T(f.FPP_MonthsRequired), QStringLiteral("8"));
    QCOMPARE(f.Chart1->pointValue(1), 47.0);
    for (QPushButton* b : { f.btnPayment, f.btnBalance, f.btnSummary, f.btnDone })
        QVERIFY(b->isEnabled());
}

void TestKorviIt::closingQuestionTexts()
{
    // The spaces before the newline are part of the exact text compared.
    const QString ask
        = QStringLiteral("Would you like to update the Main Screen with these new changes?       \n");
    {
        // Each block has its own ScriptedUi and Screen, so answers and messages from one case do
        // not reach the next.
        ScriptedUi ui;
        Screen s(TwoLoans(50));
        ChoosePledge(*s.form, 2, QStringLiteral("1234"));
        // The answer is queued before the click that raises the question.
        ui.answerMessage(mrCancel);
        s.form->btnDone->click();
        QVERIFY(s.form->isVisible()); // Cancel keeps the screen and its results
        // A $1,234 pledge clears the $1,150 owed in one month.
        QCOMPARE(T(s.form->FPP_MonthsRequired), QStringLiteral("1"));
        QCOMPARE(ui.messages().at(0).text,
            QStringLiteral("The following change has been made:\n\nCurrent Pledge Money:  $1,234\n"
                           "Original Pledge Money:  $50\n\n")
                + ask);
        // The question offers Yes, No and Cancel and comes with one default beep.
        QCOMPARE(ui.messages().at(0).buttons, unsigned(mbYes | mbNo | mbCancel));
        QCOMPARE(ui.beeps(), (std::vector<unsigned> { BeepDefault }));
        // No closes the screen without marking the main screen for update.
        ui.answerMessage(mrNo);
        s.form->btnDone->click();
        QVERIFY(!s.form->isVisible());
        QVERIFY(!s.state.UpdateMainScreen);
    }
    {
        ScriptedUi ui;
        Screen s(TwoLoans(0, 0));
        ChooseStrategy(*s.form, 2);
        ui.answerMessage(mrNo);
        // Closing the window raises the same question as Done.
        s.form->close();
        QCOMPARE(ui.messages().at(0).text,
            QStringLiteral("The following change has been made:\n\nCurrent Strategy:  Custom Arrangemen\n"
                           "Original Strategy:  Annual Percentage Rate\n\n")
                + ask);
    }
    {
        ScriptedUi ui;
        // Opens on strategy 4 and then changes both strategy and pledge, so the text takes the
        // plural and lists pledge before strategy.
        Screen s(TwoLoans(0, 4));
        ChooseStrategy(*s.form, 5);
        ChoosePledge(*s.form, 2, QStringLiteral("7"));
        ui.answerMessage(mrNo);
        // Esc raises the same question, and No lets the screen close.
        QTest::keyClick(s.form.get(), Qt::Key_Escape);
        QVERIFY(!s.form->isVisible());
        QCOMPARE(ui.messages().at(0).text,
            QStringLiteral("The following changes have been made:\n\nCurrent Pledge Money:  $7\n"
                           "Original Pledge Money:  $0\n\nCurrent Strategy:  Lowest Payment First\n"
                           "Original Strategy:  Highest Balance First\n\n")
                + ask);
    }
}

void TestKorviIt::yesWritesPledgeAndStrategyBack()
{
    ScriptedUi ui;
    TPlanRecord plan = TwoLoans(25);
    const TPlanRecord before = plan;
    // ShowRepaymentPlan opens the screen itself, so the handler drives it once it is shown and
    // Opened.
    WhenShown<TfrmKorviIt>([&ui](TfrmKorviIt* f) {
        QTRY_VERIFY(f->Opened());
        ChooseStrategy(*f, 3);
        ChoosePledge(*f, 2, QStringLiteral("300"));
        ui.answerMessage(mrYes);
        f->btnDone->click();
    });
    // Yes writes the new pledge of 300 and strategy 3 back into the plan passed in.
    ShowRepaymentPlan(plan);
    QCOMPARE(plan.PledgeMoney(), 300.0);
    QCOMPARE(plan.PayoffStrategy(), std::uint8_t(3));
    // Putting back the old pledge and strategy must give the original record, so nothing else
    // changed.
    TPlanRecord rows = plan;
    rows.SetPledgeMoney(25);
    rows.SetPayoffStrategy(0);
    QVERIFY(rows == before); // the creditor rows keep the order they came in

    // No: the plan stays as it was.
    plan = before;
    WhenShown<TfrmKorviIt>([&ui](TfrmKorviIt* f) {
        QTRY_VERIFY(f->Opened());
        ChoosePledge(*f, 2, QStringLiteral("300"));
        ui.answerMessage(mrNo);
        f->btnDone->click();
    });
    ShowRepaymentPlan(plan);
    QVERIFY(plan == before);
}

void TestKorviIt::reportButtonsWriteFilesAndClearFolder()
{
    Screen s(TwoLoans());
    TfrmKorviIt& f = *s.form;
    const fs::path data = Globals().DataFolder;
    int calls = 0;
    bool balances = false;
    // The handler runs during the report call, while its preview would be open.
    m_reports->onCall([&](const RecordingReports::Call& call) {
        QCOMPARE(call.kind, RecordingReports::Call::PmtBal);
        ++calls;
        // arg 1 marks the balance schedule, the one btnBalance asks for.
        balances = call.arg == 1;
        // While the report runs the screen is busy: report buttons, Done and the chart are
        // disabled, the chart shows a wait cursor, and only the screen printout stays live.
        QVERIFY(f.ReportBusy());
        for (QWidget* w : { static_cast<QWidget*>(f.btnPayment), static_cast<QWidget*>(f.btnBalance),
                 static_cast<QWidget*>(f.btnSummary), static_cast<QWidget*>(f.btnDone), f.PaintBox1 })
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f.BitBtn1->isEnabled());
        QCOMPARE(f.PaintBox1->cursor().shape(), Qt::WaitCursor);
        int files = 0;
        for (const auto& e : fs::directory_iterator(data)) {
            (void)e;
            ++files;
        }
        QCOMPARE(files, 7 + 27);
        QCOMPARE(Lines(data / "novPmt.txt"), (std::vector<std::string> { "100", "60", "***", "***" }));
        QCOMPARE(Lines(data / "info.sum").at(1), std::string("Pledge Money:  $0"));
    });
    QTest::mouseClick(f.btnBalance, Qt::LeftButton);
    QCOMPARE(calls, 1);
    QVERIFY(balances);
    // The folder is removed once the report call returns.
    QVERIFY(!fs::exists(data));
    for (QPushButton* b : { f.btnPayment, f.btnBalance, f.btnSummary, f.btnDone })
        QVERIFY(b->isEnabled());
    QCOMPARE(f.btnBalance->cursor().shape(), Qt::ArrowCursor);
    // Focus returns to the balance button, or to no widget at all when the application has none.
    QVERIFY(f.btnBalance->hasFocus() || !QApplication::focusWidget());

    // The summary writes only the summary files.
    m_reports->onCall([&](const RecordingReports::Call& call) {
        QCOMPARE(call.kind, RecordingReports::Call::Summary);
        ++calls;
        // The summary writes int.sum but no monthly schedule file such as janPmt.txt.
        QVERIFY(fs::exists(data / "int.sum"));
        QVERIFY(!fs::exists(data / "janPmt.txt"));
    });
    f.btnSummary->click();
    QCOMPARE(calls, 2);
    QVERIFY(!fs::exists(data));
}

void TestKorviIt::summaryAfterPledgeAndStrategyChange()
{
    Screen s(TwoLoans());
    TfrmKorviIt& f = *s.form;
    const fs::path data = Globals().DataFolder;
    std::vector<std::string> info, names, interest;
    // The files are read inside the call, since the folder is removed once it returns.
    m_reports->onCall([&](const RecordingReports::Call&) {
        info = Lines(data / "info.sum");
        names = Lines(data / "cname.sum");
        interest = Lines(data / "int.sum");
    });
    f.btnSummary->click();
    QCOMPARE(info.size(), std::size_t(19));
    QCOMPARE(info[1], std::string("Pledge Money:  $0"));
    QCOMPARE(info[11], std::string("$12"));
    QCOMPARE(info[12], std::string("3"));
    QCOMPARE(info[13], std::string(" 3 Mos"));
    QCOMPARE(info[14], std::string("$160"));
    // Kept to show that debt 1's interest line follows it to second place after the strategy
    // change.
    const std::string interest1 = interest.at(0);

    ChoosePledge(f, 2, QStringLiteral("423"));
    ChooseStrategy(f, 3);
    f.btnSummary->click();
    QCOMPARE(info[0], std::string("Payoff Strategy:  Lowest Balance First"));
    QCOMPARE(info[1], std::string("Pledge Money:  $423"));
    QCOMPARE(info[6], std::string("11")); // the minimum plan stays
    QCOMPARE(info[14], std::string("$160")); // the opening budget stays
    QCOMPARE(info[18], std::to_string(s.state.Engine.AccelMonths));
    // Lowest balance first lists debt 2 first, and the interest lines follow the names: 0.00 for
    // debt 2, then debt 1's line from before.
    QCOMPARE(names, (std::vector<std::string> { "debt 2", "debt 1" }));
    QCOMPARE(interest, (std::vector<std::string> { "0.00", interest1 }));
}

void TestKorviIt::writeFailureShowsErrorAndSkipsReport()
{
    ScriptedUi ui;
    Screen s(TwoLoans());
    TfrmKorviIt& f = *s.form;
    // The data folder ends in a separator, so parent_path only drops it: blocker is
    // .../km-plan-data-<pid>/korvidat itself.
    const fs::path blocker = fs::path(Globals().DataFolder).parent_path();
    fs::remove_all(blocker);
    fs::create_directories(blocker.parent_path());
    {
        // A file now sits where the folder was, so the new data folder .../korvidat/korvidat/
        // cannot be created beneath it.
        std::ofstream(blocker) << "a file where the data folder should be";
    }
    Globals().DataFolder = (blocker / "korvidat/").string();
    f.btnPayment->click();
    // The failure stops the report before it is called and gives one error message.
    QVERIFY(m_reports->calls().empty());
    QCOMPARE(ui.messages().size(), std::size_t(1));
    QCOMPARE(ui.messages()[0].type, MsgDlgType::Error);
    // The folder is the cause, not the first file that could not be made in it.
    QVERIFY2(ui.messages()[0].text.startsWith(QStringLiteral("The data folder ")
                 + QString::fromStdString((blocker / "korvidat").string())
                 + QStringLiteral(" cannot be created: ")),
        qPrintable(ui.messages()[0].text));
    // After the failure the screen is as before: buttons live, arrow cursor.
    for (QPushButton* b : { f.btnPayment, f.btnBalance, f.btnSummary, f.btnDone })
        QVERIFY(b->isEnabled());
    QCOMPARE(f.PaintBox1->cursor().shape(), Qt::ArrowCursor);
    // Removes the blocking file so the temp path is free again.
    fs::remove(blocker);
}

void TestKorviIt::secondReportWaitsWhileOneIsOpen()
{
    ScriptedUi ui;
    Screen s(TwoLoans(0));
    TfrmKorviIt& f = *s.form;
    // Only the payment schedule call drives the checks; any other kind returns at once.
    m_reports->onCall([&](const RecordingReports::Call& call) {
        if (call.kind != RecordingReports::Call::PmtBal)
            return;
        // While the preview is open: the links, another report and the close box
        // wait, and a click is told why.
        QVERIFY(!f.CDS_Label7->isEnabled());
        f.btnSummaryClick();
        f.BitBtn1Click();
        f.MPP_Label1Click();
        // A close asked for during the call is held, and the form stays visible until the call
        // ends.
        f.close();
        QVERIFY(f.isVisible());
    });
    f.btnPaymentClick();
    // Only the first report reaches the recorder; the summary, the screen printout and Dial-A-Date
    // each get the refusal message, three in all, and the close gets none.
    QCOMPARE(m_reports->kinds(), std::vector { RecordingReports::Call::PmtBal });
    QCOMPARE(ui.messages().size(), std::size_t(3));
    for (const auto& m : ui.messages()) {
        QCOMPARE(m.text, ReportCall::RefusalText());
        QCOMPARE(m.type, MsgDlgType::Information);
    }
    QVERIFY(f.CDS_Label7->isEnabled());
    // QTRY waits for the held close, which runs after the call returns.
    QTRY_VERIFY(!f.isVisible()); // the close asked for during the call comes after it
}

void TestKorviIt::linksLookUnavailableWhileAPreviewIsOpen()
{
    // The links take no click while a report's preview is open: they must not look live then.
    Screen s(TwoLoans());
    TfrmKorviIt& f = *s.form;
    const std::array<QLabel*, 3> links { f.CDS_Label4, f.CDS_Label7, f.MPP_Label1 };
    std::array<QImage, 3> live;
    for (std::size_t i = 0; i < links.size(); ++i)
        live[i] = links[i]->grab().toImage();
    m_reports->onCall([&](const RecordingReports::Call&) {
        for (std::size_t i = 0; i < links.size(); ++i)
            QVERIFY2(links[i]->grab().toImage() != live[i], qPrintable(links[i]->objectName()));
    });
    f.btnSummary->click();
    QCOMPARE(m_reports->calls().size(), std::size_t(1));
    // After the call each link looks exactly as before.
    for (std::size_t i = 0; i < links.size(); ++i)
        QVERIFY2(links[i]->grab().toImage() == live[i], qPrintable(links[i]->objectName()));
}

void TestKorviIt::clicksDuringAScreenPrintoutAreToldWhyTheyWait()
{
    // A screen printout disables nothing, so its preview leaves the links and
    // report buttons live: a click there must say why nothing happens.
    ScriptedUi ui;
    Screen s(TwoLoans());
    TfrmKorviIt& f = *s.form;
    m_reports->onCall([&](const RecordingReports::Call& call) {
        if (call.kind != RecordingReports::Call::PrintScreen)
            return;
        // Each link and the payment button is live during the printout, and each click gets the
        // refusal, four messages in all.
        for (QWidget* w :
            std::initializer_list<QWidget*> { f.CDS_Label4, f.CDS_Label7, f.MPP_Label1, f.btnPayment }) {
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
            QTest::mouseClick(w, Qt::LeftButton);
        }
    });
    f.BitBtn1->click();
    QCOMPARE(m_reports->kinds(), std::vector { RecordingReports::Call::PrintScreen });
    QCOMPARE(ui.messages().size(), std::size_t(4));
    for (const auto& m : ui.messages())
        QCOMPARE(m.text, ReportCall::RefusalText());
    // The pledge link click changed nothing.
    QCOMPARE(T(f.CDS_PledgeMoney), QStringLiteral("$0"));
}

void TestKorviIt::printScreenSendsCaptionAndImage()
{
    Globals().PlanDisplayName = " budget ";
    Screen s(TwoLoans());
    QString caption;
    QImage image;
    m_reports->onCall([&](const RecordingReports::Call& call) {
        QCOMPARE(call.kind, RecordingReports::Call::PrintScreen);
        caption = call.caption;
        image = call.image;
        QVERIFY(s.form->btnPayment->isEnabled()); // nothing is disabled for a screen printout
    });
    s.form->BitBtn1->click();
    // The name " budget " keeps its surrounding spaces inside the parentheses.
    QCOMPARE(caption, QStringLiteral("Debt Repayment Plan ( budget )"));
    QVERIFY(!image.isNull());
    // The captured image is not empty and is at least 624 by 441.
    QVERIFY(image.width() >= 624 && image.height() >= 441);
}

namespace {
// One loan of 10,000 at 24 % (200 a month of interest) paying `payment`, with
// `pledge`; a document can hold a payment below the interest.
TPlanRecord RunawayLoan(double payment, double pledge)
{
    // Type 0 here, unlike OneLoan's default of 2.
    return OneLoan("stuck", 24, 10000, payment, pledge, 0);
}
} // namespace

void TestKorviIt::unpaidPlanShowsOnlyWhatIsKnown()
{
    // Neither plan ends within the bound of 12,000 months from Jan 2024: the
    // panels say so, with no figure of the cut-off months and no "Never".
    Screen s(RunawayLoan(100, 0));
    TfrmKorviIt& f = *s.form;
    // The bound is 12,000 months, 1,000 years from Jan 2024, so the last month counted falls in
    // 3023 and the date reads "after 3023".
    QCOMPARE(T(f.MP_DebtFreeDate), QStringLiteral("after 3023"));
    // The minimum panel shows "over 12000" and the accelerated one "over 12,000"; both texts are
    // compared as they stand.
    QCOMPARE(T(f.MP_MonthsRequired), QStringLiteral("over 12000"));
    // The years field is left blank rather than counting the cut-off months.
    QCOMPARE(T(f.MP_Yr), QString());
    QCOMPARE(T(f.MP_InterestPaid), QStringLiteral("unknown"));
    QCOMPARE(T(f.MP_MoneyPaid), QStringLiteral("unknown"));
    QCOMPARE(T(f.FPP_DebtFreeDate), QStringLiteral("after 3023"));
    QCOMPARE(T(f.FPP_MonthsRequired), QStringLiteral("over 12,000"));
    for (QLabel* l : { f.FPP_InterestPaid, f.FPP_MoneyPaid, f.FPP_MoneySaved })
        QCOMPARE(T(l), QStringLiteral("unknown"));
    // The tooltip speaks of 1,000 years, the 12,000 months divided by 12.
    QVERIFY(f.FPP_DebtFreeDate->toolTip().contains(QStringLiteral("1,000 years")));
    // With neither plan paying off, no report can be made; only Done stays live.
    for (QPushButton* b : { f.btnPayment, f.btnBalance, f.btnSummary })
        QVERIFY(!b->isEnabled());
    QVERIFY(f.btnDone->isEnabled());

    // No bar and no slice that would read as a figure (or as zero).
    for (int tag : { 1, 0 }) {
        f.Chart1->setTag(tag);
        f.ShowBarChart();
        for (int i = 0; i < 2; ++i)
            QVERIFY(!f.Chart1->pointKnown(i));
        QCOMPARE(f.Chart1->markText(0), tag ? QStringLiteral("unknown") : QStringLiteral("over 12000"));
        QCOMPARE(f.Chart1->markText(1), tag ? QStringLiteral("unknown") : QStringLiteral("over 12,000"));
    }
    // Of the pie, only the principal is known.
    QVERIFY(f.Chart2->pointKnown(0));
    QVERIFY(!f.Chart2->pointKnown(1));
    QVERIFY(!f.Chart2->pointKnown(2));
}

void TestKorviIt::minimumPlanCutOffStillPrintsWhatIsKnown()
{
    // The minimum plan (35 a month against 200 of interest) passes the bound;
    // the accelerated plan, with 200 of pledge money, ends.
    Screen s(RunawayLoan(35, 200));
    TfrmKorviIt& f = *s.form;
    // 35 a month against 200 of interest does not pay off within the bound, but 35 plus the 200
    // pledge clears more than the interest each month.
    QVERIFY(!s.state.Engine.MinPlanPaysOff);
    QVERIFY(s.state.Engine.AccelPaysOff);
    QCOMPARE(T(f.MP_InterestPaid), QStringLiteral("unknown")); // not a bare "$"
    QCOMPARE(T(f.FPP_MonthsRequired), ToQ(FormatThousands(s.state.Engine.AccelMonths)));
    QCOMPARE(T(f.FPP_MoneyPaid), ToQ(FormatCurrencyInt(s.state.Engine.AccelMoneyPaid, '$')));
    // Savings against a plan cut off are not known.
    QCOMPARE(T(f.FPP_MoneySaved), QStringLiteral("unknown"));
    QCOMPARE(T(f.FPP_YrSaved), QString());
    QCOMPARE(T(f.FPP_MoSaved), QString());
    QVERIFY(!f.Chart1->pointKnown(0)); // the chart opens on interest
    QVERIFY(f.Chart1->pointKnown(1));
    QCOMPARE(f.Chart1->pointValue(1), s.state.Engine.AccelInterest);
    QVERIFY(!f.Chart2->pointKnown(1)); // savings
    QVERIFY(f.Chart2->pointKnown(2));

    // The schedules need only the accelerated plan; the summary says what is not known.
    for (QPushButton* b : { f.btnPayment, f.btnBalance, f.btnSummary })
        QVERIFY(b->isEnabled());
    // The schedule reports need only the accelerated plan, so both run and janPmt.txt is written
    // for them.
    const fs::path data = Globals().DataFolder;
    std::vector<std::string> info, interest;
    int schedules = 0;
    m_reports->onCall([&](const RecordingReports::Call& call) {
        if (call.kind == RecordingReports::Call::PmtBal) {
            ++schedules;
            QVERIFY(fs::exists(data / "janPmt.txt"));
        } else if (call.kind == RecordingReports::Call::Summary) {
            info = Lines(data / "info.sum");
            interest = Lines(data / "int.sum");
        }
    });
    f.btnPayment->click();
    f.btnBalance->click();
    QCOMPARE(schedules, 2);
    f.btnSummary->click();
    QCOMPARE(info.size(), std::size_t(19));
    QCOMPARE(info[3], std::string("after 3023"));
    QCOMPARE(info[4], std::string("unknown"));
    QCOMPARE(info[11], std::string("unknown"));
    QCOMPARE(info[13], std::string("unknown"));
    QCOMPARE(info[17], std::string("over 12000"));
    QCOMPARE(info[18], std::to_string(s.state.Engine.AccelMonths));
    // The interest file holds a single "unknown".
    QCOMPARE(interest, (std::vector<std::string> { "unknown" }));
}

void TestKorviIt::totalsPastTheThirtyTwoBitRange()
{
    // 30 cards at the largest balance and 29.99 %, each at the creditor
    // dialog's minimum payable payment: the minimum plan's interest runs to
    // sixteen billion. Panels, charts and info.sum carry the true totals.
    TPlan plan;
    plan.CreditorCount = 30;
    plan.StartMonth = 1;
    plan.StartYear = 2024;
    for (int i = 1; i <= 30; ++i) {
        plan.CreditorNames[i] = "card";
        plan.CreditorApr[i] = 29.99;
        // 30 balances of 21,474,836.47 total 644,245,094.1, shown as $644,245,094.
        plan.CreditorBalance[i] = 21474836.47;
        plan.CreditorPayment[i] = 558167;
        // Payment and minimum differ here: 558,167 a month against a minimum of 15.
        plan.CreditorMinPayment[i] = 15;
        plan.CreditorPaymentRatio[i] = 558167 / 21474836.47;
        plan.CreditorType[i] = 1;
    }
    plan.PackPlanRecord();
    Screen s(plan.PlanRecord);
    TfrmKorviIt& f = *s.form;
    QCOMPARE(T(f.CDS_Balance), QStringLiteral("$644,245,094"));
    QCOMPARE(T(f.MP_InterestPaid), QStringLiteral("$16,100,895,312"));
    // Each total is balance plus interest: 644,245,094 + 16,100,895,312 = 16,745,140,406 and
    // 644,245,094 + 1,565,723,566 = 2,209,968,660; the saving is 16,745,140,406 - 2,209,968,660 =
    // 14,535,171,746, all past 2,147,483,647.
    QCOMPARE(T(f.MP_MoneyPaid), QStringLiteral("$16,745,140,406"));
    QCOMPARE(T(f.FPP_MoneyPaid), QStringLiteral("$2,209,968,660"));
    QCOMPARE(T(f.FPP_InterestPaid), QStringLiteral("$1,565,723,566"));
    QCOMPARE(T(f.FPP_MoneySaved), QStringLiteral("$14,535,171,746"));
    QCOMPARE(f.Chart1->pointValue(0), 16100895312.0);
    QCOMPARE(f.Chart1->pointValue(1), 1565723566.0);
    QCOMPARE(f.Chart2->pointValue(1), 14535171746.0);
    QCoreApplication::processEvents();
    const QString fault = km::test::BarChartFault(*f.Chart1);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Every digit shows: the long totals are drawn smaller, not cut.
    for (QLabel* l : { f.MP_InterestPaid, f.MP_MoneyPaid, f.FPP_MoneyPaid, f.FPP_MoneySaved }) {
        // The long totals sit in KFitLabel, and their text measured at the font shown fits the
        // label's contents width.
        auto* fit = dynamic_cast<KFitLabel*>(l);
        QVERIFY(fit);
        QVERIFY2(QFontMetrics(fit->shownFont()).horizontalAdvance(l->text()) <= l->contentsRect().width(),
            qPrintable(l->objectName()));
    }

    const fs::path data = Globals().DataFolder;
    std::vector<std::string> info;
    m_reports->onCall([&](const RecordingReports::Call& call) {
        if (call.kind == RecordingReports::Call::Summary)
            info = Lines(data / "info.sum");
    });
    f.btnSummary->click();
    QCOMPARE(info.size(), std::size_t(19));
    QCOMPARE(info[4], std::string("$16,100,895,312"));
    QCOMPARE(info[9], std::string("$2,209,968,660"));
    QCOMPARE(info[11], std::string("$14,535,171,746"));
    QCOMPARE(info[15], std::string("16100895312"));
}

void TestKorviIt::captionNamesThePlan_data()
{
    QTest::addColumn<QString>("name"); // as the status bar shows it
    QTest::newRow("ASCII") << QStringLiteral(" budget ");
    // A name beyond ASCII checks that the caption keeps every character.
    QTest::newRow("beyond ASCII") << QStringLiteral(" Haushalt Gr\u00fc\u00dfe \u0141\u00f3d\u017a ");
}

void TestKorviIt::captionNamesThePlan()
{
    QFETCH(QString, name);
    // toStdString converts to UTF-8, so the non-ASCII name reaches the global intact.
    Globals().PlanDisplayName = name.toStdString();
    Screen s(TwoLoans());
    // The name keeps its surrounding spaces inside the parentheses.
    QCOMPARE(s.form->windowTitle(), QStringLiteral("Debt Repayment Plan (") + name + QStringLiteral(")"));
}

void TestKorviIt::opensCentredOnTheScreen()
{
    // A main window in a corner: the screen stands in the middle all the same.
    QWidget main;
    // A main window at the top-left corner, so centring over it would land far from the screen's
    // centre.
    main.setGeometry(0, 0, 200, 150);
    main.show();
    TKorviItState state;
    state.Open(TwoLoans());
    TfrmKorviIt f(state, &main);
    f.show();
    QTRY_VERIFY(f.Opened());
    // The form's centre must be within 2 pixels of the screen's on each axis.
    const QPoint offset = f.geometry().center() - f.screen()->availableGeometry().center();
    QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
        qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    // Closes the form before the state it was built on goes out of scope.
    f.close();
}

void TestKorviIt::escDuringAReportDoesNothing()
{
    // "Go Back" is disabled while the preview is open, so Esc does not press it.
    Screen s(TwoLoans());
    TfrmKorviIt& f = *s.form;
    m_reports->onCall([&](const RecordingReports::Call&) { QTest::keyClick(&f, Qt::Key_Escape); });
    f.btnPaymentClick();
    QCoreApplication::processEvents(); // a close the key may have left pending
    QVERIFY(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape); // enabled again: Esc closes
    QVERIFY(!f.isVisible());
}

KM_GUI_TEST_MAIN(TestKorviIt)
#include "tst_korviit.moc"
