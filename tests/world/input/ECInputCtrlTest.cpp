// The input controller and the host player's filter over injected touches, keys and the wheel, with
// the scripts' handlers logging into a real script VM, a main camera looking down on a ground box,
// and a stand-in for the UI input camera's held presses.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Screen.h"
#include "engine/core/Transform.h"
#include "world/camera/MainCamera.h"
#include "world/input/ECHPInputFilter.h"
#include "world/input/ECInputCtrl.h"
#include "world/input/ECInputServices.h"

using VornicEngine::Input;
using VornicEngine::KeyCode;
using VornicEngine::TouchPhase;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

namespace {

// Presses that count as held by the UI, set by hand. A test edits the two fields between frames,
// and the controller asks again through the installed interface, so a change holds from the next
// Step on.
class HeldByUI final : public ECInputServices {
public:
    bool IsTouchHitUI(int32_t fingerId) const override { return held.count(fingerId) != 0; }
    bool IsJoystickPressed() const override { return joystick; }
    void DebugTouch() const override {}
    std::set<int32_t> held;
    bool joystick = false;
};

// Every Step lasts this long, so the double-tap times below are counted in frames: a Tap is two of
// them, 0.1 s.
constexpr float kFrame = 0.05f;

class ECInputCtrlTest : public EngineFixture {
protected:
    void SetUp() override {
        m_state = std::make_unique<LuaInterface::LuaState>();
        // The script VM, the services and the camera are in place before Init and before the first
        // Tick, which reach them through these globals.
        LuaInterface::wLua::L = m_state.get();
        LuaInterface::LuaStatic::MakeObjectReferenceTable(m_state->L());
        ECInputServices::Install(&m_ui);
        MainCamera::SetInstance(&m_main);
        ECInputCtrl::SetInstance(&m_ctrl);
        ASSERT_TRUE(m_ctrl.Init());
        VornicEngine::Screen::SetResolution(1000, 500, false);
        // Saved because the key test switches platforms; TearDown puts it back for the tests that
        // follow.
        m_platform = VornicEngine::Application::platform();

        auto eye = MakeRef<VornicEngine::GameObject>("eye");
        eye->Settag("MainCamera");
        // From 10 units up, pitched straight down, the middle of the screen looks at the world
        // origin. The ground box is centred at y = -0.5 and 1 high, so its top is y = 0 and a tap
        // at kCenter hits (0,0,0).
        eye->transform()->Setposition(Vector3(0, 10, 0));
        eye->transform()->Setrotation(VornicEngine::Quaternion::Euler(90, 0, 0));
        eye->AddComponent<VornicEngine::Camera>();
        m_objects.push_back(eye);
        m_ground = Box(Vector3(0, -0.5f, 0), Vector3(100, 1, 100), 8);

        // The handlers append one entry per call to `log`. Positions are rounded to one decimal,
        // so float noise from the ray cast does not reach the compared text: -0.04 becomes
        // floor(-0.4 + 0.5) / 10 = 0. OnMainCameraEndOp is defined but logs nothing, so camera
        // moves leave no entry.
        Run("function _Vector2Ctor_(x, y) return {x = x, y = y} end "
            "function _Vector3Ctor_(x, y, z) return {x = x, y = y, z = z} end "
            "log = {} "
            "local function add(s) log[#log + 1] = s end "
            "local function r(x) return math.floor(x * 10 + 0.5) / 10 end "
            "local function v3(v) return string.format('(%g,%g,%g)', r(v.x), r(v.y), r(v.z)) end "
            "function OnClickScreen(p) add('screen') end "
            "function OnClickGround(p) add('ground ' .. v3(p)) end "
            "function OnDblClkGround(p) add('dblground ' .. v3(p)) end "
            "function OnClickObject() add('object') end "
            "function OnClickNothing() add('nothing') end "
            "function OnLoginDragOne(dx, dy) add('logindrag ' .. dx .. ' ' .. dy) end "
            "function OnKeyboard(k) add('key ' .. k) end "
            "function OnMainCameraEndOp() end");
    }
    // The global pointers are cleared while what they point to still exists, and the VM pointer is
    // nulled before the VM itself is freed.
    void TearDown() override {
        VornicEngine::Application::Setplatform(m_platform);
        ECInputCtrl::SetInstance(nullptr);
        MainCamera::SetInstance(nullptr);
        ECInputServices::Install(nullptr);
        VornicEngine::Player::Instance().Reset();
        LuaInterface::wLua::L = nullptr;
        m_state.reset();
        LuaInterface::LuaStatic::Clear();
    }

