// One month of the accelerated plan as the payoff engine lists it and the
// schedule files print it.
#pragma once

#include "planner/core/PlanRecord.h"

#include <array>
#include <cstdint>

namespace km {

/// One month of the accelerated plan, in whole dollars. Slots 1..30; slot 0
/// and slots above the debt count stay 0.
struct TMonthRecord {
    std::array<std::int32_t, kMaxCreditors + 1> Balances {};
    std::array<std::int32_t, kMaxCreditors + 1> Payments {};
};

} // namespace km
