#pragma once
// VornicEngine::FontStyle: the styles a dynamic font renders its glyphs in (the engine's numbering).

#include <cstdint>

namespace VornicEngine {

enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

}  // namespace VornicEngine
