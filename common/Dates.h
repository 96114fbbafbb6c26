// Today's date through one replaceable clock, so plan defaults, the About box
// and report dates can be tested on any day.
#pragma once

#include <functional>

namespace km {

struct Date {
    int year = 0;
    int month = 0; // 1..12
    int day = 0; // 1..31
    bool operator==(const Date&) const = default;
};

/// Today's local date, or the date set by SetTodayForTesting.
Date Today();
/// Replaces the clock (tests); an empty function restores the real one.
void SetTodayForTesting(std::function<Date()> clock);

/// The month of today's local date, 1..12.
int CurrentMonth();
/// The four-digit year of today's local date.
int CurrentYear();
/// True from October 2000 on.
bool IsWebSupportDate(const Date& today);
bool IsWebSupportDate();

/// "Jan".."Dec" for 1..12 (the program's own English abbreviations); 0 is
/// December too, the month before a January start; anything else gives "".
const char* MonthAbbrev(int month);

} // namespace km
