/*
 * Tests the creditor dialog on its own, with one new TCreditorInfo per test. RunDialog opens it
 * through ShowCreditorDialog while a script sends real key presses, clicks, pastes and drops to
 * whichever widget has the focus. ScriptedUi records beeps, messages and input-box prompts, and it
 * supplies the answers queued with answerInput. The checks cover what each field shows and where
 * the caret stands, the texts confirmed on leaving a field, the Entry values handed back after OK,
 * and the beeps and messages along the way. Several tests open the same dialog twice to show that
 * undo history and the focused type button do not carry over.
 */
#include "GuiTestMain.h"
#include "ModalHelpers.h"
#include "common/Globals.h"
#include "planner/ui/TCreditorInfo.h"
#include "planner/ui/TLargePayment.h"
#include "platform/QtText.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace km;
using kmtest::WaitActive;
using kmtest::WhenModalOpens;

namespace {

// Shows the dialog modally and drives it with `script`; a script that fails
// half-way still leaves the dialog closed.
bool RunDialog(TCreditorInfo& dlg, std::function<void()> script)
{
    // The handler is registered before ShowCreditorDialog is called, so it can act once the modal
    // dialog is up. A dialog still showing after the script is rejected, so a script that stopped
    // on a failed check cannot leave the test waiting.
    WhenModalOpens([&dlg, script](QWidget*) {
        if (WaitActive(&dlg))
            script();
        else
            QTest::qFail("dialog never became active", __FILE__, __LINE__);
        if (dlg.isVisible())
            dlg.reject();
    });
    // The tests expect true after an accepted OK and false after Cancel.
    return dlg.ShowCreditorDialog();
}

// Keys go to whatever has the focus, as they would from a keyboard. If no widget has the focus the
// test fails, rather than the keys being lost.
void Type(const QString& text)
{
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClicks(w, text);
}

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, key, mods);
}

// Text dragged in from another program and dropped after the field's text;
// the drop reaches the field that took the drag in.
void Drop(QLineEdit* edit, const QString& text)
{
    // The data lives in this frame, so it outlives both events. The point sits 2 pixels in from
    // the right edge, past the text, so the drop lands at the end wherever the caret was.
    QMimeData data;
    data.setText(text);
    const QPointF at(edit->width() - 2, edit->height() / 2.0);
    // The enter event goes first, because the field takes a drop only after it has accepted the
    // drag in.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    // If the drop is not accepted, the field has refused the text and the test fails.
    QVERIFY(drop.isAccepted());
}

void Click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

int Count(const std::vector<unsigned>& beeps, unsigned kind)
{
    return static_cast<int>(std::count(beeps.begin(), beeps.end(), kind));
}

// Sets what an Edit opening shows. The title matters because Label1 repeats it, as
// escRestoresAndNeitherKeyClosesTheDialog checks.
void PrepareEdit(TCreditorInfo& dlg, const QString& name, double apr, double bal, double pmt, int type)
{
    dlg.AddMode = false;
    dlg.EntryName = name;
    dlg.EntryApr = apr;
    dlg.EntryBalance = bal;
    dlg.EntryPayment = pmt;
    dlg.EntryType = static_cast<std::uint8_t>(type);
    dlg.setWindowTitle(QStringLiteral("Edit Creditor Information"));
}

// Drives the open dialog with steps such as "type Visa" (one key press a
// character, to whatever has the focus), "enter", "label LabelBal", "click
// EditBal" (the mouse, past the end of the text), "answer 1250.5" (the next
// input box), "choose Button2" (in the next Verify Large Payment) and "ok".
void RunSteps(TCreditorInfo& d, ScriptedUi& ui, const QStringList& steps)
{
    // The verb is the first word and the rest of the step is its argument, blanks included, so
    // "type Visa Gold" types nine keys.
    for (const QString& step : steps) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString arg = step.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("type")) {
            // One key press per character, as a user types.
            for (QChar c : arg)
                Type(QString(c));
        } else if (verb == QLatin1String("enter")) {
            Key(Qt::Key_Return);
        } else if (verb == QLatin1String("label")) {
            Click(d.findChild<QLabel*>(arg));
        } else if (verb == QLatin1String("click")) {
            auto* e = d.findChild<QLineEdit*>(arg);
            // The click lands 4 pixels in from the right edge, after the last character, so the
            // caret goes there instead of the field being selected.
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
        } else if (verb == QLatin1String("answer")) {
            // Only queues the answer; the next prompt takes it, usually during a later "ok".
            ui.answerInput(arg);
        } else if (verb == QLatin1String("choose")) {
            // Registers for the next modal window, which a later "ok" opens.
            WhenModalOpens([arg](QWidget* w) { Click(w->findChild<QPushButton*>(arg)); });
        } else if (verb == QLatin1String("ok")) {
            Click(d.OKBtn);
            // When OK opens a message or the large-payment window, the step finishes only once the
            // dialog is active again.
            QVERIFY(WaitActive(&d)); // back from any window the check opened
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        // QFAIL and QVERIFY return only from the helper that failed, so the loop must check and
        // stop by itself.
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

class TestCreditorInfo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void componentsCarryTheirNames();
    void addAsksForTheNameThenTheBalanceThenThePayment();
    void aprFieldKeys_data();
    void aprFieldKeys();
    void deletingThePointLeavesFourDigits();
    void escRestoresAndNeitherKeyClosesTheDialog();
    void nameBlanks();
    void nameRefusesWhatThePlanCannotHold_data();
    void nameRefusesWhatThePlanCannotHold();
    void nameUndoSkipsWhatTheFilterRefused_data();
    void nameUndoSkipsWhatTheFilterRefused();
    void eachOpeningStartsWithNoUndo_data();
    void eachOpeningStartsWithNoUndo();
    void nameBoxAnswerKeepsWhatThePlanHolds_data();
    void nameBoxAnswerKeepsWhatThePlanHolds();
    void pastedAndShortcutText();
    void aprPasteKeepsWhatFits_data();
    void aprPasteKeepsWhatFits();
    void editHandsBackTypeAndMinimum();
    void typeKeysStartOnTheCheckedButton_data();
    void typeKeysStartOnTheCheckedButton();
    void largePaymentWindow();
    void typingReplacesTheFieldTheDialogMovedTo_data();
    void typingReplacesTheFieldTheDialogMovedTo();
    void paymentBelowTheMinimumIsAdjusted_data();
    void paymentBelowTheMinimumIsAdjusted();
    void amountsBeyondTheLimitAreRefused();
    void leavingTowardsCancelKeepsTheRawText();

private:
    std::unique_ptr<ScriptedUi> ui;
    std::unique_ptr<TCreditorInfo> dlg;
};

