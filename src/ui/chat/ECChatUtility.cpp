#include "ui/chat/ECChatUtility.h"

#include <functional>
#include <initializer_list>
#include <memory>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "system/Text/StringBuilder.h"
#include "system/Text/Utf.h"
#include "text/peg/CsPeg.h"
#include "text/peg/SimpleSink.h"

using LuaInterface::LUA_NOREF;
using LuaInterface::LuaDLL;
using LuaInterface::LuaStatic;
using LuaInterface::wLua;
using System::Text::Utf;
using VASK::Common::Octets;
using namespace VadEvu;
namespace RC = VadEvu::ReplaceCaptor;
using C = VadEvu::CsPeg;
using ChatState = ECChatUtility::ChatItemPatternState;

namespace {

constexpr int32_t kRegistry = LuaInterface::LUA_REGISTRYINDEX;

// ---- Calls into the message table ----

// One call of a message-table callback: the constructor pushes the function and the instance when
// the callback is present; the destructor puts the stack back where it was, whatever happened.
class ScriptCall {
public:
    explicit ScriptCall(const char* name) {
        if (wLua::L == nullptr || ECChatUtility::m_luaTableRef == LUA_NOREF ||
            ECChatUtility::m_luaInstanceRef == LUA_NOREF)
            return;
        lua_State* L = wLua::L->L();
        if (L == nullptr) return;
        m_L = L;
        m_top = LuaDLL::lua_gettop(L);
        LuaDLL::lua_rawgeti(L, kRegistry, ECChatUtility::m_luaTableRef);
        if (LuaDLL::lua_istable(L, -1)) {
            LuaDLL::lua_getfield(L, -1, name);
            if (!LuaDLL::lua_isnil(L, -1)) {
                LuaDLL::lua_rawgeti(L, kRegistry, ECChatUtility::m_luaInstanceRef);
                m_present = true;
                return;
            }
        }
        LuaDLL::lua_settop(L, m_top);
    }
    ~ScriptCall() {
        if (m_L != nullptr) LuaDLL::lua_settop(m_L, m_top);
    }
    ScriptCall(const ScriptCall&) = delete;
    ScriptCall& operator=(const ScriptCall&) = delete;

