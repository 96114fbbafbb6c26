/*
 * Implements the Change Pledge Money dialog. It shows the original pledge read-only beside an
 * editable alternate amount in whole dollars. Each of the three buttons sets PledgeChoice (0
 * cancel, 1 original, 2 alternate) and closes, except that an invalid alternate keeps the dialog
 * open. ChangePledgeMoney seeds both edits, runs the dialog modally, and on OK copies back the
 * choice and, for choice 2, the parsed amount. Because the alternate is checked before the dialog
 * can close with choice 2, the second parse in ChangePledgeMoney always succeeds.
 */
#include "planner/ui/TfrmKPledgeMoney.h"

#include "platform/Dialogs.h"
#include "platform/FormWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

namespace km {

TfrmKPledgeMoney::TfrmKPledgeMoney(QWidget* parent)
    : FixedDialog(parent, "frmKPledgeMoney", QStringLiteral("Change Pledge Money"),
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{

    Panel1 = Named(new QWidget(this), "Panel1");
    // Focus starts on the panel rather than in an edit; Shown puts it there.
    Panel1->setFocusPolicy(Qt::StrongFocus);
    QLabel* label1 = MakeLabel(Panel1, "Label1", QStringLiteral("Original Pledge Money"));
    QLabel* label2 = MakeLabel(Panel1, "Label2", QStringLiteral("Alternate Pledge Money"));
    // Digits only, as typed; an empty or too long text is caught on the button.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    Edit1 = Named(new QLineEdit(Panel1), "Edit1");
    Edit1->setValidator(digits);
    Edit1->setReadOnly(true);
    Edit2 = Named(new QLineEdit(Panel1), "Edit2");
    Edit2->setValidator(digits);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(label2, 0, 1);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(Edit2, 1, 1);

    Memo1 = MakeNote(this, "Memo1",
        QStringLiteral("Pledge Money is the extra money (if any) you can \n"
                       "apply toward your debt repayment plan each and \n"
                       "every month. The more Pledge Money you use, the \n"
                       "faster you will get out of debt and the more you \n"
                       "will save in unpaid interest penalties.\n"
                       "\n"
                       "While adding Pledge Money does make a \n"
                       "difference, it is not necessary for you to have any \n"
                       "extra money to make this program work for you."));
    Memo1->setMinimumSize(380, 170);

    BitBtn2 = Named(new QPushButton(QStringLiteral("Original Pledge Money"), this), "BitBtn2");
    // Enter picks the original pledge.
    BitBtn2->setDefault(true);
    BitBtn3 = Named(new QPushButton(QStringLiteral("Alternate Pledge Money"), this), "BitBtn3");
    BitBtn3->setAutoDefault(true);
    BitBtn1 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn1");
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmKPledgeMoney::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmKPledgeMoney::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmKPledgeMoney::BitBtn3Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn1);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Panel1);
    top->addWidget(Memo1);
    top->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool TfrmKPledgeMoney::ParseAlternate(const QString& text, int& value)
{
    // Ten characters is the number of digits in INT_MAX. Longer text is refused before conversion.
    if (text.isEmpty() || text.size() > 10)
        return false;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    // For example, "2147483648" passes the length test but is above INT_MAX and is refused.
    if (!ok || v < 0 || v > INT_MAX)
        return false;
    // Rejects a sign or spaces that toLongLong would accept, such as "+5". value is written only
    // on success.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    value = static_cast<int>(v);
    return true;
}

void TfrmKPledgeMoney::Shown()
{
    Panel1->setFocus();
}

void TfrmKPledgeMoney::BitBtn1Click()
{
    PledgeChoice = 0;
    done(mrCancel);
}

void TfrmKPledgeMoney::BitBtn2Click()
{
    PledgeChoice = 1;
    done(mrOk);
}

void TfrmKPledgeMoney::BitBtn3Click()
{
    int value = 0;
    // A pasted or empty text can pass the per-keystroke validator, so the amount is checked again
    // here.
    if (!ParseAlternate(Edit2->text(), value)) {
        // Keep the dialog open so the amount can be corrected or the change cancelled.
        MessageBeep(BeepDefault);
        MessageDlg(QStringLiteral(
                       "Please enter the Alternate Pledge Money in whole dollars, from 0 to 2,147,483,647."),
            MsgDlgType::Warning, mbOK, this);
        SelectAndFocus(Edit2);
        return;
    }
    PledgeChoice = 2;
    done(mrOk);
}

void TfrmKPledgeMoney::reject()
{
    PledgeChoice = 0;
    done(mrCancel);
}

void ChangePledgeMoney(double original, int& alternate, int& choice, QWidget* parent)
{
    TfrmKPledgeMoney dialog(parent);
    dialog.PledgeChoice = 0;
    // The fraction is dropped toward zero: 125.99 shows as "125".
    const double whole = std::trunc(original);
    dialog.Edit1->setText(QString::number(static_cast<qlonglong>(whole)));
    dialog.Edit2->setText(QString::number(alternate));
    // On Cancel, Esc or the close box, choice and alternate are left unchanged. With choice 1, an
    // edited alternate is not copied back.
    if (dialog.exec() == mrOk) {
        choice = dialog.PledgeChoice;
        if (choice == 2)
            TfrmKPledgeMoney::ParseAlternate(dialog.Edit2->text(), alternate);
    }
}

} // namespace km
