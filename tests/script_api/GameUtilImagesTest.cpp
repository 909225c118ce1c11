// Screen capture, image files and texture scaling from a real VM: the down-scaler's sizes and edge
// samples, shrinking files into PNG or JPEG, the screen rectangle's checks, a capture that decodes
// to the screen's pixels, a scaled capture read band by band, and saving textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameUtilServicesFixture.h"
#include "ReplacedVm.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/capture/ScreenCapture.h"

namespace ScriptApiTest {
namespace {

using VornicEngine::Texture2D;

// A texture whose pixel (x, y) is (x, y, x + y, 255) modulo 256.
Ref<Texture2D> Pattern(int32_t w, int32_t h) {
    std::vector<uint8_t> rgba;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // The sums wrap in the cast: pixel (200, 100) has blue 300 - 256 = 44. Red and green
            // name the column and row, so a sampled pixel tells where it came from.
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
        // The rectangle checks compare with this size, and the limits in ScreenRectangles are
        // worked out from 1024 by 768.
        VornicEngine::Screen::SetResolution(1024, 768, false);
        Run("function err(f, ...) local ok, e = pcall(f, ...) return ok and 'no error' or e end");
    }
    void TearDown() override {
        // The frame source is static and its lambda may hold a texture, so it is cleared before
        // the next case, which could otherwise read this one's screen.
        Texture2D::SetFrameSource(nullptr);
        ServicesFixture::TearDown();
    }
    // Decode gets only a label and the bytes, so the format is told from the content and not from
    // the file's extension. The span points into `text`, which lives until Decode has returned.
    static Ref<Texture2D> DecodeFile(const std::filesystem::path& path) {
        const std::string text = FileText(path);
        return Texture2D::Decode("file", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    // PNG loses nothing, so the source file holds exactly the pixels of Pattern.
    void WritePng(const std::string& name, int32_t w, int32_t h) {
        WriteBytes(assets.Path() / name, Pattern(w, h)->EncodeToPNG());
    }
};

// `limit` bounds the longer side. Zero or a negative limit leaves the size as it is, and so does a
// limit the picture already meets.
struct ScaleCase {
    int32_t width, height, limit;
    int32_t expectedWidth, expectedHeight;
};

class CutSizes : public GameUtilImages, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CutSizes, LongerSideWithinTheLimit) {
    const ScaleCase c = GetParam();
    WritePng("in.png", c.width, c.height);
    // No quality is passed, so the output is a PNG, and its size is read back from the decoded
    // file.
    EXPECT_EQ(
        Eval("GameUtil.LuaCutImage(0, 0, " + std::to_string(c.limit) + ", assets .. '/in.png', assets .. '/out.png')"),
        "true");
    const Ref<Texture2D> out = DecodeFile(assets.Path() / "out.png");
    EXPECT_EQ(out->width(), c.expectedWidth);
    EXPECT_EQ(out->height(), c.expectedHeight);
}

// The shorter side is rounded up: 333 by 1000 with limit 100 has the factor 0.1, and 33.3 becomes
// 34. Likewise 1000 by 333 with limit 7 gives 2.331, which becomes 3.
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
            // The shorter side is tried equal to the longer, at half of it and at one pixel. With
            // 1128 pairs of size and limit this makes 3384 scalings.
            for (const int32_t shorter : {size, (size + 1) / 2, 1}) {
                const Ref<Texture2D> out = GameLuaInterface::ScaleTextureToLimit(Pattern(size, shorter), limit, size);
                ASSERT_EQ(out->width(), limit) << size << "x" << shorter << " limit " << limit;
                ASSERT_LE(out->height(), limit) << size << "x" << shorter << " limit " << limit;
                // Rounding up keeps a side of one pixel alive: 48 by 1 with limit 1 scales the
                // height to 1/48, which must give 1 and not 0.
                ASSERT_GE(out->height(), 1);
            }
        }
    }
}

