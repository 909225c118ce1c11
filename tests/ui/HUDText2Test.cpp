// Floating HUD texts (flight under gravity, curves, stacking, the disappear callback, reuse), the
// bitmap-font text importer (with the committed test font and its atlas made from the FreeType face,
// and a label drawn in it), and the HUD follower's limit on reappearing elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "ui/HUDFollowTarget.h"
#include "ui/HUDText2.h"
#include "ui/toolkit/root/UIRoot.h"
#include "system/IO/File.h"
#include "toolkit/ScreenCaptureScene.h"
#include "ui/toolkit/text/BMFont.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"

namespace {

using VornicEngine::GameObject;
using VornicEngine::LogType;
using VornicEngine::Vector3;

// Drives floating texts, the bitmap-font importer and the HUD follower, mostly by stepping frames
// of a chosen length and reading the results back. The text tests use one HUDText2 made in SetUp
// and let its entries end so that their labels become spares. The importer is fed hand-written
// records, then text generated from the FreeType face, which has to equal the committed font file.
// The last test imports that same file, draws a label with it and compares the captured frame with
// glyphs blended on the CPU.
class HUDText2Test : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_go = System::MakeRef<GameObject>("HUDText2");
        m_hud = m_go->AddComponent<HUDText2>();
    }
    System::Ref<GameObject> m_go;
    HUDText2* m_hud = nullptr;
};

TEST_F(HUDText2Test, GravityCurvesCallbackAndReuse) {
    Vector3 seen(-1, -1, -1);
    // The text starts upward at 20 with a pull of 10, so y = 20t - 5t^2, and stays for 1 second.
    // It may overlap others, so no stacking shift is mixed into the heights checked below.
    m_hud->Add("-12", nullptr, "", nullptr, 24, 1.0f, Vector3(0, 20, 0), 10.0f, true, nullptr, nullptr,
               [&seen](const Vector3& p) { seen = p; });
    ASSERT_TRUE(m_hud->isVisible());
    // The bare pointer stays good after the text has gone, because its label is kept as a spare;
    // the checks after the removal rely on that.
    const UILabel* label = m_hud->entries()[0].label.Get();
    EXPECT_EQ(label->textUtf8(), "-12");
    EXPECT_EQ(label->fontSize(), 24);
    EXPECT_FLOAT_EQ(label->color().r, 1.0f);
    EXPECT_FLOAT_EQ(label->alpha(), 0.0f) << "alpha 0 until the first update";
    EXPECT_EQ(label->gameObject()->name(), "0");
    Frames(1, 0.5f);
    EXPECT_NEAR(label->transform()->localPosition().y, 20 * 0.5f - 5 * 0.25f, 1e-4f);
    // u = (0.5 - 0.3) / (0.8 - 0.3) = 0.4, and 1 - (3u^2 - 2u^3) = 1 - (0.48 - 0.128) = 0.648.
    EXPECT_NEAR(label->alpha(), 0.648f, 1e-4f);  // flat-tangent curve from (0.3, 1) to (0.8, 0)
    Frames(1, 0.5f);
    EXPECT_NEAR(label->transform()->localPosition().y, 15.0f, 1e-4f);  // 20 - 5 at t = 1
    // At exactly the full stay of 1 second the text is still up; it goes only once that time is
    // passed.
    EXPECT_TRUE(m_hud->isVisible());
    Frames(1, 0.1f);
    EXPECT_FALSE(m_hud->isVisible());
    // A time of 1.1 s would give 22 - 6.05 = 15.95, so 15 shows that the expired text is removed
    // without being moved again.
    EXPECT_NEAR(seen.y, 15.0f, 1e-4f);  // the callback gets the last local position
    EXPECT_EQ(m_hud->spareCount(), 1u);
    EXPECT_FALSE(label->gameObject()->activeSelf());

    m_hud->Add("+5", "hud", 20, 1.0f, Vector3::zero(), 0.0f, true);
    EXPECT_EQ(m_hud->entries()[0].label.Get(), label) << "the spare label serves again";
    EXPECT_TRUE(label->gameObject()->activeSelf());
    // The counter goes up when a label is made, the first being named "0"; a reused label leaves
    // it at 1.
    EXPECT_EQ(m_hud->counter, 1);
}

