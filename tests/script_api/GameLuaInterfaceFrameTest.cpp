// The GameUtil frame's shared pieces from a real VM: the three ways a library function raises an
// argument error as the calling script sees them, and the MD5 hasher of the library's state.
#include <gtest/gtest.h>

#include <cstdio>

#include "../bridge/BridgeFixture.h"
#include "script_api/GameLuaInterface.h"

namespace ScriptApiTest {
namespace {

using namespace BridgeTest;
using VASK::Common::Octets;

class GameUtilFrame : public BridgeFixture {
protected:
    // Installs `f` as the global `name`, as a library function stands in "GameUtil".
    void Install(const char* name, lua_CFunction f) {
        LuaDLL::lua_pushcclosure(L, f, 0);
        LuaDLL::lua_setglobal(L, name);
    }
};

struct RaiseCase {
    const char* name;
    lua_CFunction raise;
    const char* expectedStart;  // the error value the script sees begins with this
    const char* absent;         // and does not hold this (null: no check)
};

class RaiseForms : public GameUtilFrame, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(RaiseForms, TheScriptSeesTheFormsValue) {
    Install("f", GetParam().raise);
    Run("function caller() f(1, 'x') end");
    const std::string error = ErrorOf("caller()");
    EXPECT_EQ(error.rfind(GetParam().expectedStart, 0), 0u) << error;
    if (GetParam().absent != nullptr) {
        EXPECT_EQ(error.find(GetParam().absent), std::string::npos) << error;
    }
    // Raised from the native function, the traceback starts at its caller's line.
    if (std::string(GetParam().expectedStart).find("traceback") != std::string::npos) {
        EXPECT_NE(error.find("in function 'caller'"), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frame, RaiseForms,
    ::testing::Values(RaiseCase{"PlainWithTheParameterName",
                                [](lua_State* L) -> int {
                                    GameLuaInterface::RaisePlain(
                                        L, GameLuaInterface::ParamMessage("AddChargeBehavior", 2, "number", "idSkill"));
                                },
                                "AddChargeBehavior: param 2 must be number(idSkill)", "traceback"},
                      RaiseCase{"PlainWithoutAName",
                                [](lua_State* L) -> int {
                                    GameLuaInterface::RaisePlain(
                                        L, GameLuaInterface::ParamMessage("SetResDelay", 1, "float"));
                                },
                                "SetResDelay: param 1 must be float", "("},
                      // The value is the traceback; the message stays beneath it on the stack, not in the value.
                      RaiseCase{"MessageAndTraceback",
                                [](lua_State* L) -> int {
                                    GameLuaInterface::RaiseWithTraceback(
                                        L, GameLuaInterface::ParamMessage("AddMoveBehavior", 3, "vector3", "vDest"));
                                },
                                "Lua traceback:\nstack traceback:", "AddMoveBehavior"},
                      RaiseCase{"TracebackOnly", [](lua_State* L) -> int { GameLuaInterface::RaiseTracebackOnly(L); },
                                "Lua traceback:\nstack traceback:", nullptr},
                      RaiseCase{"TracebackUnderAHeaderNamingTheFault",
                                [](lua_State* L) -> int {
                                    GameLuaInterface::RaiseTracebackOnly(L, "Timer: no entity component");
                                },
                                "Timer: no entity component\nstack traceback:", "Lua traceback:"}),
    [](const auto& info) { return info.param.name; });

// Upper-case hexadecimal of a digest.
std::string Hex(const Octets& digest) {
    std::string out;
    char cell[3];
    for (uint8_t b : digest.bytes()) {
        std::snprintf(cell, sizeof cell, "%02X", b);
        out += cell;
    }
    return out;
}

std::string Digest(const std::string& text) {
    Octets input(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    Octets digest;
    GameLuaInterface::Md5().Update(input);
    GameLuaInterface::Md5().Final(digest);
    return Hex(digest);
}

TEST(GameUtilMd5, MadeOnFirstUseAndKeptForTheRun) {
    GameLuaInterface::m_md5 = nullptr;
    VASK::Common::Security::MD5Hash& first = GameLuaInterface::Md5();
    ASSERT_NE(GameLuaInterface::m_md5, nullptr);
    EXPECT_EQ(&GameLuaInterface::Md5(), &first);
}

TEST(GameUtilMd5, TheKeptHasherGivesEachDigestAfreshInOrder) {
    // RFC 1321's test suite, one after another through the one hasher: no digest carries bytes of the
    // one before it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},    {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"}, {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"}, {std::string("a\0b", 3), "70350F6027BCE3713F6B76473084309B"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Digest(text), expected) << text.size() << " bytes";
}

}  // namespace
}  // namespace ScriptApiTest
