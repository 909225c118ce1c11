// The camera bindings against a real VM: the follow camera reached through the main camera, the main
// camera's statics (numbers narrowed, the threshold a double, GetCameraParam's current values), the
// head-turning and post cameras' fields, the self tests and the argument refusals.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../BindingFixture.h"
#include "bindings/camera/LuaMainCamera.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/render/Shader.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"
#include "world/animation/HeadLookAtCamera.h"
#include "world/camera/CECGameCamCtrl.h"
#include "world/camera/MainCamera.h"
#include "world/camera/MainPostCamera.h"

// Reads the controller's private recovery speeds and threshold.
class CECGameCamCtrlTestAccess {
public:
    // In degrees per second: the recovery test expects 90 divided by the recovery time, so 360 for
    // a quarter of a second.
    static float QuickYawSpeed(const CECGameCamCtrl& c) { return c.m_fQuickYawSpeed; }
    // Returned as a double so that a test can compare every digit.
    static double Threshold(const CECGameCamCtrl& c) { return c.m_threshold; }
};

namespace BindingTest {
namespace {

// There is no setup field, unlike in a ScriptCase: a case that needs statements wraps them in a
// function called on the spot. The answer is compared as exact text.
struct CameraCase {
    const char* name;
    const char* expression;
    const char* expected;
};

// Builds a main camera with its follow controller, a host, a rig with the driven camera below it,
// and one object with both the head-turning and the post camera. The main camera is reached
// through static functions, so the fixture registers its own instance and must withdraw it again.
// Tests mostly work in Lua through `cc`, the controller, and look into C++ where the script cannot
// see a value.
class CameraBindings : public BindingFixture, public ::testing::WithParamInterface<CameraCase> {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        main = std::make_unique<MainCamera>();
        // The registration is a plain pointer and `main` is the owner. It must precede the script
        // below, whose get_CamCtrl call answers nil without an instance.
        MainCamera::SetInstance(main.get());
        // The name matters: after set_host(nil) the getter finds this object again by
        // "HostPlayer". TickWithoutHostIsFalseUnlessLogin renames it first for that reason.
        host = MakeRef<VornicEngine::GameObject>("HostPlayer");
        // The host is turned by 90 degrees while the controller's yaw starts at 0; the recovery
        // test expects a yaw speed of 90 divided by the seconds.
        host->transform()->SeteulerAngles({0, 90, 0});
        rig = MakeRef<VornicEngine::GameObject>("rig");
        auto cameraObject = MakeRef<VornicEngine::GameObject>("camera");
        // The fixture keeps no Ref to this object after SetUp, just the parent `rig` and the raw
        // `camera` pointer.
        cameraObject->transform()->SetParent(rig->transform(), true);
        camera = cameraObject->AddComponent<VornicEngine::Camera>();
        // get_CurCam must answer this camera at the start; the driven-camera cases compare against
        // it before and after their change.
        MainCamera::SetCurCam(camera);
        other = MakeRef<VornicEngine::GameObject>("other");
        // Both components sit on one object, so handing one to the other's functions tests the
        // class of self and not the object it belongs to.
        look = other->AddComponent<HeadLookAtCamera>();
        post = other->AddComponent<MainPostCamera>();
        shader = VornicEngine::Shader::Find("Standard");
        SetGlobal("cam", camera);
        SetGlobal("rig", rig.Get());
        SetGlobal("look", look);
        SetGlobal("post", post);
        SetGlobal("shader", shader);
        // `err` keeps the first 12 characters of the message, exactly the length of "nullobj
        // call". `cast` reduces the long cast failure to one word and passes other errors through.
        // `v` adds 0 so that a negative zero prints as 0, and writes '-' for a missing z, as in
        // "70,35,-". `all` counts with select('#'), so trailing nils appear in the text. `cc`
        // holds the controller for the whole test, so a test about its lifetime must set it to nil
        // too.
        Run("cc = MainCamera.get_CamCtrl() "
            "function err(f, ...) local ok, e = pcall(f, ...) return tostring(ok) .. ' ' .. tostring(e):sub(1, 12) end "
            "function f17(x) return string.format('%.17g', x) end "
            "function cast(f, ...) local ok, e = pcall(f, ...) "
            "return ok and 'passed' or (tostring(e):find('Specified cast is not valid', 1, true) and 'cast' or e) end "
            "function v(t) return (t.x + 0) .. ',' .. (t.y + 0) .. ',' .. (t.z and t.z + 0 or '-') end "
            "function all(...) local t = {...} for i = 1, select('#', ...) do t[i] = tostring(t[i]) end "
            "return table.concat(t, ' ') end");
    }
    // The static pointers are cleared before the main camera is deleted, so none is left dangling
    // while the base is torn down. A test that has already deleted `main` can pass through here as
    // well, since resetting an empty pointer does nothing.
    void TearDown() override {
        MainCamera::SetCurCam(nullptr);
        MainCamera::SetInstance(nullptr);
        main.reset();
        BindingFixture::TearDown();
        VornicEngine::Player::Instance().Reset();
    }
    std::unique_ptr<MainCamera> main;
    // These keep the scene objects, and with them the components behind the raw pointers below,
    // for the length of the test.
    Ref<VornicEngine::GameObject> host, rig, other;
    VornicEngine::Camera* camera = nullptr;
    HeadLookAtCamera* look = nullptr;
    MainPostCamera* post = nullptr;
    VornicEngine::Shader* shader = nullptr;
};

// The script log is added to a failure, because the compared text may be just a shortened error.
TEST_P(CameraBindings, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Where the numbers come from: the distance starts at 5.5. SetCameraParam takes distance, yaw,
// pitch and roll, and GetCameraParam gives them back in that order, so (10, 370, 30) reads "10 10
// 30 0", with 370 wrapped to 10. In MinMaxWithAColon the class table takes the first place and
// reads as no usable minimum, 2 moves up to the maximum and 20 is dropped; the printed minimum is
// 0.01 as a float. A passing drag of 10 turns the yaw by 2, but as the beginning of a gesture it
// turns nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraBindings,
    ::testing::Values(
        // The follow camera.
        CameraCase{"SameControllerEachTime", "MainCamera.get_CamCtrl() == cc", "true"},
        CameraCase{"DotWithoutSelf", "err(CECGameCamCtrl.GetCurDist)", "false nullobj call"},
        CameraCase{"DotOnNil", "err(CECGameCamCtrl.GetCurDist, nil)", "false nullobj call"},
        CameraCase{"SceneObjectAsSelf", "err(CECGameCamCtrl.GetCurDist, rig)", "false nullobj call"},
        CameraCase{"NumberAsSelf", "err(CECGameCamCtrl.Tick, 3, 0.1)", "false nullobj call"},
        CameraCase{"DirectionIsANewVector",
                   "(function() local d = cc:GetRealDir() d.x = 7 return v(cc:GetRealDir()) .. (d ~= cc:GetRealDir() "
                   "and ' new' or ' same') end)()",
                   "0,0,1 new"},
        CameraCase{"EulerWithoutReferenceKeepsTheDistance",
                   "(function() cc:SetEulerAngle({x = 10, y = 20}, {x = 9000000, y = 0, z = 0}) "
                   "return all(cc:GetCurPitchDeg(), cc:GetCurYawDeg(), cc:GetCurRollDeg(), cc:GetCurDist()) end)()",
                   "10 20 0 5.5"},
        CameraCase{"EulerWithReferenceTakesItsDistance",
                   "(function() cc:SetEulerAngle({}, {x = 0, y = 0, z = 3}) return all(cc:GetCurDist(), "
                   "cc:GetDestDist()) end)()",
                   "3 3"},
        CameraCase{"GestureChangeTurnsAtOnce",
                   "(function() cc:OnGestureYawPitch(1, 10, 0) return cc:GetCurYawDeg() end)()", "2"},
        CameraCase{"GestureBeginOnlyStarts",
                   "(function() cc:OnGestureYawPitch(0, 10, 0) return cc:GetCurYawDeg() end)()", "0"},
        CameraCase{"ZoomByNothingIsRefused", "all(cc:ChangeDestDist(0), cc:GetDestDist())", "false 5.5"},
        CameraCase{"DestinationAlwaysTrue",
                   "all(cc:SetDestPos({x = 1, y = 2, z = 3}, 0, false), "
                   "cc:SetDestPos({}, -1/0, true))",
                   "true true"},
        CameraCase{"TickWithoutHostIsFalseUnlessLogin",
                   "(function() MainCamera.get_host():set_name('gone') MainCamera.ChangeHostBind(nil) "
                   "local a = cc:Tick(0.1) MainCamera.set_isLoginCam(true) return all(a, cc:Tick(0.1)) end)()",
                   "false true"},
        CameraCase{"TickWithHostIsTrue", "cc:Tick(0.02)", "true"},
        CameraCase{"BoneOfAnotherClassRefused",
                   "(function() local ok = pcall(cc.LookAtBone, cc, cam, 'Bip01', 2, 0, 0, true) "
                   "return tostring(ok) .. ' ' .. cc:GetCurDist() end)()",
                   "false 5.5"},
        CameraCase{"BoneWithoutModelAccepted",
                   "(function() cc:LookAtBone(nil, 'Bip01', 2, 0, 0, false) return 'ok' "
                   "end)()",
                   "ok"},
        CameraCase{"BooleanFovIsZero",
                   "(function() cc:SetCloseUpFOV_A(true) cc:OnEnterCloseupMode_A(true, false) return 'ok' end)()",
                   "ok"},
        CameraCase{"NonFiniteNumbersTakeNoHarm",
                   "(function() for _, x in ipairs({0/0, 1/0, -1/0, 0, -5}) do cc:SetMinMaxDist(x, x) "
                   "cc:ChangeYawDeg(x, false, x) cc:ChangePitchDeg(x, true, x) cc:SetCameraParam(x, x, x, x, true) "
                   "cc:ChangeFovDist(x, true, x) cc:SetCloseUpDuation(x) cc:SetCloseUpHeightImmediately_A(x) "
                   "cc:ChangeDestDist(x) cc:OnGestureMove(1, x, x) cc:OnGestureZoom(1, x) cc:QuickRecoverCam(x) "
                   "cc:SetDestPos({x = x, y = x, z = x}, x, true) cc:Tick(x) cc:Tick(0.02) end return 'ok' end)()",
                   "ok"},
        // The main camera's statics.
        CameraCase{"ParamAfterSetCameraParam",
                   "(function() MainCamera.SetCameraParam(10, 370, 30) return all(MainCamera.GetCameraParam()) end)()",
                   "10 10 30 0"},
        CameraCase{
            "ParamIsTheCurrentNotTheDestination",
            "(function() cc:SetCameraParam(3, 45, 20, 5, false) return all(MainCamera.GetCameraParam()) .. ' / ' "
            ".. all(cc:GetDestDist(), cc:GetDestYawDeg(), cc:GetDestPitchDeg(), cc:GetDestRollDeg()) end)()",
            "5.5 0 0 0 / 3 45 20 5"},
        CameraCase{"FloatsNarrow",
                   "(function() MainCamera.set_targethei(0.1) return f17(MainCamera.get_targethei()) end)()",
                   "0.10000000149011612"},
        CameraCase{"MinMaxWithADot",
                   "(function() MainCamera.SetMinMaxDist(2, 20) return all(MainCamera.GetMinMaxDist()) end)()", "2 20"},
        CameraCase{"MinMaxWithAColon",
                   "(function() MainCamera:SetMinMaxDist(2, 20) return all(MainCamera.GetMinMaxDist()) end)()",
                   "0.0099999997764826 2"},
        CameraCase{"ZoomGivesNothing", "select('#', MainCamera.ChangeDestDist(0.1))", "0"},
        CameraCase{"PositionIsThreeNumbers", "select('#', MainCamera.GetCameraPos())", "3"},
        CameraCase{"DrivenCameraSetAndCleared",
                   "(function() local a = MainCamera.get_CurCam() == cam MainCamera.set_s_controledCamera(nil) "
                   "return all(a, MainCamera.get_s_controledCamera(), MainCamera.get_CurCam()) end)()",
                   "true nil nil"},
        CameraCase{"DrivenCameraOfAnotherClassRefused",
                   "(function() local ok = pcall(MainCamera.set_s_controledCamera, rig) "
                   "return all(ok, MainCamera.get_CurCam() == cam) end)()",
                   "false true"},
        CameraCase{"HomeCamUnchecked", "(function() MainCamera.set_eHomeCam(7) return MainCamera.get_eHomeCam() end)()",
                   "7"},
        CameraCase{"HostFoundAgainByName",
                   "(function() MainCamera.set_host(nil) return MainCamera.get_host():get_name() end)()", "HostPlayer"},
        CameraCase{"HostOfAnotherClassRefused", "cast(MainCamera.set_host, cam)", "cast"},
        CameraCase{"CloseUpFovs",
                   "(function() MainCamera.SetCloseUpFov(40, 50) cc:SetCloseUpEnable_B() return 'ok' "
                   "end)()",
                   "ok"},
        CameraCase{"PitchLimits",
                   "(function() MainCamera.set_minpitch(-10) MainCamera.set_maxpitch(1/0) "
                   "return all(MainCamera.get_minpitch(), MainCamera.get_maxpitch()) end)()",
                   "-10 inf"},
        // The head-turning camera.
        CameraCase{"LimitsAreANewVector",
                   "(function() local l = look:get_headAngleLimit() l.x = 1 return v(look:get_headAngleLimit()) end)()",
                   "70,35,-"},
        CameraCase{"LimitsWithOnlyX",
                   "(function() look:set_headAngleLimit({x = 5}) return v(look:get_headAngleLimit()) end)()", "5,0,-"},
        CameraCase{"SpeedFromText",
                   "(function() look:set_targetSpeed('2.5') local a = look:get_targetSpeed() look:set_targetSpeed({}) "
                   "return all(a, look:get_targetSpeed()) end)()",
                   "2.5 0"},
        CameraCase{"InitWithoutCamera", "(function() look:Init(nil, 'Head', 'Spine1', 'Spine') return 'ok' end)()",
                   "ok"},
        CameraCase{"InitWithSceneObjectRefused", "cast(look.Init, look, rig, 'Head', 'Spine1', 'Spine')", "cast"},
        CameraCase{"PostOnHeadTable", "err(HeadLookAtCamera.get_targetSpeed, post)", "false nullobj call"},
        // The post camera.
        CameraCase{"MaskWithBit31",
                   "(function() post:set_CullMask(-2147483648) post:set_PostCullMask(post:get_CullMask()) "
                   "return all(post:get_CullMask(), post:get_PostCullMask()) end)()",
                   "-2147483648 -2147483648"},
        CameraCase{"PostCameraCleared",
                   "(function() post:set_postCam(cam) local a = post:get_postCam() == cam post:set_postCam(nil) "
                   "return all(a, post:get_postCam()) end)()",
                   "true nil"},
        CameraCase{"PostShaderOfAnotherClassRefused",
                   "(function() post:set_postShader(shader) local ok = pcall(post.set_postShader, post, cam) "
                   "return all(ok, post:get_postShader() == shader) end)()",
                   "false true"},
        CameraCase{"HeadOnPostTable", "err(MainPostCamera.get_CullMask, look)", "false nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

// The recovery time: negative and fractional milliseconds reach the controller as 0 (one second) and
// as the whole milliseconds; the threshold keeps every digit of a double.
TEST_F(CameraBindings, RecoveryTimeAndThreshold) {
    const CECGameCamCtrl& ctrl = main->GetGameCam();
    // The host is bound from C++ before the recoveries are asked for, so the test does not depend
    // on the look-up by name.
    MainCamera::ChangeHostBind(host.Get());
    // `time` is script text pasted into the call, so the number passes through Lua's own parser;
    // `seconds` is the time the controller should end up with.
    struct Case {
        const char* time;
        float seconds;
    };
    // Traced: -5 becomes 0, and 0 means one second, so the speed is 90. 250.9 loses its fraction,
    // and 250 milliseconds give 90 / 0.25 = 360. 1e300 is held at 4294967295, the largest unsigned
    // 32-bit number, which is 4294967.295 seconds.
    for (const Case& c : {Case{"-5", 1.0f}, Case{"0", 1.0f}, Case{"250.9", 0.25f}, Case{"1e300", 4294967.295f}}) {
        Run(std::string("cc:QuickRecoverCam(") + c.time + ")");
        EXPECT_FLOAT_EQ(CECGameCamCtrlTestAccess::QuickYawSpeed(ctrl), 90.0f / c.seconds) << c.time;
    }
    Run("MainCamera.SetThreshold(2.123456789)");
    // Compared exactly on purpose: a pass through float would change the later digits, and the
    // 7.000000001 below would become 7.
    EXPECT_EQ(CECGameCamCtrlTestAccess::Threshold(ctrl), 2.123456789);
    // The static function and the controller's own method must reach the same field, so the second
    // value replaces the first.
    Run("cc:SetThreshold(7.000000001)");
    EXPECT_EQ(CECGameCamCtrlTestAccess::Threshold(ctrl), 7.000000001);
}

// The controller pushed twice and dropped by the scripts stays the main camera's, alive and answering.
TEST_F(CameraBindings, ControllerDroppedByTheScriptsStaysAlive) {
    CECGameCamCtrl* ctrl = &main->GetGameCam();
    // `cc` from SetUp has to go too, or the controller would still be held by the script. The
    // second collection is there because Lua runs a userdata's finalizer in one cycle and frees
    // its memory in a later one.
    Run("a = MainCamera.get_CamCtrl() b = MainCamera.get_CamCtrl() a:SetCameraParam(4, 0, 0, 0, true) "
        "a = nil b = nil cc = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(&main->GetGameCam(), ctrl);
    // The distance set through a dropped handle is still there, so collecting the handles neither
    // deleted nor reset the controller.
    EXPECT_FLOAT_EQ(ctrl->GetCurDist(), 4.0f);
    // A new push after the collection must work too and not find a stale entry for the same
    // address.
    EXPECT_EQ(Eval("MainCamera.get_CamCtrl():GetCurDist()"), "4");
}

// The controller stays alive while the scripts hold it, pushed twice, after the main camera is gone.
TEST_F(CameraBindings, ControllerOutlivesTheMainCamera) {
    // `cc` is cleared so that `held` and `again` are the script's remaining holds on the
    // controller.
    Run("held = MainCamera.get_CamCtrl() again = MainCamera.get_CamCtrl() cc = nil");
    // Withdrawn before the deletion, so the static functions cannot reach a deleted main camera.
    MainCamera::SetInstance(nullptr);
    main.reset();
    Run("collectgarbage()");
    EXPECT_EQ(Eval("held == again"), "true");
    // 5.5 is the starting distance: the controller still answers with its own state after its main
    // camera has been deleted.
    EXPECT_EQ(Eval("held:GetCurDist()"), "5.5");
    EXPECT_EQ(Eval("MainCamera.get_CamCtrl()"), "nil");
    // The last holds are given up inside the test, so a fault in the final release shows here and
    // not in TearDown.
    Run("held = nil again = nil collectgarbage()");
}

// A failure inside GetCameraParam is a script error with the traceback, not the error pair: here the
// controller is gone, so every number is 0 and nothing fails; the shim still returns four values.
TEST_F(CameraBindings, CameraParamWithoutAMainCamera) {
    // This withdraws the registration and leaves the object in `main` alive: the reader goes by
    // the registered instance.
    MainCamera::SetInstance(nullptr);
    EXPECT_EQ(Eval("all(MainCamera.GetCameraParam())"), "0 0 0 0");
}

// A reader that fails as a broken controller would: the camera values' function must raise it as a
// script error carrying the failure's full text and the traceback, never as the error pair.
void FailingCameraParam(float& distance, float&, float&, float&) {
    // Written before the throw to stand for a half-finished read; the 7 must not reach the script
    // as a result.
    distance = 7.0f;
    throw System::InvalidOperationException("the follow camera is broken");
}

TEST_F(CameraBindings, CameraParamFailureIsAScriptErrorWithTheTraceback) {
    // The reader is a template argument, so this is the binding's own function with just the
    // source of the four values exchanged.
    LuaDLL::lua_pushcfunction(
        L, &LuaGenerated::ShimCount<&LuaGenerated::LuaMainCamera::CameraParams<&FailingCameraParam>, 4>);
    LuaDLL::lua_setglobal(L, "failingParam");
    // Had the failure come back as the error pair, pcall would report true. In the nested call the
    // result goes through a local `d` because `return failingParam()` would be a tail call, which
    // removes the script function's frame from the traceback.
    Run("ok, e, rest = pcall(failingParam) "
        "nested = select(2, pcall(function() local d = failingParam() return d end))");
    EXPECT_EQ(Eval("tostring(ok) .. ' ' .. tostring(rest)"), "false nil") << "a script error, not the error pair";
    const std::string text = Eval("e");
    // rfind from position 0 can match at the start alone, so this is a prefix test: the
    // exception's type and text come first, directly followed by the traceback.
    EXPECT_EQ(text.rfind("System.InvalidOperationException: the follow camera is broken\nstack traceback:", 0), 0u)
        << text;
    // Raised under a script function, the traceback names the function and the script's frame.
    const std::string nested = Eval("nested");
    // The function name comes from the global it was called by, and `test:1` is the script
    // function's place in the chunk.
    EXPECT_NE(nested.find("in function 'failingParam'\n\ttest:1: in function <test:1>"), std::string::npos) << nested;
    // The table's entry runs the same function over the main camera's reader and fails nothing.
    EXPECT_EQ(Eval("select('#', MainCamera_.GetCameraParam_())"), "4");
}

}  // namespace
}  // namespace BindingTest
