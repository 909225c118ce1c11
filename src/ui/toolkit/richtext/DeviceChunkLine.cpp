/*
 * Places chunks from left to right on a line, realigns them, and gives lines, chunks and links
 * back when a layout is cleared. AddChunk keeps Width and Height current, and the align methods
 * read those totals and rewrite only positions, so they belong after the last AddChunk.
 */
#include "ui/toolkit/richtext/DeviceChunkLine.h"

#include <algorithm>

namespace Kestrane {

int32_t DeviceChunkLine::PrevChunkWidth() const {
    if (list.empty()) return 0;
    const DeviceChunk& prev = *list.back();
    // The font's space is counted even if no word gap follows: X 10, width 30 and a space of 4
    // give 44. AlignHorizontal later repacks by ExtraSpace, which closes gaps that were not real.
    return prev.Rect.X + prev.Rect.Width + prev.FontWhiteSize();
}

bool DeviceChunkLine::AddChunk(Ref<DeviceChunk>& chunk, bool prevIsWord, bool limit) {
    const int32_t x = PrevChunkWidth();
    // The sum is made in 64 bits so that a huge width cannot overflow. Nothing has been changed
    // yet, so a refused chunk can go to another line.
    if (limit && static_cast<int64_t>(chunk->Rect.Width) + x > MaxWidth) return false;
    if (!list.empty() && prevIsWord) {
        DeviceChunk& prev = *list.back();
        // The space is added to the previous chunk only once a follower is known, so Width has no
        // trailing space.
        prev.ExtraSpace = prev.FontWhiteSize();
        Width += prev.ExtraSpace;
    }
    chunk->Rect.X = x;
    chunk->Rect.Y = Y;
    chunk->ExtraSpace = 0;
    Width += chunk->Rect.Width;
    Height = std::max(Height, chunk->Rect.Height);
    list.push_back(std::move(chunk));
    return true;
}

void DeviceChunkLine::AlignHorizontal(TextAlign align) {
    // Requiring more than one chunk also keeps the divisor below from being zero.
    if (align == TextAlign::Justify && !(IsFull && list.size() > 1 && MaxWidth - Width > 0)) align = TextAlign::Left;
    if (align == TextAlign::Justify) {
        // With MaxWidth 100, Width 90 and four chunks the gap is 3.33. Summing in float and
        // truncating only the stored X keeps the lost fractions from piling up.
        const float gap = static_cast<float>(MaxWidth - Width) / static_cast<float>(list.size() - 1);
        float x = 0.0f;
        for (Ref<DeviceChunk>& c : list) {
            c->Rect.X = static_cast<int32_t>(x);
            x += static_cast<float>(c->Rect.Width + c->ExtraSpace) + gap;
        }
        return;
    }
    int32_t x = 0;
    if (align == TextAlign::Right) x = MaxWidth - Width;
    if (align == TextAlign::Center) x = (MaxWidth - Width) / 2;
    for (Ref<DeviceChunk>& c : list) {
        c->Rect.X = x;
        x += c->Rect.Width + c->ExtraSpace;
    }
}

void DeviceChunkLine::AlignVertical(VertAlign valign) {
    for (Ref<DeviceChunk>& c : list) {
        switch (valign) {
            case VertAlign::Top:
                c->Rect.Y = Y;
                break;
            case VertAlign::Middle:
                // Each half is rounded down by itself: Height 20 and a chunk of 11 give Y + 5.
                c->Rect.Y = Y + Height / 2 - c->Rect.Height / 2;
                break;
            case VertAlign::Bottom:
                c->Rect.Y = Y + Height - c->Rect.Height;
                break;
        }
    }
}

void DeviceChunkLine::OnRelease() {
    for (Ref<DeviceChunk>& c : list) c->Dispose();
    list.clear();
    IsFull = false;
    Y = MaxWidth = Width = Height = 0;
}

Ref<HtmlLink> DeviceChunkCollection::NewLink() {
    Ref<HtmlLink> link = OP_HtmlLink::Acquire();
    link->linkID = linkID++;
    ownedLinks.push_back(link);
    return link;
}

void DeviceChunkCollection::RegisterLink(DeviceChunk* chunk, HtmlLink* link) {
    if (chunk == nullptr || link == nullptr) return;
    chunk->m_link = link;
    Links.push_back(Ref<DeviceChunk>(chunk));
}

void DeviceChunkCollection::Clear() {
    // Lines go first, because their chunks hold plain pointers to the links disposed below.
    for (Ref<DeviceChunkLine>& line : list) line->Dispose();
    list.clear();
    fontStack.clear();
    colorStack.clear();
    alignStack.clear();
    valignStack.clear();
    spanStack.clear();
    Links.clear();
    for (Ref<HtmlLink>& link : ownedLinks) link->Dispose();
    ownedLinks.clear();
    linkID = 0;
}

}  // namespace Kestrane
