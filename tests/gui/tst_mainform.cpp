// The main window driven through its component names: layout, table texts,
// totals, plan header, pledge prompt, strategy order, grid clicks, About box,
// Help menu.
#include "GuiTestMain.h"
#include "MainFormFixture.h"

#include "planner/ui/TAboutBox.h"
#include "planner/ui/TCreditorInfo.h"
#include "planner/ui/TLargePayment.h"
#include "planner/ui/TfrmKStrategy.h"
#include "planner/ui/WebLinks.h"
#include "tests/support/TestAddresses.h"

#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <csignal>

using namespace kmtest;
using km::ScriptedUi;

namespace {

// One thing a user does to the creditor table: a key, or a click on a cell.
struct GridStep {
    int key = 0; // 0: a click on (row, col)
    // Applied to the key press or to the click alike.
    Qt::KeyboardModifiers modifiers = {};
    // row and col are read only for a click; Key leaves them at 0.
    int row = 0;
    int col = 0;
};
using GridSteps = QList<GridStep>;

// A key of 0 would be taken for a click on cell (0, 0), so only nonzero keys belong here.
GridStep Key(int key, Qt::KeyboardModifiers modifiers = {})
{
    return { key, modifiers, 0, 0 };
}
// key stays 0, which is what marks the step as a click.
GridStep Click(int row, int col, Qt::KeyboardModifiers modifiers = {})
{
    return { 0, modifiers, row, col };
}

// The table with three creditors, shown, active and holding the focus.
QTableWidget* FocusedGrid(MainFormFixture& f)
{
    // Three creditors, so rows 0 to 2 hold data and any move past row 2 goes below the last one.
    f.setCreditors({ { "A", 5, 100, 10, 10 }, { "B", 6, 200, 20, 20 }, { "C", 7, 300, 30, 30 } });
    f.form->show();
    // setActiveWindow only asks for activation; qWaitForWindowActive then waits for the window
    // system to grant it.
    QApplication::setActiveWindow(f.form.get());
    // Only a warning: a test that depends on focus then fails on its own checks instead of here.
    if (!QTest::qWaitForWindowActive(f.form.get()))
        qWarning("main window not active");
    auto* grid = f.child<QTableWidget>("sgridCreditorInfo");
    // Focus is set last, once the window is active, so it lands in the table.
    grid->setFocus();
    return grid;
}

// The rows drawn selected.
QList<int> SelectedRows(const QTableWidget* grid)
{
    // selectedIndexes yields one index per selected cell, so a fully selected row appears once per
    // column; the contains check keeps each row once, in the order first met.
    QList<int> rows;
    for (const QModelIndex& i : grid->selectionModel()->selectedIndexes())
        if (!rows.contains(i.row()))
            rows << i.row();
    return rows;
}

// An xdg-open of the test's own, first on PATH while this lives: it notes its
// process id and address, then runs script. An empty script leaves PATH with
// no xdg-open at all.
class FakeOpener {
public:
    // m_dir is created before the body runs, so its path is ready here; the old PATH is kept for
    // the destructor to put back.
    explicit FakeOpener(const QByteArray& script)
        : m_oldPath(qgetenv("PATH"))
    {
        const QByteArray folder = QFile::encodeName(m_dir.path());
        if (!script.isEmpty()) {
            // In the script $0 is its own path, so the .pid and .asked files land beside it in the
            // temporary folder; $$ is the shell's process id and $1 the address passed in.
            WriteAll(m_dir.filePath(QStringLiteral("xdg-open")),
                "#!/bin/sh\necho $$ >\"$0.pid\"\necho \"$1\" >\"$0.asked\"\n" + script + "\n");
            // Owner execute permission is what lets the shell find and run it through PATH.
            QFile::setPermissions(m_dir.filePath(QStringLiteral("xdg-open")),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // With a script, the folder goes in front so this xdg-open is found first. Without one,
        // PATH holds only the empty folder, so no other xdg-open can be found.
        qputenv("PATH", script.isEmpty() ? folder : folder + ':' + m_oldPath);
    }
    // PATH is put back first. m_dir is destroyed afterwards and removes the folder, which also
    // ends a waiting script whose loop tests that its own file exists.
    ~FakeOpener() { qputenv("PATH", m_oldPath); }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    QString folder() const { return m_dir.path(); }
    /// The address it was given, once it has noted it.
    QString asked() const { return QString::fromLocal8Bit(ReadAll(file(".asked"))).trimmed(); }
    /// Its process id, 0 until it has started.
    qint64 pid() const
    {
        // The shell writes the digits and then a newline, so a file without its newline is still
        // being written and reads as 0.
        const QByteArray id = ReadAll(file(".pid"));
        return id.endsWith('\n') ? id.trimmed().toLongLong() : 0;
    }
    /// Ends a script that waits for it (see kWaitForRelease).
    void release() const { WriteAll(file(".go"), "go"); }
    /// Waits until it has ended and the program has had its answer: the
    /// process is gone only once the program has collected its end.
    bool waitForEnd() const
    {
        // The id is read once. Called before the opener has started, the wait can only time out
        // after 30 seconds and return false.
        const qint64 id = pid();
        // kill with signal 0 sends nothing and only checks whether the process exists; a nonzero
        // result means it is gone.
        if (!QTest::qWaitFor([id] { return id > 0 && ::kill(pid_t(id), 0) != 0; }, 30000))
            return false;
        QTest::qWait(100); // the answer, should it be delivered after the process went
        return true;
    }

private:
    // Matches the "$0.suffix" names the script writes, because $0 is the xdg-open path in the same
    // folder.
    QString file(const char* suffix) const { return m_dir.filePath(QStringLiteral("xdg-open") + suffix); }

    // Deleted with its contents when the FakeOpener goes.
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

/// The script of an opener that runs on, as one running the browser does,
/// until released (or its folder is gone).
constexpr char kWaitForRelease[] = "while [ -e \"$0\" ] && [ ! -e \"$0.go\" ]; do sleep 0.05; done";

/// Names the folder of a FakeOpener in which this test program, started by
/// itself, opens a web page and quits while the opener runs.
constexpr char kQuitWhileOpening[] = "KM_TEST_QUIT_WHILE_OPENING";

// Runs in the child program started by quittingLeavesTheWebOpenerRunning. It asks for the web
// page, then waits up to 30 seconds for the opener's pid file: it yields 0 once the file appears
// and 1 if it never does.
int QuitWhileOpening()
{
    km::MakerAddresses maker = SampleAddresses();
    maker.WebAddress = "https://www.maker.test/";
    ScopedAddresses addresses(maker);
    ScriptedUi ui; // a failure shows no box that would hold the program up
    QWidget window;
    // The parent window is a local, so it is gone once this function returns, while the opener
    // keeps running.
    km::OpenWebPage(0, &window);
    // The same file FakeOpener::pid() reads, found through the folder the parent process put in
    // the environment.
    const QString pid = qEnvironmentVariable(kQuitWhileOpening) + QStringLiteral("/xdg-open.pid");
    return QTest::qWaitFor([&pid] { return QFile::exists(pid); }, 30000) ? 0 : 1;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a GridSteps list as test data.
Q_DECLARE_METATYPE(GridSteps)

class TestMainForm : public QObject {
    Q_OBJECT
private slots:
    // Each name_data slot fills the rows for the slot of the same name, which then runs once per
    // row.
    void everyNamedComponentIsThere();
    void captionsAndMenus();
    void strategyListsShowEveryNameInFull_data();
    void strategyListsShowEveryNameInFull();
    void tableTexts_data();
    void tableTexts();
    void tableColumnWidths();
    void totalsAfterLastCreditorRemoved();
    void startYear_data();
    void startYear();
    void headerChangesAndModifiedState();
    void pledgePrompt_data();
    void pledgePrompt();
    void pledgeCancelStillMarksModified();
    void strategyChoiceReorders();
    void reorderRoundsToTableText();
    void clickBelowLastCreditorSelectsLast();
    void tabLeavesTheTable_data();
    void tabLeavesTheTable();
    void currentRowIsAlwaysSelected_data();
    void currentRowIsAlwaysSelected();
    void fileNameDisplay();
    void statusBarShowsItsTextWhole_data();
    void statusBarShowsItsTextWhole();
    void aboutBoxYearRule_data();
    void aboutBoxYearRule();
    void aboutBoxSupportLineAndFocus();
    void aboutBoxLeavesOutMissingAddresses_data();
    void aboutBoxLeavesOutMissingAddresses();
    void helpWebsiteItems_data();
    void helpWebsiteItems();
    void helpWebsiteOpenerOutcome_data();
    void helpWebsiteOpenerOutcome();
    void helpWebsiteAnswerAfterTheWindowIsGone();
    void quittingLeavesTheWebOpenerRunning();
    void helpKeyOpensHelpFileWhenThere();
    void windowsOpenCentredOnTheScreen();
};

void TestMainForm::everyNamedComponentIsThere()
{
    MainFormFixture f;
    const char* widgets[] = { "TopPanel1", "TopPanelLabels", "TopPanelLabelMonth", "TopPanelLabelStrategy",
        "TopPanelLabelPledge", "TopPanelLabelPlan", "cboxStartMonth", "cboxStartYear", "cboxStrategy",
        "btnPledgeMoney", "cboxPlan", "MiddlePanel", "Label5", "Image2", "StringGridLabels",
        "StringGridLabelCreditorName", "StringGridLabelAPR", "StringGridLabelCurrentBalance",
        "StringGridLabelMonthlyPmt", "sgridCreditorInfo", "TotalBar", "TotalBarCreditors",
        "TotalBarDescription", "TotalBarBalance", "TotalBarPayment", "Panel2", "Label2", "IndividualBtn",
        "Panel4", "Label3", "MultipleBtn", "btnAdd", "btnEdit", "btnDelete", "btnSort", "btnMoveUp",
        "btnMoveDn", "StatusBar", "StatusBarFileName", "Label1", "StatusBarModified", "Label4", "MainMenu" };
    // The name is the failure message, so a missing component is named in the output.
    for (const char* name : widgets)
        QVERIFY2(f.child<QWidget>(name), name);
    const char* actions[] = { "menuNew", "menuOpen", "menuSave", "menuSaveAs", "PrintWorksheet1",
        "menuDelete", "menuExit", "menuLoanPayment", "menuLoanPriceRange", "menuCalculateRemainingBalance",
        "menuFVLumpSum", "menuFVRegularDeposits", "menuLumpSumForFV", "menuRegularDepositsForFV",
        "MenuBgDenim", "MenuBgMint", "MenuBgSlate", "MenuBgCoffee", "MenuBgDusk", "MenuBgForest",
        "MenuBgPlum", "MenuBgNone", "USDollarSign1", "ImperialPoundSign1", "rsGreen", "rsGray", "rsNone",
        "rpLeft", "rpCenter", "mnuMinPmt35", "mnuMinPmt30", "mnuMinPmt25", "mnuMinPmt20", "mnuMinPmt15",
        "Website1", "VisitOurWebSite1", "menuAbout" };
    for (const char* name : actions)
        QVERIFY2(f.action(name), name);
    for (const char* name : { "menuFile", "menuLoans", "menuInvestments", "Preferences2", "BackgroundColor1",
             "Preferences1", "ReportShading", "ReportTitlePosition", "MinimumPaymentAllowed1", "menuHelp" })
        QVERIFY2(f.child<QMenu>(name), name);

    auto* grid = f.child<QTableWidget>("sgridCreditorInfo");
    // There are 30 rows whatever the creditor count; column 0 holds the row numbers, as the table
    // texts below show.
    QCOMPARE(grid->rowCount(), 30);
    QCOMPARE(grid->columnCount(), 6);
    QCOMPARE(grid->rowHeight(0), 22);
    QVERIFY(grid->isColumnHidden(5)); // carries the minimum payment, never shown
}

// The main window's list and the Change Payoff Strategy dialog show the same
// seven names, "Custom Arrangement" in full (only the closing question
// shortens it).
void TestMainForm::strategyListsShowEveryNameInFull_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    const char* const names[] = { "Annual Percentage Rate", "Quick Elimination", "Custom Arrangement",
        "Lowest Balance First", "Highest Balance First", "Lowest Payment First", "Highest Payment First" };
    // The row tags are the names themselves; index is their place in both lists.
    for (int i = 0; i < 7; ++i)
        QTest::newRow(names[i]) << i << QString::fromLatin1(names[i]);
}

void TestMainForm::strategyListsShowEveryNameInFull()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    MainFormFixture f;
    auto* list = f.child<QComboBox>("cboxStrategy");
    QCOMPARE(list->count(), 7);
    QCOMPARE(list->itemText(index), name);

    // Built on its own, without the main window, to read the strategy names it lists.
    km::TfrmKStrategy dialog;
    QCOMPARE(dialog.RadioGroup1->findChildren<QRadioButton*>().size(), 7);
    // Items are named by their index, so the radio button at position index must carry the name
    // the list shows at that index.
    auto* item = dialog.RadioGroup1->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(index));
    QVERIFY(item);
    QCOMPARE(item->text(), name);
}

void TestMainForm::captionsAndMenus()
{
    MainFormFixture f;
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Korvi Mavren - Main Screen"));
    QCOMPARE(f.form->centralWidget()->width(), 626);
    // The status bar sits outside the central widget, so the two heights together make up 421.
    QCOMPARE(f.form->centralWidget()->height() + f.form->statusBar()->height(), 421);
    // The list starts at 1990, so index 5 is 1995.
    QCOMPARE(f.child<QComboBox>("cboxStartYear")->itemText(5), QStringLiteral("1995"));
    QCOMPARE(f.child<QComboBox>("cboxStrategy")->itemText(2), QStringLiteral("Custom Arrangement"));
    QCOMPARE(f.child<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$0"));
    QCOMPARE(f.text("StatusBarModified"), QString());
    QCOMPARE(f.action("menuExit")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    // A new plan has nothing to save or analyse.
    QVERIFY(!f.action("menuSave")->isEnabled());
    QVERIFY(!f.action("menuSaveAs")->isEnabled());
    // Both analysis buttons stay disabled while the plan has no creditors.
    QVERIFY(!f.child<QPushButton>("IndividualBtn")->isEnabled());
    QVERIFY(!f.child<QPushButton>("MultipleBtn")->isEnabled());
    QCOMPARE(f.child<QPushButton>("btnPledgeMoney")->toolTip(),
        QStringLiteral("Click to change Pledge Money amount"));
}

void TestMainForm::tableTexts_data()
{
    QTest::addColumn<double>("apr");
    QTest::addColumn<double>("balance");
    QTest::addColumn<QString>("aprText");
    QTest::addColumn<QString>("balanceText");
    // The blanks in front are part of the text and differ per row: 18 before 1,234.50, 23 before
    // 50.00 and 11 before 1,234,567.00. The test therefore pins each text whole.
    QTest::newRow("one digit APR") << 9.9 << 1234.5 << "    9.90" << QString(18, ' ') + "1,234.50";
    QTest::newRow("two digit APR") << 18.9 << 50.0 << "  18.90" << QString(23, ' ') + "50.00";
    QTest::newRow("zero") << 0.0 << 0.0 << "    0.00" << QString(25, ' ') + "0.00";
    QTest::newRow("millions") << 99.99 << 1234567.0 << "  99.99" << QString(11, ' ') + "1,234,567.00";
}

void TestMainForm::tableTexts()
{
    QFETCH(double, apr);
    QFETCH(double, balance);
    QFETCH(QString, aprText);
    QFETCH(QString, balanceText);
    MainFormFixture f;
    f.setCreditors({ { "First", 1.5, 100, 10, 10 }, { "Visa", apr, balance, 35, 35 } });
    // Cell takes the column first: (0, 1) is the row number of the second creditor and (1, 1) its
    // name.
    QCOMPARE(f.form->Cell(0, 1), QStringLiteral(" 2"));
    QCOMPARE(f.form->Cell(1, 1), QStringLiteral("Visa"));
    QCOMPARE(f.form->Cell(2, 1), aprText);
    QCOMPARE(f.form->Cell(3, 1), balanceText);
    // Columns 4 and 5 carry the payment and the minimum payment, both 35 here.
    QCOMPARE(f.form->Cell(4, 1), QString::fromStdString(km::FormatMoneyColumn(35)));
    QCOMPARE(f.form->Cell(5, 1), QString::fromStdString(km::FormatMoneyColumn(35)));
    QCOMPARE(f.text("TotalBarCreditors"), QStringLiteral("2"));
    QCOMPARE(f.text("TotalBarBalance"),
        QString("$" + QString::fromStdString(km::FormatMoney(100 + balance)) + " "));
    // 10 from First plus 35 from Visa.
    QCOMPARE(f.text("TotalBarPayment"), QStringLiteral("$45.00 "));
}

void TestMainForm::tableColumnWidths()
{
    MainFormFixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    auto* grid = f.child<QTableWidget>("sgridCreditorInfo");
    // Only the five shown columns have fixed widths, together 410 pixels.
    const int widths[] = { 24, 141, 41, 102, 102 };
    for (int c = 0; c < 5; ++c)
        QCOMPARE(grid->columnWidth(c), widths[c]);
    QVERIFY(grid->isColumnHidden(5)); // the minimum payment only rides along
}

void TestMainForm::totalsAfterLastCreditorRemoved()
{
    MainFormFixture f;
    f.form->UsePoundSign();
    f.setCreditors({ { "Visa", 18, 1000, 50, 35 } });
    // After UsePoundSign the totals are written with the pound sign.
    QCOMPARE(f.text("TotalBarBalance"), QStringLiteral("\u00a31,000.00 "));
    f.form->Plan().CreditorCount = 0;
    // Called directly, so the totals are written again from the changed count.
    f.form->ShowTotals();
    QCOMPARE(f.text("TotalBarCreditors"), QStringLiteral("0"));
    QCOMPARE(f.text("TotalBarBalance"), QStringLiteral("$0.00 "));
    QCOMPARE(f.text("TotalBarPayment"), QStringLiteral("$0.00 "));
}

void TestMainForm::startYear_data()
{
    QTest::addColumn<int>("today");
    QTest::addColumn<int>("planYear");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("lastYear");
    // The list runs from 1990 to ten years past today, never ending before 2025.
    QTest::newRow("today in the list") << 2010 << 0 << 2010 << 2025;
    QTest::newRow("today before the list") << 1985 << 0 << 1995 << 2025;
    QTest::newRow("plan before the list") << 2010 << 1989 << 1995 << 2025;
    QTest::newRow("plan after the list") << 2010 << 2026 << 1995 << 2025;
    QTest::newRow("plan at the end") << 2010 << 2025 << 2025 << 2025;
    QTest::newRow("plan at the start") << 2010 << 1990 << 1990 << 2025;
    QTest::newRow("today past 2025") << 2031 << 0 << 2031 << 2041;
    QTest::newRow("plan ten years ahead") << 2031 << 2041 << 2041 << 2041;
    QTest::newRow("plan eleven years ahead") << 2031 << 2042 << 1995 << 2041;
    QTest::newRow("four digits at most") << 9995 << 0 << 9995 << 9999;
}

void TestMainForm::startYear()
{
    QFETCH(int, today);
    QFETCH(int, planYear);
    QFETCH(int, expected);
    QFETCH(int, lastYear);
    // Set before the fixture, so the form builds its year list and its default start from this
    // date.
    km::SetTodayForTesting([today] { return km::Date { today, 6, 15 }; });
    MainFormFixture f;
    auto* years = f.child<QComboBox>("cboxStartYear");
    QCOMPARE(years->itemText(0), QStringLiteral("1990"));
    QCOMPARE(years->itemText(5), QStringLiteral("1995"));
    // For a last year of 2025 that is 36 entries.
    QCOMPARE(years->count(), lastYear - 1990 + 1);
    QCOMPARE(years->itemText(years->count() - 1), QString::number(lastYear));
    f.form->Plan().StartYear = planYear;
    // SelectStartYear also writes the year it settles on back into the plan, as the last check
    // shows.
    f.form->SelectStartYear();
    QCOMPARE(years->currentText(), QString::number(expected));
    QCOMPARE(f.form->Plan().StartYear, expected);
}

void TestMainForm::headerChangesAndModifiedState()
{
    // Today is fixed before the fixture, so the new plan takes its start month and year from it.
    km::SetTodayForTesting([] { return km::Date { 2031, 3, 1 }; });
    MainFormFixture f;
    // A new plan in 2031 starts in March of 2031.
    QCOMPARE(f.child<QComboBox>("cboxStartMonth")->currentText(), QStringLiteral("Mar"));
    QCOMPARE(f.child<QComboBox>("cboxStartYear")->currentText(), QStringLiteral("2031"));
    QCOMPARE(f.form->Plan().StartYear, 2031);

    // Index 10 of a list starting at 1990 is 2000.
    f.choose("cboxStartYear", 10);
    QCOMPARE(f.form->Plan().StartYear, 2000);
    QVERIFY(!f.form->Plan().PlanModified); // a year alone does not count as a change

    // Index 11 is December, stored as month 12.
    f.choose("cboxStartMonth", 11);
    QCOMPARE(f.form->Plan().StartMonth, 12);
    QVERIFY(f.form->Plan().PlanModified);
    QCOMPARE(f.text("StatusBarModified"), QStringLiteral("Modified"));

    f.form->ClearModified();
    f.choose("cboxPlan", 1);
    QCOMPARE(int(f.form->Plan().PlanType), 1);
    QVERIFY(f.form->Plan().PlanModified);
    // The tooltip follows the plan type just chosen.
    QCOMPARE(
        f.child<QComboBox>("cboxPlan")->toolTip(), QStringLiteral("Pledge Money use deferred by one month"));

    // Sorting by button does not mark the plan.
    f.form->ClearModified();
    f.setCreditors({ { "A", 5, 100, 10, 10 } });
    f.child<QPushButton>("btnSort")->click();
    QVERIFY(!f.form->Plan().PlanModified);
}

void TestMainForm::pledgePrompt_data()
{
    // answers: input texts ("" = Cancel); yesNo: the answers to the large-amount questions.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QList<int>>("yesNo");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("questions"); // large-amount questions asked
    QTest::addColumn<int>("refusals"); // error boxes for text that is no amount
    // The prompt starts at a pledge of 40, so each Cancel leaves 40. 250 passes without a question
    // while 251 asks one, so the large-amount limit lies between them.
    QTest::newRow("250 taken") << QStringList { "250" } << QList<int> {} << 250 << 0 << 0;
    QTest::newRow("251 confirmed") << QStringList { "251" } << QList<int> { km::mrYes } << 251 << 1 << 0;
    QTest::newRow("251 refused then cancel")
        << QStringList { "251", "" } << QList<int> { km::mrNo } << 40 << 1 << 0;
    // int() truncates the stored amount, so 99.99 compares as 99.
    QTest::newRow("251 refused then 99.99")
        << QStringList { "251", "99.99" } << QList<int> { km::mrNo } << 99 << 1 << 0;
    QTest::newRow("blanks around") << QStringList { " 75 " } << QList<int> {} << 75 << 0 << 0;
    // ".5" is taken without a refusal and compares as 0.
    QTest::newRow("point first") << QStringList { ".5" } << QList<int> {} << 0 << 0 << 0;
    QTest::newRow("letters") << QStringList { "abc", "60" } << QList<int> {} << 60 << 0 << 1;
    QTest::newRow("minus sign") << QStringList { "-5", "" } << QList<int> {} << 40 << 0 << 1;
    QTest::newRow("thousands comma") << QStringList { "1,000", "" } << QList<int> {} << 40 << 0 << 1;
    QTest::newRow("empty") << QStringList { " ", "" } << QList<int> {} << 40 << 0 << 1;
    // 2147483648 is one past the largest 32-bit int and is refused, while 2147483647 is taken
    // after a question.
    QTest::newRow("beyond 32 bits") << QStringList { "2147483648", "" } << QList<int> {} << 40 << 0 << 1;
    QTest::newRow("largest") << QStringList { "2147483647" } << QList<int> { km::mrYes } << 2147483647 << 1
                             << 0;
}

void TestMainForm::pledgePrompt()
{
    QFETCH(QStringList, answers);
    QFETCH(QList<int>, yesNo);
    QFETCH(int, expected);
    QFETCH(int, questions);
    QFETCH(int, refusals);
    MainFormFixture f;
    // Every input round must offer this starting amount, as checked below.
    f.form->Plan().PledgeMoney = 40;
    for (const QString& a : answers)
        f.ui.answerInput(a.isEmpty() ? std::nullopt : std::optional<QString>(a));
    int question = 0;
    int errors = 0;
    // Refusals are error boxes with OK; the large-amount question takes the scripted answers.
    f.ui.onMessage([&](const ScriptedUi::Asked& a) {
        if (a.type == km::MsgDlgType::Error)
            ++errors;
    });
    for (int r : yesNo) // no case mixes refusals and questions, so the answers stay in step
        f.ui.answerMessage(r);
    f.child<QPushButton>("btnPledgeMoney")->click();
    // Questions are counted afterwards from the full message record by their Confirmation type,
    // while refusals are counted as they arrive.
    for (const auto& m : f.ui.messages())
        if (m.type == km::MsgDlgType::Confirmation)
            ++question;
    QCOMPARE(int(f.form->Plan().PledgeMoney), expected);
    QCOMPARE(question, questions);
    QCOMPARE(errors, refusals);
    // Every round offers the amount the prompt started with.
    for (const auto& in : f.ui.inputs()) {
        // Caption and prompt stay the same in every round.
        QCOMPARE(in.caption, QStringLiteral("New Pledge Money"));
        QCOMPARE(in.text, QStringLiteral("Enter Pledge Money Amount"));
        QCOMPARE(in.reason, QString()); // the title adds nothing to the prompt
        QCOMPARE(in.inputValue, QStringLiteral("40"));
    }
    // A refusal or a No brings another prompt, so the number of prompts equals the number of
    // queued answers.
    QCOMPARE(int(f.ui.inputs().size()), int(answers.size()));
    QCOMPARE(f.child<QPushButton>("btnPledgeMoney")->text(),
        QString("$" + QString::fromStdString(km::FormatThousands(expected))));
}

void TestMainForm::pledgeCancelStillMarksModified()
{
    MainFormFixture f;
    f.form->Plan().PledgeMoney = 1000;
    // 1500 brings the large-amount question; the queued No reopens the prompt, which is then
    // cancelled.
    f.ui.answerInput(QStringLiteral("1500"));
    f.ui.answerMessage(km::mrNo);
    f.ui.answerInput(std::nullopt);
    f.child<QPushButton>("btnPledgeMoney")->click();
    QCOMPARE(f.form->Plan().PledgeMoney, 1000.0);
    QVERIFY(f.form->Plan().PlanModified);
    const auto msgs = f.ui.messages();
    QCOMPARE(int(msgs.size()), 1);
    // The amount in the question is written with a thousands comma.
    QCOMPARE(msgs[0].text,
        QStringLiteral("$1,500 is a large amount.\n\nAre you sure you want to pledge this much "
                       "extra money each and every month?"));
    QCOMPARE(msgs[0].buttons, unsigned(km::mbYes | km::mbNo));
    QCOMPARE(f.ui.beeps().size(), size_t(1)); // the beep before the question
    QCOMPARE(f.child<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$1,000"));
}

void TestMainForm::strategyChoiceReorders()
{
    MainFormFixture f;
    f.setCreditors({ { "Mid", 10, 500, 20, 20 }, { "Low", 5, 100, 10, 10 }, { "High", 20, 900, 30, 30 } });
    f.choose("cboxStrategy", 2); // Custom Arrangement: the order stays
    QCOMPARE(f.names(), (QStringList { "Mid", "Low", "High" }));
    QVERIFY(f.form->Plan().PlanModified);
    QCOMPARE(f.child<QComboBox>("cboxStrategy")->toolTip(),
        QStringLiteral("Entries not sorted.  You determine the order"));
    f.choose("cboxStrategy", 3); // lowest balance first
    // Balances 100, 500 and 900 put Low first.
    QCOMPARE(f.names(), (QStringList { "Low", "Mid", "High" }));
    QCOMPARE(int(f.form->Plan().PayoffStrategy), 3);
    QCOMPARE(f.child<QComboBox>("cboxStrategy")->toolTip(),
        QStringLiteral("Entries sorted from lowest to highest balance"));
    f.choose("cboxStrategy", 0); // APR high to low
    // APRs 20, 10 and 5, from high to low.
    QCOMPARE(f.names(), (QStringList { "High", "Mid", "Low" }));
    // After the sort, the first row's APR text is High's 20 and the third row is numbered 3.
    QCOMPARE(f.form->Cell(2, 0), QStringLiteral("  20.00"));
    QCOMPARE(f.form->Cell(0, 2), QStringLiteral(" 3"));
}

void TestMainForm::reorderRoundsToTableText()
{
    MainFormFixture f;
    // Values with more decimals than the table shows.
    f.setCreditors({ { "Odd", 9.987, 1000.004, 33.336, 35 } });
    // btnSortClick reorders the creditors and leaves each value rounded to what its table text
    // shows.
    f.form->btnSortClick();
    const km::TPlan& p = f.form->Plan();
    // 1000.004 rounds to 1000 and 33.336 to 33.34; the APR 9.987 shows as 9.99.
    QCOMPARE(p.CreditorBalance[1], 1000.0);
    QCOMPARE(f.form->Cell(2, 0), QStringLiteral("    9.99"));
    QVERIFY(qAbs(p.CreditorPayment[1] - 33.34) < 1e-9);
    // The ratio comes from the rounded values: 33.34 / 1000.
    QVERIFY(qAbs(p.CreditorPaymentRatio[1] - p.CreditorPayment[1] / p.CreditorBalance[1]) < 1e-12);
}

void TestMainForm::clickBelowLastCreditorSelectsLast()
{
    MainFormFixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    f.setCreditors({ { "A", 5, 100, 10, 10 }, { "B", 5, 100, 10, 10 } });
    auto* grid = f.child<QTableWidget>("sgridCreditorInfo");
    // Row 5 is below the two creditors, one of the empty rows among the 30.
    const QRect cell = grid->visualRect(grid->model()->index(5, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // The move back to the last creditor is queued, so events are processed before the check.
    QCoreApplication::processEvents();
    QCOMPARE(f.form->Row(), 1);
    // The click below the last creditor beeps once and selects row 1.
    QCOMPARE(f.ui.beeps().size(), size_t(1));
    // A click on a creditor is simply a selection.
    const QRect first = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    QCoreApplication::processEvents();
    QCOMPARE(f.form->Row(), 0);
    // A click on a creditor brings no further beep.
    QCOMPARE(f.ui.beeps().size(), size_t(1));
}

void TestMainForm::tabLeavesTheTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("reaches");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << "IndividualBtn";
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << "StatusBar";
}

void TestMainForm::tabLeavesTheTable()
{
    QFETCH(int, key);
    QFETCH(QString, reaches);
    MainFormFixture f;
    QTableWidget* grid = FocusedGrid(f);
    // A click on a cell first, so the table itself holds the focus rather than only the window.
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key(key));
    // A focus widget must exist before its name is read.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), reaches);
    QCOMPARE(f.form->Row(), 0); // the table's own row stays where it was
    // And the way back leads into the table again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key == Qt::Key_Tab ? Qt::Key_Backtab : Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), grid);
}

void TestMainForm::currentRowIsAlwaysSelected_data()
{
    QTest::addColumn<GridSteps>("steps");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("beeps"); // a move below the last creditor beeps and comes back
    // The beeps column counts moves that went below the last creditor, which is row 2 here.
    QTest::newRow("down and up") << GridSteps { Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Up) } << 1
                                 << 0;
    QTest::newRow("left into the row numbers, then down")
        << GridSteps { Key(Qt::Key_Left), Key(Qt::Key_Down), Key(Qt::Key_Down) } << 2 << 0;
    // Column 0 holds the row numbers; a click there selects that creditor's row.
    QTest::newRow("click on a row number") << GridSteps { Click(2, 0) } << 2 << 0;
    QTest::newRow("click on a row number, then up") << GridSteps { Click(2, 0), Key(Qt::Key_Up) } << 1 << 0;
    // A Ctrl+click on the selected row must not clear the selection.
    QTest::newRow("Ctrl+click on the selected row")
        << GridSteps { Click(1, 2), Click(1, 2, Qt::ControlModifier) } << 1 << 0;
    QTest::newRow("End and Home") << GridSteps { Key(Qt::Key_End), Key(Qt::Key_Home) } << 0 << 0;
    // Ctrl+End and Page Down overshoot the last creditor, beep once and end on row 2.
    QTest::newRow("Ctrl+End") << GridSteps { Key(Qt::Key_End, Qt::ControlModifier) } << 2 << 1;
    QTest::newRow("Page Down") << GridSteps { Key(Qt::Key_PageDown) } << 2 << 1;
}

void TestMainForm::currentRowIsAlwaysSelected()
{
    QFETCH(GridSteps, steps);
    QFETCH(int, row);
    QFETCH(int, beeps);
    MainFormFixture f;
    QTableWidget* grid = FocusedGrid(f);
    // The first creditor starts selected.
    QCOMPARE(SelectedRows(grid), QList<int> { 0 });
    for (const GridStep& step : steps) {
        if (step.key) {
            QTest::keyClick(grid, Qt::Key(step.key), step.modifiers);
        } else {
            const QRect cell = grid->visualRect(grid->model()->index(step.row, step.col));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, step.modifiers, cell.center());
        }
        QCoreApplication::processEvents(); // the queued below-the-last check
        // After every step the selection is exactly the form's current row.
        QCOMPARE(SelectedRows(grid), QList<int> { f.form->Row() });
    }
    QCOMPARE(f.form->Row(), row);
    QCOMPARE(f.ui.beeps().size(), size_t(beeps));
}

void TestMainForm::fileNameDisplay()
{
    MainFormFixture f;
    // Two blanks while the plan has no file name.
    QCOMPARE(f.text("StatusBarFileName"), QStringLiteral("  "));
    QVERIFY(km::Globals().PlanDisplayName.empty());
    f.form->Plan().PlanFileName = "/tmp/plans/budget.kwf";
    f.form->ShowFileName();
    // The folder and the .kwf extension are dropped, and the base name gets one blank on each
    // side; the same text goes to Globals().PlanDisplayName.
    QCOMPARE(f.text("StatusBarFileName"), QStringLiteral(" budget "));
    QCOMPARE(km::Globals().PlanDisplayName, std::string(" budget "));
}

// Each label of the status bar against what of it the bar leaves visible:
// the line its face reserves and the ink of its text, descenders included
// ("myplan" read "mvnlan" with them cut). The bar keeps its designed 19
// pixels where the UI face fits and grows where the face is taller (the
// tst_mainform_large_face run: 144 dpi).
void TestMainForm::statusBarShowsItsTextWhole_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("file caption") << QStringLiteral("Label1");
    QTest::newRow("file name") << QStringLiteral("StatusBarFileName");
    QTest::newRow("modified") << QStringLiteral("StatusBarModified");
    QTest::newRow("status caption") << QStringLiteral("Label4");
}

void TestMainForm::statusBarShowsItsTextWhole()
{
    QFETCH(QString, label);
    MainFormFixture f;
    // A file name and the modified mark give every label of the bar some text, which the check
    // below needs.
    f.form->Plan().PlanFileName = "/tmp/plans/myplan.kwf";
    f.form->ShowFileName();
    f.form->SetModified();
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    auto* bar = f.child<QStatusBar>("StatusBar");
    auto* l = f.child<QLabel>(label.toLatin1().constData());
    QVERIFY(!l->text().trimmed().isEmpty());

    // What the bar and the widgets between leave of the label, in bar coordinates.
    QRect visible = l->rect();
    // Each step moves the rectangle into the parent's coordinates and clips it to what the parent
    // shows; at the bar it is clipped to the bar's contents rectangle.
    for (const QWidget* w = l; w != bar; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        visible = visible.translated(w->pos()) & (parent == bar ? bar->contentsRect() : parent->rect());
    }
    // Where the label draws its one line of text, and the ink of it.
    const QFontMetrics fm(l->font());
    // A box of the text's width and the font's line height, placed inside the label's contents by
    // the label's alignment.
    const QRect line = QStyle::alignedRect(l->layoutDirection(),
        QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
        QSize(fm.horizontalAdvance(l->text()), fm.height()), l->contentsRect());
    // boundingRect is relative to the baseline, so it is shifted by the line's top plus the ascent
    // to sit where the label draws it.
    const QRect ink = fm.boundingRect(l->text()).translated(line.left(), line.top() + fm.ascent());
    const QPoint offset = l->mapTo(bar, QPoint(0, 0));
    // The union covers the reserved line and any ink that pokes past it, moved into bar
    // coordinates.
    const QRect shown = (line | ink).translated(offset);
    // On failure the message gives the text, the rows it covers and the rows the bar shows.
    QVERIFY2(visible.contains(shown),
        qPrintable(QStringLiteral("\"%1\" drawn in rows %2..%3, the bar shows rows %4..%5 of it")
                       .arg(l->text())
                       .arg(shown.top())
                       .arg(shown.bottom())
                       .arg(visible.top())
                       .arg(visible.bottom())));
    // The bar itself must lie inside the window.
    QVERIFY(f.form->rect().contains(bar->geometry()));
    // At 96 dpi the UI face fits the bar's designed height.
    if (bar->logicalDpiY() == 96)
        QCOMPARE(bar->height(), 19);
    else
        QVERIFY2(bar->height() > 19, qPrintable(QString::number(bar->height())));
}

void TestMainForm::aboutBoxYearRule_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("last");
    // Years before 2004 show 2004; later years show themselves.
    QTest::newRow("2003 counts as 2004") << 2003 << "2004";
    QTest::newRow("1999 too") << 1999 << "2004";
    QTest::newRow("2004") << 2004 << "2004";
    QTest::newRow("2031") << 2031 << "2031";
}

void TestMainForm::aboutBoxYearRule()
{
    QFETCH(int, year);
    QFETCH(QString, last);
    km::SetTodayForTesting([year] { return km::Date { year, 5, 5 }; });
    km::TAboutBox box;
    box.show();
    const QString span = box.findChild<QLabel*>(QStringLiteral("Label1"))->text();
    // The span in the label ends with the year, followed by " by ".
    QVERIFY2(span.contains(QStringLiteral("-") + last + QStringLiteral(" by ")), qPrintable(span));
    // Removes the fixed date again.
    km::SetTodayForTesting({});
}

void TestMainForm::aboutBoxSupportLineAndFocus()
{
    MainFormFixture f;
    f.form->move(0, 0); // off the screen's centre, so the box's place tells
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    // Taken with the window in the corner, so a box centred on the window would fail the check.
    const QPoint screenCentre = f.form->screen()->availableGeometry().center();
    ScopedAddresses addresses(SampleAddresses());
    for (bool web : { true, false }) {
        km::Globals().WebSupport = web;
        QString support;
        QString comments;
        QString focus;
        QPoint centre;
        bool seen = false;
        // The box is modal: look at it once it is up, then close it with OK.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<km::TAboutBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            support = box->findChild<QLabel*>(QStringLiteral("LabelTechSupport"))->text();
            comments = box->findChild<QLabel*>(QStringLiteral("Label6"))->text();
            focus = box->focusWidget() ? box->focusWidget()->objectName() : QString();
            centre = box->geometry().center();
            // OK closes the box, which lets trigger return.
            box->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        f.action("menuAbout")->trigger();
        QVERIFY(seen);
        QCOMPARE(focus, QStringLiteral("Panel1"));
        // Within 6 pixels of the screen centre, measured as the sum of the x and y distances.
        QVERIFY2((centre - screenCentre).manhattanLength() <= 6,
            qPrintable(QStringLiteral("box centre %1,%2; screen centre %3,%4")
                           .arg(centre.x())
                           .arg(centre.y())
                           .arg(screenCentre.x())
                           .arg(screenCentre.y())));
        // The flag set at the top of the loop picks the web line or the e-mail line.
        QCOMPARE(support,
            web ? QStringLiteral("visit our website --> www.maker.test")
                : QStringLiteral("email support@maker.test"));
        // Comments have an address of their own, not the support one.
        QCOMPARE(comments,
            QStringLiteral("Send comments and suggestions about this product to comments@maker.test"));
    }
}

void TestMainForm::aboutBoxLeavesOutMissingAddresses_data()
{
    QTest::addColumn<bool>("web");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<QString>("supportLine"); // empty: no support lines at all
    QTest::addColumn<QString>("commentsLine"); // empty: no comments line
    const QString none;
    const QString host = QStringLiteral("www.maker.test");
    const QString contact = QStringLiteral("support@maker.test");
    const QString comments = QStringLiteral("comments@maker.test");
    const QString commentsLine
        = QStringLiteral("Send comments and suggestions about this product to comments@maker.test");
    // Without any address, neither the support lines nor the comments line appear, whichever line
    // the flag picks.
    QTest::newRow("none, web") << true << none << none << none << none << none;
    QTest::newRow("none, e-mail") << false << none << none << none << none << none;
    // The date chooses the line; a missing host does not bring the e-mail back.
    QTest::newRow("no host") << true << none << contact << comments << none << commentsLine;
    QTest::newRow("no contact") << false << host << none << comments << none << commentsLine;
    // A missing comments address drops only the comments line.
    QTest::newRow("no comments") << true << host << contact << none
                                 << QStringLiteral("visit our website --> www.maker.test") << none;
    QTest::newRow("all, e-mail") << false << host << contact << comments
                                 << QStringLiteral("email support@maker.test") << commentsLine;
}

void TestMainForm::aboutBoxLeavesOutMissingAddresses()
{
    QFETCH(bool, web);
    QFETCH(QString, host);
    QFETCH(QString, contact);
    QFETCH(QString, comments);
    QFETCH(QString, supportLine);
    QFETCH(QString, commentsLine);
    km::MakerAddresses maker = SampleAddresses();
    maker.WebHost = host.toStdString();
    maker.ContactEmail = contact.toStdString();
    maker.CommentsEmail = comments.toStdString();
    ScopedAddresses addresses(maker);
    // The flag is put back right after the box is built, so the box must read it while it is
    // constructed.
    const bool wasWeb = km::Globals().WebSupport;
    km::Globals().WebSupport = web;
    km::TAboutBox box;
    km::Globals().WebSupport = wasWeb;
    // A label that does not exist reads as empty text, so a missing label and an empty one pass
    // alike.
    auto text = [&box](const char* name) {
        const QLabel* l = box.findChild<QLabel*>(QLatin1String(name));
        return l ? l->text() : QString();
    };
    // "For technical support please" only leads into a support line.
    QCOMPARE(
        text("Label7"), supportLine.isEmpty() ? QString() : QStringLiteral("For technical support please"));
    QCOMPARE(text("LabelTechSupport"), supportLine);
    QCOMPARE(text("Label6"), commentsLine);
    QCOMPARE(text("Version"), QStringLiteral("Version 29.7"));
}

void TestMainForm::helpWebsiteItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("address"); // the home page setting
    QTest::addColumn<bool>("browser"); // whether a browser starts
    QTest::addColumn<QString>("opened"); // empty: nothing asked of the desktop
    QTest::addColumn<QString>("caption"); // empty: no message
    QTest::addColumn<QString>("message");
    const QString none;
    const QString home = QStringLiteral("https://www.maker.test/");
    const QString help = QStringLiteral("https://www.maker.test/help/");
    const QString noAddress = QStringLiteral("This copy of Korvi Mavren has no web address.");
    const QString noBrowser = QStringLiteral(
        "No web browser could be started.\n\nTo see the page, open this address in a web browser:\n\n");
    // A home page set without its closing "/" still gets one.
    QTest::newRow("Website") << "Website1" << QStringLiteral("https://www.maker.test") << true << home << none
                             << none;
    QTest::newRow("Website Help") << "VisitOurWebSite1" << home << true << help << none << none;
    // With no address the opener is not asked, and an Information box says so whether or not a
    // browser would start.
    QTest::newRow("Website, no address")
        << "Website1" << none << true << none << QStringLiteral("Information") << noAddress;
    QTest::newRow("Website Help, no address")
        << "VisitOurWebSite1" << none << true << none << QStringLiteral("Information") << noAddress;
    // When the opener reports failure, a Warning gives the address to open by hand, after the
    // blank lines.
    QTest::newRow("Website, no browser")
        << "Website1" << home << false << home << QStringLiteral("Warning") << noBrowser + home;
    QTest::newRow("Website Help, no browser")
        << "VisitOurWebSite1" << home << false << help << QStringLiteral("Warning") << noBrowser + help;
}