// 101 by 0.5 gives 51; its last column and row sample the source's last column and row alone.
TEST_F(GameUtilImages, HalfOf101) {
    // 101 x 0.5 is 50.5, rounded up to 51. Output column 50 then samples source column 100, whose
    // right neighbour would lie past the edge, so the sampler has to stay within the last column
    // and row.
    const Ref<Texture2D> out = GameLuaInterface::ScaleTextureBilinear(Pattern(101, 101), 0.5f);
    ASSERT_EQ(out->width(), 51);
    ASSERT_EQ(out->height(), 51);
    // GetPixelRGBA packs red into the top byte and alpha into the lowest: 0x64 is 100, and the
    // blue 0xC8 is 100 + 100.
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
    // Green holds the row, and the shift binds before the mask. Row 3.75 blends to 0.25 x 3 + 0.75
    // x 4 = 3.75 and is rounded to 4, where cutting off would give 3.
    EXPECT_EQ(out->GetPixelRGBA(0, 3) >> 16 & 0xFF, 4u);
}

TEST_F(GameUtilImages, PngOrJpegByQuality) {
    WritePng("in.png", 40, 30);
    // The calls differ in the last argument alone: left out and 0 both give a PNG, 80 gives a
    // JPEG. The neutral extension shows that the name does not choose the format.
    Run("GameUtil.LuaCutImage(0, 0, 0, assets .. '/in.png', assets .. '/a.img') "
        "GameUtil.LuaCutImage(0, 0, 0, assets .. '/in.png', assets .. '/b.img', 0) "
        "GameUtil.LuaCutImage(0, 0, 0, assets .. '/in.png', assets .. '/c.img', 80)");
    // A PNG begins with the byte 0x89 followed by the letters "PNG", hence the offset of 1; a JPEG
    // begins with FF D8.
    EXPECT_EQ(FileText(assets.Path() / "a.img").substr(1, 3), "PNG");
    EXPECT_EQ(FileText(assets.Path() / "b.img").substr(1, 3), "PNG");
    EXPECT_EQ(FileText(assets.Path() / "c.img").substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(DecodeFile(assets.Path() / "c.img")->width(), 40);
}

TEST_F(GameUtilImages, CutFailuresAndFileReplaced) {
    // The old file is far longer than the PNG of 8 by 8 pixels that takes its place.
    WriteBytes(assets.Path() / "out.png", std::vector<uint8_t>(100000, 'x'));
    WritePng("in.png", 8, 8);
    Run("GameUtil.LuaCutImage(0, 0, 0, assets .. '/in.png', assets .. '/out.png')");
    EXPECT_EQ(DecodeFile(assets.Path() / "out.png")->width(), 8);  // the longer old file is gone
    // A source that cannot be read gives false and a log line naming the target path, while an
    // argument of the wrong type raises a Lua error, as checked last.
    EXPECT_EQ(Eval("GameUtil.LuaCutImage(0, 0, 0, assets .. '/none.png', assets .. '/x.png')"), "false");
    EXPECT_EQ(Logged("LuaCutImage " + (assets.Path() / "x.png").string() + " Exception: "), 1) << EngineLog();
    EXPECT_EQ(ErrorOf("GameUtil.LuaCutImage(0, 0, 0, nil, 'x')"), "LuaCutImage: param 4 must be string(srcPath)");
}

// `args` holds x, y, width, height and limit as Lua source, so a case can pass an expression such
// as 0/0.
struct RectCase {
    const char* name;
    const char* args;
    bool valid;
};

class ScreenRectangles : public GameUtilImages, public ::testing::WithParamInterface<RectCase> {};

TEST_P(ScreenRectangles, Checked) {
    // ErrorOf gives an empty string when the call raises nothing. No frame is stepped in this
    // case, so it is the check at the call that is tested, not the picture.
    const std::string error =
        ErrorOf("GameUtil.ScreenShot(" + std::string(GetParam().args) + ", 'f.png', function() end)");
    EXPECT_EQ(error, GetParam().valid ? "" : "ScreenShot: size params must valid number");
}

// x equal to the width is refused although 100 + 100 lies well within 1024. The edge cases add up:
// 500 + 600 passes 1024, and 700 + 760 passes 768. 0/0 is NaN, for which ordered comparisons are
// false, so it is not refused.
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
    // The five numbers are valid in both calls, so the checks reach the name and the callback.
    EXPECT_EQ(ErrorOf("GameUtil.ScreenShot(0, 0, 10, 10, 0, nil, print)"), "ScreenShot: #6 param must be string");
    EXPECT_EQ(ErrorOf("GameUtil.ScreenShot(0, 0, 10, 10, 0, 'f', 1)"), "ScreenShot: #7 param must be function");
}

