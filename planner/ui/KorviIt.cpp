/*
 * Opens plan-screen state from the plan, runs the modal form, then copies pledge and strategy back
 * only when the state asks for it.
 */
#include "planner/ui/KorviIt.h"

#include "planner/core/KorviItState.h"
#include "planner/ui/TfrmKorviIt.h"

namespace km {

void ShowRepaymentPlan(TPlanRecord& plan, QWidget* parent)
{
    TKorviItState state;
    state.Open(plan);
    {
        TfrmKorviIt form(state, parent);
        form.exec();
    }
    if (state.UpdateMainScreen) {
        plan.SetPledgeMoney(state.CurrentPledge);
        plan.SetPayoffStrategy(state.CurrentStrategy);
    }
}

} // namespace km
