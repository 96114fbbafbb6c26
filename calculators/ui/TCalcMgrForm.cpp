/*
 * Runs the modal calculator window. Two selectors choose one of seven kinds, and a layout table
 * sets the captions and which boxes and results show. Box texts are committed into InputText on
 * Enter, when a box is left, or by the year selector. "Calculate" reads the committed texts
 * through RunCalculator, then shows the results or the refusal and focuses the box at fault. Any
 * edit clears the results and disables Print. Print writes calcmgr.sum from what the window shows.
 * Which selector is active is held only in the palette colours, which IsGreyed reads back.
 */
#include "calculators/ui/TCalcMgrForm.h"

#include "calculators/core/CalcEngines.h"
#include "calculators/core/CalcMgrFile.h"
#include "calculators/core/CalcText.h"
#include "calculators/ui/CalcMgr.h"
#include "calculators/ui/DropDownList.h"
#include "common/Globals.h"
#include "common/TextHelpers.h"
#include "platform/Dialogs.h"
#include "platform/FieldKeys.h"
#include "platform/FormWidgets.h"
#include "platform/QtText.h"
#include "platform/reportlibrary/ReportLibrary.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace km {

namespace {

    // Item order gives kinds 1 to 3 and 4 to 7 through SelectorKind, and the item text, blanks
    // included, becomes the window title.
    const QStringList LoanItems { QStringLiteral(" Calculate a Loan Payment "),
        QStringLiteral(" Price Range You Can Afford "), QStringLiteral(" Remaining Balance on a Loan ") };
    const QStringList InvestmentItems { QStringLiteral(" Future Value of a Lump Sum "),
        QStringLiteral(" Future Value of Regular Deposits "), QStringLiteral(" Lump Sum Required for FV "),
        QStringLiteral(" Regular Deposits Required for FV ") };

    struct KindLayout {
        std::array<const char*, 4> inputs; // nullptr: box hidden
        std::array<const char*, 4> results; // nullptr: result hidden
    };

    // One entry per kind, indexed by kind number minus 1. nullptr hides the caption and its box;
    // "" shows an empty caption beside the box.
    const std::array<KindLayout, 7> Layouts { {
        { { "Principal Amount", "Annual Interest Rate", "Length in Months", nullptr },
            { "Monthly Payment", "Last Payment", "Interest Paid", "Total Money Paid" } },
        { { "Monthly Payment You Can Afford", "Annual Interest Rate", "Length in Months", nullptr },
            { "Price Range You Can Afford", "", "", nullptr } },
        { { "Principal Amount", "Annual Interest Rate", "Length in Months", "Monthly Payments Made" },
            { "Monthly Payment", "Interest Paid to Date", "Principal Paid to Date", "Remaining Balance" } },
        { { "One-Time Deposit Amount", "Annual Interest Rate Expected", "Length of Investment in Months",
              "Number of Compound Periods per Year" },
            { "Investor's Contribution", "Total Accumulated Interest", "Total Value of Investment",
                nullptr } },
        { { "Regular Deposit Amount", "Annual Interest Rate Expected", "Length of Investment in Months",
              "Number of Deposits per Year" },
            { "Investor's Contribution", "Total Accumulated Interest", "Total Value of Investment",
                nullptr } },
        { { "Total Amount Desired", "Annual Interest Rate Expected", "Length of Investment in Months",
              "Number of Compound Periods per Year" },
            { "One-Time Deposit", "Total Accumulated Interest", "Total Value of Investment", nullptr } },
        { { "Total Amount Desired", "Annual Interest Rate Expected", "Length of Investment in Months",
              "Number of Deposits per Year" },
            { "Regular Deposit Required", "Investor's Contribution", "Total Accumulated Interest",
                "Total Value of Investment" } },
    } };

