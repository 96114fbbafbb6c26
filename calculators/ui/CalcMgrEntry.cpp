// Temporary entry until the calculator window lands.
#include "calculators/ui/CalcMgr.h"

#include "platform/Dialogs.h"

namespace km {
void ShowCalculator(int, QWidget* parent)
{
    MessageDlg(QStringLiteral("The calculators are not available in this build."), MsgDlgType::Information, mbOK,
               parent);
}
} // namespace km
