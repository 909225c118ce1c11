// The rich-text engine and the chat conversion beside their anchors, in one run:
// - reading 64 KiB of chat markup (words, b, font and a tags, entities) into chunks against a plain
//   scan that splits the same text at spaces and angle brackets into as many pieces: goal at most 3x;
// - relayout of a 40-line chat with the toolkit device (bitmap font) against measuring the same
//   words with the text printer directly: goal at most 2x, and no allocation per relayout after
//   warm-up (the allocations per relayout are printed);
// - ServerToText of a 1 KiB line of colour codes and item tags (no message table, so no callbacks)
//   against a hand-written single-pass scanner of the same two notations: goal at most 10x;
// - the same markup reading against a plain byte scan of it (one pass classifying each character as
//   text, tag or entity and counting where a piece ends, nothing copied): goal at most 3x, and a
//   tenth of the markup against the whole: goal at most 11x;
// - the same ServerToText against Lua's own string.gsub pass over the same line with the equivalent
//   pattern (an item tag: "[", separators, a type of letters, values, "]"; each match handed to a
//   function that keeps it): goal at most 3x, and a 10 KiB line against the 1 KiB one: goal at most 11x.

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "BenchText.h"
#include "support/RatioReporter.h"
#include "ui/chat/ECChatUtility.h"
#include "ui/toolkit/richtext/FeskDevice.h"
#include "ui/toolkit/richtext/FeskHTML.h"
#include "ui/toolkit/richtext/HtCompiler.h"
#include "ui/toolkit/richtext/HtEngine.h"
#include "ui/toolkit/richtext/HtmlChunkCollection.h"
#include "ui/toolkit/text/FeskText.h"
#include "ui/toolkit/text/UIFont.h"

long long BenchAllocationCount();  // TextLayoutBench.cpp counts every allocation of this binary

