// The dynamic font over FreeType: metrics as FreeType gives them, packing, a rebuild and what its
// listeners see, synthesised styles, missing characters and refused sizes.

#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace EngineTests {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A copy of DejaVu Sans whose header claims 16 font units per em (2048 in truth), in the user's font
// folder ahead of the system's. Scaled by it, every glyph would be 128 times its size; the face must be
// refused and the system's own DejaVu Sans used instead. The font folders are read once per process, on
// the first font made, so the home is set as the tests begin, before any test runs, whatever the order
// and the filter; only a process that runs the test below makes the copy. The folder goes when they end.
class TinyUnitsPerEmHome : public ::testing::Environment {
public:
    void SetUp() override {
        if (!Selected()) return;
        std::ifstream in(kDejaVu, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto u16 = [&](size_t at) { return (uint8_t(bytes[at]) << 8) | uint8_t(bytes[at + 1]); };
        const auto u32 = [&](size_t at) { return (uint32_t(u16(at)) << 16) | uint32_t(u16(at + 2)); };
        const size_t tables = bytes.size() >= 12 ? u16(4) : 0;
        for (size_t i = 0; i < tables && 12 + 16 * i + 16 <= bytes.size(); ++i) {
            const size_t entry = 12 + 16 * i;
            if (bytes.compare(entry, 4, "head") != 0) continue;
            const size_t unitsPerEm = u32(entry + 8) + 18;
            bytes[unitsPerEm] = 0;
            bytes[unitsPerEm + 1] = 16;
            home = std::make_unique<TempDir>("gc_font_home_");
            font = home->Write(".fonts/DejaVuSans-TinyEm.ttf", bytes).string();
            if (const char* previous = std::getenv("HOME"); previous != nullptr) previousHome = previous;
            setenv("HOME", home->Path().c_str(), 1);
            return;
        }
    }
    void TearDown() override {
        if (!home) return;
        if (previousHome) {
            setenv("HOME", previousHome->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
        home.reset();
    }

    std::string font;

private:
    // Whether the filter selected the test below (set before the environments are).
    static bool Selected() {
        const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
        for (int i = 0; i < tests.total_test_suite_count(); ++i) {
            const ::testing::TestSuite& suite = *tests.GetTestSuite(i);
            if (std::string(suite.name()) != "FontTest") continue;
            for (int j = 0; j < suite.total_test_count(); ++j) {
                const ::testing::TestInfo& test = *suite.GetTestInfo(j);
                if (std::string(test.name()) == "AFaceWithTooFewUnitsPerEmIsNeverUsed") return test.should_run();
            }
        }
        return false;
    }

    std::unique_ptr<TempDir> home;
    std::optional<std::string> previousHome;
};
TinyUnitsPerEmHome* const kTinyEmHome =
    static_cast<TinyUnitsPerEmHome*>(::testing::AddGlobalTestEnvironment(new TinyUnitsPerEmHome));

// Metrics read from FreeType directly, as the font should report them.
struct Direct {
    int32_t advance, minX, maxX, minY, maxY;
};
Direct ReadDirect(const char* path, char32_t ch, int32_t size) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    Direct d{};
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, path, 0, &face), 0);
    if (face != nullptr) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        EXPECT_EQ(FT_Load_Char(face, ch, FT_LOAD_RENDER), 0);
        const FT_GlyphSlot slot = face->glyph;
        d = {static_cast<int32_t>((slot->advance.x + 32) >> 6), slot->bitmap_left,
             slot->bitmap_left + static_cast<int32_t>(slot->bitmap.width),
             slot->bitmap_top - static_cast<int32_t>(slot->bitmap.rows), slot->bitmap_top};
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return d;
}

class FontTest : public EngineFixture {
protected:
    Ref<Font> Make(std::vector<std::string> names, int32_t size = 16) {
        Ref<Font> font = Font::CreateDynamicFontFromOSFont(std::move(names), size);
        EXPECT_TRUE(font) << "fonts-dejavu-core and fonts-wqy-microhei are needed (scripts/setup)";
        return font;
    }
    EngineLogCapture m_log;
};

