// The four ways of paying off one debt that the analysis screen compares:
// minimum payment, minimum payment + n, constant payment, constant payment + n.
// Each engine returns its TScenarioResult and reports its running figures to
// an observer after month 1, every 12th month and at the end.
#pragma once

#include "planner/core/PayoffEngine.h"
#include "planner/core/PlanRecord.h"

#include <string>

namespace km {

inline constexpr int PlusAmountStep = 5;
inline constexpr int ScenarioPanelRefresh = 12;
/// A scenario stops after this many months and says it is not paid off within
/// them: the plan screen's bound, so both screens cut off the same debts.
inline constexpr int MaxScenarioMonths = MaxPlanMonths;

enum class Scenario { Minimum, MinimumPlus, Constant, ConstantPlus };

struct TScenarioResult {
    int Months = 0;
    double InterestPaid = 0; // sum of the monthly interest, each in cents
    double MoneyPaid = 0;
    double AveragePayment = 0; // Minimum only: MoneyPaid / Months cut to cents
    double MoneySaved = 0; // compared scenarios: MinimumResult.MoneyPaid - MoneyPaid
    int YearsSaved = 0; // compared scenarios: month difference div 12 (toward zero)
    int MonthsSaved = 0; // compared scenarios: month difference mod 12 (sign of the difference)
    bool PaysOff = true; // false: stopped at MaxScenarioMonths with a balance left
    bool SavedKnown = true; // false: compared with a minimum scenario that was cut off
};

/// The debt's figures as the engines read them from the plan record.
struct TScenarioDebt {
    double Apr = 0; // percent
    double Balance = 0;
    double Payment = 0;
    double MinPayment = 0;
    double PaymentRatio = 0;
};

/// Slot 1..30 of the record, each Real6 value exactly.
TScenarioDebt ScenarioDebt(const TPlanRecord& plan, int slot);

/// The value panels' texts. Minimum uses Payments, Interest, Money, Average;
/// the compared scenarios Payments, Interest, Money and, only once finished,
/// MoneySaved, YrSaved and MoSaved (empty in the interim: keep the old text).
struct TScenarioPanelTexts {
    std::string Payments; // Months: plain for Minimum, FormatThousands otherwise
    std::string Interest; // symbol + FormatThousands(Trunc(InterestPaid))
    std::string Money; // symbol + FormatThousands(Trunc(MoneyPaid))
    std::string Average; // Minimum only: symbol + FormatThousands(Trunc(AveragePayment))
    std::string MoneySaved; // symbol + FormatThousands(Trunc(MoneySaved))
    std::string YrSaved; // FormatThousands(YearsSaved)
    std::string MoSaved; // FormatThousands(MonthsSaved)
};

/// The panel texts of a result; finished adds the saved figures of a compared
/// scenario. A finished scenario cut off at the bound shows "over" the bound's
/// months and UnknownFigureText for its money; saved figures that rest on a
/// cut-off scenario show UnknownFigureText and empty Yr and Mo.
TScenarioPanelTexts ScenarioPanelTexts(
    Scenario which, const TScenarioResult& result, bool finished, char currencySymbol);

/// Receives a running scenario's figures; the analysis screen repaints the panel.
class ScenarioProgress {
public:
    virtual ~ScenarioProgress() = default;
    /// After month 1 and every 12th month (finished false), and once at the end (finished true).
    virtual void ShowScenario(
        Scenario which, const TScenarioResult& running, const TScenarioPanelTexts& texts, bool finished)
        = 0;
    char CurrencySymbol = '$';
};

// monthBound is MaxScenarioMonths in the program; the fuzz target passes a
// smaller one to stay quick (the cut-off texts still name MaxScenarioMonths).

/// Month 1 the payment, then the minimum-payment rule (ratio in whole dollars, at least the minimum).
TScenarioResult CalcMinimumScenario(
    const TScenarioDebt& debt, ScenarioProgress* progress = nullptr, int monthBound = MaxScenarioMonths);
/// The minimum scenario's payments plus plusAmount every month, compared with minimum.
TScenarioResult CalcMinimumPlusScenario(const TScenarioDebt& debt, int plusAmount,
    const TScenarioResult& minimum, ScenarioProgress* progress = nullptr, int monthBound = MaxScenarioMonths);
/// The stated payment every month, compared with minimum.
TScenarioResult CalcConstantScenario(const TScenarioDebt& debt, const TScenarioResult& minimum,
    ScenarioProgress* progress = nullptr, int monthBound = MaxScenarioMonths);
/// The stated payment plus plusAmount every month, compared with minimum.
TScenarioResult CalcConstantPlusScenario(const TScenarioDebt& debt, int plusAmount,
    const TScenarioResult& minimum, ScenarioProgress* progress = nullptr, int monthBound = MaxScenarioMonths);

} // namespace km