void TestMainForm::helpWebsiteItems()
{
    QFETCH(QString, item);
    QFETCH(QString, address);
    QFETCH(bool, browser);
    QFETCH(QString, opened);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    MainFormFixture f;
    km::MakerAddresses maker = SampleAddresses();
    maker.WebAddress = address.toStdString();
    ScopedAddresses addresses(maker);
    QStringList asked;
    // Records each address asked for and answers with the row's browser outcome.
    km::SetWebOpenerForTesting([&](const QString& a) {
        asked << a;
        return browser;
    });
    f.action(item.toLatin1().constData())->trigger();
    // Removed before the checks, since a failing QCOMPARE returns at once and would leave it set.
    km::SetWebOpenerForTesting({});
    QCOMPARE(asked, opened.isEmpty() ? QStringList() : QStringList { opened });
    const auto messages = f.ui.messages();
    // Exactly one box when a caption is expected, none otherwise.
    QCOMPARE(messages.size(), caption.isEmpty() ? size_t(0) : size_t(1));
    if (!caption.isEmpty()) {
        QCOMPARE(messages[0].caption, caption);
        QCOMPARE(messages[0].text, message);
        QCOMPARE(messages[0].buttons, unsigned(km::mbOK));
    }
}

void TestMainForm::helpWebsiteOpenerOutcome_data()
{
    QTest::addColumn<QByteArray>("script"); // what the desktop's xdg-open does; empty: there is none
    QTest::addColumn<bool>("warned");

    QTest::newRow("browser starts") << QByteArray("exit 0") << false;
    // Nonzero exits, a killed opener and a missing one all lead to the same warning.
    QTest::newRow("no browser found") << QByteArray("exit 3") << true;
    QTest::newRow("browser fails") << QByteArray("exit 4") << true;
    QTest::newRow("opener crashes") << QByteArray("kill -9 $$") << true;
    QTest::newRow("no xdg-open") << QByteArray() << true;
}

