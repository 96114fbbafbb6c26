// Number rules of the creditor dialog: reading the typed texts, normalising
// them when a field is left, and the minimum payable payment of a creditor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace km {

enum class CreditorKind : std::uint8_t { CreditCard = 1, LoanMortgage = 2 };

/// Whether a creditor of this stored type follows the Minimum Payment Allowed
/// setting. A loan's minimum payment is its fixed payment and stays; every
/// other type (cards, and bytes that name no type) follows the setting.
bool TakesMinPaymentAllowed(std::uint8_t creditorType) noexcept;

/// Amounts are held as signed 32-bit counts of hundredths, so this is the
/// largest amount the dialog takes; 21,474,836.48 and up are refused.
inline constexpr double kLargestAmount = 21474836.47;
inline constexpr const char* kLargestAmountPlusCentText = "21,474,836.48";

/// Reads leading blanks, an optional sign, digits (thousands commas between
/// them skipped) and an optional point with fraction digits. Reading stops at
/// the first other character; text without a digit reads 0. No exponents.
double ReadEntryNumber(std::string_view text);

/// value x 100 in extended precision, rounded to nearest with ties to even,
/// as a 32-bit count of hundredths; nothing when it does not fit.
std::optional<std::int32_t> HundredthsOf(double value);

/// Two-decimal text of a count of hundredths ("-0.05", "1234.50").
std::string HundredthsText(std::int32_t hundredths);

/// What leaving an amount field makes of its text: read (only the first five
/// characters for the APR), negatives to 0, rounded to cents and written with
/// two decimals (the APR text cut to five characters). Nothing when the
/// amount does not fit in 32-bit hundredths.
std::optional<std::string> NormalisedAmountText(std::string_view text, bool aprField);

/// The amount rounded to whole cents (ties to even, 64 bits), then cut toward
/// zero to whole dollars. Amounts beyond the 64-bit range saturate.
std::int64_t WholeDollarsOf(double amount);

/// The APR rounded to four decimals; a negative APR becomes 0.
double AprToFourDecimals(double apr);

/// The smallest monthly payment accepted for a creditor: a rate-based minimum
/// (whole dollars, the products taken in 80-bit extended precision and cut
/// toward zero), never below minPaymentAllowed. A card at 0 % has no
/// rate-based minimum: its own payment stands in for it.
std::int64_t MinimumPayablePayment(CreditorKind kind, double apr4, std::int64_t balanceDollars,
    std::int64_t paymentDollars, int minPaymentAllowed);

} // namespace km