    // The box is kept in m_objects so that it outlives the call even when the result is ignored.
    // The tests use layer 8 for ground and layer 0 for an ordinary object.
    Ref<VornicEngine::GameObject> Box(const Vector3& center, const Vector3& size, int32_t layer) {
        auto go = MakeRef<VornicEngine::GameObject>("box");
        go->Setlayer(layer);
        go->transform()->Setposition(center);
        go->AddComponent<VornicEngine::BoxCollider>()->Setsize(size);
        m_objects.push_back(go);
        return go;
    }
    // A failed assertion here returns only from Run, not from the calling test; the chunk is
    // printed so the failure can be traced.
    void Run(const std::string& chunk) { ASSERT_TRUE(m_state->DoString(chunk, "test", true)) << chunk; }
    // One frame: the engine applies what was injected, then the controller ticks.
    void Step() {
        // The frame comes first: an injected reading is visible to the controller only after the
        // engine has applied it. In the other order each Tick would see the input of the frame
        // before.
        Frames(1, kFrame);
        m_ctrl.Tick(kFrame);
    }
    void Touch(int32_t finger, TouchPhase phase, Vector2 at) { Input::InjectTouch(finger, phase, at); }
    // A touch down and up at one point, one frame each.
    void Tap(Vector2 at) {
        // Down and up need a Step each, so that the controller sees the touch begin before it sees
        // it end.
        Touch(0, TouchPhase::Began, at);
        Step();
        Touch(0, TouchPhase::Ended, at);
        Step();
    }
    // The script log since the last call, joined with "; ".
    std::string Log() {
        lua_State* L = m_state->L();
        // Joining and emptying happen in one chunk, so every call consumes the log and the next
        // one sees only newer entries.
        Run("__joined = table.concat(log, '; ') log = {}");
        LuaInterface::LuaDLL::lua_getglobal(L, "__joined");
        // Copied into a std::string before the pop, after which Lua may collect its own string.
        std::string out = LuaInterface::LuaDLL::lua_tostring(L, -1).value_or("");
        LuaInterface::LuaDLL::lua_pop(L, 1);
        return out;
    }

