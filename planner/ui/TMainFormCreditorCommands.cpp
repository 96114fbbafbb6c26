// Add, Edit, Delete, Move Up and Move Dn of the creditor table.
#include "planner/ui/TMainForm.h"

#include "platform/Dialogs.h"

namespace km {

// Placeholders until the creditor commands land: refuse with a beep.
void TMainForm::btnAddClick()
{
    MessageBeep(BeepSimple);
}
void TMainForm::btnEditClick()
{
    MessageBeep(BeepSimple);
}
void TMainForm::btnDeleteClick()
{
    MessageBeep(BeepSimple);
}
void TMainForm::btnMoveUpClick()
{
    MessageBeep(BeepSimple);
}
void TMainForm::btnMoveDnClick()
{
    MessageBeep(BeepSimple);
}

} // namespace km
