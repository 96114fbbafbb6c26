/*
 * Turns input box texts into numbers and back, maps a months text to the year selector's item, and
 * gives the message for each refusal. ReformatNumberText reads through ReadNumberText, rounds, and
 * writes through DecimalText; CalcErrorMessage picks its message from the refused result's error
 * and range.
 */
#include "calculators/core/CalcText.h"

#include "common/TextHelpers.h"

#include <cmath>

namespace km {

double ReadNumberText(std::string_view text)
{
    // A number too large to hold must not pass for "not greater than 0".
    return AmountTextToFloatOrInfinity(text);
}

std::string DecimalText(double value, int decimals)
{
    // A value that is not finite is written as zero with the same number of decimals.
    if (!std::isfinite(value))
        return DecimalText(0, decimals);
    std::string whole, frac;
    DecimalDigits(value, decimals, whole, frac);
    // A negative value whose digits are all zero loses its sign, so -0.001 at two decimals gives
    // "0.00", not "-0.00".
    const bool zero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;
    std::string out = value < 0 && !zero ? "-" : "";
    out += whole;
    if (decimals > 0)
        out += "." + frac;
    return out;
}

std::string ReformatNumberText(std::string_view text, int decimals)
{
    const double value = ReadNumberText(text);
    // This test comes before the infinity test, so a negative infinite value also gives "0.0000",
    // whatever the box's decimals.
    if (value < 0)
        return "0.0000";
    if (std::isinf(value))
        return std::string(text);
    // Only the fraction is rounded, in extended precision: 3.14159 splits into 3 and 1416
    // ten-thousandths, giving 3.1416, which two decimals then write as "3.14".
    const double whole = std::trunc(value);
    const long double tenThousandths = std::nearbyint((static_cast<long double>(value) - whole) * 10000);
    const double rounded = static_cast<double>(whole + tenThousandths / 10000);
    return DecimalText(rounded, decimals);
}

YearChoice YearChoiceForMonths(std::string_view monthsText)
{
    // Months and years are both cut toward zero: 30 months gives item 2 with "Yrs +/-", as 30 mod
    // 12 is 6.
    const double months = std::trunc(ReadNumberText(monthsText));
    const double years = std::trunc(months / 12);
    YearChoice c;
    // A pasted minus sign gives negative years, which the selector does not offer either.
    if (!(years >= 1 && years <= 100)) {
        c.label = "Yrs";
        return c;
    }
    c.item = static_cast<int>(years);
    c.label = c.item == 1 ? "Yr" : "Yrs";
    if (std::fmod(months, 12) != 0)
        c.label += " +/-";
    return c;
}

std::string NotPositiveMessage()
{
    return "This number must be greater than 0 (zero).       \n\nPlease enter a new number.";
}

std::string RateOutOfRangeMessage()
{
    return "Then number entered is out of range.\n\nPlease enter a number from 0 thru  99.9999          ";
}

std::string RangeMessage(long long lowest, long long highest)
{
    return "Then number entered is out of range.\n\nPlease enter a number from " + std::to_string(lowest)
        + " thru " + std::to_string(highest) + std::string(10, ' ');
}

std::string TooLargeMessage()
{
    return "This number is too large for the calculation.\n\nPlease enter a smaller number.";
}

std::string CalcErrorMessage(const CalcResult& r)
{
    switch (r.error) {
    case CalcError::None:
        break;
    case CalcError::NotPositive:
    case CalcError::CountPerYearZero:
        return NotPositiveMessage();
    case CalcError::RateOutOfRange:
        return RateOutOfRangeMessage();
    case CalcError::MonthsOutOfRange:
    case CalcError::PaymentsMadeOutOfRange:
        return RangeMessage(r.lowest, r.highest);
    case CalcError::TooLarge:
        return TooLargeMessage();
    }
    // Only CalcError::None gets here, giving the empty message.
    return {};
}

} // namespace km
