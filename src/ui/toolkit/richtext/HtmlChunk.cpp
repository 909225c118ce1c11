#include "ui/toolkit/richtext/HtmlChunk.h"

#include "system/Text/Utf.h"
#include "ui/toolkit/richtext/HtEngine.h"

namespace Kestrane {

namespace {

using System::Text::Utf;

void ReplaceAll(std::u16string& text, std::u16string_view from, char16_t to) {
    size_t at = text.find(from);
    if (at == std::u16string::npos) return;
    // One pass, writing in place: the replacement is shorter than the entity.
    size_t write = at;
    size_t read = at;
    while (read < text.size()) {
        if (text.compare(read, from.size(), from) == 0) {
            text[write++] = to;
            read += from.size();
        } else {
            text[write++] = text[read++];
        }
    }
    text.resize(write);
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
    Text.assign(reader.ReadToWhitespaceOrChar(u'<'));
    if (Text.empty()) return false;
    if (Text.find(u'&') != std::u16string::npos) {
        ReplaceAll(Text, u"&nbsp;", u' ');
        ReplaceAll(Text, u"&gt;", u'>');
        ReplaceAll(Text, u"&lt;", u'<');
        ReplaceAll(Text, u"&quot;", u'"');
        ReplaceAll(Text, u"&amp;", u'&');
    }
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
    Tag.assign(reader.ReadToStopChar(u" />"));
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
