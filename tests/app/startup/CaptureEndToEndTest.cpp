// The real executable's screen images: --capture writes the screen after the frame asked for as a
// PNG of the screen's size, a run that ends first says so and fails, and the demo's script takes a
// screenshot at its fixed frame, scaled to 640 wide, and logs the file it wrote.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "BootFixture.h"
#include "DemoRun.h"
#include "CaptureImage.h"

namespace boot_test {
namespace {

class CaptureEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(demo.MakeAssets()); }
    int Run(int frames, const std::string& options) { return demo.Run(frames, options); }

    const DemoRun demo{"gc_boot_capture_"};
    const fs::path& assets = demo.assets;
    const fs::path& out = demo.out;
};

TEST_F(CaptureEndToEnd, TheLastFrameAndTheDemoScreenshotAreWrittenAsPng) {
    const fs::path last = assets / "captures" / "last.png";
    ASSERT_EQ(Run(240, "--capture 240 '" + last.string() + "'"), 0) << ReadFile(out);
    const std::string output = ReadFile(out);
    EXPECT_NE(output.find("game-client: captured frame 240 to " + last.string()), std::string::npos) << output;
    EXPECT_EQ(PngSize(last), std::make_pair(1280, 720));
    EXPECT_FALSE(fs::exists(last.string() + ".part"));

    // The HUD the scripts build (faded in by frame 240) is drawn over the cameras' clear (taken where
    // no panel lies): its backing on the right, between its label and its bar, and the label's
    // rectangle holds glyphs: bright text pixels beside the backing's.
    const Ref<VornicEngine::Texture2D> image = Png(last);
    ASSERT_TRUE(image);
    const Rgb clear = PixelAt(*image, ScreenX(0), ScreenY(180));
    const Rgb status = PixelAt(*image, ScreenX(280), ScreenY(95));
    EXPECT_GT(status.Distance(clear), 8) << "the HUD background is not drawn: " << status.r << " " << status.g << " "
                                         << status.b;
    int32_t bright = 0, all = 0;
    for (int32_t y = ScreenY(160); y < ScreenY(140); ++y) {
        for (int32_t x = ScreenX(300); x < ScreenX(520); ++x, ++all) {
            const Rgb p = PixelAt(*image, x, y);
            if (std::min({p.r, p.g, p.b}) > 180) ++bright;
        }
    }
    EXPECT_GT(bright, 100) << "no glyphs in the HUD label";
    EXPECT_LT(bright, all / 3) << "the name label is a block, not glyphs";
    EXPECT_EQ(output.find("ScreenCapture: the shader"), std::string::npos) << "every UI shader is known";

    const fs::path shot = fs::path(assets.string() + "/demo-screenshot.png");
    EXPECT_NE(output.find("demo screenshot: asked for frame 30"), std::string::npos) << output;
    EXPECT_NE(output.find("demo screenshot: true, written to "), std::string::npos) << output;
    EXPECT_EQ(PngSize(shot), std::make_pair(640, 360)) << output;
}

TEST_F(CaptureEndToEnd, ARunThatEndsBeforeTheFrameFailsAndWritesNothing) {
    const fs::path file = assets / "never.png";
    EXPECT_EQ(Run(5, "--capture 10 '" + file.string() + "'"), 1) << ReadFile(out);
    EXPECT_NE(ReadFile(out).find("the run ended after 5 frames, before frame 10: no capture written"),
              std::string::npos)
        << ReadFile(out);
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace boot_test
