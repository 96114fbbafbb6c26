// Text and number helpers: money and whole-number formatting with "," for
// thousands and "." for decimals whatever the locale, and the amount parser.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace km {

/// The text without its leading blanks (character 32 only).
std::string TrimLeadingBlanks(std::string_view text);
/// The text without its trailing blanks (character 32 only).
std::string TrimTrailingBlanks(std::string_view text);

/// The text with each control character (bytes 0..31 and 127) turned into a
/// blank: a line of a data file must hold one value and never break in two.
std::string ControlCharsToBlanks(std::string_view text);

/// Reads an amount text with "," and blanks ignored; "." is the decimal point.
/// Text that is not a number reads as the number it starts with, or 0.
double AmountTextToFloat(std::string_view text);
/// AmountTextToFloat, except that a number too large for a double reads as
/// infinite with its sign (AmountTextToFloat gives 0 for it, as for one too
/// small to hold).
double AmountTextToFloatOrInfinity(std::string_view text);

/// Digits of |value| rounded half away from zero to `decimals` decimals on its
/// 18-significant-digit decimal form: the whole part without leading zeros
/// ("0" at least) and exactly `decimals` fraction digits.
void DecimalDigits(double value, int decimals, std::string& whole, std::string& frac);

/// Two-decimal text of a value, rounded half away from zero on its
/// 18-significant-digit decimal form, without grouping ("1234.50").
std::string TwoDecimalText(double value);

/// Grouped two-decimal text ("1,234.50"); 14 or more integer digits stay ungrouped.
std::string FormatMoney(double value);
/// Right-aligned money text for the creditor table (leading blanks by length).
std::string FormatMoneyColumn(double value);
/// Grouped whole-number text ("-1,234"). 64 bits: a plan's totals can pass
/// the 32-bit range, and a clamped figure would be a wrong one.
std::string FormatThousands(std::int64_t value);
/// Currency symbol (one Windows-1252 byte) + FormatThousands.
std::string FormatCurrencyInt(std::int64_t value, char currencySymbol);
/// The double nearest to the value's two-decimal text.
double RoundToCents(double value);

/// Pound sign in Windows-1252.
inline constexpr char PoundSign = static_cast<char>(163);

} // namespace km
