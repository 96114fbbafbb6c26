// The calculator window: selectors, layout per kind, key rules of the input
// boxes, the year selector, the input checks, results and the print command.
#include "GuiTestMain.h"
#include "calculators/core/CalcEngines.h"
#include "calculators/ui/CalcMgr.h"
#include "calculators/ui/TCalcMgrForm.h"
#include "common/Globals.h"
#include "common/LineFile.h"
#include "common/ProgramFolder.h"
#include "common/TextHelpers.h"
#include "platform/QtText.h"
#include "tests/support/RecordingReports.h"
#include "tests/support/ScriptedUi.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <filesystem>
#include <map>
#include <memory>

using namespace km;

namespace {

// Exact text of the information message expected when a needed input is zero or left empty. The
// spaces before the line break are part of what the window shows, so inputChecks fails if the
// padding changes.
const QString NotPositive
    = QStringLiteral("This number must be greater than 0 (zero).       \n\nPlease enter a new number.");
// Expected message when the rate is 100 or more, or too long to be read. It is compared character
// for character, spacing included.
const QString RateRange = QStringLiteral(
    "Then number entered is out of range.\n\nPlease enter a number from 0 thru  99.9999          ");
// Expected message when an amount, a count per year or a result is beyond what the calculation
// holds. In the inputChecks rows that use it, the refused box is box 1 or box 4.
const QString TooLarge
    = QStringLiteral("This number is too large for the calculation.\n\nPlease enter a smaller number.");
// More digits than a double can hold.
const QString FourHundredDigits(400, QLatin1Char('9'));
// Builds the range message from the highest number allowed, followed by ten spaces. For example,
// Range(359) is the message for payments made on a 360-month loan, and Range(1200) is the one for
// months.
QString Range(int highest)
{
    // The fixed part ends with "thru " so the number follows it directly; only the number and the
    // padding after it vary between uses.
    return QStringLiteral("Then number entered is out of range.\n\nPlease enter a number from 1 thru ")
        + QString::number(highest) + QString(10, QLatin1Char(' '));
}

// An open calculator window of one kind, active so that focus moves as for a user.
struct Calc {
    // Owned by the Calc, so each test function or data row gets a fresh window that is destroyed
    // at the end of its scope.
    std::unique_ptr<TCalcMgrForm> form;

    // The kind is given as a plain number (1 to 7 in most rows) and the currency defaults to '$'.
    // kind() reads it back through KindNumber, so the tests compare plain numbers.
    explicit Calc(int kind, char currency = '$')
    {
        form = std::make_unique<TCalcMgrForm>(NormalCalcKind(kind), currency);
        // The window is shown non-modally so the test keeps control. ShowCalculator, by contrast,
        // runs it modally.
        form->show();
        // Activation is requested and then awaited, because focus moves between boxes as for a
        // user only in an active window. A failure only warns, so the focus checks that follow
        // report it.
        QApplication::setActiveWindow(form.get());
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("calculator window not active");
    }
    // Boxes are found by the object names InputEdit1 to InputEdit4, with n counted from 1. A
    // hidden box is still found, which is what lets layoutPerKind check its visibility.
    QLineEdit* box(int n) const { return form->findChild<QLineEdit*>(QStringLiteral("InputEdit%1").arg(n)); }
    QLabel* label(const QString& name) const { return form->findChild<QLabel*>(name); }
    // Reads the text of ResultPanel n. It is empty while no result is shown, which the tests take
    // as "no calculation stands".
    QString result(int n) const { return label(QStringLiteral("ResultPanel%1").arg(n))->text(); }
    // Buttons, selectors and other widgets are looked up by object name on each call, so a lookup
    // made after a kind switch still finds the same objects.
    QPushButton* button(const char* name) const { return form->findChild<QPushButton*>(QLatin1String(name)); }
    QComboBox* combo(const char* name) const { return form->findChild<QComboBox*>(QLatin1String(name)); }
    QWidget* widget(const char* name) const { return form->findChild<QWidget*>(QLatin1String(name)); }

