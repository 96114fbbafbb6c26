// From the main window's "Financial Analysis" button to the analysis report
// and back: the debt chosen in the table, its figures, the report file the
// library reads, and the data folder gone afterwards.
#include "GuiTestMain.h"
#include "MainFormFixture.h"

#include "common/LineFile.h"
#include "planner/ui/TWhatif.h"
#include "tests/support/RecordingReports.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>

using namespace kmtest;
namespace fs = std::filesystem;

class TestWhatifRoad : public QObject {
    Q_OBJECT
private slots:
    void mainWindowToAnalysisReportAndBack();
};

void TestWhatifRoad::mainWindowToAnalysisReportAndBack()
{
    MainFormFixture f;
    f.form->show();
    f.setCreditors({ { "Bed & Bath", 12, 1200, 60, 35 }, { "Visa", 18, 3000, 90, 35 } });
    f.form->SetRow(1); // the analysis shows the slot of this row after the sort by APR
    const fs::path data = km::Globals().DataFolder;

    std::vector<std::string> file;
    km::RecordingReports library;
    library.onCall([&](const km::RecordingReports::Call&) {
        file = km::ReadLineFile((data / "analysis.sum").string()).value_or(std::vector<std::string> {});
    });

    bool seen = false;
    std::function<void()> poll = [&] {
        auto* w = qobject_cast<km::TWhatif*>(QApplication::activeModalWidget());
        if (!w || w->findChild<QLabel*>(QStringLiteral("PanelConstPlusPayments"))->text().isEmpty()) {
            QTimer::singleShot(10, poll);
            return;
        }
        seen = true;
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnBack")), Qt::LeftButton);
    };
    QTimer::singleShot(0, poll);
    QTest::mouseClick(f.child<QPushButton>("IndividualBtn"), Qt::LeftButton);

    QVERIFY(seen);
    // Sorted by APR, Visa moved up: slot 2 now holds Bed & Bath.
    QCOMPARE(file.size(), std::size_t(30));
    QCOMPARE(file[0], std::string("Debt Number 2 of 2"));
    QCOMPARE(file[1], std::string("Bed & Bath"));
    QCOMPARE(file[8], std::string("36"));
    QCOMPARE(file[17], std::string("0yr 5mo"));
    QCOMPARE(file[29], std::string("1yr 3mo"));
    QVERIFY(!fs::exists(data));
    QVERIFY(!f.form->Plan().PlanModified);
    QCOMPARE(library.kinds(), std::vector { km::RecordingReports::Call::DebtAnalysis });
}

KM_GUI_TEST_MAIN(TestWhatifRoad)
#include "tst_whatif_road.moc"
