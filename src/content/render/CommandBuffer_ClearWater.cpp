/*
 * Keeps one command buffer per camera that redraws the registered renderers and then grabs the
 * screen. RendererEnter and RendererExit edit static lists and set isDirty; OnWillRenderObject
 * reads both, builds the buffer for the camera now drawing and records the pair in m_Cameras.
 * Since those statics are shared, a Cleanup by one water object takes the buffers from all
 * recorded cameras, and a camera missing from the map gets a new one at its next water draw.
 */
#include "content/render/CommandBuffer_ClearWater.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

using namespace VornicEngine;

namespace {

template <typename Key, typename Value>
auto FindEntry(std::vector<std::pair<Ref<Key>, Value>>& entries, const Key* key) {
    // Linear search by object identity; the end iterator means not found.
    return std::find_if(entries.begin(), entries.end(), [key](const auto& e) { return e.first.Get() == key; });
}

}  // namespace

void CommandBuffer_ClearWater::RemoveSharedBuffers() {
    for (const auto& [camera, buffer] : m_Cameras) {
        if (IsAlive(camera)) camera->RemoveCommandBuffer(kEvent, buffer.Get());
    }
    m_Cameras.clear();
}

void CommandBuffer_ClearWater::SetfunctionEnabled(bool enabled) {
    if (enabled == m_functionEnabled) return;
    m_functionEnabled = enabled;
    // Registrations stay in place, and with the map empty the buffers are rebuilt on the first
    // draw after switching back on.
    if (!enabled) RemoveSharedBuffers();
}

void CommandBuffer_ClearWater::Cleanup() {
    RemoveSharedBuffers();
    if (m_Material) Object::DestroyImmediate(m_Material);
    m_Material.Reset();
}

void CommandBuffer_ClearWater::RendererEnter(Renderer* renderer) {
    if (!m_functionEnabled || renderer == nullptr) return;
    // A repeated enter must stop here, or the material's count would rise twice for one renderer
    // and a single exit could not bring it to zero.
    if (rendererToMats && FindEntry(*rendererToMats, renderer) != rendererToMats->end()) return;
    Material* shared = renderer->sharedMaterial();
    if (shared == nullptr) {
        Debug::LogWarning("CommandBuffer_ClearWater.RendererEnter: " + renderer->name() + " has no material");
        return;
    }
    // Changes the queue on the shared material itself, which other renderers may use too; hence
    // the reference count below.
    shared->SetrenderQueue(rendererQueueInWater);
    Ref<Material> underWater = MakeRef<Material>(*shared);
    underWater->Setshader(Shader::Find(underWaterShaderName));
    if (!rendererToMats) rendererToMats.emplace();
    rendererToMats->emplace_back(Ref<Renderer>(renderer), std::move(underWater));
    if (!materialReferencedCounter) materialReferencedCounter.emplace();
    auto counted = FindEntry(*materialReferencedCounter, shared);
    // Two renderers sharing a material take the count to 1 and then 2; the first exit leaves 1 and
    // the second reaches 0, which resets the queue.
    if (counted == materialReferencedCounter->end()) {
        materialReferencedCounter->emplace_back(Ref<Material>(shared), 1);
    } else {
        ++counted->second;
    }
    isDirty = true;
}

void CommandBuffer_ClearWater::RendererExit(Renderer* renderer) {
    if (!m_functionEnabled || !rendererToMats) return;
    auto registered = FindEntry(*rendererToMats, renderer);
    if (registered != rendererToMats->end()) {
        Material* shared = renderer->sharedMaterial();
        if (shared != nullptr && materialReferencedCounter) {
            auto counted = FindEntry(*materialReferencedCounter, shared);
            if (counted != materialReferencedCounter->end() && --counted->second <= 0) {
                shared->SetrenderQueue(-1);
                materialReferencedCounter->erase(counted);
            }
        }
        rendererToMats->erase(registered);
    }
    isDirty = true;
}

void CommandBuffer_ClearWater::RendererClear() {
    if (rendererToMats) {
        isDirty = true;
        rendererToMats.reset();
    }
    materialReferencedCounter.reset();
}

void CommandBuffer_ClearWater::OnWillRenderObject() {
    if (!gameObject()->activeInHierarchy() || !m_functionEnabled) {
        Cleanup();
        return;
    }
    Camera* camera = Camera::current();
    if (camera == nullptr) return;
    auto known = FindEntry(m_Cameras, camera);
    // A camera in the map whose buffers at this event are gone also falls through to a rebuild.
    if (known != m_Cameras.end() && !camera->GetCommandBuffers(kEvent).empty()) {
        if (!isDirty) return;
        Cleanup();
        isDirty = false;
        // Cleanup has emptied m_Cameras, so the old iterator is invalid and must not be used
        // further down.
        known = m_Cameras.end();
    }
    if (!m_Material) {
        m_Material = MakeRef<Material>(m_BlurShader.Get());
        m_Material->SethideFlags(HideFlags::HideAndDontSave);
    }

    Ref<CommandBuffer> buffer = MakeRef<CommandBuffer>();
    buffer->Setname(kBufferName);
    const int32_t copyId = Shader::PropertyToID("_ScreenCopyTexture");
    buffer->GetTemporaryRT(copyId, static_cast<int32_t>(camera->pixelWidth()),
                           static_cast<int32_t>(camera->pixelHeight()), 0, FilterMode::Bilinear);
    buffer->SetRenderTarget(BuiltinRenderTextureType::CurrentActive, BuiltinRenderTextureType::CameraTarget);
    if (rendererToMats) {
        std::vector<const Renderer*> gone;
        for (const auto& [renderer, material] : *rendererToMats) {
            if (!IsAlive(renderer) || !IsAlive(material)) {
                gone.push_back(renderer.Get());
                continue;
            }
            buffer->DrawRenderer(renderer.Get(), material.Get(), 0, -1);
        }
        // Erased only after the loop, because erasing from the vector while iterating over it
        // would invalidate the iterators.
        for (const Renderer* r : gone) rendererToMats->erase(FindEntry(*rendererToMats, r));
    }
    // The grab follows the draws so that the copied picture contains the redrawn renderers.
    buffer->Blit(BuiltinRenderTextureType::CurrentActive, copyId);
    buffer->SetGlobalTexture("_GrabBlurTexture", copyId);
    camera->AddCommandBuffer(kEvent, buffer.Get());
    if (known != m_Cameras.end()) {
        known->second = std::move(buffer);
    } else {
        m_Cameras.emplace_back(Ref<Camera>(camera), std::move(buffer));
    }
}

void CommandBuffer_ClearWater::ResetShared() {
    // Comes first because m_Cameras is the record of which buffer sits on which camera.
    RemoveSharedBuffers();
    m_functionEnabled = true;
    rendererToMats.reset();
    materialReferencedCounter.reset();
    isDirty = false;
}