    std::unique_ptr<LuaInterface::LuaState> m_state;
    HeldByUI m_ui;
    MainCamera m_main;
    ECInputCtrl m_ctrl;
    std::vector<Ref<VornicEngine::GameObject>> m_objects;
    // Kept apart from m_objects so that a test can destroy the ground and tap on emptiness.
    Ref<VornicEngine::GameObject> m_ground;
    VornicEngine::RuntimePlatform m_platform{};
    // The middle of the 1000 by 500 screen set in SetUp.
    const Vector2 kCenter{500, 250};
};

TEST_F(ECInputCtrlTest, TouchSlots) {
    SCOPED_TRACE("a sixth touch is ignored");
    // Fingers 0 to 5 go down in the same frame; 0 to 4 fill the five slots and finger 5 is left
    // out.
    for (int32_t f = 0; f < 6; ++f) Touch(f, TouchPhase::Began, Vector2(100.0f * f, 100));
    Step();
    EXPECT_EQ(m_ctrl.TouchCount(), 5);
    EXPECT_EQ(m_ctrl.Slot(4).ThisTouch.fingerId(), 4);
    // The reset drops the fingers in the engine, and the Step lets the controller see that before
    // the next part begins.
    Input::Reset();
    Step();

    SCOPED_TRACE("a touch held by the UI takes no slot; the next one takes the slot it would have had");
    // Finger 1 is skipped, so finger 0 gets slot 0 and finger 2 gets slot 1: slot numbers follow
    // accepted touches, not finger ids.
    m_ui.held = {1};
    for (int32_t f = 0; f < 3; ++f) Touch(f, TouchPhase::Began, Vector2(100.0f * f, 100));
    Step();
    EXPECT_EQ(m_ctrl.TouchCount(), 2);
    EXPECT_EQ(m_ctrl.Slot(1).ThisTouch.fingerId(), 2);
}

TEST_F(ECInputCtrlTest, OnClickScreenForTheFirstTouchEvenOverTheUIButNotWhileForceEnded) {
    // The finger is over the UI, yet the script still hears of it: OnClickScreen does not depend
    // on the touch getting a slot.
    m_ui.held = {0};
    Touch(0, TouchPhase::Began, kCenter);
    Step();
    EXPECT_EQ(Log(), "screen");
    Input::Reset();
    Step();
    ECInputCtrl::set_ForceEndState(true);
    Touch(0, TouchPhase::Began, kCenter);
    Step();
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(m_ctrl.TouchCount(), 0) << "a UI-held touch takes no slot";
    // Finger 0 is still down from before. No longer held by the UI, it now takes slot 0, and its
    // injected Moved is read as Ended because of the forced state.
    m_ui.held.clear();
    Touch(0, TouchPhase::Moved, kCenter + Vector2(1, 0));
    Step();
    EXPECT_EQ(m_ctrl.Slot(0).ThisTouch.phase(), TouchPhase::Ended) << "force-ended readings read as ended";
}

TEST_F(ECInputCtrlTest, MovedOnlyBeyondTenPixels) {
    struct Case {
        float distance;
        bool moved;
    };
    // The limit itself does not count as movement: 100 to 110 is exactly 10 px and stays a tap,
    // 110.01 is beyond it.
    for (const Case c : {Case{10.0f, false}, Case{10.01f, true}}) {
        Input::Reset();
        Step();
        Touch(0, TouchPhase::Began, Vector2(100, 100));
        Step();
        Touch(0, TouchPhase::Moved, Vector2(100 + c.distance, 100));
        Step();
        EXPECT_EQ(m_ctrl.Slot(0).HasMoved, c.moved) << c.distance;
    }
}

TEST_F(ECInputCtrlTest, TapsOnTheGroundObjectsAndNothing) {
    // Ten frames are 0.5 s, enough for the first tap to count as a single one.
    for (int i = 0; i < 10; ++i) Step();  // the double-tap window counts from game time 0
    Tap(kCenter);
    EXPECT_EQ(Log(), "screen; ground (0,0,0)");
    for (int i = 0; i < 4; ++i) Step();  // 0.3 s after the last reported tap
    Tap(kCenter);
    EXPECT_EQ(Log(), "screen; dblground (0,0,0)");
    // This tap comes 0.6 s after the first but only 0.3 s after the second, so it is a double tap
    // only because the second restarted the window.
    for (int i = 0; i < 4; ++i) Step();
    Tap(kCenter);
    EXPECT_EQ(Log(), "screen; dblground (0,0,0)") << "each reported tap restarts the window";
    // Ten idle frames and the tap's own two make 0.6 s since the last report, which is past the
    // window.
    for (int i = 0; i < 10; ++i) Step();
    Tap(kCenter);
    EXPECT_EQ(Log(), "screen; ground (0,0,0)");

    // The box spans y = 0.5 to 1.5, so the ray from above meets it before the ground.
    Box(Vector3(0, 1, 0), Vector3(1, 1, 1), 0);  // something that is not ground under the centre
    Tap(kCenter);
    EXPECT_EQ(Log(), "screen; object");
    VornicEngine::Object::DestroyImmediate(m_ground.Get());
    // Near the screen corner, well away from the small box still standing under the centre.
    Tap(Vector2(50, 50));
    EXPECT_EQ(Log(), "screen; nothing");
}

TEST_F(ECInputCtrlTest, ATapThatMovedIsADrag) {
    Touch(0, TouchPhase::Began, kCenter);
    Step();
    Touch(0, TouchPhase::Moved, kCenter + Vector2(20, 0));
    Step();
    Touch(0, TouchPhase::Ended, kCenter + Vector2(20, 0));
    Step();
    EXPECT_EQ(Log(), "screen");
    // 20 px at 0.2 degrees per pixel is a yaw of 4 degrees. The movement is over the 10 px limit,
    // so the release logs no ground tap.
    EXPECT_FLOAT_EQ(m_main.GetGameCam().GetCurYawDeg(), 20 * 0.2f) << "the drag turned the camera";
}

TEST_F(ECInputCtrlTest, PinchZoomsOnlyWhenTheFingersMoveApartInDifferentDirections) {
    struct Case {
        const char* name;
        Vector2 a1, b1;
        bool zooms;
    };
    // Fingers start at (400, 250) and (600, 250).
    const std::vector<Case> cases = {
        {"closing by 20 px", {410, 250}, {590, 250}, true},
        {"both moving right", {420, 250}, {610, 250}, false},
        {"closing by exactly 10 px", {405, 250}, {595, 250}, false},
    };
    // The fingers start 200 px apart. Closing to 180 is a change of 20 and zooms; 405 and 595
    // leave 190, a change of exactly 10, which is not enough.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        Step();
        Step();
        // A new camera for each case starts at distance 5.5, so an earlier zoom cannot show up in
        // a later case.
        MainCamera fresh;
        MainCamera::SetInstance(&fresh);
        Touch(0, TouchPhase::Began, Vector2(400, 250));
        Touch(1, TouchPhase::Began, Vector2(600, 250));
        Step();
        Touch(0, TouchPhase::Moved, c.a1);
        Touch(1, TouchPhase::Moved, c.b1);
        Step();
        EXPECT_EQ(fresh.GetGameCam().GetDestDist() != 5.5f, c.zooms);
        // `fresh` dies at the end of this pass, so the global must point back to the fixture's
        // camera first.
        MainCamera::SetInstance(&m_main);
    }
}

