// The texture base binding: every texture kind answers it, each kind decides what a size write does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../BindingFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "net/ByteArray.h"

namespace BindingTest {
namespace {

// Exercises the texture bindings from scripts: the calls shared by all kinds, pixel and image
// access, packing, and render targets with their static state. The fixture offers one 64x32 render
// target and one 4x2 readable image as the globals rt and img. Tests change them by script and
// confirm the result on the engine object, or change the engine object and read it by script.
// Within a test the steps build on each other, so their order matters. Error checks separate a
// wrong self, reported as "nullobj call", from a wrong argument, which gets another message.
class TextureScripts : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        target = MakeRef<VornicEngine::RenderTexture>(64, 32, 0);
        image = MakeRef<VornicEngine::Texture2D>(4, 2, VornicEngine::TextureFormat::RGBA32, false);
        SetGlobal("rt", target.Get());
        SetGlobal("img", image.Get());
    }
    Ref<VornicEngine::RenderTexture> target;
    Ref<VornicEngine::Texture2D> image;
};

TEST_F(TextureScripts, EveryKindAnswersTheBaseAndDecidesItsSize) {
    EXPECT_EQ(Eval("rt:get_width() .. 'x' .. rt:get_height() .. ' ' .. img:get_width() .. 'x' .. img:get_height()"),
              "64x32 4x2");
    Run("rt:set_width(128) rt:set_filterMode(0) rt:set_anisoLevel(4) rt:set_mipMapBias(0.5) rt:set_wrapMode(1)");
    EXPECT_EQ(target->width(), 128);
    // The four answers are joined without separators: filter 0, anisotropy 4, bias 0.5 and wrap 1
    // read as "040.51".
    EXPECT_EQ(Eval("rt:get_filterMode() .. rt:get_anisoLevel() .. rt:get_mipMapBias() .. rt:get_wrapMode()"), "040.51");
    EXPECT_NE(ErrorOf("img:set_width(8)").find("Texture.set_width: the width of a Texture2D cannot be set"),
              std::string::npos);
    EXPECT_NE(ErrorOf("rt:set_height(9000)").find("out of 0..8192"), std::string::npos);
    // Before this call the width could be changed to 128. Once the target is created a size write
    // is refused, and the width stays at 128.
    target->Create();
    EXPECT_NE(ErrorOf("rt:set_width(16)").find("cannot be resized"), std::string::npos);
    EXPECT_EQ(target->width(), 128);
    Run("Texture.SetGlobalAnisotropicFilteringLimits(2, 9)");
    EXPECT_EQ(VornicEngine::Texture::globalAnisotropicMax(), 9);
    // A boxed colour is no texture of any kind, so it fails as self; rfind with position 0 tests
    // that the message starts with this text.
    EXPECT_EQ(ErrorOf("Texture.get_width(Color.Color())").rfind("nullobj call", 0), 0u);
}

// A 2x2 picture with four distinct pixels, made on the host side.
Ref<VornicEngine::Texture2D> Picture() {
    auto t = MakeRef<VornicEngine::Texture2D>(2, 2, VornicEngine::TextureFormat::RGBA32, false);
    t->SetPixel(0, 0, VornicEngine::Color(1, 0, 0, 1));
    t->SetPixel(1, 0, VornicEngine::Color(0, 1, 0, 1));
    t->SetPixel(0, 1, VornicEngine::Color(0, 0, 1, 1));
    // White with zero alpha, so that this pixel differs from the other three in alpha as well as
    // in colour.
    t->SetPixel(1, 1, VornicEngine::Color(1, 1, 1, 0));
    return t;
}

