#pragma once
// ECPateTextComponent: floating texts above an entity. It owns one floating-text widget of the UI
// while it has texts to show, places it every frame at the screen point above the entity (hidden
// while the entity is off screen or behind the camera), and gives it back to the shared cache of idle
// widgets ("HudTextCache") once its last text has faded. The cameras, the UI parent and the height
// offset are shared settings that the scripts set.

#include <cstdint>
#include <string>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"
#include "world/entity/ECHudTextWidget.h"

class ECPateTextComponent : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ECPateTextComponent, VornicEngine::MonoBehaviour, "ECPateTextComponent")
    COMPONENT_COPY(ECPateTextComponent)
public:
    using Vector3 = VornicEngine::Vector3;

    // Takes a widget first when none is owned; then adds the text to it.
    void SetHudTextString2(const std::string& text, const std::string& fontName, int32_t fontSize, float lifeTime,
                           const Vector3& velocity, float fGravity, bool canOverlapped);
    // The same with the widget's sprite-and-curve form.
    void SetHudTextString2(const std::string& text, System::Object* atlas, const std::string& spritrName,
                           const VornicEngine::TextAsset* data, int32_t fontSize, float lifeTime,
                           const Vector3& velocity, float fGravity, bool canOverlapped,
                           const VornicEngine::AnimationCurve* alphaCurve,
                           const VornicEngine::AnimationCurve* scaleCurve, std::function<void(const Vector3&)> cb);
    // Does nothing.
    void SetHudTextString(const std::string& /*text*/, uint32_t /*color*/, float /*delay*/) {}
    void AddHudText();
    void ReleaseHudText();

    bool isVisible() const { return _isVisible; }
    // Stores the flag only; the next frame's screen test corrects it and shows or hides the text.
    void SetisVisible(bool visible) { _isVisible = visible; }
    VornicEngine::GameObject* hudTextObj() const {
        return VornicEngine::IsAlive(_hudTextObj) ? _hudTextObj.Get() : nullptr;
    }

    // Shared settings (the scripts set them before the first text).
    static inline Ref<VornicEngine::Camera> gameCamera;
    static inline Ref<VornicEngine::Camera> uiCamera;
    static inline Ref<VornicEngine::Transform> hudRoot;
    static inline Vector3 delatPos{};
    static inline Ref<VornicEngine::Transform> cacheRoot;
    static inline int32_t frameCount = 0;

protected:
    void Awake() override { mTrans = transform(); }
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VornicEngine::NotCopied<bool> _isVisible{false};
    VornicEngine::NotCopied<Ref<VornicEngine::GameObject>> _hudTextObj;
    VornicEngine::NotCopied<ECHudTextWidget*> _hudText{nullptr};
    VornicEngine::NotCopied<VornicEngine::Transform*> mTrans{nullptr};
};