TEST_F(FontTest, MetricsAreFreeTypesAtTwoSizes) {
    Ref<Font> font = Make({"DejaVu Sans"});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), "DejaVu Sans");
    EXPECT_EQ(font->fontNames(), std::vector<std::string>{"DejaVu Sans"});
    EXPECT_GT(font->lineHeight(), 16);
    EXPECT_EQ(m_log.CountContaining("Font DejaVu Sans: loaded face DejaVu Sans Book from"), 1);
    for (const int32_t size : {12, 40}) {
        font->RequestCharactersInTexture(u"Ag)_-", size, FontStyle::Normal);
        for (const char32_t ch : {U'A', U'g', U')', U'_'}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " char " << char(ch));
            CharacterInfo info;
            ASSERT_TRUE(font->GetCharacterInfo(ch, info, size, FontStyle::Normal));
            const Direct d = ReadDirect(kDejaVu, ch, size);
            EXPECT_EQ(info.index, int32_t(ch));
            EXPECT_EQ(info.size, size);
            EXPECT_EQ(info.advance, d.advance);
            EXPECT_EQ(info.minX, d.minX);
            EXPECT_EQ(info.maxX, d.maxX);
            EXPECT_EQ(info.minY, d.minY);
            EXPECT_EQ(info.maxY, d.maxY);
            // The UV corners span exactly the glyph's pixels in the texture.
            const float side = static_cast<float>(font->texture()->width());
            EXPECT_FLOAT_EQ((info.uvTopRight.x - info.uvTopLeft.x) * side, float(info.glyphWidth()));
            EXPECT_FLOAT_EQ((info.uvTopLeft.y - info.uvBottomLeft.y) * side, float(info.glyphHeight()));
            EXPECT_EQ(info.uvBottomRight.x, info.uvTopRight.x);
            EXPECT_EQ(info.uvBottomRight.y, info.uvBottomLeft.y);
        }
    }
    // Another size is another glyph: not requested, not there.
    CharacterInfo info;
    EXPECT_FALSE(font->GetCharacterInfo(U'A', info, 13, FontStyle::Normal));
    EXPECT_FALSE(font->GetCharacterInfo(U'A', info, 12, FontStyle::Bold));
    EXPECT_EQ(font->texture()->format(), TextureFormat::Alpha8);
}

TEST_F(FontTest, TheTextureHoldsTheGlyphsCoverage) {
    Ref<Font> font = Make({"DejaVu Sans"});
    ASSERT_TRUE(font);
    font->RequestCharactersInTexture(u"M", 32, FontStyle::Normal);
    CharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo(U'M', info, 32, FontStyle::Normal));
    Texture2D* texture = font->texture();
    const int32_t side = texture->width();
    const int32_t x0 = static_cast<int32_t>(info.uvTopLeft.x * side + 0.5f);
    const int32_t y0 = static_cast<int32_t>((1.0f - info.uvTopLeft.y) * side + 0.5f);
    int32_t covered = 0;
    for (int32_t y = y0; y < y0 + info.glyphHeight(); ++y)
        for (int32_t x = x0; x < x0 + info.glyphWidth(); ++x) covered += (texture->GetPixelRGBA(x, y) & 0xFF) > 128;
    EXPECT_GT(covered, info.glyphWidth() * info.glyphHeight() / 4);  // an M is mostly ink
    EXPECT_TRUE(texture->isUploaded());
}

TEST_F(FontTest, AFullTextureIsRebuiltLargerAndListenersRequestAgain) {
    Ref<Font> font = Make({"DejaVu Sans", "WenQuanYi Micro Hei"});
    ASSERT_TRUE(font);
    font->RequestCharactersInTexture(u"Ab", 20, FontStyle::Normal);
    CharacterInfo before;
    ASSERT_TRUE(font->GetCharacterInfo(U'A', before, 20, FontStyle::Normal));
    const int32_t firstSide = font->texture()->width();
    EXPECT_EQ(firstSide, Font::kFirstSide);
    ASSERT_NE(font->material(), nullptr);
    EXPECT_EQ(font->material()->mainTexture().Get(), font->texture());

    int32_t rebuilt = 0;
    bool validInListener = false;
    const int32_t id = Font::textureRebuilt().Add([&](Font* which) {
        ++rebuilt;
        EXPECT_EQ(which, font.Get());
        // A listener asks again for what it prints (as a label does).
        which->RequestCharactersInTexture(u"Ab", 20, FontStyle::Normal);
        CharacterInfo again;
        validInListener = which->GetCharacterInfo(U'b', again, 20, FontStyle::Normal);
    });
    // Enough eastern glyphs at a large size to overflow a 256x256 texture.
    std::u16string many;
    for (char16_t c = 0x4E00; c < 0x4E00 + 120; ++c) many += c;
    font->RequestCharactersInTexture(many, 48, FontStyle::Normal);
    Font::textureRebuilt().Remove(id);

    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(validInListener);
    EXPECT_GT(font->texture()->width(), firstSide);
    EXPECT_EQ(font->material()->mainTexture().Get(), font->texture());  // the material follows the rebuild
    EXPECT_EQ(m_log.CountContaining("Font DejaVu Sans: glyph texture rebuilt at "), 1);
    EXPECT_EQ(m_log.CountContaining("loaded face WenQuanYi Micro Hei"), 1);
    CharacterInfo after;
    ASSERT_TRUE(font->GetCharacterInfo(U'A', after, 20, FontStyle::Normal));
    EXPECT_NE(after.uvTopRight.x, before.uvTopRight.x);  // the texture grew: the same glyph's UVs moved
    EXPECT_EQ(after.advance, before.advance);
    EXPECT_EQ(after.glyphWidth(), before.glyphWidth());
    // Every glyph asked for is there, inside the texture.
    for (const char16_t c : many) {
        CharacterInfo info;
        ASSERT_TRUE(font->GetCharacterInfo(c, info, 48, FontStyle::Normal));
        EXPECT_GE(info.uvBottomLeft.x, 0.0f);
        EXPECT_LE(info.uvTopRight.x, 1.0f);
        EXPECT_GE(info.uvBottomLeft.y, 0.0f);
        EXPECT_LE(info.uvTopRight.y, 1.0f);
        EXPECT_GT(info.glyphWidth(), 0);
    }
}

