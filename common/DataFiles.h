// The files the program hands to the report library, named once for both
// sides: the writers in the planner and the calculators and the readers in
// the report library. Both sides find the folder beside the running program.
#pragma once

#include <array>
#include <string>

namespace km::datafiles {

/// The data folder's name inside the program folder, with its "/".
inline constexpr const char* kDataFolderName = "korvidat/";

// Payoff summary: info.sum and the six column files.
inline constexpr const char* kInfo = "info.sum";
inline constexpr const char* kSummaryNames = "cname.sum";
inline constexpr const char* kSummaryApr = "apr.sum";
inline constexpr const char* kSummaryBalance = "bal.sum";
inline constexpr const char* kSummaryPayment = "pmt.sum";
inline constexpr const char* kSummaryMinPayment = "min.sum";
inline constexpr const char* kSummaryInterest = "int.sum";

/// The lines of info.sum, counted from 0. The planner writes them in this
/// order; the payoff summary reads most of them, the schedule reports the
/// first two.
enum InfoLine : int {
    kInfoStrategy = 0, // "Payoff Strategy:  " + the strategy's full name
    kInfoPledge = 1, // "Pledge Money:  " + the pledge as shown
    kInfoStartMonth = 2, // "Start Month:  " + the start month as shown
    kInfoMinDebtFreeDate = 3, // minimum-payment plan, as the screen shows it ...
    kInfoMinInterestPaid = 4,
    kInfoMinMoneyPaid = 5,
    kInfoMinMonthsRequired = 6,
    kInfoAccelDebtFreeDate = 7, // accelerated plan, as the screen shows it ...
    kInfoAccelInterestPaid = 8,
    kInfoAccelMoneyPaid = 9,
    kInfoAccelMonthsRequired = 10,
    kInfoMoneySaved = 11,
    kInfoMonthsSaved = 12, // plain number; no report reads it
    kInfoTimeSaved = 13, // "2 Yrs 3 Mos"
    kInfoMonthlyBudget = 14, // no report reads it
    kInfoMinInterestWhole = 15, // plain number; no report reads it
    kInfoAccelInterestWhole = 16, // plain number; no report reads it
    kInfoMinMonths = 17, // months without separator, read as a number
    kInfoAccelMonths = 18, // months without separator, read as a number
    kInfoLineCount = 19,
};

// Payment schedule and balance report: two year columns, the names, and one
// file per calendar month for payments and for balances.
inline constexpr const char* kScheduleYears = "year01.txt";
inline constexpr const char* kScheduleRowYears = "year02.txt";
inline constexpr const char* kScheduleNames = "cname.txt";
inline constexpr std::array<const char*, 12> kMonthStems
    = { "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec" };

/// "janPmt.txt" for month 1 .. "decPmt.txt" for 12.
inline std::string SchedulePmtFileName(int month)
{
    return std::string(kMonthStems.at(month - 1)) + "Pmt.txt";
}
/// "janBal.txt" for month 1 .. "decBal.txt" for 12.
inline std::string ScheduleBalFileName(int month)
{
    return std::string(kMonthStems.at(month - 1)) + "Bal.txt";
}

inline constexpr const char* kAnalysis = "analysis.sum";
inline constexpr const char* kCalculator = "calcmgr.sum";

} // namespace km::datafiles
