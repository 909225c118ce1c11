#include "ui/GUIRoot.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "system/Ref.h"
#include "ui/toolkit/UICamera.h"
#include "ui/toolkit/panels/UIPanel.h"
#include "ui/toolkit/root/UIRoot.h"

namespace {
Ref<VornicEngine::GameObject> s_root;
}

VornicEngine::GameObject* GUIRoot::GetUIRootObj() {
    if (s_root && VornicEngine::IsAlive(s_root.Get())) return s_root.Get();
    s_root = MakeRef<VornicEngine::GameObject>("UI Root");
    VornicEngine::Object::DontDestroyOnLoad(s_root.Get());
    // The root and its panel: every dialog made below the root draws in that panel.
    s_root->AddComponent<UIRoot>();
    s_root->AddComponent<UIPanel>();
    Ref<VornicEngine::GameObject> camera = MakeRef<VornicEngine::GameObject>("Camera");
    camera->transform()->SetParent(s_root->transform(), false);
    auto* engineCamera = camera->AddComponent<VornicEngine::Camera>();
    engineCamera->Setorthographic(true);
    engineCamera->SetorthographicSize(1.0f);
    camera->AddComponent<UICamera>();
    return s_root.Get();
}
