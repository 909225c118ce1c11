#pragma once
// The real-time frame driver: steps the engine's Player at the target frame rate, measuring each
// frame's delta on the clock service, until a frame limit is reached or a quit is requested.

#include <atomic>
#include <cstdint>
#include <functional>

namespace GameClient {

class FrameDriver {
public:
    struct Result {
        int64_t frames = 0;
        double elapsedSeconds = 0.0;
        // The clock's reading when the first frame ended (the end of start-up), 0 without frames.
        double firstFrameEnd = 0.0;
        // Time spent in the frames themselves (the before-frame hook and the engine's step), the
        // waits between them and the after-frame hook left out.
        double busySeconds = 0.0;
        // Time spent in the after-frame hook (the command line's capture), counted apart.
        double afterFrameSeconds = 0.0;
    };

    // Waits the given number of seconds (a real sleep unless a test supplies another).
    using Waiter = std::function<void(double seconds)>;

    explicit FrameDriver(int32_t framesPerSecond, Waiter wait = {});

    // Called before each frame with its number (from 1), e.g. to inject that frame's input.
    using BeforeFrame = std::function<void(int64_t frame)>;
    void SetBeforeFrame(BeforeFrame beforeFrame) { m_beforeFrame = std::move(beforeFrame); }
    // Called after each frame with the number of frames run so far (1 after the first).
    using AfterFrame = std::function<void(int64_t frame)>;
    void SetAfterFrame(AfterFrame afterFrame) { m_afterFrame = std::move(afterFrame); }

    // Runs frames until `maxFrames` have run (0: no limit), Application::Quit was called, or Stop.
    Result Run(int64_t maxFrames);
    // May be called from any thread (a signal's watcher); the current frame completes first.
    void Stop() { m_stop.store(true); }

    int32_t framesPerSecond() const { return m_fps; }

private:
    int32_t m_fps;
    Waiter m_wait;
    BeforeFrame m_beforeFrame;
    AfterFrame m_afterFrame;
    std::atomic<bool> m_stop{false};
};

}  // namespace GameClient