// 15 is what EntryMinPayment hands back for a card, as
// addAsksForTheNameThenTheBalanceThenThePayment and editHandsBackTypeAndMinimum expect.
void TestCreditorInfo::init()
{
    dlg.reset();
    ui.reset(); // the old script must go before the new one installs itself
    ui = std::make_unique<ScriptedUi>();
    Globals().MinPaymentAllowed = 15;
    dlg = std::make_unique<TCreditorInfo>(); // the reused dialog: one per test keeps tests apart
    // A fresh dialog opens as Add; tests that need an Edit call PrepareEdit.
    dlg->AddMode = true;
    dlg->setWindowTitle(QStringLiteral("Add Creditor Information"));
}

void TestCreditorInfo::componentsCarryTheirNames()
{
    for (const char* name : { "Label1", "LabelName", "LabelApr", "LabelBal", "LabelPmt", "EditName",
             "EditApr", "EditBal", "EditPmt", "EntryRadioBtn", "OKBtn", "CancelBtn" })
        QVERIFY2(dlg->findChild<QWidget*>(QString::fromLatin1(name)), name);
    // OK and Cancel take the focus only by mouse, which keeps them out of the Tab order checked in
    // escRestoresAndNeitherKeyClosesTheDialog.
    QCOMPARE(dlg->OKBtn->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(dlg->CancelBtn->focusPolicy(), Qt::ClickFocus);
    TLargePayment lp;
    for (const char* name : { "Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Panel6", "Panel7", "Panel8",
             "Panel9", "Label1", "Button1", "Button2", "Button3" })
        QVERIFY2(lp.findChild<QWidget*>(QString::fromLatin1(name)), name);
    // The large-payment window has no close button in its title bar.
    QVERIFY(!(lp.windowFlags() & Qt::WindowCloseButtonHint));
}

// OK asks for what is missing in turn, with one input box and one beep per refusal: the name, then
// a balance above 0, then a payment above 0. The payment box is cancelled once, so there are four
// prompts. A rate of 0 is accepted.
void TestCreditorInfo::addAsksForTheNameThenTheBalanceThenThePayment()
{
    TCreditorInfo& d = *dlg;
    const bool ok = RunDialog(d, [&] {
        QCOMPARE(d.Label1->text(), QStringLiteral("Add Creditor Information"));
        for (QLineEdit* e : { d.EditName, d.EditApr, d.EditBal, d.EditPmt })
            QVERIFY(e->text().isEmpty());
        QVERIFY(d.RadioCreditCard->isChecked());
        QCOMPARE(QApplication::focusWidget(), d.EditName);

        // The first 12 characters are "  Visa Gold ", and trimming leaves "Visa Gold".
        ui->answerInput(QStringLiteral("  Visa Gold Card  ")); // cut to 12, then trimmed
        Click(d.OKBtn);
        QCOMPARE(ui->inputs().size(), 1u);
        QCOMPARE(ui->inputs()[0].caption, QStringLiteral("The Creditor Name can not be blank"));
        QCOMPARE(ui->inputs()[0].reason, ui->inputs()[0].caption); // shown in the box too
        QCOMPARE(ui->inputs()[0].text, QStringLiteral("Please enter a Creditor Name."));
        QCOMPARE(d.EditName->text(), QStringLiteral("Visa Gold"));
        // After the name prompt, the number fields left empty show 0.00.
        for (QLineEdit* e : { d.EditApr, d.EditBal, d.EditPmt })
            QCOMPARE(e->text(), QStringLiteral("0.00"));
        QVERIFY(d.isVisible());
        QVERIFY(d.OKBtn->isEnabled() && d.CancelBtn->isEnabled());

        ui->answerInput(QStringLiteral("1250.5"));
        Click(d.OKBtn);
        QCOMPARE(ui->inputs().size(), 2u);
        QCOMPARE(ui->inputs()[1].caption, QStringLiteral("The Balance must be greater than $0.00."));
        QCOMPARE(ui->inputs()[1].reason, ui->inputs()[1].caption);
        QCOMPARE(ui->inputs()[1].text, QStringLiteral("Please enter a new balance."));
        QCOMPARE(d.EditBal->text(), QStringLiteral("1250.50"));
        // The focus moves to the field that was asked for.
        QCOMPARE(QApplication::focusWidget(), d.EditBal);

        // nullopt answers the prompt as cancelled.
        ui->answerInput(std::nullopt); // cancelled: still 0, asked again on the next OK
        Click(d.OKBtn);
        QCOMPARE(ui->inputs()[2].caption, QStringLiteral("The Payment must be greater than $0.00."));
        QCOMPARE(ui->inputs()[2].reason, ui->inputs()[2].caption);
        QCOMPARE(ui->inputs()[2].text, QStringLiteral("Please enter a new Payment."));
        QCOMPARE(d.EditPmt->text(), QStringLiteral("0.00"));
        ui->answerInput(QStringLiteral("40"));
        Click(d.OKBtn);
        QCOMPARE(d.EditPmt->text(), QStringLiteral("40.00"));
        Click(d.OKBtn);
    });
    QVERIFY(ok);
    // One beep per prompt: the name, the balance and the payment twice.
    QCOMPARE(Count(ui->beeps(), BeepSimple), 4);
    QCOMPARE(d.EntryName, QStringLiteral("Visa Gold"));
    QCOMPARE(d.EntryApr, 0.0);
    QCOMPARE(d.EntryBalance, 1250.5);
    QCOMPARE(d.EntryPayment, 40.0);
    // A card's minimum is MinPaymentAllowed, 15.
    QCOMPARE(d.EntryMinPayment, 15.0);
    QCOMPARE(int(d.EntryType), 1);
}

// Without a point the field takes two digits, or a point as the third character. With a point it
// takes five characters, and a sixth is dropped without a beep. Each refused character beeps once,
// so "a", "-" and "+" give three beeps.
void TestCreditorInfo::aprFieldKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::newRow("third digit refused") << "123"
                                         << "12" << 1;
    QTest::newRow("fifth character is the last") << "12.345"
                                                 << "12.34" << 0;
    QTest::newRow("1.234 fits") << "1.2345"
                                << "1.234" << 0;
    QTest::newRow("second point refused") << "1.2.3"
                                          << "1.23" << 1;
    QTest::newRow("letters and signs refused") << "a1-+2"
                                               << "12" << 3;
    QTest::newRow("backspace passes") << "19\b8"
                                      << "18" << 0;
}

void TestCreditorInfo::aprFieldKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    TCreditorInfo& d = *dlg;
    RunDialog(d, [&] {
        Click(d.LabelApr);
        QCOMPARE(QApplication::focusWidget(), d.EditApr);
        ui->clear();
        for (QChar c : typed) {
            // A '\b' in a row is sent as the Backspace key.
            if (c == QLatin1Char('\b'))
                Key(Qt::Key_Backspace);
            else
                Type(QString(c));
        }
        QCOMPARE(d.EditApr->text(), shown);
        QCOMPARE(Count(ui->beeps(), BeepSimple), beeps);
        Click(d.CancelBtn);
    });
}

