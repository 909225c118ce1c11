#include "app/startup/GameClientBoot.h"

#include "app/startup/BootstrapSettings.h"
#include "app/startup/EntryPoint.h"
#include "app/startup/ShippedShaders.h"
#include "engine/core/GameObject.h"
#include "ui/GUITemplateSettings.h"
#include "ui/toolkit/templates/UITemplateSettings.h"

namespace {
#ifdef NDEBUG
constexpr bool kReadDebugLogin = false;  // a release build carries no debug login
#else
constexpr bool kReadDebugLogin = true;
#endif
}  // namespace

EntryPoint* GameClientBoot::CreateFirstScene(const std::string& assetsDir) {
    const BootstrapSettings settings = BootstrapSettings::Load(assetsDir, kReadDebugLogin);
    ShippedShaders::Register();
    UITemplateSettings::Register();
    GUITemplateSettings::Register();
    // The component gets its scene values before it wakes: the object is activated afterwards.
    const Ref<VornicEngine::GameObject> go = MakeRef<VornicEngine::GameObject>("EntryPoint");
    go->SetActive(false);
    EntryPoint* entry = go->AddComponent<EntryPoint>();
    entry->ApplySettings(settings);
    go->SetActive(true);
    return entry;
}
