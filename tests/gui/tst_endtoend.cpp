// The program as a user meets it: the real main window, the creditor dialog,
// both screens, the calculators and the worksheet, each report run through
// the shared report library into its own preview, and a plan document saved
// and opened again. The library reads its data files from the folder of the
// running program, so the data folder here is the one beside this test.
#include "GuiTestMain.h"
#include "MainFormFixture.h"
#include "ModalHelpers.h"
#include "calculators/ui/CalcMgr.h"
#include "calculators/ui/TCalcMgrForm.h"
#include "common/Globals.h"
#include "common/ProgramFolder.h"
#include "planner/core/Preferences.h"
#include "planner/ui/TCreditorInfo.h"
#include "planner/ui/TMainForm.h"
#include "planner/ui/TWhatif.h"
#include "planner/ui/TfrmKorviIt.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using namespace km;

using kmtest::WhenShown;

namespace {

// What a report left behind while its preview was up.
struct PreviewSeen {
    QString caption;
    QStringList files; // the data folder's content, sorted
    QStringList boxes; // message boxes of the library, closed unread
};

// Presses button and waits in its event loop for the library's preview:
// once the report is finished, notes the caption and the data files, then
// closes the preview as the user would.
PreviewSeen RunPreview(const std::function<void()>& press)
{
    // Filled by the timer while press() is blocked in the preview's event loop.
    PreviewSeen seen;
    // A 10 ms timer polls from inside that nested loop, since press() returns only after the
    // preview is closed.
    QTimer poll;
    // Counts polls made while an unfinished preview is open; after 1000 of them, about 10 seconds
    // at 10 ms, the caption is taken anyway, so a stuck report still ends the loop.
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // An open library message box is recorded and closed before anything else, one per
            // poll, since it would block the preview.
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                seen.boxes << box->text();
                box->done(QMessageBox::Ok);
                return;
            }
        }
        QWidget* preview = nullptr;
        // The last visible window named frmPreview is taken.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmPreview") && w->isVisible())
                preview = w;
        if (!preview || (!preview->windowTitle().endsWith(QLatin1String("FINISHED")) && ++ticks < 1000))
            return;
        seen.caption = preview->windowTitle();
        // The data folder is listed while the preview is still up, because the reports remove it
        // once the preview closes.
        const fs::path data = Globals().DataFolder;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(data, ec))
            seen.files << QString::fromStdString(e.path().filename().string());
        // Sorted, so it compares against the alphabetical lists in the tests.
        seen.files.sort();
        // Closing the preview ends the modal loop, letting press() return.
        preview->close();
    });
    poll.start(10);
    press();
    poll.stop();
    return seen;
}

QColor Background(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

// Sorted alphabetically to match the sorted folder list in PreviewSeen.
const QStringList kSummaryFiles { "apr.sum", "bal.sum", "cname.sum", "info.sum", "int.sum", "min.sum",
    "pmt.sum" };

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void planScreenReportsThroughTheLibrary();
    void analysisScreenAndItsReport();
    void screensTakeTheChosenBackground_data();
    void screensTakeTheChosenBackground();
    void calculatorsFromTheMenus_data();
    void calculatorsFromTheMenus();
    void worksheetFromTheFileMenu();
    void documentSavedAndOpenedAgain();

private:
    // A main window with the three debts typed into the creditor dialog.
    void startWithThreeDebts();
    void addCreditor(
        const QString& name, const QString& apr, const QString& balance, const QString& payment, bool loan);

    std::unique_ptr<kmtest::MainFormFixture> m_fx;
};

void TestEndToEnd::init()
{
    // Each test gets a new main window and scratch folder.
    m_fx = std::make_unique<kmtest::MainFormFixture>();
    // The library finds its data beside the running program, whatever folder
    // the window's preferences and documents use.
    SetProgramFolderForTesting({});
    Globals().DataFolder = ProgramFolder() + "korvidat/";
    SetProgramFolderForTesting(m_fx->folder.toStdString());
    std::error_code ec;
    // Leftovers from an earlier run are removed so each test starts without the folder and
    // cleanup's check means something.
    fs::remove_all(Globals().DataFolder, ec);
    m_fx->form->show();
    // The main window must be active before tests click it and wait for dialogs to take focus.
    QApplication::setActiveWindow(m_fx->form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_fx->form.get()));
}

