// The time functions: server time from the game instance's time manager (through the start-up
// interface), calendar fields, the clocks.
#include <cmath>

#include "engine/core/Clock.h"
#include "script_api/GameLuaArgs.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "system/DateTime.h"

namespace {

using LuaInterface::LuaDLL;

// The whole part of `value` (rounded down) modulo `modulus`, in 0 .. modulus - 1: the low bits of
// the integer, for any magnitude and without a conversion that could overflow. NaN and the
// infinities give 0.
double LowBits(double value, double modulus) {
    if (!std::isfinite(value)) return 0.0;
    double low = std::fmod(std::floor(value), modulus);
    if (low < 0.0) low += modulus;
    return low;
}

void PushFields(lua_State* L, std::initializer_list<int32_t> fields) {
    for (int32_t field : fields) LuaDLL::lua_pushnumber(L, field);
}

}  // namespace

int GameLuaInterface::GetServerGMTTime(lua_State* L) {
    LuaDLL::lua_pushnumber(L, GameUtilHost::Current().GetServerGMTTime());
    return 1;
}

int GameLuaInterface::GetServerTimeError(lua_State* L) {
    LuaDLL::lua_pushnumber(L, GameUtilHost::Current().GetTimeError());
    return 1;
}

int GameLuaInterface::GetServerTimeThisWeek(lua_State* L) {
    const GameLuaArgs args(L, "GetServerTimeThisWeek: param");
    for (int32_t position = 1; position <= 3; ++position) args.Check(position, GameLuaArgs::Kind::Number, "number");
    args.Check(4, GameLuaArgs::Kind::Boolean, "boolean");
    LuaDLL::lua_pushnumber(
        L, GameUtilHost::Current().GetServerTimeThisWeek(GameLuaArgs::Int(L, 1), GameLuaArgs::Int(L, 2),
                                                         GameLuaArgs::Int(L, 3), GameLuaArgs::Bool(L, 4)));
    return 1;
}

// Year, month, day, hour, minute, second and day of week (1 Monday .. 7 Sunday) of 1970-01-01 00:00
// plus the stamp's seconds, without a time-zone conversion.
int GameLuaInterface::GetTimeStampDateTime(lua_State* L) {
    GameLuaArgs(L, "GetTimeStampDateTime: param").Check(1, GameLuaArgs::Kind::Number, "number");
    static const System::DateTime s_localEpoch(1970, 1, 1, 0, 0, 0, 0, System::DateTimeKind::Local);
    const System::DateTime t = s_localEpoch.AddSeconds(GameLuaArgs::Int(L, 1));
    const int32_t weekday = static_cast<int32_t>(t.DayOfWeek());
    PushFields(L, {t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second(), weekday == 0 ? 7 : weekday});
    return 7;
}

int GameLuaInterface::GetMillisecondsFromEpoch(lua_State* L) {
    LuaDLL::lua_pushnumber(L, GameUtilHost::Current().GetMillisecondsFromEpoch());
    return 1;
}

int GameLuaInterface::GetTickCount(lua_State* L) {
    LuaDLL::lua_pushnumber(L, VornicEngine::ClockService::TickCount());
    return 1;
}

// The send time of a move: delta plus the milliseconds from the epoch, rounded down, as its low 32
// bits (unsigned); and the whole milliseconds from the time manager's start, as their low 16 bits.
int GameLuaInterface::GetServerSendTime(lua_State* L) {
    GameUtilHost& host = GameUtilHost::Current();
    LuaDLL::lua_pushnumber(L, LowBits(GameLuaArgs::Number(L, 1) + host.GetMillisecondsFromEpoch(), 4294967296.0));
    LuaDLL::lua_pushnumber(L, LowBits(host.GetMillisecondsFromStart(), 65536.0));
    return 2;
}

int GameLuaInterface::GetServerDeltaTime(lua_State* L) {
    GameUtilHost& host = GameUtilHost::Current();
    host.SetServerDeltaTime(GameLuaArgs::Number(L, 1) - host.GetMillisecondsFromEpoch());
    LuaDLL::lua_pushnumber(L, host.ServerDeltaTime());
    return 1;
}

int GameLuaInterface::SetTimeZoneBias(lua_State* L) {
    GameUtilHost::Current().SetTimeZoneBias(GameLuaArgs::Int(L, 1));
    return 0;
}

// Year, month, day, day of week (0 Sunday .. 6 Saturday), hour, minute and second in the device's
// time zone: of 1970-01-01 universal time plus the seconds given, or of now.
int GameLuaInterface::SystemLocalTime(lua_State* L) {
    const VornicEngine::Clock& clock = VornicEngine::ClockService::Current();
    System::DateTime utc = System::DateTime::FromUnixMilliseconds(clock.UtcNowMilliseconds());
    if (LuaDLL::lua_isnumber(L, 1)) {
        utc = System::DateTime(1970, 1, 1, 0, 0, 0, 0, System::DateTimeKind::Utc).AddSeconds(GameLuaArgs::Number(L, 1));
    }
    const System::DateTime t = utc.ToLocalTime(clock.TimeZoneBiasMinutes());
    PushFields(L,
               {t.Year(), t.Month(), t.Day(), static_cast<int32_t>(t.DayOfWeek()), t.Hour(), t.Minute(), t.Second()});
    return 7;
}
