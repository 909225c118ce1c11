#pragma once
// VornicEngine::QualitySettings: the graphics quality level the game runs at (0, the fastest, to
// 5), set by the game's settings or a test; effects read it to size their buffers. The colour
// space it renders in is fixed: gamma.

#include <algorithm>
#include <cstdint>

namespace VornicEngine {

enum class ColorSpace : int32_t { Uninitialized = -1, Gamma = 0, Linear = 1 };

class QualitySettings {
public:
    static constexpr int32_t kLevels = 6;
    static constexpr int32_t kDefaultLevel = 3;

    static int32_t GetQualityLevel() { return s_level; }
    // Clamped to 0..5.
    static void SetQualityLevel(int32_t level) { s_level = std::clamp(level, 0, kLevels - 1); }
    static void Reset() { s_level = kDefaultLevel; }
    static ColorSpace activeColorSpace() { return ColorSpace::Gamma; }

private:
    static inline int32_t s_level = kDefaultLevel;
};

}  // namespace VornicEngine