    // Clicks into the box, types and presses Enter, as a user would.
    void enter(int n, const QString& text) const
    {
        // The click gives the box the focus, so any leave handling runs in the box that had it
        // before.
        QTest::mouseClick(box(n), Qt::LeftButton);
        // Selecting all and pressing Backspace empties whatever was there, so the typed text
        // replaces the old text instead of joining it.
        box(n)->selectAll();
        QTest::keyClick(box(n), Qt::Key_Backspace);
        QTest::keyClicks(box(n), text);
        // Return commits the text, which is then reformatted, and moves the focus on as Enter does
        // for a user.
        QTest::keyClick(box(n), Qt::Key_Return);
    }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Fills boxes 1 to inputs.size() in order, then clicks Calculate. Boxes past the end of the
    // list keep what they held, as switchingToLoanPaymentDropsBox4 relies on.
    void calculate(const QStringList& inputs) const
    {
        for (int i = 0; i < inputs.size(); ++i)
            enter(i + 1, inputs[i]);
        click("ButtonCalculate");
    }
    // Asks the application, not the form, for the focus widget, so an open popup or another window
    // holding the focus shows in the checks.
    QWidget* focus() const { return QApplication::focusWidget(); }
    // The form's stored text for box n (n counted from 1, stored from 0). It can differ from what
    // the box shows: after the white selector is opened, the boxes show nothing while the stored
    // text is still "10000.00".
    QString committed(int n) const { return form->inputTexts()[static_cast<std::size_t>(n - 1)]; }
    // Converts the form's kind back to the plain number used in the data rows, for example 7 after
    // choosing the fourth investment item.
    int kind() const { return KindNumber(form->kind()); }
};

// Drives the window with steps such as "type 10000" (one key press a
// character, to whatever has the focus), "enter", "esc", "down", "up", "tab",
// "calculate", "click 1" (the mouse, in box 1 past the end of its text),
// "reactivate" (the window loses and regains activation), "open" (opens the
// years list), "pick 25" (clicks that row of the opened years list) and "wheel"
// (one notch down over the closed years list). While a list is open its keys go
// to the list.
void RunSteps(const Calc& c, const QStringList& steps)
{
    // Verbs that press a single key, sent to whatever keyTarget picks at that moment.
    const std::map<QString, Qt::Key> keys { { QStringLiteral("enter"), Qt::Key_Return },
        { QStringLiteral("esc"), Qt::Key_Escape }, { QStringLiteral("down"), Qt::Key_Down },
        { QStringLiteral("up"), Qt::Key_Up }, { QStringLiteral("tab"), Qt::Key_Tab } };
    // While a popup such as the opened years list is up, keys go to its focus widget, or to the
    // popup itself when it has none. Otherwise they go to the application's focus widget.
    const auto keyTarget = [&c] {
        // This is evaluated again for each key, because one key can move the focus, for example
        // into the list or on to the months box.
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : c.focus();
    };
    QComboBox* years = c.combo("YearBox");
    for (const QString& step : steps) {
        // The verb is the first word and the argument is everything after it. "type 10000" gives
        // "10000", and "enter" gives an empty argument.
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString arg = step.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("type")) {
            // One key click per character, with the target chosen again each time, so a "type"
            // step can follow the focus as it moves mid-string.
            for (QChar ch : arg)
                QTest::keyClicks(keyTarget(), QString(ch));
        } else if (keys.count(verb)) {
            QTest::keyClick(keyTarget(), keys.at(verb));
        } else if (verb == QLatin1String("open")) {
            // Alt+Down opens the combo box's list as a user would. The check waits until the list
            // is really visible, so that "type" and "pick" find it up.
            QTest::keyClick(years, Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(years->view()->isVisible());
        } else if (verb == QLatin1String("wheel")) {
            // A wheel event over the centre of the closed years list. An angle delta of -120 on
            // the vertical axis is one notch down. It is sent straight to the combo box, without
            // passing through the window system.
            const QPointF at(years->width() / 2.0, years->height() / 2.0);
            QWheelEvent notch(at, years->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(years, &notch);
        } else if (verb == QLatin1String("pick")) {
            QAbstractItemView* list = years->view();
            // The row number comes from the argument. The row is scrolled into view first, because
            // visualRect only gives a point inside the viewport for a row that is shown.
            const QModelIndex row = list->model()->index(arg.toInt(), 0);
            list->scrollTo(row);
            // The click is at the row's centre, in the viewport's own coordinates, which is where
            // the list view takes its mouse events.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        } else if (verb == QLatin1String("calculate")) {
            c.click("ButtonCalculate");
        } else if (verb == QLatin1String("click")) {
            QLineEdit* e = c.box(arg.toInt());
            e->repaint(); // as on screen: a right-aligned text is placed when painted
            // Four pixels from the right edge, halfway down, lies past the end of the
            // right-aligned text, so the caret lands after the last character.
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
        } else if (verb == QLatin1String("reactivate")) {
            // Taking the activation away and giving it back makes the window see a real
            // deactivation. The wait makes sure the next key reaches the form again.
            QApplication::setActiveWindow(nullptr);
            QApplication::setActiveWindow(c.form.get());
            QVERIFY(QTest::qWaitForWindowActive(c.form.get()));
        } else {
            // An unknown verb fails the test. QFAIL returns from RunSteps only, which is why
            // callers check currentTestFailed afterwards.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        // Checks such as QVERIFY and QTRY_VERIFY inside the loop return only from the current call
        // of RunSteps. This stops the remaining steps from running on a window that is already
        // wrong.
        if (QTest::currentTestFailed())
            return;
    }
}

// The selector in use is drawn with a white base and black text. Both palette colours must match
// for it to count as white.
bool IsWhite(QComboBox* box)
{
    return box->palette().color(QPalette::Base) == QColor(Qt::white)
        && box->palette().color(QPalette::Text) == QColor(Qt::black);
}
// The selector not in use is greyed: a base of 192,192,192 with white text. Both colours are
// checked, so a half-changed palette counts as neither white nor grey.
bool IsGrey(QComboBox* box)
{
    return box->palette().color(QPalette::Base) == QColor(192, 192, 192)
        && box->palette().color(QPalette::Text) == QColor(Qt::white);
}

} // namespace

// The test class for the calculator window. Each private slot is run by the test runner, and each
// _data slot feeds rows to the slot of the same name.
class TestCalcMgr : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row. It puts the currency back to '$',
    // because showCalculatorCountsOtherKindsAsOne leaves the global set to the pound sign.
    void init() { Globals().CurrencySymbol = '$'; }
    void showCalculatorCountsOtherKindsAsOne_data();
    void showCalculatorCountsOtherKindsAsOne();
    void layoutPerKind_data();
    void layoutPerKind();
    void selectorChoiceSwitchesKindAndClears();
    void reformatOnLeaving_data();
    void reformatOnLeaving();
    void leavingTowardsGoBackKeepsTheText();
    void keysRefusedWithABeep_data();
    void keysRefusedWithABeep();
    void charactersRefusedHoweverTheyCome_data();
    void charactersRefusedHoweverTheyCome();
    void inputMethodKeepsItsCompositionAndReplacement_data();
    void inputMethodKeepsItsCompositionAndReplacement();
    void enterCommitsAndEscRestores();
    void arrowsMoveBetweenVisibleBoxes();
    void typingReplacesTheBoxTheWindowMovedTo_data();
    void typingReplacesTheBoxTheWindowMovedTo();
    void yearSelectorFollowsMonths_data();
    void yearSelectorFollowsMonths();
    void choosingYearsWritesMonths();
    void yearsListByKeys_data();
    void yearsListByKeys();
    void enterInTheClosedYearsListWritesNothing_data();
    void enterInTheClosedYearsListWritesNothing();
    void inputChecks_data();
    void inputChecks();
    void resultsAndTheirClearing();
    void openingWhiteSelectorEmptiesBoxesOnly();
    void switchingToLoanPaymentDropsBox4();
    void printWritesTheFile_data();
    void printWritesTheFile();
    void printFailureGivesTheWindowBack();
    void printWhileAnotherReportIsOpenIsRefused();
    void printThroughTheLibrary();
};

// Kinds 0 and 8 both open with the loan payment caption, while 7 opens with its own. The captions
// keep their leading and trailing spaces.
void TestCalcMgr::showCalculatorCountsOtherKindsAsOne_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("0") << 0 << " Calculate a Loan Payment ";
    QTest::newRow("8") << 8 << " Calculate a Loan Payment ";
    QTest::newRow("7") << 7 << " Regular Deposits Required for FV ";
}

// ShowCalculator runs the window modally and only returns once it closes. The checks are therefore
// queued with a zero-delay timer, so they run from the window's own event loop.
void TestCalcMgr::showCalculatorCountsOtherKindsAsOne()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    // The global currency is set to the pound sign here, so the check on currency shows that the
    // window opened this way takes its symbol from Globals.
    Globals().CurrencySymbol = PoundSign;
    QString seen;
    char currency = 0;
    // Inside the timer, the active modal widget is cast to the calculator form. Its caption and
    // currency are recorded, then CancelBtn is clicked so that exec() returns.
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<TCalcMgrForm*>(QApplication::activeModalWidget())) {
            seen = w->windowTitle();
            currency = w->currencySymbol();
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CancelBtn")), Qt::LeftButton);
        }
    });
    ShowCalculator(kind);
    QCOMPARE(seen, caption);
    QCOMPARE(currency, PoundSign);
}

// For each kind, the labels of its input boxes and its result panels. The length of each list is
// how many boxes and panels must be visible; kind 2 has a single result.
void TestCalcMgr::layoutPerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("results");
    QTest::newRow("1") << 1 << QStringList { "Principal Amount", "Annual Interest Rate", "Length in Months" }
                       << QStringList { "Monthly Payment", "Last Payment", "Interest Paid",
                              "Total Money Paid" };
    QTest::newRow("2") << 2
                       << QStringList { "Monthly Payment You Can Afford", "Annual Interest Rate",
                              "Length in Months" }
                       << QStringList { "Price Range You Can Afford" };
    QTest::newRow("3") << 3
                       << QStringList { "Principal Amount", "Annual Interest Rate", "Length in Months",
                              "Monthly Payments Made" }
                       << QStringList { "Monthly Payment", "Interest Paid to Date", "Principal Paid to Date",
                              "Remaining Balance" };
    QTest::newRow("4") << 4
                       << QStringList { "One-Time Deposit Amount", "Annual Interest Rate Expected",
                              "Length of Investment in Months", "Number of Compound Periods per Year" }
                       << QStringList { "Investor's Contribution", "Total Accumulated Interest",
                              "Total Value of Investment" };
    QTest::newRow("5") << 5
                       << QStringList { "Regular Deposit Amount", "Annual Interest Rate Expected",
                              "Length of Investment in Months", "Number of Deposits per Year" }
                       << QStringList { "Investor's Contribution", "Total Accumulated Interest",
                              "Total Value of Investment" };
    QTest::newRow("6") << 6
                       << QStringList { "Total Amount Desired", "Annual Interest Rate Expected",
                              "Length of Investment in Months", "Number of Compound Periods per Year" }
                       << QStringList { "One-Time Deposit", "Total Accumulated Interest",
                              "Total Value of Investment" };
    QTest::newRow("7") << 7
                       << QStringList { "Total Amount Desired", "Annual Interest Rate Expected",
                              "Length of Investment in Months", "Number of Deposits per Year" }
                       << QStringList { "Regular Deposit Required", "Investor's Contribution",
                              "Total Accumulated Interest", "Total Value of Investment" };
}