// Deleting the point of "12.34" leaves four digits in a field whose limit is three again. Nothing
// more goes in by key or by paste, and there is no beep. Leaving the field gives "1234.", which is
// also the text confirmed.
void TestCreditorInfo::deletingThePointLeavesFourDigits()
{
    TCreditorInfo& d = *dlg;
    RunDialog(d, [&] {
        Click(d.LabelApr);
        Type(QStringLiteral("12.34"));
        // Home and two Rights put the caret just before the point.
        Key(Qt::Key_Home);
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        ui->clear();
        Key(Qt::Key_Delete);
        QCOMPARE(d.EditApr->text(), QStringLiteral("1234"));
        QVERIFY(ui->beeps().empty());
        Type(QStringLiteral("5")); // the field is over its limit of three: nothing more fits
        QCOMPARE(d.EditApr->text(), QStringLiteral("1234"));
        QApplication::clipboard()->setText(QStringLiteral("99"));
        d.EditApr->paste();
        QCOMPARE(d.EditApr->text(), QStringLiteral("1234"));
        QVERIFY(ui->beeps().empty());
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.EditBal);
        QCOMPARE(d.EditApr->text(), QStringLiteral("1234."));
        QCOMPARE(d.ConfirmedApr, QStringLiteral("1234."));
        Click(d.CancelBtn);
    });
}

// Escape puts back the last confirmed text and selects it, but never closes the dialog. Enter
// moves on and never presses OK.
void TestCreditorInfo::escRestoresAndNeitherKeyClosesTheDialog()
{
    TCreditorInfo& d = *dlg;
    PrepareEdit(d, QStringLiteral("Bank"), 18.9, 1250.5, 60, 1);
    RunDialog(d, [&] {
        QCOMPARE(d.Label1->text(), QStringLiteral("Edit Creditor Information"));
        QCOMPARE(d.EditApr->text(), QStringLiteral("18.90"));
        QCOMPARE(d.EditBal->text(), QStringLiteral("1250.50"));

        // Opening confirmed the shown text.
        Click(d.LabelBal);
        // Clicking the label selects the field, so "99" replaces the text; Escape then brings back
        // the value confirmed when the dialog opened.
        Type(QStringLiteral("99"));
        Key(Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QCOMPARE(d.EditBal->text(), QStringLiteral("1250.50"));
        QCOMPARE(d.EditBal->selectedText(), QStringLiteral("1250.50"));

        // Enter confirms the raw text and moves on; leaving confirms the normalised one.
        Type(QStringLiteral("7"));
        // The 7 replaced the text that Escape left selected. Enter confirms "7" and moves to the
        // payment, and the balance then shows 7.00.
        Key(Qt::Key_Return);
        QVERIFY(d.isVisible());
        QCOMPARE(QApplication::focusWidget(), d.EditPmt);
        QCOMPARE(d.EditBal->text(), QStringLiteral("7.00"));
        Click(d.LabelBal);
        // Escape now restores 7.00, the value confirmed by Enter.
        Type(QStringLiteral("123"));
        Key(Qt::Key_Escape);
        QCOMPARE(d.EditBal->text(), QStringLiteral("7.00"));

        // Enter in the payment wraps round to the name, never presses OK.
        Click(d.LabelPmt);
        Key(Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), d.EditName);
        // Four Tabs go from the name through rate, balance and payment to the card button.
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() == d.RadioCreditCard);
        // On the type button neither Escape nor Return closes the dialog, and the next Tab wraps
        // to the name.
        Key(Qt::Key_Escape);
        Key(Qt::Key_Return);
        Key(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() == d.EditName); // OK and Cancel are no tab stops
        QVERIFY(d.isVisible());
        Click(d.CancelBtn);
    });
    // EntryBalance still holds the 1250.5 set by PrepareEdit.
    QCOMPARE(d.EntryBalance, 1250.5); // cancelled: nothing handed back
}

// A blank at the start of the name is refused with a beep, while blanks typed at the end stay
// until Enter trims them. The name holds at most 12 characters: the label click selects "Car", and
// of 16 letters typed over it the first 12 remain.
void TestCreditorInfo::nameBlanks()
{
    TCreditorInfo& d = *dlg;
    RunDialog(d, [&] {
        Type(QStringLiteral(" "));
        QCOMPARE(d.EditName->text(), QString());
        QCOMPARE(ui->beeps(), std::vector<unsigned> { BeepSimple });
        Type(QStringLiteral("Car  "));
        QCOMPARE(d.EditName->text(), QStringLiteral("Car  "));
        Key(Qt::Key_Return);
        QCOMPARE(d.EditName->text(), QStringLiteral("Car"));
        QCOMPARE(d.ConfirmedName, QStringLiteral("Car"));
        Click(d.LabelName);
        Type(QStringLiteral("abcdefghijklmnop"));
        QCOMPARE(d.EditName->text(), QStringLiteral("abcdefghijkl"));
        Click(d.CancelBtn);
    });
}

