// Calculator window entry.
#pragma once

class QWidget;

namespace km {

/// Shows the calculator window for kind 1..7 (any other kind counts as 1), modally,
/// with the currency symbol chosen at that moment.
void ShowCalculator(int kind, QWidget* parent = nullptr);

} // namespace km
