#pragma once
// Turns the back key into a click on a chosen UI object: the component's own object, or one found
// by a panel path under the UI root and a name below it. The scripts pick the front-most return
// component by nPriority and call InvokeClick.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class ECReturnComponent : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ECReturnComponent, VornicEngine::MonoBehaviour, "ECReturnComponent")
    COMPONENT_COPY(ECReturnComponent)
public:
    enum class TargetType : int32_t { Self = 0, Other = 1 };

    TargetType nType = TargetType::Self;
    Ref<VornicEngine::GameObject> TargetObj;
    // A script may store no text (nil): the start then finds no target, and the getter fails.
    std::optional<std::string> TargetPanelName = std::string();
    std::optional<std::string> TargetObjName = std::string();
    int32_t nPriority = 0;

    // "." is `obj`, ".." its parent (null at the top); any other name the first descendant with
    // that name, depth first in child order, each child tested before its own children.
    static VornicEngine::GameObject* FindChild(VornicEngine::GameObject* obj, const std::string& name);
    // Sends "OnClick" to the target through the UI event notification; nothing without a target.
    void InvokeClick();

protected:
    void Start() override;
    // Lets go of the target, so a component aimed at its own object leaves no reference cycle.
    void OnDestroy() override { TargetObj.Reset(); }
};
