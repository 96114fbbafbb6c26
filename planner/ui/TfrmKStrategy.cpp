/*
 * Builds a fixed-size dialog with one radio button per entry of StrategyListNames and a text note
 * beside it describing the checked strategy. The button group's ids are the strategy indices
 * themselves, so ItemIndex and SetItemIndex read and write the selection as a strategy number, and
 * a click swaps the note text through ShowDescription. ChangeStrategy seeds the selection from the
 * caller's value, runs the dialog modally and writes back only when OK closes it with a button
 * checked. Cancel and Esc both end the dialog with mrCancel.
 */
#include "planner/ui/TfrmKStrategy.h"

#include "planner/core/Strategies.h"
#include "platform/Dialogs.h"
#include "platform/FormWidgets.h"
#include "platform/QtText.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace km {

namespace {

    // Paragraph break in CR LF form; ShowDescription turns each CR LF into LF before display, so
    // two paragraphs are separated by one blank line.
    const QString kParagraph = QStringLiteral("\r\n\r\n");

    QString AprDescription()
    {
        return QStringLiteral(
                   "With this strategy you pay back the creditor that charges you the highest annual "
                   "percentage rate first, while paying the minimum monthly payments to other creditors. ")
            + QStringLiteral(
                "Once you've crushed the worst offender, you move on to the creditor with the next highest "
                "rate. All the payments that were going to your first priority shift to priority number "
                "two in what's called a payment snowball.")
            + kParagraph + QStringLiteral("This strategy gives you the best bang for your buck.");
    }

    QString QuickEliminationDescription()
    {
        return QStringLiteral(
                   "This strategy makes the debts that are easiest to pay off your top priority. The debt "
                   "with the lowest number of payments remaining comes first.")
            + kParagraph
            + QStringLiteral(
                "The Quick Elimination strategy may cost a little more than the Annual Percentage Rate "
                "strategy, but if seeing progress helps you stick with the program, it's worth it.");
    }

    QString CustomDescription()
    {
        return QStringLiteral(
                   "Perhaps you see facets of various debt-reduction strategies you want to combine. For "
                   "example, your automobile might come first, but you also want some quick wins. Then "
                   "custom-select which debt you pay first and fine-tune your plan.")
            + kParagraph
            + QStringLiteral(
                "On the Main Screen use the \"Move Up\" and \"Move Down\" buttons to create your custom "
                "payoff strategy.");
    }

    QString LowestBalanceDescription()
    {
        return QStringLiteral(
            "The Lowest Balance First debt-reduction strategy has a subtle difference from the "
            "Quick-Elimination strategy. It prioritizes your debts based on which one has the lowest "
            "balance. Wipe away those nagging little debts and then focus full force on the big boys. "
            "After all, research shows people who pay off the smallest debts first are most "
            "successful with debt reduction");
    }

    QString HighestBalanceDescription()
    {
        return QStringLiteral(
            "If you have one or two large debts that loom so large that tackling them feels like "
            "climbing Mount Everest, you need to start to whittle these debts down and see some "
            "success. Prioritize your debts with the highest balance first and watch that towering "
            "debt melt away.");
    }

    QString LowestPaymentDescription()
    {
        return QStringLiteral(
            "Tired of multiple creditors hounding you for money? Use the lowest-payment-first "
            "debt-reduction strategy. It's assures you keep the greatest number of creditors off your "
            "back even in the most difficult financial times. This strategy puts your lowest monthly "
            "payments first.");
    }

    QString HighestPaymentDescription()
    {
        return QStringLiteral(
            "Your debt with the highest monthly payment may be most critical to you. After all, this "
            "could be your mortgage, your largest investment and the roof over your head. It would be "
            "heartbreaking to see a foreclosure sign in front of your home. Select this strategy to "
            "prioritize your debts with the highest monthly payments and protect what's most "
            "important to you.");
    }

} // namespace