// All four positions are walked. A box or panel must be visible exactly when its index is inside
// the row's list, and only visible ones have their labels compared.
void TestCalcMgr::layoutPerKind()
{
    QFETCH(int, kind);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, results);
    Calc c(kind);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(c.box(i + 1)->isVisible(), i < inputs.size());
        if (i < inputs.size())
            QCOMPARE(c.label(QStringLiteral("LabelInput%1").arg(i + 1))->text(), inputs[i]);
        QCOMPARE(c.label(QStringLiteral("ResultPanel%1").arg(i + 1))->isVisible(), i < results.size());
        if (i < results.size())
            QCOMPARE(c.label(QStringLiteral("LabelResult%1").arg(i + 1))->text(), results[i]);
    }
    // Memo1 shows only for kind 2, and Bottom3Panel shows for every other kind.
    QCOMPARE(c.widget("Memo1")->isVisible(), kind == 2);
    QCOMPARE(c.widget("Bottom3Panel")->isVisible(), kind != 2);
    // The loan selector is white for kinds 1 to 3, with the investment selector grey. For kinds 4
    // to 7 it is the other way round.
    QCOMPARE(IsWhite(c.combo("LoanBox")), kind <= 3);
    QCOMPARE(IsGrey(c.combo("InvestmentBox")), kind <= 3);
    QCOMPARE(IsWhite(c.combo("InvestmentBox")), kind >= 4);
    QCOMPARE(IsGrey(c.combo("LoanBox")), kind >= 4);
    const QComboBox* own = kind <= 3 ? c.combo("LoanBox") : c.combo("InvestmentBox");
    // The item that is current is the kind's place in its own list. For example, kind 2 is loan
    // item 1 and kind 6 is investment item 2. The window's caption is that item's text.
    QCOMPARE(own->currentIndex(), kind <= 3 ? kind - 1 : kind - 4);
    QCOMPARE(c.form->windowTitle(), own->currentText());
    // A fresh window starts with the focus in box 1 and Print disabled, since no result exists
    // yet.
    QCOMPARE(c.focus(), c.box(1));
    QVERIFY(!c.button("btnPrint")->isEnabled());
}

// After a calculation, choosing investment item 3 switches to kind 7 (3 + 4). It empties both the
// shown and the stored text of box 1, disables Print and puts the focus back in box 1.
void TestCalcMgr::selectorChoiceSwitchesKindAndClears()
{
    Calc c(1);
    c.calculate({ "1000", "6", "12" });
    QVERIFY(c.button("btnPrint")->isEnabled());
    QComboBox* inv = c.combo("InvestmentBox");
    inv->setCurrentIndex(3);
    // setCurrentIndex alone does not emit activated, the signal Qt raises for a user's choice. It
    // is emitted by hand so the form's choice handling runs.
    emit inv->activated(3);
    QCOMPARE(c.kind(), 7);
    QCOMPARE(c.form->windowTitle(), QStringLiteral(" Regular Deposits Required for FV "));
    QVERIFY(IsGrey(c.combo("LoanBox")));
    QCOMPARE(c.combo("LoanBox")->currentIndex(), 0); // the greyed side keeps its item
    QCOMPARE(c.box(1)->text(), QString());
    QCOMPARE(c.committed(1), QString());
    QVERIFY(!c.button("btnPrint")->isEnabled());
    QCOMPARE(c.focus(), c.box(1));
}

// On leaving a box its text is reformatted and stored. Box 1 gets two decimals, box 2 four
// decimals and box 3 a whole number, so 12.345 becomes 12.35, 1.99999 becomes 2.0000 and 0360
// becomes 360. An empty box becomes zero in that box's format.
void TestCalcMgr::reformatOnLeaving_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("12.05 in box 1") << 1 << "12.05"
                                    << "12.05";
    QTest::newRow("6.05 in box 2") << 2 << "6.05"
                                   << "6.0500";
    QTest::newRow("1.99999 in box 2") << 2 << "1.99999"
                                      << "2.0000";
    QTest::newRow("12.345 in box 1") << 1 << "12.345"
                                     << "12.35";
    QTest::newRow("empty box 1") << 1 << ""
                                 << "0.00";
    QTest::newRow("empty box 2") << 2 << ""
                                 << "0.0000";
    QTest::newRow("empty box 3") << 3 << ""
                                 << "0";
    QTest::newRow("box 3") << 3 << "0360"
                           << "360";
    // Too long to be read: kept as typed for "Calculate" to refuse.
    QTest::newRow("400 digits in box 1") << 1 << FourHundredDigits << FourHundredDigits;
    QTest::newRow("400 digits in box 3") << 3 << FourHundredDigits << FourHundredDigits;
}

// Kind 3 is used so that box 4 exists as a place to click into. The click takes the focus away
// from the tested box, and both its shown text and its stored text are then compared.
void TestCalcMgr::reformatOnLeaving()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Calc c(3);
    QTest::mouseClick(c.box(box), Qt::LeftButton);
    QTest::keyClicks(c.box(box), typed);
    QTest::mouseClick(c.box(4), Qt::LeftButton);
    QCOMPARE(c.focus(), c.box(4));
    QCOMPARE(c.box(box)->text(), shown);
    QCOMPARE(c.committed(box), shown);
}

// Cancel closes the window with Rejected without reformatting the box it leaves. So "12.5" stays
// as typed rather than becoming "12.50", and an empty box stays empty rather than becoming "0.00".
void TestCalcMgr::leavingTowardsGoBackKeepsTheText()
{
    Calc c(1);
    QTest::mouseClick(c.box(1), Qt::LeftButton);
    QTest::keyClicks(c.box(1), QStringLiteral("12.5"));
    c.click("CancelBtn");
    QCOMPARE(c.box(1)->text(), QStringLiteral("12.5"));
    QVERIFY(!c.form->isVisible());
    QCOMPARE(c.form->result(), int(QDialog::Rejected));

    Calc empty(1);
    empty.click("CancelBtn");
    QCOMPARE(empty.box(1)->text(), QString());
}

void TestCalcMgr::keysRefusedWithABeep_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("ctrlKey"); // pressed with Ctrl after typing; 0 none
    QTest::newRow("second point in box 1") << 1 << "1.2.3"
                                           << "1.23" << 1 << 0;
    QTest::newRow("second point in box 2") << 2 << "6..5"
                                           << "6.5" << 1 << 0;
    QTest::newRow("letters") << 1 << "1a2-"
                             << "12" << 2 << 0;
    QTest::newRow("point in box 3") << 3 << "1.2"
                                    << "12" << 1 << 0;
    QTest::newRow("point in box 4") << 4 << ".5"
                                    << "5" << 1 << 0;
    QTest::newRow("digits only") << 2 << "99.9999"
                                 << "99.9999" << 0 << 0;
    // Ctrl+letter types a control character: refused like any other, so no
    // letters come in through the paste shortcut.
    QTest::newRow("paste shortcut") << 1 << "1"
                                    << "1" << 1 << int(Qt::Key_V);
    QTest::newRow("undo shortcut") << 3 << "12"
                                   << "12" << 1 << int(Qt::Key_Z);
}

// The clipboard holds "9x", so a paste that got through would change the text. Any Ctrl key is
// pressed only after the typing. No message may appear, only beeps.
void TestCalcMgr::keysRefusedWithABeep()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    QFETCH(int, ctrlKey);
    // The ScriptedUi records the beeps and messages the window asks for, and the test then counts
    // them.
    ScriptedUi ui;
    QApplication::clipboard()->setText(QStringLiteral("9x"));
    Calc c(3);
    QTest::mouseClick(c.box(box), Qt::LeftButton);
    QTest::keyClicks(c.box(box), typed);
    if (ctrlKey != 0)
        QTest::keyClick(c.box(box), Qt::Key(ctrlKey), Qt::ControlModifier);
    QCOMPARE(c.box(box)->text(), shown);
    QCOMPARE(int(ui.beeps().size()), beeps);
    QVERIFY(ui.messages().empty());
}

