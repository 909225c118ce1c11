// The follow camera over the engine's physics: collision with the terrain layer, the look-at follow,
// distance and angle interpolation, zoom with the close-up modes, the threshold report to a real
// script VM, gestures and the quick recovery.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/WalkMapFixture.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Screen.h"
#include "engine/core/Transform.h"
#include "world/camera/CECGameCamCtrl.h"

using VornicEngine::Vector3;
using GESTURE = CECGameCamCtrl::GESTURE_STATE;

namespace {

// Drives the camera controller with fixed time steps and checks its position, angles, distance and
// field of view against values worked out by hand. SetCameraParam with true as last argument puts
// the camera at a known distance, yaw and pitch; Tick then moves the look-at point and the current
// values towards their destinations and tests the path for obstacles. Terrain is made of boxes on
// the layer below, and the host is a plain game object whose position and rotation the tests
// change directly. The Lua state, the player, the walk map and the screen's dpi are shared by the
// process, so tests put them back when they finish.
constexpr int kTerrainLayer = 8;

// Compares each axis on its own, so a failure names the component that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CECGameCamCtrlTest : public EngineFixture {
protected:
    void SetUp() override {
        // The global wLua::L only points at this state, so it is set after the state exists and
        // cleared in TearDown before the state is destroyed.
        m_state = std::make_unique<LuaInterface::LuaState>();
        LuaInterface::wLua::L = m_state.get();
        m_host = MakeRef<VornicEngine::GameObject>("HostPlayer");
        m_cam.SetHost(m_host.Get());  // Tick would find it by name; the zoom and recovery need it before
    }
    void TearDown() override {
        VornicEngine::Player::Instance().Reset();
        LuaInterface::wLua::L = nullptr;
        m_state.reset();
    }
    // A terrain box from its centre and size.
    void Box(const Vector3& center, const Vector3& size) {
        // The box is centred on its object: centre z -3 with depth 1 spans -3.5 to -2.5. The
        // reference in m_boxes keeps the collider in the scene until the test ends.
        auto go = MakeRef<VornicEngine::GameObject>("terrain");
        go->Setlayer(kTerrainLayer);
        go->transform()->Setposition(center);
        go->AddComponent<VornicEngine::BoxCollider>()->Setsize(size);
        m_boxes.push_back(go);
    }
    void Face(const Vector3& forward) {
        m_host->transform()->Setrotation(VornicEngine::Quaternion::LookRotation(forward));
    }
    // At the default step, 100 ticks are 2 s, which the tests use as time enough for the camera to
    // settle.
    void Ticks(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) m_cam.Tick(dt);
    }
    // ASSERT_TRUE leaves only this helper, so after a failed chunk the calling test still runs on,
    // already marked as failed.
    void Run(const std::string& chunk) { ASSERT_TRUE(m_state->DoString(chunk, "test", true)) << chunk; }

    std::unique_ptr<LuaInterface::LuaState> m_state;
    Ref<VornicEngine::GameObject> m_host;
    std::vector<Ref<VornicEngine::GameObject>> m_boxes;
    CECGameCamCtrl m_cam;
};

TEST_F(CECGameCamCtrlTest, InterpFloat) {
    struct Case {
        float value, dest, ratio, dt, threshold;
        bool arrived;
        float after;
    };
    const std::vector<Case> cases = {
        {5, 5, 5, 0.1f, 0.05f, true, 5},        // already there
        {5, 5.004f, 5, 0.1f, 0.05f, false, 5},  // within dt x threshold: stays, not arrived
        {5, 6, 5, 0.2f, 0.05f, true, 6},        // ratio x dt >= 1: snaps
        {5, 6, 5, 0.1f, 0.05f, false, 5.5f},    // half the gap
    };
    for (const auto& c : cases) {
        // InterpFloat changes its first argument in place, so it works on a copy. The last case
        // moves by gap x ratio x dt: 1 x 5 x 0.1 = 0.5, giving 5.5. In the second, the gap of
        // 0.004 is below 0.1 x 0.05 = 0.005, so the value stays and false is returned.
        float v = c.value;
        EXPECT_EQ(CECGameCamCtrl::InterpFloat(v, c.dest, c.ratio, c.dt, c.threshold), c.arrived)
            << c.value << "->" << c.dest;
        EXPECT_FLOAT_EQ(v, c.after);
    }
}

