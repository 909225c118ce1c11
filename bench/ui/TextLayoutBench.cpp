// Text layout beside its anchors, in one run:
// - WrapText then Print of a 4,000-character Latin paragraph (bitmap font, markup on, a colour tag
//   every 40 characters) against a loop that looks each advance up in a flat array, breaks at
//   spaces and appends one quad to reserved vectors: goal at most 3x per glyph, and no allocation
//   per call after warm-up (the allocations per call are printed);
// - a label's Outline8 printing against its plain printing: goal at most 10x;
// - a five-step ShrinkContent against one wrap at the final size: goal at most 6x;
// - a label of an engine font (the system's DejaVu Sans, glyphs already in its texture) laying out and
//   printing a 1,000-character paragraph against FreeType's own cached loop over the same text and
//   face (FTC_CMapCache_Lookup, FTC_ImageCache_Lookup, whose miss is FT_Load_Glyph, and the pen
//   advanced): goal at most 1.5x; and the same at 10,000 characters against 1,000: goal at most 11x.

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/render/Font.h"
#include "BenchText.h"
#include "support/RatioReporter.h"
#include "ui/toolkit/text/FeskText.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // malloc serves the replaced operator new below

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
#include "support/NothrowNew.h"  // the nothrow forms through the same two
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

// The font, made again when another benchmark's engine reset destroyed it (a label of a dead font
// prints nothing, and its benchmark would time nothing).
BenchFont& Font() {
    static std::unique_ptr<BenchFont> font;
    Debug::SetEchoToStandardError(false);
    return bench_text::LiveFont(font);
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

// Every text setting, whatever a label of another benchmark left: the font at size 10, markup on,
// lines of kRegion.
// The letters of a text, markup aside: each prints one quad.
int32_t Letters(const std::u16string& text) {
    int32_t letters = 0;
    bool inTag = false;
    for (char16_t c : text) {
        if (c == u'[') inTag = true;
        if (!inTag && c != u' ') ++letters;
        if (c == u']') inTag = false;
    }
    return letters;
}

void SetUpFeskText() {
    bench_text::ResetFeskText(Font().font);
    FeskText::fontSize = 10;
    FeskText::encoding = true;
    FeskText::rectWidth = FeskText::regionWidth = kRegion;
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
    // One quad per letter: fewer means a setting or a font another benchmark left cut the text short.
    const int32_t expected = 4 * Letters(text);
    if (verts.size != expected) {
        state.SkipWithError(
            ("printed " + std::to_string(verts.size) + " vertices, not " + std::to_string(expected)).c_str());
        return;
    }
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
    // The engine keeps every live object: a label left behind would be stepped by each later
    // benchmark that runs the engine's frame.
    ~BenchLabel() { Object::DestroyImmediate(go); }
    void Fill() {
        verts.Clear();
        uvs.Clear();
        cols.Clear();
        label->OnFill(verts, uvs, cols);
        benchmark::DoNotOptimize(verts.buffer.data());
    }
};

// The vertices a plain fill of the label gives: one quad per letter.
int32_t PlainLabelVertices() { return 4 * Letters(Paragraph(false).substr(0, 500)); }

// Fills the label `copies` times over its plain fill's count of vertices, or says what it filled.
bool FillsAsExpected(benchmark::State& state, BenchLabel& b, int32_t copies) {
    b.Fill();
    const int32_t expected = copies * PlainLabelVertices();
    if (b.verts.size == expected) return true;
    state.SkipWithError(
        ("the label filled " + std::to_string(b.verts.size) + " vertices, not " + std::to_string(expected)).c_str());
    return false;
}

void BM_LabelPlain(benchmark::State& state) {
    BenchLabel b(UILabel::Effect::None);
    if (!FillsAsExpected(state, b, 1)) return;
    for (auto _ : state) b.Fill();
}
BENCHMARK(BM_LabelPlain)->Repetitions(15);

// The outline is the text drawn eight times more, around it.
void BM_LabelOutline8(benchmark::State& state) {
    BenchLabel b(UILabel::Effect::Outline8);
    if (!FillsAsExpected(state, b, 9)) return;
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
    b.label->ProcessText();
    if (b.label->finalFontSize() != 12) {
        state.SkipWithError(("the label shrank to " + std::to_string(b.label->finalFontSize()) + ", not 12").c_str());
    }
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
    if (!FeskText::WrapText(text, wrapped, true, false, false)) {
        state.SkipWithError("the text does not fit at the final size");
    }
    for (auto _ : state) {
        FeskText::WrapText(text, wrapped, true, false, false);
        benchmark::DoNotOptimize(wrapped.data());
    }
    FeskText::bitmapFont = nullptr;
}
BENCHMARK(BM_WrapAtFinalSize)->Repetitions(15);

// The system face the engine font and FreeType's loop both read.
constexpr const char* kFaceFamily = "DejaVu Sans";
constexpr const char* kFaceFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int32_t kDynamicSize = 16;
constexpr int32_t kDynamicWidth = 400;

// A paragraph of `size` characters of the words the bitmap benchmarks print, no markup.
std::u16string PlainParagraph(size_t size) {
    std::u16string text;
    for (int word = 0; text.size() < size; ++word) {
        const int length = 3 + word % 6;
        for (int i = 0; i < length; ++i) text += static_cast<char16_t>(u'a' + (word + i) % 26);
        text += u' ';
    }
    text.resize(size);
    return text;
}

// A label of the engine font, its text the paragraph, as tall as the text needs.
struct DynamicLabel {
    Ref<VornicEngine::Font> font = VornicEngine::Font::CreateDynamicFontFromOSFont({kFaceFamily}, kDynamicSize);
    Ref<GameObject> go = MakeRef<GameObject>("bench dynamic label");
    UILabel* label = go->AddComponent<UILabel>();
    BetterList<Vector3> verts;
    BetterList<Vector2> uvs;
    BetterList<Color> cols;
    explicit DynamicLabel(const std::u16string& text) {
        if (!font) return;
        label->SettrueTypeFont(font.Get());
        label->SetfontSize(kDynamicSize);
        label->SetDimensions(kDynamicWidth, 100);
        label->SetoverflowMethod(UILabel::Overflow::ResizeHeight);
        label->Settext(text);
    }
    ~DynamicLabel() {
        Object::DestroyImmediate(go);
        if (font) Object::DestroyImmediate(font.Get());
    }
    // Lays the text out (the glyphs requested, the lines wrapped) and prints it.
    void LayOutAndPrint() {
        label->ProcessText();
        verts.Clear();
        uvs.Clear();
        cols.Clear();
        label->OnFill(verts, uvs, cols);
        benchmark::DoNotOptimize(verts.buffer.data());
    }
};

void BM_DynamicLabelLayout(benchmark::State& state) {
    const std::u16string text = PlainParagraph(static_cast<size_t>(state.range(0)));
    DynamicLabel b(text);
    if (!b.font) {
        state.SkipWithError("no system face of the family DejaVu Sans");
        return;
    }
    b.LayOutAndPrint();  // the glyphs into the font's texture
    b.LayOutAndPrint();
    const int32_t letters = Letters(text);
    if (b.verts.size != 4 * letters) {
        state.SkipWithError(
            ("printed " + std::to_string(b.verts.size) + " vertices, not " + std::to_string(4 * letters)).c_str());
        return;
    }
    for (auto _ : state) b.LayOutAndPrint();
    state.counters["lines"] = static_cast<double>(b.label->printedSize().y / kDynamicSize);
}
BENCHMARK(BM_DynamicLabelLayout)->Arg(1000)->Arg(10000)->Repetitions(15);

// FreeType's face for its cache manager: the one file, opened once by the cache.
FT_Error RequestFace(FTC_FaceID, FT_Library library, FT_Pointer, FT_Face* face) {
    return FT_New_Face(library, kFaceFile, 0, face);
}

// The anchor: FreeType's own cache over the same face and text at the label's pixel size, the pen
// advanced by each glyph's advance.
void BM_Anchor_FreeTypeAdvance(benchmark::State& state) {
    const std::u16string text = PlainParagraph(static_cast<size_t>(state.range(0)));
    FT_Library library = nullptr;
    FTC_Manager manager = nullptr;
    FTC_CMapCache cmaps = nullptr;
    FTC_ImageCache images = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FTC_Manager_New(library, 1, 1, 0, &RequestFace, nullptr, &manager) != 0 ||
        FTC_CMapCache_New(manager, &cmaps) != 0 || FTC_ImageCache_New(manager, &images) != 0) {
        state.SkipWithError("FreeType's cache could not be made");
        if (library != nullptr) FT_Done_FreeType(library);
        return;
    }
    FTC_ImageTypeRec type{};
    type.face_id = nullptr;
    type.width = 0;
    type.height = kDynamicSize;
    type.flags = FT_LOAD_DEFAULT;
    long pen = 0;
    const auto loop = [&] {
        pen = 0;
        for (const char16_t c : text) {
            const FT_UInt index = FTC_CMapCache_Lookup(cmaps, nullptr, -1, c);
            FT_Glyph glyph = nullptr;
            if (FTC_ImageCache_Lookup(images, &type, index, &glyph, nullptr) == 0) pen += glyph->advance.x >> 16;
        }
        benchmark::DoNotOptimize(pen);
    };
    loop();
    if (pen <= 0) state.SkipWithError(("no face at " + std::string(kFaceFile)).c_str());
    for (auto _ : state) loop();
    FTC_Manager_Done(manager);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_Anchor_FreeTypeAdvance)->Arg(1000)->Arg(10000)->Repetitions(15);

}  // namespace