// A paste is refused as a whole with one beep, however many characters it drops, while typing
// beeps once per refused key. A full field refuses further keys with no beep at all.
void TestCreditorInfo::nameRefusesWhatThePlanCannotHold_data()
{
    // Text typed key by key or pasted at `at` into `before`.
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("beeps");
    const QString hebrew = QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD");
    const QString mixed = QString::fromUtf8("A\u00E9\u20AC\u05E9");
    const QString kept = QString::fromUtf8("A\u00E9\u20AC");
    // The caret ends after the pasted text: "OneTwo" with the caret at 6.
    QTest::newRow("pasted line break") << false << "" << 0 << "One\nTwo"
                                       << "OneTwo" << 6 << 1;
    QTest::newRow("pasted CR LF at the end") << false << "" << 0 << "Visa\r\n"
                                             << "Visa" << 4 << 1;
    QTest::newRow("pasted tab then a leading blank") << false << "" << 0 << "\t Card"
                                                     << "Card" << 4 << 1;
    QTest::newRow("pasted Hebrew") << false << "" << 0 << hebrew << "" << 0 << 1;
    QTest::newRow("pasted Hebrew after Windows-1252 letters") << false << "" << 0 << mixed << kept << 3 << 1;
    // "x" and "y" go in at caret 2 and Ω is dropped, giving "Vixysa" with the caret after y at 4.
    QTest::newRow("pasted Greek into the middle")
        << false << "Visa" << 2 << QString::fromUtf8("x\u03A9y") << "Vixysa" << 4 << 1;
    // The whole character is dropped, not half of it.
    QTest::newRow("pasted character beyond one UTF-16 unit")
        << false << "" << 0 << QString::fromUtf8("\U0001F697Car") << "Car" << 3 << 1;
    // Characters beyond ASCII that Windows-1252 holds are all kept, with no beep.
    QTest::newRow("pasted Windows-1252 extras all kept")
        << false << "" << 0 << QString::fromUtf8("\u0160\u0153\u017E\u2122\u00A3")
        << QString::fromUtf8("\u0160\u0153\u017E\u2122\u00A3") << 5 << 0;
    const QString acute = QString::fromUtf8("Caf\u00E9");
    // The accent joins its letter as one character: "Cafe" plus the accent becomes the 4-character
    // "Café", with no beep.
    QTest::newRow("pasted letter and combining accent")
        << false << "" << 0 << QString::fromUtf8("Cafe\u0301") << acute << 4 << 0;
    QTest::newRow("pasted combining accent into the middle")
        << false << "Cf" << 1 << QString::fromUtf8("ae\u0301") << QString::fromUtf8("Ca\u00E9f") << 3 << 0;
    // Dropped first, with the blank left in front, then cut to the field's length.
    QTest::newRow("pasted Greek, then more than fits")
        << false << "" << 0 << QString::fromUtf8("\u03A9\u03A9\u03A9\u03A9 Visa Platinum") << "Visa Platinu"
        << 12 << 1;
    // Pasted into "Visa" at caret 2, Ω is dropped, and of the 11 digits only 8 fit beside the 4
    // letters: "Vi12345678sa", caret 10.
    QTest::newRow("pasted Greek, then more than fits into the middle")
        << false << "Visa" << 2 << QString::fromUtf8("\u03A912345678901") << "Vi12345678sa" << 10 << 1;
    // With 12 characters in, "m" is refused by the length and Ω with it, and neither key beeps.
    QTest::newRow("typed into a full field")
        << true << "abcdefghijkl" << 12 << QString::fromUtf8("m\u03A9") << "abcdefghijkl" << 12 << 0;
    QTest::newRow("typed combining accent after its letter")
        << true << "Cafe" << 4 << QString::fromUtf8("\u0301") << acute << 4 << 0;
    // Typed, each refused key beeps, so four Hebrew letters give four beeps; the same word pasted
    // gives one.
    QTest::newRow("typed Hebrew, one beep a key") << true << "" << 0 << hebrew << "" << 0 << 4;
    QTest::newRow("typed Hebrew after Windows-1252 letters") << true << "" << 0 << mixed << kept << 3 << 1;
    QTest::newRow("typed Greek into the middle")
        << true << "Visa" << 2 << QString::fromUtf8("x\u03A9y") << "Vixysa" << 4 << 1;
}

void TestCreditorInfo::nameRefusesWhatThePlanCannotHold()
{
    QFETCH(bool, typed);
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(int, caret);
    QFETCH(int, beeps);
    TCreditorInfo& d = *dlg;
    const bool ok = RunDialog(d, [&] {
        Type(before);
        d.EditName->setCursorPosition(at);
        ui->clear();
        if (typed) {
            // Each character arrives as a key press with no key code, so characters that have no
            // key of their own can be typed too.
            for (QChar c : input) // a key press carrying just the character
                QTest::sendKeyEvent(QTest::Click, d.EditName, Qt::Key_unknown, QString(c), Qt::NoModifier);
        } else {
            QApplication::clipboard()->setText(input);
            d.EditName->paste();
        }
        QCOMPARE(d.EditName->text(), shown);
        QCOMPARE(d.EditName->cursorPosition(), caret);
        QCOMPARE(ui->beeps(), std::vector<unsigned>(std::size_t(beeps), BeepSimple));
        // An empty name would bring up the name prompt on OK, so those rows cancel instead.
        if (shown.isEmpty()) {
            Click(d.CancelBtn);
            return;
        }
        // A balance and a payment above 0 let OK accept without any prompt.
        d.EditBal->setText(QStringLiteral("1000"));
        d.EditPmt->setText(QStringLiteral("50"));
        Click(d.OKBtn);
    });
    if (shown.isEmpty())
        return;
    QVERIFY(ok);
    // What the field showed is what the plan document stores.
    QCOMPARE(d.EntryName, shown);
    // Converting the name to the plan's string and back gives the shown text again, so nothing the
    // field showed is lost in storage.
    QCOMPARE(ToQ(FromQ(d.EntryName)), shown);
}

void TestCreditorInfo::nameUndoSkipsWhatTheFilterRefused_data()
{
    // `before` is typed, the caret put at `at` (-1: all selected), then `input`
    // typed key by key or pasted as `how` says. `undone` lists the texts after
    // each Ctrl+Z; as many redo keys then lead back to `shown`.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("undone");
    const QString hebrew = QString::fromUtf8("\u05E9\u05DC");
    const QString acute = QString::fromUtf8("\u0301");
    const QString cafe = QString::fromUtf8("Caf\u00E9");
    // Undo after this paste goes straight back to "Bank": the refused tail is no undo step of its
    // own. A second undo removes the typed "Bank" and leaves "".
    QTest::newRow("pasted, cut to fit") << "Ctrl+V"
                                        << "Bank" << 4 << "Of Somewhere Far"
                                        << "BankOf Somew" << QStringList { "Bank", "" };
    QTest::newRow("pasted with Shift+Insert, cut to fit") << "Shift+Insert"
                                                          << "Bank" << 4 << "Of Somewhere Far"
                                                          << "BankOf Somew" << QStringList { "Bank" };
    QTest::newRow("pasted over the selection, cut to fit") << "menu"
                                                           << "Bank" << -1 << "Of Somewhere Far"
                                                           << "Of Somewhere" << QStringList { "Bank" };
    QTest::newRow("dropped at the end, cut to fit") << "drop"
                                                    << "Bank" << 0 << "Of Somewhere Far"
                                                    << "BankOf Somew" << QStringList { "Bank" };
    QTest::newRow("pasted, unstorable characters dropped")
        << "Ctrl+V"
        << "Visa" << 2 << QString::fromUtf8("x\u03A9y") << "Vixysa" << QStringList { "Visa", "" };
    QTest::newRow("pasted, leading tab and blank dropped") << "Ctrl+V"
                                                           << "" << 0 << "\t Card"
                                                           << "Card" << QStringList { "" };
    QTest::newRow("pasted, all of it refused") << "Ctrl+V"
                                               << "Bank" << 4 << hebrew << "Bank" << QStringList { "" };
    QTest::newRow("typed, as a plain edit") << "typed"
                                            << "Bank" << 4 << " Gold"
                                            << "Bank Gold" << QStringList { "" };
    QTest::newRow("typed accent composed") << "typed"
                                           << "Cafe" << 4 << acute << cafe << QStringList { "" };
    QTest::newRow("typed on after a composed accent")
        << "typed"
        << "Cafe" << 4 << acute + QStringLiteral("s") << cafe + QStringLiteral("s") << QStringList { "" };
    // The caret move ends the run of typing, so the accent becomes its own step: undo gives "Cafe"
    // first, then "".
    QTest::newRow("typed accent composed after a caret move")
        << "typed after a caret move"
        << "Cafe" << 4 << acute << cafe << QStringList { "Cafe", "" };
    QTest::newRow("typed Hebrew refused") << "typed"
                                          << "Bank" << 4 << hebrew << "Bank" << QStringList { "" };
}