TEST_F(CECGameCamCtrlTest, ClearPathPlacesTheCameraBehindTheLookAtPointPlusThePan) {
    m_cam.SetCameraParam(4, 0, 0, 0, true);
    m_cam.SetvOffsetPos(Vector3(1, 0, 0));
    Ticks(100);  // the look-at point closes in on the host, then snaps to it
    // Look-at height at distance 4 of 1..10: 1.53 + (2.34 - 1.53) / 3 = 1.8.
    ExpectNear(m_cam.CamLookAt(), Vector3(0, 1.8f, 0));
    // The pan shifts the camera but not the look-at point: (0, 1.8, 0) plus (1, 0, 0), then 4 back
    // along z at yaw 0.
    ExpectNear(m_cam.Position(), Vector3(1, 1.8f, -4));
}

TEST_F(CECGameCamCtrlTest, CollisionWithTheTerrain) {
    SCOPED_TRACE("a wall hit by both casts at one height: the sphere's distance");
    Box(Vector3(0, 0, -3), Vector3(10, 10, 1));  // its near face at z = -2.5
    m_cam.SetCameraParam(4, 0, 0, 0, true);
    Ticks(100);
    // Without the wall the camera would stand at z = -4. The sphere's centre stops half a unit
    // before the face at -2.5, whereas the thin ray would have given -2.5 itself.
    ExpectNear(m_cam.Position(), Vector3(0, 1.8f, -2.0f));
}