void TestEndToEnd::cleanup()
{
    // Copied before the fixture is destroyed, then checked once it is gone: no report may leave
    // its data folder behind.
    const std::string data = Globals().DataFolder;
    m_fx.reset();
    QVERIFY2(!fs::exists(data), "the data folder outlived the reports");
}

void TestEndToEnd::addCreditor(
    const QString& name, const QString& apr, const QString& balance, const QString& payment, bool loan)
{
    // The handler is registered before the click that opens the modal dialog; the click at the end
    // blocks until the handler closes it.
    WhenShown<TCreditorInfo>([=](TCreditorInfo* d) {
        // Waits for the dialog to be active so the typed keys reach it.
        QVERIFY(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 5000));
        for (auto [label, text] : { std::pair { d->LabelName, name }, std::pair { d->LabelApr, apr },
                 std::pair { d->LabelBal, balance }, std::pair { d->LabelPmt, payment } }) {
            // Clicking each label moves focus to its entry field, and the keys go to whatever
            // widget then has focus.
            QTest::mouseClick(label, Qt::LeftButton);
            QTest::keyClicks(QApplication::focusWidget(), text);
        }
        QTest::mouseClick(loan ? d->RadioLoan : d->RadioCreditCard, Qt::LeftButton);
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(m_fx->child<QPushButton>("btnAdd"), Qt::LeftButton);
}

void TestEndToEnd::startWithThreeDebts()
{
    addCreditor(QStringLiteral("Visa Card"), QStringLiteral("18.9"), QStringLiteral("3000"),
        QStringLiteral("90"), false);
    addCreditor(QStringLiteral("Store Card"), QStringLiteral("12"), QStringLiteral("1200"),
        QStringLiteral("60"), false);
    addCreditor(QStringLiteral("Car Loan"), QStringLiteral("7.5"), QStringLiteral("9000"),
        QStringLiteral("300"), true);
    QCOMPARE(m_fx->names(), (QStringList { "Visa Card", "Store Card", "Car Loan" }));
    // 3,000 + 1,200 + 9,000 gives the 13,200 total balance.
    QCOMPARE(m_fx->text("TotalBarBalance").trimmed(), QStringLiteral("$13,200.00"));
}

void TestEndToEnd::planScreenReportsThroughTheLibrary()
{
    startWithThreeDebts();
    struct Run {
        const char* button;
        PreviewSeen seen;
    };
    // The four buttons on the plan screen, run in this order; BitBtn1 prints the screen itself.
    std::vector<Run> runs { { "btnSummary", {} }, { "btnPayment", {} }, { "btnBalance", {} },
        { "BitBtn1", {} } };
    QString debtFree;
    WhenShown<TfrmKorviIt>([&](TfrmKorviIt* f) {
        // Waits until the plan screen reports it has opened before reading figures or pressing
        // buttons.
        QTRY_VERIFY(f->Opened());
        debtFree = f->FPP_DebtFreeDate->text();
        for (Run& r : runs) {
            auto* b = f->findChild<QPushButton*>(QLatin1String(r.button));
            r.seen = RunPreview([b] { QTest::mouseClick(b, Qt::LeftButton); });
            // Each report removes its data folder after its preview closes.
            QVERIFY2(!fs::exists(Globals().DataFolder), r.button);
            QVERIFY(b->isEnabled());
        }
        // Closing the plan screen lets the click on MultipleBtn return.
        f->btnDone->click();
    });
    QTest::mouseClick(m_fx->child<QPushButton>("MultipleBtn"), Qt::LeftButton);

    QVERIFY(!debtFree.isEmpty());
    // The caption names the report and its page count once finished.
    QCOMPARE(runs[0].seen.caption, QStringLiteral("Payoff Summary Report - 1 page FINISHED"));
    QCOMPARE(runs[0].seen.files, kSummaryFiles);
    // The screen printout has no title of its own and no data files.
    QCOMPARE(runs[3].seen.caption, QStringLiteral(" - 1 page FINISHED"));
    QVERIFY(runs[3].seen.files.isEmpty());
    // Indexes 1 and 2 are the payment and balance reports.
    for (int i : { 1, 2 }) {
        const PreviewSeen& s = runs[i].seen;
        QVERIFY2(s.caption.endsWith(QLatin1String("FINISHED")), qPrintable(s.caption));
        QVERIFY2(s.boxes.isEmpty(), qPrintable(s.boxes.join('|')));
        // The schedule files come on top of the summary's.
        for (const QString& f : kSummaryFiles)
            QVERIFY2(s.files.contains(f), qPrintable(f));
        QVERIFY(s.files.contains(QStringLiteral("janBal.txt")));
    }
    QVERIFY(m_fx->ui.messages().empty());
}

void TestEndToEnd::analysisScreenAndItsReport()
{
    startWithThreeDebts();
    // Chooses the creditor row the analysis screen opens for.
    m_fx->form->SetRow(1);
    PreviewSeen seen, screen;
    WhenShown<TWhatif>([&](TWhatif* w) {
        auto* print = w->findChild<QPushButton*>(QStringLiteral("btnPrint"));
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Print waits until the screen has finished its figures and enabled the button.
        QTRY_VERIFY(print->isEnabled());
        seen = RunPreview([print] { QTest::mouseClick(print, Qt::LeftButton); });
        QVERIFY(!fs::exists(Globals().DataFolder));
        QVERIFY(print->isEnabled());
        auto* printScreen = w->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        screen = RunPreview([printScreen] { QTest::mouseClick(printScreen, Qt::LeftButton); });
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnBack")), Qt::LeftButton);
    });
    QTest::mouseClick(m_fx->child<QPushButton>("IndividualBtn"), Qt::LeftButton);

    QVERIFY2(
        seen.caption.endsWith(QLatin1String("FINISHED")), qPrintable(seen.caption + seen.boxes.join('|')));
    // The analysis report writes only its one file.
    QCOMPARE(seen.files, QStringList { QStringLiteral("analysis.sum") });
    QVERIFY2(seen.boxes.isEmpty(), qPrintable(seen.boxes.join('|')));
    QCOMPARE(screen.caption, QStringLiteral(" - 1 page FINISHED"));
    QVERIFY(screen.files.isEmpty());
    QVERIFY(m_fx->ui.messages().empty());
}

void TestEndToEnd::screensTakeTheChosenBackground_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::newRow("none") << "MenuBgNone";
    QTest::newRow("slate") << "MenuBgSlate";
    QTest::newRow("plum") << "MenuBgPlum";
}