void TestCreditorInfo::nameUndoSkipsWhatTheFilterRefused()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(QStringList, undone);
    TCreditorInfo& d = *dlg;
    RunDialog(d, [&] {
        Type(before);
        if (at < 0)
            d.EditName->selectAll();
        else
            d.EditName->setCursorPosition(at);
        if (how.startsWith(QLatin1String("typed"))) {
            if (how.endsWith(QLatin1String("caret move"))) { // ends the run of typing: a step of its own
                Key(Qt::Key_Left);
                Key(Qt::Key_Right);
            }
            for (QChar c : input)
                QTest::sendKeyEvent(QTest::Click, d.EditName, Qt::Key_unknown, QString(c), Qt::NoModifier);
        } else {
            QApplication::clipboard()->setText(input);
            if (how == QLatin1String("Ctrl+V"))
                Key(Qt::Key_V, Qt::ControlModifier);
            else if (how == QLatin1String("Shift+Insert"))
                Key(Qt::Key_Insert, Qt::ShiftModifier);
            else if (how == QLatin1String("drop"))
                Drop(d.EditName, input);
            else
                d.EditName->paste(); // as the context menu's Paste does
        }
        QCOMPARE(d.EditName->text(), shown);
        for (const QString& text : undone) {
            Key(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(d.EditName->text(), text);
        }
        // Back again, with Ctrl+Shift+Z (redo in every key scheme), then with the
        // platform's own redo key.
        for (qsizetype i = undone.size() - 2; i >= 0; --i) {
            // Redo walks back through undone in reverse, leaving out its last entry. With {"Bank",
            // ""}, one Ctrl+Shift+Z gives "Bank" and the platform's Redo then gives shown; with a
            // single entry this loop does nothing.
            Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(d.EditName->text(), undone[i]);
        }
        QTest::keySequence(d.EditName, QKeySequence::Redo);
        QCOMPARE(d.EditName->text(), shown);
        // A second Redo changes nothing.
        QTest::keySequence(d.EditName, QKeySequence::Redo); // at most what was refused is left to redo
        QCOMPARE(d.EditName->text(), shown);
        Click(d.CancelBtn);
    });
}

// After Undo in the second opening, each field must show what that opening filled in: empty for an
// Add, the Edit values with two decimals for an Edit.
void TestCreditorInfo::eachOpeningStartsWithNoUndo_data()
{
    QTest::addColumn<bool>("firstAdds");
    QTest::addColumn<QStringList>("firstSteps");
    QTest::addColumn<bool>("firstCompletes"); // by OK, else Cancel
    QTest::addColumn<bool>("thenAdds");
    QTest::addColumn<QStringList>("opened"); // the fields as the second opening shows them
    const QStringList empty { "", "", "", "" };
    const QStringList typeAll { "type Qwerty", "enter", "type 12", "enter", "type 800", "enter", "type 40" };
    const QStringList visa { "Visa", "18.90", "1000.00", "25.00" };
    QTest::newRow("Add after a cancelled Add") << true << typeAll << false << true << empty;
    QTest::newRow("Add after a completed Add")
        << true << QStringList { "type Zip", "enter", "type 10", "enter", "type 1000", "enter", "type 50" }
        << true << true << empty;
    QTest::newRow("Add after an Edit") << false << QStringList { "type X" } << false << true << empty;
    QTest::newRow("Edit after a cancelled Add") << true << typeAll << false << false << visa;
}

// The dialog is kept between uses: nothing typed in one opening may come back
// by undo in the next.
void TestCreditorInfo::eachOpeningStartsWithNoUndo()
{
    QFETCH(bool, firstAdds);
    QFETCH(QStringList, firstSteps);
    QFETCH(bool, firstCompletes);
    QFETCH(bool, thenAdds);
    QFETCH(QStringList, opened);
    TCreditorInfo& d = *dlg;
    if (!firstAdds)
        PrepareEdit(d, QStringLiteral("Visa"), 18.9, 1000, 25, 1);
    // done follows firstCompletes: OK with every field filled is accepted, and Cancel returns
    // false.
    const bool done = RunDialog(d, [&] {
        RunSteps(d, *ui, firstSteps);
        Click(firstCompletes ? d.OKBtn : d.CancelBtn);
    });
    QCOMPARE(done, firstCompletes);
    if (QTest::currentTestFailed())
        return;

    if (thenAdds) {
        // Back to Add mode; the Entry values from the first opening are left untouched.
        d.AddMode = true;
    } else {
        PrepareEdit(d, QStringLiteral("Visa"), 18.9, 1000, 25, 1);
    }
    RunDialog(d, [&] {
        const QList<QLineEdit*> fields { d.EditName, d.EditApr, d.EditBal, d.EditPmt };
        for (int i = 0; i < fields.size(); ++i) {
            // Each field gets the focus and then an Undo. With no history from the first opening,
            // its text stays as opened.
            fields[i]->setFocus();
            QTest::keySequence(fields[i], QKeySequence::Undo);
            QCOMPARE(fields[i]->text(), opened[i]);
        }
        Click(d.CancelBtn);
    });
}

// The OK that asks for a name beeps once by itself. So the Windows-1252 answer, which is kept
// whole, still counts one beep, and every row's count includes that one.
void TestCreditorInfo::nameBoxAnswerKeepsWhatThePlanHolds_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::newRow("Windows-1252 only")
        << QString::fromUtf8("Caf\u00E9 \u20AC") << QString::fromUtf8("Caf\u00E9 \u20AC") << 1;
    QTest::newRow("Hebrew dropped, then the blank") << QString::fromUtf8("\u05E9\u05DC Visa") << "Visa" << 2;
    QTest::newRow("only Greek") << QString::fromUtf8("\u03A9\u03B1") << "" << 2;
    QTest::newRow("letter and combining accent")
        << QString::fromUtf8("Cafe\u0301") << QString::fromUtf8("Caf\u00E9") << 1;
    // The answer is cut to 12 before its leading blank goes. After the Greek is dropped, " Visa
    // Platinum" becomes " Visa Platin" and then "Visa Platin", 11 characters. A paste of the same
    // text drops the blank first and keeps "Visa Platinu".
    QTest::newRow("Greek dropped before the cut, then the blank")
        << QString::fromUtf8("\u03A9\u03A9\u03A9\u03A9 Visa Platinum") << "Visa Platin" << 2;
    QTest::newRow("tab") << "Visa\tGold"
                         << "VisaGold" << 2;
}

