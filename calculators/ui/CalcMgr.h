// Calculator window entry and the calculator module's state.
#pragma once

#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace km {

/// Shows the calculator window for kind 1..7 (any other kind counts as 1), modally.
void ShowCalculator(int kind, QWidget* parent = nullptr);

/// Current calculator kind 1..7.
extern int CalcKind;
/// The currency symbol (one Windows-1252 byte) taken when the window opened.
extern char CalcCurrencySymbol;
/// The four inputs as numbers, set by "Calculate" from the committed texts.
extern std::array<double, 4> InputValue;
/// What each input box last committed: what "Calculate" reads and Esc restores.
extern std::array<QString, 4> InputText;

} // namespace km
