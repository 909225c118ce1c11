// The movement behaviour functions from a real VM: defaults by argument count, the values that reach
// the behaviours, the order of the handle lookup and the type checks, the three error forms, and the
// finish callback's one call.
#include <gtest/gtest.h>

#include "GameUtilFixture.h"
#include "app/startup/ECHostMoveLink.h"
#include "world/entity/ECChargeBehavior.h"
#include "world/entity/ECJumpBehavior.h"
#include "world/entity/ECMoveBehavior.h"
#include "world/host/ECHPBehavior.h"
#include "world/host/ECHostMoveServices.h"

namespace ScriptApiTest {
namespace {

class GameUtilMovement : public GameUtilFixture {
protected:
    void SetUp() override {
        GameUtilFixture::SetUp();
        ECHostMoveServices::Install(&ECHostMoveLink::Instance());
        entity = Entity("e");
        Object("plain");  // no entity component
        Forget("dead", Object("dead"));
        Run("v = {x = 3, y = 0, z = 4} o = {x = 0, y = 0, z = 0} got = '' "
            "function cb(state) got = got .. state .. ';' end");
    }
    void TearDown() override {
        GameUtilFixture::TearDown();
        ECHostMoveServices::Install(nullptr);
    }
    // How many registry entries hold the script value `name` (a held callback takes one).
    std::string RegistryEntriesOf(const std::string& name) {
        Run("__n = 0 for _, f in pairs(debug.getregistry()) do if f == " + name + " then __n = __n + 1 end end");
        return Eval("__n");
    }
    template <typename T>
    T* Running(BehaviorType type) const {
        return dynamic_cast<T*>(entity->GetBehavior(type));
    }