void TestEndToEnd::screensTakeTheChosenBackground()
{
    QFETCH(QString, menuItem);
    startWithThreeDebts();
    m_fx->action(qPrintable(menuItem))->trigger();
    // The middle panel of the main window shows the chosen background and serves as the reference
    // colour.
    const QColor chosen = Background(m_fx->child<QWidget>("MiddlePanel"));

    QColor plan, analysis;
    WhenShown<TfrmKorviIt>([&](TfrmKorviIt* f) {
        QTRY_VERIFY(f->Opened());
        plan = Background(f);
        f->btnDone->click();
    });
    QTest::mouseClick(m_fx->child<QPushButton>("MultipleBtn"), Qt::LeftButton);
    // The analysis screen's colour is read as soon as it is shown; its own buttons are not pressed
    // here.
    WhenShown<TWhatif>([&](TWhatif* w) { analysis = Background(w); });
    QTest::mouseClick(m_fx->child<QPushButton>("IndividualBtn"), Qt::LeftButton);

    QCOMPARE(plan, chosen);
    QCOMPARE(analysis, chosen);
}

void TestEndToEnd::calculatorsFromTheMenus_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("inputs");
    QTest::newRow("loan payment") << "menuLoanPayment" << 1 << QStringList { "10000", "6", "60" };
    QTest::newRow("price range") << "menuLoanPriceRange" << 2 << QStringList { "250", "6", "48" };
    QTest::newRow("remaining balance")
        << "menuCalculateRemainingBalance" << 3 << QStringList { "10000", "6", "60", "12" };
    QTest::newRow("fv lump sum") << "menuFVLumpSum" << 4 << QStringList { "5000", "5", "120", "12" };
    QTest::newRow("fv deposits") << "menuFVRegularDeposits" << 5 << QStringList { "100", "5", "120", "12" };
    QTest::newRow("lump sum for fv") << "menuLumpSumForFV" << 6 << QStringList { "20000", "5", "120", "4" };
    QTest::newRow("deposits for fv") << "menuRegularDepositsForFV" << 7
                                     << QStringList { "20000", "5", "120", "12" };
}

