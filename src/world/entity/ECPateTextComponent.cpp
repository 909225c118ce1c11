/*
 * Lends pooled text widgets to entities and keeps each one over its owner on the UI. A text
 * request borrows a widget through AddHudText, either an idle child of the static cacheRoot or a
 * new object, and adds the text to it. LateUpdate then projects the entity from gameCamera to
 * uiCamera each frame, and ReleaseHudText puts the widget back under cacheRoot once it has nothing
 * to show or the component is destroyed.
 */
#include "world/entity/ECPateTextComponent.h"

#include "engine/math/Quaternion.h"
#include "engine/core/Time.h"

SYSTEM_TYPE_CREATABLE(ECPateTextComponent);

using VornicEngine::GameObject;
using VornicEngine::Transform;
using Vector3 = VornicEngine::Vector3;

void ECPateTextComponent::SetHudTextString2(const std::string& text, const std::string& fontName, int32_t fontSize,
                                            float lifeTime, const Vector3& velocity, float fGravity,
                                            bool canOverlapped) {
    if (hudTextObj() == nullptr) AddHudText();
    // Tested again because AddHudText leaves nothing owned when there is no current widget set;
    // the text is then dropped.
    if (hudTextObj() != nullptr && _hudText.get() != nullptr)
        _hudText.get()->Add(text, fontName, fontSize, lifeTime, velocity, fGravity, canOverlapped);
}

void ECPateTextComponent::SetHudTextString2(const std::string& text, System::Object* atlas,
                                            const std::string& spritrName, const VornicEngine::TextAsset* data,
                                            int32_t fontSize, float lifeTime, const Vector3& velocity, float fGravity,
                                            bool canOverlapped, const VornicEngine::AnimationCurve* alphaCurve,
                                            const VornicEngine::AnimationCurve* scaleCurve,
                                            std::function<void(const Vector3&)> cb) {
    if (hudTextObj() == nullptr) AddHudText();
    if (hudTextObj() != nullptr && _hudText.get() != nullptr)
        _hudText.get()->Add(text, atlas, spritrName, data, fontSize, lifeTime, velocity, fGravity, canOverlapped,
                            alphaCurve, scaleCurve, std::move(cb));
}

void ECPateTextComponent::AddHudText() {
    if (hudTextObj() != nullptr) return;
    const ECHudTextWidgets* widgets = ECHudTextWidgets::Current();
    if (widgets == nullptr) return;
    // The cache root is shared by the components and made again if it has been destroyed.
    if (!VornicEngine::IsAlive(cacheRoot)) {
        auto cache = MakeRef<GameObject>("HudTextCache");
        cacheRoot = Ref<Transform>(cache->transform());
    }
    Transform* root = VornicEngine::IsAlive(hudRoot) ? hudRoot.Get() : nullptr;
    GameObject* go = nullptr;
    ECHudTextWidget* widget = nullptr;
    if (cacheRoot->childCount() == 0) {
        auto made = MakeRef<GameObject>("HUDText2");
        go = made.Get();
        go->transform()->SetParent(root, false);
        go->transform()->SetlocalPosition(Vector3::zero());
        go->transform()->SetlocalRotation(VornicEngine::Quaternion::identity());
        go->transform()->SetlocalScale(Vector3::one());
        if (root != nullptr && root->gameObject() != nullptr) go->Setlayer(root->gameObject()->layer());
        widget = widgets->AddTo(*go);
    } else {
        go = cacheRoot->GetChild(0)->gameObject();
        // Leaving the cache root takes the widget out of the idle set. The world pose is kept
        // here; LateUpdate sets position and scale anew.
        go->transform()->SetParent(root, true);
        widget = widgets->On(*go);
    }
    _hudTextObj = Ref<GameObject>(go);
    _hudText = widget;
    // Stays hidden until LateUpdate finds the entity on screen, so it never shows at its old
    // place.
    go->SetActive(false);
}

void ECPateTextComponent::ReleaseHudText() {
    GameObject* go = hudTextObj();
    if (go != nullptr) {
        // The next borrower must not inherit these texts.
        if (_hudText.get() != nullptr) _hudText.get()->Clear();
        go->transform()->SetParent(VornicEngine::IsAlive(cacheRoot) ? cacheRoot.Get() : nullptr, true);
        go->SetActive(false);
    }
    _hudTextObj = Ref<GameObject>();
    _hudText = nullptr;
    // Matches the inactive object, so the next widget's first on-screen frame counts as a change
    // and activates it.
    _isVisible = false;
}

void ECPateTextComponent::LateUpdate() {
    GameObject* go = hudTextObj();
    if (go == nullptr) return;
    // Comes before the camera test, so a finished widget goes back even while no camera is set.
    if (_hudText.get() == nullptr || !_hudText.get()->isVisible()) {
        ReleaseHudText();
        return;
    }
    VornicEngine::Camera* world = VornicEngine::IsAlive(gameCamera) ? gameCamera.Get() : nullptr;
    VornicEngine::Camera* ui = VornicEngine::IsAlive(uiCamera) ? uiCamera.Get() : nullptr;
    VornicEngine::Transform* own = mTrans;
    if (world == nullptr || ui == nullptr || own == nullptr) return;
    const Vector3 p = world->WorldToViewportPoint(own->position() + delatPos);
    // Viewport coordinates run from 0 to 1 across the screen and z is the depth: (0.5, 1.2, 8) is
    // above the screen, (0.5, 0.5, -3) behind the camera, and both hide the text.
    const bool visible = p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f && p.z > 0.0f;
    if (visible != _isVisible) {
        _isVisible = visible;
        go->SetActive(visible);
    }
    if (!visible) return;
    frameCount = VornicEngine::Time::frameCount();
    Transform* t = go->transform();
    t->Setposition(ui->ViewportToWorldPoint(p));
    Vector3 local = t->localPosition();
    // p.z was a depth in the game camera; zero puts the widget back in its parent's plane.
    local.z = 0.0f;
    t->SetlocalPosition(local);
    // Undoes the scale change that reparenting with a kept world pose can cause.
    t->SetlocalScale(Vector3::one());
}

void ECPateTextComponent::OnEnable() {
    if (GameObject* go = hudTextObj()) go->SetActive(true);
}

// The widget stays owned with its texts, since LateUpdate does not run while disabled.
void ECPateTextComponent::OnDisable() {
    if (GameObject* go = hudTextObj()) go->SetActive(false);
}

// The widget hangs under hudRoot, not under the entity, so it would outlive the component if not
// handed back.
void ECPateTextComponent::OnDestroy() {
    if (hudTextObj() != nullptr) ReleaseHudText();
}
