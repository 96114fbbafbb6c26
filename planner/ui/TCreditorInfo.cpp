#include "planner/ui/TCreditorInfo.h"

#include "common/Globals.h"
#include "common/TextHelpers.h"
#include "common/Win1252.h"
#include "planner/core/CreditorEntry.h"
#include "planner/ui/TLargePayment.h"
#include "platform/Dialogs.h"
#include "platform/FieldKeys.h"
#include "platform/FormWidgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace km {

namespace {

    QString Q(const std::string& latin)
    {
        return QString::fromStdString(latin);
    }
    std::string S(const QString& text)
    {
        return text.toStdString();
    }

    double ReadField(const QLineEdit* edit)
    {
        return ReadEntryNumber(S(edit->text()));
    }

    QString TwoDecimals(double value)
    {
        return Q(TwoDecimalText(value));
    }

    constexpr int kNameLength = 12;

    // Removes what a name cannot hold: control characters (a pasted line
    // break or tab would split the name's line in the report data files) and
    // characters outside Windows-1252, which the plan document would keep only
    // as '?'. The text is composed first, so that a letter followed by a
    // combining accent (as some systems write "e" and an acute) becomes the one
    // character the code page has. Keeps the caret in step; true when anything
    // went.
    bool DropUnstorable(QString& t, int& caret)
    {
        const QString composed = t.normalized(QString::NormalizationForm_C);
        if (composed != t) {
            const qsizetype ahead = t.left(caret).normalized(QString::NormalizationForm_C).size();
            caret = static_cast<int>(std::min(ahead, composed.size()));
            t = composed;
        }
        bool dropped = false;
        for (qsizetype i = t.size() - 1; i >= 0; --i) {
            if (t[i].category() != QChar::Other_Control && Win1252Holds(t[i].unicode()))
                continue;
            t.remove(i, 1);
            if (i < caret)
                --caret;
            dropped = true;
        }
        return dropped;
    }

    // A field whose length is kept by hand: of what a change inserted beyond
    // `limit`, only what fits stays, and the text around it stays whole, as in
    // a length-limited edit. `before` is the text before the change; the caret
    // stands after the inserted text. Deletions always stand. True when cut.
    bool KeepWhatFits(const QString& before, QString& t, int& caret, int limit)
    {
        if (t.size() <= limit || t.size() <= before.size())
            return false;
        const qsizetype insertEnd = caret;
        const qsizetype tail = std::min(t.size() - insertEnd, before.size());
        qsizetype head = 0;
        while (head < insertEnd && head < before.size() - tail && t[head] == before[head])
            ++head;
        const qsizetype room = std::max<qsizetype>(0, limit - (head + tail));
        const qsizetype kept = std::min(insertEnd - head, room);
        t = t.left(head + kept) + t.right(tail);
        caret = static_cast<int>(head + kept);
        return true;
    }

    // Makes `text` the edit's text as one step of its undo history, in place
    // of the user's change that has just been made: that change is taken off
    // the history first, so that Ctrl+Z never brings back text the filter
    // refused, and only the part that differs is then inserted. setText would
    // clear the whole history. Undoing may go back further than the one
    // change (a run of typed characters is one step); the insert covers that.
    void ReplaceLastChange(QLineEdit* edit, const QString& text, int caret)
    {
        edit->undo();
        const QString now = edit->text();
        qsizetype head = 0;
        while (head < now.size() && head < text.size() && now[head] == text[head])
            ++head;
        qsizetype tail = 0;
        while (tail < now.size() - head && tail < text.size() - head
            && now[now.size() - 1 - tail] == text[text.size() - 1 - tail])
            ++tail;
        const auto replaced = static_cast<int>(now.size() - head - tail);
        const QString inserted = text.mid(head, text.size() - head - tail);
        if (replaced > 0)
            edit->setSelection(static_cast<int>(head), replaced);
        else
            edit->setCursorPosition(static_cast<int>(head));
        if (replaced > 0 || !inserted.isEmpty())
            edit->insert(inserted);
        edit->setCursorPosition(caret);
    }

} // namespace

