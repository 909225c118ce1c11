/*
 * Scales a UI tree so that its active height in UI units spans two world units. activeHeight
 * derives that height from the screen and the scaling settings, and UpdateScale turns it into a
 * uniform local scale, at Start and again on each Update. When an Update changes the scale, the
 * objects below are told to refresh their anchors. Enabled roots keep themselves in a shared list,
 * which the static Broadcast functions use to reach every tree.
 */
#include "ui/toolkit/root/UIRoot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/render/Screen.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/UIToolkitLinks.h"
#include "ui/toolkit/root/UIOrthoCamera.h"
#include "ui/toolkit/core/OwnTransform.h"

SYSTEM_TYPE_CREATABLE(UIRoot);

using VornicEngine::GameObject;
using VornicEngine::SendMessageOptions;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

// Allocated once and never deleted, so no static destructor releases the camera at exit.
Ref<VornicEngine::Camera>& UIRoot::m_defaultCamera() {
    static auto* camera = new Ref<VornicEngine::Camera>();
    return *camera;
}

VornicEngine::Camera* UIRoot::defaultCamera() {
    Ref<VornicEngine::Camera>& cam = m_defaultCamera();
    // The reference can outlast the camera's destruction in the engine, so a dead camera is
    // reported as null.
    return VornicEngine::IsAlive(cam) ? cam.Get() : nullptr;
}

UIRoot::Constraint UIRoot::constraint() const {
    if (fitWidth) return fitHeight ? Constraint::Fit : Constraint::FitWidth;
    return fitHeight ? Constraint::FitHeight : Constraint::Fill;
}

// ConstrainedOnMobiles counts as Constrained on every platform, so callers only need to tell
// Flexible from Constrained.
UIRoot::Scaling UIRoot::activeScaling() const {
    return scalingStyle == Scaling::ConstrainedOnMobiles ? Scaling::Constrained : scalingStyle;
}

int32_t UIRoot::activeHeight() const {
    const Vector2 screen = FeskTools::screenSize();
    const float aspect = screen.x / screen.y;
    // Flexible follows the screen height, clamped to the limits with the aspect kept: a 2000 by
    // 1000 screen with maximumHeight 500 gives h = 500 and w = 1000. Shrinking a portrait screen
    // raises the height, since its aspect is below 1: 500 by 1000 gives 1000 / 0.5 = 2000.
    if (activeScaling() == Scaling::Flexible) {
        float w = screen.x, h = screen.y;
        if (h < static_cast<float>(minimumHeight)) {
            h = static_cast<float>(minimumHeight);
            w = h * aspect;
        } else if (h > static_cast<float>(maximumHeight)) {
            h = static_cast<float>(maximumHeight);
            w = h * aspect;
        }
        if (shrinkPortraitUI && h > w) h /= aspect;
        const int32_t height = FeskMath::RoundToInt(h);
        return adjustByDPI ? FeskMath::AdjustByDPI(static_cast<float>(height)) : height;
    }
    // Converted to float first, as an integer division would turn 1280 / 720 into 1.
    const float designAspect = static_cast<float>(manualWidth) / static_cast<float>(manualHeight);
    const int32_t byWidth = FeskMath::RoundToInt(static_cast<float>(manualWidth) / aspect);
    // Fit takes the larger height, so the whole design stays visible; Fill takes the smaller, so
    // the design covers the screen. For a 1280 by 720 design on a 1024 by 768 screen, byWidth is
    // 960: Fit gives 960 and Fill gives 720.
    switch (constraint()) {
        case Constraint::FitHeight:
            return manualHeight;
        case Constraint::Fit:
            return designAspect > aspect ? byWidth : manualHeight;
        case Constraint::Fill:
            return designAspect < aspect ? byWidth : manualHeight;
        case Constraint::FitWidth:
            return byWidth;
    }
    return manualHeight;
}

float UIRoot::pixelSizeAdjustment() const {
    const int32_t height = FeskMath::RoundToInt(FeskTools::screenSize().y);
    return height == -1 ? 1.0f : GetPixelSizeAdjustment(height);
}