TEST_F(ECInputCtrlTest, NoOneFingerTurnAfterAPinchUntilAllFingersAreUp) {
    Touch(0, TouchPhase::Began, Vector2(400, 250));
    Touch(1, TouchPhase::Began, Vector2(600, 250));
    Step();
    Touch(0, TouchPhase::Moved, Vector2(420, 250));
    Touch(1, TouchPhase::Moved, Vector2(580, 250));
    Step();
    Touch(1, TouchPhase::Ended, Vector2(580, 250));
    Step();
    // Finger 0 moves 60 px alone, which would be 12 degrees as an ordinary drag; the yaw stays 0
    // because this finger was part of the pinch.
    Touch(0, TouchPhase::Moved, Vector2(480, 250));
    Step();
    EXPECT_FLOAT_EQ(m_main.GetGameCam().GetCurYawDeg(), 0.0f);
    Touch(0, TouchPhase::Ended, Vector2(480, 250));
    Step();
    // The Step before delivers the lift; this one is a frame without fingers, after which a new
    // touch turns the camera again: 50 px gives 10 degrees.
    Step();
    Touch(0, TouchPhase::Began, Vector2(400, 250));
    Step();
    Touch(0, TouchPhase::Moved, Vector2(450, 250));
    Step();
    EXPECT_FLOAT_EQ(m_main.GetGameCam().GetCurYawDeg(), 50 * 0.2f);
}