void TestCreditorInfo::nameBoxAnswerKeepsWhatThePlanHolds()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    TCreditorInfo& d = *dlg;
    RunDialog(d, [&] {
        ui->answerInput(answer);
        Click(d.OKBtn); // no name yet: asked for one
        QCOMPARE(ui->inputs().size(), 1u);
        QCOMPARE(d.EditName->text(), shown);
        QCOMPARE(ui->beeps(), std::vector<unsigned>(std::size_t(beeps), BeepSimple));
        Click(d.CancelBtn);
    });
}

void TestCreditorInfo::pastedAndShortcutText()
{
    TCreditorInfo& d = *dlg;
    RunDialog(d, [&] {
        Click(d.LabelBal);
        QApplication::clipboard()->setText(QStringLiteral("1,250.75 dollars"));
        Key(Qt::Key_V, Qt::ControlModifier); // a control character: refused
        QCOMPARE(d.EditBal->text(), QString());
        QCOMPARE(ui->beeps(), std::vector<unsigned> { BeepSimple });
        d.EditBal->paste(); // as the context menu does
        Key(Qt::Key_Tab);
        QCOMPARE(d.EditBal->text(), QStringLiteral("1250.75"));

        Click(d.LabelName);
        QApplication::clipboard()->setText(QStringLiteral("Store"));
        Key(Qt::Key_V, Qt::ControlModifier); // the name takes every key
        QCOMPARE(d.EditName->text(), QStringLiteral("Store"));

        // Before any key has set the rate's limit, a paste goes in whole. Afterwards AprMaxLength
        // is 3, yet Backspace still deletes in the 6-character text, removing the 2.
        Click(d.LabelApr); // no limit yet: a long paste goes in, then deleting works above the limit
        QApplication::clipboard()->setText(QStringLiteral("123456"));
        d.EditApr->paste();
        QCOMPARE(d.AprMaxLength(), 3);
        Key(Qt::Key_Backspace); // the caret stood after the second character
        QCOMPARE(d.EditApr->text(), QStringLiteral("13456"));
        Key(Qt::Key_Tab);
        // Leaving the field keeps "13456" as it stands.
        QCOMPARE(d.EditApr->text(), QStringLiteral("13456"));

        Click(d.LabelPmt);
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        d.EditPmt->paste();
        Key(Qt::Key_Tab);
        // A paste with no digits becomes 0.00 once the field is left.
        QCOMPARE(d.EditPmt->text(), QStringLiteral("0.00"));
        Click(d.CancelBtn);
    });
}

// With "1.5" and the caret at 1, there is room for two characters of "2345", giving "123.5". With
// "1", only the "2" of "2345" goes in, because "3" would be a third digit without a point, and
// that refusal beeps once.
void TestCreditorInfo::aprPasteKeepsWhatFits_data()
{
    // typed: sets the limit (3 without a point, 5 with one); caret: where the
    // paste goes (-1: over the whole text, selected).
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::newRow("third digit still refused") << "1" << 1 << "2345"
                                               << "12" << 1;
    QTest::newRow("a point fits as third") << "18" << 2 << ".90"
                                           << "18." << 0;
    QTest::newRow("five with a point") << "1." << 2 << "23456"
                                       << "1.234" << 0;
    QTest::newRow("over a selection") << "12.34" << -1 << "9.8765"
                                      << "9.876" << 0;
    QTest::newRow("in the middle") << "1.5" << 1 << "2345"
                                   << "123.5" << 0;
}

void TestCreditorInfo::aprPasteKeepsWhatFits()
{
    QFETCH(QString, typed);
    QFETCH(int, caret);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    TCreditorInfo& d = *dlg;
    RunDialog(d, [&] {
        Click(d.LabelApr);
        Type(typed);
        QCOMPARE(d.EditApr->text(), typed);
        if (caret < 0)
            d.EditApr->selectAll();
        else
            d.EditApr->setCursorPosition(caret);
        ui->clear();
        QApplication::clipboard()->setText(pasted);
        d.EditApr->paste();
        QCOMPARE(d.EditApr->text(), shown);
        QCOMPARE(Count(ui->beeps(), BeepSimple), beeps);
        Click(d.CancelBtn);
    });
}

// The minimum handed back follows the type. A loan's minimum is its payment, 250; switching to
// card gives MinPaymentAllowed, 15. EntryType changes on the click itself, before OK.
void TestCreditorInfo::editHandsBackTypeAndMinimum()
{
    TCreditorInfo& d = *dlg;
    PrepareEdit(d, QStringLiteral("Mortgage"), 6, 250, 250, 2);
    QVERIFY(RunDialog(d, [&] {
        QCOMPARE(d.EditPmt->text(), QStringLiteral("250.00"));
        QVERIFY(d.RadioLoan->isChecked());
        Click(d.OKBtn);
    }));
    QCOMPARE(d.EntryMinPayment, 250.0);
    QCOMPARE(int(d.EntryType), 2);

    PrepareEdit(d, QStringLiteral("Mortgage"), 6, 250, 250, 2);
    QVERIFY(RunDialog(d, [&] {
        Click(d.RadioCreditCard);
        QCOMPARE(int(d.EntryType), 1);
        Click(d.OKBtn);
    }));
    QCOMPARE(d.EntryMinPayment, 15.0);
    QCOMPARE(int(d.EntryType), 1);
}

// A first Add picks a type by keys. Then either a fresh Add, which opens on the card, or an Edit
// of a card or of a loan follows, and one arrow there moves to the other button.
void TestCreditorInfo::typeKeysStartOnTheCheckedButton_data()
{
    QTest::addColumn<int>("firstType"); // chosen by keys in a first Add
    QTest::addColumn<int>("thenType"); // 0: then Add; else then Edit of this type
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("handedBack");
    QTest::newRow("Add after a loan entry") << 2 << 0 << int(Qt::Key_Down) << 2;
    QTest::newRow("Edit of a card after a loan entry") << 2 << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("Edit of a loan after a card entry") << 1 << 2 << int(Qt::Key_Up) << 1;
}