    bool present() const { return m_present; }
    lua_State* L() const { return m_L; }
    void Push(std::u16string_view text) const { LuaDLL::lua_pushstring(m_L, Utf::ToUtf8(text)); }
    // Calls with the instance and the pushed arguments; on success the results are on top. A failure
    // is logged by the state and counts as absent.
    bool Invoke(int32_t nArgs, int32_t nResults) {
        if (!m_present) return false;
        m_present = false;
        return wLua::L->PCall(nArgs + 1, nResults);
    }
    // The result at `index` as text (a string or a number), or none.
    std::optional<std::u16string> Text(int32_t index) const {
        if (LuaDLL::lua_isnil(m_L, index)) return std::nullopt;
        std::optional<std::string> s = LuaDLL::lua_tostring(m_L, index);
        if (!s) return std::nullopt;
        return Utf::ToUtf16(*s);
    }

private:
    lua_State* m_L = nullptr;
    int32_t m_top = 0;
    bool m_present = false;
};

struct FormatterAnswer {
    std::optional<std::u16string> text;
    Ref<Octets> data;
    bool accept = false;
};

// The parts of an item tag that the item grammar accepted: the type and up to three values (absent
// ones empty). The grammar has checked the tag, so its parts are the runs between separators: the
// type is the leading letters of the first run, and what follows them in that run (a short value
// written right after the type) is value 1.
struct ItemParts {
    std::u16string_view type;
    std::u16string_view values[3];
};

bool IsItemSeparator(char16_t ch) { return ch == u' ' || ch == u',' || ch == u':'; }
bool IsTypeLetter(char16_t ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch == u'_'; }

ItemParts SplitItemTag(std::u16string_view tag) {
    ItemParts parts;
    const std::u16string_view inner = tag.size() >= 2 ? tag.substr(1, tag.size() - 2) : std::u16string_view();
    int filled = -1;  // -1 until the type is read
    for (size_t i = 0; i < inner.size();) {
        if (IsItemSeparator(inner[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < inner.size() && !IsItemSeparator(inner[i])) ++i;
        const std::u16string_view run = inner.substr(start, i - start);
        if (filled < 0) {
            size_t letters = 0;
            while (letters < run.size() && IsTypeLetter(run[letters])) ++letters;
            parts.type = run.substr(0, letters);
            filled = 0;
            if (letters < run.size()) parts.values[filled++] = run.substr(letters);
        } else if (filled < 3) {
            parts.values[filled++] = run;
        }
    }
    return parts;
}

FormatterAnswer CallChatItemFormatter(std::u16string_view tag, bool input) {
    FormatterAnswer answer;
    ScriptCall call("ChatItemFormatter");
    if (!call.present()) return answer;
    const ItemParts parts = SplitItemTag(tag);
    call.Push(tag);
    call.Push(parts.type);
    for (std::u16string_view value : parts.values) call.Push(value);
    LuaDLL::lua_pushboolean(call.L(), input);
    if (!call.Invoke(6, 3)) return answer;
    lua_State* L = call.L();
    answer.accept = LuaDLL::lua_toboolean(L, -1);
    if (answer.accept) answer.text = call.Text(-3);
    if (LuaDLL::lua_isuserdata(L, -2)) {
        System::Object* obj = LuaStatic::FindObj(L, -2);
        if (obj != nullptr) {
            auto* octets = System::As<Octets>(obj);
            if (octets == nullptr) throw ChatScriptError("ChatItemFormatter: #2 result must be Octets");
            answer.data = Ref<Octets>(octets);
        }
    }
    return answer;
}

// The script's escape of one character; none when the callback is absent or failed.
std::optional<std::u16string> CallHtmlEscape(std::u16string_view ch) {
    ScriptCall call("HtmlEscape");
    if (!call.present()) return std::nullopt;
    call.Push(ch);
    if (!call.Invoke(1, 1)) return std::nullopt;
    return call.Text(-1).value_or(std::u16string());
}

std::optional<std::u16string> CallFormatHtmlText(const std::u16string& type, const std::u16string& param,
                                                 const std::u16string& text) {
    ScriptCall call("FormatHtmlText");
    if (!call.present()) return std::nullopt;
    call.Push(type);
    call.Push(param);
    call.Push(text);
    if (!call.Invoke(3, 1)) return std::nullopt;
    return call.Text(-1).value_or(std::u16string());
}

std::optional<std::vector<std::u16string>> CallS2CItemParseData(const Ref<Octets>& data) {
    ScriptCall call("S2CItem_ParseData");
    if (!call.present()) return std::nullopt;
    LuaStatic::AddGameObject2Lua(call.L(), data.Get());
    if (!call.Invoke(1, 1)) return std::nullopt;
    lua_State* L = call.L();
    if (!LuaDLL::lua_istable(L, -1)) throw ChatScriptError("S2CItem_ParseData: #1 must be table");
    std::vector<std::u16string> list;
    const size_t n = LuaDLL::lua_objlen(L, -1);
    for (size_t i = 1; i <= n; ++i) {
        LuaDLL::lua_rawgeti(L, -1, static_cast<int32_t>(i));
        list.push_back(call.Text(-1).value_or(std::u16string()));
        LuaDLL::lua_pop(L, 1);
    }
    return list;
}

// ---- Escaping ----

void AppendHostEscaped(std::u16string& out, char16_t ch) {
    switch (ch) {
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'&':
            out += u"&amp;";
            break;
        default:
            out.push_back(ch);
    }
}

std::u16string HostEscaped(std::u16string_view text) {
    std::u16string out;
    for (char16_t ch : text) AppendHostEscaped(out, ch);
    return out;
}

// The script decides each character; what it returns unchanged (or a missing or failing callback)
// is escaped by the host, so no "<", ">" or "&" of the input passes as markup.
std::u16string EscapeCharacter(std::u16string_view ch) {
    std::optional<std::u16string> mapped = CallHtmlEscape(ch);
    if (!mapped || *mapped == ch) return HostEscaped(ch);
    return *mapped;
}

// Each character (a surrogate pair as one) through EscapeCharacter, in order.
std::u16string EscapeEach(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const size_t units =
            Utf::IsHighSurrogate(text[i]) && i + 1 < text.size() && Utf::IsLowSurrogate(text[i + 1]) ? 2 : 1;
        out += EscapeCharacter(std::u16string_view(text).substr(i, units));
        i += units;
    }
    return out;
}

// ---- Grammars ----

// Bumped before every match, so the look-ahead indexes below are built afresh for each subject.
uint64_t g_matchGeneration = 0;

// For every position of `subject`, the index of the next `close` at or after it (-1 when none).
// With `escapes`, a backslash and the character after it never count as `close`. Two entries past
// the end, so a look-up just after the last character needs no bounds check.
std::vector<int32_t> NextIndex(const std::u16string& subject, char16_t close, bool escapes) {
    const int32_t n = static_cast<int32_t>(subject.size());
    std::vector<int32_t> next(static_cast<size_t>(n) + 2, -1);
    for (int32_t i = n - 1; i >= 0; --i) {
        const char16_t ch = subject[static_cast<size_t>(i)];
        if (ch == close) {
            next[static_cast<size_t>(i)] = i;
        } else if (escapes && ch == u'\\' && i + 1 < n) {
            next[static_cast<size_t>(i)] = next[static_cast<size_t>(i) + 2];
        } else {
            next[static_cast<size_t>(i)] = next[static_cast<size_t>(i) + 1];
        }
    }
    return next;
}

// A terminal whose answer at each offset comes from a table built once per subject by `build`
// (kept until the next match): the way to answer in one step what the grammar would find by a
// scan, or by trying and failing, at every position.
template <typename Build>
Patt IndexedTerminal(Build build) {
    struct Index {
        uint64_t generation = ~uint64_t{0};
        const std::u16string* subject = nullptr;
        std::vector<int32_t> answer;
    };
    auto index = std::make_shared<Index>();
    return C::Terminal([index, build](const std::u16string& subject, int offset) -> int {
        Index& ix = *index;
        if (ix.generation != g_matchGeneration || ix.subject != &subject) {
            ix.answer = build(subject);
            ix.generation = g_matchGeneration;
            ix.subject = &subject;
        }
        if (offset < 0 || static_cast<size_t>(offset) >= ix.answer.size()) return -1;
        return ix.answer[static_cast<size_t>(offset)];
    });
}

// "Everything up to the next `close`" as one terminal: where the grammar would take any character
// but `close` and then require `close`, repeated at every position this is quadratic on a line with
// no `close`; the index of the next `close` from every position, built once per subject, makes it
// linear. The terminal ends on the `close` (which the grammar then matches) and fails when there is
// none.
Patt UpTo(char16_t close, bool escapes) {
    return IndexedTerminal(
        [close, escapes](const std::u16string& subject) { return NextIndex(subject, close, escapes); });
}

// ---- Colour spans decided ahead ----

bool StartsWith(const std::u16string& s, size_t at, std::u16string_view text) {
    return at <= s.size() && s.size() - at >= text.size() && std::u16string_view(s).substr(at, text.size()) == text;
}

bool IsHexUnit(char16_t ch) {
    return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F') || (ch >= u'a' && ch <= u'f');
}

bool IsColourCodeAt(const std::u16string& s, size_t at) {
    if (!StartsWith(s, at, u"[") || s.size() - at < 8 || s[at + 7] != u']') return false;
    for (size_t i = at + 1; i < at + 7; ++i)
        if (!IsHexUnit(s[i])) return false;
    return true;
}

bool IsIdentifierUnit(char16_t ch, bool first) {
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch == u'_' ||
           (!first && ch >= u'0' && ch <= u'9');
}

// Which of the grammars below a span table is for: their spans differ only in what INNER may take.
enum class SpanGrammar { Rich, Plain };

// Where the colour span that opens at each position ends, or -1 where none opens or it fails. A
// span fails only at its END (two "[-]" in a row), after its INNER has taken every nested span,
// so trying each colour code as a span, failing and trying the next would cost time exponential in
// the nesting (14 codes and "x[-][-]" are a second of matching). This walks the subject once from
// its end instead: where the INNER repetition that starts at a position stops is the same whichever
// span it is in, so each position's stop is the next step's, and a span's fate is known at its
// code. The grammar tries a span only where this says it succeeds, and then matches it once.
std::vector<int32_t> SpanEnds(const std::u16string& s, SpanGrammar grammar) {
    const size_t n = s.size();
    const std::vector<int32_t> colon = NextIndex(s, u':', false);
    const std::vector<int32_t> brace = NextIndex(s, u'}', grammar == SpanGrammar::Rich);
    const std::vector<int32_t> bracket =
        grammar == SpanGrammar::Plain ? NextIndex(s, u']', false) : std::vector<int32_t>();
    // The end of the text item "{identifier:param:text}" opening at `at`, or 0 when there is none.
    const auto textItemEnd = [&](size_t at) -> size_t {
        size_t i = at + 1;
        if (i >= n || !IsIdentifierUnit(s[i], true)) return 0;
        while (i < n && IsIdentifierUnit(s[i], false)) ++i;
        if (i >= n || s[i] != u':') return 0;
        const int32_t c = colon[i + 1];
        if (c < 0) return 0;
        const int32_t b = brace[static_cast<size_t>(c) + 1];
        return b < 0 ? 0 : static_cast<size_t>(b) + 1;
    };
    std::vector<int32_t> spanEnd(n + 2, -1);
    std::vector<int32_t> innerStop(n + 1, static_cast<int32_t>(n));
    for (size_t q = n; q-- > 0;) {
        if (IsColourCodeAt(s, q)) {
            const auto e = static_cast<size_t>(innerStop[q + 8]);
            if (!StartsWith(s, e, u"[-]")) {
                spanEnd[q] = static_cast<int32_t>(e);  // open at the end of the text
            } else if (!StartsWith(s, e + 3, u"[-]")) {
                spanEnd[q] = static_cast<int32_t>(e + 3);
            }
        }
        // One step of INNER from q, in the grammar's order of alternatives.
        size_t step = q + 1;
        if (s[q] == u'\\' && q + 1 < n) {
            step = q + 2;
        } else if (StartsWith(s, q, u"[-]")) {
            innerStop[q] = static_cast<int32_t>(q);
            continue;
        } else if (spanEnd[q] >= 0) {
            step = static_cast<size_t>(spanEnd[q]);
        } else if (s[q] == u'[' && grammar == SpanGrammar::Plain && bracket[q + 1] >= 0) {
            step = static_cast<size_t>(bracket[q + 1]) + 1;
        } else if (s[q] == u'{') {
            if (const size_t end = textItemEnd(q); end != 0) step = end;
        }
        innerStop[q] = innerStop[step];
    }
    // The terminal consumes nothing: it answers its own offset where a span succeeds.
    for (size_t q = 0; q < n; ++q) spanEnd[q] = spanEnd[q] >= 0 ? static_cast<int32_t>(q) : -1;
    return spanEnd;
}

// Succeeds, consuming nothing, where a colour span of `grammar` opens and succeeds.
Patt SpanSucceedsHere(SpanGrammar grammar) {
    return IndexedTerminal([grammar](const std::u16string& subject) { return SpanEnds(subject, grammar); });
}

Patt Hex() { return C::R(u'0', u'9') | C::R(u'A', u'F') | C::R(u'a', u'f'); }
Patt ColourCode() { return u"[" & Hex().Repeat(6) & u"]"; }
Patt Escape() { return u"\\" & C::P(1); }
// One character: a surrogate pair stays whole.
Patt OneChar() { return (C::R(0xD800, 0xDBFF) & C::R(0xDC00, 0xDFFF)) | C::P(1); }
Patt Identifier() {
    const Patt first = C::R(u'a', u'z') | C::R(u'A', u'Z') | u"_";
    return first & ((first | C::R(u'0', u'9')) * 0);
}

// One or more characters none of which is in `stops`: where every alternative but "any character"
// needs one of `stops` to begin, a run of the others is taken in one step instead of one by one
// (the same text, matched far faster: the matcher runs it as one loop over a character class).
Patt RunWithout(std::u16string_view stops) { return ((!C::S(stops)) & C::P(1)) * 1; }

// The first of the alternatives that matches, as one choice (one matcher frame where nested
// two-way choices would take one each).
Patt FirstOf(std::initializer_list<Patt> alternatives) {
    std::vector<Peg::PatternRef> list;
    for (const Patt& p : alternatives) list.emplace_back(p);
    return Peg::MultiOrderedChoice(std::move(list));
}

Patt Rewriting(const Patt& body) { return (body / RC::RemainByDefault(nullptr)) / RC::Root(); }

Ref<System::Object> PartsOf(int count) { return MakeRef<SimpleSink::SubstringArray>(static_cast<size_t>(count)); }

std::u16string Slot(const Ref<System::Object>& parts, int index) {
    auto* array = System::As<SimpleSink::SubstringArray>(parts.Get());
    if (array == nullptr || static_cast<size_t>(index) >= array->items.size()) return {};
    const Substring& s = array->items[static_cast<size_t>(index)];
    return s.HasValue() ? s.Value() : std::u16string();
}

// Replaces one matched item tag by the formatter's text (or removes it by type). The tag's parts
// are read from the tag itself (SplitItemTag), so the item grammar records no captures inside it
// and the matcher takes a tag in one inline step.
class InputChatItemReplaceCaptor final : public RC::CustomCaptor {
protected:
    Ref<System::Object> OnPreProcess(RC::IStringSink&, ICaptorState&) override { return nullptr; }
    void OnPostProcess(RC::IStringSink& sink, ICaptorState& state, const Ref<System::Object>&) override {
        auto* st = System::As<ChatState>(state.ProcessParam().Get());
        const Substring& capture = state.Capture();
        if (st == nullptr) {
            RC::Append(sink, capture);
            return;
        }
        const std::u16string_view tag =
            std::u16string_view(*capture.WholeString())
                .substr(static_cast<size_t>(capture.Begin()), static_cast<size_t>(capture.Length()));
        if (st->destType == ECChatUtility::DestType::ClearByType) {
            if (SplitItemTag(tag).type != st->clearType) RC::Append(sink, capture);
            return;
        }
        FormatterAnswer answer = CallChatItemFormatter(tag, st->sourceType == ECChatUtility::SourceType::Input);
        st->GenerateItemHelper(answer.data.Get());
        if (answer.accept && answer.text) {
            RC::Append(sink, *answer.text);
        } else {
            RC::Append(sink, capture);
        }
    }
};

// Replaces one text item "{type:param:text}" by FormatHtmlText's answer.
class TextItemReplaceCaptor final : public RC::CustomCaptor {
protected:
    Ref<System::Object> OnPreProcess(RC::IStringSink&, ICaptorState&) override { return PartsOf(3); }
    void OnPostProcess(RC::IStringSink& sink, ICaptorState&, const Ref<System::Object>& parts) override {
        const std::u16string type = Slot(parts, 0), param = Slot(parts, 1), text = Slot(parts, 2);
        std::optional<std::u16string> html = CallFormatHtmlText(type, param, text);
        RC::Append(sink, html ? *html : u"(None:" + type + u"," + param + u"," + text + u")");
    }
};

const Patt& RemoveColorCodePattern() {
    static const Patt* s_grammar = new Patt(Rewriting(
        FirstOf({RunWithout(u"\\["), Escape(), (ColourCode() | C::P(u"[-]")) / RC::Remove(nullptr), C::P(1)}) * 0));
    return *s_grammar;
}

const Patt& InputChatItemPattern() {
    static const Patt* s_grammar = [] {
        const Patt sep = C::S(u" ,:");
        const Patt letter = C::R(u'A', u'Z') | C::R(u'a', u'z') | u"_";
        const Patt valueChar = (!C::S(u" ,:[]")) & C::P(1);
        const Patt value = valueChar * 1;
        // One to five letters, and one to four value characters, with no more of them after: a
        // repetition in a range fails where one more would match, so each is one loop.
        const Patt type = letter.RepeatInRange(1, 5);
        const Patt shortValue = valueChar.RepeatInRange(1, 4);
        // Up to three values: a short one right after the type counts as the first, each other
        // follows separators. A value ends at a separator or a bracket, so a fourth one after the
        // third fails the tag (the range fails where one more would match), as does anything but
        // separators before the closing bracket.
        const Patt separated = sep * 1 & value;
        const Patt values = FirstOf({shortValue & separated.RepeatInRange(0, 2), separated.RepeatInRange(0, 3)});
        const Patt close = (sep * 0) & u"]";
        const Patt item =
            (u"[" & (sep * 0) & type & values & close) / Ref<ICaptor>(MakeRef<InputChatItemReplaceCaptor>());
        const Patt body = (FirstOf({RunWithout(u"\\["), Escape(), item, C::P(1)}) * 0) / RC::RemainByDefault(nullptr);
        // The outermost captor makes the state's sink the environment.
        return new Patt(body / [](ICaptorState& state) -> Ref<System::Object> {
            auto* st = System::As<ChatState>(state.ProcessParam().Get());
            return st != nullptr ? Ref<System::Object>(st->sink) : Ref<System::Object>();
        });
    }();
    return *s_grammar;
}

Patt TextItem(const Patt& textField) {
    return (u"{" & (Identifier() / SimpleSink::SetArray(0)) & u":" & (UpTo(u':', false) / SimpleSink::SetArray(1)) &
            u":" & (textField / SimpleSink::SetArray(2)) & u"}") /
           Ref<ICaptor>(MakeRef<TextItemReplaceCaptor>());
}

// A colour span: "[" six digits "]", INNER, END, where END is one "[-]" not followed by another, or
// the end of INNER without one.
Patt Span(SpanGrammar grammar, const Patt& open, const Ref<ICaptor>& close, const Patt& innerPart) {
    const Patt inner = innerPart * 0;
    const Patt end = ((u"[-]" & !C::P(u"[-]")) | ((!C::P(u"[-]")) & C::P())) / close;
    return SpanSucceedsHere(grammar) & open & inner & end;
}

const Patt& RichTextPattern() {
    static const Patt* s_grammar = [] {
        const Patt escape = Escape() / RC::Replace(
                                           [](const Substring& capture, const Ref<System::Object>&) {
                                               return EscapeCharacter(capture.Value().substr(1));
                                           },
                                           nullptr);
        // A run of ordinary characters, each still escaped on its own and in order.
        const Patt run =
            RunWithout(u"\\[{") / RC::Replace([](const Substring& capture,
                                                 const Ref<System::Object>&) { return EscapeEach(capture.Value()); },
                                              nullptr);
        const Patt oneChar =
            OneChar() / RC::Replace([](const Substring& capture,
                                       const Ref<System::Object>&) { return EscapeCharacter(capture.Value()); },
                                    nullptr);
        const Patt innerChar =
            (C::S(u"<>&") / RC::Replace([](const Substring& capture,
                                           const Ref<System::Object>&) { return HostEscaped(capture.Value()); },
                                        nullptr)) |
            C::P(1);
        const Patt textItem = TextItem(UpTo(u'}', true));
        C::PattProxy span = C::Proxy();
        const Patt open = (C::P(u"[") / RC::Replace(u"<font color=#", nullptr)) & Hex().Repeat(6) &
                          (C::P(u"]") / RC::Replace(u">", nullptr));
        span.SetTo(Span(
            SpanGrammar::Rich, open, RC::Replace(u"</font>", nullptr),
            FirstOf({RunWithout(u"\\[{<>&"), escape, (!C::P(u"[-]")) & FirstOf({Patt(span), textItem, innerChar})})));
        return new Patt(Rewriting(FirstOf({run, escape, Patt(span), textItem, oneChar}) * 0));
    }();
    return *s_grammar;
}

const Patt& PlainTextPattern() {
    static const Patt* s_grammar = [] {
        const Patt bracket = (u"[" & UpTo(u']', false) & u"]") / RC::Remove(nullptr);
        const Patt textItem =
            (u"{" & Identifier() & u":" & UpTo(u':', false) & u":" & (UpTo(u'}', false) / RC::Remain(nullptr)) & u"}") /
            RC::CleanByDefault(nullptr);
        C::PattProxy span = C::Proxy();
        span.SetTo(Span(SpanGrammar::Plain, ColourCode(), RC::Remain(nullptr),
                        FirstOf({RunWithout(u"\\[{"), Escape(),
                                 (!C::P(u"[-]")) & FirstOf({Patt(span), bracket, textItem, C::P(1)})})));
        return new Patt(
            Rewriting(FirstOf({RunWithout(u"\\[{"), Escape(), Patt(span), bracket, textItem, C::P(1)}) * 0));
    }();
    return *s_grammar;
}

std::u16string RewriteIntoBuilder(const Patt& grammar, std::u16string_view text) {
    auto builder = MakeRef<System::Text::StringBuilder>();
    builder->EnsureCapacity(text.size());  // most rewrites keep most of the text
    ++g_matchGeneration;
    Ref<IMatchResult> result = Peg::Match(grammar, std::make_shared<const std::u16string>(text), nullptr);
    if (!result) return std::u16string(text);
    result->ProcessCapture(RC::Sink(builder));
    return builder->Units();
}

std::u16string RewriteItems(std::u16string_view text, const Ref<ChatState>& state) {
    ++g_matchGeneration;
    Ref<IMatchResult> result =
        Peg::Match(InputChatItemPattern(), std::make_shared<const std::u16string>(text), nullptr);
    if (!result) return std::u16string(text);
    auto* sink = static_cast<RC::StringBuilderSink*>(state->sink.Get());
    sink->StringBuilder()->EnsureCapacity(text.size());  // tags are mostly kept or replaced by as much
    result->ProcessCapture(state);
    return sink->StringBuilder()->Units();
}

Ref<RC::IStringSink> NewSink() { return RC::Sink(MakeRef<System::Text::StringBuilder>()); }

}  // namespace

Ref<ChatState> ChatState::MakeInput(ECChatUtility::DestType destType, Ref<RC::IStringSink> sink) {
    auto state = MakeRef<ChatState>();
    state->sourceType = SourceType::Input;
    state->destType = destType;
    state->sink = std::move(sink);
    return state;
}

Ref<ChatState> ChatState::MakeClearByTypeInput(std::u16string clearType, Ref<RC::IStringSink> sink) {
    auto state = MakeRef<ChatState>();
    state->sourceType = SourceType::Server;
    state->destType = DestType::ClearByType;
    state->clearType = std::move(clearType);
    state->sink = std::move(sink);
    return state;
}

Ref<ChatState> ChatState::MakeServer(ECChatUtility::DestType destType, Ref<RC::IStringSink> sink,
                                     std::optional<std::vector<std::u16string>> serverItemContentList) {
    auto state = MakeRef<ChatState>();
    state->sourceType = SourceType::Server;
    state->destType = destType;
    state->sink = std::move(sink);
    state->serverItemContentList = std::move(serverItemContentList);
    return state;
}

void ChatState::GenerateItemHelper(const Octets* data) {
    if (data == nullptr) return;
    if (!inputItemData) {
        inputItemData = MakeRef<Octets>(*data);
    } else {
        inputItemData->insert(inputItemData->size(), *data);
    }
    ++inputItemIndex;
}

const std::u16string* ChatState::GetServerItemContent(int32_t index) const {
    if (!serverItemContentList || index < 0 || static_cast<size_t>(index) >= serverItemContentList->size())
        return nullptr;
    return &(*serverItemContentList)[static_cast<size_t>(index)];
}

std::u16string ECChatUtility::PreProcessChatInput(std::u16string_view userInputString) {
    return RewriteIntoBuilder(RemoveColorCodePattern(), userInputString);
}

std::u16string ECChatUtility::InputToClient(std::u16string_view inputStr, Ref<Octets>& data) {
    Ref<ChatState> state = ChatState::MakeInput(DestType::Client, NewSink());
    std::u16string out = RewriteItems(inputStr, state);
    data = state->inputItemData;
    return out;
}

std::u16string ECChatUtility::ClearItem(std::u16string_view oldStr) {
    return RewriteItems(oldStr, ChatState::MakeInput(DestType::Clear, NewSink()));
}

std::u16string ECChatUtility::ClearItemByType(std::u16string_view oldStr, std::u16string_view itemType) {
    return RewriteItems(oldStr, ChatState::MakeClearByTypeInput(std::u16string(itemType), NewSink()));
}

std::u16string ECChatUtility::ServerToText(std::u16string_view serverStr, const Ref<Octets>& data) {
    std::optional<std::vector<std::u16string>> list = CallS2CItemParseData(data);
    return RewriteItems(serverStr, ChatState::MakeServer(DestType::Text, NewSink(), std::move(list)));
}

std::u16string ECChatUtility::GenerateRichText(std::u16string_view textWithItem) {
    return RewriteIntoBuilder(RichTextPattern(), textWithItem);
}

std::u16string ECChatUtility::GeneratePlainText(std::u16string_view textWithItem) {
    return RewriteIntoBuilder(PlainTextPattern(), textWithItem);
}

void ECChatUtility::OnClickHTML(VornicEngine::GameObject* link, const std::string& paramStr) {
    ScriptCall call("OnClickHTML");
    if (!call.present()) return;
    LuaStatic::AddGameObject2Lua(call.L(), link);
    LuaDLL::lua_pushstring(call.L(), paramStr);
    call.Invoke(2, 0);
}

void ECChatUtility::SetMsgTable(int32_t msgTableRef, int32_t instanceRef) {
    if (wLua::L == nullptr || wLua::L->L() == nullptr) return;
    lua_State* L = wLua::L->L();
    if (m_luaTableRef != LUA_NOREF) LuaDLL::luaL_unref(L, kRegistry, m_luaTableRef);
    if (m_luaInstanceRef != LUA_NOREF) LuaDLL::luaL_unref(L, kRegistry, m_luaInstanceRef);
    m_luaTableRef = msgTableRef;
    m_luaInstanceRef = instanceRef;
}