TCreditorInfo::TCreditorInfo(QWidget* parent)
    // Neither button is the default or the cancel button: Enter and Esc
    // reaching the dialog itself (from the type choice) do nothing.
    : FixedDialog(parent, "CreditorInfo", QStringLiteral("Add Creditor Information"), Qt::Dialog,
        DialogPlacement::CentreOfScreen, DialogKeys::EnterEscInert)
{
    setFixedSize(510, 233);

    Label1 = MakeLabel(this, "Label1", QString(), QRect(), Qt::AlignCenter);
    SetBold(Label1);

    QFrame* frame = MakePanel(this, "EntryFrame", QRect(), QFrame::Box | QFrame::Sunken);
    auto* grid = new QGridLayout(frame);

    auto makeLabel = [&](const char* name, const QString& caption) {
        QLabel* l = MakeLabel(frame, name, caption);
        l->installEventFilter(this);
        return l;
    };
    auto makeEdit = [&](const char* name, const QString& hint) {
        auto* e = Named(new QLineEdit(frame), name);
        e->setToolTip(hint);
        e->installEventFilter(this);
        return e;
    };
    LabelName = makeLabel("LabelName", QStringLiteral("Creditor Name"));
    LabelApr = makeLabel("LabelApr", QStringLiteral("Annual Percentage Rate"));
    LabelBal = makeLabel("LabelBal", QStringLiteral("Current Balance"));
    LabelPmt = makeLabel("LabelPmt", QStringLiteral("Monthly Payment"));
    EditName = makeEdit("EditName", QStringLiteral("Enter the creditor name"));
    EditApr = makeEdit("EditApr", QStringLiteral("Enter the annual percentage rate"));
    EditBal = makeEdit("EditBal", QStringLiteral("Enter the balance owed"));
    EditPmt = makeEdit("EditPmt", QStringLiteral("Enter the amount due"));
    // Both length limits are kept by hand. QLineEdit::maxLength would cut a
    // longer text already in the APR field (1234, once its point is deleted,
    // stays), and it would cut a pasted name before the name's filter has
    // dropped what the plan cannot hold. textEdited comes before textChanged,
    // so during a user's change these still hold the text before it.
    connect(EditName, &QLineEdit::textChanged, this, [this] { m_nameShownText = EditName->text(); });
    connect(EditApr, &QLineEdit::textChanged, this, [this] { m_aprShownText = EditApr->text(); });
    const std::pair<QLabel*, QLineEdit*> rows[]
        = { { LabelName, EditName }, { LabelApr, EditApr }, { LabelBal, EditBal }, { LabelPmt, EditPmt } };
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(rows[r].first, r, 0);
        grid->addWidget(rows[r].second, r, 1);
    }

    EntryRadioBtn = Named(new QGroupBox(this), "EntryRadioBtn");
    RadioCreditCard
        = Named(new QRadioButton(QStringLiteral("Credit Card"), EntryRadioBtn), "RadioCreditCard");
    RadioLoan = Named(new QRadioButton(QStringLiteral("Loan/Mortgage"), EntryRadioBtn), "RadioLoan");
    auto* radios = new QVBoxLayout(EntryRadioBtn);
    radios->addWidget(RadioCreditCard);
    radios->addWidget(RadioLoan);
    RadioCreditCard->setChecked(true);
    connect(RadioCreditCard, &QRadioButton::clicked, this, &TCreditorInfo::EntryRadioBtnClick);
    connect(RadioLoan, &QRadioButton::clicked, this, &TCreditorInfo::EntryRadioBtnClick);

    OKBtn = MakeButton(this, "OKBtn", QStringLiteral("OK"));
    OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    CancelBtn = MakeButton(this, "CancelBtn", QStringLiteral("Cancel"));
    CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // Mouse only: no Tab stop, and neither is pressed by Enter or Esc. A
    // click still takes the focus, so leaving a field can tell where it goes.
    for (QPushButton* b : { OKBtn, CancelBtn })
        b->setFocusPolicy(Qt::ClickFocus);
    connect(OKBtn, &QPushButton::clicked, this, &TCreditorInfo::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    connect(EditName, &QLineEdit::textEdited, this, &TCreditorInfo::EditNameChange);
    connect(EditApr, &QLineEdit::textEdited, this, &TCreditorInfo::EditAprChange);

    auto* right = new QVBoxLayout;
    right->addWidget(EntryRadioBtn);
    right->addStretch(1);
    right->addWidget(OKBtn);
    right->addWidget(CancelBtn);
    auto* body = new QHBoxLayout;
    body->addWidget(frame, 1);
    body->addLayout(right);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addLayout(body);

    setTabOrder(EditName, EditApr);
    setTabOrder(EditApr, EditBal);
    setTabOrder(EditBal, EditPmt);
    setTabOrder(EditPmt, RadioCreditCard);
    setTabOrder(RadioCreditCard, RadioLoan);
}