    // Item of a kind in its own selector, and the kind of a selector's item.
    int SelectorItem(CalculatorKind kind)
    {
        // Kind 3 is item 2 of the loan selector, and kind 6 is item 2 of the investment selector.
        return KindNumber(kind) - (IsLoanKind(kind) ? 1 : 4);
    }
    CalculatorKind SelectorKind(bool loan, int item)
    {
        return NormalCalcKind(item + (loan ? 1 : 4));
    }

    // Decimals each box is given when it is left.
    constexpr std::array<int, 4> BoxDecimals { 2, 4, 0, 0 };

    const QColor PanelGrey(247, 247, 247);
    const QColor Silver(192, 192, 192);

    // A selector <stem>Box on its grey <stem>Panel, captioned by <stem>Label above.
    DropDownList* MakeSelector(QWidget* parent, const QByteArray& stem, const QString& caption,
        const QStringList& items, int x, QLabel*& label, QFrame*& panel)
    {
        // The stem names all three widgets: "Loan" gives LoanLabel, LoanPanel and LoanBox.
        label = MakeLabel(parent, QByteArray(stem + "Label").constData(), caption, QRect(x + 4, 10, 280, 20));
        panel = MakePanel(parent, QByteArray(stem + "Panel").constData(), QRect(x, 30, 285, 40),
            QFrame::Panel | QFrame::Raised);
        SetColours(panel, PanelGrey);
        auto* box = Named(new DropDownList(panel), QByteArray(stem + "Box").constData());
        box->addItems(items);
        box->setGeometry(8, 8, 269, 24);
        return box;
    }

    double ReadBox(const QString& text)
    {
        return ReadNumberText(FromQ(text));
    }

} // namespace

void ShowCalculator(int kind, QWidget* parent)
{
    // The currency symbol is read once, here, and the form uses it for as long as it is open.
    TCalcMgrForm form(NormalCalcKind(kind), Globals().CurrencySymbol, parent);
    form.exec();
}

