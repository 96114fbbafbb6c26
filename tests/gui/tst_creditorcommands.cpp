/*
 * Drives the creditor buttons of the main planner window with real mouse clicks: add, edit,
 * delete, move up and move down. A script for the creditor dialog is registered with
 * OnCreditorDialog before the click that opens it, and it types into the dialog key by key. Each
 * test gets a new ScriptedUi and TMainForm from init and loses both in cleanup. Fill seeds
 * creditors straight into the plan and passes them through the grid. The checks read the plan
 * arrays, grid cells, total labels, selected row, beeps, messages and the modified flag.
 */
#include "GuiTestMain.h"
#include "ModalHelpers.h"
#include "common/Globals.h"
#include "common/TextHelpers.h"
#include "planner/ui/TCreditorInfo.h"
#include "planner/ui/TMainForm.h"
#include "platform/QtText.h"
#include "tests/support/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace km;
using kmtest::WaitActive;
using kmtest::WhenModalOpens;

namespace {

void Click(QWidget* w)
{
    // With no position given, QTest clicks the middle of the widget.
    QTest::mouseClick(w, Qt::LeftButton);
}

// Drives the creditor dialog once it is up; a failing script still closes it.
void OnCreditorDialog(TCreditorInfo* dlg, std::function<void(TCreditorInfo&)> script)
{
    // The first modal window to open must be dlg itself, and the script runs only once the dialog
    // is active. A failing QCOMPARE returns early from the script, so a dialog still showing
    // afterwards is rejected here rather than left open.
    WhenModalOpens([dlg, script](QWidget* w) {
        QCOMPARE(w, static_cast<QWidget*>(dlg));
        if (WaitActive(dlg))
            script(*dlg);
        if (dlg->isVisible())
            dlg->reject();
    });
}

// Types one creditor into the dialog field by field and presses OK.
std::function<void(TCreditorInfo&)> Enter(
    const QString& name, const QString& apr, const QString& balance, const QString& payment, bool loan)
{
    // Captures by value because the returned function runs later, when the dialog opens. Clicking
    // a label puts the focus in its field, and the keys that follow go there.
    return [=](TCreditorInfo& d) {
        for (auto [label, text] : { std::pair { d.LabelName, name }, std::pair { d.LabelApr, apr },
                 std::pair { d.LabelBal, balance }, std::pair { d.LabelPmt, payment } }) {
            Click(label);
            for (QChar c : text) {
                // ASCII characters are sent as their key. Any other character, such as é or Ω in
                // "Café Ω", has no key code and takes the else branch.
                if (c.unicode() < 128)
                    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                else // no key code for it: a key press carrying just the character
                    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                        QString(c), Qt::NoModifier);
            }
        }
        // Type 1 is the card button and type 2 the loan button, as the CreditorType checks below
        // show.
        Click(loan ? d.RadioLoan : d.RadioCreditCard);
        Click(d.OKBtn);
    };
}

QString Money(double v)
{
    // Uses the grid's column format, so expected cells can be compared as text.
    return ToQ(FormatMoneyColumn(v));
}

} // namespace

class TestCreditorCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addOnAnEmptyPlan();
    void addOnAFullTableIsRefused();
    void cancelledAddAndEditStillMarkThePlan();
    void editTurnsACardIntoALoan();
    void emptyTableRefusals();
    void deleteKeepsTheSelectionOnACreditor_data();
    void deleteKeepsTheSelectionOnACreditor();
    void deleteRow29OfAFullTable();
    void movesCarryTheTypeAndTheSelection();