TEST_F(TextureScripts, ImageBytesCrossAsStringsAndByteArrays) {
    const std::vector<uint8_t> png = Picture()->EncodeToPNG();
    // Zero bytes are what makes the string cases meaningful: a text cut at the first zero would no
    // longer be the whole image.
    ASSERT_NE(std::find(png.begin(), png.end(), 0), png.end()) << "the file must hold zero bytes";
    // The view carries an explicit length, because the bytes are not a zero-terminated string.
    LuaDLL::lua_pushstring(L, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    LuaDLL::lua_setglobal(L, "pngText");
    auto array = MakeRef<ByteArray>(png);
    SetGlobal("pngArray", array.Get());
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"tostring(img:LoadImage(pngText)) .. img:get_width()", "true2"},
        {"img:LoadImage(pngArray)", "true"},
        {"img:LoadImage(nil)", "false"},
        {"img:LoadImage('not an image')", "false"},
        {"img:LoadImage(12345)", "false"},
        {"img:LoadImageEx(pngArray)", "true"},
        {"type(img:EncodeToPNG()) .. getmetatable(img:EncodeToPNG()).name", "userdataByteArray"},
        {"img:LoadImage(img:EncodeToJPG())", "true"},
    };
    // The first case also shows that loading replaces the size: the 4x2 image becomes 2 wide, like
    // the picture.
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script;
    EXPECT_TRUE(image->isReadable());
    // The second argument gives up the readable pixels, so this follows the cases that still call
    // EncodeToPNG and EncodeToJPG on the image.
    EXPECT_EQ(Eval("img:LoadImageEx(pngArray, true)"), "true");
    EXPECT_FALSE(image->isReadable());
    EXPECT_NE(ErrorOf("img:GetPixel(0, 0)").find("is not readable"), std::string::npos);
    EXPECT_NE(ErrorOf("img:LoadImage(rt)").find("Specified cast is not valid"), std::string::npos);
    // newproxy makes a userdata that the binding never registered, which fails at the object
    // lookup and not at the cast.
    EXPECT_NE(ErrorOf("img:LoadImage(newproxy())").find("GetObj: obj not exist"), std::string::npos);
    EXPECT_EQ(array->bytes->size(), png.size()) << "the array is read in place, not consumed";
}