// The file decodes to the screen's pixels at the rectangle; the callback then gets true and the name.
TEST_F(GameUtilImages, ScreenShotDecodesToTheCapturedPixels) {
    const Ref<Texture2D> screen = Pattern(1024, 768);
    // The lambda holds its own reference to the texture, so the source stays usable until TearDown
    // clears it.
    Texture2D::SetFrameSource([screen] { return Texture2D::Frame{1024, 768, screen->rgba()}; });
    WriteBytes(assets.Path() / "shot.png", std::vector<uint8_t>(100000, 'x'));
    Run("done = nil GameUtil.ScreenShot(30, 20, 64, 32, 0, assets .. '/shot.png', function(ok, f) done = tostring(ok) "
        ".. f end)");
    // The call only asks for the shot; the capture, the file and the callback come while frames
    // are stepped, so the results may be read only after this.
    Frames(2);
    EXPECT_EQ(Eval("done"), "true" + (assets.Path() / "shot.png").string());
    const Ref<Texture2D> shot = DecodeFile(assets.Path() / "shot.png");
    ASSERT_EQ(shot->width(), 64);
    ASSERT_EQ(shot->height(), 32);
    // The steps of 7 and 9 sample 5 rows and 8 columns, 40 pixels in all, with the last column,
    // 63, among them. Adding 30 and 20 moves each back to its place on the screen.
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
    // Taken right before the call, this is the reference number the screenshot's callback will
    // get, and the one under which the new VM's value must stay untouched.
    const int callbackRef = NextReference(L);
    Run("GameUtil.ScreenShot(0, 0, 8, 8, 0, assets .. '/shot.png', function() end)");
    L = ReplaceVmInPlace(*state, callbackRef);
    Frames(2);
    EXPECT_NE(FileText(assets.Path() / "shot.png"), "<missing>") << "the shot itself is still taken";
    ExpectUntouched(*state, callbackRef);
}

TEST_F(GameUtilImages, ScreenShotWithoutAFrameCallsNothingBack) {
    // This case sets no frame source. The shot then ends with a log line: no file is written, and
    // `done` keeps its nil because the callback is not run even with false.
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
    // A render texture is an engine object but no Texture2D. It gets a different message from a
    // plain number, which is turned down before its type as an object matters.
    auto render = MakeRef<VornicEngine::RenderTexture>(16, 16, 0);
    LuaInterface::LuaStatic::AddGameObject2Lua(L, render.Get());
    LuaInterface::LuaDLL::lua_setglobal(L, "rt");
    WriteBytes(assets.Path() / "t.jpg", std::vector<uint8_t>(100000, 'x'));
    Run("GameUtil.SaveTex2D(tex, assets .. '/t.jpg')");
    const Ref<Texture2D> saved = DecodeFile(assets.Path() / "t.jpg");
    EXPECT_EQ(saved->width(), 16);
    EXPECT_EQ(saved->height(), 8);
    // Red equals the column, so pixel (8, 4) should be near 8. JPEG changes values slightly, hence
    // the tolerance of 6 in place of an exact match.
    EXPECT_NEAR(static_cast<int>(saved->GetPixelRGBA(8, 4) >> 24), 8, 6);  // JPEG keeps the picture
    EXPECT_EQ(ErrorOf("GameUtil.SaveTex2D(rt, assets .. '/r.jpg')"), "SaveTex2D: input obj must be Tex2D!");
    EXPECT_EQ(ErrorOf("GameUtil.SaveTex2D(1, 'x')"), "SaveTex2D: param 1 must be Tex2D");
    EXPECT_EQ(ErrorOf("GameUtil.SaveTex2D(tex, nil)"), "SaveTex2D: param 2 must be string(filename)");
    // The missing directories are not made here, unlike for a download, so the save raises an
    // error. Its wording is left open and only its presence is checked.
    EXPECT_NE(ErrorOf("GameUtil.SaveTex2D(tex, '" + (assets.Path() / "no/dir/x.jpg").string() + "')"), "");
}

