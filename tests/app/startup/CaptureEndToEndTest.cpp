// The real executable's screen images: --capture writes the screen after the frame asked for as a
// PNG of the screen's size, a run that ends first says so and fails, and the demo's script takes a
// screenshot at its fixed frame, scaled to 640 wide, and logs the file it wrote.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "BootFixture.h"
#include "engine/Texture2D.h"
#include "system/IO/File.h"

namespace boot_test {
namespace {

// The PNG's size, or 0 x 0 when the file is missing or does not decode.
std::pair<int32_t, int32_t> PngSize(const fs::path& file) {
    if (!fs::exists(file)) return {0, 0};
    const auto bytes = System::IO::File::ReadAllBytes(file.string());
    const Ref<VornicEngine::Texture2D> image = VornicEngine::Texture2D::Decode(file.string(), bytes);
    return {image->width(), image->height()};
}

// The decoded image, or null when the file is missing.
Ref<VornicEngine::Texture2D> Png(const fs::path& file) {
    if (!fs::exists(file)) return {};
    const auto bytes = System::IO::File::ReadAllBytes(file.string());
    return VornicEngine::Texture2D::Decode(file.string(), bytes);
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Distance(const Rgb& o) const { return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)}); }
};

// The pixel at (x, y) counted from the top-left corner.
Rgb PixelAt(const VornicEngine::Texture2D& image, int32_t x, int32_t y) {
    const uint8_t* p = image.rgba().data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width()) + x) * 4;
    return {p[0], p[1], p[2]};
}

// The demo HUD's places on the 1280 x 720 screen: the UI root maps a UI unit to 720 / 640 pixels
// around the centre, y upwards (demo/resources/ui/prefab/panel_hud.prefab).
int32_t ScreenX(float ui) { return static_cast<int32_t>(640.0f + ui * 1.125f); }
int32_t ScreenY(float ui) { return static_cast<int32_t>(360.0f - ui * 1.125f); }

class CaptureEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(
            ExitCodeOf(std::string(GC_SOURCE_DIR) + "/scripts/demo-assets '" + assets.string() + "' '" + bin + "'"), 0);
        WithoutDirectoryServer(assets);
    }
    int Run(const std::string& options) {
        return ExitCodeOf("'" + bin + "/game-client' --assets '" + assets.string() + "' --headless -noresourceupdate " +
                          options + " > '" + out.string() + "' 2>&1");
    }

    const fs::path assets = MakeTempDir("gc_boot_capture_");
    const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
    const fs::path out = assets / "client-output.txt";
};

TEST_F(CaptureEndToEnd, TheLastFrameAndTheDemoScreenshotAreWrittenAsPng) {
    const fs::path last = assets / "captures" / "last.png";
    ASSERT_EQ(Run("--frames 240 --capture 240 '" + last.string() + "'"), 0) << ReadFile(out);
    const std::string output = ReadFile(out);
    EXPECT_NE(output.find("game-client: captured frame 240 to " + last.string()), std::string::npos) << output;
    EXPECT_EQ(PngSize(last), std::make_pair(1280, 720));
    EXPECT_FALSE(fs::exists(last.string() + ".part"));

    // The HUD's status background is drawn over the cameras' clear (taken where no panel lies), and
    // the name label's rectangle holds glyphs: bright text pixels beside the dark background's.
    const Ref<VornicEngine::Texture2D> image = Png(last);
    ASSERT_TRUE(image);
    const Rgb clear = PixelAt(*image, ScreenX(0), ScreenY(180));
    const Rgb status = PixelAt(*image, ScreenX(-400), ScreenY(225));
    EXPECT_GT(status.Distance(clear), 8) << "the HUD background is not drawn: " << status.r << " " << status.g << " "
                                         << status.b;
    int32_t bright = 0, all = 0;
    for (int32_t y = ScreenY(265); y < ScreenY(235); ++y) {
        for (int32_t x = ScreenX(-530); x < ScreenX(-270); ++x, ++all) {
            const Rgb p = PixelAt(*image, x, y);
            if (std::min({p.r, p.g, p.b}) > 180) ++bright;
        }
    }
    EXPECT_GT(bright, 100) << "no glyphs in the name label";
    EXPECT_LT(bright, all / 3) << "the name label is a block, not glyphs";
    EXPECT_EQ(output.find("ScreenCapture: the shader"), std::string::npos) << "every UI shader is known";

    const fs::path shot = fs::path(assets.string() + "/demo-screenshot.png");
    EXPECT_NE(output.find("demo screenshot: asked for frame 30"), std::string::npos) << output;
    EXPECT_NE(output.find("demo screenshot: true, written to "), std::string::npos) << output;
    EXPECT_EQ(PngSize(shot), std::make_pair(640, 360)) << output;
}

TEST_F(CaptureEndToEnd, ARunThatEndsBeforeTheFrameFailsAndWritesNothing) {
    const fs::path file = assets / "never.png";
    EXPECT_EQ(Run("--frames 5 --capture 10 '" + file.string() + "'"), 1) << ReadFile(out);
    EXPECT_NE(ReadFile(out).find("the run ended after 5 frames, before frame 10: no capture written"),
              std::string::npos)
        << ReadFile(out);
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace boot_test
