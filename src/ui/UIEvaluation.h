#pragma once
// UIEvaluation: shows or hides objects while the global evaluation mode is on (the start-up and the
// script API set it). Each time the component is enabled in that mode, it shows or hides its
// objects (its own object when it has none): shown objects go to the "UI" layer (5), hidden ones
// to layer 31. A change of the mode affects only components enabled after it.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class UIEvaluation : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIEvaluation, VornicEngine::MonoBehaviour, "UIEvaluation")
    COMPONENT_COPY(UIEvaluation)
public:
    static bool EvaluationMode() { return m_EvaluationMode; }
    static void SetEvaluationMode(bool value) { m_EvaluationMode = value; }

    bool show = false;
    std::vector<Ref<VornicEngine::GameObject>> objects;

    static void SetObjectShow(VornicEngine::GameObject* obj, bool bShow);
    // References into a copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void OnEnable() override;

private:
    static inline bool m_EvaluationMode = false;
};
