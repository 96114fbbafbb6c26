// The typical road: creditors in the main window, the plan screen from its
// button, a payment schedule with its data files in place during the call,
// the data folder gone afterwards, and the changes taken over on Yes.
#include "common/Globals.h"
#include "common/LineFile.h"
#include "planner/ui/TMainForm.h"
#include "planner/ui/TfrmKPledgeMoney.h"
#include "planner/ui/TfrmKorviIt.h"
#include "platform/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace km;

namespace {

template <typename T> void WhenShown(std::function<void(T*)> fn)
{
    QTimer::singleShot(0, [fn] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d) {
            WhenShown<T>(fn);
            return;
        }
        fn(d);
        if (d->isVisible())
            d->reject();
    });
}

} // namespace

class TestKorviItRoad : public QObject {
    Q_OBJECT
private slots:
    void mainWindowToPaymentScheduleAndBack();
};

void TestKorviItRoad::mainWindowToPaymentScheduleAndBack()
{
    ScriptedUi ui;
    const fs::path data = fs::temp_directory_path() / ("km-road-" + std::to_string(::getpid())) / "korvidat/";
    Globals().DataFolder = data.string();
    Globals().CurrencySymbol = '$';

    TMainForm main;
    TPlan& plan = main.Plan();
    plan.CreditorCount = 2;
    plan.StartMonth = 11;
    plan.StartYear = 2024;
    plan.PayoffStrategy = 0;
    plan.PledgeMoney = 0;
    const char* names[] = { "", "debt 1", "debt 2" };
    const double apr[] = { 0, 12, 0 }, bal[] = { 0, 1000, 150 }, pmt[] = { 0, 100, 60 };
    for (int i = 1; i <= 2; ++i) {
        plan.CreditorNames[i] = names[i];
        plan.CreditorApr[i] = apr[i];
        plan.CreditorBalance[i] = bal[i];
        plan.CreditorPayment[i] = pmt[i];
        plan.CreditorMinPayment[i] = pmt[i];
        plan.CreditorPaymentRatio[i] = pmt[i] / bal[i];
        plan.CreditorType[i] = 2;
    }
    main.ArraysToGrid();
    main.ShowTotals();
    main.ShowPlanHeader();
    main.EnableActions();
    main.show();

    auto* open = main.findChild<QPushButton*>(QStringLiteral("MultipleBtn"));
    QVERIFY(open);
    QVERIFY(open->isEnabled());

    int reports = 0;
    std::vector<std::string> novPmt, info;
    KorviItReports().PmtBal = [&](bool balances) {
        ++reports;
        QVERIFY(!balances);
        novPmt = ReadLineFile((data / "novPmt.txt").string()).value_or(std::vector<std::string> {});
        info = ReadLineFile((data / "info.sum").string()).value_or(std::vector<std::string> {});
    };
    bool sawScreen = false;
    WhenShown<TfrmKorviIt>([&](TfrmKorviIt* f) {
        QTRY_VERIFY(f->Opened());
        sawScreen = true;
        QCOMPARE(f->FPP_MonthsRequired->text(), QStringLiteral("8"));
        QTest::mouseClick(f->btnPayment, Qt::LeftButton);
        QVERIFY(!fs::exists(data));
        WhenShown<TfrmKPledgeMoney>([](TfrmKPledgeMoney* d) {
            d->Edit2->setText(QStringLiteral("423"));
            d->BitBtn3->click();
        });
        f->CDS_Label7Click();
        ui.answerMessage(mrYes);
        f->btnDone->click();
    });
    open->click();

    QVERIFY(sawScreen);
    QCOMPARE(reports, 1);
    QCOMPARE(novPmt, (std::vector<std::string> { "100", "60", "***", "***" }));
    QCOMPARE(info.size(), std::size_t(19));
    QCOMPARE(info.at(0), std::string("Payoff Strategy:  Annual Percentage Rate"));
    QVERIFY(!fs::exists(data));
    // The main window took the pledge over.
    QCOMPARE(main.Plan().PledgeMoney, 423.0);
    QCOMPARE(main.findChild<QPushButton*>(QStringLiteral("btnPledgeMoney"))->text(), QStringLiteral("$423"));
    fs::remove_all(data.parent_path());
}

QTEST_MAIN(TestKorviItRoad)
#include "tst_korviit_road.moc"
