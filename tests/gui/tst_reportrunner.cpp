// The steps every report button shares: what a failed write leaves behind and
// tells, a close asked for while the call is open, and a call refused while
// another is in progress, on a bare window.
#include "GuiTestMain.h"
#include "common/DataFiles.h"
#include "common/DataFolder.h"
#include "common/Globals.h"
#include "common/LineFile.h"
#include "common/ProgramFolder.h"
#include "platform/reportlibrary/ReportLibrary.h"
#include "platform/reportlibrary/ReportRunner.h"
#include "tests/support/RecordingReports.h"
#include "tests/support/ScriptedUi.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <fstream>

using namespace km;

// Registered as a metatype so closeDuringTheCall_data can use HeldClose as a QTest column type.
Q_DECLARE_METATYPE(km::ReportRunner::HeldClose)

namespace {

// A window with one report button's worth of controls.
class ReportWindow : public QWidget {
public:
    // The runner is given the window and the held-close mode under test; button is a child widget,
    // so the window deletes it.
    explicit ReportWindow(ReportRunner::HeldClose held)
        : runner(this, held)
        , button(new QWidget(this))
    {
    }
    ReportRunner runner;
    QWidget* button;
    // Count how many times the runner called the disable and enable steps; the tests expect one of
    // each per run that is not refused.
    int disabled = 0, enabled = 0;

    // Each step only records or delegates: the button takes the wait cursor, disable and enable
    // bump the counters, writeFiles is the caller's function, and the call asks the library for
    // the summary report.
    DataReportSteps Steps(std::function<bool(std::string*)> write)
    {
        DataReportSteps s;
        s.waitCursors = { button };
        s.disable = [this] { ++disabled; };
        s.writeFiles = std::move(write);
        s.call = [](ReportLibrary& library) { library.SummaryReport(); };
        s.enable = [this] { ++enabled; };
        return s;
    }

protected:
    // A close is passed to QWidget only when the runner declines to hold it, so during a report
    // call the window can stay visible.
    void closeEvent(QCloseEvent* e) override
    {
        if (!runner.HoldClose(e))
            QWidget::closeEvent(e);
    }
};

// The write's own result is ignored, so this fails only when PrepareDataFolder does.
bool WriteOneFile(std::string* error)
{
    if (!PrepareDataFolder(Globals().DataFolder, error))
        return false;
    std::ofstream(Globals().DataFolder + "info.sum") << "x";
    return true;
}

// Lets tests see whether the runner removed the data folder or left it.
bool FolderExists()
{
    return QFileInfo::exists(QString::fromStdString(Globals().DataFolder));
}

} // namespace

class TestReportRunner : public QObject {
    Q_OBJECT
private slots:
    void init();
    void failedWrite_data();
    void failedWrite();
    void failedWriteNamesThePathAsTheFolderIsNamed_data();
    void failedWriteNamesThePathAsTheFolderIsNamed();
    void closeDuringTheCall_data();
    void closeDuringTheCall();
    void refusedCallTouchesNothing();

private:
    // Lives as long as the test object, so each test's korvidat folder sits under the same
    // temporary path.
    QTemporaryDir m_dir;
};

// Runs before each test, so every test starts from an emptied data folder rather than one an
// earlier test left.
void TestReportRunner::init()
{
    Globals().DataFolder = (m_dir.path() + QStringLiteral("/korvidat/")).toStdString();
    ClearDataFolder();
}

void TestReportRunner::failedWrite_data()
{
    QTest::addColumn<bool>("keepFolder");
    QTest::newRow("folder cleared") << false;
    QTest::newRow("folder kept") << true;
}

void TestReportRunner::failedWrite()
{
    QFETCH(bool, keepFolder);
    ScriptedUi ui;
    RecordingReports library;
    ReportWindow w(ReportRunner::HeldClose::Now);
    w.show();
    DataReportSteps steps = w.Steps([](std::string* error) {
        // Half the files are in place when the disk fills up.
        WriteOneFile(error);
        *error = "The disk is full.";
        return false;
    });
    // Decides whether the half-written folder survives the failure; the check follows further
    // down.
    steps.keepFolderAfterFailedWrite = keepFolder;
    w.runner.RunDataReport(steps);

    // After a failed write the library is never called, and exactly one error message carries the
    // write's own text.
    QVERIFY(library.calls().empty());
    QCOMPARE(ui.messages().size(), std::size_t(1));
    QCOMPARE(ui.messages()[0].text, QStringLiteral("The disk is full."));
    QCOMPARE(ui.messages()[0].type, MsgDlgType::Error);
    QCOMPARE(FolderExists(), keepFolder);
    // The window is given back all the same.
    QCOMPARE(w.disabled, 1);
    QCOMPARE(w.enabled, 1);
    // The wait cursor set on the button must be gone again.
    QVERIFY(!w.button->testAttribute(Qt::WA_SetCursor));
    QVERIFY(!w.runner.Busy());
    // Neither the runner nor the shared call guard may stay busy, or the next report would be
    // refused.
    QVERIFY(!ReportCall::InProgress());
}

