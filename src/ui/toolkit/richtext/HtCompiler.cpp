/*
 * Lays markup out into lines of positioned chunks, then draws, shifts and queries them. Compile
 * reads the text into word and tag chunks, and a Layout walks these with a cursor: words become
 * measured text runs, and tags change the current style or add blocks. A spin runs a nested
 * compiler on the same cursor, which is how the outer layout resumes right after the closing tag.
 * When a layout ends, neighbouring link runs are merged and the height is stored. Draw, Offset,
 * GetLink, Height and Width all work on the lines of the last Compile.
 */
#include "ui/toolkit/richtext/HtCompiler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "system/Text/Utf.h"
#include "ui/toolkit/richtext/HtEngine.h"
#include "ui/toolkit/richtext/HtmlChunkCollection.h"

namespace Kestrane {

using System::Text::Utf;

// Hands out a pooled compiler. Its holder gives it back with Dispose, as FeskHTML does when it is
// destroyed.
Ref<HtCompiler> HtEngine::GetCompiler() { return OP_HtCompile::Acquire(); }

namespace {

// An integer as the markup writes it: optional surrounding whitespace and sign, decimal digits, no
// overflow. False for anything else.
bool ParseInt(std::u16string_view text, int32_t& out) {
    // Every code unit up to 32 counts as whitespace here, control characters included.
    size_t i = 0;
    while (i < text.size() && text[i] <= 32) ++i;
    size_t endPos = text.size();
    while (endPos > i && text[endPos - 1] <= 32) --endPos;
    bool negative = false;
    if (i < endPos && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    // Catches empty text, blanks alone and a sign without digits.
    if (i == endPos) return false;
    int64_t value = 0;
    for (; i < endPos; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        value = value * 10 + (text[i] - u'0');
        // The limit is one above the int32 maximum, so "-2147483648" passes while the sign is
        // still pending. Testing after each digit also keeps the 64-bit value from overflowing on
        // long input.
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    value = negative ? -value : value;
    // Only the positive 2147483648 can still be too large at this point.
    if (value > std::numeric_limits<int32_t>::max()) return false;
    // Written only on success, so on failure a caller's variable keeps its earlier value.
    out = static_cast<int32_t>(value);
    return true;
}

int32_t IntAttr(const HtmlChunkTag& tag, std::u16string_view name, int32_t fallback) {
    const std::u16string* text = tag.GetAttr(name);
    int32_t value = 0;
    // The fallback serves for an absent attribute and a malformed one alike: "12px" is not read as
    // 12.
    return text != nullptr && ParseInt(*text, value) ? value : fallback;
}

// "false" in any case (surrounding whitespace allowed) parses as false; anything else counts true.
bool ParsesAsFalse(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] <= 32) ++i;
    size_t endPos = text.size();
    while (endPos > i && text[endPos - 1] <= 32) --endPos;
    return HtAttributes::SameName(text.substr(i, endPos - i), u"false");
}

// Half to even, with a non-finite sum counted as 0.
int64_t RoundSum(float v) {
    if (!std::isfinite(v)) return 0;
    // The clamp keeps the value within what int64 can hold, since casting a larger float is
    // undefined. In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int64_t>(std::nearbyint(std::clamp(v, -1e15f, 1e15f)));
}

// A negative, infinite or NaN width counts as 0, so one bad glyph cannot spoil the running sum in
// Split.
float SafeWidth(float w) { return std::isfinite(w) && w > 0.0f ? w : 0.0f; }

// The tags the layout acts on (names compared exactly, as the reader keeps them).
enum class TagName { Spin, Effect, U, S, Strike, Code, B, I, A, Font, Br, Img, GameObj, P, Span, Other };

// One look at the length, then at most the few names of that length.
TagName TagNameOf(std::u16string_view name) {
    switch (name.size()) {
        case 1: {
            static constexpr std::pair<char16_t, TagName> kOneLetter[] = {{u'u', TagName::U}, {u's', TagName::S},
                                                                          {u'b', TagName::B}, {u'i', TagName::I},
                                                                          {u'a', TagName::A}, {u'p', TagName::P}};
            for (const auto& [letter, kind] : kOneLetter) {
                if (name[0] == letter) return kind;
            }
            return TagName::Other;
        }
        case 2:
            return name == u"br" ? TagName::Br : TagName::Other;
        case 3:
            return name == u"img" ? TagName::Img : TagName::Other;
        case 4:
            if (name == u"font") return TagName::Font;
            if (name == u"spin") return TagName::Spin;
            if (name == u"code") return TagName::Code;
            if (name == u"span") return TagName::Span;
            return TagName::Other;
        case 6:
            if (name == u"effect") return TagName::Effect;
            if (name == u"strike") return TagName::Strike;
            return TagName::Other;
        case 7:
            return name == u"gameobj" ? TagName::GameObj : TagName::Other;
        default:
            return TagName::Other;
    }
}

// Equal texts, compared as bytes (the units' own comparison goes one unit at a time).
bool SameText(std::u16string_view a, std::u16string_view b) {
    // The empty case is settled first because memcmp must not be given a null pointer, which an
    // empty view may hold.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

}  // namespace

// The state of one layout pass over a chunk sequence.
namespace {

// The pieces placed so far by the outermost layout that runs and its spins, and whether it warned.
struct Budget {
    int32_t pieces = 0;
    bool warned = false;
};
// Shared by every Layout that runs, whichever compiler owns it, so nested spins draw on one common
// count rather than getting a fresh one each.
Budget s_budget;

}  // namespace

// Holds the current style (font, colour, effect, decoration, id, link, alignment) and applies it
// to each chunk it creates. The stacks and the finished lines live in the owner's collection, so
// the result outlives this object, which exists for one pass only.
class HtCompiler::Layout {
public:
    Layout(HtCompiler& owner, int32_t width, std::u16string_view id, Ref<HtFont> font, HtColor color, TextAlign align,
           VertAlign valign, int32_t depth)
        : m_d(owner.Lines()), m_width(width), m_align(align), m_valign(valign), m_depth(depth) {
        HtDevice& device = HtEngine::Device();
        // Loaded even when a font is passed in, because PopFont falls back to it once the stack is
        // empty.
        m_defaultFont = device.LoadFont(HtEngine::DefaultFontFace, HtEngine::DefaultFontSize, false, false, 0, 0);
        m_font = font ? std::move(font) : m_defaultFont;
        // Four zero bytes stand for "no colour given", which is what the Compile that takes source
        // text passes.
        m_color = (color.R | color.G | color.B | color.A) == 0 ? HtEngine::DefaultColor : color;
        m_effectColor = HtEngine::DefaultColor;
        m_id.assign(id);
        m_d.spanStack.clear();
        // The null span at the bottom means back() always has something to return; a closing span
        // tag never removes it.
        m_d.spanStack.push_back(Ref<HtSpan>());
        // The outermost layout opens the piece budget its spins share; a layout started afresh from
        // inside one (a device call compiling other markup) opens its own and gives the outer one's back.
        if (m_depth == 0) {
            m_outerBudget = s_budget;
            s_budget = Budget{};
        }
    }
    ~Layout() {
        // Being in the destructor, this also gives the outer budget back when an exception leaves
        // the layout.
        if (m_depth == 0) s_budget = m_outerBudget;
    }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    void Run(ChunkCursor& cursor) {
        while (cursor.chunks != nullptr && cursor.position < cursor.chunks->size()) {
            if (!Room()) break;
            // The cursor moves on before the chunk is handled, so a nested spin starts with the
            // chunk after its opening tag.
            HtmlChunk* chunk = (*cursor.chunks)[cursor.position++].Get();
            if (chunk == nullptr) continue;
            if (chunk->IsWord()) {
                Word(static_cast<HtmlChunkWord&>(*chunk));
                continue;
            }
            // A tag interrupts the run of words: the next word is not marked as following one.
            // AddChunk is given this flag, and MergeLinks uses it to decide whether a space
            // belongs between two runs.
            m_prevIsWord = false;
            if (!Tag(static_cast<HtmlChunkTag&>(*chunk), cursor)) break;  // a closing spin ends this layout
        }
        // NewLine aligns only the line it leaves, so the last one is aligned here.
        if (m_line != nullptr) AlignLine(*m_line);
    }

private:
    // True while the layout may place another piece; the first time it may not, a warning.
    bool Room() {
        // The count can pass the limit only by pieces placed between two checks, which is why
        // Split asks again for each further line.
        if (s_budget.pieces < HtCompiler::MaxPieces) return true;
        if (!s_budget.warned) {
            s_budget.warned = true;
            HtEngine::Log(HtLogLevel::Warning, "the text lays out into more than {0} pieces: the rest is left out",
                          HtCompiler::MaxPieces);
        }
        return false;
    }
    void Placed() { ++s_budget.pieces; }

