// Temporary entry until the analysis screen lands.
#include "planner/ui/Whatif1.h"

#include "platform/Dialogs.h"

namespace km {
void ShowFinancialAnalysis(int, const TPlanRecord&, QWidget* parent)
{
    MessageDlg(QStringLiteral("The Financial Analysis screen is not available in this build."),
               MsgDlgType::Information, mbOK, parent);
}
} // namespace km
