// The texture base binding: every texture kind answers it, each kind decides what a size write does.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"

namespace BindingTest {
namespace {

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
    EXPECT_EQ(Eval("rt:get_filterMode() .. rt:get_anisoLevel() .. rt:get_mipMapBias() .. rt:get_wrapMode()"), "040.51");
    EXPECT_NE(ErrorOf("img:set_width(8)").find("Texture.set_width: the width of a Texture2D cannot be set"),
              std::string::npos);
    EXPECT_NE(ErrorOf("rt:set_height(9000)").find("out of 0..8192"), std::string::npos);
    target->Create();
    EXPECT_NE(ErrorOf("rt:set_width(16)").find("cannot be resized"), std::string::npos);
    EXPECT_EQ(target->width(), 128);
    Run("Texture.SetGlobalAnisotropicFilteringLimits(2, 9)");
    EXPECT_EQ(VornicEngine::Texture::globalAnisotropicMax(), 9);
    EXPECT_EQ(ErrorOf("Texture.get_width(Color.Color())").rfind("nullobj call", 0), 0u);
}

}  // namespace
}  // namespace BindingTest