// The gap closes from 200 to 100 px with the fingers moving towards each other, far more than a
// pinch needs, so only the joystick keeps the distance at 5.5.
TEST_F(ECInputCtrlTest, WhileTheJoystickIsPressedTwoFingersDoNotZoom) {
    m_ui.joystick = true;
    Touch(0, TouchPhase::Began, Vector2(400, 250));
    Touch(1, TouchPhase::Began, Vector2(600, 250));
    Step();
    Touch(0, TouchPhase::Moved, Vector2(450, 250));
    Touch(1, TouchPhase::Moved, Vector2(550, 250));
    Step();
    EXPECT_FLOAT_EQ(m_main.GetGameCam().GetDestDist(), 5.5f);
}

// The controller itself fills the slots and calls OnClickScreen; the ground tap comes from the
// filter, so it is the only part missing here.
TEST_F(ECInputCtrlTest, WithTheFilterOffSlotsAndOnClickScreenGoOnButNoTap) {
    ECInputCtrl::enable_curFilter(false);
    Tap(kCenter);
    EXPECT_EQ(Log(), "screen");
    EXPECT_EQ(m_ctrl.Slot(0).ThisTouch.phase(), TouchPhase::Ended);
}

TEST_F(ECInputCtrlTest, KeysAndTheWheel) {
    struct Case {
        const char* name;
        VornicEngine::RuntimePlatform platform;
        KeyCode key;
        bool release;
        const char* log;
    };
    const std::vector<Case> cases = {
        {"keypad minus everywhere", VornicEngine::RuntimePlatform::Android, KeyCode::KeypadMinus, false, "key 100"},
        {"Escape on the desktop", VornicEngine::RuntimePlatform::WindowsPlayer, KeyCode::Escape, false, "key 200"},
        {"U released on the desktop", VornicEngine::RuntimePlatform::WindowsEditor, KeyCode::U, true, "key 216"},
        {"Escape on Android", VornicEngine::RuntimePlatform::Android, KeyCode::Escape, false, ""},
        {"U on Android", VornicEngine::RuntimePlatform::Android, KeyCode::U, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VornicEngine::Application::Setplatform(c.platform);
        Input::InjectKey(c.key, true);
        Step();
        if (c.release) {
            // Throws away whatever the press logged, so the comparison below covers the release
            // alone.
            Log();
            Input::InjectKey(c.key, false);
            Step();
        }
        EXPECT_EQ(Log(), c.log);
        Input::Reset();
    }

    Input::InjectKey(KeyCode::PageDown, true);
    Step();
    // 0.1 * 0.2 * 9 adds 0.18, giving 5.68: PageDown moves the camera away.
    EXPECT_NEAR(m_main.GetGameCam().GetDestDist(), 5.5f + 0.1f * 0.2f * 9.0f, 1e-4f);
    // Lets go of PageDown, which would otherwise add its step again in the wheel's frame.
    Input::Reset();
    Input::InjectAxis("Mouse ScrollWheel", 0.5f);
    Step();
    // A positive wheel moves the camera closer: 0.5 * 0.2 * 9 takes 0.9 off 5.68, leaving 4.78.
    EXPECT_NEAR(m_main.GetGameCam().GetDestDist(), 5.5f + 0.1f * 0.2f * 9.0f - 0.5f * 0.2f * 9.0f, 1e-4f);
}

// Right, up, left and down are 0, 1, 2 and 3, and -1 means no direction. An exact diagonal of unit
// length goes to the horizontal side, while the shorter (0.6, 0.6) and the zero vector give -1.
TEST_F(ECInputCtrlTest, JudgeDir) {
    const std::vector<std::pair<Vector2, int32_t>> cases = {
        {{1, 0}, 0},        {{-1, 0}, 2}, {{0, 1}, 1}, {{0, -1}, 3}, {{0.7071f, 0.7071f}, 0},
        {{0.6f, 0.6f}, -1}, {{0, 0}, -1}};
    for (const auto& [dir, expected] : cases)
        EXPECT_EQ(ECHPInputFilter::judgeDir(dir), expected) << dir.x << "," << dir.y;
}

}  // namespace
