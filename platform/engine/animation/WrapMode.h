#pragma once
// VornicEngine::WrapMode: what an animation state does at the end of its clip. Default takes the
// animation's own mode, which is Once; Once and Clamp (the same value) stop the state and rewind
// it; Loop, PingPong and ClampForever keep it playing with its time running on.

#include <cstdint>

namespace VornicEngine {

enum class WrapMode : int32_t {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

}  // namespace VornicEngine
