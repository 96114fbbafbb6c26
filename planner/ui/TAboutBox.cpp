#include "planner/ui/TAboutBox.h"

#include "BuildSettings.h"
#include "common/Dates.h"
#include "common/Globals.h"
#include "common/MakerAddresses.h"
#include "platform/FormWidgets.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace km {

namespace {
    // Adds a label to the layout with the given horizontal alignment, always vertically centred,
    // and returns it so callers can style it further.
    QLabel* AddLabel(QWidget* parent, QVBoxLayout* layout, const char* name, const QString& text,
        Qt::Alignment align = Qt::AlignLeft)
    {
        QLabel* l = MakeLabel(parent, name, text, QRect(), align | Qt::AlignVCenter);
        layout->addWidget(l);
        return l;
    }
} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : FixedDialog(parent, "AboutBox", QStringLiteral("About"),
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    Panel1 = MakePanel(this, "Panel1", QRect(), QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    Panel1->setFocusPolicy(Qt::StrongFocus);
    outer->addWidget(Panel1);

    auto* inner = new QVBoxLayout(Panel1);
    auto* icon = new QLabel(Panel1);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    // Falls back to the style's standard computer icon when the application has no window icon
    // set.
    QIcon programIcon = QApplication::windowIcon();
    if (programIcon.isNull())
        programIcon = style()->standardIcon(QStyle::SP_ComputerIcon);
    icon->setPixmap(programIcon.pixmap(32, 32));
    inner->addWidget(icon);

    QLabel* product = AddLabel(Panel1, inner, "ProductName", QStringLiteral("Korvi Mavren"));
    SetBold(product);
    QFont big = product->font();
    // One and a half times the bold font's point size, e.g. 10 points becomes 15.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    product->setFont(big);
    AddLabel(Panel1, inner, "Version", QStringLiteral("Version 29.7"));
    AddLabel(Panel1, inner, "Label8", QStringLiteral("Copyright \u00a9"));
    Label1 = AddLabel(Panel1, inner, "Label1", CopyrightSpan(Today().year));
    AddLabel(Panel1, inner, "Label9", QString::fromUtf8(build::RightsNotice));
    AddLabel(Panel1, inner, "Label10", QString::fromUtf8(build::MakerName));
    // A build that names no address leaves out the lines that would carry one.
    const MakerAddresses& maker = Addresses();
    // FormCreate: from the day the site went up, the support line names it.
    const bool web = Globals().WebSupport;
    // Only the chosen contact is tested: with WebSupport set, an empty WebHost drops both support
    // lines and their spacing even when ContactEmail has a value.
    const std::string& support = web ? maker.WebHost : maker.ContactEmail;
    if (!support.empty()) {
        inner->addSpacing(8);
        AddLabel(Panel1, inner, "Label7", QStringLiteral("For technical support please"), Qt::AlignHCenter);
        AddLabel(Panel1, inner, "LabelTechSupport",
            (web ? QStringLiteral("visit our website --> ") : QStringLiteral("email "))
                + QString::fromStdString(support),
            Qt::AlignHCenter);
    }
    // The comments line and its spacing appear only when CommentsEmail is not empty; it wraps
    // because the dialog's width is fixed.
    if (!maker.CommentsEmail.empty()) {
        inner->addSpacing(8);
        QLabel* comments = AddLabel(Panel1, inner, "Label6",
            QStringLiteral("Send comments and suggestions about this product to ")
                + QString::fromStdString(maker.CommentsEmail),
            Qt::AlignHCenter);
        comments->setWordWrap(true);
    }

    QLabel* rom
        = MakeLabel(this, "Label5", QStringLiteral("Rom: 3:23"), QRect(), Qt::AlignRight | Qt::AlignVCenter);
    rom->setEnabled(false);
    outer->addWidget(rom);

    QPushButton* ok = MakeButton(this, "Button1", QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    outer->addWidget(ok, 0, Qt::AlignHCenter);
    // The width is fixed first so adjustSize then sets the height to fit the content, including
    // any wrapped lines.
    setFixedWidth(300);
    adjustSize();
}

QString TAboutBox::CopyrightSpan(int year)
{
    // Raising earlier years keeps the range's end from falling before the year given here; the
    // first year comes from the build settings.
    if (year <= 2003)
        year = 2004;
    return QString::number(build::FirstYear) + QLatin1Char('-') + QString::number(year)
        + QStringLiteral(" by ") + QString::fromUtf8(build::MakerName);
}

void TAboutBox::Shown()
{
    // The year is read again each time the box is shown, and focus goes to the panel, which takes
    // strong focus, rather than to the OK button.
    Label1->setText(CopyrightSpan(Today().year));
    Panel1->setFocus(Qt::OtherFocusReason);
}

} // namespace km