namespace {

using namespace Kestrane;

std::u16string ChatMarkup(size_t size) {
    std::u16string text;
    for (int i = 0; text.size() < size; ++i) {
        text += u"<font color=#FF8800>Trader" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                u"</font>: selling <a href=item#ECTextItemComponent#1001>Iron Sword</a> now &amp; <b>cheap</b> "
                u"&lt;deal&gt; today<br>";
    }
    return text;
}

// Reads `size` characters of chat markup into chunks, as a rich-text label does; `bytes` sets the rate.
void ReadMarkup(benchmark::State& state, size_t size, bool bytes) {
    const std::u16string text = ChatMarkup(size);
    Core::Reader reader;
    Ref<HtmlChunkCollection> chunks = OP_HtmlChunkCollection::Acquire();
    size_t count = 0;
    for (auto _ : state) {
        reader.SetSource(text);
        chunks->Read(reader);
        count = chunks->Count();
        benchmark::DoNotOptimize(count);
    }
    chunks->Dispose();
    state.counters["chunks"] = static_cast<double>(count);
    if (bytes) state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_RichTextRead64K(benchmark::State& state) { ReadMarkup(state, 65536, true); }
BENCHMARK(BM_RichTextRead64K)->Repetitions(15);

// A tenth of the markup and the whole, for the growth: their bytes are not set, so the ratio is of
// whole reads.
void BM_RichTextReadTenth(benchmark::State& state) { ReadMarkup(state, 6554, false); }
BENCHMARK(BM_RichTextReadTenth)->Repetitions(15);
void BM_RichTextReadWhole(benchmark::State& state) { ReadMarkup(state, 65536, false); }
BENCHMARK(BM_RichTextReadWhole)->Repetitions(15);

// The plain byte scan: each character once, as text, inside a tag ("<" to ">") or inside an entity
// ("&" to ";"), counting the pieces a reader would end (a word at a space, a tag, an entity).
void BM_Anchor_ByteScan(benchmark::State& state) {
    const std::u16string text = ChatMarkup(65536);
    size_t count = 0;
    for (auto _ : state) {
        count = 0;
        enum { Text, Tag, Entity } mode = Text;
        bool inWord = false;
        for (const char16_t c : text) {
            switch (mode) {
                case Text:
                    if (c == u'<' || c == u'&') {
                        count += inWord ? 1 : 0;
                        inWord = false;
                        mode = c == u'<' ? Tag : Entity;
                    } else if (c == u' ') {
                        count += inWord ? 1 : 0;
                        inWord = false;
                    } else {
                        inWord = true;
                    }
                    break;
                case Tag:
                    if (c == u'>') {
                        ++count;
                        mode = Text;
                    }
                    break;
                case Entity:
                    if (c == u';') {
                        ++count;
                        mode = Text;
                    }
                    break;
            }
        }
        count += inWord ? 1 : 0;
        benchmark::DoNotOptimize(count);
    }
    state.counters["pieces"] = static_cast<double>(count);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Anchor_ByteScan)->Repetitions(15);

void BM_Anchor_SplitScan(benchmark::State& state) {
    const std::u16string text = ChatMarkup(65536);
    std::vector<std::u16string> pieces(4096);
    size_t count = 0;
    for (auto _ : state) {
        count = 0;
        size_t start = 0;
        for (size_t i = 0; i <= text.size(); ++i) {
            const bool stop = i == text.size() || text[i] == u' ' || text[i] == u'<' || text[i] == u'>';
            if (!stop) continue;
            if (i > start) {
                if (count == pieces.size()) pieces.resize(pieces.size() * 2);
                pieces[count++].assign(text, start, i - start);
            }
            start = i + 1;
        }
        benchmark::DoNotOptimize(count);
    }
    state.counters["chunks"] = static_cast<double>(count);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Anchor_SplitScan)->Repetitions(15);

// A bitmap font of printable ASCII, advance 6 (the space 4), size 10, as the toolkit device's default.
struct BenchChatFont {
    Ref<VornicEngine::GameObject> go = MakeRef<VornicEngine::GameObject>("bench chat font");
    UIFont* font = go->AddComponent<UIFont>();
    BenchChatFont() {
        VornicEngine::Debug::SetEchoToStandardError(false);
        BMFont bm;
        bm.SetcharSize(10);
        bm.SettexWidth(256);
        bm.SettexHeight(256);
        for (int32_t c = 32; c < 127; ++c) {
            BMGlyph* g = bm.GetGlyph(c, true);
            g->width = c == ' ' ? 0 : 5;
            g->height = c == ' ' ? 0 : 8;
            g->advance = c == ' ' ? 4 : 6;
        }
        font->SetbmFont(MakeRef<BMFont>(bm).Get());
        // The face "default" through the engine's resource loader.
        HtEngine::m_loadRes = [held = go](const std::string& path) {
            return path == "default" ? Ref<VornicEngine::Object>(held) : Ref<VornicEngine::Object>();
        };
        HtEngine::DefaultFontSize = 10;
        HtEngine::RegisterDevice(MakeRef<Fesk::FeskDevice>());
    }
};

// The font and the device, made again when another benchmark's engine reset destroyed the font (a
// layout with a dead font measures nothing).
BenchChatFont& ChatFont() {
    static std::unique_ptr<BenchChatFont> font;
    return bench_text::LiveFont(font);
}

std::u16string FortyLines() {
    std::u16string text;
    for (int i = 0; i < 40; ++i) {
        text +=
            u"<font color=#FF8800>Trader</font>: selling <a href=item#ECTextItemComponent#1001>Iron Sword</a> "
            u"now &amp; cheap, come and see the stall by the gate<br>";
    }
    return text;
}

// The allocations of every timed relayout, and how many relayouts there were, over all runs (each
// after its own warm-up).
long long g_relayoutAllocations = 0;
long long g_relayouts = 0;
int g_relayoutWarmUp = 0;  // the longest warm-up a run took

void BM_RichTextRelayout40(benchmark::State& state) {
    ChatFont();
    const std::u16string text = FortyLines();
    Ref<HtCompiler> compiler = HtEngine::GetCompiler();
    // Warm-up: until a relayout allocates nothing (the pools grow by a doubling step until they hold
    // a layout's chunks, which takes a few relayouts), at most 50.
    int warmUp = 0;
    while (warmUp < 50) {
        const long long before = BenchAllocationCount();
        compiler->Compile(text, 400);
        ++warmUp;
        if (BenchAllocationCount() == before) break;
    }
    if (warmUp > g_relayoutWarmUp) g_relayoutWarmUp = warmUp;
    if (!(compiler->CompiledHeight > 0)) {
        state.SkipWithError("the 40 lines laid out to no height");
        compiler->Dispose();
        return;
    }
    // Counted around each relayout alone: the benchmark library allocates as its loop starts and ends.
    long long allocations = 0;
    long long rounds = 0;
    for (auto _ : state) {
        const long long before = BenchAllocationCount();
        compiler->Compile(text, 400);
        allocations += BenchAllocationCount() - before;
        ++rounds;
        benchmark::DoNotOptimize(compiler->CompiledHeight);
    }
    g_relayoutAllocations += allocations;
    g_relayouts += rounds;
    compiler->Dispose();
}
BENCHMARK(BM_RichTextRelayout40)->Repetitions(15);

void BM_Anchor_MeasureWords(benchmark::State& state) {
    ChatFont();
    // The words the 40 lines lay out, measured one by one with the printer set once per word.
    std::vector<std::u16string> words;
    for (int i = 0; i < 40; ++i) {
        for (const char16_t* w : {u"Trader", u":", u"selling", u"Iron", u"Sword", u"now", u"&", u"cheap,", u"come",
                                  u"and", u"see", u"the", u"stall", u"by", u"the", u"gate"}) {
            words.emplace_back(w);
        }
    }
    // Every other text setting as the toolkit device leaves it (its defaults), whatever a label of
    // another benchmark set.
    UIFont* font = ChatFont().font;
    bench_text::ResetFeskText(font);
    float total = 0;
    for (auto _ : state) {
        for (const std::u16string& word : words) {
            FeskText::bitmapFont = Ref<UIFont>(font);
            FeskText::fontSize = 10;
            FeskText::fontScale = 1.0f;
            FeskText::encoding = true;
            FeskText::rectWidth = FeskText::rectHeight = 2147483647;
            FeskText::Update();
            total += FeskText::CalculatePrintedSize(word).x;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_Anchor_MeasureWords)->Repetitions(15);

std::u16string ItemLine(size_t size = 1024) {
    std::u16string line;
    while (line.size() < size) line += u"[FF8800]Trader[-] sells [item 1001,2] and [it 7] ";
    return line;
}

void BM_ChatServerToText1K(benchmark::State& state) {
    const std::u16string line = ItemLine();
    size_t size = 0;
    for (auto _ : state) {
        size = ECChatUtility::ServerToText(line, nullptr).size();
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_ChatServerToText1K)->Repetitions(15);

// The same at ten times the line, and at 1 KiB again, neither setting its bytes: ratios of whole
// conversions, for the growth.
void BM_ChatServerToText(benchmark::State& state) {
    const std::u16string line = ItemLine(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ECChatUtility::ServerToText(line, nullptr).size());
}
BENCHMARK(BM_ChatServerToText)->Arg(1024)->Arg(10240)->Repetitions(15);

// Lua's own pass over the same line (a plain VM of the language's library alone): string.gsub with
// the item tag's pattern, each match handed to a function that keeps it (its answer nil), as the
// conversion keeps each tag without a formatter.
void BM_Anchor_LuaGsub(benchmark::State& state) {
    std::string line;
    for (const char16_t c : ItemLine()) line += static_cast<char>(c);  // ASCII
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const char* chunk =
        "local gsub = string.gsub\n"
        "local function keep(seps, kind) if #kind > 5 then return nil end end\n"
        "function convert(line) return (gsub(line, '%[([ ,:]*)([%a_]+)[^%[%]]*%]', keep)) end";
    // The language's own calls by their function names: the bridge's header takes the macro names.
    if (luaL_loadstring(L, chunk) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        state.SkipWithError(lua_tolstring(L, -1, nullptr));
        lua_close(L);
        return;
    }
    size_t size = 0;
    for (auto _ : state) {
        lua_getfield(L, LuaInterface::LUA_GLOBALSINDEX, "convert");
        lua_pushlstring(L, line.data(), line.size());
        lua_call(L, 1, 1);
        size = lua_objlen(L, -1);
        lua_settop(L, -2);
        benchmark::DoNotOptimize(size);
    }
    if (size != line.size()) state.SkipWithError("the pass did not keep the line");
    lua_close(L);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_Anchor_LuaGsub)->Repetitions(15);

bool IsHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }
bool IsTypeChar(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool IsSeparator(char16_t c) { return c == u' ' || c == u',' || c == u':'; }

// The same two notations by hand: colour codes kept, each well-formed item tag copied as it is (what
// ServerToText gives without a formatter), in one pass.
void BM_Anchor_ChatScanner(benchmark::State& state) {
    const std::u16string line = ItemLine();
    std::u16string out;
    for (auto _ : state) {
        out.clear();
        for (size_t i = 0; i < line.size();) {
            if (line[i] == u'[') {
                size_t j = i + 1;
                if (j + 6 < line.size() && line[j + 6] == u']') {
                    bool hex = true;
                    for (size_t k = 0; k < 6; ++k) hex = hex && IsHex(line[j + k]);
                    if (hex) {
                        out.append(line, i, 8);
                        i += 8;
                        continue;
                    }
                }
                while (j < line.size() && IsSeparator(line[j])) ++j;
                size_t t = j;
                while (t < line.size() && IsTypeChar(line[t])) ++t;
                size_t close = line.find(u']', t);
                if (t > j && t - j <= 5 && close != std::u16string::npos) {
                    out.append(line, i, close + 1 - i);
                    i = close + 1;
                    continue;
                }
            }
            out.push_back(line[i++]);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_Anchor_ChatScanner)->Repetitions(15);

// Nothing when the relayout did not run (a filter left it out), as for the ratios.
void PrintRelayoutAllocations() {
    if (g_relayouts == 0) return;
    std::printf(
        "Rich-text relayout of 40 chat lines: %lld allocations in %lld relayouts after a warm-up of at most %d, "
        "%.3f per relayout (goal 0)\n",
        g_relayoutAllocations, g_relayouts, g_relayoutWarmUp,
        static_cast<double>(g_relayoutAllocations) / static_cast<double>(g_relayouts));
}

}  // namespace

BENCH_RATIO("BM_RichTextRead64K", "BM_Anchor_SplitScan", "per byte, goal: at most 3x",
            "a plain scan splitting the same text at spaces and angle brackets into as many pieces");
BENCH_RATIO("BM_RichTextRelayout40", "BM_Anchor_MeasureWords", "goal: at most 2x",
            "the same words measured one by one with the text printer directly");
BENCH_RATIO("BM_ChatServerToText1K", "BM_Anchor_ChatScanner", "per byte, goal: at most 10x",
            "a hand-written single-pass scanner of the same colour codes and item tags");
BENCH_RATIO("BM_RichTextRead64K", "BM_Anchor_ByteScan", "per byte, goal: at most 3x",
            "a plain byte scan of the same markup: each character classified once (text, tag, entity), the "
            "pieces counted, nothing copied");
BENCH_RATIO("BM_RichTextReadWhole", "BM_RichTextReadTenth", "linear, goal: at most 11x",
            "the same reading of a tenth of the markup (6,554 characters)");
BENCH_RATIO("BM_ChatServerToText1K", "BM_Anchor_LuaGsub", "per byte, goal: at most 3x",
            "Lua's string.gsub over the same line with the item tag's pattern, each match kept by a function");
BENCH_RATIO("BM_ChatServerToText/10240", "BM_ChatServerToText/1024", "linear, goal: at most 11x",
            "the same conversion of a 1 KiB line");
BENCH_AFTER_RUN(&PrintRelayoutAllocations);
