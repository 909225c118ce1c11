#pragma once
// The input wrapper the game's code reads keys, mouse buttons and touches through: pass-throughs of
// the engine's input, with no state of their own.

#include <cstdint>

#include "engine/Input.h"
#include "engine/KeyCode.h"

class Input2 {
public:
    static bool GetKey(VornicEngine::KeyCode key) { return VornicEngine::Input::GetKey(key); }
    static bool GetKeyDown(VornicEngine::KeyCode key) { return VornicEngine::Input::GetKeyDown(key); }
    static bool GetMouseButton(int32_t button) { return VornicEngine::Input::GetMouseButton(button); }
    static int32_t touchCount() { return VornicEngine::Input::touchCount(); }

    // Set-up, release and per-frame update: nothing to do, always true.
    static bool Init() { return true; }
    static bool Release() { return true; }
    static bool Update() { return true; }
};
