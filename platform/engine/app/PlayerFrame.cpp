// Player::Step, Player::StepRealtime and Player::Reset: the frame's order across every floor of the
// engine (input, physics, animation, the cameras), and the reset of each floor's state between tests.
// They live here, on the top floor, so that the core, which keeps the per-object passes they call,
// includes nothing above it.
#include "engine/core/Player.h"

#include "engine/animation/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/ObjectExtra.h"
#include "engine/core/RunGuarded.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "system/Exception.h"

namespace VornicEngine {

void Player::Step(float unscaledDeltaSeconds) {
    if (m_inFrame) throw System::InvalidOperationException("Player::Step called from inside a frame");
    m_inFrame = true;
    struct FrameEnd {
        Player& p;
        ~FrameEnd() {
            p.m_inFrame = false;
            Player::s_inEndOfFrame = false;
        }
    } frameEnd{*this};

    Time::AdvanceFrame(unscaledDeltaSeconds);
    // Each pass runs guarded as a whole, as each object's call inside it is: a pass that fails in
    // its own work (memory running out as it grows a list, a log line or a record) is reported and
    // the frame goes on with the next pass, so nothing the application itself throws ends the frame
    // (or, in the executable, the process). A script error passing through still goes on up.
    RunGuarded([] { Debug::DeliverQueuedMessages(); });
    RunGuarded([] { Input::ApplyInjected(Time::unscaledDeltaTime()); });
    RunGuarded([] { SceneManager::ApplyPendingLoads(); });
    RunGuarded([this] { RunStarts(); });
    RunGuarded([] { Physics::SyncTriggers(); });
    RunGuarded([this] { RunUpdates(/*late=*/false); });
    for (size_t i = 0; i < m_updatePasses.size(); ++i) RunGuarded(m_updatePasses[i]);
    RunGuarded([this] { RunRoutines(/*endOfFrame=*/false); });
    RunGuarded([this] { RunInvokes(); });
    RunGuarded([] { Animation::RunFrame(); });
    RunGuarded([this] { RunUpdates(/*late=*/true); });
    RunGuarded([] { Camera::RenderAll(); });
    RunGuarded([this] { RunRoutines(/*endOfFrame=*/true); });
    s_inEndOfFrame = false;
    RunGuarded([this] { RunDestroys(); });
    RunGuarded([this] { Compact(); });
    RunGuarded([this] { ReleaseGraveyard(); });
}

void Player::StepRealtime() {
    const double now = ClockService::RealtimeSinceStartup();
    const double delta = m_lastRealtime < 0.0 ? 0.0 : now - m_lastRealtime;
    m_lastRealtime = now;
    Step(static_cast<float>(delta));
}

void Player::Reset() {
    if (m_inFrame) throw System::InvalidOperationException("Player::Reset called from inside a frame");
    SceneManager::Reset();
    m_startQueue.clear();
    for (auto& c : m_routines) {
        if (c) c->Stop();
    }
    m_routines.clear();
    m_routinesEnded = 0;
    s_endOfFrameWaits = false;
    for (PendingInvoke& e : m_invokes) {
        if (e.owner == nullptr) continue;
        ObjectExtra& extra = e.owner->Extra();
        extra.invokeCount = 0;
        extra.lastInvoke = UINT32_MAX;
    }
    m_invokes.clear();
    m_cancelledInvokes = 0;
    m_invokesDueFrom = std::numeric_limits<double>::infinity();
    m_destroys.clear();
    ReleaseGraveyard();
    DropRemovedBehaviours();
    Time::Reset();
    Input::Reset();
    TouchScreenKeyboard::Reset();
    Cursor::Reset();
    Screen::Reset();
    Camera::ClearRenderLog();
    Graphics::ClearLog();
    RenderTexture::ResetPool();
    GL::Reset();
    QualitySettings::Reset();
    Application::ResetSettings();
    Debug::DiscardQueuedMessages();
    Debug::SetMainThread();
    m_lastRealtime = -1.0;
}

}  // namespace VornicEngine
