#pragma once
// Kestrane::HtCompiler: the layout compiler. It reads markup into chunks, breaks them into lines of
// positioned drawing chunks at a width (words split by glyph widths when too wide, at least one
// character per line), aligns each line, merges the runs of one link, answers which link lies under
// a point and draws every chunk through the device. Pooled (HtEngine::GetCompiler); everything it
// makes comes from the pools and goes back there when the layout is cleared. Main thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "system/Ref.h"
#include "ui/toolkit/richtext/DeviceChunkLine.h"
#include "ui/toolkit/richtext/HtmlChunk.h"
#include "ui/toolkit/richtext/HtmlChunkCollection.h"
#include "ui/toolkit/richtext/Reader.h"

namespace Kestrane {

class HtCompiler final : public PoolableObject {
    SYSTEM_TYPE(HtCompiler, PoolableObject, "Kestrane.HtCompiler")
public:
    // A position in a chunk sequence, shared by a layout and the nested blocks inside it.
    struct ChunkCursor {
        const std::vector<Ref<HtmlChunk>>* chunks = nullptr;
        std::size_t position = 0;
    };

    Core::Reader reader;
    Ref<DeviceChunkCollection> d;
    int32_t CompiledWidth = 0;
    int32_t CompiledHeight = 0;

    // Reads the markup and lays it out. Markup the same as the last, whose reading dropped no tag,
    // is laid out again from the chunks kept from that reading (the same chunks, and nothing to log).
    void Compile(std::u16string_view source, int32_t width);
    // Spins nest at most this deep (counting the outermost layout); deeper ones are laid out flat in
    // the layout of the last allowed level, with one warning.
    static constexpr int32_t MaxSpinDepth = 32;
    // One layout, its spins included, places at most this many pieces (runs of text, images,
    // objects, spins); what follows is left out, with one warning. A word split over many lines
    // counts each line's piece, so no text, however long or narrow, draws more than this.
    static constexpr int32_t MaxPieces = 1 << 17;

    // Lays out the chunks from the cursor up to the end, or up to a closing `spin`. `depth` is how many
    // spin layouts enclose this one.
    void Compile(ChunkCursor& chunks, int32_t width, std::u16string_view id, Ref<HtFont> font, HtColor color,
                 TextAlign align, VertAlign valign, int32_t depth = 0);
    void Draw(float deltaTime, System::Object* userData);
    void Offset(int32_t dx, int32_t dy);
    // The link text of the first registered link chunk (in registration order) under the point.
    const std::u16string* GetLink(int32_t x, int32_t y) const;
    // The bottom of the last line (0 without lines).
    int32_t Height(System::Object* userData = nullptr) const;
    // The widest line, or CompiledWidth when that is 0.
    int32_t Width(System::Object* userData = nullptr) const;
    // Returns every line and chunk to the pools.
    void Clear();

    void OnAcquire() override {}
    void OnRelease() override;

private:
    class Layout;
    DeviceChunkCollection& Lines();

    // The chunks of the last markup read (reader.text), while they may be laid out again.
    Ref<HtmlChunkCollection> m_read;
    bool m_reusable = false;
    bool m_compiling = false;
};

using OP_HtCompile = OP_Of<HtCompiler>;

}  // namespace Kestrane
