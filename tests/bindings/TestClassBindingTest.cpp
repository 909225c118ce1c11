// The sample-class bindings from a real VM: the globals and package entries, absent texts failing
// their getters, static and instance texts, the fixed-text methods, the array, list and table
// arguments, the script callback, and the self checks.
#include <gtest/gtest.h>

#include <optional>

#include "BindingFixture.h"
#include "bridge/reflection/TestClass.h"
#include "engine/core/Application.h"
#include "support/LogCapture.h"

namespace BindingTest {
namespace {

using TestNamespace::TestClass;

// The static texts live in the C++ classes, so the fixture clears them on both sides of a test.
// The log capture exists only between SetUp and TearDown.
class TestClassBindings : public BindingFixture {
protected:
    void SetUp() override {
        // Without this reset a text set by an earlier case, such as StaticTextThroughTheGlobal,
        // would still be there and the AbsentStaticText case would get a value instead of its
        // error.
        TestClass::StaticText.reset();
        TestClass::TestNestedClass::StaticText.reset();
        BindingFixture::SetUp();
        // Starting the capture after the base's SetUp keeps warnings from the VM's start out of
        // Warnings(), whose result is compared as a whole list.
        m_log.emplace();
    }
    void TearDown() override {
        // Ends the capture before the base takes its own state down, the reverse of the order in
        // SetUp.
        m_log.reset();
        TestClass::StaticText.reset();
        TestClass::TestNestedClass::StaticText.reset();
        BindingFixture::TearDown();
    }

    // Valid only while the capture runs, because an empty m_log must not be dereferenced.
    std::vector<std::string> Warnings() const { return m_log->Texts(VornicEngine::LogType::Warning); }

private:
    std::optional<EngineLogCapture> m_log;
};

struct ScriptCase {
    // Becomes the last part of the gtest name, so it must be unique in its list and hold only
    // letters, digits or underscores.
    const char* name;
    const char* setup;       // a chunk run first
    const char* expression;  // evaluated through tostring
    // Compared as text, so a missing value is written "nil" and a boolean "true" or "false".
    const char* expected;
};

class TestClassScripts : public TestClassBindings, public ::testing::WithParamInterface<ScriptCase> {};

// Setup and expression are separate chunks, so a setup has to leave its values in globals such as
// o, t and r; a local would be gone when the expression runs.
TEST_P(TestClassScripts, Answer) {
    Run(GetParam().setup);
    EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText();
}

// Some answers need tracing. In the integer array case 2.9 is cut to 2, not rounded, and rawequal
// is false because the result is a new table, which gives "4,2,6 false". StaticGetText without an
// argument still ends in the space that stands before the missing text. AppendText returns its
// fixed prefix with 'y', while Text stays 'kept'.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestClassScripts,
    ::testing::Values(
        ScriptCase{"StaticGetText", "", "TestClass.StaticGetText('abc')", "TestClass.StaticGetText abc"},
        ScriptCase{"StaticGetTextWithoutInput", "", "TestClass.StaticGetText()", "TestClass.StaticGetText "},
        ScriptCase{"AppendTextLeavesText", "o = TestClass.TestClass(); o.Text = 'kept'",
                   "o:AppendText('y') .. '|' .. o.Text", "TestClass.GetText y|kept"},
        ScriptCase{"TextAfterSet", "o = TestClass.TestClass(); TestClass.set_Text(o, 'hi')", "TestClass.get_Text(o)",
                   "hi"},
        ScriptCase{"StaticTextThroughTheGlobal", "TestClass.StaticText = 's'", "TestClass.StaticText", "s"},
        ScriptCase{"IntArrayIsANewTableOfTheIntegers", "t = {4, 2.9, 6}; r = TestClass.TestIntArray(t, 'x')",
                   "table.concat(r, ',') .. ' ' .. tostring(rawequal(r, t))", "4,2,6 false"},
        ScriptCase{"IntArrayOfNil", "", "#TestClass.TestIntArray(nil, 'x')", "0"},
        ScriptCase{"HashtableCopiesTheEntries", "r = TestClass.TestHashtable({a = 1, b = 'two'}, 'x')",
                   "tostring(r.a) .. r.b", "1two"},
        ScriptCase{"EmptyHashtable", "r = TestClass.TestHashtable({}, 'x')", "next(r)", "nil"},
        ScriptCase{"NestedThroughItsGlobal", "", "TestNestedClass.StaticGetText('x')",
                   "TestClass.TestNestedClass.StaticGetText x"},
        ScriptCase{"NestedThroughThePackage", "",
                   "package.loaded['TestNamespace.TestClass.TestNestedClass'] == TestNestedClass and "
                   "package.loaded['TestNamespace.TestClass'] == TestClass",
                   "true"},
        ScriptCase{"NestedObject", "n = TestNestedClass.TestNestedClass(); n.Text = 'v'",
                   "n:AppendText('y') .. '|' .. n.Text", "TestClass.TestNestedClass.GetText y|v"},
        ScriptCase{"NestedStaticText", "TestNestedClass.StaticText = 'n'", "TestNestedClass.StaticText", "n"},
        ScriptCase{"ClassNames", "",
                   "getmetatable(TestClass.TestClass()).name .. ' ' .. "
                   "getmetatable(TestNestedClass.TestNestedClass()).name",
                   "TestClass TestNestedClass"},
        ScriptCase{"ObjectsReachTheRootFunctions", "o = TestClass.TestClass()", "o:GetType().FullName",
                   "TestNamespace.TestClass"}),
    [](const auto& info) { return std::string(info.param.name); });

// Failures reach the scripts as the two-result error, which the function's stub raises.
struct FailureCase {
    const char* name;
    const char* setup;
    const char* call;
    // Only a prefix is needed, so a case may leave out the "Parameter name" line, as most here do.
    const char* message;  // the start of the error: position, bound function, its failure
};

class TestClassFailures : public TestClassBindings, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TestClassFailures, RaiseTheMembersFailure) {
    Run(GetParam().setup);
    // rfind from position 0 can match only at the very start, so 0 means the error begins with the
    // message. The call is run again for the printed text only if the check fails.
    EXPECT_EQ(ErrorOf(GetParam().call).rfind(GetParam().message, 0), 0u) << ErrorOf(GetParam().call);
}

