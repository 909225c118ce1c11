#pragma once
// Kestrane::Fesk::FeskImage: a rich-text image: a sprite of an atlas ("atlasPath:spriteName"), an
// animation over the sprites whose names start with the sprite name (fps >= 0), or the clock "#time"
// (the local time when drawn, in the "code" font). A source without ":" names no atlas and draws
// nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "system/Ref.h"
#include "ui/toolkit/richtext/HtDevice.h"
#include "ui/toolkit/widgets/UIAtlas.h"

namespace Kestrane::Fesk {

class FeskImage final : public HtImage {
    SYSTEM_TYPE(FeskImage, HtImage, "Kestrane.Fesk.FeskImage")
public:
    FeskImage(std::u16string_view src, int32_t fps);
    FeskImage(std::u16string_view src, int32_t fps, bool snap, int32_t w, int32_t h);

    bool isTime = false;
    Ref<HtFont> timeFont;
    Ref<UIAtlas> uiAtlas;
    std::string spriteName;
    bool isAnim = false;
    int32_t FPS = -1;
    bool PixelSnap = true;
    int32_t width = 1;
    int32_t height = 1;

    int32_t Width() override { return width; }
    int32_t Height() override { return height; }
    void Draw(std::u16string_view id, const HtRect& rect, const HtColor& color, HtmlLink* link,
              System::Object* userData) override;

private:
    void Load(std::u16string_view src);
};

}  // namespace Kestrane::Fesk
