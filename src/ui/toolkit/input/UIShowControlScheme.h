#pragma once
// UIShowControlScheme: shows its target object in the input schemes whose flag is set (mouse,
// touch, controller) and hides it in the others, following the input camera's scheme changes
// while the component is enabled.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

class UIShowControlScheme : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIShowControlScheme, VornicEngine::MonoBehaviour, "UIShowControlScheme")
    COMPONENT_COPY(UIShowControlScheme)
public:
    ~UIShowControlScheme() override;

    Ref<VornicEngine::GameObject> target;
    bool mouse = false;
    bool touch = false;
    bool controller = true;

    // Applies the input camera's current scheme to the target.
    void OnScheme();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unsubscribe();

    VornicEngine::NotCopied<int32_t> mSubscription{0};
};
