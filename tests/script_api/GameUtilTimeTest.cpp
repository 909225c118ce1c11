// The time functions from a real VM under a manual clock: calendar fields in and out of the device's
// time zone, the server week, the time error, the send time's wrap-safe low bits and the argument
// errors.
#include <gtest/gtest.h>

#include "GameUtilFixture.h"

namespace ScriptApiTest {
namespace {

// Runs time calls as script text and compares their joined results, or their error text, with
// literal strings. The table covers conversions that depend on a fixed clock and time zone; the
// separate tests cover state that changes during a test, namely the server's time stamp, the
// milliseconds from start and the installed host. The zone and the milliseconds must be set before
// the script call, since the call reads them as it runs.
struct TimeCase {
    const char* name;
    int32_t biasMinutes;   // universal = local + bias: UTC+8 is -480
    const char* call;      // its results, joined by blanks
    const char* expected;  // or the error text when it starts with "!"
};

class TimeFunctions : public GameUtilFixture, public ::testing::WithParamInterface<TimeCase> {};

// The manual clock stands at 2023-11-14 22:13:20 universal time, a Tuesday.
TEST_P(TimeFunctions, Results) {
    clock.SetTimeZoneBiasMinutes(GetParam().biasMinutes);
    // The low 16 bits of 197842.75 are 1234 once the fraction is dropped, which is the second
    // result in the send time cases.
    host->millisecondsFromStart = 65536.0 * 3 + 1234.75;
    const std::string call = GetParam().call;
    const std::string expected = GetParam().expected;
    // The marker is cut off before comparing, and the error must match the whole remaining text,
    // not just its start.
    if (expected[0] == '!') {
        EXPECT_EQ(ErrorOf(call), expected.substr(1));
    } else {
        EXPECT_EQ(Eval("join(" + call + ")"), expected);
    }
}

// Two field orders occur: GetTimeStampDateTime puts the weekday last, SystemLocalTime puts it
// before the hour. Worked example for the Sunday case: Monday 1699833600 plus 6 days and 20:30 is
// 1700425800, and taking off 8 hours gives 1700397000. For the send time, 1700000000000 modulo
// 2^32 is 3487918080; adding -1700000000001 leaves -1, which wraps to 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Time, TimeFunctions,
    ::testing::Values(
        TimeCase{"EpochIsAThursdayInAnyZone", -480, "GameUtil.GetTimeStampDateTime(0)", "1970 1 1 0 0 0 4"},
        TimeCase{"SundayIsSevenInTheStampFields", 0, "GameUtil.GetTimeStampDateTime(3 * 86400 + 5)",
                 "1970 1 4 0 0 5 7"},
        TimeCase{"SundayIsZeroInTheLocalFields", 0, "GameUtil.SystemLocalTime(3 * 86400)", "1970 1 4 0 0 0 0"},
        TimeCase{"LocalFieldsAtUtcPlusEight", -480, "GameUtil.SystemLocalTime(0)", "1970 1 1 4 8 0 0"},
        TimeCase{"LocalFieldsOfNow", -60, "GameUtil.SystemLocalTime()", "2023 11 14 2 23 13 20"},
        TimeCase{"ThisWeeksMonday", 0, "GameUtil.GetServerTimeThisWeek(1, 0, 0, false)", "1699833600"},
        TimeCase{"ThisWeeksSundayEveningAsUniversalTime", -480, "GameUtil.GetServerTimeThisWeek(7, 20, 30, true)",
                 "1700397000"},
        TimeCase{"NoTimeErrorBeforeAStamp", 0, "GameUtil.GetServerGMTTime(), GameUtil.GetServerTimeError()",
                 "1700000000 0"},
        TimeCase{"SendTimeKeepsTheLowBitsOfToday", 0, "GameUtil.GetServerSendTime(0)", "3487918080 1234"},
        TimeCase{"SendTimeRoundsDownPastTwoToThe32", 0, "GameUtil.GetServerSendTime(3 * 2 ^ 32 + 7.9)",
                 "3487918087 1234"},
        TimeCase{"SendTimeOfANegativeSumWrapsFromTheTop", 0, "GameUtil.GetServerSendTime(-1700000000001)",
                 "4294967295 1234"},
        TimeCase{"SendTimeOfNaNIsZero", 0, "GameUtil.GetServerSendTime(0 / 0)", "0 1234"},
        TimeCase{"SendTimeOfInfinityIsZero", 0, "GameUtil.GetServerSendTime(1 / 0)", "0 1234"},
        TimeCase{"DeltaToTheServerClock", 0, "GameUtil.GetServerDeltaTime(1700000001500)", "1500"},
        TimeCase{"MillisecondsFromEpoch", 0, "GameUtil.GetMillisecondsFromEpoch()", "1700000000000"},
        TimeCase{"WeekDayMustBeANumber", 0, "GameUtil.GetServerTimeThisWeek('x', 0, 0, false)",
                 "!GetServerTimeThisWeek: param 1 must be number"},
        TimeCase{"WeekMinuteMustBeANumber", 0, "GameUtil.GetServerTimeThisWeek(1, 0, {}, false)",
                 "!GetServerTimeThisWeek: param 3 must be number"},
        TimeCase{"WeekFlagMustBeABoolean", 0, "GameUtil.GetServerTimeThisWeek(1, 0, 0, 1)",
                 "!GetServerTimeThisWeek: param 4 must be boolean"},
        TimeCase{"StampMustBeANumber", 0, "GameUtil.GetTimeStampDateTime('x')",
                 "!GetTimeStampDateTime: param 1 must be number"}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameUtilFixture, TimeErrorFollowsTheServerStampAndTheBiasIsStored) {
    host->timeMgr.OnCmd_ServerTimeStamp(0, 1'700'000'100, 0);
    const int32_t error = host->timeMgr.GetTimeError();
    // With a zero error the comparisons below would hold even if the stamp were ignored.
    ASSERT_NE(error, 0);
    EXPECT_EQ(Eval("GameUtil.GetServerTimeError()"), std::to_string(error));
    // The GMT time is the clock's seconds plus the error, so both script results must move
    // together.
    EXPECT_EQ(Eval("GameUtil.GetServerGMTTime()"), std::to_string(1'700'000'000 + error));
    Run("GameUtil.SetTimeZoneBias(-540)");
    EXPECT_EQ(host->timeMgr.GetTimeZoneBias(), -540);
    // The tick count has no fixed value here, so its type is all that is checked.
    EXPECT_EQ(Eval("type(GameUtil.GetTickCount())"), "number");
}

// The low 16 bits of the milliseconds from start wrap every 65.536 seconds.
TEST_F(GameUtilFixture, SendTimesSecondResultWraps) {
    // 65535.9 shows that the fraction is cut: rounding would give 65536, whose low 16 bits are 0.
    for (const auto& [ms, expected] : std::vector<std::pair<double, const char*>>{
             {0.0, "0"}, {65535.9, "65535"}, {65536.0, "0"}, {65536.0 * 2 + 17, "17"}}) {
        host->millisecondsFromStart = ms;
        EXPECT_EQ(Eval("select(2, GameUtil.GetServerSendTime(0))"), expected) << ms;
    }
}

TEST_F(GameUtilFixture, WithoutTheStartUpInterfaceServerTimeIsAScriptError) {
    // The host is removed after the fixture has set up the VM, so the function still exists and
    // fails when it is called.
    GameUtilHost::Install(nullptr);
    EXPECT_NE(ErrorOf("GameUtil.GetServerGMTTime()").find("start-up services are not installed"), std::string::npos);
}

}  // namespace
}  // namespace ScriptApiTest
