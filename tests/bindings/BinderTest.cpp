#include <gtest/gtest.h>

#include "BindingFixture.h"
#include "engine/core/TrackedReference.h"

namespace BindingTest {
namespace {

class BinderTest : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        probe = MakeRef<Probe>();
        SetGlobal("probe", probe.Get());
    }
    // Makes `read` once, runs `setup`, makes `read` twice more under pcall and answers "ok value | ok
    // value" of the two, with a derived object `child` and a boxed `counter` at hand.
    std::string ReadAgainAfter(const std::string& setup, const std::string& read) {
        auto child = MakeRef<ProbeChild>();
        SetGlobal("child", child.Get());
        SetGlobal("counter", System::Box(Counter{3}).Get());
        Run("local function read() return " + read + " end pcall(read) " + setup +
            " local ok1, a = pcall(read) local ok2, b = pcall(read)"
            " result = tostring(ok1) .. ' ' .. tostring(a) .. ' | ' .. tostring(ok2) .. ' ' .. tostring(b)");
        return Eval("result");
    }
    // Makes `write` (a statement writing `v`) once, runs `setup`, makes it twice more under pcall with
    // other values and answers "ok error read | ok error read" of the two, `read` evaluated after each.
    std::string WriteAgainAfter(const std::string& setup, const std::string& write, const std::string& read) {
        auto child = MakeRef<ProbeChild>();
        SetGlobal("child", child.Get());
        Run("local function write(v) " + write + " end pcall(write, 'first') " + setup +
            " local out = {} for _, v in ipairs({'second', 'third'}) do local ok, e = pcall(write, v)"
            " out[#out + 1] = tostring(ok) .. ' ' .. tostring(e) .. ' ' .. tostring(" +
            read + ") end result = table.concat(out, ' | ')");
        return Eval("result");
    }
    Ref<Probe> probe;
};

struct ArgCase {
    const char* name;
    const char* call;
    const char* expected;
};

class ArgumentConversion : public BinderTest, public ::testing::WithParamInterface<ArgCase> {};

