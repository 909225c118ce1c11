#pragma once
// BMFont: a bitmap font's nominal size, baseline, texture size, the name of the atlas sprite that
// holds its glyphs, and its glyph table. The stored glyphs are the table; the map by character code
// is built from them on the first look-up (codes below 256 in a flat array, as Latin text reads
// them for every character). A copy owns copies of the glyphs. The scripts hold it as an object, so a
// font keeps it by reference.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "system/Object.h"
#include "system/Ref.h"
#include "system/Type.h"
#include "ui/toolkit/text/BMGlyph.h"

class BMFont : public System::Object {
    SYSTEM_TYPE(BMFont, System::Object, "BMFont")
public:
    BMFont() = default;
    BMFont(const BMFont& other);
    BMFont& operator=(const BMFont& other);

    bool isValid() const { return !mSaved.empty(); }
    int32_t charSize() const { return mSize; }
    void SetcharSize(int32_t value) { mSize = value; }
    int32_t baseOffset() const { return mBase; }
    void SetbaseOffset(int32_t value) { mBase = value; }
    int32_t texWidth() const { return mWidth; }
    void SettexWidth(int32_t value) { mWidth = value; }
    int32_t texHeight() const { return mHeight; }
    void SettexHeight(int32_t value) { mHeight = value; }
    const std::string& spriteName() const { return mSpriteName; }
    void SetspriteName(const std::string& value) { mSpriteName = value; }
    int32_t glyphCount() const { return isValid() ? static_cast<int32_t>(mSaved.size()) : 0; }
    const std::vector<Ref<BMGlyph>>& glyphs() const { return mSaved; }

    // The glyph of the character code, or null; with createIfMissing a new glyph is stored.
    BMGlyph* GetGlyph(int32_t index, bool createIfMissing);
    BMGlyph* GetGlyph(int32_t index) {
        if (index >= 0 && index < kFast && mDictBuilt) return mFast[static_cast<size_t>(index)];
        return GetGlyph(index, false);
    }
    void Clear();
    // Trims every stored glyph to the rectangle (the inner rectangle of a padded sprite).
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

private:
    static constexpr int32_t kFast = 256;
    void BuildDict();

    int32_t mSize = 16;
    int32_t mBase = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    std::string mSpriteName;
    std::vector<Ref<BMGlyph>> mSaved;
    std::unordered_map<int32_t, BMGlyph*> mDict;
    std::array<BMGlyph*, kFast> mFast{};
    bool mDictBuilt = false;
};
