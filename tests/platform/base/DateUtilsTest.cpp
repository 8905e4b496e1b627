#include "platform/base/DateUtils.h"
#include "platform/base/SysUtils.h"

#include <gtest/gtest.h>

TEST(FormatDateTime, TokensSeparatorsAndLiterals)
{
    TFormatSettings saved = FormatSettings();
    const TDateTime m{2010, 1, 1, 14, 5, 9, 0};
    struct Case {
        char16_t timeSeparator;
        const char* format;
        const char* expected;
    } cases[] = {
        {u':', "dd.mm.yyyy hh:nn:ss", "01.01.2010 14:05:09"},
        {u'.', "dd.mm.yyyy hh:nn:ss", "01.01.2010 14.05.09"},
        {u':', "yyyymmdd", "20100101"},
        {u':', "'hh' yy", "hh 10"},
    };
    for (const Case& c : cases) {
        FormatSettings().TimeSeparator = c.timeSeparator;
        EXPECT_EQ(FormatDateTime(c.format, m), QString::fromUtf8(c.expected)) << c.format;
    }
    FormatSettings() = saved;
}

TEST(Clock, AFixedClockReplacesTheSystemOneWhileItLives)
{
    const TDateTime moment{2009, 12, 31, 23, 59, 59, 0};
    {
        TFixedClock clock(moment);
        EXPECT_EQ(Now(), moment);
    }
    EXPECT_NE(Now(), moment);
}