void TestEndToEnd::calculatorsFromTheMenus()
{
    QFETCH(QString, menuItem);
    QFETCH(int, kind);
    QFETCH(QStringList, inputs);
    // The pound sign chosen in the main window reaches the calculator's results.
    m_fx->action("ImperialPoundSign1")->trigger();

    // Stays 0 if the shown dialog is not a TCalcMgrForm, failing the kind comparison.
    int seenKind = 0;
    QString result;
    PreviewSeen seen;
    WhenShown<QDialog>([&](QDialog* d) {
        QVERIFY(QTest::qWaitForWindowActive(d));
        if (auto* calc = qobject_cast<TCalcMgrForm*>(d))
            seenKind = KindNumber(calc->kind());
        for (int i = 0; i < inputs.size(); ++i) {
            // Input fields are numbered from 1, one per entry in inputs.
            auto* box = d->findChild<QLineEdit*>(QStringLiteral("InputEdit%1").arg(i + 1));
            QTest::mouseClick(box, Qt::LeftButton);
            // Selecting first makes the typed value replace any default text.
            box->selectAll();
            QTest::keyClicks(box, inputs[i]);
            QTest::keyClick(box, Qt::Key_Return);
        }
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ButtonCalculate")), Qt::LeftButton);
        result = d->findChild<QLabel*>(QStringLiteral("ResultPanel1"))->text();
        auto* print = d->findChild<QPushButton*>(QStringLiteral("btnPrint"));
        QVERIFY(print->isEnabled());
        seen = RunPreview([print] { QTest::mouseClick(print, Qt::LeftButton); });
        QVERIFY(!fs::exists(Globals().DataFolder));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CancelBtn")), Qt::LeftButton);
    });
    m_fx->action(qPrintable(menuItem))->trigger();

    QCOMPARE(seenKind, kind);
    // 0x00a3 is the pound sign chosen at the start.
    QVERIFY2(result.startsWith(QChar(0x00a3)), qPrintable(result));
    QCOMPARE(seen.caption, QStringLiteral("Korvi - CalcMgr Report - 1 page FINISHED"));
    QCOMPARE(seen.files, QStringList { QStringLiteral("calcmgr.sum") });
    QVERIFY2(seen.boxes.isEmpty(), qPrintable(seen.boxes.join('|')));
    QVERIFY(m_fx->ui.messages().empty());
}

void TestEndToEnd::worksheetFromTheFileMenu()
{
    // The worksheet prints straight from the menu with no dialog first, and writes no data files.
    const PreviewSeen seen = RunPreview([this] { m_fx->action("PrintWorksheet1")->trigger(); });
    QCOMPARE(seen.caption, QStringLiteral("Korvi Mavren Worksheet - 1 page FINISHED"));
    QVERIFY(seen.files.isEmpty());
    QVERIFY2(seen.boxes.isEmpty(), qPrintable(seen.boxes.join('|')));
}

