#pragma once
// Kestrane::HtmlChunkCollection: the chunks of one markup text, in order. Read fills it from a
// reader; releasing it (or reading again) returns every chunk to its pool.

#include <cstddef>

#include "system/Ref.h"
#include "ui/toolkit/richtext/HtmlChunk.h"
#include "ui/toolkit/richtext/PList.h"
#include "ui/toolkit/richtext/Reader.h"

namespace Kestrane {

class HtmlChunkCollection final : public PList<Ref<HtmlChunk>> {
public:
    static const System::Type& StaticType() {
        static const System::Type s_type("Kestrane.HtmlChunkCollection", &PoolableObject::StaticType());
        return s_type;
    }
    const System::Type& GetType() const override { return StaticType(); }

    // Whitespace is skipped; "<" starts a tag (a bad tag is dropped and reading goes on where it
    // stopped); anything else is a word; the first empty word ends the reading. At most MaxChunks
    // words and tags are read: the rest of a longer text is left out, with one warning, so the chunks
    // of a text cost memory up to that bound however long it is. True when no tag was dropped and
    // nothing left out (so reading the same text again would log nothing).
    bool Read(Core::Reader& reader);
    static constexpr std::size_t MaxChunks = std::size_t{1} << 19;
    void Clear();
    void OnRelease() override { Clear(); }
};

using OP_HtmlChunkCollection = OP_Of<HtmlChunkCollection>;

}  // namespace Kestrane
