/*
 * Converts between amount text and doubles without relying on the C locale: the parser drops
 * grouping and blanks and tells overflow from underflow itself, and every money formatter builds
 * on DecimalDigits, which rounds the 18-digit scientific form of a value by hand. TwoDecimalText,
 * FormatMoney and FormatMoneyColumn share that rounding, FormatThousands and FormatCurrencyInt
 * group whole numbers, and RoundToCents runs a value through text and back.
 */
#include "common/TextHelpers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace km {

std::string TrimLeadingBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return std::string(text.substr(i));
}

std::string TrimTrailingBlanks(std::string_view text)
{
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return std::string(text.substr(0, n));
}

std::string ControlCharsToBlanks(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 128 and above are kept, so Windows-1252 letters pass through.
        if (b < 32 || b == 127)
            c = ' ';
    }
    return out;
}

double AmountTextToFloatOrInfinity(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    // Commas and blanks vanish anywhere, so "1, 234" reads as 1234 and "1,2,3" as 123.
    for (char c : text)
        if (c != ',' && c != ' ')
            s += c;

    // Longest prefix of the form [+-]digits[.digits][(e|E)[+-]digits].
    std::size_t i = 0;
    auto digits = [&](std::size_t from) {
        std::size_t j = from;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            ++j;
        return j;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t intEnd = digits(i);
    std::size_t end = intEnd;
    bool anyDigit = end > i;
    if (end < s.size() && s[end] == '.') {
        std::size_t f = digits(end + 1);
        anyDigit = anyDigit || f > end + 1;
        end = f;
    }
    // With no digit before or after the point, as in "", "-" or ".", the text reads as 0; ".5" and
    // "5." are numbers.
    if (!anyDigit)
        return 0.0;
    const std::size_t mantissaEnd = end;
    std::size_t expFrom = end; // the exponent's digits, after its sign
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-'))
            ++e;
        std::size_t ed = digits(e);
        // An "e" with no digits after it is not part of the number: "12e" and "12e+" read as 12.
        if (ed > e) {
            expFrom = e;
            end = ed;
        }
    }
    // from_chars reads "." whatever LC_NUMERIC says (Qt sets it from the
    // user's locale) and takes no "+".
    std::size_t from = s[0] == '+' ? 1 : 0;
    double v = 0.0;
    // Parsing stops at end, so trailing text as in "12abc" reads as 12; s cannot be empty here,
    // since a digit was found.
    const auto [ptr, ec] = std::from_chars(s.data() + from, s.data() + end, v);
    (void)ptr;
    if (ec == std::errc() && std::isfinite(v))
        return v;
    // Only result_out_of_range goes on to the size check below; any other failure reads as 0.
    if (ec != std::errc::result_out_of_range)
        return 0.0;
    // Beyond a double's range: too large when the first significant digit
    // stands at 10^0 or above (a number too small to hold lies near 10^-308).
    long long power = -1;
    std::size_t first = i;
    // Skips leading zeros and the point to reach the first significant digit.
    while (first < mantissaEnd && (s[first] == '0' || s[first] == '.'))
        ++first;
    // The power of ten of the first significant digit: "0012.5" has first at index 2 and intEnd 4,
    // so power 1; "0.005" has first at index 4 and intEnd 1, so power -3.
    if (first < intEnd)
        power = static_cast<long long>(intEnd - first) - 1;
    else if (first < mantissaEnd)
        power = -static_cast<long long>(first - intEnd); // the point stands at intEnd
    else
        return 0.0; // all zeros
    if (expFrom < end) {
        // An exponent too long to hold, or near the end of what it can hold, is far
        // beyond anything the digits can offset; cut it where adding them cannot overflow.
        constexpr long long farBeyond = std::numeric_limits<long long>::max() / 2;
        long long exponent = 0;
        if (std::from_chars(s.data() + expFrom, s.data() + end, exponent).ec != std::errc()
            || exponent > farBeyond)
            exponent = farBeyond;
        // s[expFrom - 1] is the exponent's sign or its "e"; only "-" makes it negative.
        power += s[expFrom - 1] == '-' ? -exponent : exponent;
    }
    // A negative power means a magnitude too small to hold, which reads as 0 rather than as
    // infinity.
    if (power < 0)
        return 0.0;
    return s[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

double AmountTextToFloat(std::string_view text)
{
    const double v = AmountTextToFloatOrInfinity(text);
    return std::isinf(v) ? 0.0 : v; // too large to hold
}

void DecimalDigits(double value, int decimals, std::string& whole, std::string& frac)
{
    double a = std::fabs(value);
    // to_chars writes what printf's %.17e writes in the C locale, whatever
    // the user's decimal point.
    char buf[64];
    // Seventeen digits after the point give 18 significant digits; one byte of the buffer is left
    // for the terminator written next.
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, 17);
    *res.ptr = '\0';
    // buf: d.ddddddddddddddddde[+-]XX
    std::string mant;
    mant += buf[0];
    const char* p = buf + 2;
    while (*p && *p != 'e')
        mant += *p++;
    int exp10 = 0;
    if (*p == 'e') {
        const char* e = p + 1;
        const bool negative = *e == '-';
        if (*e == '+' || *e == '-')
            ++e;
        std::from_chars(e, res.ptr, exp10);
        if (negative)
            exp10 = -exp10;
    }
    // value = 0.mant * 10^(exp10 + 1); place the decimal point.
    int pointPos = exp10 + 1; // digits before the point
    std::string digits; // integer digits followed by at least decimals + 1 fraction digits
    // A value below 1 gets a "0" whole part and -pointPos zeros before its digits: 0.00123 has
    // exp10 -3 and pointPos -2, so digits are "0", "00", then "123…", with the point after the
    // first "0".
    if (pointPos <= 0) {
        digits = "0" + std::string(static_cast<std::size_t>(-pointPos), '0') + mant;
        pointPos = 1;
    } else {
        digits = mant;
        // A value with more integer digits than the 18 kept, such as 1e20, is padded with zeros.
        if (static_cast<int>(digits.size()) < pointPos)
            digits.append(static_cast<std::size_t>(pointPos) - digits.size(), '0');
    }
    const int keep = pointPos + decimals;
    if (static_cast<int>(digits.size()) < keep + 1)
        digits.append(static_cast<std::size_t>(keep + 1) - digits.size(), '0');
    // Rounding looks only at the first dropped digit: 0.125, held exactly, keeps "012" with "5"
    // next, so it becomes 0.13; the sign plays no part, giving half away from zero.
    bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
    if (roundUp) {
        int k = static_cast<int>(kept.size()) - 1;
        while (k >= 0) {
            if (kept[static_cast<std::size_t>(k)] == '9') {
                kept[static_cast<std::size_t>(k)] = '0';
                --k;
            } else {
                ++kept[static_cast<std::size_t>(k)];
                break;
            }
        }
        // A carry through all nines adds a digit in front, so kept "999" becomes "1000" and the
        // point moves one place right.
        if (k < 0) {
            kept.insert(kept.begin(), '1');
            ++pointPos;
        }
    }
    whole = kept.substr(0, static_cast<std::size_t>(pointPos));
    frac = kept.substr(static_cast<std::size_t>(pointPos));
    std::size_t nz = whole.find_first_not_of('0');
    // Leading zeros of the whole part drop, leaving "0" when all of it is zero.
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
}

namespace {

    std::string Group(const std::string& intDigits)
    {
        std::string out;
        const std::size_t n = intDigits.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A comma goes before each digit that has a multiple of three digits after it:
            // "1234567" becomes "1,234,567".
            if (i > 0 && (n - i) % 3 == 0)
                out += ',';
            out += intDigits[i];
        }
        return out;
    }

    bool IsZeroText(const std::string& intPart, const std::string& frac)
    {
        return intPart == "0" && frac == "00";
    }

} // namespace