void TestEndToEnd::documentSavedAndOpenedAgain()
{
    // Cards only: opening a document gives every stored minimum payment the
    // Minimum Payment Allowed, a loan's as well.
    addCreditor(QStringLiteral("Visa Card"), QStringLiteral("18.9"), QStringLiteral("3000"),
        QStringLiteral("90"), false);
    addCreditor(QStringLiteral("Store Card"), QStringLiteral("12"), QStringLiteral("1200"),
        QStringLiteral("60"), false);
    m_fx->choose("cboxStrategy", 3);
    // The pledge amount is queued in the scripted input before the button asks for it.
    m_fx->ui.answerInput(QStringLiteral("150"));
    QTest::mouseClick(m_fx->child<QPushButton>("btnPledgeMoney"), Qt::LeftButton);
    QCOMPARE(m_fx->form->Plan().PledgeMoney, 150.0);

    // Reads four figures from the plan screen, so the plan can be compared before saving and after
    // opening.
    auto planFigures = [this] {
        QStringList figures;
        WhenShown<TfrmKorviIt>([&](TfrmKorviIt* f) {
            QTRY_VERIFY(f->Opened());
            figures << f->FPP_DebtFreeDate->text() << f->FPP_InterestPaid->text()
                    << f->MP_InterestPaid->text() << f->CDS_PledgeMoney->text();
            f->btnDone->click();
        });
        QTest::mouseClick(m_fx->child<QPushButton>("MultipleBtn"), Qt::LeftButton);
        return figures;
    };
    // The screens name the plan document in their captions once there is one.
    auto captions = [this] {
        QStringList seen;
        WhenShown<TfrmKorviIt>([&](TfrmKorviIt* f) {
            QTRY_VERIFY(f->Opened());
            seen << f->windowTitle();
            f->btnDone->click();
        });
        QTest::mouseClick(m_fx->child<QPushButton>("MultipleBtn"), Qt::LeftButton);
        WhenShown<TWhatif>([&](TWhatif* w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTRY_VERIFY(w->findChild<QPushButton*>(QStringLiteral("btnPrint"))->isEnabled());
            seen << w->windowTitle();
        });
        QTest::mouseClick(m_fx->child<QPushButton>("IndividualBtn"), Qt::LeftButton);
        return seen;
    };
    // Before any save, the captions carry no document name.
    QCOMPARE(captions(), (QStringList { "Debt Repayment Plan", "Financial Analysis" }));
    const QStringList before = planFigures();
    QCOMPARE(before.size(), 4);
    const QStringList names = m_fx->names();

    // A name with a space checks that the captions show the name without its extension.
    const QString path = m_fx->folder + QStringLiteral("two cards.kwf");
    // The chooser hook returns the path without showing a file dialog; Save As and Open both use
    // it.
    TMainForm::SetFileChooser([&](QFileDialog&) { return path; });
    m_fx->action("menuSaveAs")->trigger();
    QVERIFY(QFileInfo::exists(path));
    // A new document clears every creditor, so what follows comes only from the file.
    m_fx->action("menuNew")->trigger();
    QCOMPARE(m_fx->form->Plan().CreditorCount, 0);
    // Open receives the same path from the chooser.
    m_fx->action("menuOpen")->trigger();

    QCOMPARE(m_fx->names(), names);
    QCOMPARE(m_fx->form->Plan().PledgeMoney, 150.0);
    QCOMPARE(m_fx->form->Plan().PayoffStrategy, std::uint8_t(3));
    // The same figures after the round trip show the plan, strategy and pledge were all restored.
    QCOMPARE(planFigures(), before);
    QCOMPARE(captions(),
        (QStringList { "Debt Repayment Plan ( two cards )", "Financial Analysis ( two cards )" }));
    // None of these steps raised a message through the scripted UI.
    QVERIFY(m_fx->ui.messages().empty());
}

KM_GUI_TEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