TEST_F(TextureScripts, PixelsAndBlocksAreColourValues) {
    // The member takes over the new picture to keep it alive, and the global is set again because
    // it still named the old image.
    image = Picture();
    SetGlobal("img", image.Get());
    Run("block = img:GetPixels(0, 0, 2, 2, 0)");
    // block[1] and the pixel at (0, 0) are both red and still compare unequal, since each read
    // gives its own value.
    EXPECT_EQ(Eval("#block .. tostring(block[1] ~= block[2]) .. tostring(block[1] ~= img:GetPixel(0, 0))"),
              "4truetrue");
    // Blocks run along x first and then y, starting at key 1: key 2 is pixel (1, 0), green, and
    // key 4 is pixel (1, 1), with alpha 0.
    EXPECT_EQ(Eval("block[2]:get_g() .. block[4]:get_a()"), "10");
    Run("block[1]:set_r(0)");
    EXPECT_EQ(Eval("img:GetPixel(0, 0):get_r()"), "1") << "a read colour is a copy";
    // Element 2 is nil: that pixel gets the all-zero colour.
    Run("img:SetPixels(0, 0, 2, 2, {Color.Color(0, 0, 1, 1), nil, Color.Color(1, 1, 1, 1), Color.Color(1, 1, 1, 1)}, "
        "0)");
    // Packed with red in the highest byte and alpha in the lowest, so opaque blue is 0x0000FFFF.
    EXPECT_EQ(image->GetPixelRGBA(0, 0), 0x0000FFFFu);
    EXPECT_EQ(image->GetPixelRGBA(1, 0), 0x00000000u);
    EXPECT_EQ(image->GetPixelRGBA(0, 1), 0xFFFFFFFFu);
    // With no colour argument the pixel becomes all zero; its alpha was 1 from the block written
    // above.
    Run("img:SetPixel(0, 1)");
    EXPECT_EQ(Eval("img:GetPixel(0, 1):get_a()"), "0");
    // Pixel writes alone do not upload the image; that happens in Apply.
    EXPECT_FALSE(image->isUploaded());
    Run("img:Apply(false, false)");
    EXPECT_TRUE(image->isUploaded());
    // A 2x3 block of a bigger texture: keys 1 to 6, each its own userdata.
    Run("big = Texture2D.Texture2D(4, 4, 4, true, false) big:SetPixel(1, 2, Color.Color(1, 1, 1, 1))"
        " six = big:GetPixels(1, 1, 2, 3, 0)");
    // The block starts at (1, 1) and is 2 wide, so pixel (1, 2) has key (2 - 1) * 2 + (1 - 1) + 1
    // = 3. The final 3 counts the levels 4x4, 2x2 and 1x1.
    EXPECT_EQ(Eval("#six .. six[3]:get_r() .. six[4]:get_r() .. big:get_mipmapCount()"), "6103");
    EXPECT_EQ(Eval("six[5]:ToString()"), "RGBA(0.000, 0.000, 0.000, 0.000)");
    // Level 2 is a single pixel. On level 1, key 3 is pixel (0, 1), which averages four base
    // pixels of which one is white: 255 / 4 = 63.75 is stored as 63, and 63 / 255 is 0.24706.
    EXPECT_EQ(Eval("#big:GetPixels(0, 0, 1, 1, 2) .. ' ' .. big:GetPixels(0, 0, 2, 2, 1)[3]:get_r()"),
              "1 0.24705882370472");
    // Each call has a valid self and a bad argument. The block at (1, 1) of size 2x2 would end at
    // 3 in a 2x2 image, and 2147483647 + 2 does not fit a signed 32-bit integer, so the bounds
    // check must hold without that sum wrapping round.
    for (const char* bad :
         {"img:GetPixel(2, 0)", "img:GetPixel(-1, 0)", "img:GetPixels(1, 1, 2, 2, 0)", "img:GetPixels(0, 0, 1, 1, 1)",
          "img:GetPixels(0, 0, -1, 1, 0)", "img:SetPixels(0, 0, 2, 2, {}, 0)",
          "img:SetPixels(0, 0, 1, 1, {Color.Color()}, 1)", "img:SetPixels(2147483647, 0, 2, 1, {nil, nil}, 0)",
          "img:SetPixels(0, 0, 1, 1, {rt}, 0)", "img:GetPixelBilinear(0/0, 0)", "img:GetPixelBilinear(1/0, 0)",
          "img:Resize(9000, 1)", "img:ResizeEx(-1, 1, 3, false)"}) {
        const std::string error = ErrorOf(bad);
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(error.find("nullobj call"), std::string::npos) << bad;
    }
    EXPECT_EQ(image->format(), VornicEngine::TextureFormat::RGBA32) << "a refused resize keeps the format";
    // At this point the alphas are 1, 0, 0 and 1, whose mean is 0.5.
    EXPECT_EQ(Eval("img:GetPixelBilinear(0.5, 0.5):get_a()"), "0.5") << "the mean of the four pixels";
    // A NaN or infinite channel converts as a byte without undefined behaviour (NaN as 0).
    Run("img:SetPixel(1, 1, Color.Color(0/0, 1/0, -1/0, 0.5))");
    // NaN gives 00, plus infinity is clamped to FF and minus infinity to 00; 0.5 * 255 = 127.5 is
    // rounded up to 128, which is 80 in hexadecimal.
    EXPECT_EQ(image->GetPixelRGBA(1, 1), 0x00FF0080u);
    EXPECT_EQ(Eval("tostring(img:ResizeEx(3, 5, 3, true)) .. img:get_width() .. img:get_height() .. img:get_format()"),
              "true353");
}