TEST_F(FontTest, AtTheLargestSideOnlyTheRequestIsKept) {
    Ref<Font> font = Make({"WenQuanYi Micro Hei"});
    ASSERT_TRUE(font);
    // Huge glyphs fill even the largest texture: each request keeps its own glyphs.
    std::u16string first, second;
    for (char16_t c = 0x4E00; c < 0x4E00 + 60; ++c) first += c;
    for (char16_t c = 0x5000; c < 0x5000 + 60; ++c) second += c;
    font->RequestCharactersInTexture(first, 300, FontStyle::Normal);
    font->RequestCharactersInTexture(second, 300, FontStyle::Normal);
    EXPECT_EQ(font->texture()->width(), Font::kMaxSide);
    CharacterInfo info;
    EXPECT_TRUE(font->GetCharacterInfo(second.front(), info, 300, FontStyle::Normal));
    EXPECT_FALSE(font->GetCharacterInfo(first.front(), info, 300, FontStyle::Normal));
}

// A Latin glyph found once (looked up by index from then on) and dropped by a later request at the
// largest side is gone: neither a look-up nor a request finds the dropped one.
TEST_F(FontTest, ADroppedLatinGlyphIsNotFoundAgain) {
    Ref<Font> font = Make({"WenQuanYi Micro Hei"});
    ASSERT_TRUE(font);
    font->RequestCharactersInTexture(u"A", 300, FontStyle::Normal);
    CharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo(U'A', info, 300, FontStyle::Normal));
    std::u16string huge;
    for (char16_t c = 0x5000; c < 0x5000 + 60; ++c) huge += c;
    font->RequestCharactersInTexture(huge, 300, FontStyle::Normal);
    EXPECT_EQ(font->texture()->width(), Font::kMaxSide);
    EXPECT_FALSE(font->GetCharacterInfo(U'A', info, 300, FontStyle::Normal));
    // Asked for again, it is rendered again.
    font->RequestCharactersInTexture(u"A", 300, FontStyle::Normal);
    EXPECT_TRUE(font->GetCharacterInfo(U'A', info, 300, FontStyle::Normal));
}

// The glyphs version: the same while requests add nothing, another once one adds a glyph, and never
// one another font has.
TEST_F(FontTest, TheGlyphsVersionChangesWhenGlyphsAreAdded) {
    Ref<Font> font = Make({"DejaVu Sans"});
    Ref<Font> other = Make({"DejaVu Sans"});
    ASSERT_TRUE(font && other);
    EXPECT_NE(font->glyphsVersion(), other->glyphsVersion());
    font->RequestCharactersInTexture(u"ab", 20, FontStyle::Normal);
    const uint64_t added = font->glyphsVersion();
    // Present glyphs, a character no face has, a refused size: nothing added.
    for (const std::u16string_view text : {u"ab", u"ba\n", u"\xE000"})
        font->RequestCharactersInTexture(text, 20, FontStyle::Normal);
    font->RequestCharactersInTexture(u"c", 0, FontStyle::Normal);
    EXPECT_EQ(font->glyphsVersion(), added);
    font->RequestCharactersInTexture(u"abc", 20, FontStyle::Normal);
    EXPECT_NE(font->glyphsVersion(), added);
    EXPECT_NE(font->glyphsVersion(), other->glyphsVersion());
}