TfrmKStrategy::TfrmKStrategy(QWidget* parent)
    : FixedDialog(parent, "frmKStrategy", QStringLiteral("Change Payoff Strategy"),
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
        DialogPlacement::CentreOverMainWindow)
{

    QLabel* label1 = MakeLabel(this, "Label1", QStringLiteral("Payoff Strategy"));
    RadioGroup1 = Named(new QGroupBox(this), "RadioGroup1");
    m_group = new QButtonGroup(this);
    auto* radios = new QVBoxLayout(RadioGroup1);
    // Button id i is the strategy index, the same numbering Description switches on; the captions
    // come from StrategyListNames in that order.
    for (int i = 0; i < kStrategyCount; ++i) {
        auto* b = new QRadioButton(ToQ(StrategyListNames[std::size_t(i)]), RadioGroup1);
        b->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        m_group->addButton(b, i);
        radios->addWidget(b);
    }
    // idClicked passes the button id and fires only on a user click, not on the setChecked in
    // SetItemIndex, which is why Shown fills the note itself for the preselected strategy.
    connect(m_group, &QButtonGroup::idClicked, this, &TfrmKStrategy::ShowDescription);

    Memo1 = MakeNote(this, "Memo1", QString());
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setFixedSize(300, 220);

    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    // done(mrOk) is the only path that lets ChangeStrategy store the selection.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* left = new QVBoxLayout;
    left->addWidget(label1);
    left->addWidget(RadioGroup1);
    left->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(Memo1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* top = new QVBoxLayout(this);
    top->addLayout(middle);
    top->addLayout(buttons);
    // layout() is the top layout installed on this above; SetFixedSize pins the dialog to that
    // layout's size hint.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

int TfrmKStrategy::ItemIndex() const
{
    // checkedId is -1 when no button is checked, for example after SetItemIndex was given an index
    // with no button.
    return m_group->checkedId();
}

void TfrmKStrategy::SetItemIndex(int index)
{
    // button returns null for an id with no button, so an out-of-range index leaves the group
    // unchecked rather than failing.
    if (auto* b = m_group->button(index))
        b->setChecked(true);
}

QString TfrmKStrategy::Description(int index)
{
    switch (index) {
    case 0:
        return AprDescription();
    case 1:
        return QuickEliminationDescription();
    case 2:
        return CustomDescription();
    case 3:
        return LowestBalanceDescription();
    case 4:
        return HighestBalanceDescription();
    case 5:
        return LowestPaymentDescription();
    case 6:
        return HighestPaymentDescription();
    default:
        // Reached for -1 (nothing checked) when Shown runs, and for any index with no text of its
        // own.
        return QStringLiteral("Coming soon!");
    }
}

void TfrmKStrategy::ShowDescription(int index)
{
    Memo1->clear();
    QString text = Description(index);
    // The descriptions carry CR LF pairs; they are reduced to LF before being set as plain text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Memo1->setPlainText(text);
}

void TfrmKStrategy::Shown()
{
    // Filled here rather than in the constructor because the selection is only set after
    // construction, by ChangeStrategy.
    ShowDescription(ItemIndex());
    // Focus ends on the checked button when there is one, otherwise it stays on the group box.
    RadioGroup1->setFocus();
    if (auto* b = m_group->checkedButton())
        b->setFocus();
}

void TfrmKStrategy::reject()
{
    // Esc goes through done(mrCancel) so exec returns the same code as the Cancel button.
    done(mrCancel);
}

void ChangeStrategy(std::uint8_t& strategy, QWidget* parent)
{
    TfrmKStrategy dialog(parent);
    // The uint8_t widens to int; a value with no button leaves nothing checked.
    dialog.SetItemIndex(strategy);
    // The ItemIndex check keeps -1 out of strategy, where the cast would turn it into 255, when OK
    // is pressed with nothing checked.
    if (dialog.exec() == mrOk && dialog.ItemIndex() >= 0)
        strategy = static_cast<std::uint8_t>(dialog.ItemIndex());
}

} // namespace km
