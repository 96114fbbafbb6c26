// The calculator window's four boxes as typed or pasted, committed as leaving a
// box commits them and read as "Calculate" reads them, run through all seven
// kinds. Nothing here may overflow or hang; every cent up to MaxCalcAmount
// survives its box; no figure the window would show is below zero; and each
// kind's figures add up as the kind says.
#include "calculators/core/CalcEngines.h"
#include "calculators/core/CalcText.h"
#include "common/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Each line of the input is one box's text; a box holds no line break.
constexpr char kBoxSeparator = '\n';

// An input box takes no more characters than this.
constexpr std::size_t kBoxLength = 32767;

// Decimals each box is given when it is left.
constexpr std::array<int, 4> kBoxDecimals { 2, 4, 0, 0 };

// Results each kind shows.
constexpr std::array<int, 7> kResultCount { 4, 1, 4, 3, 3, 3, 4 };

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// The distance from a figure to the next double up: what one rounding of it may lose.
long double Ulp(long double v)
{
    const double a = std::fabs(static_cast<double>(v));
    return std::nextafter(a, INFINITY) - a;
}

// Every cent at or under the bound comes back from leaving the amount box as it
// was typed. Checked for the cents around the committed amount, so that an amount
// near the bound brings its neighbours, some of which a double may not hold.
void CheckCentsSurviveTheBox(double amount)
{
    if (!(amount > 0 && amount <= km::MaxCalcAmount))
        return;
    const long long cents = std::llround(static_cast<long double>(amount) * 100);
    for (long long c = cents - 1; c <= cents + 1; ++c) {
        if (c < 0 || static_cast<long double>(c) > static_cast<long double>(km::MaxCalcAmount) * 100 + 0.5L)
            continue;
        std::string text = std::to_string(c / 100) + ".";
        text += static_cast<char>('0' + c % 100 / 10);
        text += static_cast<char>('0' + c % 10);
        Check(km::ReformatNumberText(text, 2) == text);
    }
}

// a + b is c, up to one rounding of the largest of them.
void CheckAddsUp(long double a, long double b, long double c)
{
    Check(std::fabs(a + b - c) <= Ulp(std::max({ std::fabs(a), std::fabs(b), std::fabs(c) })));
}

// What each kind's figures must hold together, as the window shows them.
void CheckFigures(int kind, const std::array<double, 4>& in, const km::CalcResult& r)
{
    const auto& v = r.values;
    switch (kind) {
    case 1: {
        // The total is principal plus interest, up to what the month-by-month sums
        // of the principal paid and of the balance lose: a rounding each a month.
        const long double months = std::trunc(in[2]);
        const long double drift = (months + 2) * Ulp(std::max(in[0], v[3]));
        Check(std::fabs(v[3] - (static_cast<long double>(in[0]) + v[2])) <= drift);
        break;
    }
    case 3: {
        // The principal paid and the balance left make up the principal.
        const long double paid = std::trunc(in[3]);
        Check(std::fabs(static_cast<long double>(v[2]) + v[3] - in[0]) <= (paid + 2) * Ulp(in[0]));
        break;
    }
    case 4:
    case 5:
    case 6:
        // Contribution plus interest is the total value.
        CheckAddsUp(v[0], v[1], v[2]);
        break;
    case 7:
        // The deposit is whole units; contribution plus interest is the total asked for.
        Check(v[0] == std::trunc(v[0]));
        CheckAddsUp(v[1], v[2], in[0]);
        break;
    default:
        break;
    }
}

std::array<std::string, 4> SplitBoxes(std::string_view bytes)
{
    std::array<std::string, 4> texts;
    for (std::size_t box = 0; box < texts.size(); ++box) {
        const std::size_t end = bytes.find(kBoxSeparator);
        texts[box] = std::string(bytes.substr(0, std::min(end, kBoxLength)));
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::array<std::string, 4> typed
        = SplitBoxes(std::string_view(reinterpret_cast<const char*>(data), size));

    // Typing in the months box sets the year selector.
    const km::YearChoice years = km::YearChoiceForMonths(typed[2]);
    Check(years.item >= 0 && years.item <= 100);

    // Leaving a box commits its re-formatted text, which "Calculate" reads.
    std::array<double, 4> committed {};
    for (std::size_t box = 0; box < typed.size(); ++box)
        committed[box] = km::ReadNumberText(km::ReformatNumberText(typed[box], kBoxDecimals[box]));
    CheckCentsSurviveTheBox(committed[0]);

    std::array<km::CalcResult, 7> results;
    for (int number = 1; number <= 7; ++number) {
        const km::CalculatorKind kind = km::NormalCalcKind(number);
        std::array<double, 4> inputs = committed;
        // The fourth box is hidden in kinds 1 and 2, and reads as 0.
        if (number <= 2)
            inputs[3] = 0;
        const km::CalcResult& r = results[static_cast<std::size_t>(number - 1)]
            = km::RunCalculator(kind, inputs);
        if (r.error != km::CalcError::None)
            continue;
        Check(r.count == kResultCount[static_cast<std::size_t>(number - 1)]);
        for (int i = 0; i < r.count; ++i)
            Check(km::FormatMoney(r.values[static_cast<std::size_t>(i)])[0] != '-');
        CheckFigures(number, inputs, r);
    }
    // The loan payment and the remaining balance share one payment.
    if (results[0].error == km::CalcError::None && results[2].error == km::CalcError::None)
        Check(results[0].values[0] == results[2].values[0]);
    return 0;
}