// The keyboard and input-method paths are tried separately. A refused character beeps once, and
// the box keeps its text and its focus.
void TestCalcMgr::charactersRefusedHoweverTheyCome_data()
{
    // typed: typed plainly first, all of it selected when selected is set;
    // then key with mods, typing text, or, when key is 0, text committed by an
    // input method (as on X11 a dead key's letter comes too).
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    // Alt, Meta and both forms of AltGr must not let characters in. The keypad's digits and point
    // are taken as typed, and its minus is refused.
    const int alt = Qt::AltModifier;
    QTest::newRow("Alt+C after the principal") << 1 << "18000" << false << int(Qt::Key_C) << alt << "c"
                                               << "18000" << 1;
    QTest::newRow("Alt+C over the selected principal") << 1 << "18000" << true << int(Qt::Key_C) << alt << "c"
                                                       << "18000" << 1;
    QTest::newRow("Alt+X in the rate") << 2 << "6" << false << int(Qt::Key_X) << alt << "x"
                                       << "6" << 1;
    QTest::newRow("Alt+point in the months") << 3 << "12" << false << int(Qt::Key_Period) << alt << "."
                                             << "12" << 1;
    QTest::newRow("Meta+letter in box 4")
        << 4 << "5" << false << int(Qt::Key_A) << int(Qt::MetaModifier) << "a"
        << "5" << 1;
    // AltGr: X11 reports it as the group switch, Windows as Ctrl+Alt.
    QTest::newRow("AltGr+E, group switch")
        << 1 << "1" << false << int(Qt::Key_E) << int(Qt::GroupSwitchModifier) << QStringLiteral("\u20AC")
        << "1" << 1;
    QTest::newRow("AltGr+Q, Ctrl+Alt")
        << 2 << "1" << false << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::AltModifier) << "@"
        << "1" << 1;
    // The keypad types what the row of digits does.
    QTest::newRow("keypad digit") << 3 << "1" << false << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5"
                                  << "15" << 0;
    QTest::newRow("keypad point") << 1 << "1" << false << int(Qt::Key_Period) << int(Qt::KeypadModifier)
                                  << "."
                                  << "1." << 0;
    QTest::newRow("keypad minus") << 4 << "1" << false << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << "-"
                                  << "1" << 1;
    // One key event that carries two digits is refused whole: the box stays empty and there is a
    // single beep.
    QTest::newRow("one key typing two digits") << 3 << "" << false << int(Qt::Key_unknown) << 0 << "12"
                                               << "" << 1;
    QTest::newRow("committed letter") << 1 << "18000" << false << 0 << 0 << "c"
                                      << "18000" << 1;
    QTest::newRow("committed over the selection") << 1 << "18000" << true << 0 << 0 << "c"
                                                  << "18000" << 1;
    QTest::newRow("dead key's letter") << 2 << "5" << false << 0 << 0 << QStringLiteral("\u00E9") << "5" << 1;
    QTest::newRow("commit of digits and letters") << 1 << "" << false << 0 << 0 << "1a2"
                                                  << "12" << 1;
    QTest::newRow("commit of two points") << 2 << "" << false << 0 << 0 << "1.5."
                                          << "1.5" << 1;
    QTest::newRow("committed point in the months") << 3 << "1" << false << 0 << 0 << "."
                                                   << "1" << 1;
    // Digits committed by an input method are accepted and added at the caret: "3" followed by
    // "25" gives "325", with no beep.
    QTest::newRow("committed digits") << 4 << "3" << false << 0 << 0 << "25"
                                      << "325" << 0;
    // A full-width digit is refused, like a character that needs two UTF-16 units.
    QTest::newRow("committed full-width digit")
        << 1 << "" << false << 0 << 0 << QStringLiteral("\uFF15") << "" << 1;
    QTest::newRow("committed character beyond 16 bits")
        << 2 << "7" << false << 0 << 0 << QStringLiteral("\U0001F600") << "7" << 1;
}

// A row with a key sends one press and release carrying the row's text and modifiers. A row
// without a key sends an input-method event that carries only a commit string.
void TestCalcMgr::charactersRefusedHoweverTheyCome()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(bool, selected);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    ScriptedUi ui;
    Calc c(3);
    QLineEdit* e = c.box(box);
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClicks(e, typed);
    // When "selected" is set, all the text is selected before the refused character arrives, so a
    // refusal must also leave the text in place rather than replacing it.
    if (selected)
        e->selectAll();
    if (key != 0) {
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key(key), text, Qt::KeyboardModifiers(mods));
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(e, &commit);
    }
    QCOMPARE(e->text(), shown);
    // The beeps are compared as a list of that many default beeps, so a beep of another type also
    // fails.
    QCOMPARE(ui.beeps(), std::vector<unsigned>(static_cast<std::size_t>(beeps), BeepDefault));
    QVERIFY(ui.messages().empty());
    QCOMPARE(c.focus(), e);
}

// Each row composes, commits with an optional replacement of nearby characters, and may go on
// composing. The committed digits land where expected and nothing beeps.
void TestCalcMgr::inputMethodKeepsItsCompositionAndReplacement_data()
{
    // After typed, the input method first composes before (if any), then
    // commits, replacing length characters from `from` (relative to the caret),
    // and goes on composing `composing`.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("composing");
    QTest::addColumn<QString>("shown");
    QTest::newRow("composition ended by the commit") << "15"
                                                     << "ab"
                                                     << "9" << 0 << 0 << ""
                                                     << "159";
    QTest::newRow("composing on after the commit") << "15"
                                                   << ""
                                                   << "9" << 0 << 0 << "xy"
                                                   << "159";
    QTest::newRow("commit replacing the digit before it") << "15"
                                                          << ""
                                                          << "7" << -1 << 1 << ""
                                                          << "17";
}

// The caret sits at the start of each composition, with a visible length of 1. A composition that
// is wrongly kept or lost therefore shifts the caret and shows in the cursor-rectangle comparison.
void TestCalcMgr::inputMethodKeepsItsCompositionAndReplacement()
{
    QFETCH(QString, typed);
    QFETCH(QString, before);
    QFETCH(QString, commit);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, composing);
    QFETCH(QString, shown);
    // The caret at the start of a composition, so that one left behind, or
    // one lost, moves it.
    const QList<QInputMethodEvent::Attribute> caretFirst { { QInputMethodEvent::Cursor, 0, 1 } };
    ScriptedUi ui;
    Calc c(3);
    QLineEdit* e = c.box(1);
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClicks(e, typed);
    // An empty "before" sends no first composition, so the commit arrives while nothing is being
    // composed.
    if (!before.isEmpty()) {
        QInputMethodEvent composition(before, caretFirst);
        QApplication::sendEvent(e, &composition);
    }
    QInputMethodEvent event(composing, caretFirst);
    // from is counted from the caret. In the replacing row, "15" with from -1 and length 1 swaps
    // the 5 for a 7, giving "17".
    event.setCommitString(commit, from, length);
    QApplication::sendEvent(e, &event);
    QCOMPARE(e->text(), shown);
    QVERIFY(ui.beeps().empty());
    // What is still composed shows as after the same text typed: box 2 is as wide.
    QLineEdit* typedBox = c.box(2);
    // Box 2 gets the expected text set directly, then the same composition. Its caret rectangle is
    // what box 1's must equal.
    typedBox->setText(shown);
    QInputMethodEvent same(composing, caretFirst);
    QApplication::sendEvent(typedBox, &same);
    // Both boxes are repainted first, since a right-aligned line edit places its text only when
    // painted.
    e->repaint();
    typedBox->repaint();
    QCOMPARE(e->inputMethodQuery(Qt::ImCursorRectangle).toRect(),
        typedBox->inputMethodQuery(Qt::ImCursorRectangle).toRect());
}