    ECObjectComponent* entity = nullptr;
};

struct MovementErrorCase {
    const char* name;
    const char* call;      // `e` an entity, `plain` an object without one, `dead` a handle of nothing
    const char* expected;  // the whole error value, or its start when it ends with "..."
};

class MovementErrors : public GameUtilMovement, public ::testing::WithParamInterface<MovementErrorCase> {};

TEST_P(MovementErrors, RaiseBeforeAnyBehaviourChanges) {
    const std::string error = ErrorOf(GetParam().call);
    std::string expected = GetParam().expected;
    if (expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0) {
        expected.resize(expected.size() - 3);
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
        // The traceback starts at the calling script, not inside the library.
        EXPECT_NE(error.find("stack traceback:"), std::string::npos) << error;
    } else {
        EXPECT_EQ(error, expected);
    }
    EXPECT_TRUE(entity->Behaviors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Movement, MovementErrors,
    ::testing::Values(
        MovementErrorCase{"ANilCallbackIsNoAbsence", "GameUtil.AddMoveBehavior(e, 0, v, 3, nil)",
                          "AddMoveBehavior: param 5 must be function(callback)"},
        MovementErrorCase{"MoveNeedsAHandle", "GameUtil.AddMoveBehavior(5, 0, v, 3)",
                          "AddMoveBehavior: param 1 must be gameobject"},
        MovementErrorCase{"MoveSpeedIsAFloat", "GameUtil.AddMoveBehavior(e, 0, v, 'x')",
                          "AddMoveBehavior: param 4 must be float(speed)"},
        // Most functions look the handle up before the other checks.
        MovementErrorCase{"ADeadHandleBeforeAWrongType", "GameUtil.AddMoveBehavior(dead, 'x', v, 3)",
                          "Lua traceback:..."},
        MovementErrorCase{"AHandleWithoutAnEntity", "GameUtil.FindChargeBehavior(plain, 1)", "Lua traceback:..."},
        // Six check every type first.
        MovementErrorCase{"TurnChecksTypesBeforeTheHandle", "GameUtil.AddTurnBehavior(dead, v, 'x')",
                          "AddTurnBehavior: param 3 must be float"},
        MovementErrorCase{"TurnWithoutAnEntity", "GameUtil.AddTurnBehavior(plain, v, 90)", "Lua traceback:..."},
        MovementErrorCase{"JumpSkillIsAnInt", "GameUtil.AddJumpBehavior(dead, v, true, 2, 1, 0.3, 'x')",
                          "AddJumpBehavior: param 7 must be int(idSkill)"},
        MovementErrorCase{"RemoveTypeIsANumber", "GameUtil.RemoveBehavior(dead, {})",
                          "RemoveBehavior: param 2 must be number"},
        MovementErrorCase{"ArcSpeedIsAFloat", "GameUtil.ChangeHPArcMoveSpeed(dead, nil)",
                          "ChangeHPArcMoveSpeed: param 2 must be float"},
        MovementErrorCase{"ArcMovesPrefix", "GameUtil.AddHPArcMoveBehavior(e, true, 0, v, o, 'x')",
                          "AddArcMoveBehavior: param 6 must be float"},
        // bReUse raises under a traceback: the message stays below it, out of the error value.
        MovementErrorCase{"HPMoveReuseUnderATraceback", "GameUtil.AddHPMoveBehavior(e, 1, 0, 0, 0, v, 3, false)",
                          "Lua traceback:..."},
        MovementErrorCase{"HPMoveVertDownIsABool",
                          "GameUtil.AddHPMoveBehavior(e, true, 0, 0, 0, v, 3, false, 0, 0, 0, 0, 1)",
                          "AddHPMoveBehavior: param 13 must be bool(bFreefallVertdown)"},
        MovementErrorCase{"JoystickCallback",
                          "GameUtil.AddHPJoystickMoveBehavior(e, true, 0, 0, 0, 3, false, 0, 0, 0, 0, 5)",
                          "AddHPJoystickMoveBehavior: param 12 must be function(callback)"},
        MovementErrorCase{"AutoMoveReuseUnderATraceback", "GameUtil.AddHPAutoMoveBehavior(e, 'x', 0, 0, 0, v, 3)",
                          "Lua traceback:..."},
        MovementErrorCase{"AutoMoveFallTimeIsPlain", "GameUtil.AddHPAutoMoveBehavior(e, true, 0, 'x', 0, v, 3)",
                          "AddHPAutoMoveBehavior: param 4 must be number(freefallDur)"},
        MovementErrorCase{"ChargeHeightsByPosition", "GameUtil.AddChargeBehavior(e, true, 7, 0, v, 1.5, nil, 2, 'x')",
                          "AddChargeBehavior: param 9 must be float(fAboveHFinal)"},
        MovementErrorCase{"ChargeTargetIsAVector", "GameUtil.ChangeChargeTargetPos(dead, 1)",
                          "ChangeChargeTargetPos: param 2 must be vector3"},
        MovementErrorCase{"RemoveChargeDragIsABoolean", "GameUtil.RemoveChargeBehavior(e, 1, 0)",
                          "RemoveChargeBehavior: param 3 must be boolean(bDragToDest)"}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameUtilMovement, AMoveWithFourArgumentsHasNoCallbackAndAFifthIsCalledOnce) {
    Run("GameUtil.AddMoveBehavior(e, 0, v, 3)");
    auto* move = Running<ECMoveBehavior>(BehaviorType::Move);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(TestHost::Text(move->m_vDest), "(3,0,4)");
    EXPECT_FLOAT_EQ(move->m_fSpeed, 3.0f);
    // A replaced move ends with Cancel; the one that arrives ends with Success, once.
    Run("GameUtil.AddMoveBehavior(e, 0, v, 10, cb)");
    Run("GameUtil.AddMoveBehavior(e, 0, v, 10, cb)");
    EXPECT_EQ(Eval("got"), "0;");
    Step(4);
    EXPECT_EQ(Eval("got"), "0;1;");
    EXPECT_EQ(TestHost::Text(entity->transform()->position()), "(3,0,4)");
    Step(2);
    EXPECT_EQ(Eval("got"), "0;1;");
}

// Numbers a script may pass that are no plain values: the call succeeds, the move takes them as
// read (the sub-type saturated to an int, NaN as 0), frames run without a crash or hang, and the
// callback ends once.
TEST_F(GameUtilMovement, AMoveTakesNumbersThatAreNoPlainValuesAndEndsOnce) {
    struct Case {
        const char* what;
        const char* subType;
        const char* dest;
        const char* speed;
        BehaviorSubType expectedSubType;
    };
    const Case cases[] = {
        {"a NaN speed", "0", "v", "0/0", BehaviorSubType::None},
        {"an infinite speed", "0", "v", "math.huge", BehaviorSubType::None},
        {"an infinitely backward speed", "0", "v", "-math.huge", BehaviorSubType::None},
        {"a zero speed", "0", "v", "0", BehaviorSubType::None},
        {"a negative speed", "0", "v", "-3", BehaviorSubType::None},
        {"a speed beyond single precision", "0", "v", "1e300", BehaviorSubType::None},
        {"a NaN sub-type", "0/0", "v", "3", BehaviorSubType::None},
        {"an infinite sub-type", "math.huge", "v", "3", static_cast<BehaviorSubType>(2147483647)},
        {"a negative sub-type", "-1.5", "v", "3", static_cast<BehaviorSubType>(-1)},
        {"a numeric text sub-type", "'2'", "v", "3", BehaviorSubType::Flying},
        {"a NaN destination", "0", "{x = 0/0, y = 0, z = 0/0}", "3", BehaviorSubType::None},
        {"an infinite destination", "0", "{x = math.huge, y = -math.huge, z = 0}", "3", BehaviorSubType::None},
        {"a destination without fields", "0", "{}", "3", BehaviorSubType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entity->transform()->Setposition({0, 0, 0});
        Run("got = ''");
        Run(std::string("GameUtil.AddMoveBehavior(e, ") + c.subType + ", " + c.dest + ", " + c.speed + ", cb)");
        auto* move = Running<ECMoveBehavior>(BehaviorType::Move);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->SubType(), c.expectedSubType);
        Step(8);
        entity->ClearAllBehavior();
        Step(1);
        const std::string got = Eval("got");
        EXPECT_TRUE(got == "" || got == "1;") << got;
        EXPECT_TRUE(entity->Behaviors().empty());
    }
}

// What a move's callback may do to its own entity while the next add replaces the move (the replaced
// move ends with Cancel inside that add), or while a frame ends it: the add finishes without touching
// freed memory, each callback ends at most once, and no reference is left behind.
TEST_F(GameUtilMovement, AMoveCallbackThatDestroysOrChangesItsEntityLeavesNothingBroken) {
    struct Case {
        const char* what;
        const char* first;  // the first move's callback body (`s` its state)
        const char* then;   // what runs after the first add
    };
    // clang-format off
    const Case cases[] = {
        {"destroys the object when replaced", "GameObject.DestroyImmediate(e)", "GameUtil.AddMoveBehavior(e, 0, far, 1, cb)"},
        {"destroys the object when it arrives", "GameObject.DestroyImmediate(e)", ""},
        {"adds another move when replaced", "GameUtil.AddMoveBehavior(e, 0, far, 1, cb)",
         "GameUtil.AddMoveBehavior(e, 0, far, 1, cb)"},
        {"removes the move that replaces it", "GameUtil.RemoveBehavior(e, 0)", "GameUtil.AddMoveBehavior(e, 0, far, 1, cb)"},
        {"adds a move, then destroys the object", "GameUtil.AddMoveBehavior(e, 0, far, 1, cb) GameObject.DestroyImmediate(e)",
         "GameUtil.AddMoveBehavior(e, 0, far, 1, cb)"},
    };
    // clang-format on
    Run("far = {x = 100, y = 0, z = 0} near = {x = 0.5, y = 0, z = 0}");
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "m" + std::to_string(round++);
        ECObjectComponent* own = Entity(name);
        own->transform()->Setposition({0, 0, 0});
        Run("e = " + name + " got = '' firsts = 0 cb = function(state) got = got .. state .. ';' end");
        // clang-format off
        Run(std::string("GameUtil.AddMoveBehavior(e, 0, near, 1, function(s) firsts = firsts + 1 ") + c.first + " end)");
        // clang-format on
        Run(c.then);
        Step(4);
        if (VornicEngine::IsAlive(own)) own->ClearAllBehavior();
        Step(1);
        EXPECT_EQ(Eval("firsts"), "1");
        const std::string got = Eval("got");
        EXPECT_TRUE(got == "" || got == "0;" || got == "1;" || got == "0;1;" || got == "0;0;" || got == "0;0;1;")
            << got;
        EXPECT_EQ(RegistryEntriesOf("cb"), "0") << "every reference to the callback is released";
    }
}

// The replaced behaviour's Cancel callback destroys the entity inside the next add of the same type:
// the new behaviour lands on a destroyed entity and never runs. Its callback ends as the entity's
// other behaviours did when it was destroyed (a Clear: the script function is let go of, not
// called), so no registry reference is left, whichever kind of behaviour it is.
TEST_F(GameUtilMovement, AnAddOnAnEntityItsPredecessorDestroyedReleasesItsCallback) {
    struct Case {
        const char* kind;
        const char* add;  // the add, with CB where its callback goes
    };
    const Case cases[] = {
        {"a move", "GameUtil.AddMoveBehavior(e, 0, far, 1, CB)"},
        {"a turn", "GameUtil.AddTurnBehavior(e, far, 1, CB)"},
        {"a jump", "GameUtil.AddJumpBehavior(e, far, false, 2, 5, 1, 3, CB)"},
        {"a charge", "GameUtil.AddChargeBehavior(e, false, 3, 0, far, 5, CB)"},
        {"a host move", "GameUtil.AddHPMoveBehavior(e, false, 0, 0, 0, far, 3, false, 0, 0, 0, 0, true, CB)"},
        {"a host joystick move", "GameUtil.AddHPJoystickMoveBehavior(e, false, 0, 0, 0, 3, false, 0, 0, 0, 0, CB)"},
        {"a host arc move", "GameUtil.AddHPArcMoveBehavior(e, false, 0, far, {x = 50, y = 0, z = 0}, 3, CB)"},
        {"a host auto move", "GameUtil.AddHPAutoMoveBehavior(e, false, 0, 0, 0, far, 3, 0, 0, 0, 0, CB)"},
    };
    Run("far = {x = 100, y = 0, z = 50}");
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string name = "d" + std::to_string(round++);
        ECObjectComponent* own = Entity(name);
        own->transform()->Setposition({0, 0, 0});
        Run("e = " + name + " got = '' firsts = '' cb = function(state) got = got .. state .. ';' end");
        const auto add = [&](const std::string& callback) {
            std::string call = c.add;
            call.replace(call.find("CB"), 2, callback);
            Run(call);
        };
        add("function(s) firsts = firsts .. s .. ';' GameObject.DestroyImmediate(e) end");
        ASSERT_EQ(own->Behaviors().size(), 1u);
        add("cb");
        Step(3);
        EXPECT_EQ(Eval("firsts"), "0;");
        EXPECT_EQ(Eval("got"), "");
        EXPECT_EQ(RegistryEntriesOf("cb"), "0") << "the callback's reference is released";
    }
}

// Callbacks that are never called: of a behaviour its set-up refuses, and of a host move set up again
// in place (which keeps the running move and drops its callback unreported). Each is released without
// a call, so the calls leave no registry reference behind.
TEST_F(GameUtilMovement, ACallbackThatWillNeverBeCalledIsReleased) {
    struct Case {
        const char* what;
        const char* calls;
    };
    // clang-format off
    const Case cases[] = {
        {"a charge of time 0", "GameUtil.AddChargeBehavior(e, false, 3, 0, far, 0, cb)"},
        {"a charge of no time", "GameUtil.AddChargeBehavior(e, false, 3, 0, far, 0/0, cb)"},
        {"a charge short enough to be placed at once", "GameUtil.AddChargeBehavior(e, false, 3, 0, far, 0.005, cb)"},
        {"a jump whose upward time is longer than the jump", "GameUtil.AddJumpBehavior(e, far, false, 2, 0.5, 1, 3, cb)"},
        {"a host move set up again in place",
         "GameUtil.AddHPMoveBehavior(e, false, 0, 0, 0, far, 3, false, 0, 0, 0, 0, true, cb) "
         "GameUtil.AddHPMoveBehavior(e, true, 0, 0, 0, far, 3, false, 0, 0, 0, 0, true, next)"},
        {"a host arc move set up again in place",
         "GameUtil.AddHPArcMoveBehavior(e, false, 0, far, o, 3, cb) GameUtil.AddHPArcMoveBehavior(e, true, 0, far, o, 3, next)"},
    };
    // clang-format on
    // `next`, the callback of the set-up in place, may end as its move does.
    Run("far = {x = 100, y = 0, z = 50} next = function() end");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entity->transform()->Setposition({0, 0, 0});
        Run("got = ''");
        Run(c.calls);
        Step(3);
        entity->ClearAllBehavior();
        Step(1);
        EXPECT_EQ(Eval("got"), "");
        EXPECT_EQ(RegistryEntriesOf("cb"), "0") << "the callback's reference is released";
    }
}

TEST_F(GameUtilMovement, AClearedBehaviourReleasesItsCallbackWithoutACall) {
    Run("collected = false; do local p = newproxy(true) getmetatable(p).__gc = function() collected = true end "
        "GameUtil.AddMoveBehavior(e, 0, v, 1, function(s) got = got .. tostring(p) end) end");
    entity->ClearAllBehavior();
    Run("collectgarbage() collectgarbage()");
    EXPECT_EQ(Eval("got"), "");
    EXPECT_EQ(Eval("collected"), "true");
}

TEST_F(GameUtilMovement, AFinishAfterTheVmIsGoneDoesNothing) {
    Run("GameUtil.AddMoveBehavior(e, 0, v, 1, cb)");
    LuaInterface::wLua::L = nullptr;
    entity->RemoveBehavior(BehaviorType::Move);
    LuaInterface::wLua::L = state.get();
    EXPECT_EQ(Eval("got"), "");
}

TEST_F(GameUtilMovement, AChargeWithANilCallbackTakesItsHeightsInOrder) {
    Run("GameUtil.AddChargeBehavior(e, true, 7, 0, v, 1.5, nil, 2)");
    auto* charge = Running<ECChargeBehavior>(BehaviorType::Charge);
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->Skill(), 7);
    EXPECT_TRUE(charge->IsHostPlayer());
    EXPECT_FLOAT_EQ(charge->_fExt, 2.0f);
    EXPECT_FLOAT_EQ(charge->_fAboveHFinal, 0.0f);
    Run("GameUtil.AddChargeBehavior(e, false, 8, 0, v, 1.5, cb, 1, 2, 3, 4)");
    charge = Running<ECChargeBehavior>(BehaviorType::Charge);
    ASSERT_NE(charge, nullptr);
    EXPECT_FLOAT_EQ(charge->_fAboveHFinal, 2.0f);
    EXPECT_FLOAT_EQ(charge->_fAboveH1, 3.0f);
    EXPECT_FLOAT_EQ(charge->_fAboveH2, 4.0f);
    EXPECT_EQ(Eval("GameUtil.FindChargeBehavior(e, 8)"), "true");
    EXPECT_EQ(Eval("GameUtil.FindChargeBehavior(e, 7)"), "false");
    EXPECT_EQ(Eval("GameUtil.ChangeChargeTargetPos(e, o)"), "0");
    Run("GameUtil.RemoveChargeBehavior(e, 8, false)");
    EXPECT_EQ(Eval("got"), "0;");
    EXPECT_EQ(Eval("GameUtil.ChangeChargeTargetPos(e, o)"), "1");
}

