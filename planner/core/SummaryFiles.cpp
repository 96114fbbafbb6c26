/*
 * Turns the plan screen's panel texts, the engine's figures and the working plan into the lines of
 * the summary files, then writes them. BuildSummaryFiles fills a fixed-length info vector by index
 * constants and adds one line per creditor slot to each of six column vectors. WriteSummaryFiles
 * prepares the folder, builds the set and writes the files one after another in a fixed order,
 * stopping at the first that fails.
 */
#include "planner/core/SummaryFiles.h"

#include "common/DataFiles.h"
#include "common/Globals.h"
#include "common/LineFile.h"
#include "common/TextHelpers.h"
#include "planner/core/PayoffEngine.h"
#include "planner/core/Strategies.h"

#include <algorithm>
#include <cmath>

namespace km {

std::string SummaryStrategyLine(int strategy)
{
    std::string line = "Payoff Strategy:  ";
    // An index outside 0..kStrategyCount-1, such as -1 or 7, leaves the line as the bare label
    // "Payoff Strategy:  ".
    if (strategy >= 0 && strategy < kStrategyCount)
        line += StrategyListNames[std::size_t(strategy)]; // the list's names: "Custom Arrangement" in full
    return line;
}

// The month part is always prefixed with a blank, so a zero year part gives a leading blank.
// Negative input passes through: saved = -14 gives -1 and -2, so "-1 Yrs -2 Mos".
std::string TimeSavedText(int years, int months)
{
    std::string text;
    if (years == 1)
        text = "1 Yr";
    else if (years != 0)
        text = std::to_string(years) + " Yrs";
    if (months == 1)
        text += " 1 Mo";
    else if (months != 0)
        text += " " + std::to_string(months) + " Mos";
    return text;
}

SummaryFileSet BuildSummaryFiles(const SummaryInput& in)
{
    SummaryFileSet f;
    // Months the accelerated plan saves against the minimum plan, e.g. 50 - 35 = 15, shown as "15"
    // and as "1 Yr 3 Mos".
    const int saved = in.MinPlanMonths - in.AccelMonths;
    const bool known = in.MinPlanPaysOff;
    using namespace datafiles;
    std::vector<std::string>& info = f.Info;
    // Every index is sized up front so each line below can be set by its constant; an index left
    // unset stays an empty line.
    info.assign(kInfoLineCount, std::string());
    info[kInfoStrategy] = SummaryStrategyLine(in.Strategy);
    info[kInfoPledge] = "Pledge Money:  " + in.PledgeText;
    info[kInfoStartMonth] = "Start Month:  " + in.StartMonthText;
    info[kInfoMinDebtFreeDate] = in.MinDebtFreeDate;
    info[kInfoMinInterestPaid] = in.MinInterestPaid;
    info[kInfoMinMoneyPaid] = in.MinMoneyPaid;
    info[kInfoMinMonthsRequired] = in.MinMonthsRequired;
    info[kInfoAccelDebtFreeDate] = in.AccelDebtFreeDate;
    info[kInfoAccelInterestPaid] = in.AccelInterestPaid;
    info[kInfoAccelMoneyPaid] = in.AccelMoneyPaid;
    info[kInfoAccelMonthsRequired] = in.AccelMonthsRequired;
    info[kInfoMoneySaved] = in.MoneySaved;
    // Nothing saved is known against a minimum plan cut off at the bound.
    info[kInfoMonthsSaved] = known ? std::to_string(saved) : UnknownFigureText;
    // Years and months both truncate toward zero, as the panels show them.
    info[kInfoTimeSaved] = known ? TimeSavedText(saved / 12, saved % 12) : UnknownFigureText;
    info[kInfoMonthlyBudget] = FormatCurrencyInt(in.MonthlyBudget, in.CurrencySymbol);
    // Interest is cut to whole units toward zero, e.g. 1234.99 becomes "1234".
    info[kInfoMinInterestWhole] = known
        ? std::to_string(static_cast<long long>(std::trunc(in.MinPlanFinalInterest)))
        : UnknownFigureText;
    // The accelerated figures have no known flag and are always written as numbers.
    info[kInfoAccelInterestWhole] = std::to_string(static_cast<long long>(std::trunc(in.AccelInterest)));
    // Still no separator: the report reads the number after "over".
    info[kInfoMinMonths]
        = known ? std::to_string(in.MinPlanFinalMonths) : "over " + std::to_string(in.MinPlanFinalMonths);
    info[kInfoAccelMonths] = std::to_string(in.AccelMonths);
    // With no working plan all six column files come out empty while info still gets its full
    // length.
    if (in.WorkPlan) {
        // The clamp keeps i within 1..kMaxCreditors, the range the per-row arrays of SummaryInput
        // hold.
        const int n = std::clamp(in.WorkPlan->CreditorCount(), 0, kMaxCreditors);
        // Each pass adds exactly one line to every column vector, so line k of each file describes
        // the same slot k.
        for (int i = 1; i <= n; ++i) {
            const TPlanRecord& p = *in.WorkPlan;
            f.Names.push_back(ControlCharsToBlanks(p.CreditorName(i)));
            f.Apr.push_back(FormatMoney(p.CreditorApr(i)));
            f.Balance.push_back(FormatMoney(p.CreditorBalance(i)));
            f.Payment.push_back(FormatMoney(p.CreditorPayment(i)));
            f.MinPayment.push_back(FormatMoney(p.CreditorMinPayment(i)));
            // A debt whose own minimum plan was cut off gets UnknownFigureText in place of its
            // interest.
            f.Interest.push_back(
                in.MinPlanDebtPaysOff[i] ? FormatMoney(in.MinPlanDebtInterest[i]) : UnknownFigureText);
        }
    }
    return f;
}

bool WriteSummaryFiles(const std::string& folder, const SummaryInput& in, std::string* error)
{
    // Nothing is built or written when the folder cannot be prepared; the error text comes from
    // PrepareDataFolder.
    if (!PrepareDataFolder(folder, error))
        return false;
    const SummaryFileSet f = BuildSummaryFiles(in);
    // Each file name is paired with its lines; the order here is the order of writing.
    const std::pair<const char*, const std::vector<std::string>*> files[] = {
        { datafiles::kInfo, &f.Info },
        { datafiles::kSummaryNames, &f.Names },
        { datafiles::kSummaryApr, &f.Apr },
        { datafiles::kSummaryBalance, &f.Balance },
        { datafiles::kSummaryPayment, &f.Payment },
        { datafiles::kSummaryMinPayment, &f.MinPayment },
        { datafiles::kSummaryInterest, &f.Interest },
    };
    // A slash is added unless the folder already ends in one or is empty, so "data" gives "data/"
    // and "" leaves bare file names.
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // The first failed write returns false at once; files written before it stay as written and
    // later ones are not touched.
    for (const auto& [name, lines] : files)
        if (!WriteLineFile(base + name, *lines, error))
            return false;
    return true;
}

} // namespace km
