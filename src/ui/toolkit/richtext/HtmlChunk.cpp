#include "ui/toolkit/richtext/HtmlChunk.h"

#include <utility>

#include "system/Text/Utf.h"
#include "ui/toolkit/richtext/HtEngine.h"

namespace Kestrane {

namespace {

using System::Text::Utf;

// The five entities decoded in one pass, in place (each replacement is shorter than its entity).
// Each entity holds one "&", at its start, and no replacement but "&amp;"'s makes one, so this gives
// what replacing them one kind after another in the order "&nbsp;", "&gt;", "&lt;", "&quot;",
// "&amp;" gives.
void DecodeEntities(std::u16string& text) {
    static constexpr std::pair<std::u16string_view, char16_t> kEntities[] = {
        {u"&nbsp;", u' '}, {u"&gt;", u'>'}, {u"&lt;", u'<'}, {u"&quot;", u'"'}, {u"&amp;", u'&'}};
    size_t write = text.find(u'&');
    if (write == std::u16string::npos) return;
    size_t read = write;
    const std::u16string_view all(text);
    while (read < text.size()) {
        if (text[read] == u'&') {
            bool decoded = false;
            for (const auto& [entity, ch] : kEntities) {
                if (all.substr(read, entity.size()) == entity) {
                    text[write++] = ch;
                    read += entity.size();
                    decoded = true;
                    break;
                }
            }
            if (decoded) continue;
        }
        text[write++] = text[read++];
    }
    text.resize(write);
}

// The view's units as the string's whole text, reusing its storage (no overlap is possible: the
// view is into the reader's text). Resizing and copying is quicker than assign's general path.
void SetText(std::u16string& to, std::u16string_view from) {
    to.resize(from.size());
    if (!from.empty()) std::char_traits<char16_t>::copy(to.data(), from.data(), from.size());
}

bool IsSupportedTag(std::u16string_view tag) {
    static constexpr std::u16string_view kTags[] = {u"a",  u"img",  u"p",      u"span",   u"spin",
                                                    u"br", u"font", u"code",   u"b",      u"i",
                                                    u"u",  u"s",    u"strike", u"effect", u"gameobj"};
    for (std::u16string_view t : kTags) {
        if (t == tag) return true;
    }
    return false;
}

}  // namespace

bool HtmlChunkWord::ReadWord(Core::Reader& reader) {
    reader.AutoSkipWhitespace = false;
    measuredStamp = 0;
    SetText(Text, reader.ReadToWhitespaceOrChar(u'<'));
    if (Text.empty()) return false;
    DecodeEntities(Text);
    return true;
}

std::string HtmlChunkWord::ToString() const { return "Word: " + Utf::ToUtf8(Text); }

bool HtmlChunkTag::ReadTag(Core::Reader& reader) {
    reader.AutoSkipWhitespace = true;
    reader.SkipWhitespace();
    if (!reader.IsOnChar(u'<')) return false;
    reader.Skip(1);
    if (reader.IsOnChar(u'/')) {
        IsClosing = true;
        reader.Skip(1);
    }
    SetText(Tag, reader.ReadToStopChar(u" />"));
    while (reader.IsOnLetter()) {
        const std::u16string_view name = reader.ReadToStopChar(u" =");
        reader.SkipToChar(u'=', true);
        std::u16string_view value = reader.IsOnQuote() ? reader.ReadQuotedString() : reader.ReadToStopChar(u" />");
        Attrs.Set(name, value);
        reader.SkipWhitespace();
    }
    IsSingle = Tag == u"br" || Tag == u"hr" || Tag == u"img" || Tag == u"meta" || reader.IsOnChar(u'/');
    if (!reader.SkipToChar(u'>', true)) return false;
    if (!IsSupportedTag(Tag)) {
        HtEngine::Log(HtLogLevel::Warning, "Ignoring unsupported tag: {0}", Utf::ToUtf8(Tag));
        return false;
    }
    return true;
}

std::string HtmlChunkTag::ToString() const {
    return std::string("Tag: ") + (IsClosing ? "/" : "") + Utf::ToUtf8(Tag) + (IsSingle ? "/" : "");
}

}  // namespace Kestrane