TEST_F(TextureScripts, PackingTakesTexturesInOrder) {
    auto a = MakeRef<VornicEngine::Texture2D>(4, 2, VornicEngine::TextureFormat::RGBA32, false);
    auto b = MakeRef<VornicEngine::Texture2D>(2, 2, VornicEngine::TextureFormat::RGBA32, false);
    b->SetPixel(0, 0, VornicEngine::Color(0, 1, 0, 1));
    SetGlobal("a", a.Get());
    SetGlobal("b", b.Get());
    Run("rects = img:PackTextures({a, nil, b}, 1, 64, false)");
    // Width is 4 for a, 1 for padding and 2 for b, 7 in all. The nil texture still gets a
    // rectangle, so the result has three entries and b is the third.
    EXPECT_EQ(Eval("#rects .. ' ' .. img:get_width() .. 'x' .. img:get_height()"), "3 7x2");
    // Rectangles are fractions of the packed image: a is 4 / 7 wide, the nil entry is 0 wide, and
    // b starts at 5 / 7.
    EXPECT_EQ(Eval("rects[1].width .. ' ' .. rects[2].width .. ' ' .. rects[3].x"),
              "0.57142859697342 0 0.71428573131561");
    // b starts at x = 5, so its green pixel (0, 0) lands there.
    EXPECT_EQ(Eval("img:GetPixel(5, 0):get_g()"), "1");
    EXPECT_NE(ErrorOf("img:PackTextures({a, rt}, 0, 64, false)").find("Specified cast is not valid"),
              std::string::npos);
    EXPECT_EQ(image->width(), 7) << "a refused element stops the call before the engine";
    EXPECT_FALSE(ErrorOf("img:PackTextures({a, b}, 1, 4, false)").empty()) << "b does not fit";
    // Packing nothing succeeds with an empty list, and the last argument still makes the image
    // unreadable.
    EXPECT_EQ(Eval("#img:PackTextures({}, 0, 4, true)"), "0");
    EXPECT_FALSE(image->isReadable());
}

TEST_F(TextureScripts, ExactClassAndConstructor) {
    EXPECT_EQ(ErrorOf("Texture2D.get_format(rt)").rfind("nullobj call", 0), 0u);
    EXPECT_EQ(ErrorOf("Texture2D.GetPixel(rt, 0, 0)").rfind("nullobj call", 0), 0u);
    // The same render target that the Texture2D calls refuse as self is accepted by the base class
    // call.
    EXPECT_EQ(Eval("Texture.get_filterMode(rt)"), "1");
    // A constructed texture reaches its own methods and the base's static ones through the same
    // value.
    EXPECT_EQ(Eval("(function() local t = Texture2D.Texture2D(3, 2, 3, false, true) return "
                   "type(t.ResizeEx) .. type(t.LoadImageEx) .. type(t.SetGlobalAnisotropicFilteringLimits) .. "
                   "t:get_width() .. t:get_format() .. t:GetPixel(2, 1):get_a() end)()"),
              "functionfunctionfunction331");
    EXPECT_NE(ErrorOf("Texture2D.Texture2D(100000, 100000, 4, false, false)")
                  .find("System.ArgumentException: texture size 100000x100000 is outside 0..8192"),
              std::string::npos);
}

