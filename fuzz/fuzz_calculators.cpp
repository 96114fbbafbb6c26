// The calculator window's four boxes as typed or pasted, committed as leaving a
// box commits them and read as "Calculate" reads them, run through all seven
// kinds. Nothing here may overflow or hang, and no figure the window would
// show may be beyond MaxCalcAmount or below zero.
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

    for (int number = 1; number <= 7; ++number) {
        const km::CalculatorKind kind = km::NormalCalcKind(number);
        std::array<double, 4> inputs = committed;
        // The fourth box is hidden in kinds 1 and 2, and reads as 0.
        if (number <= 2)
            inputs[3] = 0;
        const km::CalcResult r = km::RunCalculator(kind, inputs);
        if (r.error != km::CalcError::None) {
            Check(r.count == 0 && r.input >= 0 && r.input <= 3 && !km::CalcErrorMessage(r).empty());
            continue;
        }
        Check(r.count == kResultCount[static_cast<std::size_t>(number - 1)]);
        for (int i = 0; i < r.count; ++i) {
            const double v = r.values[static_cast<std::size_t>(i)];
            Check(std::isfinite(v) && std::fabs(v) <= km::MaxCalcAmount);
            Check(km::FormatMoney(v)[0] != '-');
        }
    }
    return 0;
}