    void AlignLine(DeviceChunkLine& line) {
        // Uses the alignment in force when the line is finished, not when it was begun, so an
        // align attribute read halfway applies to the whole line.
        line.AlignHorizontal(m_align);
        line.AlignVertical(m_valign);
    }

    void NewLine() {
        int32_t y = 0;
        if (m_line != nullptr) {
            AlignLine(*m_line);
            y = m_line->Y + m_line->Height;
        }
        Ref<DeviceChunkLine> line = OP_DeviceChunkLine::Acquire();
        // The new line starts at the bottom of the previous one plus the line space: Y 20, Height
        // 18 and a space of 4 give 42. The first line starts at the line space itself.
        line->Y = y + m_lineSpace;
        line->MaxWidth = m_width;
        // The plain pointer is taken before the reference moves into the list, which owns the line
        // from then on.
        m_line = line.Get();
        m_d.list.push_back(std::move(line));
    }

    void EnsureLine() {
        if (m_line == nullptr) NewLine();
    }

    // A run of `text` in the current font, colour and decoration, measured. A word's size is kept
    // on the word for the next layout, and taken from there while its font's stamp holds.
    Ref<DeviceChunk> NewTextChunk(std::u16string_view text, bool decoStop, HtmlChunkWord* word) {
        Ref<DeviceChunkDrawText> chunk;
        if (m_effect != DrawTextEffect::None) {
            Ref<DeviceChunkDrawTextEffect> fx = OP_DeviceChunkDrawTextEffect::Acquire();
            fx->Effect = m_effect;
            fx->EffectColor = m_effectColor;
            fx->EffectAmount = m_effectAmount;
            chunk = std::move(fx);
        } else {
            chunk = OP_DeviceChunkDrawText::Acquire();
        }
        // The chunk refers to the innermost open span, or to none when only the bottom entry is
        // left.
        chunk->Span = m_d.spanStack.back();
        chunk->Id.assign(m_id);
        chunk->Text.assign(text);
        chunk->Font = m_font;
        chunk->Color = m_color;
        chunk->Deco = m_deco;
        chunk->DecoStop = decoStop;
        chunk->PrevIsWord = m_prevIsWord;
        // A stamp of 0 means the size cannot be reused. Pieces cut by Split pass no word, and so
        // they are measured each time.
        const uint64_t stamp = word != nullptr && m_font ? m_font->MeasureStamp() : 0;
        if (stamp != 0 && word->measuredStamp == stamp) {
            chunk->Rect.Width = word->measuredSize.Width;
            chunk->Rect.Height = word->measuredSize.Height;
        } else {
            chunk->MeasureSize();
            if (word != nullptr) {
                // The size belongs to this stamp alone. In another font, or after the stamp
                // changes, the word is measured again and the stored size replaced.
                word->measuredStamp = stamp;
                word->measuredSize = {chunk->Rect.Width, chunk->Rect.Height};
            }
        }
        return chunk;
    }