// No click is needed first, because a new window starts with the focus in box 1. Return reformats
// "250" to "250.00", stores it and moves the focus to box 2.
void TestCalcMgr::enterCommitsAndEscRestores()
{
    ScriptedUi ui;
    Calc c(1);
    QTest::keyClicks(c.box(1), QStringLiteral("250"));
    QTest::keyClick(c.box(1), Qt::Key_Return);
    QCOMPARE(c.focus(), c.box(2));
    QCOMPARE(c.box(1)->text(), QStringLiteral("250.00"));
    QCOMPARE(c.committed(1), QStringLiteral("250.00"));
    // Enter in the months box goes round to box 1 while box 4 is hidden.
    QTest::mouseClick(c.box(3), Qt::LeftButton);
    QTest::keyClicks(c.box(3), QStringLiteral("24"));
    QTest::keyClick(c.box(3), Qt::Key_Return);
    QCOMPARE(c.focus(), c.box(1));
    // Esc brings back the committed text, all of it selected, and the window stays.
    QTest::keyClicks(c.box(1), QStringLiteral("9"));
    // Esc puts back the stored text, selects it all and leaves the window open. No beep may sound.
    QTest::keyClick(c.box(1), Qt::Key_Escape);
    QCOMPARE(c.box(1)->text(), QStringLiteral("250.00"));
    QCOMPARE(c.box(1)->selectedText(), QStringLiteral("250.00"));
    QVERIFY(c.form->isVisible());
    QVERIFY(ui.beeps().empty());
}

// With three boxes, Down goes 2, 3, then 1, and Up from box 1 goes to box 3. With four boxes, Up
// from 1 goes to 4 and Down from 4 goes back to 1. Hidden boxes are skipped.
void TestCalcMgr::arrowsMoveBetweenVisibleBoxes()
{
    Calc loan(1);
    QList<QLineEdit*> seen;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(loan.focus(), Qt::Key_Down);
        seen << qobject_cast<QLineEdit*>(loan.focus());
    }
    QCOMPARE(seen, (QList<QLineEdit*> { loan.box(2), loan.box(3), loan.box(1) }));
    QTest::keyClick(loan.focus(), Qt::Key_Up);
    QCOMPARE(loan.focus(), loan.box(3));
    // The first window is closed before the second opens, so only one calculator competes for
    // activation and focus.
    loan.form->close();

    Calc balance(3);
    QTest::keyClick(balance.focus(), Qt::Key_Up);
    QCOMPARE(balance.focus(), balance.box(4));
    QTest::keyClick(balance.focus(), Qt::Key_Down);
    QCOMPARE(balance.focus(), balance.box(1));
}

// Once the focus arrives in a box by Enter, by the arrows or after a refusal, the first character
// typed replaces the box's text. A mouse click places the caret instead, so "10000.00" followed by
// "5" reads "10000.005". Reactivating the window keeps the caret, so "2" then "5" reads "25".
void TestCalcMgr::typingReplacesTheBoxTheWindowMovedTo_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("box"); // has the focus at the end
    QTest::addColumn<QString>("shown");
    // The three loan boxes filled by Enter, which ends with the focus back in box 1.
    const QStringList round { "type 10000", "enter", "type 6", "enter", "type 12", "enter" };
    QTest::newRow("Enter round to the principal")
        << 1 << round + QStringList { "type 20000" } << 1 << "20000";
    QTest::newRow("Down onto the rate") << 1 << round + QStringList { "down", "type 7" } << 2 << "7";
    QTest::newRow("Up onto the months") << 1 << round + QStringList { "up", "type 24" } << 3 << "24";
    QTest::newRow("Up onto the payments made")
        << 3
        << QStringList { "type 10000", "enter", "type 6", "enter", "type 360", "enter", "type 12", "enter",
               "up", "type 24" }
        << 4 << "24";
    // Tab from the months box reaches the years list. There "25" picks 25 years and writes 300
    // months, Enter sends the focus to the months box, and "360" replaces the 300.
    QTest::newRow("Enter in the years list")
        << 1
        << QStringList { "type 10000", "enter", "type 6", "enter", "tab", "type 25", "enter", "type 360" }
        << 3 << "360";
    // A rate of 100 is refused on Calculate. The focus returns to box 2 with its text selected, so
    // the "8" typed next replaces it.
    QTest::newRow("rate refused") << 1
                                  << QStringList { "type 1000", "enter", "type 100", "enter", "type 12",
                                         "calculate", "type 8" }
                                  << 2 << "8";
    QTest::newRow("a click places the caret")
        << 1 << QStringList { "type 10000", "enter", "click 1", "type 5" } << 1 << "10000.005";
    QTest::newRow("a window activated again keeps the caret")
        << 1 << round + QStringList { "type 2", "reactivate", "type 5" } << 1 << "25";
}

// The focus box and its final text are checked only when RunSteps got through every step; a failed
// step has already been reported.
void TestCalcMgr::typingReplacesTheBoxTheWindowMovedTo()
{
    QFETCH(int, kind);
    QFETCH(QStringList, steps);
    QFETCH(int, box);
    QFETCH(QString, shown);
    ScriptedUi ui;
    Calc c(kind);
    RunSteps(c, steps);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(c.focus(), c.box(box));
    QCOMPARE(c.box(box)->text(), shown);
}

// Examples of the months and what the years list and its label then show. 30 months shows item 2
// with "Yrs +/-", 13 shows 1 with "Yr +/-", 12 shows 1 with "Yr", 1200 shows 100, and 11 or 1212
// show the empty item 0 with "Yrs".
void TestCalcMgr::yearSelectorFollowsMonths_data()
{
    QTest::addColumn<QString>("months");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("unit");
    QTest::newRow("30") << "30" << 2 << "Yrs +/-";
    QTest::newRow("12") << "12" << 1 << "Yr";
    QTest::newRow("11") << "11" << 0 << "Yrs";
    QTest::newRow("1212") << "1212" << 0 << "Yrs";
    QTest::newRow("1200") << "1200" << 100 << "Yrs";
    QTest::newRow("13") << "13" << 1 << "Yr +/-";
}

// The months are typed without leaving the box, so the list and its label must follow each
// keystroke. Item 0's text is empty, while every other item reads as its own number.
void TestCalcMgr::yearSelectorFollowsMonths()
{
    QFETCH(QString, months);
    QFETCH(int, item);
    QFETCH(QString, unit);
    Calc c(1);
    QTest::mouseClick(c.box(3), Qt::LeftButton);
    QTest::keyClicks(c.box(3), months);
    QCOMPARE(c.combo("YearBox")->currentIndex(), item);
    QCOMPARE(c.combo("YearBox")->currentText(), item ? QString::number(item) : QString());
    QCOMPARE(c.label(QStringLiteral("YearLabel"))->text(), unit);
}

// Steps start from a loan of 200000 at 6.5 % with the focus in the years list. The months written
// by the steps are compared both as shown and as stored. A payment is checked only in the rows
// that give one.
void TestCalcMgr::yearsListByKeys_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("months");
    QTest::addColumn<bool>("onMonths"); // else the focus is still in the list
    QTest::addColumn<QString>("payment"); // after the steps and "Calculate"
    const QStringList toYears { "type 200000", "enter", "type 6.5", "enter", "tab" };
    // The closed list searches its items as digits are typed, and steps with the
    // arrows; each item writes its months, and the focus stays for the next key.
    QTest::newRow("25 typed") << toYears + QStringList { "type 25" } << "300" << false << "$1,350.41";
    QTest::newRow("15 typed") << toYears + QStringList { "type 15" } << "180" << false << "";
    QTest::newRow("Down twice from the empty item")
        << toYears + QStringList { "down", "down" } << "24" << false << "";
    QTest::newRow("Up after 3 typed") << toYears + QStringList { "type 3", "up" } << "24" << false << "";
    QTest::newRow("the wheel, two notches")
        << toYears + QStringList { "wheel", "wheel" } << "24" << false << "";
    // Enter, or a choice from the opened list, sends the user on to the months.
    QTest::newRow("Enter after 25 typed")
        << toYears + QStringList { "type 25", "enter" } << "300" << true << "";
    QTest::newRow("Enter after Down twice")
        << toYears + QStringList { "down", "down", "enter" } << "24" << true << "";
    QTest::newRow("opened list, 25 and Enter")
        << toYears + QStringList { "open", "type 25", "enter" } << "300" << true << "$1,350.41";
    QTest::newRow("opened list, a click on 25")
        << toYears + QStringList { "open", "pick 25" } << "300" << true << "";
}