// An unset text is an error and not an empty string. TestArrayList fails even for a filled table,
// and TestHashtable refuses nil, whereas TestIntArray takes nil as an empty array.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestClassFailures,
    ::testing::Values(FailureCase{"AbsentText", "o = TestClass.TestClass()", "return o.Text",
                                  "test:1: TestClass.get_Text: Value cannot be null.\nParameter name: str"},
                      FailureCase{"TextsAreOwnedByEachObject",
                                  "a = TestClass.TestClass(); b = TestClass.TestClass(); a.Text = 'a'", "return b.Text",
                                  "test:1: TestClass.get_Text: Value cannot be null."},
                      FailureCase{"AbsentStaticText", "", "return TestClass.StaticText",
                                  "test:1: TestClass.get_StaticText: Value cannot be null."},
                      FailureCase{"NestedStaticTextIsItsOwn", "TestClass.StaticText = 's'",
                                  "return TestNestedClass.StaticText",
                                  "test:1: TestNestedClass.get_StaticText: Value cannot be null."},
                      FailureCase{"ArrayListIsNeverRead", "", "TestClass.TestArrayList({1, 2}, 'x')",
                                  "test:1: TestClass.TestArrayList: Value cannot be null."},
                      FailureCase{"HashtableOfNil", "", "TestClass.TestHashtable(nil, 'x')",
                                  "test:1: TestClass.TestHashtable: Value cannot be null."}),
    [](const auto& info) { return std::string(info.param.name); });