    void Register(DeviceChunk* chunk) {
        // Outside a link there is nothing to record. GetLink searches only the registered chunks,
        // so a link chunk left out here could not be clicked.
        if (m_link != nullptr) m_d.RegisterLink(chunk, m_link);
    }

    // The width of the character (pair) at i, and how many code units it takes.
    size_t Glyph(std::u16string_view text, size_t i, float& width) const {
        char32_t ch = text[i];
        size_t units = 1;
        if (Utf::IsHighSurrogate(text[i]) && i + 1 < text.size() && Utf::IsLowSurrogate(text[i + 1])) {
            // Joins a surrogate pair into one character: D83D and DE00 give 0x10000 + 0xF400 +
            // 0x200 = 0x1F600. An unpaired half is measured alone as one unit.
            ch = 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            units = 2;
        }
        width = SafeWidth(m_font ? m_font->GlyphWidth(ch) : 0.0f);
        return units;
    }

    void AddPiece(std::u16string_view piece) {
        Ref<DeviceChunk> chunk = NewTextChunk(piece, false, nullptr);
        // Taken before AddChunk, so registering does not rely on the reference still being set
        // afterwards.
        DeviceChunk* raw = chunk.Get();
        // Split has already chosen how much text goes on this line, so AddChunk's answer is not
        // consulted, unlike in Word.
        m_line->AddChunk(chunk, m_prevIsWord, false);
        Register(raw);
        Placed();
    }

    void Word(HtmlChunkWord& word) {
        EnsureLine();
        // True when the decoration changed since the last text, for instance at the first plain
        // word after an underlined one. The first text of a layout has nothing to compare with.
        const bool decoStop = m_hasPrevText && m_prevDeco != m_deco;
        Ref<DeviceChunk> chunk = NewTextChunk(word.Text, decoStop, &word);
        DeviceChunk* raw = chunk.Get();
        if (m_line->AddChunk(chunk, m_prevIsWord, true)) {
            Register(raw);
            Placed();
        } else {
            // The rejected run is given back, and Split builds new ones from the word's text.
            chunk->Dispose();
            Split(word.Text);
        }
        // Set only after the pieces are placed, because both NewTextChunk and AddChunk read the
        // state left by the text before this word.
        m_hasPrevText = true;
        m_prevDeco = m_deco;
        m_prevIsWord = true;
    }

    // A word too wide for the rest of the line, cut by characters: the first piece fills the line
    // (overrunning by at most its last glyph), then each new line takes what fits, and at least one
    // character, so a glyph wider than the whole line stands alone on its own line.
    void Split(std::u16string_view text) {
        size_t i = 0;
        float sum = 0.0f;
        const int64_t start = m_line->PrevChunkWidth();
        while (i < text.size()) {
            // Tested before each glyph is added, hence the overrun. With a width of 100, 90
            // already used and glyphs of 6, it passes at 90 and 96 and stops at 102, after two
            // glyphs.
            if (RoundSum(sum) + start > m_line->MaxWidth) break;
            float w = 0.0f;
            const size_t units = Glyph(text, i, w);
            sum += w;
            i += units;
        }
        // Nothing is taken when the line is already over its width; the word then begins on the
        // next line.
        if (i > 0) AddPiece(text.substr(0, i));
        while (i < text.size() && Room()) {
            NewLine();
            const size_t from = i;
            sum = 0.0f;
            while (i < text.size()) {
                float w = 0.0f;
                const size_t units = Glyph(text, i, w);
                // The i > from test guarantees progress: without it, a glyph wider than the line
                // would add empty pieces on new lines until the budget ran out. An exact fit stays
                // on the line: at width 100, four glyphs of 25 go together.
                if (i > from && static_cast<float>(m_line->MaxWidth) - (sum + w) < 0.0f) break;
                sum += w;
                i += units;
            }
            AddPiece(text.substr(from, i - from));
        }
    }

