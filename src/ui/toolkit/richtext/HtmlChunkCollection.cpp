#include "ui/toolkit/richtext/HtmlChunkCollection.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "ui/toolkit/richtext/HtEngine.h"

namespace Kestrane {

namespace {

// A new chunk of kind T from its pool for slot `index` of `list` (the one there goes back to its
// pool), or added at the end. Apart from ChunkAt's quick path, so that stays small enough to inline.
template <typename T>
[[gnu::noinline]] T& NewChunkAt(std::vector<Ref<HtmlChunk>>& list, std::size_t index) {
    if (index < list.size()) {
        Ref<HtmlChunk>& slot = list[index];
        if (slot) slot->Dispose();
        slot = OP_Of<T>::Acquire();
        return static_cast<T&>(*slot);
    }
    list.push_back(OP_Of<T>::Acquire());
    return static_cast<T&>(*list.back());
}

// The chunk of kind T for slot `index` of `list`: the one there when it is of that kind (reset, as a
// pool resets what comes back to it), else a new one.
template <typename T>
T& ChunkAt(std::vector<Ref<HtmlChunk>>& list, std::size_t index) {
    if (index < list.size()) {
        HtmlChunk* slot = list[index].Get();
        if (slot != nullptr && slot->IsWord() == std::is_same_v<T, HtmlChunkWord>) {
            T& same = static_cast<T&>(*slot);
            same.OnRelease();
            same.OnAcquire();
            return same;
        }
    }
    return NewChunkAt<T>(list, index);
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
    const auto tooMany = [&] {
        HtEngine::Log(HtLogLevel::Warning, "the text has more than {0} words and tags: the rest is left out",
                      MaxChunks);
        everyTag = false;
    };
    if (reader.AutoSkipSLComments || reader.AutoSkipMLComments) {
        // A reader that skips comments: its own token reads, which skip them wherever they fall.
        while (!reader.IsEof()) {
            reader.SkipWhitespace();
            if (count >= MaxChunks && !reader.IsEof()) {
                tooMany();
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
    } else {
        // Otherwise the same steps straight over the reader's text, its cursor set where they end.
        const std::size_t size = reader.text.size();
        const std::size_t end = reader.end < 0 ? 0 : std::min(static_cast<std::size_t>(reader.end), size);
        const std::u16string_view text(reader.text.data(), end);
        const char16_t* const data = text.data();
        std::size_t pos = reader.curr < 0 ? 0 : static_cast<std::size_t>(reader.curr);
        bool autoSkip = reader.AutoSkipWhitespace;  // as the last chunk's read leaves it
        while (pos < end) {
            while (pos < end && data[pos] <= 32) ++pos;
            if (pos == end) {
                autoSkip = false;  // the empty word at the end: a word's read turns the skip off
                break;
            }
            if (count >= MaxChunks) {
                tooMany();
                break;
            }
            // The chunk a few slots on is fetched ahead: the chunks lie apart on the heap.
            if (count + 4 < list.size()) __builtin_prefetch(list[count + 4].Get());
            if (data[pos] == u'<') {
                autoSkip = true;
                if (ChunkAt<HtmlChunkTag>(list, count).ReadTagAt(text, pos)) {
                    ++count;
                } else {
                    everyTag = false;
                }
                continue;
            }
            autoSkip = false;
            ChunkAt<HtmlChunkWord>(list, count).ReadWordAt(text, pos);  // not empty: it starts on a character
            ++count;
        }
        reader.AutoSkipWhitespace = autoSkip;
        reader.curr = static_cast<int32_t>(pos);  // at most the reader's end
    }
    for (std::size_t i = count; i < list.size(); ++i) {
        if (list[i]) list[i]->Dispose();
    }
    list.resize(count);
    return everyTag;
}

}  // namespace Kestrane
