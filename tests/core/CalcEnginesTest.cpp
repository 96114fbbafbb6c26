#include "calculators/core/CalcEngines.h"
#include "calculators/core/CalcText.h"

#include "common/TextHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

using namespace km;

namespace {

std::vector<std::string> Texts(const CalcResult& r)
{
    std::vector<std::string> t;
    for (int i = 0; i < r.count; ++i)
        t.push_back(FormatMoney(r.values[static_cast<std::size_t>(i)]));
    return t;
}

struct Example {
    const char* name;
    int kind;
    std::array<double, 4> inputs;
    std::vector<std::string> results;
};

class CalcWorkedExample : public testing::TestWithParam<Example> { };

TEST_P(CalcWorkedExample, MatchesToTheCent)
{
    const Example& e = GetParam();
    const CalcResult r = RunCalculator(static_cast<CalculatorKind>(e.kind), e.inputs);
    ASSERT_EQ(r.error, CalcError::None);
    EXPECT_EQ(Texts(r), e.results);
}

const Example kExamples[] = {
    { "LoanPayment", 1, { 10000, 6, 12, 0 }, { "860.66", "860.70", "327.96", "10,327.96" } },
    { "LoanPaymentZeroRate", 1, { 1000, 0, 12, 0 }, { "83.33", "83.37", "0.00", "1,000.00" } },
    // One month: no scheduled month, the last payment is P plus a month's interest.
    { "LoanPaymentOneMonth", 1, { 1000, 12, 1, 0 }, { "1,010.00", "1,010.00", "10.00", "1,010.00" } },
    { "PriceRange", 2, { 300, 6, 48, 0 }, { "12,774.10" } },
    { "PriceRangeZeroRate", 2, { 300, 0, 48, 0 }, { "14,400.00" } },
    { "RemainingBalance", 3, { 10000, 6, 12, 6 }, { "860.66", "238.79", "4,925.17", "5,074.83" } },
    { "RemainingBalanceZeroRate", 3, { 1200, 0, 12, 5 }, { "100.00", "0.00", "500.00", "700.00" } },
    { "LumpSumMonthly", 4, { 1000, 6, 12, 12 }, { "1,000.00", "61.68", "1,061.68" } },
    { "LumpSumPartPeriods", 4, { 1000, 6, 7, 4 }, { "1,000.00", "35.35", "1,035.35" } },
    { "LumpSumZeroRate", 4, { 1000, 0, 7, 4 }, { "1,000.00", "0.00", "1,000.00" } },
    { "Deposits", 5, { 100, 6, 12, 12 }, { "1,200.00", "33.56", "1,233.56" } },
    { "DepositsZeroRate", 5, { 100, 0, 18, 4 }, { "600.00", "0.00", "600.00" } },
    { "LumpSumRequired", 6, { 10000, 6, 120, 12 }, { "5,496.33", "4,503.67", "10,000.00" } },
    { "LumpSumRequiredZeroRate", 6, { 10000, 0, 120, 12 }, { "10,000.00", "0.00", "10,000.00" } },
    // The deposit (about 61.02) is cut to whole units.
    { "DepositsRequired", 7, { 10000, 6, 120, 12 }, { "61.00", "7,320.00", "2,680.00", "10,000.00" } },
    { "DepositsRequiredZeroRate", 7, { 10000, 0, 120, 12 }, { "83.00", "9,960.00", "40.00", "10,000.00" } },
    // Inputs are cut toward zero; a kind outside 1..7 is the loan payment.
    { "FractionsCut", 4, { 1000, 6, 12.9, 12.7 }, { "1,000.00", "61.68", "1,061.68" } },
    { "KindOutsideRange", 9, { 10000, 6, 12, 0 }, { "860.66", "860.70", "327.96", "10,327.96" } },
};

INSTANTIATE_TEST_SUITE_P(Calculators, CalcWorkedExample, testing::ValuesIn(kExamples),
    [](const auto& info) { return std::string(info.param.name); });

// The regular deposit is cut to whole units after rounding to the cent. Where the
// cent rounds it up into the next unit, the deposits may pay in a little more than
// the total: that unit comes off only where the contribution shows above the total.
const Example kWholeUnitDeposits[] = {
    // Less than half a cent over: the figures agree as shown, the deposit stands.
    { "OverByAThirdOfACent", 7, { 21.33, 0, 64, 2 }, { "2.00", "21.33", "0.00", "21.33" } },
    { "OverByAFifthOfACent", 7, { 1461.83, 0, 49, 1 }, { "358.00", "1,461.83", "0.00", "1,461.83" } },
    { "OverAtARate", 7, { 6803.58, 0.0001, 19, 1 }, { "4,297.00", "6,803.58", "0.00", "6,803.58" } },
    { "OverAtARateTwiceAYear", 7, { 18.33, 0.0001, 55, 2 }, { "2.00", "18.33", "0.00", "18.33" } },
    // 0.999 a month rounds to 1.00, and twelve of them show 12.00 against 11.99.
    { "OverByACent", 7, { 11.99, 0, 12, 12 }, { "0.00", "0.00", "11.99", "11.99" } },
    { "OverByACentAtARate", 7, { 119.95, 0.0001, 120, 12 }, { "0.00", "0.00", "119.95", "119.95" } },
};

INSTANTIATE_TEST_SUITE_P(DepositsRequired, CalcWorkedExample, testing::ValuesIn(kWholeUnitDeposits),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcEngines, LoanTotalIsPrincipalPlusInterest)
{
    for (double months : { 1.0, 2.0, 60.0, 360.0, 1200.0 }) {
        const CalcResult r = RunCalculator(CalculatorKind::LoanPayment, { 123456.78, 7.25, months, 0 });
        ASSERT_EQ(r.error, CalcError::None);
        EXPECT_EQ(FormatMoney(r.values[3]), FormatMoney(123456.78 + r.values[2])) << months;
    }
}

// What a loan's results must hold whatever the term: no figure shown below zero,
// the total paid is principal plus interest, and the remaining balance comes from
// the loan payment's own payment.
void ExpectSoundLoan(int kind, const std::array<double, 4>& in, const CalcResult& r)
{
    ASSERT_EQ(r.error, CalcError::None);
    EXPECT_THAT(Texts(r), testing::Each(testing::Not(testing::StartsWith("-"))));
    if (kind == 1) {
        EXPECT_EQ(FormatMoney(r.values[3]), FormatMoney(in[0] + r.values[2]));
        return;
    }
    const CalcResult loan = RunCalculator(CalculatorKind::LoanPayment, in);
    EXPECT_EQ(r.values[0], loan.values[0]);
    EXPECT_EQ(FormatMoney(r.values[2] + r.values[3]), FormatMoney(in[0]));
}

// Long terms at high rates, where the cent of rounding in the payment compounds
// month after month into more than the whole last payment.
class CalcLongLoan : public testing::TestWithParam<Example> { };

TEST_P(CalcLongLoan, NothingBelowZero)
{
    const Example& e = GetParam();
    const CalcResult r = RunCalculator(static_cast<CalculatorKind>(e.kind), e.inputs);
    ExpectSoundLoan(e.kind, e.inputs, r);
    EXPECT_EQ(Texts(r), e.results);
}

const Example kLongLoans[] = {
    // The nearest cent, 2,062.61, would leave a last payment of -2,867.50.
    { "HundredYears", 1, { 250000, 9.9, 1200, 0 },
        { "2,062.60", "20,495.85", "2,243,553.25", "2,493,553.25" } },
    { "FiftyYearsAt24", 1, { 200000, 24, 600, 0 },
        { "4,000.02", "62,583.85", "2,258,595.83", "2,458,595.83" } },
    // Around the month where the nearest cent first overpays the loan.
    { "Months803", 1, { 100000, 12, 803, 0 }, { "1,000.34", "666.37", "702,939.05", "802,939.05" } },
    { "Months804", 1, { 100000, 12, 804, 0 }, { "1,000.33", "2,643.00", "705,907.99", "805,907.99" } },
    { "Months805", 1, { 100000, 12, 805, 0 }, { "1,000.33", "1,659.10", "705,924.42", "805,924.42" } },
    // Exact payment 14,693.4805: the nearest cent already rounds down, and the
    // rounding of the months' interest still overpays the loan.
    { "RoundedDownNotEnough", 1, { 829358.88, 21.26, 841, 0 },
        { "14,693.47", "844,052.35", "12,357,208.27", "13,186,567.15" } },
    // At a zero rate 0.01 a month would pay 7.00 off after 700 of 1,200 months.
    { "ZeroRate", 1, { 7, 0, 1200, 0 }, { "0.00", "7.00", "0.00", "7.00" } },
    { "BalanceAfter1198", 3, { 250000, 9.9, 1200, 1198 },
        { "2,062.60", "2,243,202.33", "227,792.47", "22,207.53" } },
    { "BalanceAfter1199", 3, { 250000, 9.9, 1200, 1199 },
        { "2,062.60", "2,243,385.54", "229,671.86", "20,328.14" } },
    { "BalanceAtZeroRate", 3, { 7, 0, 1200, 1199 }, { "0.00", "0.00", "0.00", "7.00" } },
};

INSTANTIATE_TEST_SUITE_P(Calculators, CalcLongLoan, testing::ValuesIn(kLongLoans),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcEngines, LoansAcrossRatesAndTermsStayAtOrAboveZero)
{
    for (double principal : { 6.92, 1000.0, 829358.88 })
        for (double rate : { 0.0, 0.26, 9.9, 12.0, 21.26, 24.0, 99.9999 })
            for (double months : { 2.0, 1200.0 }) {
                SCOPED_TRACE(testing::Message() << principal << " at " << rate << " over " << months);
                const std::array<double, 4> loan { principal, rate, months, 0 };
                ExpectSoundLoan(1, loan, RunCalculator(CalculatorKind::LoanPayment, loan));
                const std::array<double, 4> balance { principal, rate, months, months - 1 };
                ExpectSoundLoan(3, balance, RunCalculator(CalculatorKind::RemainingBalance, balance));
            }
}

TEST(CalcEngines, DepositsRequiredAddUpToTheDesiredTotal)
{
    const CalcResult r = RunCalculator(CalculatorKind::DepositsRequired, { 25000, 4.5, 84, 4 });
    ASSERT_EQ(r.error, CalcError::None);
    EXPECT_EQ(r.values[0], static_cast<double>(static_cast<long long>(r.values[0])));
    EXPECT_EQ(FormatMoney(r.values[1] + r.values[2]), "25,000.00");
}

// Regular deposits fall at the end of each period: a term shorter than one period
// holds none, and is refused on the months with the least that holds one.
TEST(CalcEngines, RegularDepositsNeedAWholePeriod)
{
    struct Case {
        int kind;
        double months, perYear;
        long long lowest; // 0: accepted
    };
    const Case cases[] = {
        { 5, 1, 1, 12 },
        { 7, 1, 1, 12 },
        { 5, 11, 1, 12 },
        { 5, 12, 1, 0 },
        { 7, 2, 4, 3 },
        { 7, 3, 4, 0 },
        { 5, 1, 5, 3 },
        { 5, 3, 5, 0 },
        { 7, 1, 12, 0 },
        // A lump sum grows over part of a period too.
        { 4, 1, 1, 0 },
        { 6, 1, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.months << " months, " << c.perYear);
        const CalcResult r
            = RunCalculator(static_cast<CalculatorKind>(c.kind), { 10000, 6, c.months, c.perYear });
        if (c.lowest == 0) {
            EXPECT_EQ(r.error, CalcError::None);
            continue;
        }
        EXPECT_EQ(r.error, CalcError::MonthsOutOfRange);
        EXPECT_EQ(r.input, 2);
        EXPECT_EQ(CalcErrorMessage(r),
            "Then number entered is out of range.\n\nPlease enter a number from " + std::to_string(c.lowest)
                + " thru 1200          ");
    }
}

// The count per year takes any whole number, as the box reads it. The figures follow
// the closed form, (1 + rate / 100 / c)^((n / 12) * c), to the cent at every count:
// from a million a year on they stand at the limit of compounding without a break,
// also where the rate per period is too small to change 1 in extended precision.
// Regular deposits that pay in more than the largest amount are too large.
struct CountCase {
    const char* name;
    int kind;
    std::array<double, 3> inputs; // amount, rate, months
    std::string count; // as typed into the box
    std::vector<std::string> results; // empty: too large
};

class CalcCountPerYear : public testing::TestWithParam<CountCase> { };

TEST_P(CalcCountPerYear, FollowsTheClosedForm)
{
    const CountCase& e = GetParam();
    const double count = ReadNumberText(ReformatNumberText(e.count, 0));
    const CalcResult r = RunCalculator(
        static_cast<CalculatorKind>(e.kind), { e.inputs[0], e.inputs[1], e.inputs[2], count });
    if (e.results.empty()) {
        EXPECT_EQ(r.error, CalcError::TooLarge);
        EXPECT_EQ(r.input, 0);
        return;
    }
    ASSERT_EQ(r.error, CalcError::None);
    EXPECT_EQ(Texts(r), e.results);
}

const std::string Ten15 = "1" + std::string(15, '0');
const std::string Ten17 = "1" + std::string(17, '0');
const std::string Ten19 = "1" + std::string(19, '0');
const std::string Ten307 = "1" + std::string(307, '0');
// The largest count the box reads, the largest double; a digit more reads as infinite.
const std::string LargestCount = "17976931348623157081452742373170435679807056752584499659891747680315726078"
                                 "00285387605895586327668781715404589535143824642343213268894641827684675467"
                                 "03537516986049910576551282076245490090389328944075868508455133942304583236"
                                 "90322294816580855933212334827479782620414472316873817718091929988125040402"
                                 "6184124858368";

const CountCase kCountsPerYear[] = {
    // 1,000.00 at 6 % for ten years: 1000 e^0.6 = 1,822.12 at the limit.
    { "LumpSum12", 4, { 1000, 6, 120 }, "12", { "1,000.00", "819.40", "1,819.40" } },
    { "LumpSum365", 4, { 1000, 6, 120 }, "365", { "1,000.00", "822.03", "1,822.03" } },
    { "LumpSum1e6", 4, { 1000, 6, 120 }, "1000000", { "1,000.00", "822.12", "1,822.12" } },
    { "LumpSum1e15", 4, { 1000, 6, 120 }, Ten15, { "1,000.00", "822.12", "1,822.12" } },
    { "LumpSum1e17", 4, { 1000, 6, 120 }, Ten17, { "1,000.00", "822.12", "1,822.12" } },
    { "LumpSum1e19", 4, { 1000, 6, 120 }, Ten19, { "1,000.00", "822.12", "1,822.12" } },
    // A cent a period for a year at 6 %: the contribution passes the largest amount
    // after 10^15 periods.
    { "Deposits12", 5, { 0.01, 6, 12 }, "12", { "0.12", "0.00", "0.12" } },
    { "Deposits365", 5, { 0.01, 6, 12 }, "365", { "3.65", "0.11", "3.76" } },
    { "Deposits1e6", 5, { 0.01, 6, 12 }, "1000000", { "10,000.00", "306.09", "10,306.09" } },
    { "Deposits1e15", 5, { 0.01, 6, 12 }, Ten15,
        { "10000000000000.00", "306,091,090,893.27", "10306091090893.27" } },
    { "Deposits1e17", 5, { 0.01, 6, 12 }, Ten17, {} },
    { "Deposits1e19", 5, { 0.01, 6, 12 }, Ten19, {} },
    // 10,000.00 wanted in ten years at 6 %: 10000 e^-0.6 = 5,488.12 at the limit.
    { "LumpSumRequired12", 6, { 10000, 6, 120 }, "12", { "5,496.33", "4,503.67", "10,000.00" } },
    { "LumpSumRequired365", 6, { 10000, 6, 120 }, "365", { "5,488.39", "4,511.61", "10,000.00" } },
    { "LumpSumRequired1e6", 6, { 10000, 6, 120 }, "1000000", { "5,488.12", "4,511.88", "10,000.00" } },
    { "LumpSumRequired1e15", 6, { 10000, 6, 120 }, Ten15, { "5,488.12", "4,511.88", "10,000.00" } },
    { "LumpSumRequired1e17", 6, { 10000, 6, 120 }, Ten17, { "5,488.12", "4,511.88", "10,000.00" } },
    { "LumpSumRequired1e19", 6, { 10000, 6, 120 }, Ten19, { "5,488.12", "4,511.88", "10,000.00" } },
    // 70,000,000,000,000.00 wanted in a year at 6 %: from 10^15 periods on, the
    // deposit is less than a cent.
    { "DepositsRequired12", 7, { 70000000000000, 6, 12 }, "12",
        { "5,674,650,079,495.00", "68095800953940.00", "1,904,199,046,060.00", "70000000000000.00" } },
    { "DepositsRequired365", 7, { 70000000000000, 6, 12 }, "365",
        { "186,100,685,703.00", "67926750281595.00", "2,073,249,718,405.00", "70000000000000.00" } },
    { "DepositsRequired1e6", 7, { 70000000000000, 6, 12 }, "1000000",
        { "67,921,000.00", "67921000000000.00", "2,079,000,000,000.00", "70000000000000.00" } },
    { "DepositsRequired1e15", 7, { 70000000000000, 6, 12 }, Ten15,
        { "0.00", "0.00", "70000000000000.00", "70000000000000.00" } },
    { "DepositsRequired1e17", 7, { 70000000000000, 6, 12 }, Ten17,
        { "0.00", "0.00", "70000000000000.00", "70000000000000.00" } },
    { "DepositsRequired1e19", 7, { 70000000000000, 6, 12 }, Ten19,
        { "0.00", "0.00", "70000000000000.00", "70000000000000.00" } },
    // The largest count the box reads, 309 digits, and one of 308, where the rate per
    // period falls below the least normal double.
    { "LumpSumLargestCount", 4, { 10000000000000, 6, 120 }, LargestCount,
        { "10000000000000.00", "8,221,188,003,905.09", "18221188003905.09" } },
    { "LumpSum1e307", 4, { 10000000000000, 0.0001, 1200 }, Ten307,
        { "10000000000000.00", "1,000,050,001.67", "10001000050001.67" } },
    { "LumpSumRequiredLargestCount", 6, { 10000000000000, 6, 120 }, LargestCount,
        { "5,488,116,360,940.26", "4,511,883,639,059.74", "10000000000000.00" } },
    { "LumpSumRequired1e307", 6, { 10000000000000, 0.0001, 1200 }, Ten307,
        { "9,999,000,049,998.33", "999,950,001.67", "10000000000000.00" } },
    { "DepositsLargestCount", 5, { 0.01, 6, 12 }, LargestCount, {} },
    { "DepositsRequiredLargestCount", 7, { 70000000000000, 6, 12 }, LargestCount,
        { "0.00", "0.00", "70000000000000.00", "70000000000000.00" } },
};

INSTANTIATE_TEST_SUITE_P(Calculators, CalcCountPerYear, testing::ValuesIn(kCountsPerYear),
    [](const auto& info) { return std::string(info.param.name); });

// Investments show no figure below zero, and a deposit's contribution and interest
// add up to the total: where the cent rounds a deposit up into the next whole unit,
// and where a tiny rate's rounded power would make the deposits worth less than paid in.
TEST(CalcEngines, InvestmentFiguresStayAtOrAboveZero)
{
    struct Case {
        std::vector<int> kinds;
        std::array<double, 4> inputs;
    };
    const Case cases[] = {
        { { 7 }, { 11.99, 0, 12, 12 } }, // 0.999 a month rounds to 1.00
        { { 7 }, { 119.95, 0.0001, 120, 12 } }, // likewise at a rate
        { { 4, 5, 6, 7 }, { 1, 0.0001, 1200, 1e9 } }, // a thousand million periods a year
        { { 4, 5, 6, 7 }, { 0.01, 0.0001, 12, 1e12 } },
        // 1 + 1e-18 is rounded to 1 + 9.76e-19 even in extended precision, so the
        // power's formula has the deposits earning less than nothing.
        { { 4, 6, 7 }, { 7e13, 0.0001, 12, 1e12 } },
        { { 4, 5, 6, 7 }, { 1e6, 0.0001, 12, 12 } },
        { { 4, 5, 6, 7 }, { 10000, 6, 120, 12 } },
    };
    for (const Case& c : cases) {
        for (int kind : c.kinds) {
            const auto& in = c.inputs;
            SCOPED_TRACE(testing::Message()
                << "kind " << kind << ": " << in[0] << " at " << in[1] << " for " << in[2] << ", " << in[3]);
            const CalcResult r = RunCalculator(static_cast<CalculatorKind>(kind), in);
            ASSERT_EQ(r.error, CalcError::None);
            EXPECT_THAT(Texts(r), testing::Each(testing::Not(testing::StartsWith("-"))));
            const double total = r.values[static_cast<std::size_t>(r.count - 1)];
            const double contribution = kind == 7 ? r.values[1] : r.values[0];
            const double interest = r.values[static_cast<std::size_t>(r.count - 2)];
            if (kind == 5 || kind == 7) {
                EXPECT_EQ(FormatMoney(contribution + interest), FormatMoney(total));
            }
        }
    }
}

// The one check of the inputs: the first that fails names the input concerned.
struct Refusal {
    const char* name;
    int kind;
    std::array<double, 4> inputs;
    CalcError error;
    int input;
    long long highest;
};

class CalcInputCheck : public testing::TestWithParam<Refusal> { };

TEST_P(CalcInputCheck, RefusesTheFirstInputAtFault)
{
    const Refusal& c = GetParam();
    const CalcResult r = RunCalculator(static_cast<CalculatorKind>(c.kind), c.inputs);
    EXPECT_EQ(r.error, c.error);
    if (c.error == CalcError::None)
        return;
    EXPECT_EQ(r.input, c.input);
    EXPECT_EQ(r.highest, c.highest);
    EXPECT_EQ(r.count, 0);
}

constexpr double Inf = std::numeric_limits<double>::infinity();

const Refusal kRefusals[] = {
    { "NoPrincipal", 1, { 0, 6, 12, 0 }, CalcError::NotPositive, 0, 0 },
    { "PrincipalBeforeRate", 1, { 0, 100, 0, 0 }, CalcError::NotPositive, 0, 0 },
    { "RateJustAbove", 1, { 1000, 100, 12, 0 }, CalcError::RateOutOfRange, 1, 0 },
    { "RateAtLimit", 1, { 1000, 99.9999, 12, 0 }, CalcError::None, 0, 0 },
    { "NoMonths", 2, { 100, 6, 0, 0 }, CalcError::NotPositive, 2, 0 },
    { "HalfAMonth", 2, { 1000, 6, 0.5, 0 }, CalcError::MonthsOutOfRange, 2, MaxCalcMonths },
    { "MonthsBeyondSelector", 1, { 1000, 6, 1201, 0 }, CalcError::MonthsOutOfRange, 2, MaxCalcMonths },
    { "MonthsFarBeyond", 3, { 1000, 6, 1e12, 5 }, CalcError::MonthsOutOfRange, 2, MaxCalcMonths },
    { "MonthsBeforeCount", 7, { 1000, 6, 2000, 0 }, CalcError::MonthsOutOfRange, 2, MaxCalcMonths },
    { "AllPaymentsMade", 3, { 1000, 6, 360, 360 }, CalcError::PaymentsMadeOutOfRange, 3, 359 },
    { "NoPaymentsMade", 3, { 1000, 6, 360, 0.9 }, CalcError::PaymentsMadeOutOfRange, 3, 359 },
    { "LastButOnePaymentMade", 3, { 1000, 6, 360, 359 }, CalcError::None, 0, 0 },
    { "NoCountPerYear", 4, { 1000, 6, 12, 0 }, CalcError::CountPerYearZero, 3, 0 },
    { "CountCutToZero", 5, { 1000, 6, 12, 0.9 }, CalcError::CountPerYearZero, 3, 0 },
    { "CountAtZeroRate", 7, { 1000, 0, 12, 0 }, CalcError::CountPerYearZero, 3, 0 },
    { "LoansIgnoreInput4", 1, { 1000, 6, 1200, 0 }, CalcError::None, 0, 0 },
    { "LargeCount", 4, { 1000, 0.0001, 1200, 1e15 }, CalcError::None, 0, 0 },
    // Results beyond MaxCalcAmount: the amount is the box to make smaller.
    { "LargeCountResultTooLarge", 4, { 1000, 99.9999, 1200, 1e15 }, CalcError::TooLarge, 0, 0 },
    { "ResultsTooLarge", 5, { 1e307, 99.9999, 1200, 12 }, CalcError::TooLarge, 0, 0 },
    { "ThirtyPercentForAHundredYears", 4, { 1000, 30, 1200, 12 }, CalcError::TooLarge, 0, 0 },
    { "LoanInterestTooLarge", 1, { 1e12, 99.9999, 1200, 0 }, CalcError::TooLarge, 0, 0 },
    { "LargestAmount", 6, { MaxCalcAmount, 6, 120, 12 }, CalcError::None, 0, 0 },
    // Half the amount paid off at no interest and half left: every figure stays below
    // the bound, so only the amount's own bound refuses these.
    { "CentAboveLargestAmount", 3, { 70368744177664.00, 0, 2, 1 }, CalcError::TooLarge, 0, 0 },
    { "AmountWithoutEveryCent", 3, { 80000000000000.94, 0, 2, 1 }, CalcError::TooLarge, 0, 0 },
    { "AmountBeforeRate", 2, { 1e15, 100, 12, 0 }, CalcError::TooLarge, 0, 0 },
    // Numbers too long to be read come in as infinite.
    { "PrincipalUnreadable", 1, { Inf, 6, 12, 0 }, CalcError::TooLarge, 0, 0 },
    { "RateUnreadable", 1, { 1000, Inf, 12, 0 }, CalcError::RateOutOfRange, 1, 0 },
    { "MonthsUnreadable", 6, { 1000, 6, Inf, 12 }, CalcError::MonthsOutOfRange, 2, MaxCalcMonths },
    { "PaymentsMadeUnreadable", 3, { 1000, 6, 12, Inf }, CalcError::PaymentsMadeOutOfRange, 3, 11 },
    { "CountUnreadable", 4, { 1000, 6, 12, Inf }, CalcError::TooLarge, 3, 0 },
    // A kind outside 1..7 is checked and run as the loan payment.
    { "KindOutsideRange", 9, { 1000, 6, 12, 0 }, CalcError::None, 0, 0 },
};

INSTANTIATE_TEST_SUITE_P(Calculators, CalcInputCheck, testing::ValuesIn(kRefusals),
    [](const auto& info) { return std::string(info.param.name); });

// Principals from 16 digits up, where a cent less on a payment of 1.4e14 or more
// is the same double and lowering the payment a cent at a time never ended: they
// are refused as too large, and no search for a payment may hang on them (the
// amount check refuses them first, and the search has a guard of its own).
const Refusal kAmountsBeyondTheBound[] = {
    { "Digits19Payment", 1, { 2000000000000000000, 61.1852, 689, 0 }, CalcError::TooLarge, 0, 0 },
    { "Digits19Balance", 3, { 2000000000000000000, 61.1852, 689, 12 }, CalcError::TooLarge, 0, 0 },
    { "Digits16Payment", 1, { 5258194291147499, 54.4835, 761, 0 }, CalcError::TooLarge, 0, 0 },
    { "Digits16Balance", 3, { 5258194291147499, 54.4835, 761, 760 }, CalcError::TooLarge, 0, 0 },
    { "Digits16AgainPayment", 1, { 5505501577450251, 47.3664, 868, 0 }, CalcError::TooLarge, 0, 0 },
    { "Digits16AgainBalance", 3, { 5505501577450251, 47.3664, 868, 1 }, CalcError::TooLarge, 0, 0 },
};

INSTANTIATE_TEST_SUITE_P(AmountsBeyondTheBound, CalcInputCheck, testing::ValuesIn(kAmountsBeyondTheBound),
    [](const auto& info) { return std::string(info.param.name); });

// Amounts at and just below MaxCalcAmount still give every figure, to the cent and
// none below zero.
class CalcLargestAmount : public testing::TestWithParam<Example> { };

TEST_P(CalcLargestAmount, ComputesToTheCent)
{
    const Example& e = GetParam();
    const CalcResult r = RunCalculator(static_cast<CalculatorKind>(e.kind), e.inputs);
    ASSERT_EQ(r.error, CalcError::None);
    EXPECT_THAT(Texts(r), testing::Each(testing::Not(testing::StartsWith("-"))));
    EXPECT_EQ(Texts(r), e.results);
}

const Example kLargestAmounts[] = {
    { "LoanAtZeroRate", 1, { MaxCalcAmount, 0, 1, 0 },
        { "70368744177663.99", "70368744177663.99", "0.00", "70368744177663.99" } },
    { "LoanOverAHundredYears", 1, { MaxCalcAmount, 0, 1200, 0 },
        { "58,640,620,148.05", "58,640,620,152.04", "0.00", "70368744177663.99" } },
    { "LoanCentBelow", 1, { 70368744177663.98, 0, 2, 0 },
        { "35184372088831.99", "35184372088831.99", "0.00", "70368744177663.98" } },
    // The total, principal plus interest, just within.
    { "LoanWithInterest", 1, { 7100000000000, 9.9, 1200, 0 },
        { "58,578,060,963.68", "58,578,054,396.09", "63193673149848.41", "70293673149848.42" } },
    { "PriceRange", 2, { 58640620148.05, 0, 1200, 0 }, { "70368744177660.00" } },
    { "Balance", 3, { MaxCalcAmount, 6, 360, 12 },
        { "421,896,175,260.58", "4,198,617,682,843.23", "864,136,420,283.73", "69504607757380.27" } },
    { "LumpSum", 4, { MaxCalcAmount, 0, 1200, 12 }, { "70368744177663.99", "0.00", "70368744177663.99" } },
    { "LumpSumRequired", 6, { MaxCalcAmount, 6, 120, 12 },
        { "38676965205772.55", "31691778971891.45", "70368744177663.99" } },
    { "DepositsRequired", 7, { MaxCalcAmount, 6, 120, 12 },
        { "429,393,609,072.00", "51527233088640.00", "18841511089023.99", "70368744177663.99" } },
};

INSTANTIATE_TEST_SUITE_P(Calculators, CalcLargestAmount, testing::ValuesIn(kLargestAmounts),
    [](const auto& info) { return std::string(info.param.name); });

std::string CentsText(long long cents)
{
    const std::string c = std::to_string(cents % 100);
    return std::to_string(cents / 100) + (c.size() < 2 ? ".0" : ".") + c;
}

// Amounts are doubles of currency units. Up to MaxCalcAmount every cent typed in
// the amount box comes back from leaving it unchanged and is computed; the next
// cent is refused. From 2^46 units on, neighbouring doubles lie 1/64 apart and
// leaving the box turns some cents into others.
TEST(CalcEngines, EveryCentUpToTheBoundSurvivesTheBox)
{
    const long long lastCent = 7036874417766399;
    ASSERT_EQ(CentsText(lastCent), "70368744177663.99");
    for (long long c = lastCent - 20000; c <= lastCent; ++c) {
        const std::string typed = CentsText(c);
        ASSERT_EQ(ReformatNumberText(typed, 2), typed);
    }
    int turned = 0;
    for (long long c = lastCent + 1; c <= lastCent + 100; ++c)
        turned += ReformatNumberText(CentsText(c), 2) != CentsText(c);
    EXPECT_GT(turned, 0);

    for (const char* typed :
        { "70368744177663.99", "70368744177663.98", "70368744177663.01", "70368744177662.01" }) {
        SCOPED_TRACE(typed);
        const CalcResult r = RunCalculator(
            CalculatorKind::LumpSumRequired, { ReadNumberText(ReformatNumberText(typed, 2)), 6, 120, 12 });
        ASSERT_EQ(r.error, CalcError::None);
        EXPECT_EQ(Texts(r)[2], typed);
    }
    // Half paid off at no interest and half left: every figure stays below the
    // bound, so only the amount's own bound refuses these.
    for (const char* typed : { "70368744177664.00", "70368744177664.01", "80000000000000.93" }) {
        SCOPED_TRACE(typed);
        const CalcResult r = RunCalculator(
            CalculatorKind::RemainingBalance, { ReadNumberText(ReformatNumberText(typed, 2)), 0, 2, 1 });
        EXPECT_EQ(r.error, CalcError::TooLarge);
        EXPECT_EQ(r.input, 0);
    }
}

} // namespace
