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
    if (strategy >= 0 && strategy < kStrategyCount)
        line += StrategyListNames[std::size_t(strategy)]; // the list's names: "Custom Arrangement" in full
    return line;
}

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
    const int saved = in.MinPlanMonths - in.AccelMonths;
    const bool known = in.MinPlanPaysOff;
    f.Info = {
        SummaryStrategyLine(in.Strategy),
        "Pledge Money:  " + in.PledgeText,
        "Start Month:  " + in.StartMonthText,
        in.MinDebtFreeDate,
        in.MinInterestPaid,
        in.MinMoneyPaid,
        in.MinMonthsRequired,
        in.AccelDebtFreeDate,
        in.AccelInterestPaid,
        in.AccelMoneyPaid,
        in.AccelMonthsRequired,
        in.MoneySaved,
        // Nothing saved is known against a minimum plan cut off at the bound.
        known ? std::to_string(saved) : UnknownFigureText,
        known ? TimeSavedText(saved / 12, saved % 12) // both truncate toward zero, as the panels show them
              : UnknownFigureText,
        FormatCurrencyInt(in.MonthlyBudget, in.CurrencySymbol),
        known ? std::to_string(static_cast<long long>(std::trunc(in.MinPlanFinalInterest)))
              : UnknownFigureText,
        std::to_string(static_cast<long long>(std::trunc(in.AccelInterest))),
        // Still no separator: the report reads the number after "over".
        known ? std::to_string(in.MinPlanFinalMonths) : "over " + std::to_string(in.MinPlanFinalMonths),
        std::to_string(in.AccelMonths),
    };
    if (in.WorkPlan) {
        const int n = std::clamp(in.WorkPlan->CreditorCount(), 0, kMaxCreditors);
        for (int i = 1; i <= n; ++i) {
            const TPlanRecord& p = *in.WorkPlan;
            f.Names.push_back(ControlCharsToBlanks(p.CreditorName(i)));
            f.Apr.push_back(FormatMoney(p.CreditorApr(i)));
            f.Balance.push_back(FormatMoney(p.CreditorBalance(i)));
            f.Payment.push_back(FormatMoney(p.CreditorPayment(i)));
            f.MinPayment.push_back(FormatMoney(p.CreditorMinPayment(i)));
            f.Interest.push_back(
                in.MinPlanDebtPaysOff[i] ? FormatMoney(in.MinPlanDebtInterest[i]) : UnknownFigureText);
        }
    }
    return f;
}

bool WriteSummaryFiles(const std::string& folder, const SummaryInput& in, std::string* error)
{
    if (!PrepareDataFolder(folder, error))
        return false;
    const SummaryFileSet f = BuildSummaryFiles(in);
    const std::pair<const char*, const std::vector<std::string>*> files[] = {
        { datafiles::kInfo, &f.Info },
        { datafiles::kSummaryNames, &f.Names },
        { datafiles::kSummaryApr, &f.Apr },
        { datafiles::kSummaryBalance, &f.Balance },
        { datafiles::kSummaryPayment, &f.Payment },
        { datafiles::kSummaryMinPayment, &f.MinPayment },
        { datafiles::kSummaryInterest, &f.Interest },
    };
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const auto& [name, lines] : files)
        if (!WriteLineFile(base + name, *lines, error))
            return false;
    return true;
}

} // namespace km