void TestMainForm::helpWebsiteOpenerOutcome()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, warned);
    MainFormFixture f;
    km::MakerAddresses maker = SampleAddresses();
    maker.WebAddress = "https://www.maker.test/";
    ScopedAddresses addresses(maker);
    const QString help = QStringLiteral("https://www.maker.test/help/");
    // Lives for the whole test, so PATH stays redirected until the checks are done.
    FakeOpener opener(script);
    f.action("VisitOurWebSite1")->trigger();
    if (!script.isEmpty()) {
        // The address reaches the file only once the script has started; QTRY_COMPARE waits for
        // that.
        QTRY_COMPARE(opener.asked(), help);
        // The warning comes after the opener ends, so the messages are read only after waiting for
        // its end.
        QVERIFY(opener.waitForEnd());
    }
    const auto messages = f.ui.messages();
    // Only the failed outcomes leave a message, the warning.
    QCOMPARE(messages.size(), warned ? size_t(1) : size_t(0));
    if (warned) {
        QCOMPARE(messages[0].caption, QStringLiteral("Warning"));
        QCOMPARE(messages[0].text,
            QStringLiteral("No web browser could be started.\n\n"
                           "To see the page, open this address in a web browser:\n\n")
                + help);
    }
}

void TestMainForm::helpWebsiteAnswerAfterTheWindowIsGone()
{
    MainFormFixture f;
    km::MakerAddresses maker = SampleAddresses();
    maker.WebAddress = "https://www.maker.test/";
    ScopedAddresses addresses(maker);
    // The script notes its id and address, waits until released and then exits 3, a failure.
    FakeOpener opener(QByteArray(kWaitForRelease) + "\nexit 3");
    f.action("Website1")->trigger();
    QTRY_VERIFY(opener.pid() > 0);
    // The window goes while the opener is still waiting.
    f.form.reset();
    // Signal 0 only checks that the opener still exists after the window is gone.
    QVERIFY2(::kill(pid_t(opener.pid()), 0) == 0, "the opener ended with the window");
    // Its failure comes with no window to show it over.
    opener.release();
    QVERIFY(opener.waitForEnd());
    // No warning is raised, although the opener failed.
    QVERIFY(f.ui.messages().empty());
}