TEST_F(HUDText2Test, NonOverlappingLabelsStackTheNewestLowest) {
    m_hud->Add("a", "hud", 20, 5.0f, Vector3::zero(), 0.0f, false);
    m_hud->Add("b", "hud", 20, 5.0f, Vector3::zero(), 0.0f, false);
    m_hud->Add("c", "hud", 20, 5.0f, Vector3(0, 100, 0), 0.0f, true);
    Frames(1, 0.0f);
    EXPECT_FLOAT_EQ(m_hud->entries()[1].label->transform()->localPosition().y, 0.0f);
    // Stacking runs from the newest non-overlapping text back to the oldest: b stays at 0 and a is
    // lifted by 30. The overlapping c is newer than both, yet it neither lifts them nor is lifted.
    EXPECT_FLOAT_EQ(m_hud->entries()[0].label->transform()->localPosition().y, 30.0f);
    EXPECT_FLOAT_EQ(m_hud->entries()[2].label->transform()->localPosition().y, 0.0f);  // overlaps, at t = 0
    m_hud->Clear();
    EXPECT_FALSE(m_hud->isVisible());
    EXPECT_EQ(m_hud->spareCount(), 3u);
    m_hud->Setenabled(false);
    m_hud->Add("d", "hud", 20, 5.0f, Vector3::zero(), 0.0f, false);
    EXPECT_FALSE(m_hud->isVisible());
}

