/*
 * Every date comes from Today, which uses the clock held in one function-local static when it is
 * set and the local system time otherwise; CurrentMonth, CurrentYear and IsWebSupportDate all go
 * through Today, so SetTodayForTesting reaches them too.
 */
#include "common/Dates.h"

#include <ctime>

namespace km {

namespace {
    std::function<Date()>& ClockOverride()
    {
        static std::function<Date()> clock;
        return clock;
    }
} // namespace

Date Today()
{
    if (auto& c = ClockOverride())
        return c();
    std::time_t t = std::time(nullptr);
    std::tm tmv {};
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 gives 124 and 2.
    localtime_r(&t, &tmv);
    return Date { tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday };
}

void SetTodayForTesting(std::function<Date()> clock)
{
    ClockOverride() = std::move(clock);
}

int CurrentMonth()
{
    return Today().month;
}
int CurrentYear()
{
    return Today().year;
}

bool IsWebSupportDate(const Date& d)
{
    return d.year > 2000 || (d.year == 2000 && d.month >= 10);
}
bool IsWebSupportDate()
{
    return IsWebSupportDate(Today());
}

const char* MonthAbbrev(int month)
{
    // Index 0 repeats "Dec" so that month 0 gives December.
    static const char* const names[]
        = { "Dec", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    if (month < 0 || month > 12)
        return "";
    return names[month];
}

} // namespace km
