/*
 * Builds one small object tree on demand and keeps references to its parts in file-level
 * variables. Every getter runs PreCreate first, so callers need no set-up call of their own.
 * PreCreate returns at once while the stored scaling component is alive; otherwise it builds a new
 * tree and overwrites all five references.
 */
#include "ui/GUIRoot.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/math/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Screen.h"
#include "system/Ref.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/root/UIRoot.h"

using VornicEngine::GameObject;

namespace {

Ref<GameObject> m_uiRootObj;
Ref<UIRoot> m_uiRoot;
Ref<GameObject> m_cameraObj;
Ref<VornicEngine::Camera> m_camera;
Ref<UICamera> m_uiCamera;

}  // namespace

void GUIRoot::PreCreate() {
    if (VornicEngine::IsAlive(m_uiRoot)) return;
    int32_t layer = VornicEngine::LayerMask::NameToLayer("UI");
    if (layer < 0) {
        VornicEngine::Debug::LogError("GUIRoot: there is no layer named \"UI\"; the UI root stays on layer 0");
        // Layer 0 keeps the culling-mask shift below valid, as shifting by a negative count is
        // undefined.
        layer = 0;
    }

    Ref<GameObject> rootObj = MakeRef<GameObject>("UI Root(2D)");
    rootObj->Setlayer(layer);
    VornicEngine::Object::DontDestroyOnLoad(rootObj.Get());
    m_uiRootObj = rootObj;

    auto* root = rootObj->AddComponent<UIRoot>();
    root->scalingStyle = UIRoot::Scaling::ConstrainedOnMobiles;
    // The casts keep the fraction that integer division would drop: 1024 x 768 gives about 1.33
    // and so 768, while 960 x 640 gives 1.5 and so 640.
    const double ratio =
        static_cast<double>(VornicEngine::Screen::width()) / static_cast<double>(VornicEngine::Screen::height());
    root->manualHeight = ratio < 1.49 ? 768 : 640;  // a zero height (no ratio) gives 640

    Ref<GameObject> cameraObj = MakeRef<GameObject>("Camera");
    cameraObj->transform()->SetParent(rootObj->transform(), false);
    m_cameraObj = cameraObj;

    auto* camera = cameraObj->AddComponent<VornicEngine::Camera>();
    m_camera = Ref<VornicEngine::Camera>(camera);
    cameraObj->Setlayer(layer);
    camera->Setdepth(0.0f);
    camera->SetbackgroundColor(VornicEngine::Color::black());
    // One bit per layer: layer 5 would give 1 << 5 = 32, the fallback layer 0 gives 1.
    camera->SetcullingMask(1 << layer);
    camera->Setorthographic(true);
    camera->SetorthographicSize(1.0f);
    camera->SetnearClipPlane(-2.0f);
    camera->SetfarClipPlane(2.0f);

    m_uiCamera = Ref<UICamera>(cameraObj->AddComponent<UICamera>());
    rootObj->AddComponent<UIPanel>();
    // Stored last: it marks the root as built.
    m_uiRoot = Ref<UIRoot>(root);
}

// The returned pointer is borrowed, and a rebuild replaces the object behind it, so fetch it again
// instead of storing it.
GameObject* GUIRoot::GetUIRootObj() {
    PreCreate();
    return m_uiRootObj.Get();
}

UIRoot* GUIRoot::GetUIRoot() {
    PreCreate();
    return m_uiRoot.Get();
}

GameObject* GUIRoot::GetCameraObj() {
    PreCreate();
    return m_cameraObj.Get();
}

VornicEngine::Camera* GUIRoot::GetCamera() {
    PreCreate();
    return m_camera.Get();
}

UICamera* GUIRoot::GetUICamera() {
    PreCreate();
    return m_uiCamera.Get();
}
