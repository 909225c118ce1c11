/*
 * Forwards each call to the installed operation, or falls back to a neutral result when that one
 * is empty. Each is tested on its own because calling an empty std::function throws, so a partly
 * filled Operations is usable.
 */
#include "content/drama/CutsceneTweener.h"

#include <utility>

CutsceneTweener::Operations& CutsceneTweener::Installed() {
    // Built on first use, so Install may run during static initialisation.
    static Operations operations;
    return operations;
}

void CutsceneTweener::Install(Operations operations) { Installed() = std::move(operations); }

void CutsceneTweener::Uninstall() { Installed() = Operations{}; }

VornicEngine::Behaviour* CutsceneTweener::Find(VornicEngine::GameObject& go) {
    return Installed().find ? Installed().find(go) : nullptr;
}

float CutsceneTweener::GetAmountPerDelta(const VornicEngine::Behaviour& tweener) {
    return Installed().getAmountPerDelta ? Installed().getAmountPerDelta(tweener) : 0.0f;
}

void CutsceneTweener::SetAmountPerDelta(VornicEngine::Behaviour& tweener, float amount) {
    if (Installed().setAmountPerDelta) Installed().setAmountPerDelta(tweener, amount);
}

bool CutsceneTweener::SetCachedTransform(VornicEngine::Behaviour& tweener, VornicEngine::Transform* node) {
    return Installed().setCachedTransform ? Installed().setCachedTransform(tweener, node) : false;
}
