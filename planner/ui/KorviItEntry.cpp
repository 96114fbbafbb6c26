// Temporary entry until the plan screen lands.
#include "planner/ui/KorviIt.h"

#include "platform/Dialogs.h"

namespace km {
void ShowRepaymentPlan(TPlanRecord&, QWidget* parent)
{
    MessageDlg(QStringLiteral("The Debt Repayment Plan screen is not available in this build."),
               MsgDlgType::Information, mbOK, parent);
}
} // namespace km
