// The Preferences menu of the main window and how the settings show on it.
#include "planner/ui/TMainForm.h"

#include "common/Globals.h"
#include "common/ProgramFolder.h"
#include "common/TextHelpers.h"
#include "planner/core/CreditorEntry.h"
#include "planner/core/Preferences.h"
#include "platform/Dialogs.h"
#include "platform/QtText.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <array>

namespace km {

namespace {

    // Amounts of the five Minimum Payment Allowed menu entries, in the order of mnuMinPmt; entry i
    // is checked when its amount equals the setting.
    constexpr std::array<std::uint8_t, 5> kMinPmtAmounts { 35, 30, 25, 20, 15 };

    // Windows' classic desktop colour stands in for "the desktop background".
    constexpr KRgb kDesktopColor = MakeRgb(58, 110, 165);

    // Unpacks red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; for example,
    // 0x3A6EA5 gives (58, 110, 165).
    QColor ToQColor(KRgb rgb)
    {
        return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }

    // The 14 swatch pictures: 2k-2 the colour of scheme k, 2k-1 the same with a
    // white check mark. Drawn once, when first asked for.
    const QIcon& BgPicture(int index)
    {
        // Built by a static initializer on the first call, so that call must come after the
        // application object exists, because pixmaps need it.
        static const std::array<QIcon, 14> pictures = [] {
            std::array<QIcon, 14> p;
            for (int k = 1; k <= 7; ++k) {
                QPixmap plain(16, 16);
                plain.fill(ToQColor(BgSchemeColor(static_cast<std::uint8_t>(k), 0, kDesktopColor)));
                QPainter frame(&plain);
                frame.setPen(Qt::black);
                // A 1-pixel pen at 0..15 outlines the outermost pixels of the 16×16 picture.
                frame.drawRect(0, 0, 15, 15);
                frame.end();
                // The checked picture starts as a copy of the framed plain one, so both share
                // colour and frame.
                QPixmap checked = plain;
                QPainter mark(&checked);
                mark.setRenderHint(QPainter::Antialiasing);
                mark.setPen(QPen(Qt::white, 2));
                mark.drawPolyline(QPolygonF({ QPointF(3.5, 8), QPointF(6.5, 11.5), QPointF(12.5, 4) }));
                mark.end();
                p[2 * k - 2] = QIcon(plain);
                p[2 * k - 1] = QIcon(checked);
            }
            return p;
        }();
        // at() throws for any index outside 0 to 13.
        return pictures.at(static_cast<std::size_t>(index));
    }

} // namespace

// Copies the stored preferences into the globals and the menus. A BgScheme of 1 to 7 is kept as
// stored. A value of 99 becomes 1, or 0 on a screen under 16 bits deep, and is written back to the
// record. Any other value becomes 0 in the globals only. Shading above 2 falls back to 1, centring
// is on only for 1, and the pound sign is used only for 1.
void TMainForm::ApplyPreferences()
{
    KGlobals& g = Globals();
    TPreferenceRecord& prefs = Preferences();
    prefs.Reserved = 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a depth of 32 is assumed, so 99 turns into scheme 1.
    const int depth = screen ? screen->depth() : 32;
    // All seven swatches first get their unchecked pictures, so only the chosen one carries the
    // mark.
    ClearBgImages();
    if (prefs.BgScheme >= 1 && prefs.BgScheme <= 7) {
        g.BgScheme = prefs.BgScheme;
        MenuBg[g.BgScheme]->setIcon(BgPicture(2 * g.BgScheme - 1));
    } else if (prefs.BgScheme == 99) {
        if (depth < 16) {
            prefs.BgScheme = 0;
            g.BgScheme = 0;
        } else {
            prefs.BgScheme = 1;
            g.BgScheme = 1;
            MenuBg[1]->setIcon(BgPicture(1));
        }
    } else {
        g.BgScheme = 0;
    }
    ShowBgScheme();
    if (prefs.CurrencyChoice == 1)
        UsePoundSign();
    else
        UseDollarSign();
    g.ShadingChoice = prefs.ReportShading <= 2 ? prefs.ReportShading : 1;
    ShowReportShading();
    g.ReportCentered = prefs.ReportCentered == 1;
    ShowReportPosition();
    g.MinPaymentAllowed = prefs.MinPaymentAllowed;
    // Also stores the amount in the preference record; an amount not in kMinPmtAmounts leaves all
    // five entries unchecked.
    SetMinPaymentAllowed(g.MinPaymentAllowed);
}

void TMainForm::ShowBgScheme()
{
    // A scheme above 7 is shown as 0; MenuBg must have entries 0 to 7.
    const std::uint8_t scheme = Globals().BgScheme <= 7 ? Globals().BgScheme : 0;
    QPalette pal = MiddlePanel->palette();
    pal.setColor(QPalette::Window, ToQColor(BgSchemeColor(scheme, kDesktopColor, kDesktopColor)));
    MiddlePanel->setPalette(pal);
    for (QAction* a : MenuBg)
        a->setChecked(false);
    MenuBg[scheme]->setChecked(true);
}

void TMainForm::ClearBgImages()
{
    // Entry 0 gets no picture here.
    for (int k = 1; k <= 7; ++k)
        MenuBg[k]->setIcon(BgPicture(2 * k - 2));
}

namespace {
    // The first character of each amount caption is the currency symbol.
    void ReplaceSymbol(QAbstractButton* button, QLabel* a, QLabel* b, const QString& symbol)
    {
        // mid(1) drops the old first character; an empty caption just becomes the symbol.
        button->setText(symbol + button->text().mid(1));
        a->setText(symbol + a->text().mid(1));
        b->setText(symbol + b->text().mid(1));
    }
} // namespace

// Only the global symbol and the menu checks change here; the click handler records the choice in
// the preferences.
void TMainForm::UseDollarSign()
{
    Globals().CurrencySymbol = '$';
    USDollarSign1->setChecked(true);
    ImperialPoundSign1->setChecked(false);
    ReplaceSymbol(btnPledgeMoney, TotalBarBalance, TotalBarPayment, QStringLiteral("$"));
}

void TMainForm::UsePoundSign()
{
    Globals().CurrencySymbol = PoundSign;
    USDollarSign1->setChecked(false);
    ImperialPoundSign1->setChecked(true);
    ReplaceSymbol(btnPledgeMoney, TotalBarBalance, TotalBarPayment, QStringLiteral("\u00a3"));
}

void TMainForm::ShowReportShading()
{
    rsGreen->setChecked(false);
    rsGray->setChecked(false);
    rsNone->setChecked(false);
    switch (Globals().ShadingChoice) {
    case 0:
        rsNone->setChecked(true);
        break;
    case 1:
        rsGreen->setChecked(true);
        break;
    case 2:
        rsGray->setChecked(true);
        break;
    default:
        break;
    }
}

void TMainForm::ShowReportPosition()
{
    rpLeft->setChecked(false);
    rpCenter->setChecked(false);
    (Globals().ReportCentered ? rpCenter : rpLeft)->setChecked(true);
}

void TMainForm::SetMinPaymentAllowed(std::uint8_t amount)
{
    // Exactly one entry is checked when the amount is one of the five; none is checked otherwise.
    for (std::size_t i = 0; i < kMinPmtAmounts.size(); ++i)
        mnuMinPmt[i]->setChecked(kMinPmtAmounts[i] == amount);
    Globals().MinPaymentAllowed = amount;
    Preferences().MinPaymentAllowed = amount;
}

// Works only on the unpacked arrays, for slots 1 to CreditorCount (capped at kMaxCreditors), and
// includes zero values, unlike AdjustMinPayments. The grid is refreshed and the plan is marked
// modified even when no value differed.
void TMainForm::ApplyMinPaymentAllowed()
{
    for (int i = 1; i <= m_plan.CreditorCount && i <= kMaxCreditors; ++i) {
        if (TakesMinPaymentAllowed(m_plan.CreditorType[i]))
            m_plan.CreditorMinPayment[i] = Globals().MinPaymentAllowed;
    }
    ArraysToGrid();
    SetModified();
}

// On failure the message shows the folder, the file name and the error, and false is returned; the
// setting stays in effect in memory.
bool TMainForm::SavePreferencesReporting()
{
    const std::string error = SavePreferences(ProgramFolder(), Preferences());
    if (error.empty())
        return true;
    MessageDlg(QStringLiteral("The preferences could not be saved to ") + PathToQ(ProgramFolder())
            + QString::fromLatin1(kPreferenceFileName) + QStringLiteral(".\n\n")
            + QString::fromStdString(error)
            + QStringLiteral("\n\nThe new setting applies until the program ends."),
        MsgDlgType::Error, mbOK, this);
    return false;
}

void TMainForm::MenuBgClick(int scheme)
{
    // Values outside 0 to 7 are ignored. Scheme 0 gets no checked picture; 1 to 7 get theirs.
    if (scheme < 0 || scheme > 7)
        return;
    ClearBgImages();
    if (scheme > 0)
        MenuBg[scheme]->setIcon(BgPicture(2 * scheme - 1));
    Globals().BgScheme = static_cast<std::uint8_t>(scheme);
    ShowBgScheme();
    Preferences().BgScheme = static_cast<std::uint8_t>(scheme);
    SavePreferencesReporting();
}

void TMainForm::USDollarSign1Click()
{
    UseDollarSign();
    Preferences().CurrencyChoice = 0;
    SavePreferencesReporting();
}

void TMainForm::ImperialPoundSign1Click()
{
    UsePoundSign();
    Preferences().CurrencyChoice = 1;
    SavePreferencesReporting();
}

namespace {
    void SetShading(std::uint8_t choice)
    {
        Globals().ShadingChoice = choice;
        Preferences().ReportShading = choice;
    }
} // namespace

void TMainForm::rsGreenClick()
{
    SetShading(1);
    ShowReportShading();
    SavePreferencesReporting();
}

void TMainForm::rsGrayClick()
{
    SetShading(2);
    ShowReportShading();
    SavePreferencesReporting();
}

void TMainForm::rsNoneClick()
{
    SetShading(0);
    ShowReportShading();
    SavePreferencesReporting();
}

void TMainForm::rpLeftClick()
{
    Globals().ReportCentered = false;
    ShowReportPosition();
    Preferences().ReportCentered = 0;
    SavePreferencesReporting();
}

void TMainForm::rpCenterClick()
{
    Globals().ReportCentered = true;
    ShowReportPosition();
    Preferences().ReportCentered = 1;
    SavePreferencesReporting();
}

void TMainForm::mnuMinPmtClick(std::uint8_t amount)
{
    // The setting and its menu check change first; the plan's rows follow only once the preference
    // file has been written.
    SetMinPaymentAllowed(amount);
    // As before: when the file cannot be written the table is left alone.
    if (SavePreferencesReporting())
        ApplyMinPaymentAllowed();
}

} // namespace km