TEST_F(CECGameCamCtrlTest, ALedgeAboveTheSphereHitPlacesTheCameraOverTheRayHit) {
    // Looking steeply down (pitch 80), the path behind the look-at point climbs. The sphere grazes a
    // low block beside the path; the ray goes on to the underside of an overhang far above it.
    // The look-at point sits 2.34 above the host at distance 10.
    Box(Vector3(0.75f, 3.2f, 0), Vector3(0.6f, 0.4f, 2));
    Box(Vector3(0, 7, -1), Vector3(4, 1, 4));  // underside at y = 6.5
    // Unobstructed, the camera would end near y = 2.34 + 10 x sin 80 = 12.2, above both boxes. The
    // ray at x = 0 passes the low block, whose side begins at x = 0.45, and meets the overhang at
    // y = 6.5.
    m_cam.SetCameraParam(10, 0, 80, 0, true);
    Ticks(100);
    ExpectNear(m_cam.CamLookAt(), Vector3(0, 2.34f, 0));
    const Vector3 p = m_cam.Position();
    // The height comes from the ray's hit plus half a unit, not from the sphere's much lower hit
    // near y = 3.
    EXPECT_NEAR(p.y, 6.5f + 0.5f, 1e-3f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
}

TEST_F(CECGameCamCtrlTest, LookAtFollow) {
    m_cam.SetCameraParam(4, 0, 0, 0, true);
    // The look-at point has to rest on the host first, or the offsets below would include what is
    // left of the approach.
    Ticks(100);
    SCOPED_TRACE("a target that moved more than 5 in one frame: snap");
    // A move of 6 units exceeds the limit of 5, so one tick covers it all.
    m_host->transform()->Setposition(Vector3(0, 0, 6));
    m_cam.Tick(0.02f);
    ExpectNear(m_cam.CamLookAt(), Vector3(0, 1.8f, 6));
    SCOPED_TRACE("a small move: the offset scaled by speed x dt (speed max(6, 5 x 1.5) = 7.5)");
    m_host->transform()->Setposition(Vector3(0, 0, 7));
    m_cam.Tick(0.02f);
    // One tick covers 1 x 7.5 x 0.02 = 0.15 of the gap, so z becomes 6.15.
    ExpectNear(m_cam.CamLookAt(), Vector3(0, 1.8f, 6 + 1 * 7.5f * 0.02f));
}

TEST_F(CECGameCamCtrlTest, AutomaticYawSpeedIsZeroAtHalfATurn) {
    m_cam.SetAutoOrient(true);
    m_cam.SetCameraParam(4, 0, 0, 0, true);
    Face(Vector3(0, 0, -1));  // 180 degrees from the camera's yaw 0
    // The yaw must still be 0 after these ticks, both as the result here and as the start of the
    // 90 degree case, where 60 x 0.1 s gives 6 degrees.
    Ticks(10);
    EXPECT_FLOAT_EQ(m_cam.GetCurYawDeg(), 0.0f);
    Face(Vector3(1, 0, 0));  // 90 degrees: the fastest automatic speed, 60 per second
    m_cam.Tick(0.1f);
    EXPECT_NEAR(m_cam.GetCurYawDeg(), 6.0f, 1e-3f);
}

TEST_F(CECGameCamCtrlTest, DistanceLimitsAndEulerReference) {
    // The minimum is raised to 0.01, and a maximum below the minimum is raised to it as well.
    m_cam.SetMinMaxDist(0, -1);
    EXPECT_FLOAT_EQ(m_cam.MinOffsetDist(), 0.01f);
    EXPECT_FLOAT_EQ(m_cam.MaxOffsetDist(), 0.01f);

    CECGameCamCtrl cam;
    cam.SetPosition(Vector3(0, 0, -3));
    // The marker in x means that no reference point is given: the look-at point is then placed the
    // current distance ahead, -3 + 5.5 = 2.5. With the reference at z = 1 below, the distance is
    // measured instead: 1 - (-3) = 4.
    cam.SetEulerAngle(Vector3(0, 0, 0), Vector3(CECGameCamCtrl::kNoRefLookAt, 0, 0));
    EXPECT_FLOAT_EQ(cam.GetCurDist(), 5.5f) << "no reference point keeps the distance";
    ExpectNear(cam.CamLookAt(), Vector3(0, 0, 2.5f));
    cam.SetEulerAngle(Vector3(0, 0, 0), Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(cam.GetCurDist(), 4.0f);
}

TEST_F(CECGameCamCtrlTest, OnlyAChangeAwayFromNormalResetsTheDistanceToTheMaximum) {
    using HOME = CECGameCamCtrl::HOME_CAM_OP;
    struct Case {
        HOME from, to;
        bool reset;
    };
    const Case cases[] = {
        {HOME::Normal, HOME::MoveCam, true},   {HOME::Normal, HOME::DragObj, true},
        {HOME::MoveCam, HOME::DragObj, false}, {HOME::DragObj, HOME::MoveCam, false},
        {HOME::MoveCam, HOME::Normal, false},  {HOME::MoveCam, HOME::MoveCam, false},
        {HOME::Normal, HOME::Normal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + " -> " + std::to_string(static_cast<int>(c.to)));
        CECGameCamCtrl cam;
        // Entering the starting mode can itself reset the distance, so it comes before the
        // distance is set to 4. Only the second change is then measured.
        cam.SeteHomeCam(c.from);
        cam.SetPosition(Vector3(0, 0, -3));
        cam.SetEulerAngle(Vector3(0, 0, 0), Vector3(0, 0, 1));
        ASSERT_FLOAT_EQ(cam.GetCurDist(), 4.0f);
        cam.SeteHomeCam(c.to);
        EXPECT_FLOAT_EQ(cam.GetCurDist(), c.reset ? cam.MaxOffsetDist() : 4.0f);
    }
}

TEST_F(CECGameCamCtrlTest, ChangingValuesWithinTheThresholdKeepTheirFlag) {
    m_cam.SetDefaultFOV(60);
    // The gap of 0.001 is too small to move the field of view, so it must still read 60 after the
    // tick; the larger change further down must take effect all the same.
    m_cam.ChangeFovDist(60.001f, true, 1.0f);
    m_cam.SetCameraParam(4, 0, 0, 0, true);
    m_cam.Tick(0.1f);
    EXPECT_FLOAT_EQ(m_cam.FieldOfView(), 60.0f);
    m_cam.ChangeFovDist(30, true, 0.5f);
    Ticks(200);
    EXPECT_NEAR(m_cam.FieldOfView(), 30.0f, 0.01f);
}

TEST_F(CECGameCamCtrlTest, ZoomIntoCloseUpA) {
    m_cam.SetDefaultFOV(60);
    m_cam.SetCameraParam(5.5f, 0, 0, 0, true);
    // The argument is a fraction of the distance range 1..10, so -1/9 is one unit closer.
    ASSERT_TRUE(m_cam.ChangeDestDist(-1.0f / 9.0f));  // 5.5 -> 4.5 crosses 4.6
    EXPECT_TRUE(m_cam.IsCloseupMode());
    EXPECT_FLOAT_EQ(m_cam.GetDestDist(), 1.9f);
    // The host has its default rotation and faces +z. Yaw 0 looks at its back, so its front is
    // seen from yaw 180.
    EXPECT_FLOAT_EQ(m_cam.GetDestYawDeg(), 180.0f) << "facing the host's front";
    EXPECT_FLOAT_EQ(m_cam.GetDestPitchDeg(), 20.0f);
    EXPECT_FLOAT_EQ(m_cam.FieldOfViewDest(), 30.0f);
    Ticks(27);  // 0.5 s and a little for rounding
    EXPECT_NEAR(m_cam.GetCurYawDeg(), 180.0f, 1e-3f);
    EXPECT_NEAR(m_cam.GetCurPitchDeg(), 20.0f, 1e-3f);
    EXPECT_LT(m_cam.FieldOfView(), 60.0f);
    // Leaving sets the field of view back at once, without a tick, while the distance gets a new
    // destination of 9.1.
    m_cam.ForceLeaveCloseUpMode(false);
    EXPECT_FALSE(m_cam.IsCloseupMode());
    EXPECT_FLOAT_EQ(m_cam.GetDestDist(), 9.1f);
    EXPECT_FLOAT_EQ(m_cam.FieldOfView(), 60.0f);
}

TEST_F(CECGameCamCtrlTest, ZoomWithModeB) {
    m_cam.SetCloseUpEnable_B(true);
    m_cam.SetCameraParam(5.5f, 0, 0, 0, true);
    // The step is 0.05 x 9 = 0.45. The call returns true although the destination stays at 5.5, so
    // the result does not tell whether the distance changed.
    ASSERT_TRUE(m_cam.ChangeDestDist(0.05f));  // 5.95 stays between the thresholds
    EXPECT_FLOAT_EQ(m_cam.GetDestDist(), 5.5f);
    EXPECT_FALSE(m_cam.IsCloseupMode());
    m_cam.SetCameraParam(6.4f, 0, 0, 0, true);
    ASSERT_TRUE(m_cam.ChangeDestDist(0.05f));  // beyond 6.4
    EXPECT_TRUE(m_cam.IsCloseupMode()) << "entered mode B";
    // A zero step is refused, and so is any step while changing the distance is switched off.
    EXPECT_FALSE(m_cam.ChangeDestDist(0.0f));
    m_cam.SetEnableChangeDist(false);
    EXPECT_FALSE(m_cam.ChangeDestDist(0.1f));
}

TEST_F(CECGameCamCtrlTest, ZoomAcrossTheThresholdTellsTheScripts) {
    Run("calls = {} function OnCameraZoomAcrossThreshold(t, out) calls[#calls + 1] = tostring(t) .. ':' .. "
        "tostring(out) end");
    struct Case {
        float current, step;
        const char* expected;
    };
    // Steps are in units here. 3.9 to 4.1 crosses 4 outwards (true), 4.1 to 3.9 inwards (false).
    // Starting exactly at 4 still counts as a crossing when moving out, and 3.0 to 3.2 stays
    // below, so nothing is called.
    const std::vector<Case> cases = {
        {3.9f, 0.2f, "4:true"}, {4.1f, -0.2f, "4:false"}, {4.0f, 0.2f, "4:true"}, {3.0f, 0.2f, ""}};
    for (const auto& c : cases) {
        Run("calls = {}");
        m_cam.SetCameraParam(c.current, 0, 0, 0, true);
        m_cam.ChangeDestDist(c.step / 9.0f);
        Run(std::string("assert(table.concat(calls, ',') == '") + c.expected + "', table.concat(calls, ','))");
    }
    EngineLogCapture log;
    // With the function gone the call fails; that is logged and must not stop the zoom.
    Run("OnCameraZoomAcrossThreshold = nil");
    m_cam.SetCameraParam(3.9f, 0, 0, 0, true);
    EXPECT_TRUE(m_cam.ChangeDestDist(0.2f / 9.0f)) << "the zoom completes";
    EXPECT_TRUE(log.Has("OnCameraZoomAcrossThreshold failed"));
}

TEST_F(CECGameCamCtrlTest, GesturesAndQuickRecovery) {
    m_cam.SetCameraParam(4, 10, 0, 0, true);
    m_cam.OnGestureYawPitch(GESTURE::BEGIN, 0, 0);
    EXPECT_TRUE(m_cam.IsManualTurning());
    // The yaw moves straight away, with no tick: 10 + 100 x 0.2 = 30. The pitch is held at 80.
    m_cam.OnGestureYawPitch(GESTURE::CHANGE, 100, 500);  // 20 degrees of yaw, pitch up to its limit
    EXPECT_FLOAT_EQ(m_cam.GetCurYawDeg(), 30.0f);
    EXPECT_FLOAT_EQ(m_cam.GetCurPitchDeg(), 80.0f);
    m_cam.OnGestureYawPitch(GESTURE::END, 0, 0);
    EXPECT_FALSE(m_cam.IsManualTurning());

    Face(Vector3(1, 0, 0));
    m_cam.QuickRecoverCam(200);
    EXPECT_TRUE(m_cam.IsQuickRecover());
    EXPECT_FLOAT_EQ(m_cam.GetDestYawDeg(), 90.0f);
    int ticks = 0;
    // The bound of 50 ticks turns a recovery that never ends into a failed check instead of a
    // hang.
    while (m_cam.IsQuickRecover() && ticks < 50) {
        m_cam.Tick(0.02f);
        ++ticks;
    }
    EXPECT_LE(ticks, 11) << "both angles arrive within about 0.2 s";
    EXPECT_NEAR(m_cam.GetCurYawDeg(), 90.0f, 1e-3f);
    // The expected pitch is 25 x 7 / 9, about 19.44 degrees.
    EXPECT_NEAR(m_cam.GetCurPitchDeg(), 25.0f * 7.0f / 9.0f, 1e-3f);
}

class CECGameCamCtrlPanTest : public CECGameCamCtrlTest {
protected:
    // The walk map is global; unloading it here also covers a test that an ASSERT ended early.
    void TearDown() override {
        RestTest::s_unloadWalkMap();
        CECGameCamCtrlTest::TearDown();
    }
};

TEST_F(CECGameCamCtrlPanTest, APanInHomeModeThatLeavesTheWalkMapIsIgnored) {
    const auto dir = MakeTempDir("gc_campan_");
    WriteBytes(dir / "map.walkmap", RestTest::WalkMapBytes({"....", "....", "....", "...."}));
    ASSERT_EQ(RestTest::s_loadWalkMap((dir / "map.walkmap").c_str()), 1);
    // The file can go as soon as it is loaded, since queries answer from the map in memory.
    std::filesystem::remove_all(dir);

    // The dpi is global too. Only EXPECT checks follow until it is restored, so a failure cannot
    // skip the last line.
    const float dpi = VornicEngine::Screen::dpi();
    VornicEngine::Screen::Setdpi(50);  // 0.1 units per pixel
    m_cam.SeteHomeCam(CECGameCamCtrl::HOME_CAM_OP::MoveCam);
    m_cam.OnGestureMove(GESTURE::CHANGE, 0, 10);  // 1 unit forward: inside the 4 x 4 map
    ExpectNear(m_cam.vOffsetPos(), Vector3(0, 0, 1));
    // The pan would reach 1 + 3 = 4. The whole step is dropped rather than shortened to the map's
    // edge, so the offset stays at 1.
    m_cam.OnGestureMove(GESTURE::CHANGE, 0, 30);  // 3 more: |z| > 2, refused
    ExpectNear(m_cam.vOffsetPos(), Vector3(0, 0, 1));
    m_cam.SeteHomeCam(CECGameCamCtrl::HOME_CAM_OP::Normal);
    m_cam.OnGestureMove(GESTURE::CHANGE, 0, 30);  // outside home mode nothing limits the pan
    ExpectNear(m_cam.vOffsetPos(), Vector3(0, 0, 4));
    VornicEngine::Screen::Setdpi(dpi);
}

}  // namespace

namespace {

TEST_F(CECGameCamCtrlTest, TheHostIsFoundByNameEachTimeItIsMissing) {
    // This camera never gets SetHost, so its first Tick has to find the object named HostPlayer
    // that SetUp made.
    CECGameCamCtrl cam;
    EXPECT_TRUE(cam.Tick(0.02f));
    EXPECT_EQ(cam.Host(), m_host.Get());
    // Once the host is destroyed the next Tick searches again, finds no such object and returns
    // false.
    VornicEngine::Object::DestroyImmediate(m_host.Get());
    EXPECT_FALSE(cam.Tick(0.02f)) << "no host: only the distance moves";
    cam.SetIsLoginCam(true);
    EXPECT_TRUE(cam.Tick(0.02f)) << "the login camera runs without a host";
}

}  // namespace
