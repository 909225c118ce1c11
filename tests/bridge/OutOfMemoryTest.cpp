#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "bridge/LuaErrorTransport.h"
#include "support/MemoryFull.h"

GC_MEMORY_FULL_OPERATORS

namespace BridgeTest {
namespace {

// With memory full, the error and log paths fall back to their preallocated texts: nothing they do
// while handling the failure may throw std::bad_alloc out of the VM's frames or the host's.
class OutOfMemoryTest : public BridgeFixture {
protected:
    void TearDown() override {
        LuaState::FailAllocations(false);
        BridgeFixture::TearDown();
    }

    // Runs the global function `name` with the host's memory full (and the VM's, when `vmToo`).
    // Returns whether the call succeeded and whether anything was thrown out of it.
    struct Outcome {
        bool called = false;
        bool threw = false;
    };
    Outcome CallWithMemoryFull(const char* name, bool vmToo) {
        Outcome outcome;
        LuaDLL::lua_getglobal(L, name);
        try {
            LuaState::FailAllocations(vmToo);
            MemoryFull full;
            outcome.called = state->PCall(0, 0);
        } catch (...) {
            outcome.threw = true;
        }
        LuaState::FailAllocations(false);
        LuaDLL::lua_settop(L, 0);
        return outcome;
    }
};

TEST_F(OutOfMemoryTest, PrintWithMemoryFullFailsWithTheVmsMemoryError) {
    // The globals exist before memory runs out, so storing the results needs no new memory.
    Run("ok, err = 0, 0 function full() ok, err = pcall(print, 'x') end");
    for (const bool vmToo : {false, true}) {
        const Outcome outcome = CallWithMemoryFull("full", vmToo);
        EXPECT_FALSE(outcome.threw) << vmToo;
        EXPECT_TRUE(outcome.called) << vmToo;
        EXPECT_EQ(Eval("ok"), "false") << vmToo;
        EXPECT_EQ(Eval("err"), "not enough memory") << vmToo;
    }
}

TEST_F(OutOfMemoryTest, ScriptErrorWithMemoryFullIsReportedNotThrown) {
    Run("function fails() error('boom') end");
    testing::internal::CaptureStderr();
    const Outcome outcome = CallWithMemoryFull("fails", false);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(outcome.threw);
    EXPECT_FALSE(outcome.called);
    EXPECT_NE(stderrText.find("out of memory"), std::string::npos) << stderrText;
    // Memory is back: the next error is logged in full again.
    Run("function failsAgain() error('boom again') end");
    LuaDLL::lua_getglobal(L, "failsAgain");
    EXPECT_FALSE(state->PCall(0, 0));
    LuaDLL::lua_settop(L, 0);
    EXPECT_NE(LogText().find("boom again"), std::string::npos) << LogText();
}

// A host function that runs out of memory: the VM sees its own memory error, not a host exception's text.
int RunsOutOfMemory(lua_State*) {
    MemoryFull full;
    throw std::runtime_error("a failure whose text cannot be made");
}

TEST_F(OutOfMemoryTest, HostAllocationFailureBecomesTheMemoryError) {
    LuaDLL::lua_register(L, "throwsFull", &LuaErrorTransport::Guarded<&RunsOutOfMemory>);
    EXPECT_EQ(ErrorOf("throwsFull()"), "not enough memory");
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
}

}  // namespace
}  // namespace BridgeTest
