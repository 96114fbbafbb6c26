// The Preferences menu of the main window and how the settings show on it.
#include "planner/ui/TMainForm.h"

#include "common/Globals.h"
#include "common/TextHelpers.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace km {

void TMainForm::ApplyPreferences()
{
    KGlobals& g = Globals();
    g.BgScheme = 0;
    ShowBgScheme();
    UseDollarSign();
    g.ShadingChoice = 1;
    ShowReportShading();
    g.ReportCentered = false;
    ShowReportPosition();
    SetMinPaymentAllowed(35);
}

void TMainForm::ShowBgScheme()
{
    for (QAction* a : MenuBg)
        a->setChecked(false);
    const int scheme = Globals().BgScheme <= 7 ? Globals().BgScheme : 0;
    MenuBg[scheme]->setChecked(true);
}

void TMainForm::ClearBgImages() { }

void TMainForm::UseDollarSign()
{
    Globals().CurrencySymbol = '$';
    USDollarSign1->setChecked(true);
    ImperialPoundSign1->setChecked(false);
}

void TMainForm::UsePoundSign()
{
    Globals().CurrencySymbol = PoundSign;
    USDollarSign1->setChecked(false);
    ImperialPoundSign1->setChecked(true);
}

void TMainForm::ShowReportShading()
{
    rsGreen->setChecked(Globals().ShadingChoice == 1);
    rsGray->setChecked(Globals().ShadingChoice == 2);
    rsNone->setChecked(Globals().ShadingChoice == 0);
}

void TMainForm::ShowReportPosition()
{
    rpCenter->setChecked(Globals().ReportCentered);
    rpLeft->setChecked(!Globals().ReportCentered);
}

void TMainForm::SetMinPaymentAllowed(std::uint8_t amount)
{
    const int amounts[5] = { 35, 30, 25, 20, 15 };
    for (int i = 0; i < 5; ++i)
        mnuMinPmt[i]->setChecked(amounts[i] == amount);
    Globals().MinPaymentAllowed = amount;
}

void TMainForm::ApplyMinPaymentAllowed() { }
void TMainForm::MenuBgClick(int) { }
void TMainForm::USDollarSign1Click() { }
void TMainForm::ImperialPoundSign1Click() { }
void TMainForm::rsGreenClick() { }
void TMainForm::rsGrayClick() { }
void TMainForm::rsNoneClick() { }
void TMainForm::rpLeftClick() { }
void TMainForm::rpCenterClick() { }
void TMainForm::mnuMinPmtClick(std::uint8_t) { }
bool TMainForm::SavePreferencesReporting()
{
    return true;
}

} // namespace km