    // Adds an image, object or nested block: when it does not fit, the line is marked full and a
    // new one tried; false when it fits on neither.
    bool AddBlock(const Ref<DeviceChunk>& chunk) {
        EnsureLine();
        // AddChunk works on a copy of the reference, so the second try and the caller's clean-up
        // still have the chunk.
        Ref<DeviceChunk> added = chunk;
        if (!m_line->AddChunk(added, false, true)) {
            m_line->IsFull = true;
            NewLine();
            // After a refusal here the new line remains the current one, and the caller must
            // dispose of the chunk.
            if (!m_line->AddChunk(added, false, true)) return false;
        }
        Placed();
        return true;
    }

    void ReadAlign(const HtmlChunkTag& tag) {
        // Without the attribute the current alignment stays. Values are matched exactly in lower
        // case, so "Center" is reported and becomes left.
        if (const std::u16string* a = tag.GetAttr(u"align")) {
            if (*a == u"center") {
                m_align = TextAlign::Center;
            } else if (*a == u"justify") {
                m_align = TextAlign::Justify;
            } else if (*a == u"right") {
                m_align = TextAlign::Right;
            } else if (*a == u"left") {
                m_align = TextAlign::Left;
            } else {
                HtEngine::Log(HtLogLevel::Warning, "Invalid attribute align: '{0}'", Utf::ToUtf8(*a));
                m_align = TextAlign::Left;
            }
        }
        if (const std::u16string* v = tag.GetAttr(u"valign")) {
            if (*v == u"middle") {
                m_valign = VertAlign::Middle;
            } else if (*v == u"top") {
                m_valign = VertAlign::Top;
            } else if (*v == u"bottom") {
                m_valign = VertAlign::Bottom;
            } else {
                HtEngine::Log(HtLogLevel::Warning, "Invalid attribute valign: '{0}'", Utf::ToUtf8(*v));
                m_valign = VertAlign::Bottom;
            }
        }
    }

    void SetId(const HtmlChunkTag& tag) {
        const std::u16string* id = tag.GetAttr(u"id");
        if (id != nullptr) {
            m_id.assign(*id);
        } else {
            // Cleared when absent, so that an id from an earlier tag does not carry over to this
            // one's content.
            m_id.clear();
        }
    }

    void PopFont() {
        // Reached when there are more closing tags than opened fonts.
        if (m_d.fontStack.empty()) {
            m_font = m_defaultFont;
        } else {
            m_font = std::move(m_d.fontStack.back());
            m_d.fontStack.pop_back();
        }
    }

    void PushFont(Ref<HtFont> font) {
        // Code, b, i and font share this one stack, so a closing tag undoes the latest of them
        // whatever its name: in "<b><i></b>" it is the italic that ends.
        m_d.fontStack.push_back(m_font);
        m_font = std::move(font);
    }

    Ref<HtFont> LoadFont(std::u16string_view face, int32_t size, bool bold, bool italic, int32_t sx, int32_t sy) {
        Ref<HtFont> font = HtEngine::Device().LoadFont(face, size, bold, italic, sx, sy);
        // A font that cannot be loaded leaves the current one in use. The caller still pushes an
        // entry, which keeps opening and closing tags in balance.
        return font ? font : m_font;
    }