TCreditorInfo::~TCreditorInfo() = default;

bool TCreditorInfo::ShowCreditorDialog()
{
    // The dialog is kept between uses. setText, unlike clear(), also empties a
    // field's undo history, so nothing of the last opening comes back by undo.
    if (AddMode) {
        EditName->setText(QString());
        EditApr->setText(QString());
        EditBal->setText(QString());
        EditPmt->setText(QString());
        ConfirmedName.clear();
        ConfirmedApr.clear();
        ConfirmedBalance.clear();
        ConfirmedPayment.clear();
        EntryType = 1;
        RadioCreditCard->setChecked(true);
    } else {
        EditName->setText(EntryName.left(kNameLength));
        EditApr->setText(TwoDecimals(EntryApr));
        EditBal->setText(TwoDecimals(EntryBalance));
        EditPmt->setText(TwoDecimals(EntryPayment));
        ConfirmedName = EditName->text();
        ConfirmedApr = EditApr->text();
        ConfirmedBalance = EditBal->text();
        ConfirmedPayment = EditPmt->text();
        (EntryType == 1 ? RadioCreditCard : RadioLoan)->setChecked(true);
    }
    // Tab must land on the checked type: Qt leaves the group's tab stop on
    // the button focused last, and an arrow moves the check only from the
    // checked one.
    for (QRadioButton* b : { RadioCreditCard, RadioLoan })
        b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    LockDialogButtons(false);
    SelectAndFocus(EditName);

    if (exec() != QDialog::Accepted)
        return false;

    EntryName = EditName->text();
    EntryApr = ReadField(EditApr);
    EntryBalance = ReadField(EditBal);
    EntryPayment = ReadField(EditPmt);
    if (RadioLoan->isChecked()) {
        EntryMinPayment = EntryPayment;
        EntryType = 2;
    } else {
        EntryMinPayment = Globals().MinPaymentAllowed;
        EntryType = 1;
    }
    return true;
}

void TCreditorInfo::FormActivate()
{
    Label1->setText(windowTitle());
}

void TCreditorInfo::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TCreditorInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == LabelName)
            SelectAndFocus(EditName);
        else if (watched == LabelApr)
            SelectAndFocus(EditApr);
        else if (watched == LabelBal)
            SelectAndFocus(EditBal);
        else if (watched == LabelPmt)
            SelectAndFocus(EditPmt);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = TypedChar(static_cast<QKeyEvent*>(event));
        bool consumed = false;
        if (watched == EditName)
            consumed = EditNameKeyPress(key);
        else if (watched == EditApr)
            consumed = EditAprKeyPress(key);
        else if (watched == EditBal)
            consumed = EditBalKeyPress(key);
        else if (watched == EditPmt)
            consumed = EditPmtKeyPress(key);
        return consumed;
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a move to another control of this dialog is an exit: not the
        // window losing activation, a context menu, or closing.
        QWidget* to = QApplication::focusWidget();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !to
            || to->window() != this || to == CancelBtn)
            return false;
        if (watched == EditName)
            EditNameExit();
        else if (watched == EditApr)
            EditAprExit();
        else if (watched == EditBal)
            EditBalExit();
        else if (watched == EditPmt)
            EditPmtExit();
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

bool TCreditorInfo::EnterOrEsc(QLineEdit* edit, int key, QString& confirmed, QLineEdit* next)
{
    if (key == kEnter) {
        confirmed = edit->text();
        SelectAndFocus(next);
        return true;
    }
    if (key == kEsc) {
        edit->setText(confirmed);
        edit->selectAll();
        return true;
    }
    return false;
}

bool TCreditorInfo::NumericFilter(QLineEdit* edit, int key)
{
    if (key == kNoChar || key == kBackspace || (key >= '0' && key <= '9'))
        return false;
    if (key == '.' && !edit->text().contains(QLatin1Char('.')))
        return false;
    MessageBeep(BeepSimple);
    return true;
}

bool TCreditorInfo::EditNameKeyPress(int key)
{
    if (EnterOrEsc(EditName, key, ConfirmedName, EditApr))
        return true;
    // A full field takes no more characters, silently, as a length-limited edit does.
    return key >= 32 && EditName->text().size() - EditName->selectedText().size() >= kNameLength;
}

