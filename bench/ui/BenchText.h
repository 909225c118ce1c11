#pragma once
// What the text benchmarks of this binary share. Their repetitions run interleaved with the other
// benchmarks', which lay out labels (each label writes its own settings into the shared text engine)
// and reset the engine (which destroys every scene object, a font's too). So a benchmark that lays
// out text sets every setting of the text engine itself, and a font is made again when a reset
// destroyed it.

#include <memory>

#include "engine/math/Color.h"
#include "engine/core/Object.h"
#include "system/Ref.h"
#include "ui/toolkit/text/FeskText.h"
#include "ui/toolkit/text/UIFont.h"

namespace bench_text {

// Every setting of the text engine at its default, with `font` as the bitmap font, then Update.
// The caller then changes what its benchmark differs in (and calls Update again).
inline void ResetFeskText(UIFont* font) {
    FeskText::bitmapFont = Ref<UIFont>(font);
    FeskText::dynamicFont = nullptr;
    FeskText::fontSize = 16;
    FeskText::fontScale = 1.0f;
    FeskText::pixelDensity = 1.0f;
    FeskText::fontStyle = 0;
    FeskText::alignment = FeskText::Alignment::Left;
    FeskText::tint = VornicEngine::Color::white();
    FeskText::rectWidth = FeskText::regionWidth = 1000000;
    FeskText::rectHeight = FeskText::regionHeight = 1000000;
    FeskText::maxLines = 0;
    FeskText::gradient = false;
    FeskText::gradientBottom = FeskText::gradientTop = VornicEngine::Color::white();
    FeskText::encoding = false;
    FeskText::spacingX = FeskText::spacingY = 0.0f;
    FeskText::premultiply = false;
    FeskText::symbolStyle = FeskText::SymbolStyle::None;
    FeskText::alphaTags = false;
    FeskText::Update();
}

// The bench font held in `slot` (a type with a `font` component on its scene object `go`), made
// (again) when there is none yet or an engine reset destroyed it.
template <typename BenchFont>
BenchFont& LiveFont(std::unique_ptr<BenchFont>& slot) {
    if (!slot || !VornicEngine::IsAlive(slot->go) || !VornicEngine::IsAlive(slot->font)) {
        slot = std::make_unique<BenchFont>();
    }
    return *slot;
}

}  // namespace bench_text
