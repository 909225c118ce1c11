// The performance agent's binding from a real VM: the option fields as class-wide variables, the
// context set up once, ignored empty ids and keys, and the arrays handed over in index order.
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "android/LarkspinAgent.h"

namespace BindingTest {
namespace {

// Runs one Lua chunk per case against the agent and compares a single string with the expected
// text. A chunk either leaves a value in __r or leaves it nil; a nil result makes the test compare
// the recorded list LarkspinAgent::calls instead. The agent's state is static and outlives a case,
// so the fixture resets it on both sides of the run.
struct AgentCase {
    const char* name;
    const char* chunk;
    const char* expected;  // the agent's calls joined by ';', or the result of __r when set
};

class AgentBinding : public BindingFixture, public ::testing::WithParamInterface<AgentCase> {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        LarkspinAgent::ResetForTests();
    }
    void TearDown() override {
        LarkspinAgent::ResetForTests();
        BindingFixture::TearDown();
    }
    static std::string Calls() {
        std::string all;
        // The separator goes in front of each entry but the first, so two calls give "PutArray
        // a;PutArray b" and no calls give an empty text.
        for (const std::string& c : LarkspinAgent::calls) all += (all.empty() ? "" : ";") + c;
        return all;
    }
};

TEST_P(AgentBinding, Answer) {
    const AgentCase& c = GetParam();
    // __r is cleared first, since its value decides what is compared; the trailing blank keeps nil
    // apart from the chunk's first word.
    Run("__r = nil " + std::string(c.chunk));
    const std::string r = Eval("__r");
    EXPECT_EQ(r == "nil" ? Calls() : r, c.expected);
}

// In FieldSetWithColon the colon passes the class table as the first argument, so the 3 arrives
// second and the field reads 0. In ContextOnce the two results 0 and -1 are joined without a
// separator, which gives "0-1".
INSTANTIATE_TEST_SUITE_P(
    Calls, AgentBinding,
    ::testing::Values(
        AgentCase{"FieldStart", "__r = LarkspinAgent.get_GPU_OPT() .. LarkspinAgent.get_HIGH_QUALITY()", "18"},
        AgentCase{"FieldSet", "LarkspinAgent.set_GPU_OPT(3) __r = LarkspinAgent.get_GPU_OPT()", "3"},
        AgentCase{"FieldSetWithColon", "LarkspinAgent:set_GPU_OPT(3) __r = LarkspinAgent.get_GPU_OPT()", "0"},
        AgentCase{"ContextOnce", "__r = LarkspinAgent.InitContext() .. LarkspinAgent.InitContext()", "0-1"},
        AgentCase{"EmptyIdsIgnored",
                  "LarkspinAgent.SetUserId('') LarkspinAgent.SetAppId(nil) LarkspinAgent.SetUserId(7)", "SetUserId 7"},
        AgentCase{"IntegerArray", "LarkspinAgent.PutArray_2('k', {1, '2', 'x'})", "PutArrayI k 1 2 0"},
        AgentCase{"TextArrayEmptyAndNil", "LarkspinAgent.PutArray('a', {}) LarkspinAgent.PutArray('b', nil)",
                  "PutArray a;PutArray b"},
        AgentCase{"TextArrayNullEntry", "LarkspinAgent.PutArray('a', {1, {}, 'z'})", "PutArray a 1 <null> z"},
        AgentCase{"DoubleKeptWide", "LarkspinAgent.PutKVD('d', 0.1) LarkspinAgent.PutArray_3('e', {0.1, 0/0})",
                  "PutKVD d 0.1;PutArrayD e 0.1 NaN"},
        AgentCase{"KeyValues",
                  "LarkspinAgent.PutKVI('', 1) LarkspinAgent.PutKVS('s', '') LarkspinAgent.PutKVS('s', 'v') "
                  "LarkspinAgent.PutKVI('i', '12')",
                  "PutKVS s v;PutKVI i 12"},
        AgentCase{"Levels",
                  "LarkspinAgent.MarkLoadlevel('map1', LarkspinAgent.get_LOW_QUALITY()) "
                  "LarkspinAgent.MarkLoadlevelCompleted() LarkspinAgent.MarkLevelFin() "
                  "LarkspinAgent.DisableOpts(LarkspinAgent.get_FPS_OPT() + LarkspinAgent.get_NET_OPT()) "
                  "LarkspinAgent.UpdateNetLatency(35, 2130706433) LarkspinAgent.EnableDebugMode()",
                  "MarkLoadlevel map1 2;MarkLoadlevelCompleted;MarkLevelFin;DisableOpts 260;UpdateNetLatency 35 "
                  "2130706433;EnableDebugMode"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BindingTest