std::string TwoDecimalText(double value)
{
    std::string intPart, frac;
    DecimalDigits(value, 2, intPart, frac);
    // A value that rounds to zero shows no sign, so -0.001 gives "0.00".
    std::string sign = (value < 0 && !IsZeroText(intPart, frac)) ? "-" : "";
    return sign + intPart + "." + frac;
}

std::string FormatMoney(double value)
{
    std::string intPart, frac;
    DecimalDigits(value, 2, intPart, frac);
    std::string sign = (value < 0 && !IsZeroText(intPart, frac)) ? "-" : "";
    std::string whole = intPart.size() >= 14 ? intPart : Group(intPart);
    return sign + whole + "." + frac;
}

std::string FormatMoneyColumn(double value)
{
    std::string t = TwoDecimalText(value);
    std::string r;
    // Cases 7 to 10 insert the thousands commas by hand: "1234.50" becomes "1,234.50" after nine
    // blanks, and a ten-character text gets two commas; text of 11 characters or more is kept as
    // it is.
    switch (t.size()) {
    case 4:
        r = std::string(16, ' ') + t;
        break;
    case 5:
        r = std::string(14, ' ') + t;
        break;
    case 6:
        r = std::string(12, ' ') + t;
        break;
    case 7:
        r = std::string(9, ' ') + t.substr(0, 1) + "," + t.substr(1);
        break;
    case 8:
        r = std::string(7, ' ') + t.substr(0, 2) + "," + t.substr(2);
        break;
    case 9:
        r = std::string(5, ' ') + t.substr(0, 3) + "," + t.substr(3);
        break;
    case 10:
        r = std::string(2, ' ') + t.substr(0, 1) + "," + t.substr(1, 3) + "," + t.substr(4);
        break;
    default:
        r = t;
        break;
    }
    return std::string(9, ' ') + r;
}

std::string FormatThousands(std::int64_t value)
{
    // The magnitude as unsigned, so the most negative value has one too.
    const std::uint64_t magnitude = value < 0 ? std::uint64_t { 0 } - static_cast<std::uint64_t>(value)
                                              : static_cast<std::uint64_t>(value);
    return (value < 0 ? "-" : "") + Group(std::to_string(magnitude));
}

std::string FormatCurrencyInt(std::int64_t value, char currencySymbol)
{
    return std::string(1, currencySymbol) + FormatThousands(value);
}

double RoundToCents(double value)
{
    // Goes through the two-decimal text, so the result is the double that text reads back as:
    // 0.125 becomes 0.13.
    return AmountTextToFloat(TwoDecimalText(value));
}

} // namespace km
