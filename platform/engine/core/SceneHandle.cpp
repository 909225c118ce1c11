/*
 * Answers questions about a scene through its integer handle, looking the scene up anew on each
 * call. A handle that finds nothing gives neutral answers, except that asking for its root objects
 * throws.
 */
#include "engine/core/SceneHandle.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "system/Exception.h"

namespace VornicEngine {

SceneHandle SceneHandle::Of(const Scene* scene) { return {scene != nullptr ? scene->handle() : 0}; }

Scene* SceneHandle::scene() const { return SceneManager::FindScene(handle); }

std::string SceneHandle::path() const { return name(); }

std::string SceneHandle::name() const {
    const Scene* s = scene();
    return s != nullptr ? s->name() : std::string();
}

bool SceneHandle::isLoaded() const {
    const Scene* s = scene();
    return s != nullptr && s->isLoaded();
}

int32_t SceneHandle::buildIndex() const {
    const Scene* s = scene();
    return s != nullptr ? s->buildIndex() : -1;
}

int32_t SceneHandle::rootCount() const {
    const Scene* s = scene();
    return s != nullptr ? s->rootCount() : 0;
}

std::vector<GameObject*> SceneHandle::GetRootGameObjects() const {
    const Scene* s = scene();
    if (s == nullptr) throw System::ArgumentException("The scene is invalid.");
    return s->GetRootGameObjects();
}

void SceneHandle::GetRootGameObjects(std::vector<GameObject*>& rootGameObjects) const {
    // The list is fetched before it is assigned, so when the scene is invalid the exception leaves
    // the caller's list as it was.
    rootGameObjects = GetRootGameObjects();
}

bool SceneHandle::Equals(const System::Object* other) const {
    // Null or a boxed value of another type yields a null cast, hence false.
    const auto* boxed = System::As<System::Boxed<SceneHandle>>(other);
    return boxed != nullptr && boxed->Value == *this;
}

}  // namespace VornicEngine
