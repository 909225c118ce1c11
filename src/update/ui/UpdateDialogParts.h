#pragma once
// The update dialogs' strict lookup of their parts by child name (one name, or a chain of names each
// below the previous), raising the application's usual texts when a part is missing: "Child with
// name {0} not found in {1}", "Child not found in {0}", "Component with type {0} (last child name:
// {1}) not found in {2}", "Component with child name {0} and type {1} not found in {2}". The application's scene helpers live above the updater, so the dialogs
// carry this small copy of the rule.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"

class UpdateDialogParts {
public:
    // The child at the end of the chain, or null.
    static VornicEngine::GameObject* FindChild(VornicEngine::GameObject* obj, const std::vector<std::string>& names) {
        VornicEngine::GameObject* current = obj;
        for (const std::string& name : names) {
            if (current == nullptr) return nullptr;
            VornicEngine::Transform* child = current->transform()->Find(name);
            current = child != nullptr ? child->gameObject() : nullptr;
        }
        return current;
    }

    static VornicEngine::GameObject* RequireChild(VornicEngine::GameObject* obj, const std::string& name) {
        VornicEngine::GameObject* child = FindChild(obj, {name});
        if (child == nullptr) throw System::Exception("Child with name " + name + " not found in " + Text(obj));
        return child;
    }
    static VornicEngine::GameObject* RequirePath(VornicEngine::GameObject* obj, const std::vector<std::string>& names) {
        VornicEngine::GameObject* child = FindChild(obj, names);
        if (child == nullptr) throw System::Exception("Child not found in " + Text(obj));
        return child;
    }
    template <typename T>
    static T* RequirePath(VornicEngine::GameObject* obj, const std::vector<std::string>& names) {
        VornicEngine::GameObject* child = FindChild(obj, names);
        T* found = child != nullptr ? child->GetComponent<T>() : nullptr;
        if (found == nullptr) {
            throw System::Exception("Component with type " + std::string(T::StaticType().Name()) +
                                    " (last child name: " + (names.empty() ? std::string() : names.back()) +
                                    ") not found in " + Text(obj));
        }
        return found;
    }

    // The one-name component form.
    template <typename T>
    static T* RequireChildComponent(VornicEngine::GameObject* obj, const std::string& name) {
        VornicEngine::GameObject* child = FindChild(obj, {name});
        T* found = child != nullptr ? child->GetComponent<T>() : nullptr;
        if (found == nullptr) {
            throw System::Exception("Component with child name " + name + " and type " +
                                    std::string(T::StaticType().Name()) + " not found in " + Text(obj));
        }
        return found;
    }

private:
    static std::string Text(const VornicEngine::GameObject* obj) { return obj != nullptr ? obj->ToString() : "null"; }
};