private:
    // n creditors "C1".."Cn": APR i, balance 100 i, payment 10 i, types 1 2 1 2 ...
    void Fill(int n);
    // Reads the name column over the 30 rows of the table and drops empty rows at the end, so an
    // empty table gives an empty list.
    QStringList Names() const;
    QPushButton* Button(const char* name) const
    {
        return form->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // True only when save, save as and both buttons are all enabled. The tests expect all of them
    // off on an empty plan and on once there is a creditor.
    bool ActionsEnabled() const
    {
        return form->findChild<QAction*>(QStringLiteral("menuSave"))->isEnabled()
            && form->findChild<QAction*>(QStringLiteral("menuSaveAs"))->isEnabled()
            && Button("IndividualBtn")->isEnabled() && Button("MultipleBtn")->isEnabled();
    }
    QString Label(const char* name) const
    {
        return form->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    std::unique_ptr<ScriptedUi> ui;
    std::unique_ptr<TMainForm> form;
};

void TestCreditorCommands::init()
{
    // The ScriptedUi exists before the window, so whatever the window raises while starting is
    // recorded too; the clear below drops it.
    ui = std::make_unique<ScriptedUi>();
    form = std::make_unique<TMainForm>();
    // A card's minimum column shows this setting, for example the $15.00 in the first row added by
    // addOnAnEmptyPlan.
    Globals().MinPaymentAllowed = 15;
    Globals().CurrencySymbol = '$';
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Tests count only what their own clicks cause.
    ui->clear();
}

void TestCreditorCommands::cleanup()
{
    // Destroyed in reverse order of creation: the window before the ScriptedUi.
    form.reset();
    ui.reset();
}

// Arrays are indexed from 1. For example, Fill(3) gives C1 at 1%, $100, $10, card; C2 at 2%, $200,
// $20, loan; C3 at 3%, $300, $30, card.
void TestCreditorCommands::Fill(int n)
{
    TPlan& p = form->Plan();
    p.CreditorCount = n;
    for (int i = 1; i <= n; ++i) {
        p.CreditorNames[i] = "C" + std::to_string(i);
        p.CreditorApr[i] = i;
        p.CreditorBalance[i] = 100.0 * i;
        p.CreditorPayment[i] = 10.0 * i;
        p.CreditorMinPayment[i] = 10.0 * i;
        p.CreditorType[i] = static_cast<std::uint8_t>(i % 2 ? 1 : 2);
    }
    // The arrays go to the grid and are read back from it, then totals and actions are updated.
    // ClearModified comes last so the seeding leaves the plan unmodified, and row 0 is selected.
    form->ArraysToGrid();
    form->GridToArrays();
    form->ShowTotals();
    form->EnableActions();
    form->ClearModified();
    form->SetRow(0);
}

QStringList TestCreditorCommands::Names() const
{
    QStringList names;
    for (int r = 0; r < 30; ++r)
        names << form->Cell(1, r);
    while (!names.isEmpty() && names.back().isEmpty())
        names.pop_back();
    return names;
}

// Starting from an empty plan, every action is off; one add fills row 0 and turns them on.
void TestCreditorCommands::addOnAnEmptyPlan()
{
    QVERIFY(!ActionsEnabled());
    QString caption;
    OnCreditorDialog(form->CreditorInfo(), [&](TCreditorInfo& d) {
        caption = d.windowTitle();
        Enter(QStringLiteral("Visa"), QStringLiteral("9.9"), QStringLiteral("1250"), QStringLiteral("60"),
            false)(d);
    });
    Click(Button("btnAdd"));
    QCOMPARE(caption, QStringLiteral("Add Creditor Information"));
    QCOMPARE(form->Plan().CreditorCount, 1);
    const QStringList row { form->Cell(0, 0), form->Cell(1, 0), form->Cell(2, 0), form->Cell(3, 0),
        form->Cell(4, 0), form->Cell(5, 0) };
    // Column 0 numbers the row, then come name, rate, balance and payment; column 5 is the
    // minimum, which for a card is MinPaymentAllowed, 15.
    QCOMPARE(row, QStringList({ " 1", "Visa", "    9.90", Money(1250), Money(60), Money(15) }));
    QCOMPARE(form->Row(), 0);
    QCOMPARE(int(form->Plan().CreditorType[1]), 1);
    QCOMPARE(form->Plan().CreditorApr[1], 9.9);
    // The ratio kept is payment over balance: 60 / 1250 = 0.048.
    QCOMPARE(form->Plan().CreditorPaymentRatio[1], 60.0 / 1250.0);
    QCOMPARE(Label("TotalBarCreditors"), QStringLiteral("1"));
    QCOMPARE(Label("TotalBarBalance"), QStringLiteral("$1,250.00 "));
    QCOMPARE(Label("TotalBarPayment"), QStringLiteral("$60.00 "));
    QVERIFY(ActionsEnabled());
    QVERIFY(form->Plan().PlanModified);

    // The second creditor goes below the first and is selected.
    OnCreditorDialog(form->CreditorInfo(),
        Enter(QString::fromUtf8("Caf\u00e9 \u03a9"), QStringLiteral("18.9"), QStringLiteral("9000"),
            QStringLiteral("300"), true));
    Click(Button("btnAdd"));
    // A character Windows-1252 lacks is refused at the key (the blank before
    // it goes when the field is left): the table shows what the plan keeps.
    const std::vector<unsigned> beeps = ui->beeps();
    // Only the refusal of Ω beeps; dropping the blank makes no sound.
    QCOMPARE(std::count(beeps.begin(), beeps.end(), BeepSimple), 1);
    QCOMPARE(Names(), QStringList({ "Visa", QString::fromUtf8("Caf\u00e9") }));
    // The plan holds the name as single-byte text: "Caf\xe9" is four bytes, not UTF-8.
    QCOMPARE(form->Plan().CreditorNames[2], std::string("Caf\xe9"));
    QCOMPARE(form->Cell(2, 1), QStringLiteral("  18.90"));
    // For a loan the minimum column shows the payment itself, $300.00.
    QCOMPARE(form->Cell(5, 1), Money(300));
    QCOMPARE(int(form->Plan().CreditorType[2]), 2);
    QCOMPARE(form->Row(), 1);
    // 1,250 + 9,000 = 10,250.
    QCOMPARE(Label("TotalBarBalance"), QStringLiteral("$10,250.00 "));
}

void TestCreditorCommands::addOnAFullTableIsRefused()
{
    // 30 is the table's full size. The add is refused with one beep and an error message, and
    // unlike a cancelled add it leaves the plan unmodified.
    Fill(30);
    Click(Button("btnAdd"));
    QCOMPARE(ui->beeps(), std::vector<unsigned> { BeepSimple });
    QCOMPARE(ui->messages().size(), 1u);
    QCOMPARE(ui->messages()[0].text,
        QStringLiteral("The maximum number of entries has already been reached.  You can't enter any more."));
    QCOMPARE(ui->messages()[0].type, MsgDlgType::Error);
    QCOMPARE(form->Plan().CreditorCount, 30);
    QVERIFY(!form->Plan().PlanModified);
}

// Cancelling marks the plan modified even though nothing changes, both for add and for edit after
// typing in the name.
void TestCreditorCommands::cancelledAddAndEditStillMarkThePlan()
{
    Fill(2);
    OnCreditorDialog(form->CreditorInfo(), [](TCreditorInfo& d) { Click(d.CancelBtn); });
    Click(Button("btnAdd"));
    QVERIFY(form->Plan().PlanModified);
    QCOMPARE(form->Plan().CreditorCount, 2);
    QCOMPARE(Names(), QStringList({ "C1", "C2" }));

    form->ClearModified();
    form->SetRow(1);
    OnCreditorDialog(form->CreditorInfo(), [](TCreditorInfo& d) {
        QTest::keyClicks(d.EditName, QStringLiteral("X"));
        Click(d.CancelBtn);
    });
    Click(Button("btnEdit"));
    QVERIFY(form->Plan().PlanModified);
    QCOMPARE(Names(), QStringList({ "C1", "C2" }));
}

void TestCreditorCommands::editTurnsACardIntoALoan()
{
    Fill(3);
    // Row 2 holds C3, which Fill made a card.
    form->SetRow(2); // C3, a card
    QStringList shown;
    bool cardShown = false;
    OnCreditorDialog(form->CreditorInfo(), [&](TCreditorInfo& d) {
        // Edit fills the fields from the plan with two decimals.
        shown = { d.windowTitle(), d.EditName->text(), d.EditApr->text(), d.EditBal->text(),
            d.EditPmt->text() };
        cardShown = d.RadioCreditCard->isChecked();
        Click(d.RadioLoan);
        // Clicking the payment label selects the field, so the typed 45.5 replaces 30.00.
        Click(d.LabelPmt);
        QTest::keyClicks(d.EditPmt, QStringLiteral("45.5"));
        Click(d.OKBtn);
    });
    Click(Button("btnEdit"));
    QCOMPARE(shown, QStringList({ "Edit Creditor Information", "C3", "3.00", "300.00", "30.00" }));
    QVERIFY(cardShown);
    QCOMPARE(int(form->Plan().CreditorType[3]), 2);
    // As a loan, the minimum column now equals the payment, both 45.50, and the payment total is
    // 10 + 20 + 45.50 = 75.50.
    QCOMPARE(form->Cell(4, 2), Money(45.5));
    QCOMPARE(form->Cell(5, 2), Money(45.5));
    QCOMPARE(form->Plan().CreditorMinPayment[3], 45.5);
    QCOMPARE(form->Row(), 2);
    QCOMPARE(Label("TotalBarPayment"), QStringLiteral("$75.50 "));
    QCOMPARE(Names(), QStringList({ "C1", "C2", "C3" }));
}

void TestCreditorCommands::emptyTableRefusals()
{
    // On an empty table, edit and delete only beep: no message, and the plan stays unmodified.
    // Move up and move down beep too, but they mark the plan modified.
    for (const char* button : { "btnEdit", "btnDelete" }) {
        ui->clear();
        Click(Button(button));
        QCOMPARE(ui->beeps(), std::vector<unsigned> { BeepSimple });
        QVERIFY(ui->messages().empty());
        QVERIFY2(!form->Plan().PlanModified, button);
    }
    for (const char* button : { "btnMoveUp", "btnMoveDn" }) {
        ui->clear();
        form->ClearModified();
        Click(Button(button));
        QCOMPARE(ui->beeps(), std::vector<unsigned> { BeepSimple });
        QVERIFY2(form->Plan().PlanModified, button); // marked even though refused
    }
    QCOMPARE(form->Plan().CreditorCount, 0);
}

void TestCreditorCommands::deleteKeepsTheSelectionOnACreditor_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selected");
    // After a delete the selection stays on the same row index while a row is left there. Deleting
    // the last of three selects row 1; deleting the only creditor leaves row 0.
    QTest::newRow("first") << 3 << 0 << QStringList { "C2", "C3" } << 0;
    QTest::newRow("middle") << 3 << 1 << QStringList { "C1", "C3" } << 1;
    QTest::newRow("last") << 3 << 2 << QStringList { "C1", "C2" } << 1;
    QTest::newRow("only") << 1 << 0 << QStringList {} << 0;
}