// The dialog is kept between uses: Tab from the payment must land on the type
// this opening checked, whichever button had the focus last time, so that an
// arrow moves the check along with the focus.
void TestCreditorInfo::typeKeysStartOnTheCheckedButton()
{
    QFETCH(int, firstType);
    QFETCH(int, thenType);
    QFETCH(int, arrow);
    QFETCH(int, handedBack);
    TCreditorInfo& d = *dlg;
    // Type 2 maps to the loan button and any other type to the card button.
    auto buttonOf = [&d](int type) { return type == 2 ? d.RadioLoan : d.RadioCreditCard; };
    // Every field typed over from the name on, then Tab to the type.
    const QStringList fill { "type Lender", "enter", "type 6", "enter", "type 1000", "enter", "type 100" };

    QVERIFY(RunDialog(d, [&] {
        RunSteps(d, *ui, fill);
        // Tab from the payment lands on the card button of a fresh Add; Down then checks the loan
        // button and takes the focus with it.
        Key(Qt::Key_Tab);
        if (firstType == 2)
            Key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), buttonOf(firstType));
        Click(d.OKBtn);
    }));
    QCOMPARE(int(d.EntryType), firstType);

    if (thenType == 0) {
        d.AddMode = true;
    } else {
        PrepareEdit(d, QStringLiteral("Lender"), 6, 1000, 100, thenType);
    }
    // A fresh Add opens on the card, type 1; an Edit opens on the type it was given.
    const int opened = thenType == 0 ? 1 : thenType;
    QVERIFY(RunDialog(d, [&] {
        RunSteps(d, *ui, fill);
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), buttonOf(opened));
        QVERIFY(buttonOf(opened)->isChecked());
        Key(static_cast<Qt::Key>(arrow));
        QCOMPARE(QApplication::focusWidget(), buttonOf(handedBack));
        QVERIFY(buttonOf(handedBack)->isChecked());
        Key(Qt::Key_Tab); // the rest of the tab order is as before
        QCOMPARE(QApplication::focusWidget(), d.EditName);
        Click(d.OKBtn);
    }));
    QCOMPARE(int(d.EntryType), handedBack);
    // A loan hands back its typed payment, 100, as the minimum; a card hands back 15.
    QCOMPARE(d.EntryMinPayment, handedBack == 2 ? 100.0 : 15.0);
}

// A payment above the balance, 600 against 500, opens the Verify Large Payment window on OK.
// Button2 returns to the balance, Button3 to the payment, and Button1 keeps the payment and lets
// OK finish.
void TestCreditorInfo::largePaymentWindow()
{
    TCreditorInfo& d = *dlg;
    PrepareEdit(d, QStringLiteral("Store Card"), 18.9, 500, 600, 1);
    QStringList shown;
    std::vector<unsigned> beepsOnShow;
    QWidget* focusOnShow = nullptr;
    const bool ok = RunDialog(d, [&] {
        WhenModalOpens([&](QWidget* w) {
            auto* lp = qobject_cast<TLargePayment*>(w);
            QVERIFY(lp);
            QVERIFY(WaitActive(lp));
            QCOMPARE(lp->windowTitle(), QStringLiteral("Verify Large Payment"));
            // The panels show the name, the rate with a leading blank and a percent sign, the
            // balance and the payment.
            shown = { lp->Panel7->text(), lp->Panel9->text(), lp->Panel4->text(), lp->Panel5->text() };
            focusOnShow = QApplication::focusWidget();
            beepsOnShow = ui->beeps();
            QVERIFY(focusOnShow == lp->Button2);
            // Escape does not close the window.
            Key(Qt::Key_Escape); // no cancel button: stays up
            QVERIFY(lp->isVisible());
            Click(lp->Button2);
        });
        Click(d.OKBtn);
        QVERIFY(d.isVisible());
        // QTRY_COMPARE retries until the focus has come back to the dialog.
        QTRY_COMPARE(QApplication::focusWidget(), d.EditBal); // once the dialog is active again

        WhenModalOpens([&](QWidget* w) { Click(static_cast<TLargePayment*>(w)->Button3); });
        Click(d.OKBtn);
        QVERIFY(d.isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), d.EditPmt);

        WhenModalOpens([&](QWidget* w) { Click(static_cast<TLargePayment*>(w)->Button1); });
        Click(d.OKBtn);
    });
    QVERIFY(ok);
    QCOMPARE(shown, QStringList({ "Store Card", " 18.90%", "$500.00", "$600.00" }));
    // Showing the window gives one default beep and one simple beep.
    QCOMPARE(Count(beepsOnShow, BeepDefault), 1);
    QCOMPARE(Count(beepsOnShow, BeepSimple), 1);
    QCOMPARE(d.EntryPayment, 600.0);

    // A payment equal to the balance needs no confirmation.
    PrepareEdit(d, QStringLiteral("Even"), 18.9, 500, 500, 1);
    // With the payment equal to the balance, OK finishes at once and nothing beeps.
    ui->clear();
    QVERIFY(RunDialog(d, [&] { Click(d.OKBtn); }));
    QVERIFY(ui->beeps().empty());
}

// In every row, typing replaces the whole text of the field the dialog has just moved the focus
// to, whether the move came from Enter, a prompt, a large-payment button or a refusal. Only a
// mouse click into the field puts the caret where it lands, so "5" is appended to "1000.00".
void TestCreditorInfo::typingReplacesTheFieldTheDialogMovedTo_data()
{
    // Edit opens on Visa at 18.90 with balance and payment; add opens empty.
    QTest::addColumn<bool>("add");
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("payment");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field"); // has the focus at the end
    QTest::addColumn<QString>("shown");
    QTest::newRow("Enter round to the name") << true << 0.0 << 0.0
                                             << QStringList { "type Visa", "enter", "type 18.9", "enter",
                                                    "type 1000", "enter", "type 50", "enter", "type Amex" }
                                             << "EditName"
                                             << "Amex";
    // An Edit opens with the focus on the name, so one Enter reaches the rate.
    QTest::newRow("Enter onto the rate")
        << false << 1000.0 << 50.0 << QStringList { "enter", "type 5" } << "EditApr"
        << "5";
    QTest::newRow("Enter onto the balance")
        << false << 1000.0 << 50.0 << QStringList { "enter", "type 5", "enter", "type 2000" } << "EditBal"
        << "2000";
    QTest::newRow("name from the input box")
        << true << 0.0 << 0.0 << QStringList { "answer Visa", "ok", "type Amex" } << "EditName"
        << "Amex";
    QTest::newRow("balance from the input box")
        << true << 0.0 << 0.0 << QStringList { "type Visa", "answer 1250.5", "ok", "type 300" } << "EditBal"
        << "300";
    QTest::newRow("payment from the input box")
        << false << 1000.0 << 0.0 << QStringList { "answer 25", "ok", "type 40" } << "EditPmt"
        << "40";
    QTest::newRow("Change Balance") << false << 500.0 << 600.0
                                    << QStringList { "choose Button2", "ok", "type 700" } << "EditBal"
                                    << "700";
    QTest::newRow("Change Payment") << false << 500.0 << 600.0
                                    << QStringList { "choose Button3", "ok", "type 400" } << "EditPmt"
                                    << "400";
    QTest::newRow("balance refused as too large")
        << false << 1000.0 << 50.0 << QStringList { "label LabelBal", "type 99999999999", "ok", "type 2000" }
        << "EditBal"
        << "2000";
    // A card payment of 10 is below the minimum of 15, so OK adjusts it and moves the focus to the
    // payment.
    QTest::newRow("payment raised to the minimum")
        << false << 1000.0 << 10.0 << QStringList { "ok", "type 25" } << "EditPmt"
        << "25";
    QTest::newRow("a click places the caret")
        << false << 1000.0 << 50.0 << QStringList { "enter", "click EditBal", "type 5" } << "EditBal"
        << "1000.005";
}