void TestMainForm::quittingLeavesTheWebOpenerRunning()
{
    // The opener waits until released, so it is still running when the child program quits.
    FakeOpener opener(kWaitForRelease);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kQuitWhileOpening), opener.folder());
    // The offscreen platform lets the child run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this test program again with an empty argument list.
    program.start(QCoreApplication::applicationFilePath(), {});
    // 60 seconds covers the child's own wait of up to 30 seconds for the pid file.
    const bool ended = program.waitForFinished(60000);
    // A hung child is killed so the test itself does not hang; the check below then fails.
    if (!ended) {
        program.kill();
        program.waitForFinished(10000);
    }
    QVERIFY2(ended, "the program did not end while its opener ran");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0); // also no leak reported at the end
    // The pid file shows that the opener did start from inside the child.
    const qint64 pid = opener.pid();
    QVERIFY(pid > 0);
    QVERIFY2(::kill(pid_t(pid), 0) == 0, "quitting ended the opener");
    // Lets the waiting script end; removing the temporary folder would also end it.
    opener.release();
}

void TestMainForm::helpKeyOpensHelpFileWhenThere()
{
    MainFormFixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QStringList opened;
    km::SetWebOpenerForTesting([&](const QString& a) {
        opened << a;
        return true;
    });
    // With no help file in the fixture's folder, F1 asks nothing of the opener.
    QTest::keyClick(f.form.get(), Qt::Key_F1);
    QVERIFY(opened.isEmpty()); // no help file: nothing happens
    // Once the file exists, F1 hands its file URL to the opener.
    WriteAll(f.folder + QStringLiteral("korvimvn.hlp"), "help");
    QTest::keyClick(f.form.get(), Qt::Key_F1);
    km::SetWebOpenerForTesting({});
    QCOMPARE(
        opened, QStringList { QUrl::fromLocalFile(f.folder + QStringLiteral("korvimvn.hlp")).toString() });
}

void TestMainForm::windowsOpenCentredOnTheScreen()
{
    MainFormFixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    const QPoint screenCentre = f.form->screen()->availableGeometry().center();
    // Each window is first moved away, so only its own placement can centre it.
    km::TLargePayment largePayment(f.form.get());
    // The creditor dialog and a large-payment dialog parented to the main window.
    QWidget* dialogs[] = { f.form->CreditorInfo(), &largePayment };
    for (QWidget* w : dialogs) {
        w->move(0, 0);
        // Showing the window must bring it back to within 6 pixels of the screen centre.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY2((w->geometry().center() - screenCentre).manhattanLength() <= 6, qPrintable(w->objectName()));
        w->hide();
    }
    // The main window, shown first, must be centred too.
    QVERIFY((f.form->geometry().center() - screenCentre).manhattanLength() <= 6);
}

// Started by itself with kQuitWhileOpening set, this program quits while its web page opens.
int main(int argc, char** argv)
{
    return km::test::RunGuiTest<TestMainForm>(argc, argv, kQuitWhileOpening, QuitWhileOpening);
}
#include "tst_mainform.moc"
