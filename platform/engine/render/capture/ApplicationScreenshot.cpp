// Application::CaptureScreenshot, beside the capture it draws with, so that the core (where the rest
// of Application lives) includes nothing of the renderer.
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/render/capture/ScreenCapture.h"
#include "system/Exception.h"
#include "system/IO/SafePath.h"

namespace VornicEngine {

void Application::CaptureScreenshot(const std::string& fileName) {
    if (persistentDataPath().empty()) {
        throw System::InvalidOperationException("CaptureScreenshot: the persistent data path is not set");
    }
    const std::filesystem::path folder = std::filesystem::path(persistentDataPath()) / "screenshots";
    ScreenCapture::WritePNG(System::IO::SafePath::Join(folder, fileName));
}

}  // namespace VornicEngine
