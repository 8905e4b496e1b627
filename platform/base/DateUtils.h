#pragma once
// Local date and time, through a clock that tests can replace, and their formatting.

#include <QString>

#include <functional>

struct TDateTime {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;
    bool operator==(const TDateTime&) const = default;
};

// The current local date and time from the clock in use.
TDateTime Now();
// Replaces the clock (nullptr: the system clock again).
void SetClock(std::function<TDateTime()> clock);

// Formats with the tokens yyyy, yy, mm (month), dd, hh (24-hour), nn (minute), ss; ":" is
// the time separator and "/" the date separator of FormatSettings(); text in double or
// single quotes and every other character are copied as they stand.
QString FormatDateTime(const QString& format, const TDateTime& moment);

// Scope guard for tests: a fixed clock while it lives.
class TFixedClock {
public:
    explicit TFixedClock(const TDateTime& moment) { SetClock([moment] { return moment; }); }
    ~TFixedClock() { SetClock(nullptr); }
    TFixedClock(const TFixedClock&) = delete;
    TFixedClock& operator=(const TFixedClock&) = delete;
};