void TestCreditorInfo::typingReplacesTheFieldTheDialogMovedTo()
{
    QFETCH(bool, add);
    QFETCH(double, balance);
    QFETCH(double, payment);
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    TCreditorInfo& d = *dlg;
    if (!add)
        PrepareEdit(d, QStringLiteral("Visa"), 18.9, balance, payment, 1);
    RunDialog(d, [&] {
        RunSteps(d, *ui, steps);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QApplication::focusWidget(), d.findChild<QLineEdit*>(field));
        QCOMPARE(d.findChild<QLineEdit*>(field)->text(), shown);
        Click(d.CancelBtn);
    });
    // Every queued input-box answer must have been used.
    QVERIFY(ui->scriptUsedUp());
}

// A payment too low to pay off the debt is raised, reported in one error message and left selected
// in the field; a second OK accepts it. A loan of 1000 at 18% a year accrues 15.00 in a month, and
// payments of 15 and 18.99 are both raised to 19.00. A card at 0% paying 10 under a minimum of 20
// goes to 20.00.
void TestCreditorInfo::paymentBelowTheMinimumIsAdjusted_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("apr");
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("payment");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("adjusted");
    QTest::newRow("loan 1000 at 18") << 2 << 18.0 << 1000.0 << 15.0 << 15 << "19.00";
    QTest::newRow("loan 18.99 is 18 whole dollars") << 2 << 18.0 << 1000.0 << 18.99 << 15 << "19.00";
    QTest::newRow("card at 0 %") << 1 << 0.0 << 1000.0 << 10.0 << 20 << "20.00";
}

void TestCreditorInfo::paymentBelowTheMinimumIsAdjusted()
{
    QFETCH(int, type);
    QFETCH(double, apr);
    QFETCH(double, balance);
    QFETCH(double, payment);
    QFETCH(int, setting);
    QFETCH(QString, adjusted);
    // The setting is held in a byte, hence the cast.
    Globals().MinPaymentAllowed = static_cast<std::uint8_t>(setting);
    TCreditorInfo& d = *dlg;
    PrepareEdit(d, QStringLiteral("Lender"), apr, balance, payment, type);
    bool lockedDuringMessage = false;
    // Records whether OK was disabled while the message was up; once the dialog is done, it must
    // be enabled again.
    ui->onMessage([&](const ScriptedUi::Asked&) { lockedDuringMessage = !d.OKBtn->isEnabled(); });
    const QString typed = d.EditPmt->text();
    QVERIFY(RunDialog(d, [&] {
        const QString paymentText = d.EditPmt->text();
        Click(d.OKBtn);
        QVERIFY(d.isVisible());
        QCOMPARE(ui->messages().size(), 1u);
        QCOMPARE(ui->messages()[0].type, MsgDlgType::Error);
        QCOMPARE(ui->messages()[0].text,
            QStringLiteral("There's a problem with the payment you entered.\n\n$") + paymentText
                + QStringLiteral(" is too low and will never pay off this debt.  It will automatically be "
                                 "adjusted to $")
                + adjusted + QStringLiteral("."));
        QCOMPARE(d.EditPmt->text(), adjusted);
        QCOMPARE(d.EditPmt->selectedText(), adjusted);
        QCOMPARE(QApplication::focusWidget(), d.EditPmt);
        Click(d.OKBtn); // the adjusted payment is accepted
    }));
    QVERIFY(lockedDuringMessage);
    QVERIFY(d.OKBtn->isEnabled());
    QCOMPARE(QString::number(d.EntryPayment, 'f', 2), adjusted);
    QCOMPARE(ui->messages().size(), 1u);
}

// 21474836.47 is accepted as balance or payment, while 21474836.48 is refused on OK with a
// message, and the field is left as typed and keeps the focus.
void TestCreditorInfo::amountsBeyondTheLimitAreRefused()
{
    TCreditorInfo& d = *dlg;
    PrepareEdit(d, QStringLiteral("Huge"), 5, 1000, 100, 2);
    QVERIFY(RunDialog(d, [&] {
        Click(d.LabelBal);
        Type(QStringLiteral("21474836.48"));
        Key(Qt::Key_Tab);
        QCOMPARE(d.EditBal->text(), QStringLiteral("21474836.48")); // left as typed, never wrapped
        Click(d.OKBtn);
        QVERIFY(d.isVisible());
        QCOMPARE(ui->messages().size(), 1u);
        QCOMPARE(ui->messages()[0].text, QStringLiteral("The Balance must be less than $21,474,836.48."));
        QCOMPARE(QApplication::focusWidget(), d.EditBal);

        // An input-box answer that does not fit is refused on the next OK too.
        Click(d.LabelPmt);
        // A payment of 0 makes the next OK prompt for one, and the queued answer goes into the
        // field exactly as given.
        Type(QStringLiteral("0"));
        Click(d.LabelBal);
        Type(QStringLiteral("21474836.47"));
        ui->answerInput(QStringLiteral("99999999999"));
        Click(d.OKBtn);
        QCOMPARE(d.EditPmt->text(), QStringLiteral("99999999999"));
        // The oversized answer is refused only on this second OK.
        Click(d.OKBtn);
        QCOMPARE(ui->messages().size(), 2u);
        QCOMPARE(ui->messages()[1].text, QStringLiteral("The Payment must be less than $21,474,836.48."));
        Click(d.LabelPmt);
        Type(QStringLiteral("250000"));
        Click(d.OKBtn);
    }));
    QCOMPARE(d.EntryBalance, 21474836.47);
    QCOMPARE(d.EntryPayment, 250000.0);
}

// Leaving the rate by clicking Cancel leaves "5" unformatted, and nothing is handed back: EntryApr
// and EntryName keep what PrepareEdit set.
void TestCreditorInfo::leavingTowardsCancelKeepsTheRawText()
{
    TCreditorInfo& d = *dlg;
    PrepareEdit(d, QStringLiteral("Keep"), 12, 800, 40, 1);
    const bool ok = RunDialog(d, [&] {
        Click(d.LabelApr);
        Type(QStringLiteral("5"));
        Click(d.CancelBtn);
    });
    QVERIFY(!ok);
    QCOMPARE(d.EditApr->text(), QStringLiteral("5"));
    QCOMPARE(d.EntryApr, 12.0);
    QCOMPARE(d.EntryName, QStringLiteral("Keep"));
}

KM_GUI_TEST_MAIN(TestCreditorInfo)
#include "tst_creditorinfo.moc"
