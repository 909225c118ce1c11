#include "ui/toolkit/richtext/HtmlChunkCollection.h"

namespace Kestrane {

void HtmlChunkCollection::Clear() {
    for (Ref<HtmlChunk>& chunk : list) {
        if (chunk) chunk->Dispose();
    }
    list.clear();
}

bool HtmlChunkCollection::Read(Core::Reader& reader) {
    Clear();
    bool everyTag = true;
    while (!reader.IsEof()) {
        reader.SkipWhitespace();
        if (reader.IsOnChar(u'<')) {
            Ref<HtmlChunkTag> tag = OP_HtmlChunkTag::Acquire();
            if (tag->ReadTag(reader)) {
                list.push_back(std::move(tag));
            } else {
                tag->Dispose();
                everyTag = false;
            }
            continue;
        }
        Ref<HtmlChunkWord> word = OP_HtmlChunkWord::Acquire();
        if (!word->ReadWord(reader)) {
            word->Dispose();
            break;
        }
        list.push_back(std::move(word));
    }
    return everyTag;
}

}  // namespace Kestrane
