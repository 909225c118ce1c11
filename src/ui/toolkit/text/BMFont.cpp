/*
 * Copies, indexes and trims a font's glyph table. mSaved owns the glyphs, while mDict and mFast
 * hold bare pointers to them, so code that replaces the stored glyphs must also empty both and
 * clear mDictBuilt. The next look-up then builds them again.
 */
#include "ui/toolkit/text/BMFont.h"

SYSTEM_TYPE_CREATABLE(BMFont);

BMFont::BMFont(const BMFont& other) : System::Object(other) { *this = other; }

BMFont& BMFont::operator=(const BMFont& other) {
    if (this == &other) return *this;
    mSize = other.mSize;
    mBase = other.mBase;
    mWidth = other.mWidth;
    mHeight = other.mHeight;
    mSpriteName = other.mSpriteName;
    mSaved.clear();
    for (const Ref<BMGlyph>& glyph : other.mSaved) mSaved.push_back(MakeRef<BMGlyph>(*glyph));
    // Copied entries would point at the other font's glyphs, so the copy starts without an index.
    mDict.clear();
    mFast.fill(nullptr);
    mDictBuilt = false;
    return *this;
}

void BMFont::BuildDict() {
    mDict.clear();
    mFast.fill(nullptr);
    // The first stored glyph of a code wins, as a later duplicate never replaces it.
    for (const Ref<BMGlyph>& glyph : mSaved) {
        BMGlyph* g = glyph.Get();
        // Skipping here keeps the flat array on the same glyph as the map.
        if (!mDict.emplace(g->index, g).second) continue;
        if (g->index >= 0 && g->index < kFast) mFast[static_cast<size_t>(g->index)] = g;
    }
    mDictBuilt = true;
}

BMGlyph* BMFont::GetGlyph(int32_t index, bool createIfMissing) {
    if (!mDictBuilt || mDict.empty()) BuildDict();
    if (const auto found = mDict.find(index); found != mDict.end()) return found->second;
    if (!createIfMissing) return nullptr;
    auto glyph = MakeRef<BMGlyph>();
    glyph->index = index;
    BMGlyph* g = glyph.Get();
    mSaved.push_back(std::move(glyph));
    mDict.emplace(index, g);
    // Once the index is built, the inline GetGlyph reads only this array for codes 0 to 255, so a
    // new glyph 65 left out here would look absent.
    if (index >= 0 && index < kFast) mFast[static_cast<size_t>(index)] = g;
    return g;
}

void BMFont::Clear() {
    mDict.clear();
    mFast.fill(nullptr);
    mSaved.clear();
    mDictBuilt = false;
}

void BMFont::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
    if (!isValid()) return;
    for (const Ref<BMGlyph>& glyph : mSaved) glyph->Trim(xMin, yMin, xMax, yMax);
}
