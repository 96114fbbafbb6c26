// Texts of the calculator window that need no window: reading and re-formatting
// the input boxes, the year selector's choice for a number of months, and the
// messages of the input checks.
#pragma once

#include "calculators/core/CalcEngines.h"

#include <string>
#include <string_view>

namespace km {

/// Reads an input box's text: "." is the decimal point, commas and blanks are
/// ignored; a text that is not a number reads as the number it starts with, else 0.
/// A number beyond the range of a double reads as infinite, with its sign.
double ReadNumberText(std::string_view text);

/// The value with the given number of decimals (0 gives no point), rounded half away
/// from zero on its 18-significant-digit form, without grouping.
std::string DecimalText(double value, int decimals);

/// A box's text when it is left: negative numbers become "0.0000"; others are rounded
/// to four decimals (ties to even) and written with the box's decimals. A number too
/// large to be read keeps its text, so that "Calculate" can say what is wrong with it.
std::string ReformatNumberText(std::string_view text, int decimals);

/// What the year selector and its unit label show for a months text.
struct YearChoice {
    int item = 0; // 0 = the empty item, else whole years 1..100
    std::string label; // "Yr" or "Yrs", with " +/-" when the months are not whole years
};
YearChoice YearChoiceForMonths(std::string_view monthsText);

/// Messages of the window's input checks (CR-free; "\n" is a line feed).
std::string NotPositiveMessage();
std::string RateOutOfRangeMessage();
/// "... from <lowest> thru <highest>" followed by ten blanks.
std::string RangeMessage(long long lowest, long long highest);
/// A number too large to be read, or one that makes the results too large to show.
std::string TooLargeMessage();

/// The message for inputs that RunCalculator refused (empty when it did not).
std::string CalcErrorMessage(const CalcResult& refused);

} // namespace km
