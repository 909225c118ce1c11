// csstripParam, native and script forms, given what a script may hand it: many values, values of
// every kind first (texts like the sentinel's name, NaN, infinities, signed zeros, functions,
// threads, userdata with an __eq), and a sentinel a script replaced by a value of another kind.
// Each case runs with both forms and must answer the same; the expected text is the script form's.
#include <gtest/gtest.h>

#include <string>

#include "BridgeFixture.h"

namespace BridgeTest {
namespace {

struct HostileStripCase {
    const char* name;
    const char* chunk;  // sets `result`; puts back any sentinel it replaced
    const char* expected;
};

class StripParamHostile : public BridgeFixture, public ::testing::WithParamInterface<HostileStripCase> {};

TEST_P(StripParamHostile, BothFormsAnswerAlike) {
    const std::string clear = "rawset(_wluaerror_t_, 'func', nil) rawset(_wluaerror_t_, 'where', nil) ";
    // `try(...)` reads as "ok <count of values passed on>" or "failed <message>", a position in the
    // helpers' file read as "helpers: ".
    const std::string helpers =
        "local function answer(ok, ...) if ok then return 'ok ' .. select('#', ...) end"
        " return 'failed ' .. (tostring((...)):gsub('^.*CSBridge%.lua:%d+: ', 'helpers: ')) end"
        " local function try(...) return answer(pcall(csstripParam, ...)) end ";
    ASSERT_EQ(Eval("debug.getinfo(csstripParam, 'S').what"), "C");
    Run(clear + helpers + GetParam().chunk);
    EXPECT_EQ(Eval("result"), GetParam().expected) << "native";
    EXPECT_EQ(Eval("tostring(_wluaerror_t_)"), "_wluaerror_t_");
    Run("cs_nativestrip = nil");
    ASSERT_TRUE(state->DoFile(GC_SOURCE_DIR "/demo/scripts/CSBridge.lua"));
    ASSERT_EQ(Eval("debug.getinfo(csstripParam, 'S').what"), "Lua");
    Run(clear + helpers + GetParam().chunk);
    EXPECT_EQ(Eval("result"), GetParam().expected) << "script";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, StripParamHostile,
    ::testing::Values(
        HostileStripCase{"ManyValues", "local t = {} for i = 1, 7000 do t[i] = i end result = try(unpack(t))",
                         "ok 7000"},
        HostileStripCase{"ManyValuesAfterTheSentinel",
                         "local t = {_wluaerror_t_, 'many'} for i = 3, 7000 do t[i] = i end result = try(unpack(t))",
                         "failed many"},
        HostileStripCase{"TextNamedLikeTheSentinel", "result = try('_wluaerror_t_', 'm')", "ok 2"},
        HostileStripCase{"NumbersOfEveryKind",
                         "result = try(0/0, 'm') .. ',' .. try(1/0, 'm') .. ',' .. try(-0, 'm') .. ',' .. try(-1e308, 'm')",
                         "ok 2,ok 2,ok 2,ok 2"},
        HostileStripCase{"FunctionsThreadsAndObjects",
                         "local u = newproxy(true) getmetatable(u).__eq = function() return true end"
                         " result = try(print, 'm') .. ',' .. try(coroutine.create(function() end), 'm') .. ',' .. try(u, 'm')"
                         " .. ',' .. try(getmetatable(_wluaerror_t_), 'm')",
                         "ok 2,ok 2,ok 2,ok 2"},
        HostileStripCase{"SentinelAText",
                         "local old = _wluaerror_t_ _wluaerror_t_ = 'bad'"
                         " local a, b = try('bad', 'm'), try('badx', 'm') _wluaerror_t_ = old result = a .. ',' .. b",
                         "failed helpers: bad argument #1 to 'rawget' (table expected, got string),ok 2"},
        HostileStripCase{"SentinelNaN",
                         "local old = _wluaerror_t_ _wluaerror_t_ = 0/0"
                         " local a = try(0/0, 'm') _wluaerror_t_ = old result = a",
                         "ok 2"},
        HostileStripCase{"SentinelAZeroMeetsTheOtherZero",
                         "local old = _wluaerror_t_ _wluaerror_t_ = 0"
                         " local a, b = try(-0, 'm'), try(1, 'm') _wluaerror_t_ = old result = a .. ',' .. b",
                         "failed helpers: bad argument #1 to 'rawget' (table expected, got number),ok 2"},
        HostileStripCase{"SentinelInfinite",
                         "local old = _wluaerror_t_ _wluaerror_t_ = 1/0"
                         " local a, b = try(1/0), try(-1/0) _wluaerror_t_ = old result = a .. ',' .. b",
                         "failed helpers: bad argument #1 to 'rawget' (table expected, got number),ok 1"},
        HostileStripCase{"SentinelFalse",
                         "local old = _wluaerror_t_ _wluaerror_t_ = false"
                         " local a, b, c = try(false, 'm'), try(nil, 'm'), try() _wluaerror_t_ = old"
                         " result = a .. ',' .. b .. ',' .. c",
                         "failed helpers: bad argument #1 to 'rawget' (table expected, got boolean),ok 2,ok 0"},
        HostileStripCase{"SentinelAFunction",
                         "local old = _wluaerror_t_ _wluaerror_t_ = print"
                         " local a, b = try(print, 'm'), try(tostring, 'm') _wluaerror_t_ = old result = a .. ',' .. b",
                         "failed helpers: bad argument #1 to 'rawget' (table expected, got function),ok 2"},
        HostileStripCase{"SentinelAnObjectWithAnEq",
                         "local old = _wluaerror_t_ local mt = {__eq = function() return true end}"
                         " _wluaerror_t_ = setmetatable({}, mt) local other = setmetatable({}, mt)"
                         " local a, b = try(other, 'm'), try({}, 'm') _wluaerror_t_ = old result = a .. ',' .. b",
                         "failed m,ok 2"}),
    [](const auto& info) { return info.param.name; });

// clang-format on
}  // namespace
}  // namespace BridgeTest
