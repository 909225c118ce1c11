#pragma once
// BMSymbol: an inline symbol of a font: a character sequence (an emoticon's ":)") drawn as a
// sprite of the font's atlas. The sprite is looked up on first use and its size, paddings and
// texture rectangle kept until MarkAsChanged.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/math/Rect.h"
#include "system/Object.h"
#include "system/Ref.h"
#include "system/Type.h"

class UIAtlas;
class UISpriteData;

class BMSymbol : public System::Object {
    SYSTEM_TYPE(BMSymbol, System::Object, "BMSymbol")
public:
    BMSymbol() = default;
    explicit BMSymbol(std::u16string sequence) : mSequence(std::move(sequence)) {}

    // Toolkit text: UTF-16 code units; none only when a script set none.
    const std::optional<std::u16string>& sequence() const { return mSequence; }
    // Every change of a symbol's sequence is counted (sequenceEdits), so that a font's lookup by
    // sequence knows when it must look again.
    void Setsequence(std::optional<std::u16string> value);
    static uint64_t sequenceEdits() { return s_sequenceEdits; }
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
    // Counts the times any symbol filled its cache (a Validate that found its sprite, a length
    // measured): while the count stands, symbols that were marked changed still are.
    static uint64_t cacheFills() { return s_cacheFills; }
    // True when the atlas holds the sprite and has a texture; fills the sizes and the texture
    // rectangle the first time.
    bool Validate(UIAtlas* atlas);

private:
    inline static uint64_t s_sequenceEdits = 0;
    inline static uint64_t s_cacheFills = 0;

    std::optional<std::u16string> mSequence = std::u16string();
    Ref<UISpriteData> mSprite;
    bool mIsValid = false;
    int32_t mLength = 0;
    int32_t mOffsetX = 0, mOffsetY = 0, mWidth = 0, mHeight = 0, mAdvance = 0;
    VornicEngine::Rect mUV;
};
