// The main camera over an engine camera on a rig: the pose reaches the rig each late frame, the
// static forwarders reach the controller, and the end of a manual operation reaches the scripts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/EngineFixture.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Transform.h"
#include "world/camera/MainCamera.h"

using VornicEngine::Vector3;
using GESTURE = CECGameCamCtrl::GESTURE_STATE;

namespace {

// Runs MainCamera against an engine camera whose parent object is the rig that receives the pose.
// SetUp registers the instance and then the current camera, so the static calls and GetGameCam
// reach the same controller. Results are read from the rig, the controller, the engine camera or a
// Lua function that the main camera calls. TearDown withdraws the static pointers while the
// objects behind them still exist.
class MainCameraTest : public EngineFixture {
protected:
    void SetUp() override {
        m_state = std::make_unique<LuaInterface::LuaState>();
        LuaInterface::wLua::L = m_state.get();
        m_main = std::make_unique<MainCamera>();
        MainCamera::SetInstance(m_main.get());
        m_host = MakeRef<VornicEngine::GameObject>("HostPlayer");
        m_rig = MakeRef<VornicEngine::GameObject>("rig");
        auto cameraObject = MakeRef<VornicEngine::GameObject>("camera");
        cameraObject->transform()->SetParent(m_rig->transform(), true);
        m_camera = cameraObject->AddComponent<VornicEngine::Camera>();
        // This value comes back as the controller's default field of view once a late tick has run
        // with a rig.
        m_camera->SetfieldOfView(50);
        MainCamera::SetCurCam(m_camera);
    }
    void TearDown() override {
        MainCamera::SetCurCam(nullptr);
        MainCamera::SetInstance(nullptr);
        VornicEngine::Player::Instance().Reset();
        LuaInterface::wLua::L = nullptr;
        m_state.reset();
    }
    // The wheel zoom test compares inside Lua, so a failed assert in its chunk surfaces here.
    void Run(const std::string& chunk) { ASSERT_TRUE(m_state->DoString(chunk, "test", true)) << chunk; }

    std::unique_ptr<LuaInterface::LuaState> m_state;
    std::unique_ptr<MainCamera> m_main;
    Ref<VornicEngine::GameObject> m_host, m_rig;
    VornicEngine::Camera* m_camera = nullptr;
};

TEST_F(MainCameraTest, LateTickPutsThePoseOnTheRig) {
    MainCamera::SetCameraParam(4, 90, 30);
    // The rig is compared with the controller's own current pose, not with 4, 90 and 30, so the
    // check does not depend on the pose having reached its destination after these 2 s.
    for (int i = 0; i < 100; ++i) m_main->LateTick(0.02f);
    CECGameCamCtrl& ctrl = m_main->GetGameCam();
    const Vector3 p = m_rig->transform()->position();
    EXPECT_NEAR((p - ctrl.RealPos()).magnitude(), 0.0f, 1e-4f);
    const Vector3 forward = m_rig->transform()->forward();
    EXPECT_NEAR((forward - ctrl.GetRealDir()).magnitude(), 0.0f, 1e-4f) << "the rig looks along the view direction";
    EXPECT_FLOAT_EQ(ctrl.DefaultFieldOfView(), 50.0f) << "the camera's field of view is the default";
    EXPECT_FLOAT_EQ(m_camera->fieldOfView(), 50.0f);
}

TEST_F(MainCameraTest, WithoutARigNothingMoves) {
    // The rig is the camera's parent, so detaching the camera takes the rig away while the camera
    // itself stays current.
    m_camera->transform()->SetParent(nullptr, true);
    EXPECT_TRUE(m_main->LateTick(0.02f));
    // The default is still unset at -1, although the camera has 50: without a rig the tick does
    // not take it over.
    EXPECT_FLOAT_EQ(m_main->GetGameCam().DefaultFieldOfView(), -1.0f);
    MainCamera::SetCameraParam(4, 90, 30);  // the pose setters also need the rig
    EXPECT_FLOAT_EQ(m_main->GetGameCam().GetCurYawDeg(), 0.0f);
}

TEST_F(MainCameraTest, CloseUpPairsGoToTheirModes) {
    CECGameCamCtrl& ctrl = m_main->GetGameCam();
    ctrl.SetHost(m_host.Get());
    MainCamera::SetCloseUpFov(40, 50);
    ctrl.OnEnterCloseupMode_A(true, false);
    EXPECT_FLOAT_EQ(ctrl.FieldOfView(), 40.0f);
    // B is entered straight from A, so the 50 below cannot be a leftover: the value was 40 just
    // before.
    ctrl.OnEnterCloseupMode_B(true, false);
    EXPECT_FLOAT_EQ(ctrl.FieldOfView(), 50.0f);
}

TEST_F(MainCameraTest, AWheelZoomReportsTheEndOfManualControlBeforeZooming) {
    // The tostring calls are needed because table.concat accepts strings and numbers but raises an
    // error on booleans.
    Run("reports = {} function OnMainCameraEndOp(move, yaw, pitch, login, dist) "
        "reports[#reports + 1] = table.concat({tostring(move), tostring(yaw), tostring(pitch), tostring(login), "
        "tostring(dist)}, ' ') end");
    // Only yaw changes, by 5 with a pitch of 0, which is why the report has true for yaw and false
    // for pitch.
    m_main->OnGestureYawPitch(GESTURE::CHANGE, 5, 0);  // a yaw turn first
    MainCamera::s_OnGestureZoom(GESTURE::CHANGE, 0.2f);
    // Reported with the distance destination before the zoom step (5.5), then the step (0.2 x 0.2 x 9).
    Run("assert(#reports == 1 and reports[1] == 'true true false false 5.5', reports[1])");
    // The destination is now 5.86 while the report carried 5.5, so a report sent after the zoom
    // step would not match.
    EXPECT_FLOAT_EQ(m_main->GetGameCam().GetDestDist(), 5.5f + 0.36f);
    // The flags reported as true are down again once the report has gone out.
    EXPECT_FALSE(m_main->hasManuallyMove());
    EXPECT_FALSE(m_main->hasManuallyYaw());
}

TEST_F(MainCameraTest, ResetCameraRecoversQuickly) {
    m_main->GetGameCam().SetHost(m_host.Get());
    // The false call comes first to show that the flag is not already set before the true call
    // raises it.
    MainCamera::resetcamera(false);
    EXPECT_FALSE(m_main->GetGameCam().IsQuickRecover());
    MainCamera::resetcamera(true);
    EXPECT_TRUE(m_main->GetGameCam().IsQuickRecover());
}

}  // namespace
