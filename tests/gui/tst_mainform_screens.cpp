// What the main window hands to the calculators and the two screens, and what
// it takes back from the plan screen.
#include "GuiTestMain.h"
#include "MainFormFixture.h"

#include "planner/ui/TWhatif.h"
#include "planner/ui/TfrmKorviIt.h"
#include "platform/ChartAdapter.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

using namespace kmtest;

namespace {
// Runs inspect on the modal window that the action brings up once ready(w)
// holds, then closes it: as the user does (close, with its questions; a
// window still busy closes itself when done) or straight away.
template <typename W>
bool WithModal(
    const std::function<void()>& action, const std::function<void(W&)>& inspect, bool asUser = false,
    const std::function<bool(W&)>& ready = [](W&) { return true; })
{
    bool seen = false;
    std::function<void()> poll = [&] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w || !ready(*w)) {
            QTimer::singleShot(10, poll);
            return;
        }
        seen = true;
        inspect(*w);
        if (!asUser)
            w->done(QDialog::Rejected);
        else
            w->close();
    };
    QTimer::singleShot(0, poll);
    action();
    return seen;
}

// The plan screen is ready once both plans are in its bar chart (it may still
// be finishing; a close then waits for it).
bool PlanScreenReady(km::TfrmKorviIt& w)
{
    auto* chart = w.findChild<km::KChart*>(QStringLiteral("Chart1"));
    return chart && chart->pointCount() == 2;
}
} // namespace

class TestMainFormScreens : public QObject {
    Q_OBJECT
private slots:
    void calculatorKinds_data();
    void calculatorKinds();
    void analysisGetsSelectedSlot();
    void planScreenTakeBack();
    void planScreenWithoutChanges();
};

void TestMainFormScreens::calculatorKinds_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::newRow("1") << "menuLoanPayment"
                       << " Calculate a Loan Payment ";
    QTest::newRow("2") << "menuLoanPriceRange"
                       << " Price Range You Can Afford ";
    QTest::newRow("3") << "menuCalculateRemainingBalance"
                       << " Remaining Balance on a Loan ";
    QTest::newRow("4") << "menuFVLumpSum"
                       << " Future Value of a Lump Sum ";
    QTest::newRow("5") << "menuFVRegularDeposits"
                       << " Future Value of Regular Deposits ";
    QTest::newRow("6") << "menuLumpSumForFV"
                       << " Lump Sum Required for FV ";
    QTest::newRow("7") << "menuRegularDepositsForFV"
                       << " Regular Deposits Required for FV ";
}

void TestMainFormScreens::calculatorKinds()
{
    QFETCH(QString, item);
    QFETCH(QString, title);
    MainFormFixture f;
    f.form->show();
    QString shown;
    QVERIFY(WithModal<QDialog>([&] { f.action(item.toLatin1().constData())->trigger(); },
        [&](QDialog& d) { shown = d.windowTitle(); }));
    QCOMPARE(shown, title);
    QVERIFY(!f.form->Plan().PlanModified);
}

void TestMainFormScreens::analysisGetsSelectedSlot()
{
    MainFormFixture f;
    f.form->show();
    f.setCreditors({ { "Low", 5, 100, 10, 10 }, { "High", 20, 900, 30, 30 } });
    f.form->SetRow(1);
    int index = 0;
    QVERIFY(WithModal<km::TWhatif>([&] { f.child<QPushButton>("IndividualBtn")->click(); },
        [&](km::TWhatif& w) { index = w.analysisIndex(); }));
    // The slot of the row chosen before the table was sorted by APR.
    QCOMPARE(index, 2);
    QCOMPARE(f.names(), (QStringList { "High", "Low" }));
    QVERIFY(!f.form->Plan().PlanModified);
}

void TestMainFormScreens::planScreenTakeBack()
{
    MainFormFixture f;
    f.form->show();
    f.setCreditors({ { "Mid", 10, 500, 20, 20 }, { "Low", 5, 100, 10, 10 }, { "High", 20, 900, 30, 30 } });
    f.form->Plan().PledgeMoney = 50;
    f.ui.answerMessage(km::mrYes);
    QVERIFY(WithModal<km::TfrmKorviIt>([&] { f.child<QPushButton>("MultipleBtn")->click(); },
        [&](km::TfrmKorviIt& w) {
            // As the screen's dialogs leave them; the closing
            // question is answered Yes.
            w.State().CurrentPledge = 300;
            w.State().CurrentStrategy = 3;
        },
        true, PlanScreenReady));
    QCOMPARE(f.ui.messages().size(), size_t(1)); // the screen's closing question
    QCOMPARE(f.form->Plan().PledgeMoney, 300.0);
    QCOMPARE(f.child<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$300"));
    QCOMPARE(int(f.form->Plan().PayoffStrategy), 3);
    QCOMPARE(f.child<QComboBox>("cboxStrategy")->currentIndex(), 3);
    QCOMPARE(f.child<QComboBox>("cboxStrategy")->toolTip(),
        QStringLiteral("Entries sorted from lowest to highest balance"));
    QCOMPARE(f.names(), (QStringList { "Low", "Mid", "High" }));
    QVERIFY(f.form->Plan().PlanModified);
}

void TestMainFormScreens::planScreenWithoutChanges()
{
    MainFormFixture f;
    f.form->show();
    f.setCreditors({ { "Mid", 10, 500, 20, 20 }, { "Low", 5, 100, 10, 10 } });
    f.form->Plan().PledgeMoney = 50;
    f.form->ShowPlanHeader();
    std::uint8_t handedStrategy = 99;
    QVERIFY(WithModal<km::TfrmKorviIt>([&] { f.child<QPushButton>("MultipleBtn")->click(); },
        [&](km::TfrmKorviIt& w) { handedStrategy = w.State().CurrentStrategy; }, true, PlanScreenReady));
    QVERIFY(f.ui.messages().empty()); // nothing changed: no closing question
    QCOMPARE(int(handedStrategy), 0);
    QCOMPARE(f.names(), (QStringList { "Mid", "Low" })); // sorted by APR for the hand-over
    QVERIFY(!f.form->Plan().PlanModified);
    QCOMPARE(f.child<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$50"));
}

KM_GUI_TEST_MAIN(TestMainFormScreens)
#include "tst_mainform_screens.moc"