// The keyboard input interval is made very long, so the list's search by typed keys treats "2"
// then "5" as one search for 25 rather than two. The scope guard restores the interval even when a
// check returns early.
void TestCalcMgr::yearsListByKeys()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, months);
    QFETCH(bool, onMonths);
    QFETCH(QString, payment);
    // Digits typed in one go, however slow the machine.
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(60000);
    const auto restore = qScopeGuard([interval] { QApplication::setKeyboardInputInterval(interval); });
    ScriptedUi ui;
    Calc c(1);
    RunSteps(c, steps);
    if (QTest::currentTestFailed())
        return;
    // Whatever the steps did, the list must end up closed.
    QVERIFY(!c.combo("YearBox")->view()->isVisible());
    QCOMPARE(c.box(3)->text(), months);
    QCOMPARE(c.committed(3), months);
    if (onMonths) {
        QCOMPARE(c.focus(), c.box(3));
        QCOMPARE(c.box(3)->selectedText(), months);
    } else {
        QCOMPARE(c.focus(), c.widget("YearBox"));
    }
    // Rows without a payment stop here. The others calculate, and there must be no message and the
    // expected monthly payment.
    if (payment.isEmpty())
        return;
    c.click("ButtonCalculate");
    QVERIFY(ui.messages().empty());
    QCOMPARE(c.result(1), payment);
}

// The months are typed and calculated first. Enter in the closed list must not write the months of
// the item the list only shows, as that would change the result; for example, 30 months would
// become 24.
void TestCalcMgr::enterInTheClosedYearsListWritesNothing_data()
{
    QTest::addColumn<QString>("months"); // typed, calculated, then Tab to the list
    QTest::addColumn<QString>("payment"); // shown before Enter; empty: the months were refused
    // The list only follows the months: the item it shows was never chosen.
    QTest::newRow("30, the list on 2") << "30"
                                       << "$7,241.00";
    QTest::newRow("37, the list on 3") << "37"
                                       << "$5,979.73";
    QTest::newRow("24, the list on 2") << "24"
                                       << "$8,909.25";
    QTest::newRow("11, the list empty") << "11"
                                        << "$18,778.05";
    QTest::newRow("1212, the list empty") << "1212"
                                          << "";
}

// "click 3" puts the focus in the months box with the caret at the end, so Tab then reaches the
// years list in every row, including the one whose months were refused.
void TestCalcMgr::enterInTheClosedYearsListWritesNothing()
{
    QFETCH(QString, months);
    QFETCH(QString, payment);
    ScriptedUi ui;
    Calc c(1);
    RunSteps(
        c, { "type 200000", "enter", "type 6.5", "enter", "type " + months, "calculate", "click 3", "tab" });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(c.focus(), c.widget("YearBox"));
    QCOMPARE(c.result(1), payment);

    // Enter moves the focus to the months box and selects the months, which stay as they were,
    // both shown and stored. The result and the state of Print are also unchanged.
    RunSteps(c, { "enter" });
    QCOMPARE(c.focus(), c.box(3));
    QCOMPARE(c.box(3)->text(), months);
    QCOMPARE(c.box(3)->selectedText(), months);
    QCOMPARE(c.committed(3), months);
    QCOMPARE(c.result(1), payment);
    // For 1212 months, Calculate was refused with the range message, so no result stands and Print
    // stays disabled.
    QCOMPARE(c.button("btnPrint")->isEnabled(), !payment.isEmpty());
    // What is typed next replaces the months, and Esc still brings them back.
    RunSteps(c, { "type 9", "esc" });
    QCOMPARE(c.box(3)->text(), months);
}

// Clicking the list opens it, and hidePopup closes it again, so the choice that follows is made as
// after a user opened the list.
void TestCalcMgr::choosingYearsWritesMonths()
{
    Calc c(1);
    QComboBox* years = c.combo("YearBox");
    QTest::mouseClick(years, Qt::LeftButton);
    years->hidePopup();
    // Item 25 writes 300 months into box 3, both shown and stored, sets the label to "Yrs" and
    // sends the focus to the months box.
    years->setCurrentIndex(25);
    emit years->activated(25);
    QCOMPARE(c.box(3)->text(), QStringLiteral("300"));
    QCOMPARE(c.committed(3), QStringLiteral("300"));
    QCOMPARE(c.label(QStringLiteral("YearLabel"))->text(), QStringLiteral("Yrs"));
    QCOMPARE(c.focus(), c.box(3));
    // Choosing the empty item 0 empties the months again.
    years->setCurrentIndex(0);
    emit years->activated(0);
    QCOMPARE(c.box(3)->text(), QString());
    QCOMPARE(c.committed(3), QString());
}

// A row with an empty message must calculate. The others must be refused with that message, and
// the box number names the box that receives the focus. Payments made must lie from 1 to one less
// than the months, so 0 and 360 of 360 are refused with Range(359) while 359 passes.
void TestCalcMgr::inputChecks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("message"); // empty: the calculation goes through
    QTest::addColumn<int>("box"); // the box refused
    QTest::newRow("no principal") << 1 << QStringList { "", "6", "12" } << NotPositive << 1;
    QTest::newRow("rate 99.9999 passes") << 1 << QStringList { "1000", "99.9999", "12" } << QString() << 0;
    QTest::newRow("rate 100") << 1 << QStringList { "1000", "100", "12" } << RateRange << 2;
    QTest::newRow("no months") << 2 << QStringList { "100", "6", "0" } << NotPositive << 3;
    QTest::newRow("360 of 360 made") << 3 << QStringList { "1000", "6", "360", "360" } << Range(359) << 4;
    QTest::newRow("0 made") << 3 << QStringList { "1000", "6", "360", "0" } << Range(359) << 4;
    QTest::newRow("359 of 360 made") << 3 << QStringList { "1000", "6", "360", "359" } << QString() << 0;
    QTest::newRow("a year longer than the selector")
        << 1 << QStringList { "1000", "6", "1212" } << Range(1200) << 3;
    QTest::newRow("no count per year") << 5 << QStringList { "100", "6", "12", "0" } << NotPositive << 4;
    QTest::newRow("count per year left empty") << 4 << QStringList { "100", "6", "12" } << NotPositive << 4;
    // 308 nines in a lump sum that grows at 99 % over 1200 months is refused with TooLarge,
    // pointing at box 1.
    QTest::newRow("far too large a sum")
        << 4 << QStringList { QString(308, QLatin1Char('9')), "99", "1200", "1" } << TooLarge << 1;
    // Numbers too long to be read are too large, not zero.
    QTest::newRow("400-digit principal")
        << 1 << QStringList { FourHundredDigits, "6", "12" } << TooLarge << 1;
    QTest::newRow("400-digit rate") << 1 << QStringList { "1000", FourHundredDigits, "12" } << RateRange << 2;
    QTest::newRow("400-digit months")
        << 2 << QStringList { "100", "6", FourHundredDigits } << Range(1200) << 3;
    QTest::newRow("400-digit payments made")
        << 3 << QStringList { "1000", "6", "360", FourHundredDigits } << Range(359) << 4;
    QTest::newRow("400-digit count per year")
        << 5 << QStringList { "100", "6", "12", FourHundredDigits } << TooLarge << 4;
    // Principals whose payment a cent less no longer lowers: the window froze.
    QTest::newRow("19-digit principal")
        << 1 << QStringList { "2000000000000000000", "61.1852", "689" } << TooLarge << 1;
    QTest::newRow("16-digit principal, balance")
        << 3 << QStringList { "5258194291147499", "54.4835", "761", "12" } << TooLarge << 1;
    // This amount passes for a one-time deposit. The same sum plus one cent, used as a balance
    // principal, is refused.
    QTest::newRow("largest amount held to the cent")
        << 6 << QStringList { "70368744177663.99", "6", "120", "12" } << QString() << 0;
    // Half the sum paid off at no interest and half left: every result stays below the
    // bound, so only the sum's own bound refuses these.
    QTest::newRow("a cent more") << 3 << QStringList { "70368744177664.00", "0", "2", "1" } << TooLarge << 1;
    QTest::newRow("a sum where not every cent exists")
        << 3 << QStringList { "80000000000000.93", "0", "2", "1" } << TooLarge << 1;
    // A result beyond it points at the amount too.
    QTest::newRow("value too large to the cent")
        << 4 << QStringList { "1000", "30", "1200", "12" } << TooLarge << 1;
}

