#include "calculators/core/CalcText.h"

#include "common/TextHelpers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace km {

double ReadNumberText(std::string_view text)
{
    return AmountTextToFloat(text);
}

std::string DecimalText(double value, int decimals)
{
    if (!std::isfinite(value))
        return DecimalText(0, decimals);
    // 18 significant digits, then cut after the last decimal, rounding half away from zero.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
    std::string mant(1, buf[0]);
    const char* p = buf + 2;
    while (*p && *p != 'e')
        mant += *p++;
    int pointPos = std::atoi(p + 1) + 1; // digits before the point
    std::string digits;
    if (pointPos <= 0) {
        digits = std::string(static_cast<std::size_t>(1 - pointPos), '0') + mant;
        pointPos = 1;
    } else {
        digits = mant;
    }
    const std::size_t keep = static_cast<std::size_t>(pointPos + decimals);
    if (digits.size() < keep + 1)
        digits.append(keep + 1 - digits.size(), '0');
    std::string kept = digits.substr(0, keep);
    if (digits[keep] >= '5') {
        std::size_t k = kept.size();
        while (k > 0 && kept[k - 1] == '9')
            kept[--k] = '0';
        if (k == 0) {
            kept.insert(kept.begin(), '1');
            ++pointPos;
        } else {
            ++kept[k - 1];
        }
    }
    std::string whole = kept.substr(0, static_cast<std::size_t>(pointPos));
    const std::size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    const std::string frac = kept.substr(static_cast<std::size_t>(pointPos));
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

} // namespace km