TCalcMgrForm::TCalcMgrForm(CalculatorKind kind, char currencySymbol, QWidget* parent)
    // Enter and Esc mean nothing to the window as a whole.
    : FixedDialog(parent, "CalcMgrForm", QString(),
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
        DialogPlacement::CentreOfScreen, DialogKeys::EnterEscInert)
    , CalcKind(NormalCalcKind(KindNumber(kind)))
    , CalcCurrencySymbol(currencySymbol)
{
    setFixedSize(630, 451);
    setModal(true);

    // Selectors.
    LoanBox = MakeSelector(
        this, "Loan", QStringLiteral("Loan Calculations"), LoanItems, 20, LoanLabel, LoanPanel);
    InvestmentBox = MakeSelector(this, "Investment", QStringLiteral("Investment Calculations"),
        InvestmentItems, 325, InvestmentLabel, InvestmentPanel);

    // Results above, inputs below.
    MainPanel = MakePanel(this, "MainPanel", QRect(20, 82, 590, 306), QFrame::Panel | QFrame::Sunken);

    BlurbPanel = MakePanel(MainPanel, "BlurbPanel", QRect(10, 44, 570, 100));
    Memo1 = MakeNote(BlurbPanel, "Memo1",
        QStringLiteral("This indicates the actual sticker price or selling price you can afford \n"
                       "based on the loan information below.  When buying a car never tell the \n"
                       "salesperson how much you can afford to spend each month. Instead, tell \n"
                       "them the total dollar amount you are able to borrow."));
    Memo1->setFrameStyle(QFrame::NoFrame);
    {
        QPalette p = Memo1->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        Memo1->setPalette(p);
    }
    Memo1->setGeometry(30, 4, 510, 92);

    ResultPanel = MakePanel(MainPanel, "ResultPanel", QRect(10, 8, 570, 140));
    ResultPanel->setAutoFillBackground(true); // covers the explanation lying behind it
    // Results 2 to 4 share this panel, so hiding it hides all three at once.
    Bottom3Panel = MakePanel(ResultPanel, "Bottom3Panel", QRect(0, 36, 570, 104));
    for (int i = 0; i < 4; ++i) {
        QWidget* holder = i == 0 ? static_cast<QWidget*>(ResultPanel) : Bottom3Panel;
        // Result 1 sits at y 4 on ResultPanel; results 2 to 4 sit at y 4, 38 and 72 on
        // Bottom3Panel, which itself starts at 36.
        const int y = i == 0 ? 4 : (i - 1) * 34 + 4;
        const QByteArray n = QByteArray::number(i + 1);
        LabelResult[i] = MakeLabel(holder, QByteArray("LabelResult" + n).constData(), QString(),
            QRect(10, y, 300, 26), Qt::AlignRight | Qt::AlignVCenter);
        ResultBox[i]
            = MakeValue(holder, QByteArray("ResultPanel" + n).constData(), QRect(320, y, 170, 26), PanelGrey);
        ResultBox[i]->setIndent(6);
    }

    Bevel1 = MakePanel(MainPanel, "Bevel1", QRect(10, 152, 570, 4), QFrame::HLine | QFrame::Sunken);

    for (int i = 0; i < 4; ++i) {
        const int y = 164 + i * 34;
        const QByteArray n = QByteArray::number(i + 1);
        LabelInput[i] = MakeLabel(MainPanel, QByteArray("LabelInput" + n).constData(), QString(),
            QRect(10, y, 300, 26), Qt::AlignRight | Qt::AlignVCenter);
        InputEdit[i] = Named(new QLineEdit(MainPanel), QByteArray("InputEdit" + n).constData());
        InputEdit[i]->setGeometry(320, y, 110, 26);
        InputEdit[i]->setAlignment(Qt::AlignRight);
        // The filter sees key presses and input method text before the line edit does, so the key
        // rules apply to every character typed.
        InputEdit[i]->installEventFilter(this);
    }
    Label1 = MakeLabel(MainPanel, "Label1", QStringLiteral("or"), QRect(436, 164 + 2 * 34, 20, 26));
    YearBox = Named(new DropDownList(MainPanel), "YearBox");
    // The empty item is item 0, so an item's index is its number of years, and YearChoice item 0
    // selects the empty item.
    YearBox->addItem(QString());
    for (int y = 1; y <= 100; ++y)
        YearBox->addItem(QString::number(y));
    YearBox->setGeometry(458, 164 + 2 * 34, 60, 26);
    YearLabel = MakeLabel(MainPanel, "YearLabel", QStringLiteral("Yrs"), QRect(522, 164 + 2 * 34, 64, 26));

    // Buttons; only "Print" is in the tab order, and none answers Enter or Esc.
    CancelBtn = MakeButton(this, "CancelBtn", QStringLiteral("Go Back"), QRect(20, 402, 110, 34),
        QStringLiteral("Click to go back to the main screen"));
    CancelBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    btnPrint = MakeButton(this, "btnPrint", QStringLiteral("Print"), QRect(140, 402, 110, 34),
        QStringLiteral("Print preview calculation results"));
    btnPrint->setIcon(
        QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileIcon)));
    // Print stays disabled until a calculation succeeds.
    btnPrint->setEnabled(false);
    ButtonClear = MakeButton(this, "ButtonClear", QStringLiteral("Clear Form"), QRect(380, 402, 110, 34),
        QStringLiteral("Clears the form entries"));
    ButtonCalculate = MakeButton(this, "ButtonCalculate", QStringLiteral("Calculate"),
        QRect(500, 402, 110, 34), QStringLiteral("Calculate the results"));
    for (QPushButton* b : { CancelBtn, ButtonClear, ButtonCalculate })
        b->setFocusPolicy(Qt::ClickFocus);

    // Tab order: selectors, then the boxes top to bottom, then Print.
    setTabOrder(LoanBox, InvestmentBox);
    setTabOrder(InvestmentBox, InputEdit[0]);
    for (int i = 0; i < 3; ++i)
        setTabOrder(InputEdit[i], InputEdit[i + 1]);
    setTabOrder(InputEdit[3], YearBox);
    setTabOrder(YearBox, btnPrint);

    // A dropDown on the greyed selector switches the calculator to it before its list opens.
    // activated(), raised only by the user, lays out the chosen kind.
    connect(LoanBox, &DropDownList::dropDown, this, [this] { SelectorDropDown(true); });
    connect(InvestmentBox, &DropDownList::dropDown, this, [this] { SelectorDropDown(false); });
    connect(LoanBox, &QComboBox::activated, this, [this](int item) { SelectorChange(true, item); });
    connect(InvestmentBox, &QComboBox::activated, this, [this](int item) { SelectorChange(false, item); });
    // Typing a year's digits or stepping in the closed list writes each year's
    // months but stays, so that "25" is 25 years; a choice from the opened list
    // writes and sends the user on to the months.
    connect(YearBox, &QComboBox::activated, this, [this](int item) {
        if (YearBox->isStepping())
            WriteYearMonths(item);
        else
            YearBoxChange(item);
    });
    // The closed list may only be following the months box, so Enter chooses
    // nothing: it goes back to the months as they are.
    connect(YearBox, &DropDownList::enterPressed, this, [this] { SelectAndFocus(InputEdit[2]); });
    for (int i : { 0, 1, 3 })
        connect(InputEdit[i], &QLineEdit::textChanged, this, &TCalcMgrForm::ClearResults);
    connect(InputEdit[2], &QLineEdit::textChanged, this, &TCalcMgrForm::InputEdit3Change);
    // focusChanged comes from the whole application. Checking the receiving window keeps a switch
    // to another window from reformatting or committing a box.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Leaving a box for another control of this window, not for another window.
        if (!now || now->window() != this)
            return;
        for (int i = 0; i < 4; ++i)
            if (old == InputEdit[i])
                InputEditExit(i, now);
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonClear, &QPushButton::clicked, this, &TCalcMgrForm::ClearInputs);
    connect(ButtonCalculate, &QPushButton::clicked, this, &TCalcMgrForm::ButtonCalculateClick);
    connect(btnPrint, &QPushButton::clicked, this, &TCalcMgrForm::btnPrintClick);

    // Both selectors start at their first item; the current kind picks its own.
    LoanBox->setCurrentIndex(0);
    InvestmentBox->setCurrentIndex(0);
    // Only the selectors are set here; captions, visibility and cleared boxes come from
    // LayoutCalculator.
    UpdateSelectors();
}

