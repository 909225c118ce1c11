/*
 * Waits for one chosen frame number and then has the engine write the screen image to a file.
 */
#include "main/FrameCapture.h"

#include <cstdio>

#include "engine/render/capture/ScreenCapture.h"
#include "system/Exception.h"

namespace GameClient {

void FrameCapture::Write(const std::string& file) { VornicEngine::ScreenCapture::WritePNG(file); }

void FrameCapture::AfterFrame(int64_t frame) {
    if (frame != m_frame) return;
    try {
        Write(m_file);
        // Reached only when Write did not throw, so the flag still tells a failed capture from a
        // finished one.
        m_written = true;
        std::printf("game-client: captured frame %lld to %s\n", static_cast<long long>(frame), m_file.c_str());
    } catch (const System::Exception& e) {
        std::fprintf(stderr, "game-client: cannot capture frame %lld: %s\n", static_cast<long long>(frame),
                     e.Message().c_str());
    }
}

}  // namespace GameClient
