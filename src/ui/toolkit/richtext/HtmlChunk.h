#pragma once
// Kestrane::HtmlChunk and its two kinds: a word (text between whitespace and tags, its entities
// decoded) and a tag (name, closing and single marks, attributes). Both are pooled; releasing a
// chunk keeps its storage for the next reading.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/toolkit/richtext/HtAttributes.h"
#include "ui/toolkit/richtext/HtRect.h"
#include "ui/toolkit/richtext/OP_Base.h"
#include "ui/toolkit/richtext/Reader.h"

namespace Kestrane {

class HtmlChunk : public PoolableObject {
    SYSTEM_TYPE(HtmlChunk, PoolableObject, "Kestrane.HtmlChunk")
public:
    // Kept in the chunk, not asked of it: the reading and the layout ask it of every chunk.
    bool IsWord() const { return m_word; }

protected:
    explicit HtmlChunk(bool word) : m_word(word) {}

private:
    bool m_word;
};

class HtmlChunkWord final : public HtmlChunk {
    SYSTEM_TYPE(HtmlChunkWord, HtmlChunk, "Kestrane.HtmlChunkWord")
public:
    std::u16string Text;
    // The size of Text as a font measured it, kept beside that font's measure stamp
    // (HtFont::MeasureStamp; 0 for none), so that laying out the same word again in the same font
    // need not look it up.
    uint64_t measuredStamp = 0;
    HtSize measuredSize;

    HtmlChunkWord() : HtmlChunk(true) { Text.reserve(32); }
    // The characters up to whitespace or "<", with "&nbsp;", "&gt;", "&lt;", "&quot;" and "&amp;"
    // replaced in that order; false for an empty word.
    bool ReadWord(Core::Reader& reader);
    // The same read straight over `text` from `pos`, as a reader without comment skips reads it
    // (the chunk collection's loop): `pos` ends past the word.
    bool ReadWordAt(std::u16string_view text, std::size_t& pos);
    std::string ToString() const override;

    void OnAcquire() override {}
    void OnRelease() override {
        Text.clear();
        measuredStamp = 0;
    }
};

class HtmlChunkTag final : public HtmlChunk {
    SYSTEM_TYPE(HtmlChunkTag, HtmlChunk, "Kestrane.HtmlChunkTag")
public:
    HtAttributes Attrs;
    bool IsClosing = false;
    bool IsSingle = false;
    std::u16string Tag;

    HtmlChunkTag() : HtmlChunk(false) {}
    // One tag from "<" to ">"; false for a malformed or unsupported one (the latter logged).
    bool ReadTag(Core::Reader& reader);
    // The same read straight over `text` from `pos`, as a reader without comment skips reads it
    // (the chunk collection's loop): `pos` ends where the reader's cursor would.
    bool ReadTagAt(std::u16string_view text, std::size_t& pos);
    // The value, or null.
    const std::u16string* GetAttr(std::u16string_view name) const { return Attrs.Get(name); }
    const HtAttributes& GetAllAttributes() const { return Attrs; }
    std::string ToString() const override;

    void OnAcquire() override {}
    void OnRelease() override {
        Attrs.Clear();
        IsClosing = false;
        IsSingle = false;
        Tag.clear();
    }
};

using OP_HtmlChunkWord = OP_Of<HtmlChunkWord>;
using OP_HtmlChunkTag = OP_Of<HtmlChunkTag>;

}  // namespace Kestrane
