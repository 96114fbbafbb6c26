// File commands of the main window: New, Open, Save, Save As, Delete and the
// question on closing.
#include "planner/ui/TMainForm.h"

#include <QCloseEvent>

namespace km {

void TMainForm::AdjustMinPayments() { }
bool TMainForm::OpenPlanFile(const QString&)
{
    return false;
}
bool TMainForm::SavePlanFile()
{
    return false;
}
void TMainForm::ClearUsedRows() { }
int TMainForm::AskSaveChanges(unsigned)
{
    return 0;
}
void TMainForm::menuNewClick() { }
void TMainForm::menuOpenClick() { }
void TMainForm::menuSaveClick() { }
void TMainForm::menuSaveAsClick() { }
void TMainForm::menuDeleteClick() { }
void TMainForm::closeEvent(QCloseEvent* event)
{
    event->accept();
}

} // namespace km
