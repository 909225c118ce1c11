#pragma once
// ECUpdateUIManager: makes the update screens' dialogs from their templates under the UI root and
// keeps every dialog it made, so that the end of the update routine removes all of them. After
// Destroy the manager is spent: a later CreateDialog takes the UI root anew (a dead end reached
// after the routine still shows its box). Main thread.

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "system/Ref.h"

class ECUpdateUIManager {
public:
    ECUpdateUIManager();
    explicit ECUpdateUIManager(const std::string& rootName);

    // The new dialog from the scene-object template at resource path `name`, or null (no such
    // template, or anything else under that name).
    VornicEngine::GameObject* CreateDialog(const std::string& name);
    // The dialog's component of kind T, added when the dialog has none; null without a dialog.
    template <typename T>
    T* CreateDialog(const std::string& name) {
        VornicEngine::GameObject* dialog = CreateDialog(name);
        if (dialog == nullptr) return nullptr;
        if (T* found = dialog->GetComponent<T>()) return found;
        return dialog->AddComponent<T>();
    }
    void DestroyDialog(VornicEngine::GameObject* dialog);
    void DestroyDialog(VornicEngine::Component* dialog);
    // Destroys every dialog made and not yet destroyed, then drops the root and the set.
    void Destroy();

    std::size_t DialogCount() const { return m_dialogSet.size(); }

private:
    void CreateUIRoot(const std::string& rootName);

    Ref<VornicEngine::GameObject> m_rootObject;
    // Keyed by the object, holding it.
    std::map<VornicEngine::GameObject*, Ref<VornicEngine::GameObject>> m_dialogSet;
};

class ECUpdateUIManagerInstance {
public:
    static ECUpdateUIManager& Value();
};
