// Entry of the Financial Analysis screen.
#include "planner/ui/Whatif1.h"

#include "planner/core/PlanRecord.h"
#include "planner/ui/TWhatif.h"
#include "platform/Dialogs.h"

namespace km {

void ShowFinancialAnalysis(int index, const TPlanRecord& plan, QWidget* parent)
{
    const int count = plan.CreditorCount();
    if (count < 1 || count > kMaxCreditors || index < 1 || index > count) {
        // The main window refuses an empty plan itself; never show figures of an empty slot.
        MessageDlg(QStringLiteral("There is no debt to analyse. Add a creditor first."),
            MsgDlgType::Information, mbOK, parent);
        return;
    }
    TWhatif whatif(plan, index, parent);
    whatif.exec();
}

} // namespace km
