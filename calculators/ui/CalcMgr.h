// Calculator window entry and its report call.
#pragma once

#include <functional>

class QWidget;

namespace km {

/// Shows the calculator window for kind 1..7 (any other kind counts as 1), modally,
/// with the currency symbol chosen at that moment.
void ShowCalculator(int kind, QWidget* parent = nullptr);

/// The report call of the print command; tests put a stand-in here.
using CalcReportCall = std::function<void(int kind)>;
/// Replaces the report call (an empty function restores the library's export).
void SetCalcReportCall(CalcReportCall call);

} // namespace km
