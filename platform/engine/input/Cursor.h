#pragma once
// VornicEngine::Cursor: the mouse cursor's visibility and lock, as state (there is no window whose
// cursor could be hidden); Player::Reset shows and unlocks it again.

#include <cstdint>

namespace VornicEngine {

enum class CursorLockMode : int32_t { None = 0, Locked = 1, Confined = 2 };

class Cursor {
public:
    static bool visible() { return s_visible; }
    static void Setvisible(bool visible) { s_visible = visible; }
    static CursorLockMode lockState() { return s_lockState; }
    static void SetlockState(CursorLockMode mode) { s_lockState = mode; }
    static void Reset() {
        s_visible = true;
        s_lockState = CursorLockMode::None;
    }

private:
    static inline bool s_visible = true;
    static inline CursorLockMode s_lockState = CursorLockMode::None;
};

}  // namespace VornicEngine
