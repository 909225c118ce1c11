#pragma once
// ECUIInput: the scripts' face of a text input. It makes sure its object has a UIInput (adding one
// when it wakes), offers one UTF-8 `value`, and shows BackGroundTarget exactly while the input has
// the keyboard focus: hidden before the first frame, updated every frame, hidden when the
// component is disabled.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"
#include "ui/toolkit/controls/UIInput.h"

class ECUIInput : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ECUIInput, VornicEngine::MonoBehaviour, "ECUIInput")
    COMPONENT_COPY(ECUIInput)
public:
    // Set in the scene; may be absent.
    Ref<VornicEngine::GameObject> BackGroundTarget;
    // The input on the same object, found or added on wake.
    VornicEngine::NotCopied<Ref<UIInput>> current;

    // The input's text; empty without an input.
    std::string value() const;
    // Sets the input's text with its change notification; nothing without an input.
    void Setvalue(const std::string& text);

    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowBackground(bool show);
};