void TCalcMgrForm::closeEvent(QCloseEvent* event)
{
    // Like "Go Back", the title bar cannot close the window under an open preview.
    if (m_reports.HoldClose(event))
        return;
    QDialog::closeEvent(event);
}

void TCalcMgrForm::FormActivate()
{
    // The committed values and texts are reset along with every box and result, hidden ones
    // included, before the current kind is laid out.
    InputValue = {};
    InputText = {};
    for (QLineEdit* e : InputEdit)
        e->clear();
    for (QLabel* r : ResultBox)
        r->clear();
    LayoutCalculator();
    SelectAndFocus(InputEdit[0]);
}

void TCalcMgrForm::LayoutCalculator()
{
    // ClearInputs resets every committed text but clears only the boxes visible under the previous
    // layout.
    ClearInputs();
    UpdateSelectors();
    // The title is the selector item's text, which WriteCalcMgrFile later sends as the caption.
    setWindowTitle(
        IsLoanKind(CalcKind) ? LoanItems[SelectorItem(CalcKind)] : InvestmentItems[SelectorItem(CalcKind)]);

    // Kind 2, the price range, uses Layouts[1].
    const KindLayout& l = Layouts[static_cast<std::size_t>(KindNumber(CalcKind) - 1)];
    for (std::size_t i = 0; i < 4; ++i) {
        const bool input = l.inputs[i] != nullptr;
        LabelInput[i]->setText(input ? QString::fromLatin1(l.inputs[i]) : QString());
        LabelInput[i]->setVisible(input);
        InputEdit[i]->setVisible(input);
        const bool result = l.results[i] != nullptr;
        LabelResult[i]->setText(result ? QString::fromLatin1(l.results[i]) : QString());
        LabelResult[i]->setVisible(result);
        ResultBox[i]->setVisible(result);
    }
    // The price range stands alone; its explanation takes the place of results 2 to 4.
    const bool blurb = CalcKind == CalculatorKind::PriceRange;
    Bottom3Panel->setVisible(!blurb);
    BlurbPanel->setVisible(blurb);
    // BlurbPanel and ResultPanel overlap inside MainPanel. Raised, the explanation shows over the
    // result panel; lowered, it lies behind ResultPanel's filled background.
    if (blurb)
        BlurbPanel->raise();
    else
        BlurbPanel->lower();
}