void TestReportRunner::failedWriteNamesThePathAsTheFolderIsNamed_data()
{
    // What stands in the way, under a program folder named beyond ASCII.
    QTest::addColumn<QString>("inTheWay");
    QTest::addColumn<QString>("message"); // %1 the program folder, %2 the system's reason
    // A plain file named korvidat blocks creating the folder; in the second row info.sum is a
    // folder, so writing the file fails instead.
    QTest::newRow("a file where the data folder goes") << "korvidat"
                                                       << "The data folder %1korvidat cannot be created: %2";
    QTest::newRow("a folder where a data file goes") << "korvidat/info.sum/"
                                                     << "Cannot write file %1korvidat/info.sum: %2";
}

void TestReportRunner::failedWriteNamesThePathAsTheFolderIsNamed()
{
    QFETCH(QString, inTheWay);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // A non-ASCII folder name checks that the message shows the path decoded back from its encoded
    // bytes.
    const QString program = dir.path() + QStringLiteral("/J\u00fcrgen/");
    if (inTheWay.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir().mkpath(program + inTheWay));
    } else {
        QVERIFY(QDir().mkpath(program));
        QFile file(program + inTheWay);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The data folder as the program names it at start-up.
    SetProgramFolderForTesting(QFile::encodeName(program).toStdString());
    Globals().DataFolder = ProgramFolder() + datafiles::kDataFolderName;
    SetProgramFolderForTesting({});

    ScriptedUi ui;
    RecordingReports library;
    ReportWindow w(ReportRunner::HeldClose::Now);
    w.show();
    w.runner.RunDataReport(w.Steps([](std::string* error) {
        const std::string& folder = Globals().DataFolder;
        // The && stops at the first failure, so in the first row WriteLineFile never runs.
        return PrepareDataFolder(folder, error) && WriteLineFile(folder + "info.sum", { "x" }, error);
    }));

    QVERIFY(library.calls().empty());
    QCOMPARE(ui.messages().size(), std::size_t(1));
    // Example: row one expects "The data folder <tmp>/Jürgen/korvidat cannot be created: "
    // followed by the local text of strerror(EEXIST).
    QCOMPARE(ui.messages()[0].text, message.arg(program, QString::fromLocal8Bit(std::strerror(EEXIST))));
}

void TestReportRunner::closeDuringTheCall_data()
{
    QTest::addColumn<ReportRunner::HeldClose>("held");
    QTest::addColumn<bool>("openWhenTheCallReturns");
    QTest::addColumn<bool>("openAfterTheEventLoop");
    // With Now the held close happens before RunDataReport returns; Queued waits for the event
    // loop; Dropped never closes.
    QTest::newRow("now") << ReportRunner::HeldClose::Now << false << false;
    QTest::newRow("queued") << ReportRunner::HeldClose::Queued << true << false;
    QTest::newRow("dropped") << ReportRunner::HeldClose::Dropped << true << true;
}

void TestReportRunner::closeDuringTheCall()
{
    QFETCH(ReportRunner::HeldClose, held);
    QFETCH(bool, openWhenTheCallReturns);
    QFETCH(bool, openAfterTheEventLoop);
    ScriptedUi ui;
    RecordingReports library;
    ReportWindow w(held);
    w.show();
    bool fileDuringCall = false, openDuringCall = false;
    // The recording library runs this during the report call, which is where the close is asked
    // for; it notes whether the window stayed open and whether info.sum was already written.
    library.onCall([&](const RecordingReports::Call&) {
        w.close();
        openDuringCall = w.isVisible();
        fileDuringCall = QFileInfo::exists(QString::fromStdString(Globals().DataFolder + "info.sum"));
    });
    w.runner.RunDataReport(w.Steps(WriteOneFile));

    QVERIFY(openDuringCall);
    QVERIFY(fileDuringCall);
    // The data folder is removed once the call returns, even though the write succeeded.
    QVERIFY(!FolderExists());
    QCOMPARE(w.enabled, 1);
    QCOMPARE(w.isVisible(), openWhenTheCallReturns);
    // Delivers the close that Queued mode posted.
    QCoreApplication::processEvents();
    QCOMPARE(w.isVisible(), openAfterTheEventLoop);
    // A close once the call is over is not held.
    w.show();
    w.close();
    QVERIFY(!w.isVisible());
    QVERIFY(ui.messages().empty());
}

void TestReportRunner::refusedCallTouchesNothing()
{
    ScriptedUi ui;
    RecordingReports library;
    ReportWindow w(ReportRunner::HeldClose::Now);
    w.show();
    QVERIFY(WriteOneFile(nullptr)); // an earlier report's files, still read by its preview
    bool written = false;
    {
        // While this guard is open any new call is refused; both requests below get a message, the
        // second checked against the refusal text.
        ReportCall open;
        w.runner.RunDataReport(w.Steps([&](std::string*) { return written = true; }));
        w.runner.PrintScreen(w.button);
    }
    QVERIFY(!written);
    QVERIFY(library.calls().empty());
    QCOMPARE(ui.messages().size(), std::size_t(2));
    QCOMPARE(ui.messages()[1].text, ReportCall::RefusalText());
    // A refused call disables nothing, leaves the earlier report's folder in place and sets no
    // wait cursor.
    QCOMPARE(w.disabled, 0);
    QVERIFY(FolderExists());
    QVERIFY(!w.button->testAttribute(Qt::WA_SetCursor));
}

// The moc include supplies the Q_OBJECT code for the test class declared in this file.
KM_GUI_TEST_MAIN(TestReportRunner)
#include "tst_reportrunner.moc"
