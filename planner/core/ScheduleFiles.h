// The schedule files of the payment schedule and balance report: one row per
// debt and calendar year, one file per calendar month for the payments and one
// for the balances, plus the year and name columns (27 files in all).
#pragma once

#include "planner/core/MonthRecord.h"
#include "planner/core/PlanRecord.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace km {

struct ScheduleInput {
    int CreditorCount = 0;
    int StartMonth = 1; // 1..12, the month of the first record
    int StartYear = 0;
    std::array<std::string, kMaxCreditors + 1> Names {}; // 1..CreditorCount
    std::span<const TMonthRecord> Months; // the plan's months in order, held by the caller
};

/// The input taken from a working plan (count, start month, names); the
/// months are the caller's.
ScheduleInput ScheduleInputFromPlan(const TPlanRecord& plan, int startYear);

/// The 27 files by name ("year01.txt", "year02.txt", "cname.txt",
/// "janPmt.txt".."decPmt.txt", "janBal.txt".."decBal.txt") with their lines.
struct ScheduleFileSet {
    std::vector<std::string> Years; // year01.txt
    std::vector<std::string> RowYears; // year02.txt
    std::vector<std::string> Names; // cname.txt
    std::array<std::vector<std::string>, 12> Pmt;
    std::array<std::vector<std::string>, 12> Bal;
};

ScheduleFileSet BuildScheduleFiles(const ScheduleInput& in);

/// Writes the 27 files into folder (created when missing). Stops at the first
/// file that cannot be written whole and returns false with the error text.
bool WriteScheduleFiles(const std::string& folder, const ScheduleInput& in, std::string* error = nullptr);

} // namespace km