void TCalcMgrForm::PaintSelectors(bool loanWhite)
{
    // Active means white with black text, greyed means silver with white text. IsGreyed tests for
    // exactly the white text, so these colours are the selector state.
    auto paint = [](QComboBox* box, bool white) {
        QPalette p = box->palette();
        const QColor back = white ? QColor(Qt::white) : Silver;
        const QColor text = white ? QColor(Qt::black) : QColor(Qt::white);
        for (auto role : { QPalette::Base, QPalette::Button, QPalette::Window })
            p.setColor(role, back);
        for (auto role : { QPalette::Text, QPalette::ButtonText, QPalette::WindowText })
            p.setColor(role, text);
        box->setPalette(p);
    };
    paint(LoanBox, loanWhite);
    paint(InvestmentBox, !loanWhite);
}

void TCalcMgrForm::UpdateSelectors()
{
    // The greyed selector keeps showing its last item.
    PaintSelectors(IsLoanKind(CalcKind));
    (IsLoanKind(CalcKind) ? LoanBox : InvestmentBox)->setCurrentIndex(SelectorItem(CalcKind));
}

bool TCalcMgrForm::IsGreyed(const QComboBox* box) const
{
    // True only for the colours PaintSelectors gives a greyed selector.
    return box->palette().color(QPalette::Text) == QColor(Qt::white);
}

void TCalcMgrForm::ClearResults()
{
    // Hidden result boxes keep their text; they are not written out, since the sheet marks them
    // hidden.
    for (QLabel* r : ResultBox)
        if (!r->isHidden())
            r->clear();
    btnPrint->setEnabled(false);
}

void TCalcMgrForm::ClearInputs()
{
    InputValue = {};
    InputText = {};
    for (QLineEdit* e : InputEdit)
        if (!e->isHidden())
            e->clear();
    ClearResults();
    SelectAndFocus(InputEdit[0]);
}

void TCalcMgrForm::SelectorDropDown(bool loan)
{
    DropDownList* box = loan ? LoanBox : InvestmentBox;
    // Opening the greyed selector first makes its shown item the current kind. processEvents then
    // handles pending events, such as the new layout's repaint, before the list opens.
    if (IsGreyed(box)) {
        CalcKind = SelectorKind(loan, box->currentIndex());
        LayoutCalculator();
        QCoreApplication::processEvents();
    }
    // The boxes empty, but what they committed stays for Esc and "Calculate".
    for (int i = 0; i < 4; ++i)
        if (i < 3 || !InputEdit[i]->isHidden())
            InputEdit[i]->clear();
    PaintSelectors(loan);
}

void TCalcMgrForm::SelectorChange(bool loan, int item)
{
    (loan ? LoanPanel : InvestmentPanel)->setFocus();
    CalcKind = SelectorKind(loan, item);
    LayoutCalculator();
}