// A request far beyond what the largest texture holds renders about one texture's worth of glyphs
// and leaves the rest out, without rendering them (16,000 glyphs at 512 px would be gigabytes).
TEST_F(FontTest, AHugeRequestRendersNoMoreThanTheLargestTextureHolds) {
    Ref<Font> font = Make({"WenQuanYi Micro Hei"});
    ASSERT_TRUE(font);
    std::u16string text;
    for (char16_t c = 0x4E00; c < 0x4E00 + 16000; ++c) text += c;
    const auto start = std::chrono::steady_clock::now();
    font->RequestCharactersInTexture(text, Font::kMaxSize, FontStyle::Normal);
    font->RequestCharactersInTexture(text, Font::kMaxSize, FontStyle::Normal);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 20.0);
    EXPECT_EQ(font->texture()->width(), Font::kMaxSide);
    CharacterInfo info;
    EXPECT_TRUE(font->GetCharacterInfo(text.front(), info, Font::kMaxSize, FontStyle::Normal));
    EXPECT_FALSE(font->GetCharacterInfo(text.back(), info, Font::kMaxSize, FontStyle::Normal));
    EXPECT_EQ(m_log.CountContaining("do not fit the largest texture and are left out"), 1)
        << "the second request skips what the first left out";
    // Smaller glyphs still come.
    font->RequestCharactersInTexture(u"\u4E00\u4E01", 16, FontStyle::Normal);
    EXPECT_TRUE(font->GetCharacterInfo(0x4E01, info, 16, FontStyle::Normal));
}

TEST_F(FontTest, AFaceWithTooFewUnitsPerEmIsNeverUsed) {
    const std::string& tinyEm = kTinyEmHome->font;
    ASSERT_FALSE(tinyEm.empty()) << "DejaVu Sans has a head table";
    Ref<Font> font = Make({"DejaVu Sans"});
    ASSERT_TRUE(font);
    EXPECT_EQ(m_log.CountContaining("loaded face DejaVu Sans Book from " + tinyEm), 0);
    font->RequestCharactersInTexture(u"A", 16, FontStyle::Normal);
    CharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo(U'A', info, 16, FontStyle::Normal));
    const Direct d = ReadDirect(kDejaVu, U'A', 16);
    EXPECT_EQ(info.advance, d.advance);
    EXPECT_EQ(info.maxX, d.maxX);
    EXPECT_EQ(info.maxY, d.maxY);
    EXPECT_EQ(font->texture()->width(), Font::kFirstSide);
    EXPECT_EQ(m_log.CountContaining("the face DejaVu Sans Book in " + tinyEm +
                                    " is refused: its outlines span more than 16 times its 16 units per em"),
              1);
}

