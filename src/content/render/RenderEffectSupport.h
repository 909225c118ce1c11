#pragma once
// Small helpers the render effects share: finding a component anywhere in the scene, and a
// temporary render texture that goes back to the pool when its scope ends, whatever path leaves it.

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/SceneManager.h"

namespace RenderEffects {

// The first live component of kind T on any object of the loaded scenes, active or not; null when
// there is none.
template <typename T>
T* FindFirstInScene() {
    for (const Ref<VornicEngine::GameObject>& go : VornicEngine::SceneManager::AllObjects()) {
        if (!VornicEngine::IsAlive(go)) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

// Every live component of kind T in the loaded scenes.
template <typename T>
std::vector<T*> FindAllInScene() {
    std::vector<T*> found;
    for (const Ref<VornicEngine::GameObject>& go : VornicEngine::SceneManager::AllObjects()) {
        if (!VornicEngine::IsAlive(go)) continue;
        for (T* t : go->GetComponents<T>()) found.push_back(t);
    }
    return found;
}

// A texture taken from the temporary pool for one scope.
class ScopedTemporaryTexture {
public:
    ScopedTemporaryTexture(int32_t width, int32_t height, int32_t depth, VornicEngine::RenderTextureFormat format)
        : m_texture(VornicEngine::RenderTexture::GetTemporary(width, height, depth, format)) {}
    ~ScopedTemporaryTexture() { Release(); }
    ScopedTemporaryTexture(const ScopedTemporaryTexture&) = delete;
    ScopedTemporaryTexture& operator=(const ScopedTemporaryTexture&) = delete;

    VornicEngine::RenderTexture* get() const { return m_texture; }
    VornicEngine::RenderTexture* operator->() const { return m_texture; }
    // Gives the texture back now (once the step that reads it has been issued).
    void Release() {
        VornicEngine::RenderTexture::ReleaseTemporary(m_texture);
        m_texture = nullptr;
    }

private:
    VornicEngine::RenderTexture* m_texture;
};

}  // namespace RenderEffects