BENCH_RATIO("BM_WrapAndPrint", "BM_Anchor_FlatLayout", "per glyph, goal: at most 3x",
            "advances from a flat array, a break at the last space, one quad per glyph into reserved vectors");
BENCH_RATIO("BM_LabelOutline8", "BM_LabelPlain", "goal: at most 10x", "the same label filled without an effect");
BENCH_RATIO("BM_ShrinkFiveSteps", "BM_WrapAtFinalSize", "goal: at most 6x",
            "one wrap of the same text at the final size, the text engine set by hand");
BENCH_RATIO("BM_DynamicLabelLayout/1000", "BM_Anchor_FreeTypeAdvance/1000", "goal: at most 1.5x",
            "FreeType's cache over the same face and 1,000 characters: FTC_CMapCache_Lookup, FTC_ImageCache_Lookup "
            "(FT_Load_Glyph on its first miss) and the pen advanced");
BENCH_RATIO("BM_DynamicLabelLayout/10000", "BM_DynamicLabelLayout/1000", "linear, goal: at most 11x",
            "the same label of 1,000 characters");
BENCH_RATIO("BM_Anchor_FreeTypeAdvance/10000", "BM_Anchor_FreeTypeAdvance/1000", "(no goal: the anchor's own growth)",
            "the same loop over 1,000 characters");
