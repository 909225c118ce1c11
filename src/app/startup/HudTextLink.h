#pragma once
// HudTextLink: the app's side of the world's floating-text seam (ECHudTextWidgets): it puts the UI's
// HUDText2 widget on an object with an adapter beside it that the overhead text talks to. Installed
// when the bootstrap wakes.

#include "engine/core/MonoBehaviour.h"
#include "ui/HUDText2.h"
#include "world/entity/ECHudTextWidget.h"

// Sits beside a HUDText2 and forwards the world's calls to it.
class HudTextAdapter : public VornicEngine::MonoBehaviour, public ECHudTextWidget {
    SYSTEM_TYPE(HudTextAdapter, VornicEngine::MonoBehaviour, "HudTextAdapter")
    COMPONENT_COPY(HudTextAdapter)
public:
    void Add(const std::string& text, const std::string& fontName, int32_t fontSize, float lifeTime,
             const VornicEngine::Vector3& velocity, float fGravity, bool canOverlapped) override;
    void Add(const std::string& text, System::Object* atlas, const std::string& spritrName,
             const VornicEngine::TextAsset* data, int32_t fontSize, float lifeTime,
             const VornicEngine::Vector3& velocity, float fGravity, bool canOverlapped,
             const VornicEngine::AnimationCurve* alphaCurve, const VornicEngine::AnimationCurve* scaleCurve,
             std::function<void(const VornicEngine::Vector3&)> cb) override;
    bool isVisible() const override;
    void Clear() override;

private:
    HUDText2* Widget() const;
};

class HudTextLink final : public ECHudTextWidgets {
public:
    ECHudTextWidget* AddTo(VornicEngine::GameObject& go) const override;
    ECHudTextWidget* On(VornicEngine::GameObject& go) const override;

    static const HudTextLink& Instance();
};
