#include "update/ui/ECUpdateUIManager.h"

#include <vector>

#include "engine/assets/Resources.h"
#include "ui/GUIRoot.h"
#include "ui/toolkit/core/FeskTools.h"

ECUpdateUIManager::ECUpdateUIManager() : ECUpdateUIManager("UpdateUIRoot") {}

ECUpdateUIManager::ECUpdateUIManager(const std::string& rootName) { CreateUIRoot(rootName); }

void ECUpdateUIManager::CreateUIRoot(const std::string& /*rootName*/) {
    m_rootObject = Ref<VornicEngine::GameObject>(GUIRoot::GetUIRootObj());
}

VornicEngine::GameObject* ECUpdateUIManager::CreateDialog(const std::string& name) {
    Ref<VornicEngine::GameObject> dialogTemplate = VornicEngine::Resources::Load<VornicEngine::GameObject>(name);
    if (!dialogTemplate) return nullptr;
    if (!VornicEngine::IsAlive(m_rootObject)) CreateUIRoot("UpdateUIRoot");
    // Each load is a template of its own: it serves for one copy under the root and goes again.
    Ref<VornicEngine::GameObject> dialog = FeskTools::AddChild(m_rootObject.Get(), dialogTemplate.Get());
    VornicEngine::Object::DestroyImmediate(dialogTemplate.Get());
    if (!dialog) return nullptr;
    // Every part draws in the root's panel and takes its input through the root's camera: on the
    // root's layer, like the dialog itself (a template's parts stand on the default layer).
    FeskTools::SetLayer(dialog.Get(), m_rootObject->layer());
    m_dialogSet.emplace(dialog.Get(), dialog);
    return dialog.Get();
}

void ECUpdateUIManager::DestroyDialog(VornicEngine::GameObject* dialog) {
    if (dialog == nullptr) return;
    m_dialogSet.erase(dialog);
    VornicEngine::Object::Destroy(dialog);
}

void ECUpdateUIManager::DestroyDialog(VornicEngine::Component* dialog) {
    if (dialog != nullptr) DestroyDialog(dialog->gameObject());
}

void ECUpdateUIManager::Destroy() {
    std::vector<Ref<VornicEngine::GameObject>> dialogs;
    for (const auto& entry : m_dialogSet) dialogs.push_back(entry.second);
    for (const Ref<VornicEngine::GameObject>& dialog : dialogs) {
        if (VornicEngine::IsAlive(dialog)) DestroyDialog(dialog.Get());
    }
    m_dialogSet.clear();
    m_rootObject = Ref<VornicEngine::GameObject>();
}

ECUpdateUIManager& ECUpdateUIManagerInstance::Value() {
    static ECUpdateUIManager s_instance;
    return s_instance;
}
