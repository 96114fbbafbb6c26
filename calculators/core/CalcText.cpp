#include "calculators/core/CalcText.h"

#include "common/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace km {

namespace {

    // Power of ten of the first significant digit of the number a text starts with,
    // read by the rules of AmountTextToFloat; nothing when that number is zero or missing.
    std::optional<long long> LeadingDigitPower(std::string_view text, bool& negative)
    {
        std::string s;
        for (char c : text)
            if (c != ',' && c != ' ')
                s += c;
        auto digit = [&](std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
        // Far beyond any exponent a double can reach, far from overflowing the sum.
        constexpr long long Cap = 1'000'000'000;
        std::size_t i = 0;
        negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        bool any = false;
        bool significant = false;
        long long power = 0;
        for (; digit(i); ++i) {
            any = true;
            if (significant)
                power = std::min(power + 1, Cap);
            else
                significant = s[i] != '0';
        }
        if (i < s.size() && s[i] == '.')
            for (++i; digit(i); ++i) {
                any = true;
                if (!significant) {
                    power = std::max(power - 1, -Cap);
                    significant = s[i] != '0';
                }
            }
        if (!any || !significant)
            return std::nullopt;
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            std::size_t e = i + 1;
            const bool down = e < s.size() && s[e] == '-';
            if (e < s.size() && (s[e] == '+' || s[e] == '-'))
                ++e;
            long long exponent = 0;
            for (; digit(e); ++e)
                exponent = std::min(exponent * 10 + (s[e] - '0'), Cap);
            power += down ? -exponent : exponent;
        }
        return power;
    }

} // namespace

double ReadNumberText(std::string_view text)
{
    const double value = AmountTextToFloat(text);
    if (value != 0)
        return value;
    // The shared reader gives 0 for a number it cannot hold; one of 10^308 or more
    // overflowed rather than being zero, and must not pass for "not greater than 0".
    bool negative = false;
    const std::optional<long long> power = LeadingDigitPower(text, negative);
    if (!power || *power < std::numeric_limits<double>::max_exponent10)
        return value;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

std::string DecimalText(double value, int decimals)
{
    if (!std::isfinite(value))
        return DecimalText(0, decimals);
    std::string whole, frac;
    DecimalDigits(value, decimals, whole, frac);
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
    if (value < 0)
        return "0.0000";
    if (std::isinf(value))
        return std::string(text);
    const double whole = std::trunc(value);
    const long double tenThousandths = std::nearbyint((static_cast<long double>(value) - whole) * 10000);
    const double rounded = static_cast<double>(whole + tenThousandths / 10000);
    return DecimalText(rounded, decimals);
}

YearChoice YearChoiceForMonths(std::string_view monthsText)
{
    const double months = std::trunc(ReadNumberText(monthsText));
    const double years = std::trunc(months / 12);
    YearChoice c;
    if (years == 0 || years > 100) {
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

std::string RangeMessage(long long highest)
{
    return "Then number entered is out of range.\n\nPlease enter a number from 1 thru "
        + std::to_string(highest) + std::string(10, ' ');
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
        return RangeMessage(r.highest);
    case CalcError::TooLarge:
        return TooLargeMessage();
    }
    return {};
}

} // namespace km