    // False ends this layout (a closing spin).
    bool Tag(const HtmlChunkTag& tag, ChunkCursor& cursor) {
        const bool closing = tag.IsClosing;
        // A self-closed style tag such as "<b/>" has no content to style and no closing tag to
        // undo it, so the branches below ignore it.
        const bool single = tag.IsSingle && !closing;
        const TagName kind = TagNameOf(tag.Tag);
        switch (kind) {
            case TagName::Spin:
                if (closing) {
                    // The end of a spin laid out flat in this layout, else the end of this layout.
                    if (m_flatSpins == 0) return false;
                    --m_flatSpins;
                } else if (!single) {
                    Spin(tag, cursor);
                }
                break;
            case TagName::Effect:
                if (closing) {
                    // Effects have no stack: closing one turns off the current effect, even inside
                    // another effect tag.
                    m_effect = DrawTextEffect::None;
                } else if (!single) {
                    Effect(tag);
                }
                break;
            case TagName::U:
            case TagName::S:
            case TagName::Strike: {
                // The tags s and strike share one bit, so closing either ends both. Underline is
                // independent and may be combined with them.
                const DrawTextDeco bit = kind == TagName::U ? DrawTextDeco::Underline : DrawTextDeco::Strike;
                if (closing) {
                    m_deco = m_deco & ~bit;
                } else if (!single) {
                    m_deco = m_deco | bit;
                }
                break;
            }
            case TagName::Code:
            case TagName::B:
            case TagName::I:
                if (closing) {
                    PopFont();
                } else if (!single) {
                    if (kind == TagName::Code) {
                        // Changes only the face: size, weight, slant and spacing carry over from
                        // the current font.
                        PushFont(LoadFont(u"default", m_font->Size, m_font->Bold, m_font->Italic, m_font->SpacingX,
                                          m_font->SpacingY));
                    } else {
                        // Adds to the current style, so an i inside a b gives bold italic.
                        const bool bold = kind == TagName::B || m_font->Bold;
                        const bool italic = kind == TagName::I || m_font->Italic;
                        PushFont(
                            LoadFont(m_font->Face, m_font->Size, bold, italic, m_font->SpacingX, m_font->SpacingY));
                    }
                }
                break;
            case TagName::A:
                if (closing) {
                    m_link = nullptr;
                    m_id.clear();
                } else if (!single) {
                    SetId(tag);
                    Ref<HtmlLink> link = m_d.NewLink();
                    const std::u16string* href = tag.GetAttr(u"href");
                    // Assigned in place: the pooled link keeps its storage.
                    if (href != nullptr) {
                        link->linkText.assign(*href);
                    } else {
                        link->linkText.clear();
                    }
                    // m_link is a plain pointer that outlives the local reference, so the
                    // collection has to keep the link for as long as chunks use it.
                    m_link = link.Get();
                }
                break;
            case TagName::Font:
                if (closing) {
                    // The opening tag pushed both a font and a colour, so both must be popped to
                    // keep the two stacks in step.
                    PopFont();
                    if (m_d.colorStack.empty()) {
                        m_color = HtEngine::DefaultColor;
                    } else {
                        m_color = m_d.colorStack.back();
                        m_d.colorStack.pop_back();
                    }
                } else if (!single) {
                    Font(tag);
                }
                break;
            case TagName::Br:
                NewLine();
                // Gives the line a height before anything is on it; two br tags in a row therefore
                // leave a blank line one line spacing high.
                m_line->Height = m_font->LineSpacing();
                break;
            case TagName::Img:
                if (!closing) Image(tag);
                break;
            case TagName::GameObj:
                if (!closing) GameObject(tag);
                break;
            case TagName::P:
                m_id.clear();
                if (!closing) {
                    SetId(tag);
                    // Set before NewLine so that it already counts for the gap above this
                    // paragraph. It applies to later lines too, until the next p.
                    m_lineSpace = IntAttr(tag, u"lineSpace", 0);
                    NewLine();
                    // Read after NewLine, which still aligns the finished line the old way. The
                    // closing tag does not restore the earlier alignment.
                    ReadAlign(tag);
                }
                break;
            case TagName::Span:
                if (closing) {
                    if (m_d.spanStack.size() > 1) m_d.spanStack.pop_back();
                    m_id.clear();
                } else {
                    auto span = MakeRef<HtSpan>();
                    // Links to the enclosing span, or to null at the outermost level, so that a
                    // chunk's span leads to all the spans around it.
                    span->m_parent = m_d.spanStack.back();
                    span->m_attributes.CopyFrom(tag.Attrs);
                    if (const std::u16string* id = tag.GetAttr(u"id")) span->m_id = *id;
                    m_d.spanStack.push_back(std::move(span));
                    SetId(tag);
                    ReadAlign(tag);
                }
                break;
            case TagName::Other:
                // Only the tag itself is passed over; the text inside it is laid out as usual.
                HtEngine::Log(HtLogLevel::Error, "Unsupported html tag {0}", Utf::ToUtf8(tag.Tag));
                break;
        }
        return true;
    }

    void Spin(const HtmlChunkTag& tag, ChunkCursor& cursor) {
        // Each spin level is a nested layout (and a nested draw and release): past the bound, the
        // spin's content goes on in this layout, so markup cannot deepen the native stack.
        if (m_depth + 1 >= HtCompiler::MaxSpinDepth) {
            // Counts the flattened spins so that each of their closing tags is consumed here
            // instead of ending this layout. The warning comes only when the count leaves 0, not
            // for every spin nested inside.
            if (m_flatSpins++ == 0)
                HtEngine::Log(HtLogLevel::Warning, "spin nested deeper than {0} levels is laid out flat",
                              HtCompiler::MaxSpinDepth);
            return;
        }
        SetId(tag);
        ReadAlign(tag);
        int32_t width = 0;
        const std::u16string* w = tag.GetAttr(u"width");
        // An absent or malformed width becomes 0, which asks for the rest of the current line less
        // one white space, or the full width when no line exists yet.
        if (!ParseInt(w != nullptr ? std::u16string_view(*w) : std::u16string_view(u"0"), width)) width = 0;
        if (width == 0) width = m_line != nullptr ? m_line->AvailWidth() - m_font->WhiteSize() : m_width;
        if (width < 1) {
            HtEngine::Log(HtLogLevel::Warning, "spin width is not given");
            return;
        }
        // A spin is never wider than the layout around it: 400 asked for within 300 gives 300.
        width = std::min(width, m_width);
        Ref<DeviceChunkDrawCompiled> chunk = OP_DeviceChunkDrawCompiled::Acquire();
        chunk->Font = m_font;
        // Reads on from the shared cursor up to the matching closing spin and inherits the current
        // style. It must run before MeasureSize, as the size is known only once the content is
        // laid out.
        chunk->compiled->Compile(cursor, width, m_id, m_font, m_color, m_align, m_valign, m_depth + 1);
        chunk->MeasureSize();
        // The cursor is already past the spin's content, so when the block fits nowhere that
        // content is left out and the layout continues behind it.
        if (!AddBlock(chunk)) {
            HtEngine::Log(HtLogLevel::Error, "Could not fit spin into line. Word is too big: {0}",
                          chunk->Rect.ToString());
            chunk->Dispose();
        }
    }

