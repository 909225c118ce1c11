#pragma once
// Kestrane::DeviceChunkLine: one laid-out line and its chunks; DeviceChunkCollection: the lines of a
// layout with its font, colour and alignment stacks and its links. Both pooled.

#include <cstdint>
#include <vector>

#include "system/Ref.h"
#include "ui/toolkit/richtext/DeviceChunk.h"
#include "ui/toolkit/richtext/HtmlLink.h"

namespace Kestrane {

class DeviceChunkLine final : public PoolableObject {
    SYSTEM_TYPE(DeviceChunkLine, PoolableObject, "Kestrane.DeviceChunkLine")
public:
    // Set when an image, object or nested block did not fit (so `justify` may spread the line).
    bool IsFull = false;
    int32_t Y = 0;
    int32_t MaxWidth = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<Ref<DeviceChunk>> list;

    // Where the next chunk would start: 0 on an empty line, else after the last chunk and one space.
    int32_t PrevChunkWidth() const;
    int32_t AvailWidth() const { return MaxWidth - PrevChunkWidth(); }
    // With `limit`, false when the chunk would pass MaxWidth. A word after a word leaves a space.
    // The line takes `chunk` over when it adds it; one it refuses stays with the caller.
    bool AddChunk(Ref<DeviceChunk>& chunk, bool prevIsWord, bool limit);
    void AlignHorizontal(TextAlign align);
    void AlignVertical(VertAlign valign);

    void OnAcquire() override {}
    void OnRelease() override;
};

class DeviceChunkCollection final : public PoolableObject {
    SYSTEM_TYPE(DeviceChunkCollection, PoolableObject, "Kestrane.DeviceChunkCollection")
public:
    std::vector<Ref<DeviceChunkLine>> list;
    std::vector<Ref<HtFont>> fontStack;
    std::vector<HtColor> colorStack;
    std::vector<TextAlign> alignStack;
    std::vector<VertAlign> valignStack;
    // The open spans, the first entry standing for none.
    std::vector<Ref<HtSpan>> spanStack;
    // The chunks registered under links, in registration order (each chunk knows its link).
    std::vector<Ref<DeviceChunk>> Links;
    // The links of this layout (each given back once, when the layout is cleared).
    std::vector<Ref<HtmlLink>> ownedLinks;
    int64_t linkID = 0;

    Ref<HtmlLink> NewLink();
    void RegisterLink(DeviceChunk* chunk, HtmlLink* link);
    void Clear();

    void OnAcquire() override {}
    void OnRelease() override { Clear(); }
};

using OP_DeviceChunkLine = OP_Of<DeviceChunkLine>;
using OP_DeviceChunkCollection = OP_Of<DeviceChunkCollection>;

}  // namespace Kestrane
