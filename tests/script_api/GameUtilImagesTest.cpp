// Screen capture, image files and texture scaling from a real VM: the down-scaler's sizes and edge
// samples, shrinking files into PNG or JPEG, the screen rectangle's checks, a capture that decodes
// to the screen's pixels, and saving textures.
#include <gtest/gtest.h>

#include "GameUtilServicesFixture.h"
#include "ReplacedVm.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace ScriptApiTest {
namespace {

using VornicEngine::Texture2D;

// A texture whose pixel (x, y) is (x, y, x + y, 255) modulo 256.
Ref<Texture2D> Pattern(int32_t w, int32_t h) {
    std::vector<uint8_t> rgba;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            rgba.insert(rgba.end(),
                        {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x + y), 255});
        }
    }
    return MakeRef<Texture2D>("pattern", w, h, std::move(rgba));
}

class GameUtilImages : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        VornicEngine::Screen::SetResolution(1024, 768, false);
        Run("function err(f, ...) local ok, e = pcall(f, ...) return ok and 'no error' or e end");
    }
    void TearDown() override {
        Texture2D::SetFrameSource(nullptr);
        ServicesFixture::TearDown();
    }
    static Ref<Texture2D> DecodeFile(const std::filesystem::path& path) {
        const std::string text = FileText(path);
        return Texture2D::Decode("file", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    void WritePng(const std::string& name, int32_t w, int32_t h) {
        WriteBytes(assets.Path() / name, Pattern(w, h)->EncodeToPNG());
    }
};

struct ScaleCase {
    int32_t width, height, limit;
    int32_t expectedWidth, expectedHeight;
};

class CutSizes : public GameUtilImages, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CutSizes, LongerSideWithinTheLimit) {
    const ScaleCase c = GetParam();
    WritePng("in.png", c.width, c.height);
    EXPECT_EQ(
        Eval("GameUtil.LuaCutImage(0, 0, " + std::to_string(c.limit) + ", assets .. '/in.png', assets .. '/out.png')"),
        "true");
    const Ref<Texture2D> out = DecodeFile(assets.Path() / "out.png");
    EXPECT_EQ(out->width(), c.expectedWidth);
    EXPECT_EQ(out->height(), c.expectedHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, CutSizes,
                         ::testing::Values(ScaleCase{200, 100, 50, 50, 25}, ScaleCase{200, 100, 200, 200, 100},
                                           ScaleCase{200, 100, 0, 200, 100}, ScaleCase{400, 300, 100, 100, 75},
                                           ScaleCase{200, 100, -5, 200, 100}, ScaleCase{720, 720, 100, 100, 100},
                                           ScaleCase{1000, 333, 7, 7, 3}, ScaleCase{333, 1000, 100, 34, 100}));

// Sizes and limits that do not divide: the longer side comes out exactly at the limit, never a pixel
// over (a float factor a hair above limit / size once rounded it up), the shorter never past it.
TEST_F(GameUtilImages, TheLimitIsNeverPassed) {
    for (int32_t size = 2; size <= 48; ++size) {
        for (int32_t limit = 1; limit < size; ++limit) {
            for (const int32_t shorter : {size, (size + 1) / 2, 1}) {
                const Ref<Texture2D> out = GameLuaInterface::ScaleTextureToLimit(Pattern(size, shorter), limit, size);
                ASSERT_EQ(out->width(), limit) << size << "x" << shorter << " limit " << limit;
                ASSERT_LE(out->height(), limit) << size << "x" << shorter << " limit " << limit;
                ASSERT_GE(out->height(), 1);
            }
        }
    }
}

// 101 by 0.5 gives 51; its last column and row sample the source's last column and row alone.
TEST_F(GameUtilImages, HalfOf101) {
    const Ref<Texture2D> out = GameLuaInterface::ScaleTextureBilinear(Pattern(101, 101), 0.5f);
    ASSERT_EQ(out->width(), 51);
    ASSERT_EQ(out->height(), 51);
    EXPECT_EQ(out->GetPixelRGBA(50, 50), 0x6464C8FFu);  // source (100, 100)
    EXPECT_EQ(out->GetPixelRGBA(50, 0), 0x640064FFu);   // source (100, 0)
    EXPECT_EQ(out->GetPixelRGBA(1, 3), 0x020608FFu);    // source (2, 6)
}

// Between source pixels the four neighbours are blended by distance.
TEST_F(GameUtilImages, BlendsBetweenPixels) {
    const Ref<Texture2D> out = GameLuaInterface::ScaleTextureBilinear(Pattern(100, 100), 0.8f);
    ASSERT_EQ(out->width(), 81);  // 100 x 0.8f, rounded up (0.8f lies just above 0.8)
    // x = 1 samples source x 1.25: 0.75 of column 1 and 0.25 of column 2; y = 3 samples row 3.75.
    EXPECT_EQ(out->GetPixelRGBA(1, 0) >> 24, 1u);
    EXPECT_EQ(out->GetPixelRGBA(0, 3) >> 16 & 0xFF, 4u);
}

TEST_F(GameUtilImages, PngOrJpegByQuality) {
    WritePng("in.png", 40, 30);
    Run("GameUtil.LuaCutImage(0, 0, 0, assets .. '/in.png', assets .. '/a.img') "
        "GameUtil.LuaCutImage(0, 0, 0, assets .. '/in.png', assets .. '/b.img', 0) "
        "GameUtil.LuaCutImage(0, 0, 0, assets .. '/in.png', assets .. '/c.img', 80)");
    EXPECT_EQ(FileText(assets.Path() / "a.img").substr(1, 3), "PNG");
    EXPECT_EQ(FileText(assets.Path() / "b.img").substr(1, 3), "PNG");
    EXPECT_EQ(FileText(assets.Path() / "c.img").substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(DecodeFile(assets.Path() / "c.img")->width(), 40);
}

TEST_F(GameUtilImages, CutFailuresAndFileReplaced) {
    WriteBytes(assets.Path() / "out.png", std::vector<uint8_t>(100000, 'x'));
    WritePng("in.png", 8, 8);
    Run("GameUtil.LuaCutImage(0, 0, 0, assets .. '/in.png', assets .. '/out.png')");
    EXPECT_EQ(DecodeFile(assets.Path() / "out.png")->width(), 8);  // the longer old file is gone
    EXPECT_EQ(Eval("GameUtil.LuaCutImage(0, 0, 0, assets .. '/none.png', assets .. '/x.png')"), "false");
    EXPECT_EQ(Logged("LuaCutImage " + (assets.Path() / "x.png").string() + " Exception: "), 1) << EngineLog();
    EXPECT_EQ(ErrorOf("GameUtil.LuaCutImage(0, 0, 0, nil, 'x')"), "LuaCutImage: param 4 must be string(srcPath)");
}

struct RectCase {
    const char* name;
    const char* args;
    bool valid;
};

class ScreenRectangles : public GameUtilImages, public ::testing::WithParamInterface<RectCase> {};

TEST_P(ScreenRectangles, Checked) {
    const std::string error =
        ErrorOf("GameUtil.ScreenShot(" + std::string(GetParam().args) + ", 'f.png', function() end)");
    EXPECT_EQ(error, GetParam().valid ? "" : "ScreenShot: size params must valid number");
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenRectangles,
                         ::testing::Values(RectCase{"Inside", "10, 10, 100, 50, 0", true},
                                           RectCase{"LeftEqualToWidth", "100, 0, 100, 50, 0", false},
                                           RectCase{"PastTheRightEdge", "500, 0, 600, 50, 0", false},
                                           RectCase{"PastTheBottom", "0, 700, 800, 760, 0", false},
                                           RectCase{"WholeScreen", "0, 0, 1024, 768, 0", true},
                                           RectCase{"WiderThanTheScreen", "0, 0, 1025, 10, 0", false},
                                           RectCase{"ZeroHeight", "0, 0, 10, 0, 0", false},
                                           RectCase{"NaN", "0/0, 0, 10, 10, 0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUtilImages, ScreenShotArguments) {
    EXPECT_EQ(ErrorOf("GameUtil.ScreenShot(0, 0, 10, 10, 0, nil, print)"), "ScreenShot: #6 param must be string");
    EXPECT_EQ(ErrorOf("GameUtil.ScreenShot(0, 0, 10, 10, 0, 'f', 1)"), "ScreenShot: #7 param must be function");
}

// The file decodes to the screen's pixels at the rectangle; the callback then gets true and the name.
TEST_F(GameUtilImages, ScreenShotDecodesToTheCapturedPixels) {
    const Ref<Texture2D> screen = Pattern(1024, 768);
    Texture2D::SetFrameSource([screen] { return Texture2D::Frame{1024, 768, screen->rgba()}; });
    WriteBytes(assets.Path() / "shot.png", std::vector<uint8_t>(100000, 'x'));
    Run("done = nil GameUtil.ScreenShot(30, 20, 64, 32, 0, assets .. '/shot.png', function(ok, f) done = tostring(ok) "
        ".. f end)");
    Frames(2);
    EXPECT_EQ(Eval("done"), "true" + (assets.Path() / "shot.png").string());
    const Ref<Texture2D> shot = DecodeFile(assets.Path() / "shot.png");
    ASSERT_EQ(shot->width(), 64);
    ASSERT_EQ(shot->height(), 32);
    for (int32_t y = 0; y < 32; y += 7) {
        for (int32_t x = 0; x < 64; x += 9) EXPECT_EQ(shot->GetPixelRGBA(x, y), screen->GetPixelRGBA(30 + x, 20 + y));
    }
    Run("GameUtil.ScreenShot(0, 0, 200, 100, 50, assets .. '/small.png', function() end)");
    Frames(2);
    EXPECT_EQ(DecodeFile(assets.Path() / "small.png")->width(), 50);
}

TEST_F(GameUtilImages, AScreenShotTakenAfterTheVmWasReplacedReachesNothingOfTheNewOne) {
    const Ref<Texture2D> screen = Pattern(64, 64);
    Texture2D::SetFrameSource([screen] { return Texture2D::Frame{64, 64, screen->rgba()}; });
    const int callbackRef = NextReference(L);
    Run("GameUtil.ScreenShot(0, 0, 8, 8, 0, assets .. '/shot.png', function() end)");
    L = ReplaceVmInPlace(*state, callbackRef);
    Frames(2);
    EXPECT_NE(FileText(assets.Path() / "shot.png"), "<missing>") << "the shot itself is still taken";
    ExpectUntouched(*state, callbackRef);
}

TEST_F(GameUtilImages, ScreenShotWithoutAFrameCallsNothingBack) {
    Run("done = nil GameUtil.ScreenShot(0, 0, 10, 10, 0, assets .. '/none.png', function() done = true end)");
    Frames(2);
    EXPECT_EQ(Eval("done"), "nil");
    EXPECT_EQ(FileText(assets.Path() / "none.png"), "<missing>");
    EXPECT_EQ(Logged("no screen frame can be read"), 1) << EngineLog();
}

TEST_F(GameUtilImages, SaveTex2D) {
    const Ref<Texture2D> texture = Pattern(16, 8);
    LuaInterface::LuaStatic::AddGameObject2Lua(L, texture.Get());
    LuaInterface::LuaDLL::lua_setglobal(L, "tex");
    auto render = MakeRef<VornicEngine::RenderTexture>(16, 16, 0);
    LuaInterface::LuaStatic::AddGameObject2Lua(L, render.Get());
    LuaInterface::LuaDLL::lua_setglobal(L, "rt");
    WriteBytes(assets.Path() / "t.jpg", std::vector<uint8_t>(100000, 'x'));
    Run("GameUtil.SaveTex2D(tex, assets .. '/t.jpg')");
    const Ref<Texture2D> saved = DecodeFile(assets.Path() / "t.jpg");
    EXPECT_EQ(saved->width(), 16);
    EXPECT_EQ(saved->height(), 8);
    EXPECT_NEAR(static_cast<int>(saved->GetPixelRGBA(8, 4) >> 24), 8, 6);  // JPEG keeps the picture
    EXPECT_EQ(ErrorOf("GameUtil.SaveTex2D(rt, assets .. '/r.jpg')"), "SaveTex2D: input obj must be Tex2D!");
    EXPECT_EQ(ErrorOf("GameUtil.SaveTex2D(1, 'x')"), "SaveTex2D: param 1 must be Tex2D");
    EXPECT_EQ(ErrorOf("GameUtil.SaveTex2D(tex, nil)"), "SaveTex2D: param 2 must be string(filename)");
    EXPECT_NE(ErrorOf("GameUtil.SaveTex2D(tex, '" + (assets.Path() / "no/dir/x.jpg").string() + "')"), "");
}

TEST_F(GameUtilImages, AlphaTextureAndGif) {
    EXPECT_NE(ErrorOf("GameUtil.GenAlphaTexFromJPG(nil, nil)").find("do not provide GenAlphaTexFromJPG"),
              std::string::npos);
    EXPECT_EQ(Eval("type(GameUtil.gifConvertPng(assets .. '/a.gif'))"), "number");
}

}  // namespace
}  // namespace ScriptApiTest
