// Text layout beside its anchors, in one run:
// - WrapText then Print of a 4,000-character Latin paragraph (bitmap font, markup on, a colour tag
//   every 40 characters) against a loop that looks each advance up in a flat array, breaks at
//   spaces and appends one quad to reserved vectors: goal at most 3x per glyph, and no allocation
//   per call after warm-up (the allocations per call are printed);
// - a label's Outline8 printing against its plain printing: goal at most 10x;
// - a five-step ShrinkContent against one wrap at the final size: goal at most 6x.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "support/RatioReporter.h"
#include "ui/toolkit/text/FeskText.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"

// Every allocation of this binary is counted, so a benchmark can say how many one call makes.
namespace {
std::atomic<long long> s_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The count, for the other benchmark files of this binary.
long long BenchAllocationCount() { return s_allocations.load(std::memory_order_relaxed); }

namespace {

using namespace VornicEngine;

constexpr int kAdvance = 6;
constexpr int kSpace = 4;
constexpr int kRegion = 300;
constexpr int kShrinkHeight = 90;

// A bitmap font of printable ASCII, 5 x 8 glyphs with advance 6 (the space 4), size 10.
struct BenchFont {
    Ref<GameObject> go = MakeRef<GameObject>("bench font");
    UIFont* font = go->AddComponent<UIFont>();
    BenchFont() {
        BMFont bm;
        bm.SetcharSize(10);
        bm.SettexWidth(256);
        bm.SettexHeight(256);
        for (int32_t c = 32; c < 127; ++c) {
            BMGlyph* g = bm.GetGlyph(c, true);
            g->x = ((c - 32) % 16) * 8;
            g->y = ((c - 32) / 16) * 12;
            g->width = c == ' ' ? 0 : 5;
            g->height = c == ' ' ? 0 : 8;
            g->offsetY = 1;
            g->advance = c == ' ' ? kSpace : kAdvance;
        }
        font->SetbmFont(MakeRef<BMFont>(bm).Get());
    }
};

BenchFont& Font() {
    static BenchFont* font = [] {
        Debug::SetEchoToStandardError(false);
        return new BenchFont();
    }();
    return *font;
}

// 4,000 characters of words of 3 to 8 letters, a colour tag before every 40th character.
std::u16string Paragraph(bool tags) {
    std::u16string text;
    int letters = 0;
    for (int word = 0; static_cast<int>(text.size()) < 4000; ++word) {
        const int length = 3 + word % 6;
        for (int i = 0; i < length; ++i, ++letters) {
            if (tags && letters % 40 == 0) text += (letters / 40) % 2 == 0 ? u"[FF8000]" : u"[-]";
            text += static_cast<char16_t>(u'a' + (word + i) % 26);
        }
        text += u' ';
    }
    return text;
}

void SetUpFeskText() {
    FeskText::bitmapFont = Ref<UIFont>(Font().font);
    FeskText::fontSize = 10;
    FeskText::fontScale = 1.0f;
    FeskText::encoding = true;
    FeskText::rectWidth = FeskText::regionWidth = kRegion;
    FeskText::rectHeight = FeskText::regionHeight = 1000000;
    FeskText::maxLines = 0;
    FeskText::alignment = FeskText::Alignment::Left;
    FeskText::Update();
}

void BM_WrapAndPrint(benchmark::State& state) {
    SetUpFeskText();
    const std::u16string text = Paragraph(true);
    std::u16string wrapped;
    BetterList<Vector3> verts;
    BetterList<Vector2> uvs;
    BetterList<Color> cols;
    const auto once = [&] {
        FeskText::WrapText(text, wrapped, false);
        verts.Clear();
        uvs.Clear();
        cols.Clear();
        FeskText::Print(wrapped, verts, &uvs, &cols);
    };
    once();
    once();
    const long long before = s_allocations.load();
    for (auto _ : state) {
        once();
        benchmark::DoNotOptimize(verts.buffer.data());
    }
    state.counters["allocs/call"] = static_cast<double>(s_allocations.load() - before) /
                                    static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    FeskText::bitmapFont = nullptr;
}
BENCHMARK(BM_WrapAndPrint)->Repetitions(15);

// The anchor: advances from a flat array, a break at the last space when the line overflows, one
// quad per glyph appended to reserved vectors.
void BM_Anchor_FlatLayout(benchmark::State& state) {
    const std::u16string text = Paragraph(false);
    float advance[128];
    for (int c = 0; c < 128; ++c) advance[c] = c == ' ' ? kSpace : kAdvance;
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    verts.reserve(text.size() * 4);
    uvs.reserve(text.size() * 4);
    cols.reserve(text.size() * 4);
    for (auto _ : state) {
        verts.clear();
        uvs.clear();
        cols.clear();
        float x = 0.0f, y = 0.0f;
        size_t lineStart = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            const float w = advance[c & 127];
            if (x + w > kRegion) {
                x = 0.0f;
                y -= 10.0f;
                lineStart = verts.size();
            }
            if (c != u' ') {
                verts.emplace_back(x, y - 9.0f, 0.0f);
                verts.emplace_back(x, y - 1.0f, 0.0f);
                verts.emplace_back(x + 5.0f, y - 1.0f, 0.0f);
                verts.emplace_back(x + 5.0f, y - 9.0f, 0.0f);
                for (int k = 0; k < 4; ++k) {
                    uvs.emplace_back(static_cast<float>(c) / 256.0f, 0.5f);
                    cols.push_back(Color::white());
                }
            }
            x += w;
        }
        benchmark::DoNotOptimize(verts.data());
        benchmark::DoNotOptimize(lineStart);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Anchor_FlatLayout)->Repetitions(15);

// A label of about 500 characters, filled as it would be for its draw call.
struct BenchLabel {
    Ref<GameObject> go = MakeRef<GameObject>("bench label");
    UILabel* label = go->AddComponent<UILabel>();
    BetterList<Vector3> verts;
    BetterList<Vector2> uvs;
    BetterList<Color> cols;
    explicit BenchLabel(UILabel::Effect effect) {
        label->SetbitmapFont(Font().font);
        label->SetfontSize(10);
        label->SetDimensions(kRegion, 1000);
        label->SetoverflowMethod(UILabel::Overflow::ClampContent);
        label->SeteffectStyle(effect);
        label->Settext(Paragraph(false).substr(0, 500));
        label->processedText();
    }
    void Fill() {
        verts.Clear();
        uvs.Clear();
        cols.Clear();
        label->OnFill(verts, uvs, cols);
        benchmark::DoNotOptimize(verts.buffer.data());
    }
};

void BM_LabelPlain(benchmark::State& state) {
    BenchLabel b(UILabel::Effect::None);
    for (auto _ : state) b.Fill();
}
BENCHMARK(BM_LabelPlain)->Repetitions(15);

void BM_LabelOutline8(benchmark::State& state) {
    BenchLabel b(UILabel::Effect::Outline8);
    for (auto _ : state) b.Fill();
}
BENCHMARK(BM_LabelOutline8)->Repetitions(15);

// A label whose text fits only at size 12 when its font is 20: five wraps (20, 18, 16, 14, 12).
void BM_ShrinkFiveSteps(benchmark::State& state) {
    BenchLabel b(UILabel::Effect::None);
    b.label->SetoverflowMethod(UILabel::Overflow::ShrinkContent);
    b.label->SetfontSize(20);
    Font().font->bmFont()->SetcharSize(20);
    b.label->SetDimensions(kRegion, kShrinkHeight);
    for (auto _ : state) {
        b.label->ProcessText();
        benchmark::DoNotOptimize(b.label->finalFontSize());
    }
    state.counters["final size"] = b.label->finalFontSize();
    Font().font->bmFont()->SetcharSize(10);
}
BENCHMARK(BM_ShrinkFiveSteps)->Repetitions(15);

void BM_WrapAtFinalSize(benchmark::State& state) {
    SetUpFeskText();
    // The label's final step: size 12 of a font of 20, with its markup switch (on by default).
    FeskText::encoding = true;
    FeskText::fontSize = 20;
    FeskText::fontScale = 0.6f;
    FeskText::rectHeight = FeskText::regionHeight = kShrinkHeight;
    FeskText::Update();
    const std::u16string text = Paragraph(false).substr(0, 500);
    std::u16string wrapped;
    for (auto _ : state) {
        FeskText::WrapText(text, wrapped, true, false, false);
        benchmark::DoNotOptimize(wrapped.data());
    }
    FeskText::bitmapFont = nullptr;
}
BENCHMARK(BM_WrapAtFinalSize)->Repetitions(15);

}  // namespace

BENCH_RATIO("BM_WrapAndPrint", "BM_Anchor_FlatLayout", "per glyph, goal: at most 3x");
BENCH_RATIO("BM_LabelOutline8", "BM_LabelPlain", "goal: at most 10x");
BENCH_RATIO("BM_ShrinkFiveSteps", "BM_WrapAtFinalSize", "goal: at most 6x");