// The inputs are entered one box at a time, then Calculate is clicked. The outcome is checked
// either as a calculation that went through or as a single refusal.
void TestCalcMgr::inputChecks()
{
    QFETCH(int, kind);
    QFETCH(QStringList, inputs);
    QFETCH(QString, message);
    QFETCH(int, box);
    ScriptedUi ui;
    Calc c(kind);
    c.calculate(inputs);
    // On success there is no message, Print is enabled and result 1 is not empty.
    if (message.isEmpty()) {
        QVERIFY(ui.messages().empty());
        QVERIFY(c.button("btnPrint")->isEnabled());
        QVERIFY(!c.result(1).isEmpty());
        return;
    }
    // On refusal there is exactly one message, of the information type with an OK button only, and
    // one default beep. The focus is in the refused box with all its text selected, Print is
    // disabled and no result shows.
    QCOMPARE(int(ui.messages().size()), 1);
    QCOMPARE(ui.messages()[0].text, message);
    QCOMPARE(ui.messages()[0].type, MsgDlgType::Information);
    QCOMPARE(ui.messages()[0].buttons, unsigned(mbOK));
    QCOMPARE(ui.beeps(), std::vector<unsigned> { BeepDefault });
    QCOMPARE(c.focus(), c.box(box));
    QCOMPARE(c.box(box)->selectedText(), c.box(box)->text());
    QVERIFY(!c.button("btnPrint")->isEnabled());
    QCOMPARE(c.result(1), QString());
}

// A loan of 10000 at 6 % over 12 months, with the pound sign as currency. The results carry the
// symbol and thousands separators. The parsed inputs hold 0 for box 4, which kind 1 hides.
void TestCalcMgr::resultsAndTheirClearing()
{
    Calc c(1, PoundSign);
    c.calculate({ "10000", "6", "12" });
    const QString pound = QChar(0xA3);
    QCOMPARE(c.result(1), pound + "860.66");
    QCOMPARE(c.result(2), pound + "860.70");
    QCOMPARE(c.result(3), pound + "327.96");
    QCOMPARE(c.result(4), pound + "10,327.96");
    QCOMPARE(c.form->inputValues(), (std::array<double, 4> { 10000, 6, 12, 0 }));
    QVERIFY(c.button("btnPrint")->isEnabled());

    // Any change of an input empties the results and takes back "Print".
    QTest::mouseClick(c.box(2), Qt::LeftButton);
    // A single Backspace in box 2, before leaving it, is already a change of input: the results
    // empty and Print is disabled at once.
    QTest::keyClick(c.box(2), Qt::Key_End);
    QTest::keyClick(c.box(2), Qt::Key_Backspace);
    QCOMPARE(c.result(1), QString());
    QCOMPARE(c.result(4), QString());
    QVERIFY(!c.button("btnPrint")->isEnabled());

    c.calculate({ "10000", "6", "12" });
    QVERIFY(c.button("btnPrint")->isEnabled());
    // Clear empties both the results and the boxes, both shown and stored, and puts the focus in
    // box 1.
    c.click("ButtonClear");
    QCOMPARE(c.result(1), QString());
    QCOMPARE(c.box(1)->text(), QString());
    QCOMPARE(c.committed(1), QString());
    QVERIFY(!c.button("btnPrint")->isEnabled());
    QCOMPARE(c.focus(), c.box(1));

    // Kind 3 with 6 payments made shows the same monthly payment as kind 1, followed by the
    // interest paid, the principal paid and the balance left.
    Calc d(3);
    d.calculate({ "10000", "6", "12", "6" });
    QCOMPARE((QStringList { d.result(1), d.result(2), d.result(3), d.result(4) }),
        (QStringList { "$860.66", "$238.79", "$4,925.17", "$5,074.83" }));
}

// Opening the white selector's list empties the boxes on screen only. The stored texts and the
// kind are kept, so Calculate still gives $860.66 and Esc in box 2 brings back "6.0000".
void TestCalcMgr::openingWhiteSelectorEmptiesBoxesOnly()
{
    ScriptedUi ui;
    Calc c(1);
    c.enter(1, "10000");
    c.enter(2, "6");
    c.enter(3, "12");
    // A mouse click on a closed combo box opens its list, and hidePopup closes it again without a
    // choice.
    QTest::mouseClick(c.combo("LoanBox"), Qt::LeftButton); // opens the list
    c.combo("LoanBox")->hidePopup();
    QCOMPARE(c.box(1)->text(), QString());
    QCOMPARE(c.box(3)->text(), QString());
    QCOMPARE(c.committed(1), QStringLiteral("10000.00"));
    QCOMPARE(c.kind(), 1);
    QVERIFY(IsWhite(c.combo("LoanBox")));
    c.click("ButtonCalculate");
    QVERIFY(ui.messages().empty());
    QCOMPARE(c.result(1), QStringLiteral("$860.66"));
    QTest::mouseClick(c.box(2), Qt::LeftButton);
    QTest::keyClick(c.box(2), Qt::Key_Escape);
    QCOMPARE(c.box(2)->text(), QStringLiteral("6.0000"));

    // Opening the greyed list switches to its kind at once.
    QTest::mouseClick(c.combo("InvestmentBox"), Qt::LeftButton);
    c.combo("InvestmentBox")->hidePopup();
    QCOMPARE(c.kind(), 4);
    QVERIFY(IsWhite(c.combo("InvestmentBox")));
    QVERIFY(IsGrey(c.combo("LoanBox")));
    QCOMPARE(c.form->windowTitle(), QStringLiteral(" Future Value of a Lump Sum "));
    QCOMPARE(c.committed(1), QString());
}

// A value in box 4 from kind 3 must not carry over into kind 1, where box 4 is hidden. Its parsed
// value becomes 0, and 1000 at 6 % over 12 months gives $86.07.
void TestCalcMgr::switchingToLoanPaymentDropsBox4()
{
    Calc c(3);
    c.calculate({ "1000", "6", "12", "5" });
    QCOMPARE(c.form->inputValues()[3], 5.0);
    QComboBox* loan = c.combo("LoanBox");
    loan->setCurrentIndex(0);
    emit loan->activated(0);
    // The emitted activated signal is what runs the switch; setCurrentIndex alone only moves the
    // selector.
    QVERIFY(!c.box(4)->isVisible());
    c.calculate({ "1000", "6", "12" });
    QCOMPARE(c.form->inputValues()[3], 0.0);
    QCOMPARE(c.result(1), QStringLiteral("$86.07"));
}

// The lines expected in calcmgr.sum are: the caption, a heading, four label and value pairs of
// results, "Results From Calculation", then four label and value pairs of inputs. A pair that is
// not used is written as two lines of a single space.
void TestCalcMgr::printWritesTheFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<char>("currency");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("lines");
    // b is a line of one space, the filler for a pair that is not used.
    const QString b = QStringLiteral(" ");
    const QString pound = QChar(0xA3);
    QTest::newRow("loan payment") << 1 << '$' << QStringList { "10000", "6", "12" }
                                  << QStringList { "Calculate a Loan Payment ", "Loan Information",
                                         "Monthly Payment", "$860.66", "Last Payment", "$860.70",
                                         "Interest Paid", "$327.96", "Total Money Paid", "$10,327.96",
                                         "Results From Calculation", "Principal Amount", "$10,000.00",
                                         "Annual Interest Rate", "6.0000", "Length in Months", "12", b, b };
    // A hundred years at 9.9 %: the last payment on screen and on paper is not below zero.
    QTest::newRow("loan payment over 100 years")
        << 1 << '$' << QStringList { "250000", "9.9", "1200" }
        << QStringList { "Calculate a Loan Payment ", "Loan Information", "Monthly Payment", "$2,062.60",
               "Last Payment", "$20,495.85", "Interest Paid", "$2,243,553.25", "Total Money Paid",
               "$2,493,553.25", "Results From Calculation", "Principal Amount", "$250,000.00",
               "Annual Interest Rate", "9.9000", "Length in Months", "1200", b, b };
    QTest::newRow("price range") << 2 << '$' << QStringList { "300", "6", "48" }
                                 << QStringList { "Price Range You Can Afford ", "Loan Information",
                                        "Price Range You Can Afford", "$12,774.10", b, b, b, b, b, b,
                                        "Results From Calculation", "Monthly Payment You Can Afford",
                                        "$300.00", "Annual Interest Rate", "6.0000", "Length in Months", "48",
                                        b, b };
    QTest::newRow("deposits required, pound")
        << 7 << PoundSign << QStringList { "10000", "6", "120", "12" }
        << QStringList { "Regular Deposits Required for FV ", "Investment Information",
               "Regular Deposit Required", pound + "61.00", "Investor's Contribution", pound + "7,320.00",
               "Total Accumulated Interest", pound + "2,680.00", "Total Value of Investment",
               pound + "10,000.00", "Results From Calculation", "Total Amount Desired", pound + "10,000.00",
               "Annual Interest Rate Expected", "6.0000", "Length of Investment in Months", "120",
               "Number of Deposits per Year", "12" };
}