TEST(HUDText2Import, RecordsAndErrors) {
    EngineLogCapture logs;
    // The records begin after blank lines and the first one ends in CRLF, and neither may upset
    // the parser. The char records then go from well-formed to broken: an id past the last code
    // point, a negative width, a field without "=", values that are no numbers.
    const std::string data =
        "\n\ninfo face=\"x\" size=10\r\n"
        "common lineHeight=12 base=10 scaleW=128 scaleH=64 pages=1\n"
        "page id=0 file=\"glyphs.png\"\n"
        "char id=65 x=1 y=2 width=5 height=8 xoffset=0 yoffset=1 xadvance=6 page=0\n"
        "char id=66 x=7 y=2 width=5 height=8 xoffset=0 yoffset=1 xadvance=6 page=0 chnl=4\n"
        "char id=1114112 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n"
        "char id=67 x=0 y=0 width=-1 height=1 xoffset=-3 yoffset=0 xadvance=1 page=0\n"
        "char id=68 x y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=abc page=0\n"
        "char id=-5 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n"
        "char id=x69 x=3 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n"
        "kerning first=65 second=66 amount=-1\n";
    BMFont font;
    HUDText2::ImportFontData(font, &data);
    EXPECT_EQ(font.charSize(), 12);
    EXPECT_EQ(font.baseOffset(), 10);
    EXPECT_EQ(font.texWidth(), 128);
    EXPECT_EQ(font.texHeight(), 64);
    EXPECT_EQ(font.spriteName(), "glyphs");
    ASSERT_NE(font.GetGlyph('A'), nullptr);
    EXPECT_EQ(font.GetGlyph('A')->channel, 15);  // ten pieces: no channel given
    EXPECT_EQ(font.GetGlyph('B')->channel, 4);
    // Kerning is kept on the second glyph of a pair and looked up by the character before it, here
    // A before B.
    EXPECT_EQ(font.GetGlyph('B')->GetKerning('A'), -1);
    EXPECT_EQ(font.GetGlyph('A')->advance, 6);
    // Values read as GetInt reads them: a negative one as written, one that does not parse (or has
    // no "=") as 0, an id too; only the ids that name no character have no glyph, each named.
    ASSERT_NE(font.GetGlyph('C'), nullptr);
    EXPECT_EQ(font.GetGlyph('C')->width, -1);
    EXPECT_EQ(font.GetGlyph('C')->offsetX, -3);
    ASSERT_NE(font.GetGlyph('D'), nullptr);
    EXPECT_EQ(font.GetGlyph('D')->x, 0);
    EXPECT_EQ(font.GetGlyph('D')->advance, 0);
    ASSERT_NE(font.GetGlyph(0), nullptr);
    EXPECT_EQ(font.GetGlyph(0)->x, 3);
    // 1114112 is 0x110000, one past the last Unicode code point, 0x10FFFF.
    EXPECT_EQ(logs.CountContaining(LogType::Error, "Char: id=1114112 (1114112) is NULL"), 1);
    EXPECT_EQ(logs.CountContaining(LogType::Error, "Char: id=-5 (-5) is NULL"), 1);

    // 100,000 pairs for one glyph import in one pass; a repeated pair keeps its place and takes the
    // later amount, as SetKerning does.
    std::string many =
        "char id=66 x=7 y=2 width=5 height=8 xoffset=0 yoffset=1 xadvance=6 page=0\n"
        "kerning first=65 second=66 amount=-1\n";
    for (int first = 100; first < 100100; ++first)
        many += "kerning first=" + std::to_string(first) + " second=66 amount=2\n";
    many += "kerning first=65 second=66 amount=-3\n";
    HUDText2::ImportFontData(font, &many);
    ASSERT_NE(font.GetGlyph('B'), nullptr);
    ASSERT_TRUE(font.GetGlyph('B')->kerning);
    // The list is flat, each first character followed by its amount. First characters 100 to
    // 100099 make 100,000 pairs and 65 one more; the repeated 65 adds none, so there are 2 *
    // 100,001 numbers.
    EXPECT_EQ(font.GetGlyph('B')->kerning->size(), 2u * 100001u);
    EXPECT_EQ((*font.GetGlyph('B')->kerning)[0], 65);
    EXPECT_EQ(font.GetGlyph('B')->GetKerning('A'), -3);
    EXPECT_EQ(font.GetGlyph('B')->GetKerning(100099), 2);

    const std::string twoPages =
        "char id=65 x=1 y=2 width=5 height=8 xoffset=0 yoffset=1 xadvance=6 page=0\n"
        "common lineHeight=12 base=10 scaleW=128 scaleH=64 pages=2\n"
        "char id=66 x=7 y=2 width=5 height=8 xoffset=0 yoffset=1 xadvance=6 page=0\n";
    HUDText2::ImportFontData(font, &twoPages);
    EXPECT_EQ(logs.CountContaining(LogType::Error, "Font must be created with only 1 texture, not 2"), 1);
    EXPECT_NE(font.GetGlyph('A'), nullptr);  // read before the error
    // B was in this font after the import before, so its absence shows two things: an import drops
    // the earlier glyphs, and reading stops at the page error.
    EXPECT_EQ(font.GetGlyph('B'), nullptr);
    EXPECT_EQ(font.charSize(), 12);

    const std::string shortChar = "char id=65 x=1\n";
    HUDText2::ImportFontData(font, &shortChar);
    EXPECT_EQ(
        logs.CountContaining(LogType::Error, "Unexpected number of entries for the 'char' field ( 3):\nchar id=65 x=1"),
        1);
    HUDText2::ImportFontData(font, nullptr);
    EXPECT_FALSE(font.isValid());
    EXPECT_EQ(HUDText2::GetInt("a=12"), 12);
    EXPECT_EQ(HUDText2::GetInt("a=1x"), 0);
    EXPECT_EQ(HUDText2::GetString("a"), "");
}

// The test font in the bitmap-font text format, made from the FreeType face at size 12 (printable
// ASCII): each glyph's rectangle in the glyph texture, offsets from the line's top, advance.
std::string FontTextFromTheFace(VornicEngine::Font& face) {
    constexpr int32_t kSize = 12;
    std::u16string ascii;
    for (char16_t c = 32; c < 127; ++c) ascii += c;
    // All characters are requested together before the texture's size or a rectangle is read,
    // since both depend on which glyphs the texture holds.
    face.RequestCharactersInTexture(ascii, kSize, VornicEngine::FontStyle::Normal);
    const int32_t side = face.texture()->width();
    // The base is the highest glyph top above the baseline. Measured from it, no glyph gets a
    // negative yoffset: with a base of 10, a top of 10 gives 0 and a top of 7 gives 3.
    int32_t base = 0;
    for (char16_t c : ascii) {
        VornicEngine::CharacterInfo info;
        if (face.GetCharacterInfo(c, info, kSize, VornicEngine::FontStyle::Normal)) base = std::max(base, info.maxY);
    }
    std::ostringstream out;
    out << "info face=\"DejaVu Sans\" size=" << kSize << "\n";
    // The width serves as the height too, so the glyph texture has to be square; the later check
    // of scaleH against the atlas height relies on the same.
    out << "common lineHeight=" << kSize << " base=" << base << " scaleW=" << side << " scaleH=" << side
        << " pages=1\n";
    out << "page id=0 file=\"dejavu-sans-12.png\"\n";
    for (char16_t c : ascii) {
        VornicEngine::CharacterInfo info;
        if (!face.GetCharacterInfo(c, info, kSize, VornicEngine::FontStyle::Normal)) continue;
        // Texture coordinates are fractions, and adding 0.5 before the cast rounds to the nearest
        // pixel instead of cutting 6.9999 down to 6.
        const auto x = static_cast<int32_t>(info.uvTopLeft.x * static_cast<float>(side) + 0.5f);
        // v runs upward while the records count rows from the top, hence 1 - v: with a side of
        // 128, v = 0.75 becomes row 0.25 * 128 = 32.
        const auto y = static_cast<int32_t>((1.0f - info.uvTopLeft.y) * static_cast<float>(side) + 0.5f);
        out << "char id=" << static_cast<int32_t>(c) << " x=" << x << " y=" << y << " width=" << info.glyphWidth()
            << " height=" << info.glyphHeight() << " xoffset=" << info.minX << " yoffset=" << base - info.maxY
            << " xadvance=" << info.advance << " page=0 chnl=15\n";
    }
    return out.str();
}

