/*
 * Numbers each new scene from a process-wide counter and lists its root objects as a copy.
 */
#include "engine/core/Scene.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace VornicEngine {

namespace {
// Starts at 1 because 0 names no scene; atomic, so two scenes made at once get different handles.
std::atomic<int32_t> s_nextHandle{1};
}  // namespace

Scene::Scene(std::string name, int32_t buildIndex)
    : m_name(std::move(name)),
      m_handle(s_nextHandle.fetch_add(1, std::memory_order_relaxed)),
      m_buildIndex(buildIndex) {}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(m_roots.size());
    for (Transform* t : m_roots) roots.push_back(t->gameObject());
    return roots;
}

}  // namespace VornicEngine
