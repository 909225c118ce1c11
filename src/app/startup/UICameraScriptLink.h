#pragma once
// UICameraScriptLink: the input camera's script call on the first touch and on every mouse-button
// press (UICamera::onClickScript). Once the game is initialised (the bootstrap reports IsInited),
// the script global "OnClickUICamera" is called with the screen position as a script-side 2D vector,
// in protected mode: a failing or missing function is logged by the VM bridge and the input goes
// on. The bootstrap installs it when it wakes; tests install it themselves.

#include "engine/math/Vector2.h"

class UICameraScriptLink {
public:
    static void Install();
    static void Uninstall();
    static void OnClickUICamera(const VornicEngine::Vector2& pos);
};
