#include "main/FrameDriver.h"

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Player.h"
#include "engine/core/RunGuarded.h"
#include "system/Exception.h"

namespace GameClient {

using VornicEngine::Application;
using VornicEngine::ClockService;
using VornicEngine::Player;

FrameDriver::FrameDriver(int32_t framesPerSecond, Waiter wait) : m_fps(framesPerSecond), m_wait(std::move(wait)) {
    if (m_fps <= 0) throw System::ArgumentOutOfRangeException("the frame rate must be positive");
    if (!m_wait) {
        m_wait = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
    }
}

FrameDriver::Result FrameDriver::Run(int64_t maxFrames) {
    Result result;
    const double period = 1.0 / m_fps;
    const double start = ClockService::RealtimeSinceStartup();
    double nextFrame = start;
    Player& player = Player::Instance();
    while (!m_stop.load() && !Application::quitRequested()) {
        const double frameStart = ClockService::RealtimeSinceStartup();
        // The hooks run guarded, as the frame's passes do: a failure of the application's own (memory
        // running out as an input line is logged) is reported and the run goes on.
        if (m_beforeFrame) VornicEngine::RunGuarded([&] { m_beforeFrame(result.frames + 1); });
        player.StepRealtime();
        ++result.frames;
        const double stepEnd = ClockService::RealtimeSinceStartup();
        result.busySeconds += stepEnd - frameStart;
        if (m_afterFrame) VornicEngine::RunGuarded([&] { m_afterFrame(result.frames); });
        const double now = m_afterFrame ? ClockService::RealtimeSinceStartup() : stepEnd;
        result.afterFrameSeconds += now - stepEnd;
        if (result.frames == 1) result.firstFrameEnd = now;
        if (maxFrames > 0 && result.frames >= maxFrames) break;
        // Aim at a steady cadence; after a long frame, start the next at once instead of catching up.
        nextFrame += period;
        if (nextFrame > now) {
            m_wait(nextFrame - now);
        } else {
            nextFrame = now;
        }
    }
    result.elapsedSeconds = ClockService::RealtimeSinceStartup() - start;
    return result;
}

}  // namespace GameClient