bool TCreditorInfo::EditAprKeyPress(int key)
{
    if (EnterOrEsc(EditApr, key, ConfirmedApr, EditBal) || NumericFilter(EditApr, key))
        return true;
    // A full field takes no more characters, silently, as a length-limited edit does.
    const bool adds = key >= 32;
    return adds && m_aprMaxLength > 0
        && EditApr->text().size() - EditApr->selectedText().size() >= m_aprMaxLength;
}

bool TCreditorInfo::EditBalKeyPress(int key)
{
    return EnterOrEsc(EditBal, key, ConfirmedBalance, EditPmt) || NumericFilter(EditBal, key);
}

bool TCreditorInfo::EditPmtKeyPress(int key)
{
    return EnterOrEsc(EditPmt, key, ConfirmedPayment, EditName) || NumericFilter(EditPmt, key);
}

void TCreditorInfo::EditNameChange()
{
    if (m_nameFiltering)
        return; // the filter's own edits below
    const QString edited = EditName->text();
    QString t = edited;
    int caret = EditName->cursorPosition();
    // Refused like a leading blank, so the field shows what will be stored;
    // the length is cut only then, so a paste keeps all of it that fits.
    bool refused = DropUnstorable(t, caret);
    if (t.startsWith(QLatin1Char(' '))) {
        t.remove(0, 1);
        if (caret > 0)
            --caret;
        refused = true;
    }
    KeepWhatFits(m_nameShownText, t, caret, kNameLength);
    if (t == edited)
        return;
    if (refused)
        MessageBeep(BeepSimple);
    const QScopedValueRollback<bool> filtering(m_nameFiltering, true);
    ReplaceLastChange(EditName, t, caret);
}

void TCreditorInfo::EditAprChange()
{
    QString t = EditApr->text();
    const QString before = m_aprShownText;
    int caret = EditApr->cursorPosition();
    if (m_aprMaxLength > 0 && KeepWhatFits(before, t, caret, m_aprMaxLength)) {
        EditApr->setText(t);
        EditApr->setCursorPosition(caret);
        if (t == before)
            return;
    }
    if (t.contains(QLatin1Char('.'))) {
        m_aprMaxLength = 5;
        return;
    }
    // Two digits before a point: a third digit is refused, while a point
    // typed as the third character is taken (the text then holds a point).
    if (t.size() == 3) {
        MessageBeep(BeepSimple);
        t.remove(2, 1);
    }
    EditApr->setText(t);
    m_aprMaxLength = 3;
    EditApr->setCursorPosition(std::min<int>(2, static_cast<int>(t.size())));
}

void TCreditorInfo::AmountExit(QLineEdit* edit, QString& confirmed, bool aprField)
{
    const auto normalised = NormalisedAmountText(S(edit->text()), aprField);
    if (!normalised) {
        // Too large for the amounts the plan holds: left as typed; OK refuses it.
        MessageBeep(BeepSimple);
        return;
    }
    edit->setText(Q(*normalised));
    confirmed = edit->text();
}

void TCreditorInfo::EditNameExit()
{
    EditName->setText(Q(TrimTrailingBlanks(S(EditName->text()))));
    ConfirmedName = EditName->text();
}

void TCreditorInfo::EditAprExit()
{
    AmountExit(EditApr, ConfirmedApr, true);
}
void TCreditorInfo::EditBalExit()
{
    AmountExit(EditBal, ConfirmedBalance, false);
}
void TCreditorInfo::EditPmtExit()
{
    AmountExit(EditPmt, ConfirmedPayment, false);
}

void TCreditorInfo::EntryRadioBtnClick()
{
    EntryType = RadioLoan->isChecked() ? 2 : 1;
}

void TCreditorInfo::LockDialogButtons(bool lock)
{
    OKBtn->setEnabled(!lock);
    CancelBtn->setEnabled(!lock);
}

bool TCreditorInfo::NameIsBlank()
{
    if (!EditName->text().isEmpty())
        return false;
    LockDialogButtons(true);
    MessageBeep(BeepSimple);
    QString answer;
    if (!InputQuery(QStringLiteral("The Creditor Name can not be blank"),
            QStringLiteral("Please enter a Creditor Name."), answer, this, InputTitle::AlsoInBox))
        answer.clear();
    LockDialogButtons(false);
    int caret = 0;
    if (DropUnstorable(answer, caret))
        MessageBeep(BeepSimple);
    answer.truncate(kNameLength);
    EditName->setText(Q(TrimTrailingBlanks(TrimLeadingBlanks(S(answer)))));
    SelectAndFocus(EditName);
    return true;
}