// The result is UI units per screen pixel. Constrained with an active height of 720 on 1440 pixels
// gives 0.5; Flexible with minimumHeight 600 on 400 pixels gives 1.5, and 1 within the limits. The
// floor of 2 keeps the divisor positive.
float UIRoot::GetPixelSizeAdjustment(int32_t height) const {
    const int32_t h = std::max(2, height);
    if (activeScaling() == Scaling::Constrained) return static_cast<float>(activeHeight()) / static_cast<float>(h);
    if (h < minimumHeight) return static_cast<float>(minimumHeight) / static_cast<float>(h);
    if (h > maximumHeight) return static_cast<float>(maximumHeight) / static_cast<float>(h);
    return 1.0f;
}

float UIRoot::GetPixelSizeAdjustment(GameObject* go) {
    UIRoot* root = FeskTools::FindInParents<UIRoot>(go);
    return root != nullptr ? root->pixelSizeAdjustment() : 1.0f;
}

void UIRoot::Awake() { mTrans = transform(); }

void UIRoot::OnEnable() { list.Add(this); }

void UIRoot::OnDisable() { list.Remove(this); }

void UIRoot::Start() {
    // Done before the early return below, so the default camera is set in either case. When none
    // is found, the earlier one stays.
    if (VornicEngine::Camera* engineCam = UIToolkitLinks::Get().InputCameraBelow(gameObject()))
        m_defaultCamera() = Ref<VornicEngine::Camera>(engineCam);
    if (UIOrthoCamera* ortho = gameObject()->GetComponentInChildren<UIOrthoCamera>()) {
        VornicEngine::Debug::LogWarning(
            "UIRoot should not be active at the same time as UIOrthoCamera. Disabling UIOrthoCamera.");
        ortho->Setenabled(false);
        // An orthographic size of 1 shows two world units vertically, which matches the 2 / height
        // scale that UpdateScale sets. After this return, the first Update applies that scale.
        if (auto* cam = ortho->GetComponent<VornicEngine::Camera>()) cam->SetorthographicSize(1.0f);
        return;
    }
    UpdateScale(false);
}

void UIRoot::Update() { UpdateScale(true); }

void UIRoot::UpdateScale(bool updateAnchors) {
    VornicEngine::Transform* t = OwnTransform(mTrans, *this);
    if (!VornicEngine::IsAlive(t)) return;
    const int32_t height = activeHeight();
    // Keeps the present scale when there is no usable height, and avoids dividing by zero.
    if (height < 1) return;
    const float s = 2.0f / static_cast<float>(height);
    const Vector3 ls = t->localScale();
    // The tolerance is so small that in practice only an equal scale passes. An unchanged scale
    // ends here, which spares the tree a broadcast every frame.
    const float eps = std::numeric_limits<float>::denorm_min();
    if (std::fabs(ls.x - s) <= eps && std::fabs(ls.y - s) <= eps && std::fabs(ls.z - s) <= eps) return;
    t->SetlocalScale({s, s, s});
    if (updateAnchors)
        gameObject()->BroadcastMessage("UpdateAnchors", nullptr, SendMessageOptions::DontRequireReceiver);
}

void UIRoot::Broadcast(std::string_view funcName) {
    // A root's handler may enable, disable or destroy roots: walk a snapshot that keeps them.
    const std::vector<Ref<UIRoot>> roots(list.buffer.begin(), list.buffer.begin() + list.size);
    // A root destroyed by an earlier handler is skipped. One disabled meanwhile is still sent the
    // message, and one enabled meanwhile is not in the snapshot.
    for (const Ref<UIRoot>& root : roots) {
        if (VornicEngine::IsAlive(root)) {
            root->gameObject()->BroadcastMessage(funcName, nullptr, SendMessageOptions::DontRequireReceiver);
        }
    }
}

void UIRoot::Broadcast(std::string_view funcName, System::Object* param) {
    if (param == nullptr) {
        VornicEngine::Debug::LogError("UIRoot.Broadcast(\"" + std::string(funcName) +
                                      "\"): a null parameter cannot be passed: the message would behave as if it "
                                      "had no parameter");
        return;
    }
    // A snapshot for the same reason as in the overload without a parameter.
    const std::vector<Ref<UIRoot>> roots(list.buffer.begin(), list.buffer.begin() + list.size);
    for (const Ref<UIRoot>& root : roots) {
        if (VornicEngine::IsAlive(root)) {
            root->gameObject()->BroadcastMessage(funcName, param, SendMessageOptions::DontRequireReceiver);
        }
    }
}
