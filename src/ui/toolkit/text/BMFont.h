#pragma once
// BMFont: a bitmap font's nominal size, baseline, texture size and the name of the atlas sprite that
// holds its glyphs. The glyph table itself belongs to the text engine, which is not here yet.

#include <cstdint>
#include <string>

class BMFont {
public:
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

private:
    int32_t mSize = 16;
    int32_t mBase = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    std::string mSpriteName;
};