TEST_F(TextureScripts, RenderTextureStaticsAndTargets) {
    // The active target is static state that outlives a test, so it is cleared before the first
    // case expects nil.
    VornicEngine::RenderTexture::Setactive(nullptr);
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"tostring(RenderTexture.get_active())", "nil"},
        {"(function() RenderTexture.set_active(rt) return RenderTexture.get_active() == rt end)()", "true"},
        {"(function() RenderTexture.set_active(nil) return RenderTexture.get_active() end)()", "nil"},
        // Form 1 with two arguments reads the other four as 0; form 5 takes the engine's defaults.
        {"(function() local t = RenderTexture.GetTemporary(16, 8) return t:get_depth() .. t:get_format() .. "
         "t:get_antiAliasing() .. tostring(t:get_sRGB()) end)()",
         "001false"},
        {"RenderTexture.GetTemporary_5(16, 8):get_format() == RenderTextureFormat.Default", "true"},
        {"RenderTexture.GetTemporary_2(16, 8, 0, RenderTextureFormat.ARGBHalf, RenderTextureReadWrite.sRGB)"
         ":get_format() == RenderTextureFormat.ARGBHalf",
         "true"},
        {"Texture2D.Texture2D(1, 1, TextureFormat.RGB24, false, false):get_format() == TextureFormat.RGB24", "true"},
        {"rt:get_filterMode() == FilterMode.Bilinear and rt:get_wrapMode() == TextureWrapMode.Repeat", "true"},
        {"RenderTexture.GetTemporary_2(16, 8, 24, 2, 2):get_sRGB()", "true"},
        {"select('#', RenderTexture.ReleaseTemporary(nil))", "0"},
        {"rawequal(rt:get_colorBuffer(), rt:get_colorBuffer())", "false"},
        {"getmetatable(rt:get_depthBuffer()).name .. type(rt:GetNativeDepthBufferPtr())", "Objectuserdata"},
        {"type(rt:GetTexelOffset()) .. rt:GetTexelOffset().x", "table0"},
        {"tostring(RenderTexture.SupportsStencil(nil)) .. tostring(RenderTexture.SupportsStencil(rt))", "truefalse"},
        {"(function() rt:set_isCubemap(true) local d = rt:get_dimension() rt:set_isVolume(false) "
         "rt:set_isCubemap(false) return d .. rt:get_dimension() end)()",
         "42"},
        {"(function() rt:set_antiAliasing(4) return rt:get_antiAliasing() end)()", "4"},
        {"tostring(rt:Create()) .. tostring(rt:IsCreated()) .. tostring((function() rt:Release() return "
         "rt:IsCreated() end)())",
         "truetruefalse"},
        {"(function() RenderTexture.set_enabled(false) local e = RenderTexture.get_enabled() "
         "RenderTexture.set_enabled(true) return tostring(e) end)()",
         "false"},
        {"(function() local t = RenderTexture.RenderTexture(8, 4, 24) return type(t.GetTemporary_5) .. "
         "type(t.SetGlobalAnisotropicFilteringLimits) .. t:get_filterMode() .. t:get_height() .. "
         "tostring(RenderTexture.SupportsStencil(t)) end)()",
         "functionfunction14true"},
    };
    // The cases share rt and run in order. In the cubemap case the dimension reads 4 while the
    // flag is set and 2 once it is cleared, which gives "42".
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script;
    // Here the fault lies in an argument or in the target's state, never in self, so "nullobj
    // call" must not appear.
    for (const char* bad : {"RenderTexture.set_active(img)", "RenderTexture.ReleaseTemporary(img)",
                            "RenderTexture.SupportsStencil(img)", "rt:set_antiAliasing(3)", "rt:GenerateMips()",
                            "rt:SetGlobalShaderProperty(nil)", "RenderTexture.GetTemporary(-1, 4)"}) {
        const std::string error = ErrorOf(bad);
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(error.find("nullobj call"), std::string::npos) << bad;
    }
    Run("rt:SetGlobalShaderProperty('_Grab')");
    EXPECT_EQ(VornicEngine::Shader::GetGlobalTexture("_Grab"), target.Get());
    EXPECT_EQ(ErrorOf("RenderTexture.get_depth(img)").rfind("nullobj call", 0), 0u);
    EXPECT_NE(ErrorOf("RenderTexture.RenderTexture(9000, 1, 0)").find("System.ArgumentException"), std::string::npos);
    // The table takes four temporaries, one with GetTemporary, one with GetTemporary_5 and two
    // with GetTemporary_2. The refused size of -1 adds none, and the nil and refused releases
    // return none.
    EXPECT_EQ(VornicEngine::RenderTexture::temporaryTakenCount(), 4);
    // The pool is static, so the temporaries still taken would otherwise count in a later test.
    VornicEngine::RenderTexture::ResetPool();
}

}  // namespace
}  // namespace BindingTest
