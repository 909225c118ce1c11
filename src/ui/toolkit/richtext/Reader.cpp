/*
 * Cuts a private copy of a text into tokens by moving one cursor forward. Each read here first
 * does the automatic skips, remembers where its token starts, advances to a stop, and records
 * m_tokenEnd before Token skips again and builds the view. That order keeps trailing whitespace
 * and comments out of the token while the cursor already stands on what follows.
 */
#include "ui/toolkit/richtext/Reader.h"

namespace Kestrane::Core {

// Never deleted, so it stays usable while other statics are destroyed. Its users share one text
// and cursor, so a new SetSource ends the previous reading.
Reader& Reader::Instance() {
    static Reader* s_instance = new Reader();
    return *s_instance;
}

// The AutoSkip flags are left as they were, so they carry over from one text to the next.
void Reader::SetSource(std::u16string_view source) {
    text.assign(source);
    begin = 0;
    end = static_cast<int32_t>(text.size());
    curr = begin;
}

bool Reader::IsOnChar(std::u16string_view chars, bool ignoreCase) const {
    for (char16_t ch : chars) {
        if (IsOnChar(ch, ignoreCase)) return true;
    }
    return false;
}

// An empty text matches at every position, the end included.
bool Reader::IsOnText(std::u16string_view t, bool ignoreCase) const {
    if (static_cast<int64_t>(t.size()) > end - curr) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char16_t a = text[static_cast<size_t>(curr) + i];
        if (ignoreCase ? Fold(a) != Fold(t[i]) : a != t[i]) return false;
    }
    return true;
}

// Loops because a comment may be followed by more whitespace or another comment. The line break
// after a "//" comment is left in place, to be taken by the whitespace skip if that is on.
void Reader::SkipWhitespaceAndComments() {
    bool skippedComment = true;
    while (skippedComment) {
        skippedComment = false;
        if (AutoSkipWhitespace) SkipWhitespace();
        if (AutoSkipSLComments && IsOnText(u"//")) {
            while (!IsEof() && CurrChar() != u'\n') ++curr;
            skippedComment = true;
        } else if (AutoSkipMLComments && IsOnText(u"/*")) {
            Skip(2);
            while (!IsEof() && !IsOnText(u"*/")) ++curr;
            Skip(2);
            skippedComment = true;
        }
    }
}

std::u16string_view Reader::ReadToStopChar(char16_t stop, bool ignoreCase) {
    return ReadToStopChar(std::u16string_view(&stop, 1), ignoreCase);
}

std::u16string_view Reader::ReadToStopChar(std::u16string_view stops, bool ignoreCase) {
    DoAutoSkip();
    const int32_t from = curr;
    if (ignoreCase) {
        while (!IsEof() && !IsOnChar(stops, true)) ++curr;
    } else {
        const char16_t* data = text.data();
        int32_t i = curr;
        if (stops.size() <= 3) {
            // The usual stop sets ("=", " =", " />") compared directly.
            const char16_t a = stops.empty() ? u'\0' : stops[0];
            // Missing stops repeat the previous one: "=" gives a, b and c all equal to "=", so one
            // loop serves one to three stops.
            const char16_t b = stops.size() > 1 ? stops[1] : a;
            const char16_t c = stops.size() > 2 ? stops[2] : b;
            // Without stops the token is the rest of the text; comparing with the zero placeholder
            // would stop at a zero code unit.
            if (stops.empty()) {
                i = end;
            } else {
                while (i < end && data[i] != a && data[i] != b && data[i] != c) ++i;
            }
        } else {
            while (i < end && stops.find(data[i]) == std::u16string_view::npos) ++i;
        }
        curr = i;
    }
    m_tokenEnd = curr;
    return Token(from);
}

// The stop text stays unread; an empty stop matches at once and gives an empty token.
std::u16string_view Reader::ReadToStopText(std::u16string_view stop, bool ignoreCase) {
    DoAutoSkip();
    const int32_t from = curr;
    while (!IsEof() && !IsOnText(stop, ignoreCase)) ++curr;
    m_tokenEnd = curr;
    return Token(from);
}

std::u16string_view Reader::ReadToWhitespace() {
    DoAutoSkip();
    const int32_t from = curr;
    while (!IsEof() && !IsWhitespace(CurrChar())) ++curr;
    m_tokenEnd = curr;
    return Token(from);
}

// Off a quote the token is empty and nothing is consumed beyond the skips. For "a b" in double
// quotes at position 0, from is 1, m_tokenEnd is 4 and the cursor passes the closing quote to 5. A
// backslash has no special meaning.
std::u16string_view Reader::ReadQuotedString() {
    DoAutoSkip();
    int32_t from = curr;
    m_tokenEnd = curr;
    if (IsOnQuote()) {
        const char16_t quote = CurrChar();
        from = ++curr;
        while (!IsEof() && CurrChar() != quote) ++curr;
        m_tokenEnd = curr;
        if (!IsEof()) ++curr;
    }
    return Token(from);
}

// Judges a single UTF-16 unit. Surrogate halves fall in none of the ranges, so a character outside
// the basic plane is not a letter.
bool Reader::IsLetter(char16_t ch) {
    if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z')) return true;
    if (ch < 0xAA) return false;
    if (ch == 0xAA || ch == 0xB5 || ch == 0xBA) return true;
    if (ch >= 0xC0 && ch <= 0x24F) return ch != 0xD7 && ch != 0xF7;
    if (ch >= 0x370 && ch <= 0x1FFF) return true;
    if (ch >= 0x3041 && ch <= 0x30FF) return ch != 0x30FB;
    if (ch >= 0x3400 && ch <= 0x9FFF) return true;
    if (ch >= 0xAC00 && ch <= 0xD7A3) return true;
    if (ch >= 0xF900 && ch <= 0xFAFF) return true;
    return (ch >= 0xFF21 && ch <= 0xFF3A) || (ch >= 0xFF41 && ch <= 0xFF5A);
}

}  // namespace Kestrane::Core