TEST_F(GameUtilImages, AlphaTextureAndGif) {
    EXPECT_NE(ErrorOf("GameUtil.GenAlphaTexFromJPG(nil, nil)").find("do not provide GenAlphaTexFromJPG"),
              std::string::npos);
    // The case writes no a.gif, so the call must return a number even without a readable file.
    EXPECT_EQ(Eval("type(GameUtil.gifConvertPng(assets .. '/a.gif'))"), "number");
}

// A screen drawn by the engine's capture: a point-sampled texture of noise across it under graded
// colours, so each row differs from the next and a row scaled from the wrong band shows.
class ScaledScreens : public GameUtilImages {
protected:
    void SetUp() override {
        GameUtilImages::SetUp();
        // The capture draws components of the type named here. Show builds its picture from a
        // MeshFilter, so the type is switched for these cases and set back to UIDrawCall in
        // TearDown.
        VornicEngine::ScreenCapture::SetDrawnType("MeshFilter");
    }
    void TearDown() override {
        // Dropping the references alone would not take the objects out of the scene, so they are
        // destroyed first. The base class's TearDown comes last, after the capture and the shaders
        // are reset.
        for (const Ref<VornicEngine::GameObject>& go : m_objects) VornicEngine::Object::DestroyImmediate(go.Get());
        m_objects.clear();
        VornicEngine::ScreenCapture::Uninstall();
        VornicEngine::ScreenCapture::SetDrawnType("UIDrawCall");
        VornicEngine::Shader::ResetRegistry();
        GameUtilImages::TearDown();
    }

    void Show(int32_t width, int32_t height) {
        using namespace VornicEngine;
        // Show may run many times in one case, so the last scene goes first; otherwise its camera
        // and quad would be drawn along with the new ones.
        for (const Ref<GameObject>& go : m_objects) Object::DestroyImmediate(go.Get());
        m_objects.clear();
        Screen::SetResolution(width, height, false);
        auto camera = MakeRef<GameObject>("camera");
        m_objects.push_back(camera);
        camera->transform()->Setposition({0, 0, -10});
        auto* c = camera->AddComponent<Camera>();
        c->Setorthographic(true);
        // The orthographic size is half the visible height, so one world unit is one pixel and a
        // quad from -w to w and -h to h fills the screen exactly.
        c->SetorthographicSize(static_cast<float>(height) / 2);
        c->SetnearClipPlane(0.1f);
        c->SetfarClipPlane(100.0f);
        c->SetclearFlags(CameraClearFlags::SolidColor);
        c->SetbackgroundColor({0.1f, 0.2f, 0.3f, 1});
        std::vector<Color32> texels(32 * 32);
        // The fixed start value makes the noise the same in each run. The unsigned arithmetic
        // wraps at 32 bits by definition, and the colours come from the upper bytes, which vary
        // better than the lowest in such a generator.
        uint32_t state = 7;
        for (Color32& t : texels) {
            state = state * 1664525u + 1013904223u;
            t = {uint8_t(state >> 24), uint8_t(state >> 16), uint8_t(state >> 8), 255};
        }
        m_texture = MakeRef<Texture2D>(32, 32, TextureFormat::RGBA32, false);
        m_texture->SetPixels32(texels);
        m_texture->Apply();
        // Point sampling keeps the edges between texels sharp; blended texels would make
        // neighbouring rows more alike.
        m_texture->SetfilterMode(FilterMode::Point);
        auto quad = MakeRef<GameObject>("quad");
        m_objects.push_back(quad);
        const float w = static_cast<float>(width) / 2, h = static_cast<float>(height) / 2;
        auto mesh = MakeRef<Mesh>("quad");
        mesh->Setvertices({{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}});
        mesh->Setuv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // The corner colours differ, so the tint changes from row to row even within one texel,
        // and alpha below 1 lets the background show through.
        mesh->Setcolors({{1, 1, 1, 1}, {0.2f, 0.9f, 0.5f, 0.8f}, {1, 0.3f, 0.1f, 0.9f}, {0.5f, 0.5f, 1, 1}});
        mesh->Settriangles({0, 1, 2, 2, 3, 0});
        quad->AddComponent<MeshFilter>()->SetsharedMesh(mesh);
        // The shader registry keeps what an earlier Show added, so the shader is looked up first
        // and added only if it is missing.
        Shader* shader = Shader::Find("Unlit/Transparent Colored");
        if (shader == nullptr) shader = Shader::Add("Unlit/Transparent Colored");
        auto material = MakeRef<Material>(shader);
        material->SetmainTexture(Ref<Texture>(m_texture.Get()));
        quad->AddComponent<MeshRenderer>()->SetsharedMaterial(material);
        // The scene shows: few rows repeat the row above.
        const Texture2D::Frame frame = ScreenCapture::Capture();
        const size_t row = static_cast<size_t>(width) * 4;
        int32_t repeated = 0;
        for (int32_t y = 1; y < height; ++y) {
            repeated += std::equal(frame.rgba.begin() + y * row, frame.rgba.begin() + (y + 1) * row,
                                   frame.rgba.begin() + (y - 1) * row);
        }
        // An empty or evenly coloured screen would make the later comparisons pass without proving
        // anything. At 150 rows at most 37 may repeat; a screen of one row has nothing to compare
        // and passes with 0.
        ASSERT_LE(repeated, height / 4);
    }