void TestCreditorCommands::deleteKeepsTheSelectionOnACreditor()
{
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(QStringList, left);
    QFETCH(int, selected);
    Fill(count);
    form->SetRow(row);
    Click(Button("btnDelete"));
    QVERIFY(ui->beeps().empty());
    QVERIFY(ui->messages().empty());
    QVERIFY(form->Plan().PlanModified);
    QCOMPARE(form->Plan().CreditorCount, count - 1);
    QCOMPARE(Names(), left);
    QCOMPARE(form->Row(), selected);
    // The former last row, count - 1, is emptied in all six columns.
    for (int c = 0; c < 6; ++c)
        QVERIFY(form->Cell(c, count - 1).isEmpty());
    // Each remaining creditor keeps its own type and the rows are renumbered.
    for (int i = 1; i <= count - 1; ++i) {
        // The number in "C3" gives 3, so each remaining creditor's type and balance are checked
        // against what Fill gave it.
        const int original = left[i - 1].mid(1).toInt();
        QCOMPARE(int(form->Plan().CreditorType[i]), original % 2 ? 1 : 2);
        // The grid's number column is renumbered from 1.
        QCOMPARE(form->Cell(0, i - 1), QStringLiteral(" %1").arg(i));
        QCOMPARE(form->Plan().CreditorBalance[i], 100.0 * original);
    }
    // Deleting the only creditor zeroes the totals and turns the actions off again.
    if (count == 1) {
        QCOMPARE(Label("TotalBarCreditors"), QStringLiteral("0"));
        QCOMPARE(Label("TotalBarBalance"), QStringLiteral("$0.00 "));
        QCOMPARE(Label("TotalBarPayment"), QStringLiteral("$0.00 "));
        QVERIFY(!ActionsEnabled());
    } else {
        QVERIFY(ActionsEnabled());
    }
}