bool TCreditorInfo::AmountIsZero(
    QLineEdit* edit, const QString& title, const QString& prompt, const QString& tooLarge)
{
    const auto normalised = NormalisedAmountText(S(edit->text()), false);
    if (!normalised) {
        LockDialogButtons(true);
        MessageBeep(BeepSimple);
        MessageDlg(tooLarge, MsgDlgType::Error, mbOK, this);
        LockDialogButtons(false);
        SelectAndFocus(edit);
        return true;
    }
    if (*normalised != "0.00")
        return false;
    LockDialogButtons(true);
    MessageBeep(BeepSimple);
    QString answer;
    if (!InputQuery(title, prompt, answer, this, InputTitle::AlsoInBox))
        answer.clear();
    LockDialogButtons(false);
    // A negative answer is shown as it is; leaving the field makes it 0.
    const auto hundredths = HundredthsOf(ReadEntryNumber(S(answer)));
    if (hundredths)
        edit->setText(Q(HundredthsText(*hundredths)));
    else
        edit->setText(answer.trimmed()); // too large: the next OK says so
    SelectAndFocus(edit);
    return true;
}

bool TCreditorInfo::BalanceIsZero()
{
    return AmountIsZero(EditBal, QStringLiteral("The Balance must be greater than $0.00."),
        QStringLiteral("Please enter a new balance."),
        QStringLiteral("The Balance must be less than $%1.").arg(kLargestAmountPlusCentText));
}

bool TCreditorInfo::PaymentIsZero()
{
    return AmountIsZero(EditPmt, QStringLiteral("The Payment must be greater than $0.00."),
        QStringLiteral("Please enter a new Payment."),
        QStringLiteral("The Payment must be less than $%1.").arg(kLargestAmountPlusCentText));
}

bool TCreditorInfo::LargePaymentNotConfirmed()
{
    const double balance = ReadField(EditBal);
    const double payment = ReadField(EditPmt);
    if (!(payment > balance))
        return false;
    int choice = TLargePayment::None;
    {
        TLargePayment largePayment(this);
        choice = largePayment.VerifyLargePayment(EditName->text(), ReadField(EditApr), balance, payment);
    }
    activateWindow(); // back to this dialog, whatever the window manager does
    switch (choice) {
    case TLargePayment::ThisIsCorrect:
        return false;
    case TLargePayment::ChangeBalance:
        SelectAndFocus(EditBal);
        return true;
    default:
        SelectAndFocus(EditPmt);
        return true;
    }
}

void TCreditorInfo::OKBtnClick()
{
    const std::int64_t balanceDollars = WholeDollarsOf(ReadField(EditBal));
    const std::int64_t paymentDollars = WholeDollarsOf(ReadField(EditPmt));
    const double apr = AprToFourDecimals(ReadField(EditApr));
    const CreditorKind kind = RadioLoan->isChecked() ? CreditorKind::LoanMortgage : CreditorKind::CreditCard;
    const std::int64_t minimum
        = MinimumPayablePayment(kind, apr, balanceDollars, paymentDollars, Globals().MinPaymentAllowed);

    for (QLineEdit* e : { EditApr, EditBal, EditPmt })
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0.00"));

    if (NameIsBlank() || BalanceIsZero() || PaymentIsZero() || LargePaymentNotConfirmed())
        return;

    if (paymentDollars >= minimum) {
        accept();
        return;
    }
    const QString minimumText = QString::number(minimum) + QStringLiteral(".00");
    LockDialogButtons(true);
    MessageBeep(BeepSimple);
    MessageDlg(QStringLiteral("There's a problem with the payment you entered.\n\n$") + EditPmt->text()
            + QStringLiteral(" is too low and will never pay off this debt.  It will automatically ")
            + QStringLiteral("be adjusted to $") + minimumText + QStringLiteral("."),
        MsgDlgType::Error, mbOK, this);
    LockDialogButtons(false);
    EditPmt->setText(minimumText);
    SelectAndFocus(EditPmt);
}

} // namespace km
