// The seam to the report library: one report call at a time, refused with the
// same message from every window, and exports that never let an exception out.
#include "GuiTestMain.h"
#include "MainFormFixture.h"
#include "common/ProgramFolder.h"
#include "platform/reportlibrary/korvirps.h"
#include "tests/support/RecordingReports.h"
#include "tests/support/ScriptedUi.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace km;

// Nothing thrown inside the library may cross its boundary.
static_assert(noexcept(PmtBalReport(false)));
static_assert(noexcept(SummaryReport()));
static_assert(noexcept(DebtAnalysisReport()));
static_assert(noexcept(CalcManagerReport(1)));
static_assert(noexcept(PrintMvnWorkSheet()));
static_assert(noexcept(PrintScreenReport(QString(), QImage())));

class TestReportCalls : public QObject {
    Q_OBJECT
private slots:
    void secondCallIsRefusedUntilTheFirstEnds();
    void worksheetWhileAReportIsOpenIsRefused();
    void exportTellsAFailureAndReturns();
};

void TestReportCalls::secondCallIsRefusedUntilTheFirstEnds()
{
    ScriptedUi ui;
    RecordingReports library;
    {
        ReportCall first;
        QVERIFY(bool(first));
        QVERIFY(ReportCall::InProgress());
        ReportCall second;
        QVERIFY(!second);
        QCOMPARE(ui.messages().size(), std::size_t(1));
        QCOMPARE(ui.messages()[0].text,
            QStringLiteral("A report preview is already open. Close it before starting another report."));
        QCOMPARE(ui.messages()[0].type, MsgDlgType::Information);
        QCOMPARE(ui.messages()[0].buttons, unsigned(mbOK));
    }
    // The refused call did not end the first one's hold; its end did.
    QVERIFY(!ReportCall::InProgress());
    ReportCall third;
    QVERIFY(bool(third));
    third->SummaryReport();
    QCOMPARE(library.kinds(), std::vector { RecordingReports::Call::Summary });
    QCOMPARE(ui.messages().size(), std::size_t(1));
}

void TestReportCalls::worksheetWhileAReportIsOpenIsRefused()
{
    kmtest::MainFormFixture fx;
    fx.form->show();
    RecordingReports library;
    QAction* worksheet = fx.action("PrintWorksheet1");
    // The main window stays live beside the worksheet's preview.
    library.onCall([&](const RecordingReports::Call&) {
        if (library.calls().size() == 1)
            worksheet->trigger();
    });
    worksheet->trigger();
    QCOMPARE(library.kinds(), std::vector { RecordingReports::Call::WorkSheet });
    QCOMPARE(fx.ui.messages().size(), std::size_t(1));
    QCOMPARE(fx.ui.messages()[0].text, ReportCall::RefusalText());
    // Once that preview has closed, the worksheet prints again.
    library.onCall({});
    worksheet->trigger();
    QCOMPARE(library.calls().size(), std::size_t(2));
}

void TestReportCalls::exportTellsAFailureAndReturns()
{
    QTemporaryDir dir;
    SetProgramFolderForTesting((dir.path() + QStringLiteral("/")).toStdString());
    ScriptedUi ui;
    // The summary's missing column file is told through a box that fails.
    bool thrown = false;
    ui.onMessage([&](const ScriptedUi::Asked&) {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("display lost");
        }
    });
    SummaryReport();
    SetProgramFolderForTesting({});
    QVERIFY(thrown);
    QCOMPARE(ui.messages().size(), std::size_t(2));
    QCOMPARE(ui.messages()[1].type, MsgDlgType::Error);
    QVERIFY2(
        ui.messages()[1].text.contains(QStringLiteral("display lost")), qPrintable(ui.messages()[1].text));
}

KM_GUI_TEST_MAIN(TestReportCalls)
#include "tst_reportcalls.moc"