TEST_F(GameUtilMovement, TheJumpsArgumentsReachItsFields) {
    EXPECT_EQ(Eval("GameUtil.ChangeJumpTargetPos(e, v)"), "1");
    entity->transform()->Setposition({0, 1, 0});
    Run("GameUtil.AddJumpBehavior(e, v, false, 2, 1, 0.3, 5)");
    auto* jump = Running<ECJumpBehavior>(BehaviorType::Jump);
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->Skill(), 5);
    EXPECT_FLOAT_EQ(jump->_MaxHeight, 3.0f);  // up height 2 above y 1
    EXPECT_FLOAT_EQ(jump->_UpwardTime, 0.3f);
    EXPECT_FLOAT_EQ(jump->_DownTime, 0.7f);  // total time 1
    EXPECT_EQ(Eval("GameUtil.ChangeJumpTargetPos(e, o)"), "0");
    Run("GameUtil.RemoveBehavior(e, 3)");
    EXPECT_EQ(Running<ECJumpBehavior>(BehaviorType::Jump), nullptr);
}

// A free fall without a destination drops straight down when bFreefallVertdown is true (the default
// with 12 arguments) and keeps the facing when a thirteenth argument says false.
TEST_F(GameUtilMovement, TheThirteenthHostMoveArgumentDefaultsToTrue) {
    Run("here = {x = 0, y = 0, z = 0}");
    entity->transform()->Setposition({0, 5, 0});  // in the air: the fall goes on
    Run("GameUtil.AddHPMoveBehavior(e, false, 3, 1, 0, here, 3, false, 0, 0, 0, 0)");
    auto* move = Running<ECHPBehavior>(BehaviorType::HPMove);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(TestHost::Text(move->MoveDir()), "(0,0,0)");
    Run("GameUtil.AddHPMoveBehavior(e, false, 3, 1, 0, here, 3, false, 0, 0, 0, 0, false)");
    move = Running<ECHPBehavior>(BehaviorType::HPMove);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(TestHost::Text(move->MoveDir()), "(0,0,1)");
}

}  // namespace
}  // namespace ScriptApiTest
