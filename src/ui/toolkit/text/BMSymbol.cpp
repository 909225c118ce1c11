/*
 * Ties a character sequence to an atlas sprite and caches the figures needed to lay it out.
 * Validate fills the sprite's part and length the count of code units; both results hold until
 * MarkAsChanged, and both raise s_cacheFills when they fill.
 */
#include "ui/toolkit/text/BMSymbol.h"

#include "system/Exception.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/widgets/UIAtlas.h"

SYSTEM_TYPE_CREATABLE(BMSymbol);

void BMSymbol::Setsequence(std::optional<std::u16string> value) {
    mSequence = std::move(value);
    ++s_sequenceEdits;
}

int32_t BMSymbol::length() {
    if (mLength == 0) {
        if (!mSequence) throw System::NullReferenceException("the symbol has no sequence");
        // 0 also stands for not measured, so an empty sequence is measured on each call and never
        // counts as a fill.
        mLength = static_cast<int32_t>(mSequence->size());
        if (mLength != 0) ++s_cacheFills;
    }
    return mLength;
}

void BMSymbol::MarkAsChanged() {
    mIsValid = false;
    mLength = 0;
}

bool BMSymbol::Validate(UIAtlas* atlas) {
    if (atlas == nullptr) return false;
    // Once valid, the atlas passed is only tested for null, so another atlas or sprite name takes
    // effect after MarkAsChanged.
    if (!mIsValid) {
        if (!spriteName || spriteName->empty()) return false;
        mSprite = Ref<UISpriteData>(atlas->GetSprite(*spriteName));
        if (!mSprite) return false;
        VornicEngine::Texture2D* texture = atlas->texture();
        if (texture == nullptr) {
            // mIsValid stays false on each failure, so the next call tries again.
            mSprite = Ref<UISpriteData>();
            return false;
        }
        const UISpriteData& s = *mSprite;
        mUV =
            FeskMath::ConvertToTexCoords(VornicEngine::Rect(static_cast<float>(s.x), static_cast<float>(s.y),
                                                            static_cast<float>(s.width), static_cast<float>(s.height)),
                                         texture->width(), texture->height());
        mOffsetX = s.paddingLeft;
        mOffsetY = s.paddingTop;
        mWidth = s.width;
        mHeight = s.height;
        // Paddings of 2 and 3 around a sprite 16 wide give an advance of 21.
        mAdvance = s.paddingLeft + s.width + s.paddingRight;
        mIsValid = true;
        ++s_cacheFills;
    }
    return static_cast<bool>(mSprite);
}