TEST_P(ArgumentConversion, ReadsByParameterKind) {
    EXPECT_EQ(Eval(GetParam().call), GetParam().expected) << GetParam().call << "\n" << LogText();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ArgumentConversion,
    ::testing::Values(
        ArgCase{"IntTruncatesPositive", "probe:TakeInt(2.7)", "2"},
        ArgCase{"IntTruncatesNegative", "probe:TakeInt(-2.7)", "-2"},
        ArgCase{"IntFromNumericString", "probe:TakeInt('12')", "12"}, ArgCase{"IntFromTable", "probe:TakeInt({})", "0"},
        ArgCase{"IntMissing", "probe:TakeInt()", "0"}, ArgCase{"IntKeepsLowBits", "probe:TakeInt(4294967298)", "2"},
        ArgCase{"ByteKeepsLowBits", "probe:TakeByte(257)", "1"}, ArgCase{"BoolGivenZero", "probe:TakeBool(0)", "true"},
        ArgCase{"BoolGivenNil", "probe:TakeBool(nil)", "false"}, ArgCase{"BoolMissing", "probe:TakeBool()", "false"},
        ArgCase{"StringFromNumber", "probe:TakeString(5)", "5"},
        ArgCase{"StringFromTable", "probe:TakeString({})", "<none>"},
        ArgCase{"Utf16SurrogatePair", "probe:Units('a\\240\\159\\152\\128')", "a\xF0\x9F\x98\x80:3"},
        ArgCase{"Utf16IllFormedInput", "probe:Units('\\237\\160\\128')", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD:3"},
        ArgCase{"Utf16UnpairedResult", "probe:LoneSurrogate()",
                "a\xEF\xBF\xBD"
                "b"},
        ArgCase{"Utf16ZeroByte", "tostring(probe:Units('a\\0b') == 'a\\0b:3')", "true"},
        ArgCase{"Utf16FromNumber", "probe:Units(12)", "12:2"}, ArgCase{"ObjectMissing", "probe:TakeObject()", "<none>"},
        ArgCase{"ObjectGiven", "probe:TakeObject(probe)", "probe"},
        ArgCase{"DoubleArguments", "probe:Add(1.5, 2.25)", "3.75"},
        ArgCase{"OutAfterReturn", "select('#', probe:Split(7)) .. ':' .. table.concat({probe:Split(7)}, ',')", "2:1,3"},
        ArgCase{"VectorInAndOut", "tostring(probe:Scale(_Vector3Ctor_(1, 2, 3), 2))", "(2, 4, 6)"},
        ArgCase{"ListInAndOut", "table.concat(probe:Doubled({1, 2, 3}), ',')", "2,4,6"},
        ArgCase{"UnreadableKeepsPositionBufferTakesNone", "probe:Positions({1}, 7)", "7 skipped empty"},
        ArgCase{"PropertyGetter", "probe.label", "probe"},
        ArgCase{"BaseFunctionThroughClassTable", "type(probe:GetHashCode())", "number"}),
    [](const auto& info) { return info.param.name; });

// A property read remembers its getter after the first read: every later read must still see the
// current value, the getter's failures, a replaced wrapper or csstripParam, and the base's getters.
struct ReadCase {
    const char* name;
    const char* setup;  // runs after one read of the property has been made
    const char* read;   // the property read, made twice
    const char* expected;
};

// The fronts take their hot path through the VM's own layouts where those agree with the API; the
// same cases run through the API form too, which stands where they do not.
template <typename Cases>
class ThroughApiForm : public Cases {
protected:
    void SetUp() override {
        LuaInterface::LuaState::UseVmView(false);
        Cases::SetUp();
    }
    void TearDown() override {
        Cases::TearDown();
        LuaInterface::LuaState::UseVmView(true);
    }
};

const ReadCase kLaterPropertyReads[] = {
    ReadCase{"CurrentValue", "probe.label = 'renamed'", "probe.label", "true renamed | true renamed"},
    ReadCase{"GetterFailure", "", "probe.broken",
             "false test:1: Probe.get_broken: no value | false test:1: Probe.get_broken: no value"},
    ReadCase{"BaseGetterOnDerivedObject", "", "child.label .. child.depth", "true probe2 | true probe2"},
    ReadCase{"ReplacedWrapper", "Probe_.get_label_ = function(o) return 'patched' end", "probe.label",
             "true patched | true patched"},
    ReadCase{"ReplacedCsstripParam", "csstripParam = function(...) return 'stripped' end", "probe.label",
             "true stripped | true stripped"},
    ReadCase{"BaseMethodOnDerivedObject", "", "type(child.GetHashCode) .. type(child:GetHashCode())",
             "true functionnumber | true functionnumber"},
    ReadCase{"NoSuchProperty", "", "probe.nothing", "true nil | true nil"},
    ReadCase{"NonStringKey", "", "tostring(probe[1]) .. tostring(probe[true])", "true nilnil | true nilnil"},
    ReadCase{"MethodBesideProperty", "", "type(probe.TakeInt) .. probe.label",
             "true functionprobe | true functionprobe"},
    ReadCase{"NotAnObjectOfTheClass", "",
             "(select(2, pcall(getmetatable(probe).__index, 'probe', 'label'))):match('^nullobj call')",
             "true nullobj call | true nullobj call"},
    // The lookup called as a plain function: no key at all reads as nil, values past the key are ignored.
    ReadCase{"LookupCalledWithoutAKey", "", "tostring(getmetatable(probe).__index(probe))", "true nil | true nil"},
    ReadCase{"LookupCalledWithMoreValues", "",
             "getmetatable(probe).__index(probe, 'label', 'extra') .. select('#', getmetatable(probe).__index("
             "probe, 'label', 'extra', 'more'))",
             "true probe1 | true probe1"},
    // A wrapper replaced by a native function is called with the object alone; a native closure
    // (its own upvalues) and a removed wrapper are called as the stub calls them.
    ReadCase{"WrapperReplacedByANativeFunction", "Probe_.get_label_ = type", "probe.label",
             "true userdata | true userdata"},
    ReadCase{"WrapperReplacedByANativeClosure",
             "Probe_.get_label_ = coroutine.wrap(function(o) while true do o = coroutine.yield(type(o)) end end)",
             "probe.label", "true userdata | true userdata"},
    ReadCase{"WrapperRemoved", "Probe_.get_label_ = nil", "probe.label",
             "false attempt to call a nil value | false attempt to call a nil value"},
};

class LaterPropertyRead : public BinderTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LaterPropertyRead, AnswersAsTheFirstRead) {
    EXPECT_EQ(ReadAgainAfter(GetParam().setup, GetParam().read), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaterPropertyRead, ::testing::ValuesIn(kLaterPropertyReads),
                         [](const auto& info) { return info.param.name; });

using LaterPropertyReadThroughApi = ThroughApiForm<LaterPropertyRead>;

TEST_P(LaterPropertyReadThroughApi, AnswersAsTheFirstRead) {
    EXPECT_EQ(ReadAgainAfter(GetParam().setup, GetParam().read), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaterPropertyReadThroughApi, ::testing::ValuesIn(kLaterPropertyReads),
                         [](const auto& info) { return info.param.name; });

// A property write remembers its setter after the first write: every later write must still reach
// the object (or the base's setter), raise the setter's failure naming the bound setter and the
// writing line, follow a replaced wrapper or csstripParam, and refuse a property with no setter at
// the writing line.
struct WriteCase {
    const char* name;
    const char* setup;  // runs after one write has been made
    const char* write;  // the property write of `v`, made twice more
    const char* read;   // evaluated after each of the two
    const char* expected;
};

const WriteCase kLaterPropertyWrites[] = {
    WriteCase{"ReachesTheObject", "", "probe.label = v", "probe.label", "true nil second | true nil third"},
    WriteCase{"SetterFailure", "", "probe.broken = v", "probe.label",
              "false test:1: Probe.set_broken: cannot set probe | false test:1: Probe.set_broken: cannot set probe"},
    WriteCase{"BaseSetterOnDerivedObject", "", "child.label = v", "child.label .. probe.label",
              "true nil secondprobe | true nil thirdprobe"},
    WriteCase{"ReplacedWrapper", "Probe_.set_label_ = function(o, value) seen = value end", "probe.label = v",
              "seen .. probe.label", "true nil secondfirst | true nil thirdfirst"},
    // Each write strips once, and so does the read after it (once the count is read).
    WriteCase{"ReplacedCsstripParam",
              "local own = csstripParam csstripParam = function(...) strips = (strips or 0) + 1 return own(...) end",
              "probe.label = v", "strips .. probe.label", "true nil 1second | true nil 3third"},
    WriteCase{"NoSuchProperty", "", "probe.nothing = v", "probe.label",
              "false test:1: property nothing cannot be set on Probe probe | "
              "false test:1: property nothing cannot be set on Probe probe"},
    WriteCase{"NonStringKey", "", "probe[1] = v", "probe.label",
              "false test:1: property 1 cannot be set on Probe probe | "
              "false test:1: property 1 cannot be set on Probe probe"},
    WriteCase{"NotAnObjectOfTheClass", "",
              "local ok, e = pcall(getmetatable(probe).__newindex, 'probe', 'label', v) "
              "error(tostring(e):match('^[^\\n]*'), 0)",
              "probe.label", "false nullobj call probe | false nullobj call probe"},
    // The writer called as a plain function: a missing value writes nil, values past it are ignored.
    WriteCase{"WriterCalledWithoutAValue", "", "getmetatable(probe).__newindex(probe, 'label')", "probe.label",
              "true nil  | true nil "},
    WriteCase{"WriterCalledWithMoreValues", "", "getmetatable(probe).__newindex(probe, 'label', v, 'extra')",
              "probe.label", "true nil second | true nil third"},
    // A wrapper replaced by a native function is called with the object and the value alone; a
    // native closure (its own upvalues) is called as the stub calls it.
    WriteCase{"WrapperReplacedByANativeFunction", "Probe_.set_label_ = rawequal", "probe.label = v", "probe.label",
              "true nil first | true nil first"},
    WriteCase{"WrapperReplacedByANativeClosure",
              "Probe_.set_label_ = coroutine.wrap(function(o, value) while true do seen = value "
              "o, value = coroutine.yield() end end)",
              "probe.label = v", "seen .. probe.label", "true nil secondfirst | true nil thirdfirst"},
};

class LaterPropertyWrite : public BinderTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(LaterPropertyWrite, AnswersAsTheFirstWrite) {
    EXPECT_EQ(WriteAgainAfter(GetParam().setup, GetParam().write, GetParam().read), GetParam().expected) << LogText();
}

INSTANTIATE_TEST_SUITE_P(Cases, LaterPropertyWrite, ::testing::ValuesIn(kLaterPropertyWrites),
                         [](const auto& info) { return info.param.name; });

using LaterPropertyWriteThroughApi = ThroughApiForm<LaterPropertyWrite>;

TEST_P(LaterPropertyWriteThroughApi, AnswersAsTheFirstWrite) {
    EXPECT_EQ(WriteAgainAfter(GetParam().setup, GetParam().write, GetParam().read), GetParam().expected) << LogText();
}

INSTANTIATE_TEST_SUITE_P(Cases, LaterPropertyWriteThroughApi, ::testing::ValuesIn(kLaterPropertyWrites),
                         [](const auto& info) { return info.param.name; });

// An object's method is looked up once and then answered from the lookup's cache: every later call
// must still give the current results, raise the wrapper's failure as its stub would (naming the bound
// function and the calling line), and follow a replaced wrapper or csstripParam.
const ReadCase kLaterMethodCalls[] = {
    ReadCase{"CurrentState", "probe.label = 'renamed'", "probe:TakeObject(probe)", "true renamed | true renamed"},
    ReadCase{"Failure", "", "probe:Fail()",
             "false test:1: Probe.Fail: probe failed | false test:1: Probe.Fail: probe failed"},
    ReadCase{"ArgumentFailure", "", "probe:TakeObject(Type.GetType('System.Object'))",
             "false test:1: Probe.TakeObject: Specified cast is not valid. | "
             "false test:1: Probe.TakeObject: Specified cast is not valid."},
    ReadCase{"ReplacedWrapper", "Probe_.TakeInt_ = function(o, v) return v * 10 end", "probe:TakeInt(2)",
             "true 20 | true 20"},
    ReadCase{"ReplacedCsstripParam", "csstripParam = function(...) return 'stripped' end", "probe:TakeInt(2)",
             "true stripped | true stripped"},
    ReadCase{"CsstripParamPutBack", "local own = csstripParam csstripParam = print csstripParam = own",
             "probe:TakeInt(4)", "true 4 | true 4"},
    ReadCase{"ReturnAndOutParameter", "", "table.concat({probe:Split(7)}, ',')", "true 1,3 | true 1,3"},
    ReadCase{"NoResult", "", "select('#', counter:Bump(1)) .. ':' .. counter:Get()", "true 0:5 | true 0:6"},
    ReadCase{"ValueClassFailure", "", "counter.Bump(nil, 1)",
             "false test:1: Counter.Bump: Specified cast is not valid. | "
             "false test:1: Counter.Bump: Specified cast is not valid."},
    ReadCase{"SameFunctionAsTheClassTables", "",
             "rawequal(probe.TakeInt, Probe.TakeInt) and rawequal(child.TakeInt, Probe.TakeInt)",
             "true true | true true"},
    ReadCase{"KeptInALocal", "", "(function() local f = probe.TakeInt return f(probe, 6) end)()", "true 6 | true 6"},
    ReadCase{"BaseMethodOnDerivedObject", "", "child:TakeInt(8)", "true 8 | true 8"},
    ReadCase{"InsideACoroutine", "", "coroutine.wrap(function() return probe:TakeInt(9) end)()", "true 9 | true 9"},
    ReadCase{"FailureInsideACoroutine", "", "coroutine.wrap(function() return probe:Fail() end)()",
             "false test:1: Probe.Fail: probe failed | false test:1: Probe.Fail: probe failed"},
    ReadCase{"NotAnObjectOfTheClass", "", "(select(2, pcall(probe.TakeInt, 'probe', 1)):match('^nullobj call'))",
             "true nullobj call | true nullobj call"},
};

class LaterMethodCall : public BinderTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LaterMethodCall, AnswersAsTheFirstCall) {
    EXPECT_EQ(ReadAgainAfter(GetParam().setup, GetParam().read), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaterMethodCall, ::testing::ValuesIn(kLaterMethodCalls),
                         [](const auto& info) { return info.param.name; });

using LaterMethodCallThroughApi = ThroughApiForm<LaterMethodCall>;

TEST_P(LaterMethodCallThroughApi, AnswersAsTheFirstCall) {
    EXPECT_EQ(ReadAgainAfter(GetParam().setup, GetParam().read), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaterMethodCallThroughApi, ::testing::ValuesIn(kLaterMethodCalls),
                         [](const auto& info) { return info.param.name; });

TEST_F(BinderTest, LaterPropertyReadOfADestroyedObjectIsNullObj) {
    auto alive = MakeRef<DeadOrAlive>();
    SetGlobal("alive", alive.Get());
    EXPECT_EQ(Eval("alive.greeting"), "hello");
    VornicEngine::Object::DestroyImmediate(alive.Get());
    const std::string error = ErrorOf("return alive.greeting");
    EXPECT_EQ(error.rfind("nullobj call\nstack traceback:", 0), 0u) << error;
}

TEST_F(BinderTest, ObjectOfAnotherClassFailsTheCastAsTwoResultError) {
    Run("other = Type.GetType('System.Object')");
    EXPECT_EQ(ErrorOf("probe:TakeObject(other)"), "test:1: Probe.TakeObject: Specified cast is not valid.");
}

TEST_F(BinderTest, PropertySetterWritesThroughTheStub) {
    Run("probe.label = 'renamed'");
    EXPECT_EQ(probe->label, "renamed");
}

struct SelfCase {
    const char* name;
    const char* call;
};

class NullObjCall : public BinderTest, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(NullObjCall, RaisesWithTraceback) {
    const std::string error = ErrorOf(GetParam().call);
    EXPECT_EQ(error.rfind("nullobj call\nstack traceback:", 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(Selves, NullObjCall,
                         ::testing::Values(SelfCase{"Nil", "Probe.TakeInt(nil, 1)"},
                                           SelfCase{"Missing", "Probe.TakeInt()"},
                                           SelfCase{"Number", "Probe.TakeInt(5, 1)"},
                                           SelfCase{"String", "Probe.TakeInt('probe', 1)"},
                                           SelfCase{"ForeignObject", "Probe.TakeInt(Type.GetType('System.Object'), 1)"},
                                           SelfCase{"TypeGetterOnNumber", "Type.get_Name(5)"}),
                         [](const auto& info) { return info.param.name; });

// Under the client's protected call (the traceback handler) the message keeps the one stack trace
// it was raised with.
TEST_F(BinderTest, NullObjCallIsLoggedWithOneTraceback) {
    EXPECT_FALSE(state->DoString("Probe.TakeInt(nil, 1)", "=test", true));
    ASSERT_EQ(log.size(), 1u) << LogText();
    const std::string& text = log[0].text;
    EXPECT_EQ(text.rfind("nullobj call\nstack traceback:", 0), 0u) << text;
    EXPECT_EQ(text.find("stack traceback:", text.find("stack traceback:") + 1), std::string::npos) << text;
    // A plain script error still gets its trace from the handler.
    log.clear();
    EXPECT_FALSE(state->DoString("error('plain')", "=test", true));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text.rfind("test:1: plain\nstack traceback:", 0), 0u) << log[0].text;
}

TEST_F(BinderTest, DestroyedEngineObjectIsNilAndNullObj) {
    auto alive = MakeRef<DeadOrAlive>();
    SetGlobal("alive", alive.Get());
    EXPECT_EQ(Eval("alive:Hello()"), "alive");
    VornicEngine::Object::DestroyImmediate(alive.Get());
    EXPECT_EQ(ErrorOf("alive:Hello()").rfind("nullobj call", 0), 0u);
    SetGlobal("again", alive.Get());
    EXPECT_EQ(Eval("again"), "nil");
}

// A record standing for something the engine owns, whose thing a test can make go away.
class GoneRecord : public VornicEngine::TrackedReference {
public:
    uintptr_t handle() const override { return gone ? 0 : TrackedReference::handle(); }
    bool gone = false;
};

// The self test holds wherever the bound class stands in the object's type chain: through the
// root class's functions (System.Object's), a destroyed engine object and a record whose thing is
// gone still count as missing, while live ones and plain objects pass.
TEST_F(BinderTest, SelfTestThroughTheRootClassKeepsTheMissingRule) {
    auto engineObject = MakeRef<DeadOrAlive>();
    auto record = MakeRef<GoneRecord>();
    SetGlobal("eo", engineObject.Get());
    SetGlobal("rec", record.Get());
    EXPECT_EQ(Eval("type(probe:GetHashCode()) .. type(eo:GetHashCode()) .. type(rec:GetHashCode())"),
              "numbernumbernumber");
    VornicEngine::Object::DestroyImmediate(engineObject.Get());
    record->gone = true;
    for (const char* call : {"eo:GetHashCode()", "eo:Hello()", "rec:GetHashCode()"}) {
        EXPECT_EQ(ErrorOf(call).rfind("nullobj call", 0), 0u) << call << ": " << ErrorOf(call);
    }
    EXPECT_EQ(Eval("type(probe:GetHashCode())"), "number");
}

TEST_F(BinderTest, HostFailureBecomesScriptErrorThroughCsstripParam) {
    // The script error names the bound function and the script line that called it.
    EXPECT_EQ(ErrorOf("probe:Fail()"), "test:1: Probe.Fail: probe failed");
    Run("function deeper()\n  local x = 1\n  probe:Fail()\nend");
    EXPECT_EQ(ErrorOf("deeper()"), "test:3: Probe.Fail: probe failed");
    // Called raw, the function is named by its raw name; a later failure outside a host function
    // carries no stale site.
    EXPECT_EQ(ErrorOf("csstripParam(Probe_.Fail_(probe))"), "test:1: Fail: probe failed");
    LuaDLL::wlua_error(L, "from host code");
    LuaDLL::lua_pushvalue(L, -2);
    LuaDLL::lua_setglobal(L, "sentinel");
    LuaDLL::lua_pop(L, 2);
    EXPECT_EQ(Eval("rawget(sentinel, 'func') == nil and rawget(sentinel, 'where') == nil"), "true");
    // The raw wrapper gives the two results; the stub turns them into the error.
    Run("first, second = Probe_.Fail_(probe)");
    EXPECT_EQ(Eval("first == _wluaerror_t_"), "true");
    EXPECT_EQ(Eval("second"), "probe failed");
}

TEST_F(BinderTest, BridgeArgumentErrorsPassThrough) {
    const std::string error = ErrorOf("probe:TakeObject(function() end)");
    EXPECT_NE(error.find("GetObj: has wrong value type: function"), std::string::npos) << error;
    EXPECT_NE(ErrorOf("probe:TakeObject({})").find("GetObj: table with no wlua special type"), std::string::npos);
}

TEST_F(BinderTest, ValueClassWritesBackAndNilSelfIsTwoResultError) {
    SetGlobal("counter", System::Box(Counter{3}).Get());
    Run("counter:Bump(4)");
    EXPECT_EQ(Eval("counter:Get()"), "7");
    Run("counter.count = 10");
    EXPECT_EQ(Eval("counter.count"), "10");
    EXPECT_EQ(ErrorOf("Counter.Bump(nil, 1)"), "test:1: Counter.Bump: Specified cast is not valid.");
}

TEST_F(BinderTest, ConstructorPushesANewObjectAndItsFailureCarriesTheFullText) {
    EXPECT_EQ(Eval("Probe.Probe().label"), "probe");
    EXPECT_EQ(Eval("Probe.Probe() ~= probe"), "true");
    EXPECT_EQ(ErrorOf("Probe.Exploding(1)"), "System.IO.IOException: cannot build");
}

TEST_F(BinderTest, ShortNameOfTwoClassesGetsNoGlobal) {
    EXPECT_EQ(Eval("Twin"), "nil");
    EXPECT_EQ(Eval("package.loaded['Alpha.Twin'].name"), "Twin");
    EXPECT_EQ(Eval("package.loaded['Beta.Twin'].name"), "Twin");
    EXPECT_EQ(Eval("Probe == package.loaded['BindingTest.Probe']"), "true");
}

// Two classes of one short name share the function table "Twin_": the later registration's wrapper
// answers the shared name for both, and refuses the other class's objects.
TEST_F(BinderTest, SharedFunctionTableLetsTheLaterWrapperWin) {
    auto alpha = MakeRef<Alpha::Twin>();
    auto beta = MakeRef<Beta::Twin>();
    SetGlobal("alpha", alpha.Get());
    SetGlobal("beta", beta.Get());
    EXPECT_EQ(Eval("beta:Who()"), "beta");
    EXPECT_EQ(ErrorOf("alpha:Who()").rfind("nullobj call", 0), 0u);
    EXPECT_EQ(Eval("alpha:OnlyAlpha()"), "mine") << "names only one class registers keep their wrapper";
}

TEST_F(BinderTest, StubsAndFunctionTablesAreBuiltByName) {
    EXPECT_EQ(Eval("type(Probe_.TakeInt_)"), "function");
    EXPECT_EQ(Eval("debug.getinfo(Probe_.TakeInt_).what"), "C");
    EXPECT_EQ(Eval("type(Probe_.__gc_)"), "function");
    // Replacing a function-table field changes what the stub calls.
    Run("Probe_.TakeInt_ = function(self, v) return 'patched' end");
    EXPECT_EQ(Eval("probe:TakeInt(1)"), "patched");
}

TEST_F(BinderTest, UnknownPassBuildsNothing) {
    const int top = LuaDLL::lua_gettop(L);
    LuaGenerated::Initialize(L, 7, ProbeBinding());
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
}

// Further forms of one member are picked by signature, each under its own literal name.
TEST_F(BinderTest, PickBindsEachOverloadUnderItsName) {
    EXPECT_EQ(Eval("probe:Pad(7)"), "7!");
    EXPECT_EQ(Eval("probe:Pad_2('x', 3)"), "xxx");
    EXPECT_EQ(Eval("Probe.PadStatic(4)"), "4?");
}

}  // namespace
}  // namespace BindingTest
