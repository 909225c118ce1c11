#pragma once
// VornicEngine::QualitySettings: the graphics quality level the game runs at (0, the fastest, to
// 5), set by the game's settings or a test; effects read it to size their buffers.

#include <algorithm>
#include <cstdint>

namespace VornicEngine {

class QualitySettings {
public:
    static constexpr int32_t kLevels = 6;
    static constexpr int32_t kDefaultLevel = 3;

    static int32_t GetQualityLevel() { return s_level; }
    // Clamped to 0..5.
    static void SetQualityLevel(int32_t level) { s_level = std::clamp(level, 0, kLevels - 1); }
    static void Reset() { s_level = kDefaultLevel; }

private:
    static inline int32_t s_level = kDefaultLevel;
};

}  // namespace VornicEngine
