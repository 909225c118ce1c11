// The cutscene bindings from a real VM: each kind's self test (one kind fails another's), the move
// events' driver, target and offset, calls made from "DramaEvent_Start" on the event it hands over,
// and the camera mover's path moves with callbacks that replace, re-enter and reset it.
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "support/ScriptCase.h"
#include "content/drama/CGLuaDrama.h"
#include "content/drama/CGLuaEventMove.h"
#include "content/drama/CGLuaEventPlayOther.h"
#include "content/drama/CGLuaEventShake.h"
#include "content/drama/CGLuaEventTimed.h"
#include "content/drama/WEventMove.h"
#include "content/drama/WPath.h"
#include "content/drama/WPathPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "world/camera/CGCameraMove.h"

namespace BindingTest {
namespace {

using VornicEngine::GameObject;

// Fixture for scripts acting on a live cutscene. SetUp hangs events on child objects of one root
// that carries the drama, and hands the components to the VM as globals. Tests then act through
// Run and Eval and move time with Step. What happens comes back through the script list calls:
// note adds a line and taken reads the list and empties it, so a test sees only what came after
// its last taken.
class CutsceneBindings : public BindingFixture {
protected:
    // The base runs first because Run and SetGlobal need its VM. The player is reset before the
    // first object is made, so nothing from an earlier test is stepped along with this cutscene.
    void SetUp() override {
        BindingFixture::SetUp();
        Run(kScriptResults);
        VornicEngine::Player::Instance().Reset();
        root = MakeRef<GameObject>("Cut");
        drama = root->AddComponent<CGLuaDrama>();
        move = Event<CGLuaEventMove>("Move");
        shake = Event<CGLuaEventShake>("Shake");
        scale = Event<CGLuaEventScale>("Scale");
        other = Event<CGLuaEventPlayOther>("Other");
        plainMove = MakeRef<GameObject>("Plain")->AddComponent<RQK::WEventMove>();
        // The plain move is made without Event and so is not parented under root; it stays outside
        // the cutscene. plainMove does not own its object, hence the reference in keep.
        keep.push_back(Ref<GameObject>(plainMove->gameObject()));
        target = MakeRef<GameObject>("Target");
        SetGlobal("drama", drama);
        SetGlobal("move", move);
        SetGlobal("shake", shake);
        SetGlobal("scale", scale);
        SetGlobal("other", other);
        SetGlobal("plain", plainMove);
        SetGlobal("target", target.Get());
        // note counts its arguments with select('#'), so a nil argument is written as "nil"
        // instead of cutting the line short. note('one', 'intro') followed by note('two', 'outro')
        // makes taken return "one intro;two outro", and a second taken returns an empty text.
        Run(R"(
            calls = {}
            function note(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end
                calls[#calls + 1] = table.concat(t, ' ') end
            function taken() local s = table.concat(calls, ';') calls = {} return s end
            function DramaEvent_Start(data, kind, identity, event) note('start', kind) end
            function DramaEvent_Release(data, kind, identity, event) end
            function Drama_Init(drama, identity) end
            function Drama_Finish(identity, drama) note('finish', identity) end
        )");
    }
    // The event objects are released before the player is reset, and the base comes last, the
    // reverse of SetUp.
    void TearDown() override {
        keep.clear();
        VornicEngine::Player::Instance().Reset();
        BindingFixture::TearDown();
    }
    // Makes a child object of root carrying one component of type T. The returned pointer does not
    // own anything: keep holds the object until TearDown.
    template <typename T>
    T* Event(const std::string& name) {
        auto go = MakeRef<GameObject>(name);
        go->transform()->SetParent(root->transform(), false);
        keep.push_back(go);
        return go->AddComponent<T>();
    }
    // A frame is a fixed 0.02 seconds of game time, so 50 frames make one second whatever the real
    // clock does.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(0.02f);
    }

    // Its name is what Drama_Finish receives as identity, which is why a finished cutscene notes
    // "finish Cut".
    Ref<GameObject> root;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> keep;
    CGLuaDrama* drama = nullptr;
    CGLuaEventMove* move = nullptr;
    CGLuaEventShake* shake = nullptr;
    CGLuaEventScale* scale = nullptr;
    CGLuaEventPlayOther* other = nullptr;
    RQK::WEventMove* plainMove = nullptr;
};

class CutCases : public CutsceneBindings, public ::testing::WithParamInterface<ScriptCase> {};

// Every case gets its own fixture and VM setup, so what one case's setup script changes does not
// reach the next.
TEST_P(CutCases, Answer) {
    const ScriptCase& c = GetParam();
    Run(c.setup);
    ExpectCase(Eval(c.expression), c);
}

// Calls written as Class_.method_ with an explicit self let a case pass an object of another kind,
// which a colon call would look up in that object's own class. res turns a raised error into text,
// and a call without result or error adds nothing: "true", nothing and "nil" join to "truenil".
// The offset {x = 1} reads back as 1, 0 and 0, joined to "100". The QTE flag follows Lua truth,
// where 0 counts as true and a missing argument as false.
INSTANTIATE_TEST_SUITE_P(
    Calls, CutCases,
    ::testing::Values(
        ScriptCase{"KindFailsAnothersSelf", "", "res(CGLuaEventMove_.set_mDriver_, shake, target.transform)",
                   "~RAISED nullobj call"},
        ScriptCase{"CutsceneMoveIsNoPlainMove", "", "res(WEventMove_.get_mDriver_, move)", "~RAISED nullobj call"},
        ScriptCase{"PlainMoveIsNoCutsceneMove", "", "res(CGLuaEventMove_.get_mDriver_, plain)", "~RAISED nullobj call"},
        ScriptCase{"FinishOnEveryKind", "shake:Finish() move:Finish() plain:Finish()", "'ok'", "ok"},
        ScriptCase{
            "TargetSetAndCleared", "move:set_mTarget(target.transform)",
            "tostring(move:get_mTarget() == target.transform) .. res(CGLuaEventMove_.set_mTarget_, move, nil) .. "
            "tostring(move:get_mTarget())",
            "truenil"},
        ScriptCase{"DriverOtherClass", "", "res(CGLuaEventMove_.set_mDriver_, move, target)", "~ERR"},
        ScriptCase{"PlainDriver", "plain:set_mDriver(target.transform)",
                   "tostring(plain:get_mDriver() == target.transform)", "true"},
        ScriptCase{"OffsetMissingFieldsZero", "move:set_mPosOffset({x = 1})",
                   "move:get_mPosOffset().x .. move:get_mPosOffset().y .. move:get_mPosOffset().z", "100"},
        ScriptCase{"OffsetNewEachTime", "", "tostring(not rawequal(move:get_mPosOffset(), move:get_mPosOffset()))",
                   "true"},
        ScriptCase{"ScaleEventType", "", "scale:GetEventType()", "CGLuaEventScale"},
        ScriptCase{"ScaleNilObject", "scale:Scale(nil, 0/0, 1/0)", "'ok'", "ok"},
        ScriptCase{"ShakeNilObject", "shake:Shake(nil, 0/0, -1, 1/0)", "'ok'", "ok"},
        ScriptCase{"PlayOtherNil", "", "res(CGLuaEventPlayOther_.SetEvent_, other, nil)", "~ERR"},
        ScriptCase{"QTEZeroIsTrue", "drama:set_isQTEDrama(0)", "tostring(drama:get_isQTEDrama())", "true"},
        ScriptCase{"QTENothingIsFalse", "drama:set_isQTEDrama(true) drama:set_isQTEDrama()",
                   "tostring(drama:get_isQTEDrama())", "false"},
        ScriptCase{"EventByTypeName", "", "tostring(CGLuaEventScale ~= nil and package.loaded['CGLuaEvent'] ~= nil)",
                   "true"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutsceneBindings, DestroyedTargetReadsNil) {
    Run("move:set_mTarget(target.transform)");
    // The fixture still holds its reference to the target here, so this checks destruction and not
    // release: the getter has to give nil for a destroyed transform.
    VornicEngine::Object::DestroyImmediate(target.Get());
    EXPECT_EQ(Eval("tostring(move:get_mTarget())"), "nil");
}

TEST_F(CutsceneBindings, StartScriptSetsTheAnimationsEndTime) {
    auto* ani = Event<CGLuaEventPlayAni>("Ani");
    ani->id = "a";
    // This replaces the fixture's start function. The other events under root share it, so the
    // kind is tested before SetEndTime is called on the event.
    Run("function DramaEvent_Start(data, kind, identity, event) note('start', kind) "
        "if kind == 'CGLuaEventPlayAni' then event:SetEndTime(0) end end");
    int frames = 0;
    // With the ten-second default the event would need 10 / 0.02 = 500 frames. The cap of 100
    // frames therefore ends the loop unfinished if the script's end time is not taken.
    while (!ani->IsFinish() && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_TRUE(ani->IsFinish());
    EXPECT_LE(frames, 3) << "the end time set from the start script replaces the ten-second default";
    EXPECT_NE(Eval("taken()").find("start CGLuaEventPlayAni"), std::string::npos);
}

TEST_F(CutsceneBindings, StopTwiceFinishesOnce) {
    Step(2);
    // The first taken drops the start notes of the two frames before. A second finish would read
    // "finish Cut;finish Cut".
    Run("taken() drama:Stop() drama:Stop()");
    EXPECT_EQ(Eval("taken()"), "finish Cut");
}

// Adds a camera mover and two named paths to the cutscene fixture. The tests start a move by path
// name, make the camera its driver, run frames until it ends, and read which callbacks were noted.
class CameraMoveBindings : public CutsceneBindings {
protected:
    void SetUp() override {
        CutsceneBindings::SetUp();
        paths = MakeRef<GameObject>("paths");
        Path("intro");
        Path("outro");
        camera = MakeRef<GameObject>("camera");
        mover = MakeRef<GameObject>("mover");
        cam = mover->AddComponent<CGCameraMove>();
        SetGlobal("cam", cam);
        SetGlobal("paths", paths.Get());
        SetGlobal("camera", camera.Get());
        // The empty start function keeps event starts out of calls, leaving only the callbacks'
        // notes. The mover needs its paths object before MoveOnPath: once it is set to nil, even a
        // known name is an error.
        Run("function DramaEvent_Start() end cam:SetGameObject(paths)");
    }
    void TearDown() override {
        mover = nullptr;
        CutsceneBindings::TearDown();
    }
    // Builds a straight path of two points, at x = 0 and x = 10. The path component is added last,
    // when its points are already children.
    void Path(const std::string& name) {
        auto path = MakeRef<GameObject>(name);
        path->transform()->SetParent(paths->transform(), true);
        for (int k = 0; k < 2; ++k) {
            auto point = MakeRef<GameObject>("P" + std::to_string(k));
            point->transform()->SetParent(path->transform(), true);
            point->transform()->Setposition(VornicEngine::Vector3(10.0f * k, 0, 0));
            point->AddComponent<RQK::WPathPoint>();
        }
        path->AddComponent<RQK::WPath>();
    }
    // Runs frames until the mover stops playing (or 400 frames).
    void RunMove() {
        // The cap is 400 * 0.02 = 8 seconds of game time. Reaching it is not reported here; the
        // caller's check of the notes has to show it.
        for (int i = 0; i < 400 && cam->isPlaying; ++i) Step();
        Step();
    }
    // Call it after MoveOnPath, since it needs the mover's event. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void DriveWithCamera() {
        ASSERT_TRUE(cam->eventMove);
        SetGlobal("mover_event", cam->eventMove.Get());
        Run("mover_event:set_mDriver(camera.transform)");
    }

    Ref<GameObject> paths;
    Ref<GameObject> camera;
    Ref<GameObject> mover;
    CGCameraMove* cam = nullptr;
};

TEST_F(CameraMoveBindings, SecondMoveReplacesTheFirstCallback) {
    // Both moves start before a frame has run, so the first is replaced while still pending and
    // its callback must stay silent.
    Run("cam:MoveOnPath('intro', function(p) note('first', p) end) cam:MoveOnPath('outro', function(p) note('second', "
        "p) end)");
    DriveWithCamera();
    RunMove();
    EXPECT_EQ(Eval("taken()"), "second outro");
}

TEST_F(CameraMoveBindings, CallbackStartsTheNextMoveAndResetsTheMover) {
    // The first callback starts a move from inside its own call, and the second resets the mover
    // from inside its own. Each is handed the name of the path that ended.
    Run("cam:MoveOnPath('intro', function(p) note('one', p) "
        "cam:MoveOnPath('outro', function(q) note('two', q) cam:SetGameObject(paths) end) end)");
    DriveWithCamera();
    RunMove();
    // Covers the second move if the mover was seen as stopped between the two; otherwise it adds
    // just one frame.
    RunMove();
    EXPECT_EQ(Eval("taken()"), "one intro;two outro");
}

TEST_F(CameraMoveBindings, NumberCallbackAndBadNames) {
    // A number in the callback's place is accepted: the move runs and nothing is noted. A table in
    // the name's place is an error.
    Run("cam:MoveOnPath('intro', 5)");
    DriveWithCamera();
    RunMove();
    EXPECT_EQ(Eval("taken()"), "");
    EXPECT_NE(Eval("res(CGCameraMove_.MoveOnPath_, cam, {}, print)").find("ERR"), std::string::npos);
    // An unknown path name starts no move.
    Run("cam:MoveOnPath('missing', print)");
    EXPECT_FALSE(cam->isPlaying);
    Run("cam:SetGameObject(nil)");
    EXPECT_NE(Eval("res(CGCameraMove_.MoveOnPath_, cam, 'intro', print)").find("ERR"), std::string::npos);
    EXPECT_EQ(LogText().find("not disposed"), std::string::npos) << LogText();
}

}  // namespace
}  // namespace BindingTest
