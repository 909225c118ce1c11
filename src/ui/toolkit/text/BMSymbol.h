#pragma once
// BMSymbol: an inline symbol of a font: a character sequence (an emoticon's ":)") drawn as a
// sprite of the font's atlas. The sprite is looked up on first use and its size, paddings and
// texture rectangle kept until MarkAsChanged.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Rect.h"
#include "system/Object.h"
#include "system/Ref.h"
#include "system/Type.h"

class UIAtlas;
class UISpriteData;

class BMSymbol : public System::Object {
    SYSTEM_TYPE(BMSymbol, System::Object, "BMSymbol")
public:
    // Toolkit text: UTF-16 code units; none only when a script set none.
    std::optional<std::u16string> sequence = std::u16string();
    std::optional<std::string> spriteName = std::string();

    // The sequence's length, measured on the first read and kept (NullReferenceException when
    // there is no sequence to measure).
    int32_t length();
    int32_t offsetX() const { return mOffsetX; }
    int32_t offsetY() const { return mOffsetY; }
    int32_t width() const { return mWidth; }
    int32_t height() const { return mHeight; }
    int32_t advance() const { return mAdvance; }
    const VornicEngine::Rect& uvRect() const { return mUV; }

    // Forgets the sprite and the cached length; the next Validate looks them up again.
    void MarkAsChanged();
    // True when the atlas holds the sprite and has a texture; fills the sizes and the texture
    // rectangle the first time.
    bool Validate(UIAtlas* atlas);

private:
    Ref<UISpriteData> mSprite;
    bool mIsValid = false;
    int32_t mLength = 0;
    int32_t mOffsetX = 0, mOffsetY = 0, mWidth = 0, mHeight = 0, mAdvance = 0;
    VornicEngine::Rect mUV;
};
