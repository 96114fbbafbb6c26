// The typical road: creditors in the main window, the plan screen from its
// button, a payment schedule with its data files in place during the call,
// the data folder gone afterwards, and the changes taken over on Yes.
#include "GuiTestMain.h"
#include "MainFormFixture.h"
#include "ModalHelpers.h"
#include "common/Globals.h"
#include "common/LineFile.h"
#include "planner/ui/TCreditorInfo.h"
#include "planner/ui/TMainForm.h"
#include "planner/ui/TfrmKPledgeMoney.h"
#include "planner/ui/TfrmKorviIt.h"
#include "tests/support/RecordingReports.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace km;

using kmtest::WhenShown;

namespace {

} // namespace

// A QtTest case class whose private slots run as test functions;
// reportPreviewReadsTheDataFiles_data feeds reportPreviewReadsTheDataFiles one row at a time.
class TestKorviItRoad : public QObject {
    Q_OBJECT
private slots:
    void mainWindowToPaymentScheduleAndBack();
    void reportPreviewReadsTheDataFiles_data();
    void reportPreviewReadsTheDataFiles();
};

// Every window here is modal, so each WhenShown handler is registered before the click that opens
// its window. That click returns only after the handler has closed the window, so the checks after
// it see the final state.
void TestKorviItRoad::mainWindowToPaymentScheduleAndBack()
{
    kmtest::MainFormFixture fx;
    TMainForm& main = *fx.form;
    // Taken before anything runs, so every later existence check looks at the same folder.
    const fs::path data = Globals().DataFolder;
    main.show();

    // Two loans typed into the creditor dialog.
    auto add = [&](const QString& name, const QString& apr, const QString& balance, const QString& payment) {
        // Fetched before the click, so the handler can check that the dialog shown is the very
        // instance the main window hands out.
        TCreditorInfo* dlg = main.CreditorInfo();
        WhenShown<TCreditorInfo>([=](TCreditorInfo* d) {
            QCOMPARE(d, dlg);
            QVERIFY(kmtest::WaitActive(d));
            // The text goes to whichever widget holds the focus after the label click, so each
            // label click must put the focus on its own field.
            for (auto [label, text] : { std::pair { d->LabelName, name }, std::pair { d->LabelApr, apr },
                     std::pair { d->LabelBal, balance }, std::pair { d->LabelPmt, payment } }) {
                QTest::mouseClick(label, Qt::LeftButton);
                QTest::keyClicks(QApplication::focusWidget(), text);
            }
            QTest::mouseClick(d->RadioLoan, Qt::LeftButton);
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(fx.child<QPushButton>("btnAdd"), Qt::LeftButton);
    };
    add(QStringLiteral("debt 1"), QStringLiteral("12"), QStringLiteral("1000"), QStringLiteral("100"));
    add(QStringLiteral("debt 2"), QStringLiteral("0"), QStringLiteral("150"), QStringLiteral("60"));
    // Both dialogs were confirmed with OK, so the plan holds two creditors and the plan button
    // below can be enabled.
    QCOMPARE(main.Plan().CreditorCount, 2);

    auto* open = fx.child<QPushButton>("MultipleBtn");
    QVERIFY(open->isEnabled());

    int reports = 0;
    std::vector<std::string> janBal, info;
    RecordingReports library;
    // The callback runs during the report call, the only time the data files exist, so their
    // contents are copied out here.
    library.onCall([&](const RecordingReports::Call& call) {
        ++reports;
        QCOMPARE(call.kind, RecordingReports::Call::PmtBal);
        QCOMPARE(call.arg, 0);
        // value_or turns a missing file into an empty list. That list then fails the size checks
        // after the screen closes, instead of throwing here.
        janBal = ReadLineFile((data / "janBal.txt").string()).value_or(std::vector<std::string> {});
        info = ReadLineFile((data / "info.sum").string()).value_or(std::vector<std::string> {});
    });
    bool sawScreen = false;
    WhenShown<TfrmKorviIt>([&](TfrmKorviIt* f) {
        QTRY_VERIFY(f->Opened());
        sawScreen = true;
        // These figures follow from the two loans entered above.
        QCOMPARE(f->FPP_MonthsRequired->text(), QStringLiteral("8"));
        QCOMPARE(f->FPP_MoneySaved->text(), QStringLiteral("$12"));
        QTest::mouseClick(f->btnPayment, Qt::LeftButton);
        // The click returns after the report call, and by then the data folder is gone again.
        QVERIFY(!fs::exists(data));
        WhenShown<TfrmKPledgeMoney>([](TfrmKPledgeMoney* d) {
            d->Edit2->setText(QStringLiteral("423"));
            d->BitBtn3->click();
        });
        // Opens the pledge dialog whose handler was registered just before; that handler sets 423
        // and confirms.
        f->CDS_Label7Click();
        // Queued before the Done click, because the closing question is asked during that click.
        fx.ui.answerMessage(mrYes);
        f->btnDone->click();
    });
    QTest::mouseClick(open, Qt::LeftButton);

    QVERIFY(sawScreen);
    QCOMPARE(reports, 1);
    QCOMPARE(info.size(), std::size_t(19));
    // The report ran before the pledge changed, so the summary still shows $0 while the plan ends
    // with 423.
    QCOMPARE(info.at(1), std::string("Pledge Money:  $0"));
    QCOMPARE(janBal.size(), std::size_t(4)); // two rows in each of two years
    QVERIFY(!fs::exists(data));
    // The main window took the pledge over.
    QCOMPARE(main.Plan().PledgeMoney, 423.0);
    QCOMPARE(fx.child<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$423"));
    QVERIFY(main.Plan().PlanModified);
}

// files is the number of folder entries expected while the preview shows; the summary leaves fewer
// than the two other reports.
void TestKorviItRoad::reportPreviewReadsTheDataFiles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("files");
    QTest::newRow("payment schedule") << QStringLiteral("btnPayment") << 7 + 27;
    QTest::newRow("balance report") << QStringLiteral("btnBalance") << 7 + 27;
    QTest::newRow("payoff summary") << QStringLiteral("btnSummary") << 7;
}

void TestKorviItRoad::reportPreviewReadsTheDataFiles()
{
    QFETCH(QString, button);
    QFETCH(int, files);
    kmtest::MainFormFixture fx;
    fx.setCreditors({ { "debt 1", 12, 1000, 100, 100, 2 }, { "debt 2", 0, 150, 60, 60, 2 } });
    TMainForm& main = *fx.form;
    // The shared library names its data folder from the running program itself.
    Globals().DataFolder
        = (QCoreApplication::applicationDirPath() + QStringLiteral("/korvidat/")).toStdString();
    const fs::path data = Globals().DataFolder;
    // Runs only once DataFolder points at the program's own folder.
    ClearDataFolder();
    main.show();

    // The library's own preview: the data files stay while it shows its pages.
    int filesDuringPreview = 0;
    QString pages;
    QTimer poll;
    int ticks = 0;
    // Fires from inside the nested event loops of the modal screen and of the preview, and stops
    // once it has handled a finished preview.
    connect(&poll, &QTimer::timeout, this, [&] {
        // At 10 ms a tick, 3000 ticks allow about 30 seconds before giving up.
        if (++ticks > 3000) { // a box of the library's own would block the test: close everything
            poll.stop();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() != QStringLiteral("frmKorviIt")
                    && w->objectName() != QStringLiteral("MainForm"))
                    w->close();
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Only a visible preview whose title ends in FINISHED counts, so the folder is counted
            // once the title reports the preview done.
            if (w->objectName() != QStringLiteral("frmPreview") || !w->isVisible()
                || !w->windowTitle().endsWith(QStringLiteral("FINISHED")))
                continue;
            poll.stop();
            std::error_code ec;
            // The error_code overload keeps a missing folder from throwing: the loop then counts
            // nothing and the count stays 0.
            for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec))
                ++filesDuringPreview;
            // Read before close, because the window goes with it; the text must be at least 1, as
            // checked at the end.
            pages = w->findChild<QLabel*>(QStringLiteral("PanelMaxPg"))->text();
            w->close();
            return;
        }
    });
    bool returned = false;
    WhenShown<TfrmKorviIt>([&](TfrmKorviIt* f) {
        QTRY_VERIFY(f->Opened());
        // Started only now, so its ticks fall while the screen is up; the click below blocks while
        // the preview runs.
        poll.start(10);
        auto* b = f->findChild<QPushButton*>(button);
        QTest::mouseClick(b, Qt::LeftButton);
        // Reached only after the preview has been closed and the button click has returned.
        returned = true;
        QVERIFY(b->isEnabled());
        f->btnDone->click();
    });
    QTest::mouseClick(fx.child<QPushButton>("MultipleBtn"), Qt::LeftButton);
    QVERIFY(returned);
    QCOMPARE(filesDuringPreview, files);
    QVERIFY2(pages.toInt() >= 1, qPrintable(pages));
    QVERIFY(!fs::exists(data));
}

KM_GUI_TEST_MAIN(TestKorviItRoad)
#include "tst_korviit_road.moc"
