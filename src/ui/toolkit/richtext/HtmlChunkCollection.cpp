#include "ui/toolkit/richtext/HtmlChunkCollection.h"

#include <type_traits>

#include "ui/toolkit/richtext/HtEngine.h"

namespace Kestrane {

namespace {

// The chunk of kind T for slot `index` of `list`: the one there when it is of that kind (reset, as a
// pool resets what comes back to it), else a new one from the pool in its place (the one there
// goes back to its pool), or a new one added at the end.
template <typename T>
T& ChunkAt(std::vector<Ref<HtmlChunk>>& list, std::size_t index) {
    if (index < list.size()) {
        Ref<HtmlChunk>& slot = list[index];
        if (slot && slot->IsWord() == std::is_same_v<T, HtmlChunkWord>) {
            T& same = static_cast<T&>(*slot);
            same.OnRelease();
            same.OnAcquire();
            return same;
        }
        if (slot) slot->Dispose();
        slot = OP_Of<T>::Acquire();
        return static_cast<T&>(*slot);
    }
    list.push_back(OP_Of<T>::Acquire());
    return static_cast<T&>(*list.back());
}

}  // namespace

void HtmlChunkCollection::Clear() {
    for (Ref<HtmlChunk>& chunk : list) {
        if (chunk) chunk->Dispose();
    }
    list.clear();
}

bool HtmlChunkCollection::Read(Core::Reader& reader) {
    // The chunks of the last reading are read into again, kind for kind, slot by slot: re-reading
    // markup of the same shape takes nothing from the pools and gives nothing back. A chunk that
    // fails to read stays in its slot for the next one; the slots left over go back at the end.
    std::size_t count = 0;
    bool everyTag = true;
    while (!reader.IsEof()) {
        reader.SkipWhitespace();
        if (count >= MaxChunks && !reader.IsEof()) {
            HtEngine::Log(HtLogLevel::Warning, "the text has more than {0} words and tags: the rest is left out",
                          MaxChunks);
            everyTag = false;
            break;
        }
        if (reader.IsOnChar(u'<')) {
            if (ChunkAt<HtmlChunkTag>(list, count).ReadTag(reader)) {
                ++count;
            } else {
                everyTag = false;
            }
            continue;
        }
        if (!ChunkAt<HtmlChunkWord>(list, count).ReadWord(reader)) break;
        ++count;
    }
    for (std::size_t i = count; i < list.size(); ++i) {
        if (list[i]) list[i]->Dispose();
    }
    list.resize(count);
    return everyTag;
}

}  // namespace Kestrane