    std::vector<Ref<VornicEngine::GameObject>> m_objects;
    Ref<Texture2D> m_texture;
};

// A screen rectangle scaled from the screen's bands is the texture scaling the whole captured
// rectangle gives, byte for byte: screens of one pixel, one band and many, bands of one row, odd
// factors, factors near 1 and above it, a part of the screen, with alpha and without, from the
// capture's bands and from its whole frame; the screen is drawn once.
TEST_F(ScaledScreens, AScreenScaledFromItsBandsIsTheWholeCaptureScaled) {
    using VornicEngine::ScreenCapture;
    using VornicEngine::TextureFormat;
    // `bandRows` counts rows of the source, not of the result: 90 rows in bands of 64 make one of
    // 64 and one of 26, and 150 rows in bands of 7 make 21 full bands and one of 3.
    struct Case {
        const char* name;
        int32_t screenWidth, screenHeight;
        int32_t x, y, width, height;
        float s;
        int32_t bandRows;
        TextureFormat format;
        bool bands;  // the capture's bands, or its whole frame alone
    };
    const Case cases[] = {
        {"a screen of one pixel", 1, 1, 0, 0, 1, 1, 0.5f, 64, TextureFormat::RGB24, true},
        {"one pixel made larger", 1, 1, 0, 0, 1, 1, 3.0f, 1, TextureFormat::RGB24, true},
        {"one band", 37, 23, 0, 0, 37, 23, 0.37f, 64, TextureFormat::RGB24, true},
        {"two bands, the second short", 160, 90, 0, 0, 160, 90, 0.5f, 64, TextureFormat::RGB24, true},
        {"many bands of odd rows", 200, 150, 0, 0, 200, 150, 0.31f, 7, TextureFormat::RGB24, true},
        {"a band a row", 200, 150, 0, 0, 200, 150, 0.5f, 1, TextureFormat::RGB24, true},
        {"a factor near 1", 120, 80, 0, 0, 120, 80, 0.99f, 2, TextureFormat::RGB24, true},
        {"made larger", 50, 40, 0, 0, 50, 40, 1.7f, 3, TextureFormat::RGB24, true},
        {"a part of the screen", 200, 150, 13, 9, 101, 77, 0.43f, 10, TextureFormat::RGB24, true},
        {"with alpha", 160, 90, 0, 0, 160, 90, 0.5f, 16, TextureFormat::RGBA32, true},
        {"from the whole frame", 200, 150, 0, 0, 200, 150, 0.31f, 7, TextureFormat::RGB24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.screenWidth, c.screenHeight);
        if (c.bands) {
            // Install lets the capture hand out its screen in bands. The other branch sets a
            // source that can only give the whole frame, so ScaledScreen has to reach the same
            // bytes by the other way.
            ScreenCapture::Install();
        } else {
            Texture2D::SetFrameSource(&ScreenCapture::Capture);
        }
        // The size is the factor's exact float value times the side, rounded up. 0.31f lies a
        // little above 0.31, so 200 columns give just over 62 and become 63.
        const auto nw = static_cast<int32_t>(std::ceil(static_cast<double>(c.width) * c.s));
        const auto nh = static_cast<int32_t>(std::ceil(static_cast<double>(c.height) * c.s));
        const Ref<Texture2D> expected =
            GameLuaInterface::Scaled(Texture2D::FromScreen(c.x, c.y, c.width, c.height, c.format), c.s, nw, nh);
        // The count is read only after the expected texture is made, since FromScreen draws the
        // screen as well. From here on a single draw is allowed, however many bands are read.
        const int64_t before = ScreenCapture::captureCount();
        const Ref<Texture2D> scaled =
            GameLuaInterface::ScaledScreen(c.x, c.y, c.width, c.height, c.format, c.s, nw, nh, c.bandRows);
        EXPECT_EQ(ScreenCapture::captureCount(), before + 1);
        EXPECT_EQ(scaled->width(), nw);
        EXPECT_EQ(scaled->height(), nh);
        EXPECT_EQ(scaled->format(), c.format);
        EXPECT_EQ(scaled->isUploaded(), expected->isUploaded());
        EXPECT_TRUE(scaled->rgba() == expected->rgba());
    }
}

