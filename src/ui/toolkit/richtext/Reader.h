#pragma once
// Kestrane::Core::Reader: a cursor over a text, with token reads. A token is a view into the
// reader's copy of the text, valid until the next SetSource (no token is copied while reading). Whitespace is any code unit
// up to 32. With the automatic skips on, every token read skips whitespace and "//" or "/* */"
// comments before and after itself. Main thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrane::Core {

class Reader {
public:
    Reader() = default;

    static Reader& Instance();

    bool AutoSkipMLComments = false;
    bool AutoSkipSLComments = false;
    bool AutoSkipWhitespace = false;

    void SetSource(std::u16string_view source);

    bool IsEof() const { return curr >= end; }
    // The code unit under the cursor, 0 at the end.
    char16_t CurrChar() const { return curr < end ? text[static_cast<size_t>(curr)] : u'\0'; }
    char16_t NextChar() const { return curr + 1 < end ? text[static_cast<size_t>(curr) + 1] : u'\0'; }
    char16_t PrevChar() const { return curr > begin && curr - 1 < end ? text[static_cast<size_t>(curr) - 1] : u'\0'; }
    void Skip(int32_t count) {
        if (count <= 0) return;
        curr = count > end - curr ? end : curr + count;
    }
    void SkipWhitespace() {
        const char16_t* data = text.data();
        int32_t i = curr;
        while (i < end && data[i] <= 32) ++i;
        if (i > curr) curr = i;
    }
    // Moves onto the next `ch` (and past it when asked); false, at the end, when there is none.
    bool SkipToChar(char16_t ch, bool thenSkipIt) {
        const char16_t* data = text.data();
        int32_t i = curr;
        while (i < end && data[i] != ch) ++i;
        curr = i;
        if (IsEof()) return false;
        if (thenSkipIt) ++curr;
        return true;
    }

    bool IsOnChar(char16_t ch, bool ignoreCase = false) const {
        if (IsEof()) return false;
        return ignoreCase ? Fold(CurrChar()) == Fold(ch) : text[static_cast<size_t>(curr)] == ch;
    }
    bool IsOnChar(std::u16string_view chars, bool ignoreCase = false) const;
    bool IsOnText(std::u16string_view t, bool ignoreCase = false) const;
    bool IsOnQuote() const { return IsOnChar(u'"') || IsOnChar(u'\''); }
    bool IsOnLetter() const { return !IsEof() && IsLetter(CurrChar()); }
    bool IsOnDigit() const { return !IsEof() && CurrChar() >= u'0' && CurrChar() <= u'9'; }
    bool IsOnLetterOrDigit() const { return IsOnLetter() || IsOnDigit(); }
    bool IsOnWhitespace() const { return !IsEof() && IsWhitespace(CurrChar()); }

    // Token reads: the view stays valid until the next SetSource.
    std::u16string_view ReadToStopChar(char16_t stop, bool ignoreCase = false);
    std::u16string_view ReadToStopChar(std::u16string_view stops, bool ignoreCase = false);
    std::u16string_view ReadToStopText(std::u16string_view stop, bool ignoreCase = false);
    std::u16string_view ReadToWhitespace();
    std::u16string_view ReadToWhitespaceOrChar(char16_t ch) {
        DoAutoSkip();
        const int32_t from = curr;
        const char16_t* data = text.data();
        int32_t i = curr;
        while (i < end && data[i] > 32 && data[i] != ch) ++i;
        curr = i;
        m_tokenEnd = curr;
        return Token(from);
    }
    // From an opening quote (single or double) up to the same quote, stepping past it; an
    // unterminated quote takes the rest of the text.
    std::u16string_view ReadQuotedString();

    // The last token read.
    std::u16string_view CurrentText() const { return m_current; }
    int32_t Length() const { return end - begin; }
    int32_t Position() const { return curr; }
    std::u16string_view Rest() const {
        return curr < end ? std::u16string_view(text).substr(static_cast<size_t>(curr)) : std::u16string_view();
    }

    static bool IsWhitespace(char16_t ch) { return ch <= 32; }
    // Letters of the Latin, Greek, Cyrillic and other alphabetic blocks, kana, the unified
    // ideographs, Hangul and the full-width Latin letters.
    static bool IsLetter(char16_t ch);

    std::u16string text;
    int32_t begin = 0;
    int32_t end = 0;
    int32_t curr = 0;

private:
    void DoAutoSkip() {
        if (AutoSkipSLComments || AutoSkipMLComments) {
            SkipWhitespaceAndComments();
        } else if (AutoSkipWhitespace) {
            SkipWhitespace();
        }
    }
    void SkipWhitespaceAndComments();
    // The token from `from` to m_tokenEnd, after the closing automatic skip.
    std::u16string_view Token(int32_t from) {
        DoAutoSkip();
        // from <= m_tokenEnd <= the text's length: every read keeps its cursor inside the text.
        m_current = std::u16string_view(text.data() + from, static_cast<size_t>(m_tokenEnd - from));
        return m_current;
    }
    std::u16string_view m_current;
    int32_t m_tokenEnd = 0;
    static char16_t Fold(char16_t ch) { return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch + 32) : ch; }
};

}  // namespace Kestrane::Core