// The data folder is set inside a temporary folder and does not exist yet. Print must create it,
// write calcmgr.sum and remove it again once the report call has returned.
void TestCalcMgr::printWritesTheFile()
{
    QFETCH(int, kind);
    QFETCH(char, currency);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, lines);
    QTemporaryDir tmp;
    Globals().DataFolder = tmp.filePath(QStringLiteral("korvidat/")).toStdString();
    Calc c(kind, currency);
    c.calculate(inputs);

    std::optional<std::vector<std::string>> read;
    int calledWith = 0;
    bool busyDuringReport = false;
    // This starts as true, so the check also fails if the report call never runs.
    bool closedDuringReport = true;
    RecordingReports library;
    // The callback runs during the report call, while Print is still inside its click. This is
    // when the window's state during a report can be seen: the file on disk, the disabled buttons
    // and the wait cursor.
    library.onCall([&](const RecordingReports::Call& call) {
        QCOMPARE(call.kind, RecordingReports::Call::CalcManager);
        c.form->close(); // the title bar's close: refused while the report is open
        closedDuringReport = !c.form->isVisible();
        calledWith = call.arg;
        read = ReadLineFile(Globals().DataFolder + "calcmgr.sum");
        busyDuringReport = !c.button("btnPrint")->isEnabled() && !c.button("CancelBtn")->isEnabled()
            && !c.button("ButtonClear")->isEnabled() && !c.button("ButtonCalculate")->isEnabled()
            && c.button("btnPrint")->cursor().shape() == Qt::WaitCursor;
    });
    c.click("btnPrint");

    QCOMPARE(calledWith, kind);
    QVERIFY(busyDuringReport);
    QVERIFY(!closedDuringReport);
    QVERIFY(read.has_value());
    QStringList got;
    // Each line is read back with fromLatin1, so the single byte 0xA3 written for the pound sign
    // compares equal to QChar(0xA3).
    for (const std::string& l : *read)
        got << QString::fromLatin1(l.data(), qsizetype(l.size()));
    QCOMPARE(got, lines);
    // Once the call returns, the data folder is gone. All four buttons are enabled again, the
    // cursor is the arrow and the focus is on Print.
    QVERIFY(!std::filesystem::exists(Globals().DataFolder));
    for (const char* name : { "btnPrint", "CancelBtn", "ButtonClear", "ButtonCalculate" })
        QVERIFY(c.button(name)->isEnabled());
    QCOMPARE(c.button("btnPrint")->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(c.focus(), c.button("btnPrint"));
}

void TestCalcMgr::printFailureGivesTheWindowBack()
{
    QTemporaryDir tmp;
    // A plain file where the data folder should go: the folder cannot be made.
    const QString blocker = tmp.filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // Since "blocker" is a file, no folder can be made below it, so Print cannot write its data.
    Globals().DataFolder = (blocker + QStringLiteral("/korvidat/")).toStdString();
    ScriptedUi ui;
    Calc c(1);
    c.calculate({ "10000", "6", "12" });
    RecordingReports library;
    c.click("btnPrint");
    // The report library is never called. There is one error message with some text, and the
    // window gets its buttons and arrow cursor back.
    QVERIFY(library.calls().empty());
    QCOMPARE(int(ui.messages().size()), 1);
    QCOMPARE(ui.messages()[0].type, MsgDlgType::Error);
    QVERIFY(!ui.messages()[0].text.isEmpty());
    for (const char* name : { "btnPrint", "CancelBtn", "ButtonClear", "ButtonCalculate" })
        QVERIFY(c.button(name)->isEnabled());
    QCOMPARE(c.button("btnPrint")->cursor().shape(), Qt::ArrowCursor);
}

void TestCalcMgr::printWhileAnotherReportIsOpenIsRefused()
{
    QTemporaryDir tmp;
    Globals().DataFolder = tmp.filePath(QStringLiteral("korvidat/")).toStdString();
    ScriptedUi ui;
    RecordingReports library;
    Calc c(1);
    c.calculate({ "10000", "6", "12" });
    {
        // While this ReportCall lives, another report counts as open. Its scope ends before the
        // checks, so it is released by then.
        ReportCall open; // e.g. the worksheet's preview, opened from the main window
        c.click("btnPrint");
    }
    // The report library is not called, and the one message must be the refusal text that
    // ReportCall supplies.
    QVERIFY(library.calls().empty());
    QCOMPARE(int(ui.messages().size()), 1);
    QCOMPARE(ui.messages()[0].text, ReportCall::RefusalText());
    // Nothing was written over the open report's data, and the window is all there.
    QVERIFY(!std::filesystem::exists(Globals().DataFolder));
    for (const char* name : { "btnPrint", "CancelBtn", "ButtonClear", "ButtonCalculate" })
        QVERIFY(c.button(name)->isEnabled());
    QCOMPARE(c.button("btnPrint")->cursor().shape(), Qt::ArrowCursor);
}

void TestCalcMgr::printThroughTheLibrary()
{
    // The library reads from the program folder's data folder itself.
    Globals().DataFolder = ProgramFolder() + "korvidat/";
    ScriptedUi ui;
    Calc c(7);
    c.calculate({ "10000", "6", "120", "12" });

    QString caption;
    bool fileThere = false;
    QTimer poll;
    int ticks = 0;
    // Every 10 ms, the timer looks for a visible top-level widget named frmPreview. Once found, it
    // waits until the caption ends in FINISHED, or until 500 further ticks have passed.
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmPreview") && w->isVisible())
                preview = w;
        if (!preview || (!preview->windowTitle().endsWith(QLatin1String("FINISHED")) && ++ticks < 500))
            return;
        caption = preview->windowTitle();
        // Whether the file exists is recorded while the preview is up. By the time the click
        // returns, the folder has already been removed.
        fileThere = std::filesystem::exists(Globals().DataFolder + "calcmgr.sum");
        // Closing the preview ends the report, so the click on Print returns.
        preview->close();
    });
    poll.start(10);
    c.click("btnPrint");
    // The timer is stopped only now, because the click blocks until the report and its preview are
    // over.
    poll.stop();

    // If any message appeared, the first one's text is shown in the failure.
    QVERIFY2(ui.messages().empty(), ui.messages().empty() ? "" : qPrintable(ui.messages()[0].text));
    QCOMPARE(caption, QStringLiteral("Korvi - CalcMgr Report - 1 page FINISHED"));
    QVERIFY(fileThere);
    QVERIFY(!std::filesystem::exists(Globals().DataFolder));
    QVERIFY(c.button("btnPrint")->isEnabled());
}

// The generated meta-object code is included after this, because TestCalcMgr, with its Q_OBJECT,
// is declared in this source file.
KM_GUI_TEST_MAIN(TestCalcMgr)
#include "tst_calcmgr.moc"
