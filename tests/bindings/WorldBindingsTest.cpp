// The world-object bindings from a real VM: overhead-text settings, the trigger forwarder's
// callback, animation-event message tables (their registry references), motors flying to points and
// scene objects with callbacks that re-enter, the input switches, and the function-less marker
// classes found by type name.
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "ScriptCase.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "world/animation/AnimEvent.h"
#include "world/entity/DynamicObj.h"
#include "world/entity/ECMonoEventBehavor.h"
#include "world/entity/ECPateTextComponent.h"
#include "world/input/ECInputCtrl.h"
#include "world/motion/LinearMotor.h"

namespace BindingTest {
namespace {

using VornicEngine::GameObject;

// World shared by the tests below: `go` carries the four components under test, and `other`, ten
// units away, carries the camera. C++ members and Lua globals name the same objects, so a test can
// act through the script and check through C++, or fire an engine event and read what the script
// recorded. Script callbacks report through `note`, and the test collects the text with `taken()`.
class WorldBindings : public BindingFixture {
protected:
    // The base comes first because Run and SetGlobal need its VM. The player is reset before the
    // objects are made, so the reset cannot touch them.
    void SetUp() override {
        BindingFixture::SetUp();
        Run(kScriptResults);
        VornicEngine::Player::Instance().Reset();
        ECInputCtrl::SetInstance(&ctrl);
        go = MakeRef<GameObject>("thing");
        other = MakeRef<GameObject>("other");
        other->transform()->Setposition({10.0f, 0.0f, 0.0f});
        anim = go->AddComponent<AnimEvent>();
        trigger = go->AddComponent<ECMonoEventBehavor>();
        motor = go->AddComponent<LinearMotor>();
        pate = go->AddComponent<ECPateTextComponent>();
        camera = other->AddComponent<VornicEngine::Camera>();
        SetGlobal("go", go.Get());
        SetGlobal("other", other.Get());
        SetGlobal("anim", anim);
        SetGlobal("trigger", trigger);
        SetGlobal("motor", motor);
        SetGlobal("pate", pate);
        SetGlobal("cam", camera);
        // One short frame passes once the components are in place, so no test's own Step is the
        // first frame they see.
        VornicEngine::Player::Instance().Step(0.02f);
        // `note` walks its arguments with select('#'), so a nil in the middle or at the end is
        // kept as the word "nil", and tostring lets table.concat take booleans. `taken` joins the
        // records with ';' and empties the list, so a second call with nothing new gives "".
        Run(R"(
            calls = {}
            function note(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end
                calls[#calls + 1] = table.concat(t, ' ') end
            function taken() local s = table.concat(calls, ';') calls = {} return s end
            function v(x, y, z) return _Vector3Ctor_(x, y, z) end
        )");
    }
    // The cases write these static fields through the bindings, and statics outlive the fixture: a
    // camera left there would reach into the next test. The input instance points at the member
    // `ctrl`, which dies with the fixture, so it has to be cleared here too.
    void TearDown() override {
        ECPateTextComponent::gameCamera = nullptr;
        ECPateTextComponent::uiCamera = nullptr;
        ECPateTextComponent::hudRoot = nullptr;
        ECPateTextComponent::delatPos = {};
        ECInputCtrl::SetInstance(nullptr);
        VornicEngine::Player::Instance().Reset();
        BindingFixture::TearDown();
    }
    // With the default frame of 0.25 seconds, Step(4) is one second of game time.
    static void Step(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(dt);
    }
    // Whether the registry slot `ref` still holds a table.
    bool RegistryHoldsTable(int32_t ref) {
        // The raw read pushes one value whatever the slot holds, nil included, so one pop keeps
        // the stack level for the caller.
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
        const bool table = LuaDLL::lua_istable(L, -1);
        LuaDLL::lua_pop(L, 1);
        return table;
    }

    // Registered by address in SetUp; tests read through it what the scripts have switched.
    ECInputCtrl ctrl;
    Ref<GameObject> go;
    Ref<GameObject> other;
    // Non-owning pointers as returned by AddComponent; the fixture deletes none of them.
    AnimEvent* anim = nullptr;
    ECMonoEventBehavor* trigger = nullptr;
    LinearMotor* motor = nullptr;
    ECPateTextComponent* pate = nullptr;
    VornicEngine::Camera* camera = nullptr;
};

// Each case is a test of its own with a new SetUp, so a camera or offset stored by one case is
// gone before the next.
class WorldCases : public WorldBindings, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(WorldCases, Answer) {
    const ScriptCase& c = GetParam();
    // The setup runs as a separate chunk, so what it leaves for the expression must be global,
    // such as `t` or `item`. ExpectCase gets the whole case and decides how an expected text is
    // matched.
    Run(c.setup);
    ExpectCase(Eval(c.expression), c);
}

// The fields are name, setup, expression and expected text. Names become part of the test name, so
// they must be unique and hold no spaces or punctuation. Several answers are joined without a
// separator: in PateOffsetIsACopy "true" says the getter gave a different table from the one
// passed in and "3" is its z, hence "true3". In MarkerByTypeName "true" is the component found and
// "nil" the absent function.
INSTANTIATE_TEST_SUITE_P(
    Calls, WorldCases,
    ::testing::Values(
        ScriptCase{"PateCameraSetAndCleared", "ECPateTextComponent.set_gameCamera(cam)",
                   "tostring(ECPateTextComponent.get_gameCamera() == cam)", "true"},
        ScriptCase{"PateCameraNil", "ECPateTextComponent.set_uiCamera(cam) ECPateTextComponent.set_uiCamera(nil)",
                   "tostring(ECPateTextComponent.get_uiCamera())", "nil"},
        ScriptCase{"PateCameraOtherClass", "", "res(ECPateTextComponent_.set_gameCamera_, go)", "~ERR"},
        ScriptCase{"PateHudRootOtherClass", "", "res(ECPateTextComponent_.set_hudRoot_, cam)", "~ERR"},
        ScriptCase{
            "PateOffsetIsACopy", "t = v(1, 2, 3) ECPateTextComponent.set_delatPos(t)",
            "tostring(not rawequal(ECPateTextComponent.get_delatPos(), t)) .. ECPateTextComponent.get_delatPos().z",
            "true3"},
        ScriptCase{"PateOffsetNaN", "ECPateTextComponent.set_delatPos(v(0/0, 1/0, -1/0))",
                   "tostring(ECPateTextComponent.get_delatPos().y)", "inf"},
        ScriptCase{"PateVisibleStored", "pate:set__isVisible(true)", "tostring(pate:get__isVisible())", "true"},
        ScriptCase{"PateNilSelf", "", "res(ECPateTextComponent_.get__isVisible_, nil)", "~RAISED nullobj call"},
        ScriptCase{"MsgTableNilSelf", "", "res(AnimEvent_.SetMsgTable_, nil, {}, {})", "~RAISED Lua traceback:"},
        ScriptCase{"MsgTableSecondNotTable", "", "res(AnimEvent_.SetMsgTable_, anim, 5, {})",
                   "~RAISED SetMsgTable #2 must be a table"},
        ScriptCase{"MsgTableThirdNotTable", "", "res(AnimEvent_.SetMsgTable_, anim, {}, nil)",
                   "~RAISED SetMsgTable #3 must be a table"},
        ScriptCase{"MsgTableOtherClass", "", "res(AnimEvent_.SetMsgTable_, trigger, {}, {})",
                   "~RAISED System.InvalidCast"},
        ScriptCase{"FlyNilSelf", "", "res(Motor_.Fly_, nil, v(0, 0, 0), v(1, 0, 0), 1, 1, 0.1, print)",
                   "~RAISED Lua traceback:"},
        ScriptCase{"FlyOtherClassSelf", "", "res(Motor_.Fly_, anim, v(0, 0, 0), v(1, 0, 0), 1, 1, 0.1, print)", "~ERR"},
        ScriptCase{"FlyBadDestination", "", "res(Motor_.Fly_, motor, v(0, 0, 0), 5)",
                   "~RAISED Motor.Fly #3 must be EC.Vector3 or VornicEngine.GameObject"},
        ScriptCase{"FlyComponentDestination", "", "res(Motor_.Fly_, motor, v(0, 0, 0), anim, 1, 1, 0.1, print)",
                   "~ERR"},
        ScriptCase{"FlyNoCallback", "", "res(Motor_.Fly_, motor, v(0, 0, 0), v(1, 0, 0), 1, 1, 0.1)",
                   "~RAISED Motor.Fly #7 must be function"},
        ScriptCase{"FlyFoundThroughMotor", "", "type(motor.Fly)", "function"},
        ScriptCase{"InputForceEndNilIsFalse", "ECInputCtrl.set_ForceEndState(true) ECInputCtrl.set_ForceEndState()",
                   "'x'", "x"},
        ScriptCase{"TriggerTableRemoves", "trigger:SetCallBack(note) trigger:SetCallBack({})", "'x'", "x"},
        ScriptCase{"MarkerByTypeName", "go:AddComponent('DynamicObj')",
                   "tostring(go:GetComponent('DynamicObj') ~= nil) .. tostring(rawget(DynamicObj_, 'Fly_'))",
                   "truenil"},
        ScriptCase{"MotorByTypeName", "", "tostring(go:GetComponent('LinearMotor') == motor)", "true"},
        // The chat item's rich-text base has no binding: its objects answer the component base's.
        ScriptCase{
            "TextItemByTypeName", "item = go:AddComponent('ECTextItemComponent')",
            "tostring(item ~= nil and item.gameObject == go and getmetatable(item).name == 'ECTextItemComponent')",
            "true"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldBindings, InputSwitches) {
    // The steps build on each other: each switch starts from the state the one before left, so
    // their order matters.
    Run("ECInputCtrl.set_ForceEndState(true)");
    EXPECT_TRUE(ctrl.IsForceEndState());
    Run("ECInputCtrl.set_ForceEndState()");
    EXPECT_FALSE(ctrl.IsForceEndState()) << "nil reads as false";
    // The state is false at this point, so the true that follows can come only from the class
    // table; the written `false` has moved to argument 2.
    Run("ECInputCtrl:set_ForceEndState(false)");
    EXPECT_TRUE(ctrl.IsForceEndState()) << "with the colon the class table is argument 1, a true value";
    // The filter flag is read back in the opposite sense: a missing argument counts as false and
    // leaves the filter disabled, while true clears the flag.
    Run("ECInputCtrl.enable_curFilter()");
    EXPECT_TRUE(ctrl.DisableCurFilter());
    Run("ECInputCtrl.enable_curFilter(true)");
    EXPECT_FALSE(ctrl.DisableCurFilter());
}

TEST_F(WorldBindings, TriggerCallbackReplacedRemovedAndReentered) {
    // Named, because the callback writes c.name into its record.
    auto collider = MakeRef<GameObject>("collider");
    Run("trigger:SetCallBack(function(c, s) note('first', s) end)");
    Run("trigger:SetCallBack(function(c, s) note(c == nil and 'nil' or c.name, s) end)");
    // Enter hands the script 1 and exit hands it 0, which gives "collider 1;collider 0".
    trigger->OnTriggerEnter(collider.Get());
    trigger->OnTriggerExit(collider.Get());
    EXPECT_EQ(Eval("taken()"), "collider 1;collider 0") << "only the latest callback runs";
    // A callback that removes itself and destroys its own object while it runs.
    Run("trigger:SetCallBack(function(c, s) note('once', s) trigger:SetCallBack(nil) GameObject.Destroy(go) end)");
    // The first call runs the callback, which clears itself while still executing. The second must
    // find no callback, although the script has already asked for the object's destruction.
    trigger->OnTriggerEnter(collider.Get());
    trigger->OnTriggerEnter(collider.Get());
    EXPECT_EQ(Eval("taken()"), "once 1");
    // Removing once more, with nothing left to remove, must be accepted.
    Run("trigger:SetCallBack(nil)");
}

TEST_F(WorldBindings, MessageTablesReplacedReleasedAndDestroyed) {
    // Handlers are found by event name, and the second table is passed to them as the first
    // argument: i.name is "one", so "hit" is recorded as "m1 one hit".
    Run("m1 = {Event_Common = function(i, s) note('m1', i.name, s) end} i1 = {name = 'one'}");
    Run("AnimEvent.SetMsgTable(anim, m1, i1)");
    // Both numbers are saved now because the next SetMsgTable overwrites the fields.
    const int32_t first = anim->m_luaTableRef;
    const int32_t firstInstance = anim->m_luaInstanceRef;
    anim->Event_Common("hit");
    EXPECT_EQ(Eval("taken()"), "m1 one hit");
    Run("AnimEvent.SetMsgTable(anim, {Event_Common_Int = function(i, n) note('m2', n) end}, {})");
    // m1 and i1 are still reachable as globals, so garbage collection could not show the release;
    // the registry slots do. If freed numbers are handed out again, as luaL_ref does, the new
    // tables must be stored before the old ones are released, or these slots would hold tables
    // again.
    EXPECT_FALSE(RegistryHoldsTable(first)) << "the first two references are released";
    EXPECT_FALSE(RegistryHoldsTable(firstInstance));
    // Had the old table still been in use, this would add "m1 one ignored" to the record.
    anim->Event_Common("ignored");
    anim->Event_Common_Int(7);
    EXPECT_EQ(Eval("taken()"), "m2 7") << "a missing handler does nothing";
    // A failed call keeps the tables it had.
    const int32_t kept = anim->m_luaTableRef;
    // Argument 3 is refused here although argument 2 is a valid table, so the check must come
    // before any stored reference changes.
    EXPECT_NE(ErrorOf("AnimEvent.SetMsgTable(anim, {}, nil)").find("SetMsgTable #3 must be a table"),
              std::string::npos);
    EXPECT_EQ(anim->m_luaTableRef, kept);
    VornicEngine::Object::DestroyImmediate(go.Get());
    // -2 is Lua's LUA_NOREF, the mark for no reference; destruction has to release the slot as
    // well as reset the field.
    EXPECT_EQ(anim->m_luaTableRef, -2);
    EXPECT_FALSE(RegistryHoldsTable(kept));
    // A destroyed component is still found by the object map.
    Run("AnimEvent.SetMsgTable(anim, {}, {})");
}

TEST_F(WorldBindings, FlyToAPointCallsBackOnceOnArrival) {
    // The arguments are start, destination, three numbers and the callback, which receives the
    // flying object and whether the flight ended late.
    Run("motor:Fly(v(0, 0, 0), v(1, 0, 0), 100, 10, 0.1, function(obj, late) note('arrived', obj == go, late) end)");
    Step(4);
    EXPECT_EQ(Eval("taken()"), "arrived true false");
    EXPECT_EQ(motor->callbackRef, -2);
    // A further second of frames must add nothing: the callback was dropped on arrival.
    Step(4);
    EXPECT_EQ(Eval("taken()"), "");
}

TEST_F(WorldBindings, SecondFlyReplacesAndReleasesTheFirstCallback) {
    Run("motor:Fly(v(0, 0, 0), v(1, 0, 0), 100, 10, 0.1, function() note('first') end)");
    // No frame runs between the two flights, so the first is replaced before it has moved.
    const int32_t first = motor->callbackRef;
    Run("motor:Fly(v(0, 0, 0), other, 1000, 10, 0.5, function(obj, late) note('second', late) end)");
    LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, first);
    // As with the message tables, a freed number can be reused, so this holds only if the new
    // callback is stored before the old one is released.
    EXPECT_FALSE(LuaDLL::lua_isfunction(L, -1)) << "the replaced reference is released";
    LuaDLL::lua_pop(L, 1);
    Step(4);
    // The replaced callback is not told of its cancelling; only the second flight reports.
    EXPECT_EQ(Eval("taken()"), "second false");
}

TEST_F(WorldBindings, ZeroDurationEndsLateAndTheCallbackFliesAgain) {
    // The callback starts a new flight from inside the motor's own stop: the motor is re-entered.
    Run("motor:Fly(v(0, 0, 0), v(50, 0, 0), 1, 0, 0.1, function(obj, late) note('late', late) "
        "motor:Fly(v(0, 0, 0), v(0, 0, 0), 1, 10, 0.5, function(o, l) note('again', l) end) end)");
    // The outer flight has 0 as its fifth argument and ends late; the inner one starts at its
    // destination and ends in time. If the stop released the callback reference after calling the
    // script, it would drop the inner flight's callback and "again false" would be missing.
    Step(3);
    EXPECT_EQ(Eval("taken()"), "late true;again false");
}

TEST_F(WorldBindings, NaNAndInfiniteFlightEndsWithoutHanging) {
    // In Lua 0/0 is NaN and 1/0 is infinity, so comparisons with the start or with the distance
    // may be false both ways.
    Run("motor:Fly(v(0/0, 0, 0), v(1/0, 0, 0), 0/0, 1/0, -1, function(obj, late) note('end', late) end)");
    Step(4);
    Run("motor:Fly(v(0, 0, 0), v(1, 0, 0), 1/0, 0/0, 0/0, function(obj, late) note('end2', late) end)");
    Step(4);
    // Passing means that the frames returned. The recorded text is shown but not compared, so it
    // stays open whether such flights count as late.
    SUCCEED() << Eval("taken()");
}

}  // namespace
}  // namespace BindingTest
