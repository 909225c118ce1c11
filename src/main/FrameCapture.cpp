#include "main/FrameCapture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/ScreenCapture.h"
#include "system/Exception.h"

namespace GameClient {

void FrameCapture::Write(const std::string& file) {
    const VornicEngine::Texture2D::Frame frame = VornicEngine::ScreenCapture::Capture();
    if (frame.width <= 0 || frame.height <= 0) throw System::InvalidOperationException("the screen has no size");
    const std::vector<uint8_t> png = VornicEngine::ScreenCapture::EncodeToPNG(frame);

    const std::filesystem::path target(file);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::filesystem::path aside = target.string() + ".part";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(aside, ec);
            throw System::IO::IOException("cannot write " + aside.string());
        }
    }
    std::filesystem::rename(aside, target, ec);
    if (ec) {
        std::filesystem::remove(aside, ec);
        throw System::IO::IOException("cannot move the capture into place at " + file);
    }
}

void FrameCapture::AfterFrame(int64_t frame) {
    if (frame != m_frame) return;
    try {
        Write(m_file);
        m_written = true;
        std::printf("game-client: captured frame %lld to %s\n", static_cast<long long>(frame), m_file.c_str());
    } catch (const System::Exception& e) {
        std::fprintf(stderr, "game-client: cannot capture frame %lld: %s\n", static_cast<long long>(frame),
                     e.Message().c_str());
    }
}

}  // namespace GameClient