// The committed test font is what the face gives today (a missing or changed file fails, with this
// run's text written beside the build), and the importer reads it back glyph for glyph.
TEST(HUDText2Import, CommittedFontFromTheFreeTypeFace) {
    namespace fs = std::filesystem;
    System::Ref<VornicEngine::Font> face = VornicEngine::Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 12);
    ASSERT_TRUE(face) << "fonts-dejavu-core is needed (scripts/setup)";
    // This has to come before the texture is compared: it is the call that has the face put all 95
    // glyphs into it.
    const std::string made = FontTextFromTheFace(*face);
    const fs::path committed = fs::path(GC_SOURCE_DIR) / "tests/ui/fonts/dejavu-sans-12.fnt";
    // Binary mode keeps line endings as stored, so the comparison is byte for byte. A missing file
    // just reads as empty text, which differs from the generated one and fails below.
    std::ifstream in(committed, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    // The atlas image beside it holds the face's glyph texture, pixel for pixel (white, the glyph
    // coverage in the alpha).
    const fs::path committedAtlas = fs::path(GC_SOURCE_DIR) / "tests/ui/fonts/dejavu-sans-12.png";
    VornicEngine::Texture2D* glyphs = face->texture();
    ASSERT_NE(glyphs, nullptr);
    bool atlasSame = false;
    if (fs::exists(committedAtlas)) {
        const System::Ref<VornicEngine::Texture2D> atlas = VornicEngine::Texture2D::Decode(
            committedAtlas.string(), System::IO::File::ReadAllBytes(committedAtlas.string()));
        atlasSame = atlas->width() == glyphs->width() && atlas->height() == glyphs->height() &&
                    atlas->GetPixels32() == glyphs->GetPixels32();
    }
    // An atlas mismatch is recorded without returning, so one run can write both the new image and
    // the new text.
    if (!atlasSame) {
        const fs::path out = fs::path(GC_BINARY_DIR) / "dejavu-sans-12.png";
        const std::vector<uint8_t> png = glyphs->EncodeToPNG();
        std::ofstream(out, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        ADD_FAILURE() << committedAtlas << " is missing or differs from the face's glyphs; this run's is " << out;
    }
    if (text != made) {
        const fs::path out = fs::path(GC_BINARY_DIR) / "dejavu-sans-12.fnt";
        std::ofstream(out, std::ios::binary) << made;
        ADD_FAILURE() << committed << " is missing or differs from the face; this run's is " << out;
        return;
    }
    BMFont font;
    HUDText2::ImportFontData(font, &text);
    EXPECT_EQ(font.charSize(), 12);
    EXPECT_EQ(font.spriteName(), "dejavu-sans-12");
    EXPECT_EQ(font.glyphCount(), 95);
    for (const char c : std::string("AVWagjy.,| ")) {
        VornicEngine::CharacterInfo info;
        ASSERT_TRUE(face->GetCharacterInfo(static_cast<char32_t>(c), info, 12, VornicEngine::FontStyle::Normal));
        const BMGlyph* glyph = font.GetGlyph(c);
        ASSERT_NE(glyph, nullptr) << c;
        EXPECT_EQ(glyph->advance, info.advance) << c;
        EXPECT_EQ(glyph->width, info.glyphWidth()) << c;
        EXPECT_EQ(glyph->height, info.glyphHeight()) << c;
        EXPECT_EQ(glyph->offsetX, info.minX) << c;
        EXPECT_EQ(glyph->offsetY, font.baseOffset() - info.maxY) << c;
    }
}

// The followers' cameras are static members of HUDFollowTarget and outlive a test, so the shared
// state is reset before the base fixture tears down.
class HUDFollowTargetTest : public EngineFixture {
protected:
    void TearDown() override {
        HUDFollowTarget::ResetShared();
        EngineFixture::TearDown();
    }
};

TEST_F(HUDFollowTargetTest, FiveFollowersAppearTwoAFrame) {
    auto camGo = System::MakeRef<GameObject>("world camera");
    auto* cam = camGo->AddComponent<VornicEngine::Camera>();
    // The camera looks along +z, so from z = -10 the target at the origin is in front of it.
    camGo->transform()->Setposition({0, 0, -10});
    HUDFollowTarget::gameCamera = Ref<VornicEngine::Camera>(cam);
    HUDFollowTarget::uiCamera = Ref<VornicEngine::Camera>(cam);
    auto rootGo = System::MakeRef<GameObject>("root");
    rootGo->AddComponent<UIRoot>();
    auto targetGo = System::MakeRef<GameObject>("target");
    std::vector<System::Ref<GameObject>> keep;
    std::vector<HUDFollowTarget*> followers;
    for (int i = 0; i < 5; ++i) {
        auto go = System::MakeRef<GameObject>("follower");
        go->transform()->SetParent(rootGo->transform(), false);
        auto child = System::MakeRef<GameObject>("element");
        child->transform()->SetParent(go->transform(), false);
        auto* f = go->AddComponent<HUDFollowTarget>();
        f->target = Ref<VornicEngine::Transform>(targetGo->transform());
        followers.push_back(f);
        // Keeps the objects owned past the loop body, follower before child, so keep[1] is the
        // first follower's element.
        keep.push_back(go);
        keep.push_back(child);
    }
    std::vector<int> visible;
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        int n = 0;
        for (HUDFollowTarget* f : followers) n += f->isVisible() ? 1 : 0;
        visible.push_back(n);
    }
    // At most two hidden followers appear in a frame, so five take three frames: 2, then 2 more,
    // then the last one.
    EXPECT_EQ(visible, (std::vector<int>{2, 4, 5}));
    EXPECT_TRUE(keep[1]->activeSelf());
    // Behind the camera: hidden at once, with no limit.
    targetGo->transform()->Setposition({0, 0, -20});
    Frames(1);
    for (HUDFollowTarget* f : followers) EXPECT_FALSE(f->isVisible());
}

