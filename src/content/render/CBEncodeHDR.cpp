/*
 * Records one command buffer per camera and leaves it attached, so later frames replay it without
 * recording again. Registrations only edit the renderer list; their effect reaches the screen once
 * bDirty makes OnPreRender discard the buffers and record anew. Callers therefore set bDirty after
 * each change.
 */
#include "content/render/CBEncodeHDR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"

using namespace VornicEngine;

void CBEncodeHDR::RegisterBloomComponent(Renderer* renderer, Material* material, int32_t subMeshIndex) {
    if (renderer == nullptr) return;
    HDRRenderer record{Ref<Material>(material), subMeshIndex};
    for (auto& [r, existing] : m_Renderers) {
        if (r.Get() == renderer) {
            // Replacing in place keeps one entry per renderer, so it is drawn once and holds its
            // position in the draw order.
            existing = std::move(record);
            return;
        }
    }
    m_Renderers.emplace_back(Ref<Renderer>(renderer), std::move(record));
}

void CBEncodeHDR::UnRegisterBloomComponent(Renderer* renderer) {
    std::erase_if(m_Renderers, [renderer](const auto& entry) { return entry.first.Get() == renderer; });
}

void CBEncodeHDR::Cleanup() {
    for (const auto& [camera, buffer] : m_Cameras.get()) {
        if (IsAlive(camera)) camera->RemoveCommandBuffer(CameraEvent::BeforeImageEffectsOpaque, buffer.Get());
    }
    m_Cameras.get().clear();
    bDirty = false;
}

bool CBEncodeHDR::HasBufferFor(const Camera* camera) const {
    return std::any_of(m_Cameras.get().begin(), m_Cameras.get().end(),
                       [camera](const auto& entry) { return entry.first.Get() == camera; });
}

void CBEncodeHDR::OnPreRender() {
    // Emptying the camera list makes HasBufferFor() false below, so the same call records the
    // replacement.
    if (bDirty) Cleanup();
    if (!gameObject()->activeInHierarchy() || !enabled()) {
        Cleanup();
        return;
    }
    Camera* camera = gameObject()->GetComponent<Camera>();
    if (camera == nullptr || HasBufferFor(camera)) return;

    Ref<CommandBuffer> buffer = MakeRef<CommandBuffer>();
    buffer->Setname(kBufferName);
    const int32_t copyId = Shader::PropertyToID("_ScreenCopyTexture");
    int32_t width = static_cast<int32_t>(camera->pixelWidth());
    int32_t height = static_cast<int32_t>(camera->pixelHeight());
    // At level 0 or 1, 1920 x 1080 becomes 960 x 540; integer division drops an odd pixel.
    if (QualitySettings::GetQualityLevel() <= 1) {
        width /= 2;
        height /= 2;
    }
    buffer->GetTemporaryRT(copyId, width, height, 24, FilterMode::Bilinear);
    buffer->Blit(BuiltinRenderTextureType::CurrentActive, copyId);
    buffer->SetRenderTarget(copyId);
    buffer->ClearRenderTarget(true, true, Color::clear());
    for (const auto& [renderer, record] : m_Renderers) {
        // Entries whose renderer or material was destroyed stay listed but are not drawn.
        if (!IsAlive(renderer) || !IsAlive(record.m_Material)) continue;
        buffer->DrawRenderer(renderer.Get(), record.m_Material.Get(), record.m_SubMeshIndex, 0);
    }
    buffer->SetGlobalTexture("_HDRTexture", copyId);
    buffer->ReleaseTemporaryRT(copyId);
    camera->AddCommandBuffer(CameraEvent::BeforeImageEffectsOpaque, buffer.Get());
    // This entry stops the next frame from attaching a second buffer, and lets Cleanup() find this
    // one to remove.
    m_Cameras.get().emplace_back(Ref<Camera>(camera), std::move(buffer));
}
