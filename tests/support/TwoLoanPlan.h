// The two loans of the worked examples: debt 1 at APR 12, 1000 at 100 a month;
// debt 2 at APR 0, 150 at 60; plan starting in November 2024.
#pragma once

#include "planner/core/PlanRecord.h"

#include <cstdint>

namespace kmtest {

inline km::TPlanRecord TwoLoanPlan(double pledge = 0, int strategy = 0, int planType = 0)
{
    km::TPlan plan;
    plan.CreditorCount = 2;
    plan.StartMonth = 11;
    plan.StartYear = 2024;
    plan.PayoffStrategy = static_cast<std::uint8_t>(strategy);
    plan.PledgeMoney = pledge;
    plan.PlanType = static_cast<std::uint8_t>(planType);
    plan.CreditorNames[1] = "debt 1";
    plan.CreditorApr[1] = 12;
    plan.CreditorBalance[1] = 1000;
    plan.CreditorPayment[1] = 100;
    plan.CreditorMinPayment[1] = 100;
    plan.CreditorPaymentRatio[1] = 0.1;
    plan.CreditorType[1] = 2;
    plan.CreditorNames[2] = "debt 2";
    plan.CreditorBalance[2] = 150;
    plan.CreditorPayment[2] = 60;
    plan.CreditorMinPayment[2] = 60;
    plan.CreditorPaymentRatio[2] = 0.4;
    plan.CreditorType[2] = 2;
    plan.PackPlanRecord();
    return plan.PlanRecord;
}

} // namespace kmtest