TEST_F(HUDFollowTargetTest, WithoutATargetItDisablesItself) {
    EngineLogCapture logs;
    auto go = System::MakeRef<GameObject>("follower");
    auto* f = go->AddComponent<HUDFollowTarget>();
    Frames(1);
    EXPECT_FALSE(f->enabled());
    EXPECT_EQ(logs.CountContaining(LogType::Error, "Expected to have 'target' set to a valid transform"), 1);
}

}  // namespace

// A label in the committed test font, drawn through its real draw call from the committed atlas:
// every pixel of the frame is the atlas's glyph coverage where the font's records place each glyph
// (its rectangle in the atlas, its offsets and the advances), in the label's colour, and the
// background elsewhere.
namespace ToolkitTests {
namespace {

class CommittedFontCapture : public ScreenCaptureScene {};

TEST_F(CommittedFontCapture, ALabelDrawsTheAtlasGlyphsWhereTheFontPlacesThem) {
    const std::string fonts = GC_SOURCE_DIR "/tests/ui/fonts/";
    const Ref<Texture2D> atlas =
        Texture2D::Decode("dejavu-sans-12.png", System::IO::File::ReadAllBytes(fonts + "dejavu-sans-12.png"));
    std::ifstream in(fonts + "dejavu-sans-12.fnt", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string records = bytes.str();
    const Ref<BMFont> data = MakeRef<BMFont>();
    HUDText2::ImportFontData(*data, &records);
    // Glyph rectangles are in pixels of a scaleW x scaleH image, so they would point at the wrong
    // places in an atlas of another size.
    ASSERT_EQ(data->texWidth(), atlas->width());
    ASSERT_EQ(data->texHeight(), atlas->height());

    const Ref<Material> material =
        MakeRef<Material>("dejavu-sans-12", "Unlit/Transparent Colored", std::vector<std::string>{"_MainTex"});
    material->Setshader(Shader::Find("Unlit/Transparent Colored"));
    material->SetmainTexture(atlas);
    auto fontGo = Node("font");
    keep.push_back(fontGo);
    UIFont* font = fontGo->AddComponent<UIFont>();
    font->SetbmFont(data.Get());
    font->Setmaterial(material.Get());

    MakeCamera(0, {0, 0, 0, 1});
    UIPanel* panel = MakePanel("panel");
    auto go = Node("label", panel->gameObject());
    keep.push_back(go);
    UILabel* label = go->AddComponent<UILabel>();
    // With this pivot the object's position is the label's top-left corner, which the pixel
    // arithmetic below starts from.
    label->Setpivot(UIWidgetPivot::TopLeft);
    // The label grows with its text, so it neither wraps nor shrinks the glyphs, and one atlas
    // pixel stays one screen pixel.
    label->SetoverflowMethod(UILabel::Overflow::ResizeFreely);
    // The label's top-left corner at world (-70, 20): pixel column 10, row 25.
    go->transform()->SetlocalPosition({-70, 20, 0});
    label->SetbitmapFont(font);
    label->SetfontSize(12);
    // Yellow has full red and green and no blue, so one array of expected red values serves for
    // green as well.
    label->Setcolor({1, 1, 0, 1});
    const std::string text = "Hg|AWy.(j";
    label->Settext(text);
    const Texture2D::Frame frame = Capture();

    // The expected frame: the glyphs blended over black one after another, in yellow.
    std::vector<float> red(static_cast<size_t>(kWidth * kHeight), 0.0f);
    int32_t pen = 0, covered = 0;
    for (const char c : text) {
        const BMGlyph* g = data->GetGlyph(c);
        ASSERT_NE(g, nullptr) << c;
        // The generated font text has no kerning records, so the pen may move by the advance
        // alone.
        ASSERT_EQ(g->GetKerning(0), 0);
        for (int32_t dy = 0; dy < g->height; ++dy) {
            for (int32_t dx = 0; dx < g->width; ++dx) {
                // 10 and 25 are the label's corner on the screen; rows count downward, as offsetY
                // does from the line's top.
                const int32_t x = 10 + pen + g->offsetX + dx, y = 25 + g->offsetY + dy;
                ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
                // The lowest byte of the packed pixel is its alpha, the glyph's coverage.
                const float a = static_cast<float>(atlas->GetPixelRGBA(g->x + dx, g->y + dy) & 0xFF) / 255.0f;
                float& r = red[static_cast<size_t>(y * kWidth + x)];
                // Source-over blending with a source red of 1. Where two glyphs each cover half of
                // a pixel, 0.5 + 0.5 * 0.5 = 0.75, which neither adding nor overwriting would
                // give.
                r = a + r * (1.0f - a);
                covered += a > 0.5f ? 1 : 0;
            }
        }
        pen += g->advance;
    }
    // Keeps the test from passing on an atlas without ink, where a blank frame would match a blank
    // expectation.
    EXPECT_GT(covered, 60);
    int wrong = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const int want = static_cast<int>(std::lround(red[static_cast<size_t>(y * kWidth + x)] * 255.0f));
            const int r = Channel(frame, x, y, 24), g = Channel(frame, x, y, 16), b = Channel(frame, x, y, 8);
            // A difference of 2 out of 255 is allowed for rounding in the drawing; blue has to be
            // exactly 0, since text and background both lack it.
            const bool same = std::abs(r - want) <= 2 && std::abs(g - want) <= 2 && b == 0;
            // The count goes up at each mismatch and at no other pixel, because && evaluates
            // ++wrong only then; the first ten are printed and the rest just counted.
            if (!same && ++wrong <= 10)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << r << " " << g << " " << b << ", want " << want
                              << " " << want << " 0";
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace ToolkitTests
