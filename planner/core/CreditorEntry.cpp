/*
 * Reads amounts and rates typed into entry fields and converts them between doubles, hundredths
 * and whole dollars, and derives a creditor's smallest payment. ReadEntryNumber takes the leading
 * number from a text; HundredthsOf and HundredthsText round to cents and print them back, and
 * NormalisedAmountText chains the three to give a field its canonical text. WholeDollarsOf,
 * AprToFourDecimals and MinimumPayablePayment turn entered figures into the values the payment
 * rule works on.
 */
#include "planner/core/CreditorEntry.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace km {

// Only leading blanks are skipped; the number ends at the first other character, so " -1,250.5x"
// reads as -1250.5, "1,,2" as 1, and text with no digit, such as ",5", as 0.
double ReadEntryNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string number;
    bool anyDigit = false;
    // Only whole digits set this, so an overflowing value picks the largest double when its whole
    // part is non-zero and 0 otherwise.
    bool nonZeroWhole = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
            anyDigit = true;
            nonZeroWhole = nonZeroWhole || c != '0';
        } else if (c == ',' && anyDigit && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
            continue; // thousands comma, as in "1,250.00"
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        number += '.';
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            number += text[i];
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0.0;
    if (number.front() == '.')
        number.insert(number.begin(), '0');
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        // Too many digits to hold: far beyond any amount taken, so the limit
        // check refuses it; a vanishing fraction is simply 0.
        value = nonZeroWhole ? std::numeric_limits<double>::max() : 0.0;
    else if (ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

std::optional<std::int32_t> HundredthsOf(double value)
{
    // Scaling in long double and rounding ties to even give 0.125 as 12 hundredths and 0.375 as
    // 38; a non-finite value, or one past the int32 range such as 21474836.48, gives no result.
    const long double scaled = static_cast<long double>(value) * 100.0L;
    if (!std::isfinite(scaled))
        return std::nullopt;
    const long double rounded = std::nearbyint(scaled); // ties to even in the default mode
    if (rounded > static_cast<long double>(std::numeric_limits<std::int32_t>::max())
        || rounded < static_cast<long double>(std::numeric_limits<std::int32_t>::min()))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::string HundredthsText(std::int32_t hundredths)
{
    // Widening before negating keeps the int32 minimum from overflowing; -5 prints as "-0.05".
    const std::int64_t h = hundredths;
    const std::int64_t a = h < 0 ? -h : h;
    std::string frac = std::to_string(a % 100);
    if (frac.size() < 2)
        frac.insert(frac.begin(), '0');
    return (h < 0 ? "-" : "") + std::to_string(a / 100) + "." + frac;
}

std::optional<std::string> NormalisedAmountText(std::string_view text, bool aprField)
{
    // An APR field reads only its first five characters and keeps five of the result, so "12.345"
    // gives "12.34"; negative entries count as 0.
    double x = ReadEntryNumber(aprField ? text.substr(0, 5) : text);
    if (x < 0)
        x = 0;
    const auto h = HundredthsOf(x);
    if (!h)
        return std::nullopt;
    std::string t = HundredthsText(*h);
    if (aprField && t.size() > 5)
        t.resize(5);
    return t;
}

std::int64_t WholeDollarsOf(double amount)
{
    // Rounds to cents, then divides toward zero: 12.34 gives 12 and -12.34 gives -12; NaN gives 0
    // and huge amounts are clamped.
    const long double cents = std::nearbyint(static_cast<long double>(amount) * 100.0L);
    // 2^63 cents and beyond cannot be held; such amounts never pass the limit check anyway.
    constexpr long double limit = 9223372036854775807.0L;
    if (std::isnan(cents))
        return 0;
    if (cents >= limit)
        return std::numeric_limits<std::int64_t>::max() / 100;
    if (cents <= -limit)
        return std::numeric_limits<std::int64_t>::min() / 100;
    return static_cast<std::int64_t>(cents) / 100;
}

double AprToFourDecimals(double apr)
{
    if (!std::isfinite(apr))
        return 0.0;
    // Rounds through fixed text with four decimals, so 12.345678 becomes 12.3457; the buffer holds
    // the widest fixed form of a double. Non-finite or negative rates give 0.
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, apr, std::chars_format::fixed, 4);
    double a = apr;
    if (ec == std::errc())
        std::from_chars(buf, end, a);
    return a < 0 ? 0.0 : a;
}

std::int64_t MinimumPayablePayment(CreditorKind kind, double apr4, std::int64_t balanceDollars,
    std::int64_t paymentDollars, int minPaymentAllowed)
{
    // The rate is held as a double; only the product with the balance is
    // extended. 1000 x (18 / 1200) is then 14.999..., which cuts to 14.
    const double r = apr4 / 1200.0;
    // A loan or mortgage pays its month's interest plus 5, or 5 at a zero rate, so 1000 at 18
    // gives 14 + 5 = 19; other kinds add a tenth of a percent of the balance plus 1, or keep their
    // payment at a zero rate. A larger minPaymentAllowed, such as 35, replaces the result.
    std::int64_t m = 0;
    if (kind == CreditorKind::LoanMortgage) {
        m = apr4 > 0 ? static_cast<std::int64_t>(std::trunc(static_cast<long double>(balanceDollars) * r)) + 5
                     : 5;
    } else {
        const double rc = r + 0.001;
        m = apr4 > 0
            ? static_cast<std::int64_t>(std::trunc(static_cast<long double>(balanceDollars) * rc)) + 1
            : paymentDollars;
    }
    if (minPaymentAllowed > m)
        m = minPaymentAllowed;
    return m;
}

bool TakesMinPaymentAllowed(std::uint8_t creditorType) noexcept
{
    // Every creditor type except loan or mortgage takes the allowed minimum.
    return creditorType != static_cast<std::uint8_t>(CreditorKind::LoanMortgage);
}

} // namespace km