TEST_F(FontTest, StylesAreTheFamilysFacesOrSynthesised) {
    Ref<Font> dejavu = Make({"DejaVu Sans"});
    Ref<Font> eastern = Make({"WenQuanYi Micro Hei"});
    ASSERT_TRUE(dejavu && eastern);
    // DejaVu Sans has a bold face: its metrics are that face's.
    dejavu->RequestCharactersInTexture(u"H", 24, FontStyle::Bold);
    CharacterInfo bold;
    ASSERT_TRUE(dejavu->GetCharacterInfo(U'H', bold, 24, FontStyle::Bold));
    const Direct d = ReadDirect("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", U'H', 24);
    EXPECT_EQ(bold.advance, d.advance);
    EXPECT_EQ(bold.maxX, d.maxX);
    EXPECT_EQ(m_log.CountContaining("loaded face DejaVu Sans Bold from"), 1);

    // The eastern family has one face: bold is emboldened (wider, further advance), italic slanted.
    struct Case {
        FontStyle style;
        bool wider;
        bool furtherAdvance;
    };
    eastern->RequestCharactersInTexture(u"中", 32, FontStyle::Normal);
    CharacterInfo plain;
    ASSERT_TRUE(eastern->GetCharacterInfo(U'中', plain, 32, FontStyle::Normal));
    for (const Case& c : {Case{FontStyle::Bold, true, true}, Case{FontStyle::Italic, true, false},
                          Case{FontStyle::BoldAndItalic, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        eastern->RequestCharactersInTexture(u"中", 32, c.style);
        CharacterInfo styled;
        ASSERT_TRUE(eastern->GetCharacterInfo(U'中', styled, 32, c.style));
        EXPECT_EQ(styled.style, c.style);
        EXPECT_EQ(styled.glyphWidth() > plain.glyphWidth(), c.wider);
        EXPECT_EQ(styled.advance > plain.advance, c.furtherAdvance);
    }
    EXPECT_EQ(m_log.CountContaining("loaded face WenQuanYi Micro Hei"), 1);  // one face serves every style
}

TEST_F(FontTest, CharactersNoFaceHasGiveNoGlyph) {
    Ref<Font> latin = Make({"DejaVu Sans"});
    Ref<Font> both = Make({"DejaVu Sans", "WenQuanYi Micro Hei"});
    ASSERT_TRUE(latin && both);
    latin->RequestCharactersInTexture(u"中a", 16, FontStyle::Normal);
    CharacterInfo info;
    EXPECT_FALSE(latin->GetCharacterInfo(U'中', info, 16, FontStyle::Normal));
    EXPECT_FALSE(latin->HasCharacter(U'中'));
    EXPECT_TRUE(latin->GetCharacterInfo(U'a', info, 16, FontStyle::Normal));
    // The second family supplies what the first lacks.
    both->RequestCharactersInTexture(u"中", 16, FontStyle::Normal);
    EXPECT_TRUE(both->GetCharacterInfo(U'中', info, 16, FontStyle::Normal));
    // A private-use character and a lone surrogate are in no face.
    both->RequestCharactersInTexture(u"\xE000\xD800", 16, FontStyle::Normal);
    EXPECT_FALSE(both->GetCharacterInfo(0xE000, info, 16, FontStyle::Normal));
    EXPECT_FALSE(both->GetCharacterInfo(0xD800, info, 16, FontStyle::Normal));
    EXPECT_EQ(Font::CreateDynamicFontFromOSFont({"No Such Family"}, 16), nullptr);
    EXPECT_EQ(m_log.CountContaining("none of the families No Such Family is installed"), 1);
}

// A text asked for again (its glyphs there, a line break no face has among them) keeps the texture as
// it is; a new character or size among known ones is still rendered.
TEST_F(FontTest, ARequestOfGlyphsAlreadyThereChangesNothing) {
    Ref<Font> font = Make({"DejaVu Sans"});
    ASSERT_TRUE(font);
    font->RequestCharactersInTexture(u"ab\ncd", 16, FontStyle::Normal);
    Texture2D* texture = font->texture();
    ASSERT_NE(texture, nullptr);
    const std::vector<uint8_t> pixels = texture->rgba();
    CharacterInfo before;
    ASSERT_TRUE(font->GetCharacterInfo(U'c', before, 16, FontStyle::Normal));
    font->RequestCharactersInTexture(u"dc\nba\n", 16, FontStyle::Normal);
    EXPECT_EQ(font->texture(), texture);
    EXPECT_EQ(texture->rgba(), pixels);
    CharacterInfo after;
    ASSERT_TRUE(font->GetCharacterInfo(U'c', after, 16, FontStyle::Normal));
    EXPECT_EQ(after.uvTopLeft, before.uvTopLeft);
    for (const auto& [text, ch, size] : {std::tuple{u"ab\ne", U'e', 16}, std::tuple{u"ab", U'a', 20}}) {
        CharacterInfo info;
        EXPECT_FALSE(font->GetCharacterInfo(ch, info, size, FontStyle::Normal));
        font->RequestCharactersInTexture(text, size, FontStyle::Normal);
        EXPECT_TRUE(font->GetCharacterInfo(ch, info, size, FontStyle::Normal));
        EXPECT_GT(info.advance, 0);
    }
    EXPECT_NE(font->texture()->rgba(), pixels);
}

TEST_F(FontTest, BadSizesAndStylesAreRefused) {
    Ref<Font> font = Make({"DejaVu Sans"});
    ASSERT_TRUE(font);
    struct Case {
        int32_t size;
        int32_t style;
    };
    for (const Case& c : {Case{0, 0}, Case{-12, 0}, Case{INT_MIN, 0}, Case{Font::kMaxSize + 1, 0}, Case{INT_MAX, 0},
                          Case{16, 4}, Case{16, -1}}) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.style);
        m_log.Clear();
        font->RequestCharactersInTexture(u"A", c.size, static_cast<FontStyle>(c.style));
        CharacterInfo info;
        EXPECT_FALSE(font->GetCharacterInfo(U'A', info, c.size, static_cast<FontStyle>(c.style)));
        EXPECT_EQ(m_log.CountContaining("refused a request at size"), 1);
    }
    EXPECT_EQ(font->texture()->width(), Font::kFirstSide);
    // The nominal size is clamped.
    for (const int32_t size : {0, -5, INT_MAX}) {
        Ref<Font> odd = Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, size);
        ASSERT_TRUE(odd);
        EXPECT_GE(odd->fontSize(), Font::kMinSize);
        EXPECT_LE(odd->fontSize(), Font::kMaxSize);
    }
    const auto names = Font::GetOSInstalledFontNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Sans"), names.end());
}

}  // namespace
}  // namespace EngineTests