bool TCalcMgrForm::eventFilter(QObject* watched, QEvent* event)
{
    // InputEditKeyPress returning true swallows the key; false lets the line edit handle it.
    if (event->type() == QEvent::KeyPress) {
        for (int i = 0; i < 4; ++i)
            if (watched == InputEdit[i])
                return InputEditKeyPress(i, static_cast<QKeyEvent*>(event));
    }
    // An input method's characters (a dead key's too, on X11) go through the key rules.
    if (event->type() == QEvent::InputMethod) {
        for (QLineEdit* e : InputEdit)
            if (watched == e)
                return TypeCommitAsKeys(e, static_cast<QInputMethodEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

int TCalcMgrForm::VisibleBoxAfter(int box, int step) const
{
    // Steps with wrap-around past hidden boxes: down from box 3 with box 4 hidden reaches box 1.
    // It stops on the starting box if every other box is hidden.
    int next = box;
    do
        next = (next + step + 4) % 4;
    while (InputEdit[next]->isHidden() && next != box);
    return next;
}

bool TCalcMgrForm::InputEditKeyPress(int box, QKeyEvent* event)
{
    QLineEdit* edit = InputEdit[box];
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        InputText[box] = edit->text();
        // Enter commits the text and moves on. From box 3 it skips a hidden box 4 to box 1, and
        // from box 4 it wraps to box 1 through next % 4.
        int next = box + 1;
        if (next == 3 && InputEdit[3]->isHidden())
            next = 0;
        SelectAndFocus(InputEdit[next % 4]);
        return true;
    }
    case Qt::Key_Escape:
        // Esc restores the last committed text, not the text before the last key.
        edit->setText(InputText[box]);
        edit->selectAll();
        return true;
    case Qt::Key_Down:
        SelectAndFocus(InputEdit[VisibleBoxAfter(box, 1)]);
        // Up and Down move the focus, and returning false still passes the key to the line edit.
        return false;
    case Qt::Key_Up:
        SelectAndFocus(InputEdit[VisibleBoxAfter(box, -1)]);
        return false;
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // What the key types, whatever is held with it: Alt or AltGr brings no
    // letter in either. Ctrl+letter types a control character, refused like any
    // other; this keeps the paste and undo shortcuts from bringing in what the
    // keys would refuse.
    const int c = TypedChar(event);
    // Keys that type nothing, such as arrows and function keys, pass through to the line edit.
    if (c == kNoChar)
        return false;
    // A key that types more than one character at once is refused whole.
    const bool one = event->text().size() == 1;
    if (one && c >= '0' && c <= '9')
        return false;
    // A decimal point is accepted only in boxes 1 and 2 (amount and rate), and only while the text
    // holds none.
    if (one && c == '.' && box < 2 && !edit->text().contains(QLatin1Char('.')))
        return false;
    // Everything else, commas, minus signs and letters among them, beeps and is swallowed.
    MessageBeep(BeepDefault);
    return true;
}

void TCalcMgrForm::InputEditExit(int box, QWidget* receiving)
{
    QLineEdit* edit = InputEdit[box];
    // Towards "Go Back" the text stays as typed: the window is about to close.
    const QString text = receiving == CancelBtn
        ? edit->text()
        : ToQ(ReformatNumberText(FromQ(edit->text()), BoxDecimals[static_cast<std::size_t>(box)]));
    edit->setText(text);
    // Leaving a box commits its text, as Enter does.
    InputText[box] = text;
}

void TCalcMgrForm::InputEdit3Change(const QString& text)
{
    ClearResults();
    const YearChoice c = YearChoiceForMonths(FromQ(text));
    // Code setting the item raises no activated(), so this writes no months back into box 3.
    YearBox->setCurrentIndex(c.item);
    YearLabel->setText(ToQ(c.label));
}

void TCalcMgrForm::YearBoxChange(int item)
{
    WriteYearMonths(item);
    // Only a choice from the opened list moves the focus on to the months box.
    SelectAndFocus(InputEdit[2]);
}

void TCalcMgrForm::WriteYearMonths(int item)
{
    // Item 0, the empty one, writes empty months; item 25 writes "300". The setText runs
    // InputEdit3Change, which puts the selector back on item 25.
    const QString months = item <= 0 ? QString() : QString::number(item * 12);
    InputEdit[2]->setText(months);
    InputText[2] = months;
}

void TCalcMgrForm::Reject(const QString& message)
{
    MessageBeep(BeepDefault);
    MessageDlg(message, MsgDlgType::Information, mbOK, this);
}

void TCalcMgrForm::RefuseBox(int box)
{
    SelectAndFocus(InputEdit[box]);
}

void TCalcMgrForm::ButtonCalculateClick()
{
    // Clicking the button takes the focus from the box being typed in, so focusChanged commits its
    // text before clicked arrives.
    for (int i = 0; i < 3; ++i)
        InputValue[i] = ReadBox(InputText[i]);
    // A hidden box 4 reads as 0; kinds 1 and 2 do not read it.
    InputValue[3] = InputEdit[3]->isHidden() ? 0 : ReadBox(InputText[3]);

    const CalcResult r = RunCalculator(CalcKind, InputValue);
    if (r.error != CalcError::None) {
        Reject(ToQ(CalcErrorMessage(r)));
        // r.input is a box index 0 to 3, so the focus lands on the box at fault.
        return RefuseBox(r.input);
    }

    // Only a successful calculation enables Print. r.count results fill the boxes in layout order,
    // each with the currency symbol.
    btnPrint->setEnabled(true);
    for (int i = 0; i < r.count; ++i)
        ResultBox[i]->setText(ToQ(std::string(1, CalcCurrencySymbol) + FormatMoney(r.values[i])));
}

bool TCalcMgrForm::WriteCalcMgrFile(std::string* error) const
{
    CalcSheet s;
    s.kind = CalcKind;
    s.caption = FromQ(windowTitle());
    s.currencySymbol = CalcCurrencySymbol;
    // Any edit disables Print, and only a successful "Calculate" enables it, so this is the value
    // the shown results were worked from.
    s.inputValue1 = InputValue[0];
    s.bottom3Visible = !Bottom3Panel->isHidden();
    for (std::size_t i = 0; i < 4; ++i) {
        s.resultVisible[i] = !ResultBox[i]->isHidden();
        s.resultCaptions[i] = FromQ(LabelResult[i]->text());
        s.resultTexts[i] = FromQ(ResultBox[i]->text());
        s.inputVisible[i] = !InputEdit[i]->isHidden();
        s.inputCaptions[i] = FromQ(LabelInput[i]->text());
        s.inputTexts[i] = FromQ(InputEdit[i]->text());
    }
    return km::WriteCalcMgrFile(s, Globals().DataFolder, error);
}

void TCalcMgrForm::SetPrintBusy(bool busy)
{
    // While the report runs, all four buttons are disabled; enable later turns all of them on
    // again, Print included.
    for (QPushButton* b : { CancelBtn, btnPrint, ButtonClear, ButtonCalculate })
        b->setEnabled(!busy);
}

void TCalcMgrForm::btnPrintClick()
{
    DataReportSteps steps;
    steps.waitCursors = { btnPrint };
    steps.disable = [this] { SetPrintBusy(true); };
    // The calculation reaches the report through calcmgr.sum, written here, and through the kind
    // number 1 to 7 passed to CalcManagerReport.
    steps.writeFiles = [this](std::string* error) { return WriteCalcMgrFile(error); };
    steps.call = [kind = KindNumber(CalcKind)](ReportLibrary& library) { library.CalcManagerReport(kind); };
    steps.enable = [this] { SetPrintBusy(false); };
    steps.focus = btnPrint;
    // A failed write ends the print: the folder stays as it is for the next one.
    steps.keepFolderAfterFailedWrite = true;
    m_reports.RunDataReport(steps);
}

} // namespace km
