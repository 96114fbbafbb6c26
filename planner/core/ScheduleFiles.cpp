/*
 * Turns a plan's month records into the column lists of the schedule report files.
 * BuildScheduleFiles walks the months one calendar year at a time and fills a 12-column grid of
 * payment and balance cells for each creditor. Months before the start and after the last record
 * are filled with "***". After each year, one row is added for each creditor that was not already
 * paid off before that year. WriteScheduleFiles prepares the folder, builds the set and writes the
 * lists in a fixed order, stopping at the first failure.
 */
#include "planner/core/ScheduleFiles.h"

#include "common/DataFiles.h"
#include "common/Globals.h"
#include "common/LineFile.h"
#include "common/TextHelpers.h"

#include <algorithm>

namespace km {

namespace {

    const std::string kOutside = "***";

    // Cells and names are fixed 12-character fields in the report's columns.
    std::string Cell(std::string text)
    {
        // Longer text is cut to its first 12 characters; shorter text is left unpadded.
        if (text.size() > 12)
            text.resize(12);
        return text;
    }

} // namespace

ScheduleInput ScheduleInputFromPlan(const TPlanRecord& plan, int startYear)
{
    ScheduleInput in;
    // The count is clamped so that Names is only indexed within 1..kMaxCreditors.
    in.CreditorCount = std::clamp(plan.CreditorCount(), 0, kMaxCreditors);
    in.StartMonth = plan.StartMonth();
    in.StartYear = startYear;
    for (int i = 1; i <= in.CreditorCount; ++i)
        in.Names[i] = plan.CreditorName(i);
    return in;
}

ScheduleFileSet BuildScheduleFiles(const ScheduleInput& in)
{
    ScheduleFileSet f;
    const int n = std::clamp(in.CreditorCount, 0, kMaxCreditors);
    const int firstMonth = std::clamp(in.StartMonth, 1, 12);
    // doneNow marks a zero balance seen during the year; it is copied into doneBefore at the
    // year's end, so a debt keeps its row in the year it finishes.
    std::array<bool, kMaxCreditors + 1> doneNow {};
    std::array<bool, kMaxCreditors + 1> doneBefore {};
    // Default-constructed (no "{}"): clang 14 crashes on that initializer here.
    std::array<std::array<std::string, 12>, kMaxCreditors + 1> pmt;
    std::array<std::array<std::string, 12>, kMaxCreditors + 1> bal;
    std::string lastYear;
    std::size_t cursor = 0;
    bool finished = false;

    // At least one year is always built: with no months, year 0 holds only "***" cells for every
    // creditor.
    for (int counter = 0; !finished; ++counter) {
        const std::string year = std::to_string(in.StartYear + counter);
        int month = 1;
        // Only in the first year are months before the start padded; a start month of 4 pads
        // January to March.
        if (counter == 0) {
            for (; month < firstMonth; ++month)
                for (int i = 1; i <= n; ++i)
                    pmt[i][month - 1] = bal[i][month - 1] = kOutside;
        }
        for (; month <= 12; ++month) {
            const bool inPlan = cursor < in.Months.size();
            for (int i = 1; i <= n; ++i) {
                if (!inPlan) {
                    pmt[i][month - 1] = bal[i][month - 1] = kOutside;
                    continue;
                }
                const TMonthRecord& rec = in.Months[cursor];
                pmt[i][month - 1] = Cell(FormatThousands(rec.Payments[i]));
                bal[i][month - 1] = Cell(FormatThousands(rec.Balances[i]));
                if (rec.Balances[i] == 0)
                    doneNow[i] = true;
            }
            // The cursor moves one record per calendar month, shared by all creditors.
            if (inPlan)
                ++cursor;
        }
        finished = cursor >= in.Months.size();

        // A debt finished in this year keeps its row here and none after.
        for (int i = 1; i <= n; ++i) {
            if (doneBefore[i])
                continue;
            // Years gets each year once and only when some row is added for it; RowYears repeats
            // the year for every row.
            if (year != lastYear) {
                lastYear = year;
                f.Years.push_back(year);
            }
            f.RowYears.push_back(year);
            f.Names.push_back(Cell(ControlCharsToBlanks(in.Names[i])));
            for (int m = 0; m < 12; ++m) {
                f.Pmt[m].push_back(pmt[i][m]);
                f.Bal[m].push_back(bal[i][m]);
            }
        }
        doneBefore = doneNow;
    }
    return f;
}

bool WriteScheduleFiles(const std::string& folder, const ScheduleInput& in, std::string* error)
{
    if (!PrepareDataFolder(folder, error))
        return false;
    const ScheduleFileSet f = BuildScheduleFiles(in);
    // A slash is added unless folder is empty or already ends with one.
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    if (!WriteLineFile(base + datafiles::kScheduleYears, f.Years, error)
        || !WriteLineFile(base + datafiles::kScheduleRowYears, f.RowYears, error)
        || !WriteLineFile(base + datafiles::kScheduleNames, f.Names, error))
        return false;
    // Payments are written for January to December, then balances in the same order.
    for (int m = 1; m <= 12; ++m)
        if (!WriteLineFile(base + datafiles::SchedulePmtFileName(m), f.Pmt[m - 1], error))
            return false;
    for (int m = 1; m <= 12; ++m)
        if (!WriteLineFile(base + datafiles::ScheduleBalFileName(m), f.Bal[m - 1], error))
            return false;
    return true;
}

} // namespace km