void TestCreditorCommands::deleteRow29OfAFullTable()
{
    // Deleting the last row of a full table moves the selection up to 28. It clears slot 30 of the
    // plan arrays as well as grid row 29.
    Fill(30);
    form->SetRow(29);
    Click(Button("btnDelete"));
    QCOMPARE(form->Plan().CreditorCount, 29);
    QCOMPARE(form->Row(), 28);
    QCOMPARE(Names().size(), 29);
    QCOMPARE(Names().back(), QStringLiteral("C29"));
    for (int c = 0; c < 6; ++c)
        QVERIFY(form->Cell(c, 29).isEmpty());
    QCOMPARE(int(form->Plan().CreditorType[30]), 0);
    QVERIFY(form->Plan().CreditorNames[30].empty());
    QCOMPARE(form->Plan().CreditorBalance[30], 0.0);
    QCOMPARE(Label("TotalBarCreditors"), QStringLiteral("29"));
    // The balance total is 100 × (1 + … + 29) = 100 × 435 = $43,500.00.
    QCOMPARE(Label("TotalBarBalance"), ToQ("$" + FormatMoney(100.0 * 29 * 30 / 2) + " "));
    QVERIFY(form->Plan().PlanModified);
    QVERIFY(ActionsEnabled());
}

void TestCreditorCommands::movesCarryTheTypeAndTheSelection()
{
    // Move up on row 0 beeps and changes nothing, yet still marks the plan.
    Fill(3); // C1 card, C2 loan, C3 card
    Click(Button("btnMoveUp"));
    QCOMPARE(ui->beeps(), std::vector<unsigned> { BeepSimple });
    QVERIFY(form->Plan().PlanModified);
    QCOMPARE(Names(), QStringList({ "C1", "C2", "C3" }));

    ui->clear();
    form->SetRow(1);
    // Row 1 moves up: C2 and C1 swap together with their types and payments, and the selection
    // follows to row 0.
    Click(Button("btnMoveUp"));
    QVERIFY(ui->beeps().empty());
    QCOMPARE(Names(), QStringList({ "C2", "C1", "C3" }));
    QCOMPARE(form->Row(), 0);
    QCOMPARE(int(form->Plan().CreditorType[1]), 2);
    QCOMPARE(int(form->Plan().CreditorType[2]), 1);
    QCOMPARE(form->Cell(0, 0), QStringLiteral(" 1"));
    QCOMPARE(form->Plan().CreditorPayment[1], 20.0);

    // Two moves down take C2 from row 0 to row 2: first C1 C2 C3, then C1 C3 C2.
    Click(Button("btnMoveDn"));
    Click(Button("btnMoveDn"));
    QCOMPARE(Names(), QStringList({ "C1", "C3", "C2" }));
    QCOMPARE(form->Row(), 2);
    QCOMPARE(int(form->Plan().CreditorType[3]), 2);
    QCOMPARE(int(form->Plan().CreditorType[2]), 1);

    form->ClearModified();
    // Move down on the last row beeps and keeps both order and selection, yet still marks the
    // plan.
    Click(Button("btnMoveDn")); // the last creditor
    QCOMPARE(ui->beeps(), std::vector<unsigned> { BeepSimple });
    QVERIFY(form->Plan().PlanModified);
    QCOMPARE(Names(), QStringList({ "C1", "C3", "C2" }));
    QCOMPARE(form->Row(), 2);
}

KM_GUI_TEST_MAIN(TestCreditorCommands)
#include "tst_creditorcommands.moc"
