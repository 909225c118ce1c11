#pragma once
// Turns the back key (Escape) into the script call "OnReturnFunction"(down) and shows the device's
// quit hint through the native library.

#include "engine/core/MonoBehaviour.h"

class ShowQuitTips : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ShowQuitTips, VornicEngine::MonoBehaviour, "ShowQuitTips")
    COMPONENT_COPY(ShowQuitTips)
public:
    static inline const char* const DLL_NAME = "Velmora";

    // Calls the script global "OnReturnFunction" with `bDown`.
    void DoReturnFunction(bool bDown);
    // The native library's quit hint.
    static void ShowQuitHint();

protected:
    void Update() override;
};