    void Effect(const HtmlChunkTag& tag) {
        const std::u16string* name = tag.GetAttr(u"name");
        // No name means outline. An unknown name keeps the effect in force, though amount and
        // color below are still applied.
        const std::u16string_view effect = name != nullptr ? std::u16string_view(*name) : u"outline";
        if (effect == u"shadow") {
            m_effect = DrawTextEffect::Shadow;
            m_effectAmount = 1;
            m_effectColor = {0, 0, 0, 80};
        } else if (effect == u"outline") {
            m_effect = DrawTextEffect::Outline;
            m_effectAmount = 1;
            m_effectColor = {255, 255, 255, 80};
        }
        if (const std::u16string* amount = tag.GetAttr(u"amount")) {
            if (!ParseInt(*amount, m_effectAmount)) {
                HtEngine::Log(HtLogLevel::Error, "Invalid numeric value: {0}", Utf::ToUtf8(*amount));
                // A malformed amount becomes 0 rather than keeping the amount set just above.
                m_effectAmount = 0;
            }
        }
        // Text that is no colour gives opaque red here, whereas the font tag keeps its current
        // colour.
        if (const std::u16string* color = tag.GetAttr(u"color")) m_effectColor = HtColor::Parse(*color);
    }

    void Font(const HtmlChunkTag& tag) {
        // Pushed even when the tag sets no colour, because the closing tag pops one regardless.
        m_d.colorStack.push_back(m_color);
        const std::u16string* face = tag.GetAttr(u"face");
        const std::u16string_view faceName = face != nullptr ? std::u16string_view(*face) : m_font->Face;
        const int32_t size = IntAttr(tag, u"size", m_font->Size);
        // Spacing is not inherited: a font tag without these attributes goes back to 0.
        const int32_t sx = IntAttr(tag, u"spacing-x", 0);
        const int32_t sy = IntAttr(tag, u"spacing-y", 0);
        PushFont(LoadFont(faceName, size, m_font->Bold, m_font->Italic, sx, sy));
        if (const std::u16string* color = tag.GetAttr(u"color")) m_color = HtColor::Parse(*color, m_color);
    }

    void Image(const HtmlChunkTag& tag) {
        const std::u16string* srcAttr = tag.GetAttr(u"src");
        const std::u16string_view src = srcAttr != nullptr ? std::u16string_view(*srcAttr) : std::u16string_view();
        int32_t width = IntAttr(tag, u"width", -1);
        int32_t height = IntAttr(tag, u"height", -1);
        const int32_t fps = IntAttr(tag, u"fps", -1);
        const std::u16string* snapAttr = tag.GetAttr(u"snap");
        const bool snap = snapAttr == nullptr || !ParsesAsFalse(*snapAttr);
        Ref<HtImage> image = HtEngine::Device().LoadImageEx(src, fps, snap, width, height);
        if (!image) return;
        // A negative size means none was given, and the image's own size takes its place. These
        // numbers become the chunk's size only without snap; otherwise MeasureSize sets it.
        if (width < 0) width = image->Width();
        if (height < 0) height = image->Height();
        Ref<DeviceChunkDrawImage> chunk = OP_DeviceChunkDrawImage::Acquire();
        chunk->Image = image;
        chunk->Font = m_font;
        if (const std::u16string* id = tag.GetAttr(u"id")) chunk->Id = *id;
        if (snap) {
            chunk->MeasureSize();
        } else {
            chunk->Rect.Width = width;
            chunk->Rect.Height = height;
        }
        if (!AddBlock(chunk)) {
            HtEngine::Log(HtLogLevel::Error, "Could not fit image into line. Image is too big: {0}", Utf::ToUtf8(src));
            chunk->Dispose();
            return;
        }
        // Registered only once it has a place, so a disposed image never stays among the links.
        Register(chunk.Get());
    }

    void GameObject(const HtmlChunkTag& tag) {
        auto text = [&tag](std::u16string_view name) {
            const std::u16string* v = tag.GetAttr(name);
            // The view points into the tag's own attribute and is valid only while the tag is; an
            // absent attribute gives empty text.
            return v != nullptr ? std::u16string_view(*v) : std::u16string_view();
        };
        const std::u16string* box = tag.GetAttr(u"boxcollider");
        const bool hasBox = box != nullptr && HtAttributes::SameName(*box, u"true");
        Ref<HtGameObject> object =
            HtEngine::Device().LoadGameObject(text(u"command"), hasBox, text(u"componentname"), text(u"param"));
        if (!object) return;
        Ref<DeviceChunkDrawGameObject> chunk = OP_DeviceChunkDrawGameObject::Acquire();
        chunk->gameobject = object;
        chunk->Font = m_font;
        chunk->Id.assign(text(u"id"));
        // Without a usable width or height the object takes up one unit each way.
        chunk->Rect.Width = IntAttr(tag, u"width", 1);
        chunk->Rect.Height = IntAttr(tag, u"height", 1);
        if (!AddBlock(chunk)) {
            HtEngine::Log(HtLogLevel::Error, "Could not fit gameobj into line. gameobj is too big: {0}",
                          chunk->Rect.ToString());
            chunk->Dispose();
            return;
        }
        Register(chunk.Get());
    }