// Functions in TestClass_ carry a trailing underscore and return a marker and a message on
// failure. The functions in TestClass raise that message with position and function name added.
TEST_F(TestClassBindings, TheRawWrapperGivesTheTwoResultError) {
    Run("o = TestClass.TestClass()");
    // select(1, ...) passes on all results, and the comparison keeps just the first, the error
    // marker.
    EXPECT_EQ(Eval("select(1, TestClass_.get_Text_(o)) == _wluaerror_t_"), "true");
    EXPECT_EQ(Eval("select(2, TestClass_.get_Text_(o))"), "Value cannot be null.\nParameter name: str");
    Run("o.Text = 'hi'");
    // Success gives one result and no marker: the count 1 joined to the text 'hi' reads "1hi".
    EXPECT_EQ(Eval("select('#', TestClass_.get_Text_(o)) .. TestClass_.get_Text_(o)"), "1hi");
}

TEST_F(TestClassBindings, ArrayAndTableCountsAreLogged) {
    Run("TestClass.TestIntArray({1, 2, 3}, 'x')");
    Run("TestClass.TestHashtable({}, 'x')");
    // String and integer keys both count, so k and [2] make 2.
    Run("TestClass.TestHashtable({k = 1, [2] = 'v'}, 'x')");
    Run("pcall(TestClass.TestArrayList, {1}, 'x')");  // fails before it counts
    // The whole list is compared, so a warning from TestArrayList would fail the test as a fourth
    // entry.
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"in TestClass.TestIntArray, count = 3", "in TestClass.TestHashtable, count = 0",
                                        "in TestClass.TestHashtable, count = 2"}));
}

TEST_F(TestClassBindings, FuncRefRunsOnceAtOnceAndSwallowsItsError) {
    // seen is copied in the same chunk right after the call, so 1 proves that the callback ran
    // before TestFuncRef returned and not on some later update.
    Run("calls = 0; TestClass.TestFuncRef(function() calls = calls + 1 end); seen = calls");
    EXPECT_EQ(Eval("seen"), "1");
    EXPECT_EQ(LogText().find("not disposed"), std::string::npos) << "the reference is released: " << LogText();
    // A full collection must not bring about a second call, so calls stays at 1.
    Run("collectgarbage()");
    EXPECT_EQ(Eval("calls"), "1");
    // Without a function no reference is made, and the member fails on the missing one.
    EXPECT_EQ(Eval("select(1, TestClass_.TestFuncRef_(nil)) == _wluaerror_t_"), "true");
    // A number is treated like nil here: the failure is the member's null error, not an argument
    // type error.
    EXPECT_EQ(ErrorOf("TestClass.TestFuncRef(42)").rfind("test:1: TestClass.TestFuncRef: Value cannot be null.", 0),
              0u);
    // Emptied so that the search for "inside" can find only what the next call logs.
    log.clear();
    // The callback's error does not reach the caller: the call returns normally with no results,
    // so the count is 0.
    EXPECT_EQ(Eval("select('#', TestClass.TestFuncRef(function() error('inside') end))"), "0");
    EXPECT_NE(LogText().find("inside"), std::string::npos) << "logged by the bridge: " << LogText();
}

TEST_F(TestClassBindings, InstanceFunctionsNeedTheirOwnKindOfObject) {
    Run("n = TestNestedClass.TestNestedClass(); o = TestClass.TestClass()");
    // Covers nil, a number, and an object of the other class in both directions; the nested class
    // is not accepted as its outer class or the other way round.
    for (const char* call : {"TestClass.AppendText(nil, 'x')", "TestClass.AppendText(n, 'x')", "TestClass.get_Text(n)",
                             "TestNestedClass.AppendText(o, 'x')", "TestNestedClass.set_Text(5, 'x')"}) {
        // This error starts directly with its own text, without the "test:1:" position that the
        // member failures carry.
        EXPECT_EQ(ErrorOf(call).rfind("nullobj call", 0), 0u) << call;
    }
}

}  // namespace
}  // namespace BindingTest
