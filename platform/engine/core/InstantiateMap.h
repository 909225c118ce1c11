#pragma once
// VornicEngine::InstantiateMap: while Object::Instantiate copies a tree, the table from each original
// object (scene object, transform, component) to its copy. A copied component uses it in
// RemapReferences to point its references at the copies; a reference to an object outside the
// copied tree has no entry and stays as it is, as in the engine.
#include <unordered_map>

#include "engine/core/Object.h"

namespace VornicEngine {

class InstantiateMap {
public:
    void Add(const Object* original, Object* copy) { m_copies[original] = copy; }

    // The copy of `original` when it lies inside the copied tree, else `original` itself.
    template <typename T>
    T* Map(T* original) const {
        if (original == nullptr) return nullptr;
        auto it = m_copies.find(original);
        return it != m_copies.end() ? static_cast<T*>(it->second) : original;
    }
    // The same for a held reference.
    template <typename T>
    Ref<T> Map(const Ref<T>& original) const {
        return Ref<T>(Map(original.Get()));
    }

private:
    std::unordered_map<const Object*, Object*> m_copies;
};

}  // namespace VornicEngine
