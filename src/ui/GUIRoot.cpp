#include "ui/GUIRoot.h"

#include "engine/GameObject.h"
#include "system/Ref.h"

namespace {
Ref<VornicEngine::GameObject> s_root;
}

VornicEngine::GameObject* GUIRoot::GetUIRootObj() {
    if (s_root && VornicEngine::IsAlive(s_root.Get())) return s_root.Get();
    s_root = MakeRef<VornicEngine::GameObject>("UI Root");
    VornicEngine::Object::DontDestroyOnLoad(s_root.Get());
    Ref<VornicEngine::GameObject> camera = MakeRef<VornicEngine::GameObject>("Camera");
    camera->transform()->SetParent(s_root->transform(), false);
    return s_root.Get();
}
