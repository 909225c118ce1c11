/*
 * Gives overhead text a widget to write to without the world code knowing the UI class.
 * HudTextLink creates or finds the adapter on an object, and the adapter passes each call to the
 * HUDText2 on that same object. Calls made when no widget is there do nothing.
 */
#include "app/startup/HudTextLink.h"

#include "engine/core/GameObject.h"

SYSTEM_TYPE_CREATABLE(HudTextAdapter);

// Searched for on each call, so a widget removed or added later is noticed.
HUDText2* HudTextAdapter::Widget() const {
    return gameObject() != nullptr ? gameObject()->GetComponent<HUDText2>() : nullptr;
}

void HudTextAdapter::Add(const std::string& text, const std::string& fontName, int32_t fontSize, float lifeTime,
                         const VornicEngine::Vector3& velocity, float fGravity, bool canOverlapped) {
    if (HUDText2* widget = Widget()) widget->Add(text, fontName, fontSize, lifeTime, velocity, fGravity, canOverlapped);
}

void HudTextAdapter::Add(const std::string& text, System::Object* atlas, const std::string& spritrName,
                         const VornicEngine::TextAsset* data, int32_t fontSize, float lifeTime,
                         const VornicEngine::Vector3& velocity, float fGravity, bool canOverlapped,
                         const VornicEngine::AnimationCurve* alphaCurve, const VornicEngine::AnimationCurve* scaleCurve,
                         std::function<void(const VornicEngine::Vector3&)> cb) {
    // Without a widget the text is dropped, and `cb` is released without being called.
    if (HUDText2* widget = Widget())
        widget->Add(text, System::As<UIAtlas>(atlas), spritrName, data, fontSize, lifeTime, velocity, fGravity,
                    canOverlapped, alphaCurve, scaleCurve, std::move(cb));
}

bool HudTextAdapter::isVisible() const {
    const HUDText2* widget = Widget();
    return widget != nullptr && widget->isVisible();
}

void HudTextAdapter::Clear() {
    if (HUDText2* widget = Widget()) widget->Clear();
}

ECHudTextWidget* HudTextLink::AddTo(VornicEngine::GameObject& go) const {
    // Safe to repeat: existing components are reused, so an object ends up with no second widget
    // or adapter from here.
    if (go.GetComponent<HUDText2>() == nullptr) go.AddComponent<HUDText2>();
    if (auto* adapter = go.GetComponent<HudTextAdapter>()) return adapter;
    return go.AddComponent<HudTextAdapter>();
}

// Creates nothing; null means AddTo has not prepared this object.
ECHudTextWidget* HudTextLink::On(VornicEngine::GameObject& go) const { return go.GetComponent<HudTextAdapter>(); }

const HudTextLink& HudTextLink::Instance() {
    static const HudTextLink s_link;
    return s_link;
}
