/*
 * Builds and runs the Verify Large Payment dialog: four caption/value rows show a creditor's name,
 * APR, balance and payment, above a message and three choice buttons. VerifyLargePayment fills the
 * value labels, gives the focus to Change Balance and runs the dialog modally. Each button goes
 * through Choose, which stores its Choice in LargePaymentChoice and ends exec with that same
 * number; VerifyLargePayment then returns the stored value. changeEvent resets the stored choice
 * to None whenever the window is activated while shown, and Shown beeps as the window appears.
 */
#include "planner/ui/TLargePayment.h"

#include "common/TextHelpers.h"
#include "platform/Dialogs.h"
#include "platform/FormWidgets.h"
#include "platform/QtText.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace km {

namespace {

    // Caption cells are right-aligned, so each caption ends next to its value cell in the grid's
    // second column.
    QLabel* CaptionPanel(QWidget* parent, const char* name, const QString& caption)
    {
        return MakeLabel(parent, name, caption, QRect(), Qt::AlignRight | Qt::AlignVCenter);
    }

    // Value cells get a white background and a minimum height of 24 pixels, so an empty value
    // still shows as a box.
    QLabel* ValuePanel(QWidget* parent, const char* name)
    {
        QLabel* l = MakeValue(parent, name, QRect(), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
        l->setMinimumHeight(24);
        return l;
    }

    // FormatMoneyColumn pads amounts for column display; the leading blanks are trimmed here
    // because each label adds its own prefix.
    QString MoneyText(double value)
    {
        return ToQ(TrimLeadingBlanks(FormatMoneyColumn(value)));
    }

} // namespace

TLargePayment::TLargePayment(QWidget* parent)
    // No close box and no cancel button: one of the three buttons must be chosen.
    : FixedDialog(parent, "LargePayment", QStringLiteral("Verify Large Payment"),
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, DialogPlacement::CentreOfScreen,
        DialogKeys::EscInert)
{
    setFixedSize(491, 251);

    Panel1 = MakePanel(this, "Panel1");
    auto* grid = new QGridLayout(Panel1);
    Panel6 = CaptionPanel(Panel1, "Panel6", QStringLiteral("Current Creditor  "));
    Panel7 = ValuePanel(Panel1, "Panel7");
    Panel8 = CaptionPanel(Panel1, "Panel8", QStringLiteral("Current APR  "));
    Panel9 = ValuePanel(Panel1, "Panel9");
    Panel2 = CaptionPanel(Panel1, "Panel2", QStringLiteral("Current Balance  "));
    Panel4 = ValuePanel(Panel1, "Panel4");
    Panel3 = CaptionPanel(Panel1, "Panel3", QStringLiteral("Current Payment  "));
    Panel5 = ValuePanel(Panel1, "Panel5");
    // Each row pairs a caption with its value. The grid rows run creditor, APR, balance, payment,
    // whatever the panel numbers say.
    QLabel* rows[4][2] = { { Panel6, Panel7 }, { Panel8, Panel9 }, { Panel2, Panel4 }, { Panel3, Panel5 } };
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(rows[r][0], r, 0);
        grid->addWidget(rows[r][1], r, 1);
    }
    // Only the value column stretches, so captions keep their natural width.
    grid->setColumnStretch(1, 1);

    Label1 = MakeLabel(this, "Label1",
        QStringLiteral("The payment you entered is larger than the balance. Please verify this is "
                       "correct by clicking on one of the buttons below."),
        QRect(), Qt::AlignCenter);
    Label1->setWordWrap(true);

    Button1 = MakeButton(this, "Button1", QStringLiteral("This is Correct"));
    Button2 = MakeButton(this, "Button2", QStringLiteral("Change Balance"));
    Button3 = MakeButton(this, "Button3", QStringLiteral("Change Payment"));
    // No button is the fixed default, so Enter acts on whichever of the three has the focus.
    for (QPushButton* b : { Button1, Button2, Button3 }) {
        b->setDefault(false);
        b->setAutoDefault(true); // Enter presses the focused button, as a focused button does
    }
    connect(Button1, &QPushButton::clicked, this, [this] { Choose(ThisIsCorrect); });
    connect(Button2, &QPushButton::clicked, this, [this] { Choose(ChangeBalance); });
    connect(Button3, &QPushButton::clicked, this, [this] { Choose(ChangePayment); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Panel1);
    top->addWidget(Label1);
    top->addLayout(buttons);

    // Tab runs Change Balance, Change Payment, This is Correct, then back to the start, beginning
    // from the button VerifyLargePayment focuses.
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button1);
}

int TLargePayment::VerifyLargePayment(const QString& name, double apr, double balance, double payment)
{
    Panel7->setText(name);
    // The APR goes through the money formatter too, so it shows two decimals followed by a percent
    // sign.
    Panel9->setText(QStringLiteral(" ") + MoneyText(apr) + QStringLiteral("%"));
    // A literal dollar sign, whatever the currency setting.
    Panel4->setText(QStringLiteral("$") + MoneyText(balance));
    Panel5->setText(QStringLiteral("$") + MoneyText(payment));
    // Focus starts on Change Balance, so a reflexive Enter sends the user back to edit rather than
    // accepting the payment.
    Button2->setFocus();
    exec();
    // exec's return value is not used; the stored choice already equals the number passed to done.
    return LargePaymentChoice;
}

void TLargePayment::Choose(int choice)
{
    // The choice is stored before done, because done hides the window, and changeEvent ignores
    // activations of a window that is no longer visible.
    LargePaymentChoice = choice;
    done(choice);
}

void TLargePayment::Shown()
{
    // Audible cue each time the window appears.
    MessageBeep(BeepDefault);
}

void TLargePayment::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A late activation of a window already closed by its button must not undo the choice.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) {
        // The stored choice is cleared on every activation of the visible window, so a value kept
        // from an earlier call never stands in for this one.
        LargePaymentChoice = None;
        MessageBeep(BeepSimple);
    }
}

} // namespace km