    DeviceChunkCollection& m_d;
    int32_t m_width;
    TextAlign m_align;
    VertAlign m_valign;
    // How many spins this layout lies inside, and the spins past the bound it lays out flat.
    int32_t m_depth;
    int32_t m_flatSpins = 0;
    Ref<HtFont> m_defaultFont;
    Ref<HtFont> m_font;
    HtColor m_color;
    DrawTextEffect m_effect = DrawTextEffect::None;
    HtColor m_effectColor;
    int32_t m_effectAmount = 1;
    DrawTextDeco m_deco = DrawTextDeco::None;
    std::u16string m_id;
    HtmlLink* m_link = nullptr;
    int32_t m_lineSpace = 0;
    // Any tag resets this flag, while m_hasPrevText and m_prevDeco last through tags, so a change
    // of decoration is still noticed at the next word.
    bool m_prevIsWord = false;
    bool m_hasPrevText = false;
    DrawTextDeco m_prevDeco = DrawTextDeco::None;
    DeviceChunkLine* m_line = nullptr;
    Budget m_outerBudget;
};

DeviceChunkCollection& HtCompiler::Lines() {
    // Acquired on first use. The methods that only read check d for null instead of creating a
    // collection.
    if (!d) d = OP_DeviceChunkCollection::Acquire();
    return *d;
}

void HtCompiler::Clear() {
    if (d) d->Clear();
}

void HtCompiler::OnRelease() {
    Clear();
    CompiledWidth = CompiledHeight = 0;
    if (m_read) m_read->Dispose();
    // Dropping the chunks makes the next Compile read its text afresh, even when it equals the
    // last one.
    m_read = nullptr;
    m_reusable = false;
}

void HtCompiler::Compile(std::u16string_view source, int32_t width) {
    if (m_compiling) {
        // Entered again from inside a layout: read afresh, leaving the outer layout's chunks alone.
        Core::Reader own;
        own.SetSource(source);
        Ref<HtmlChunkCollection> chunks = OP_HtmlChunkCollection::Acquire();
        chunks->Read(own);
        ChunkCursor cursor{&chunks->list, 0};
        Compile(cursor, width, {}, Ref<HtFont>(), HtColor(), TextAlign::Left, VertAlign::Bottom);
        chunks->Dispose();
        return;
    }
    // With the same text only the layout is redone, for example at a new width. The kept words
    // also bring their measured sizes along, which saves measuring them again.
    if (!m_read || !m_reusable || !SameText(source, reader.text)) {
        reader.SetSource(source);
        if (!m_read) m_read = OP_HtmlChunkCollection::Acquire();
        // Read's answer decides whether the chunks may serve a second time; if not, the next
        // Compile reads again even for equal text.
        m_reusable = m_read->Read(reader);
    }
    // A local reference holds the chunks through the layout, even if a device call makes this
    // compiler let go of m_read.
    const Ref<HtmlChunkCollection> chunks = m_read;
    m_compiling = true;
    try {
        ChunkCursor cursor{&chunks->list, 0};
        Compile(cursor, width, {}, Ref<HtFont>(), HtColor(), TextAlign::Left, VertAlign::Bottom);
    } catch (...) {
        // Left set, the flag would send every later Compile down the nested path above.
        m_compiling = false;
        throw;
    }
    m_compiling = false;
}

namespace {

// Merges, within each line, a link chunk into the one before it when both belong to links with the
// same text and look the same.
bool SameLook(const DeviceChunkDrawText& a, const DeviceChunkDrawText& b) {
    // Fonts are compared by identity, so two separately loaded fonts count as different even with
    // equal settings.
    if (a.kind() != b.kind() || a.Font.Get() != b.Font.Get() || a.Deco != b.Deco || a.Color != b.Color) return false;
    if (a.kind() == DeviceChunk::Kind::TextEffect) {
        const auto& ea = static_cast<const DeviceChunkDrawTextEffect&>(a);
        const auto& eb = static_cast<const DeviceChunkDrawTextEffect&>(b);
        if (ea.Effect != eb.Effect || ea.EffectColor != eb.EffectColor || ea.EffectAmount != eb.EffectAmount)
            return false;
    }
    // Refuses only a later run that has DecoStop after an earlier one without it; the other three
    // combinations may merge.
    return !(!a.DecoStop && b.DecoStop);
}

bool IsText(const DeviceChunk& c) {
    return c.kind() == DeviceChunk::Kind::Text || c.kind() == DeviceChunk::Kind::TextEffect;
}

void MergeLinks(DeviceChunkCollection& d) {
    bool merged = false;
    for (Ref<DeviceChunkLine>& line : d.list) {
        std::vector<Ref<DeviceChunk>>& chunks = line->list;
        // Compacts the line in place: write is where the next kept chunk goes, and write - 1 is
        // the run that may still grow. Of three matching words, the second and then the third join
        // the first.
        size_t write = 0;
        for (size_t read = 0; read < chunks.size(); ++read) {
            if (write > 0) {
                DeviceChunk& prev = *chunks[write - 1];
                DeviceChunk& next = *chunks[read];
                // Both kinds are checked before the casts, since an image or object inside a link
                // is no text run.
                if (prev.m_link != nullptr && next.m_link != nullptr && IsText(prev) && IsText(next) &&
                    prev.m_link->linkText == next.m_link->linkText &&
                    SameLook(static_cast<DeviceChunkDrawText&>(prev), static_cast<DeviceChunkDrawText&>(next))) {
                    auto& p = static_cast<DeviceChunkDrawText&>(prev);
                    auto& n = static_cast<DeviceChunkDrawText&>(next);
                    if (n.PrevIsWord) {
                        // The gap between words was not part of either text, so it is added to
                        // both text and width: "buy" (30) and "now" (28) with a white space of 5
                        // become "buy now", 63 wide.
                        p.Text.push_back(u' ');
                        p.Rect.Width += p.FontWhiteSize();
                    }
                    p.Text.append(n.Text);
                    p.Rect.Width += n.Rect.Width;
                    // The merged run ends where the later one did.
                    p.ExtraSpace = n.ExtraSpace;
                    // The cleared link is also the mark by which the erase below finds this chunk
                    // in Links.
                    n.m_link = nullptr;
                    chunks[read]->Dispose();
                    chunks[read].Reset();
                    merged = true;
                    continue;
                }
            }
            // Skipped while nothing has been merged in this line, which avoids moving a reference
            // onto itself.
            if (write != read) chunks[write] = std::move(chunks[read]);
            ++write;
        }
        chunks.resize(write);
    }
    if (merged) {
        d.Links.erase(std::remove_if(d.Links.begin(), d.Links.end(),
                                     [](const Ref<DeviceChunk>& c) { return c->m_link == nullptr; }),
                      d.Links.end());
    }
}

}  // namespace

void HtCompiler::Compile(ChunkCursor& chunks, int32_t width, std::u16string_view id, Ref<HtFont> font, HtColor color,
                         TextAlign align, VertAlign valign, int32_t depth) {
    // Keeps itself alive: the device it calls may drop the last outside reference.
    Ref<HtCompiler> keep(this);
    Clear();
    CompiledWidth = width;
    {
        // The inner scope ends the layout, and with it the hold on the piece budget, before the
        // merging starts.
        Layout layout(*this, width, id, std::move(font), color, align, valign, depth);
        layout.Run(chunks);
    }
    // Runs on finished lines only, as the layout measures and places each word as a separate
    // chunk.
    MergeLinks(Lines());
    CompiledHeight = Height();
}

void HtCompiler::Draw(float deltaTime, System::Object* userData) {
    Ref<HtCompiler> keep(this);
    if (!d) return;
    Ref<DeviceChunkCollection> lines = d;
    // By index, re-checked each step: a device call may clear this layout.
    for (size_t l = 0; l < lines->list.size(); ++l) {
        Ref<DeviceChunkLine> line = lines->list[l];
        for (size_t c = 0; c < line->list.size(); ++c) {
            Ref<DeviceChunk> chunk = line->list[c];
            // The chunk gets its own link, which is null outside links. The local references keep
            // line and chunk alive if the call clears the collection.
            chunk->Draw(deltaTime, chunk->m_link, userData);
        }
    }
}

void HtCompiler::Offset(int32_t dx, int32_t dy) {
    if (!d) return;
    for (Ref<DeviceChunkLine>& line : d->list) {
        for (Ref<DeviceChunk>& chunk : line->list) {
            // Moves the chunks but not their lines, so Height gives the same result as before.
            chunk->Rect.X += dx;
            chunk->Rect.Y += dy;
        }
    }
}

const std::u16string* HtCompiler::GetLink(int32_t x, int32_t y) const {
    if (!d) return nullptr;
    for (const Ref<DeviceChunk>& chunk : d->Links) {
        // The first registered chunk containing the point wins. The returned pointer leads into
        // the link itself, so it must not be kept past the next Compile or Clear.
        if (chunk->m_link != nullptr && chunk->Contains(x, y)) return &chunk->m_link->linkText;
    }
    return nullptr;
}

int32_t HtCompiler::Height(System::Object*) const {
    if (!d || d->list.empty()) return 0;
    const DeviceChunkLine& last = *d->list.back();
    // Lines are stacked downwards, so the bottom of the last one is the height of the whole: Y 42
    // and Height 18 give 60.
    return last.Y + last.Height;
}

int32_t HtCompiler::Width(System::Object*) const {
    int32_t widest = 0;
    if (d) {
        for (const Ref<DeviceChunkLine>& line : d->list) widest = std::max(widest, line->Width);
    }
    // With no lines, or only lines of zero width, the width asked of Compile is reported instead.
    return widest == 0 ? CompiledWidth : widest;
}

}  // namespace Kestrane
