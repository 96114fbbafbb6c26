#include "planner/core/PledgeSearch.h"

#include "planner/core/EngineMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace km {

double FirstMonthInterest(const TPlanRecord& plan, int debtCount)
{
    double s = 0;
    const int n = std::clamp(debtCount, 0, kMaxCreditors);
    // Each step adds the extended term to the sum and keeps only the sum as a
    // double; rounding the term first can leave the total a hair off a whole dollar.
    for (int i = 1; i <= n; ++i)
        s = static_cast<double>(
            s + static_cast<long double>(plan.CreditorBalance(i)) * plan.CreditorApr(i) / 1200);
    return s;
}

double PledgeUpperBound(
    const TPlanRecord& plan, int debtCount, std::int32_t totalBalance, std::int32_t totalPayments)
{
    const long double s = FirstMonthInterest(plan, debtCount);
    // Cut in extended precision: a sum a hair below a whole dollar would
    // round up to it as a double.
    const double h = static_cast<double>(TruncExt(totalBalance + s - totalPayments)) + 1;
    // Never a pledge below 0 nor above the largest one the program takes; a
    // plan that needs more has a target out of reach.
    return HeldPledgeMoney(h);
}

namespace {

    // One search: the attempts it made and what they tell about whole-dollar
    // pledges, which is all the fall-back needs when the exact search is stuck.
    class Search {
    public:
        Search(int target, const PledgeAttempt& attempt)
            : n_(target)
            , attempt_(attempt)
        {
        }

        int Run(double pledge)
        {
            ++result_.Attempts;
            result_.Pledge = pledge;
            result_.Months = attempt_(pledge);
            // Months never rise as the pledge rises, so a fractional attempt
            // also tells about the whole dollars on either side of it.
            if (result_.Months > n_)
                above_ = std::max(above_, std::floor(pledge));
            else
                atMost_ = std::min(atMost_, std::ceil(pledge));
            return result_.Months;
        }

        bool OutOfAttempts() const { return result_.Attempts >= MaxPledgeAttempts; }

        PledgeSearchResult Done(PledgeSearchOutcome outcome)
        {
            result_.Outcome = outcome;
            return result_;
        }

        // The smallest whole-dollar pledge whose plan takes at most N months,
        // by bisection between what the attempts so far have shown.
        PledgeSearchResult Fallback(double upperBound)
        {
            if (std::isinf(atMost_)) {
                double p = HeldPledgeMoney(std::max(upperBound, above_ + 1));
                for (int tries = 0; tries < 32; ++tries) {
                    if (Run(p) <= n_ || p >= kMaxPledgeMoney)
                        break;
                    p = HeldPledgeMoney(p * 2 + 1);
                }
                if (std::isinf(atMost_))
                    return Done(PledgeSearchOutcome::OutOfReach);
            }
            while (atMost_ - above_ > 1)
                Run(std::floor((atMost_ + above_) / 2));
            if (result_.Pledge != atMost_)
                Run(atMost_);
            return Done(result_.Months == n_ ? PledgeSearchOutcome::Exact : PledgeSearchOutcome::Shorter);
        }

        PledgeSearchResult& Result() { return result_; }

    private:
        int n_;
        const PledgeAttempt& attempt_;
        PledgeSearchResult result_;
        double above_ = -1; // largest whole pledge known to take more than N months
        double atMost_ = std::numeric_limits<double>::infinity(); // smallest known to take N or fewer
    };

} // namespace

PledgeSearchResult FindPledgeForMonths(int targetMonths, double upperBound, const PledgeAttempt& attempt)
{
    const int n = std::max(targetMonths, 1);
    Search search(n, attempt);
    // Every pledge tried is one the rest of the program can hold; within that
    // range whole dollars are exact doubles, so every bisection makes progress.
    upperBound = HeldPledgeMoney(upperBound);
    double h = upperBound;

    if (n == 1) {
        search.Result().TargetMonths = 1;
        const int months = search.Run(h);
        return search.Done(months == 1 ? PledgeSearchOutcome::Exact : PledgeSearchOutcome::OutOfReach);
    }

    double l = 0;
    double p = 0;
    int months = search.Run(p);
    const int t = n + 1;
    search.Result().TargetMonths = t;

    // Phase 1: bisection on whole dollars until some pledge gives T months.
    while (months != t) {
        if (months < t)
            h = p;
        else
            l = p;
        const double next = std::trunc((h + l) / 2);
        // No whole dollar left between the bounds: T months cannot be reached.
        if (next == p || search.OutOfAttempts())
            return search.Fallback(upperBound);
        p = next;
        months = search.Run(p);
    }

    // Phase 2: narrow the bounds on fractional pledges.
    while (h - l > DialNarrowGap) {
        if (search.OutOfAttempts())
            return search.Fallback(upperBound);
        p = (h + l) / 2;
        months = search.Run(p);
        if (months < t)
            h = p;
        else
            l = p;
    }

    // Phase 3: back to whole dollars, one step at a time towards T months.
    p = static_cast<double>(RoundEven(h > l ? h : l));
    months = search.Run(p);
    int direction = 0;
    while (months != t) {
        const int step = months < t ? -1 : 1;
        // Turning back means T lies between two neighbouring dollars.
        if ((direction != 0 && step != direction) || p + step < 0 || p + step > kMaxPledgeMoney
            || search.OutOfAttempts())
            return search.Fallback(upperBound);
        direction = step;
        p += step;
        months = search.Run(p);
    }

    // Phase 4: the next dollars until the plan takes N months.
    while (months != n) {
        if (months < n || p + 1 > kMaxPledgeMoney || search.OutOfAttempts())
            return search.Fallback(upperBound);
        p += 1;
        months = search.Run(p);
    }
    return search.Done(PledgeSearchOutcome::Exact);
}

} // namespace km