// A failed read leaves no texture behind, and fails as the whole capture does.
TEST_F(ScaledScreens, AFailedScaledReadLeavesNoTexture) {
    Show(40, 30);
    VornicEngine::ScreenCapture::Install();
    // Counted after Show, so the scene's own texture is part of the starting number and only a
    // texture left by the failed calls would change it.
    const int64_t live = Texture2D::LiveCount();
    // The rectangle ends at column 30 + 20 = 50 on a screen 40 wide, so it is refused for its
    // arguments. The second call's rectangle fits, and fails only because the capture was
    // uninstalled.
    EXPECT_THROW(GameLuaInterface::ScaledScreen(30, 0, 20, 10, VornicEngine::TextureFormat::RGB24, 0.5f, 10, 5),
                 System::ArgumentException);
    EXPECT_EQ(Texture2D::LiveCount(), live);
    VornicEngine::ScreenCapture::Uninstall();
    EXPECT_THROW(GameLuaInterface::ScaledScreen(0, 0, 20, 10, VornicEngine::TextureFormat::RGB24, 0.5f, 10, 5),
                 System::NotSupportedException);
    EXPECT_EQ(Texture2D::LiveCount(), live);
}

// A screenshot with a limit writes the PNG of the captured rectangle scaled to the limit, for the
// whole screen and a part of it.
TEST_F(ScaledScreens, AScreenShotWithALimitIsTheCaptureScaledToIt) {
    struct Case {
        const char* name;
        int32_t x, y, width, height, limit;
    };
    const Case cases[] = {
        {"the whole screen", 0, 0, 200, 150, 64},
        {"a part, taller than wide", 13, 9, 51, 130, 37},
    };
    Show(200, 150);
    VornicEngine::ScreenCapture::Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected picture goes the long way: the whole rectangle is captured, then scaled.
        // For 51 by 130 with limit 37 the height becomes 37 and the width 51 x 37 / 130 = 14.5,
        // rounded up to 15.
        const Ref<Texture2D> expected = GameLuaInterface::ScaleTextureToLimit(
            Texture2D::FromScreen(c.x, c.y, c.width, c.height, VornicEngine::TextureFormat::RGB24), c.limit,
            std::max(c.width, c.height));
        // `done` is cleared in the same script, so the true left by the case before cannot pass
        // for this one's callback.
        Run("done = nil GameUtil.ScreenShot(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " +
            std::to_string(c.width) + ", " + std::to_string(c.height) + ", " + std::to_string(c.limit) +
            ", assets .. '/shot.png', function(ok) done = ok end)");
        Frames(2);
        EXPECT_EQ(Eval("done"), "true");
        const Ref<Texture2D> shot = DecodeFile(assets.Path() / "shot.png");
        EXPECT_EQ(shot->width(), expected->width());
        EXPECT_EQ(shot->height(), expected->height());
        // PNG keeps each pixel exactly, so the decoded file can be compared byte for byte with the
        // texture scaled in memory.
        EXPECT_TRUE(shot->rgba() == expected->rgba());
    }
}

}  // namespace
}  // namespace ScriptApiTest
