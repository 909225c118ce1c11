/*
 * Checks time arithmetic against a clock set by hand: the zone bias, the offset to server time,
 * the boundaries of the server week, and cooldowns. ClockService::Scope puts the manual clock in
 * place of the device's, so it has to stand before the manager, whose construction already reads
 * the bias. The clock is set in milliseconds, while the results are whole seconds. Where no server
 * stamp has been given, server time equals device time, and the week tests rely on this to choose
 * their "now".
 */
#include <gtest/gtest.h>

#include "support/TestNames.h"

#include "app/timers/ECTimeManager.h"
#include "engine/core/Clock.h"

using VornicEngine::ClockService;
using VornicEngine::ManualClock;

namespace {

// 2024-01-01 00:00:00 UTC was a Monday.
constexpr int64_t kMonday2024 = 1'704'067'200;

// A bias is the number of minutes to add to local time to get universal time, so zones east of
// Greenwich are negative: UTC+8 is -480.
class TimeZoneBias : public ::testing::TestWithParam<int32_t> {};

TEST_P(TimeZoneBias, ConstructionTakesTheDeviceBias) {
    ManualClock clock(kMonday2024 * 1000, GetParam());
    ClockService::Scope scope(clock);
    ECTimeManager manager;
    EXPECT_EQ(manager.GetTimeZoneBias(), GetParam());
    manager.SetTimeZoneBias(60);
    EXPECT_EQ(manager.GetTimeZoneBias(), 60);
}

// UTC+8, UTC-5, UTC+5:30.
INSTANTIATE_TEST_SUITE_P(Devices, TimeZoneBias, ::testing::Values(-480, 300, -330));

struct ServerTimeCase {
    double deviceSeconds;
    double receivedSecondsAgo;
    int32_t expectedError;
    int32_t expectedServerTime;
};

class ServerTime : public ::testing::TestWithParam<ServerTimeCase> {};

TEST_P(ServerTime, OffsetCountsTheTimeSinceReceiptPlusAHalf) {
    const ServerTimeCase& c = GetParam();
    ManualClock clock(static_cast<int64_t>(c.deviceSeconds * 1000.0));
    ClockService::Scope scope(clock);
    ECTimeManager manager;
    // The receive stamp is a device time in milliseconds, placed the given number of seconds
    // before the clock's present.
    const double received = c.deviceSeconds * 1000.0 - c.receivedSecondsAgo * 1000.0;
    manager.OnCmd_ServerTimeStamp(received, 1'000'000, 0);
    EXPECT_EQ(manager.GetTimeError(), c.expectedError);
    EXPECT_EQ(manager.GetServerGMTTime(), c.expectedServerTime);
    // This value leaves out the extra half second: 1'000'000 plus 1.6 is cut to 1'000'001.
    EXPECT_EQ(manager.GetSeverTimeStampDelta(), 1'000'001);
}

// With the half second added, the exact offsets would be 100.4 and 99.8, but they are held as
// whole seconds, 101 and 100. Added to the whole device second, both give the same server time:
// 999'901 + 101 and 999'902 + 100.
INSTANTIATE_TEST_SUITE_P(Stamps, ServerTime,
                         ::testing::Values(ServerTimeCase{999'901.7, 1.6, 101, 1'000'002},
                                           ServerTimeCase{999'902.3, 1.6, 100, 1'000'002}));

TEST(ServerTimeStamp, ZeroesBeforeTheFirstStampAndWithoutReceiveStamp) {
    ManualClock clock(kMonday2024 * 1000);
    ClockService::Scope scope(clock);
    ECTimeManager manager;
    EXPECT_EQ(manager.GetSeverTimeStampDelta(), 0);
    EXPECT_EQ(manager.GetServerGMTTime(), kMonday2024);
    manager.SetServerTime(static_cast<int32_t>(kMonday2024 + 30), 0.0);
    // Without a receive stamp half a second is assumed, and the truncation toward zero of a
    // negative fraction rounds the offset up by one.
    EXPECT_EQ(manager.GetTimeError(), 31);
    clock.AdvanceSeconds(2.5);
    // The stamp plus the 2.5 seconds since is 32.5 past the Monday, cut to 32.
    EXPECT_EQ(manager.GetSeverTimeStampDelta(), kMonday2024 + 32);
}

// Days run from 1 for Monday to 7 for Sunday, and the bias is in minutes.
struct WeekCase {
    const char* name;
    int64_t serverNow;  // universal seconds
    int32_t day, hour, minute;
    bool toUniversal;
    int32_t bias;
    int64_t expected;
};

class ServerWeek : public ::testing::TestWithParam<WeekCase> {};

TEST_P(ServerWeek, BoundaryOfTheCurrentServerWeek) {
    const WeekCase& c = GetParam();
    ManualClock clock(c.serverNow * 1000, c.bias);
    ClockService::Scope scope(clock);
    ECTimeManager manager;
    EXPECT_EQ(manager.GetServerTimeThisWeek(c.day, c.hour, c.minute, c.toUniversal), c.expected) << c.name;
}

// The week is the one that holds the universal "now", and the result may lie ahead of it. In the
// west case local time is still Sunday 20:00, yet the Monday taken is the universal one, and its
// local midnight is 00:00 + 300 minutes = 05:00 universal. In the last case, 1970 began on a
// Thursday, so three days earlier is a Monday.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerWeek,
    ::testing::Values(
        // Sunday 23:59 goes back to the Monday six days earlier.
        WeekCase{"sunday night", kMonday2024 + 6 * 86400 + 23 * 3600 + 59 * 60, 1, 0, 0, false, 0, kMonday2024},
        WeekCase{"monday just after midnight", kMonday2024 + 30, 1, 0, 0, false, 0, kMonday2024},
        WeekCase{"wednesday 20:30", kMonday2024 + 2 * 86400 + 5, 3, 20, 30, false, 0,
                 kMonday2024 + 2 * 86400 + 20 * 3600 + 30 * 60},
        WeekCase{"saturday asks sunday", kMonday2024 + 5 * 86400, 7, 12, 0, false, 0,
                 kMonday2024 + 6 * 86400 + 12 * 3600},
        // Monday 08:00 local at UTC+8 is Monday 00:00 universal.
        WeekCase{"local to universal east", kMonday2024 + 3600, 1, 8, 0, true, -480, kMonday2024},
        WeekCase{"local to universal west", kMonday2024 + 3600, 1, 0, 0, true, 300, kMonday2024 + 5 * 3600},
        WeekCase{"before 1970 stays on mondays", -3 * 86400 + 10, 1, 0, 0, false, 0, -3 * 86400}),
    CaseName());

// The week's start lies before the end of daylight saving time, "now" after it: the conversion
// takes the bias of the week's start (UTC+2), not today's (UTC+1).
TEST(ServerWeekAcrossAZoneChange, ConvertsWithTheBiasOfThatDate) {
    constexpr int64_t kMonday = 1729468800;               // 2024-10-21 00:00 universal
    constexpr int64_t kSundayNoon = 1730030400;           // 2024-10-27 12:00 universal
    constexpr int64_t kSummerTimeEndsLocal = 1729998000;  // 2024-10-27 03:00 local wall clock
    ManualClock clock(kSundayNoon * 1000, -60);
    // The -120 bias holds for the 200 days up to the change, which covers the week's Monday;
    // outside that span the clock's own -60 applies.
    clock.SetDaylightSaving(kSummerTimeEndsLocal - 200 * 86400, kSummerTimeEndsLocal, -120);
    ClockService::Scope scope(clock);
    ECTimeManager manager;
    // Monday 00:00 at UTC+2 is Sunday 22:00 universal; today's bias would give 23:00.
    EXPECT_EQ(manager.GetServerTimeThisWeek(1, 0, 0, true), kMonday - 2 * 3600);
    // Sunday 12:00 local lies after the change: today's bias.
    EXPECT_EQ(manager.GetServerTimeThisWeek(7, 12, 0, true), kSundayNoon - 3600);
}

TEST(CoolDown, StoredClampedAndCountedDownToZero) {
    ECTimeManager manager;
    EXPECT_EQ(manager.GetCoolDownData(5), nullptr);
    // The current time is clamped to between 0 and the maximum: 12 becomes 10 here, and -3 becomes
    // 0 below.
    manager.SetCoolDownData(5, 12.0f, 10.0f);
    manager.SetCoolDownData(6, 0.2f, 1.0f);
    manager.SetCoolDownData(7, -3.0f, 4.0f);
    const Ref<CoolDownItem> five = manager.GetCoolDownData(5);
    ASSERT_NE(five, nullptr);
    EXPECT_FLOAT_EQ(five->CurTime, 10.0f);
    EXPECT_FLOAT_EQ(five->MaxTime, 10.0f);
    EXPECT_FLOAT_EQ(manager.GetCoolDownData(7)->CurTime, 0.0f);
    EXPECT_TRUE(manager.Tick(0.5f));
    EXPECT_FLOAT_EQ(five->CurTime, 9.5f);
    // 0.2 less 0.5 stops at 0 instead of going negative.
    EXPECT_FLOAT_EQ(manager.GetCoolDownData(6)->CurTime, 0.0f);
    manager.Tick(0.5f);
    EXPECT_FLOAT_EQ(manager.GetCoolDownData(6)->CurTime, 0.0f);
    manager.SetCoolDownData(5, 3.0f, 8.0f);
    // Code that holds the record sees the new values, because they are written into it and no new
    // record takes its place.
    EXPECT_EQ(manager.GetCoolDownData(5), five) << "an index keeps its record";
    EXPECT_FLOAT_EQ(five->CurTime, 3.0f);
}

TEST(ChallengeTime, KeepsTheOffsetToTheDeviceClock) {
    ManualClock clock(kMonday2024 * 1000);
    ClockService::Scope scope(clock);
    // The stored difference is -100, so ten seconds later the result is -90 from the start.
    ECTimeManager::SetChallengeServerTime(kMonday2024 - 100);
    clock.AdvanceSeconds(10);
    EXPECT_EQ(ECTimeManager::GetChallengeServerTime(), kMonday2024 - 90);
}

}  // namespace
