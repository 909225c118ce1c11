#pragma once
// UIDrawCall: one batch of a panel: a mesh built from the quads of consecutive widgets, a dynamic
// material copied from the widgets' material with the shader variant that matches the panel's
// clipping, and the renderer settings. Draw calls live on scene objects of their own that survive
// scene loads, and are pooled. The final arrays, the material and its clip vectors stay on the
// mesh and the material, where a headless capture (or a test) reads them.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Vector4.h"
#include "system/Ref.h"
#include "ui/toolkit/core/BetterList.h"
#include "ui/toolkit/widgets/UIParticleData.h"
#include "ui/toolkit/widgets/UIGeometry.h"

class UIPanel;
namespace VornicEngine {
class Scene;
}

class UIDrawCall : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIDrawCall, VornicEngine::MonoBehaviour, "UIDrawCall")
    COMPONENT_COPY(UIDrawCall)
public:
    enum class Clipping : int32_t { None = 0, TextureMask = 1, SoftClip = 3, ConstrainButDontClip = 4 };
    using OnRenderCallback = std::function<void(VornicEngine::Material*)>;

    static constexpr int32_t maxIndexBufferCache = 10;

    int32_t widgetCount = 0;
    int32_t depthStart = INT32_MAX;
    int32_t depthEnd = INT32_MIN;
    // A copy keeps the settings (depth range, queue, sorting) and none of the original's batch.
    VornicEngine::NotCopied<Ref<UIPanel>> manager;
    VornicEngine::NotCopied<Ref<UIPanel>> panel;
    Ref<VornicEngine::Texture2D> clipTexture;
    bool alwaysOnScreen = false;
    VornicEngine::NotCopied<BetterList<VornicEngine::Vector3>> verts;
    VornicEngine::NotCopied<BetterList<VornicEngine::Vector3>> norms;
    VornicEngine::NotCopied<BetterList<VornicEngine::Vector4>> tans;
    VornicEngine::NotCopied<BetterList<VornicEngine::Vector2>> uvs;
    VornicEngine::NotCopied<BetterList<VornicEngine::Color>> cols;
    // The bounds of the vertices AddSource wrote into the lists since they were emptied, and how
    // many those are (the mesh takes them when the lists hold nothing else).
    VornicEngine::NotCopied<UIGeometry::Bounds> sourceBounds;
    VornicEngine::NotCopied<int32_t> sourceVerts{0};
    VornicEngine::NotCopied<bool> isDirty{false};
    VornicEngine::NotCopied<OnRenderCallback> onRender;
    // The record of a hosted scene object, on a draw call without a mesh.
    VornicEngine::NotCopied<std::unique_ptr<UIParticleData>> mUIParticleData;
    // Destroys and drops the record.
    void DropParticleData() {
        if (mUIParticleData) mUIParticleData->Destroy();
        mUIParticleData.reset();
    }

    static BetterList<Ref<UIDrawCall>>& activeList() { return mActiveList; }
    static BetterList<Ref<UIDrawCall>>& list() { return mActiveList; }
    static BetterList<Ref<UIDrawCall>>& inactiveList() { return mInactiveList; }

    int32_t renderQueue() const { return mRenderQueue; }
    void SetrenderQueue(int32_t q);
    int32_t finalRenderQueue() const;
    int32_t sortingOrder() const { return mSortingOrder; }
    void SetsortingOrder(int32_t value) { mSortingOrder = value; }
    const std::string& sortingLayerName() const { return mSortingLayerName; }
    void SetsortingLayerName(const std::string& value) { mSortingLayerName = value; }
    VornicEngine::Material* baseMaterial() const { return mMaterial.Get(); }
    void SetbaseMaterial(VornicEngine::Material* value);
    VornicEngine::Material* dynamicMaterial() const { return mDynamicMat.Get(); }
    VornicEngine::Texture* mainTexture() const { return mTexture.Get(); }
    void SetmainTexture(VornicEngine::Texture* value);
    VornicEngine::Shader* shader() const { return mShader.Get(); }
    void Setshader(VornicEngine::Shader* value);
    int32_t triangles() const { return mMesh ? mTriangles : 0; }
    bool isClipped() const { return mClipCount != 0; }
    VornicEngine::Mesh* mesh() const { return mMesh.Get(); }
    const std::vector<int32_t>& indices() const { return mIndices; }

    // True when a widget's vertices wait in the lists for UpdateGeometry.
    bool hasPendingGeometry() const { return verts.size != 0; }
    // Appends a widget's geometry to the lists, transformed into panel space (with a normal and a
    // tangent per vertex when `normals`), at once, while the fill that made it left it at hand,
    // and folds its bounds in; false (nothing added) when its last transform covered no vertices.
    [[gnu::always_inline]] bool AddSource(const UIGeometry& g, bool normals) {
        if (!normals && g.isWholeQuad()) {
            // Most widgets: one quad, without normals.
            g.WriteQuadToBuffers(verts, uvs, cols, sourceBounds.get());
            sourceVerts += 4;
            return true;
        }
        const int32_t before = verts.size;
        g.WriteToBuffers(verts, uvs, cols, normals ? &norms.get() : nullptr, normals ? &tans.get() : nullptr,
                         &sourceBounds.get());
        sourceVerts += verts.size - before;
        return verts.size != before;
    }
    // Empties the lists without building anything.
    void DropPending() {
        verts.get().Clear();
        uvs.get().Clear();
        cols.get().Clear();
        norms.get().Clear();
        tans.get().Clear();
        sourceBounds = UIGeometry::Bounds{};
        sourceVerts = 0;
    }
    // Builds the mesh from the lists, then empties them: the mesh takes their storage and gives
    // them its own for the next fill.
    void UpdateGeometry(int32_t count);
    // What the engine calls for each camera about to render this draw call: refreshes the material
    // and hands it the clip rectangles of its panel and of the panels above.
    void OnWillRenderObject() override;

    static UIDrawCall* Create(UIPanel* panel, VornicEngine::Material* mat, VornicEngine::Texture* tex,
                              VornicEngine::Shader* shader);
    static UIDrawCall* Create(const std::string& name, UIPanel* panel, VornicEngine::Material* mat,
                              VornicEngine::Texture* tex, VornicEngine::Shader* shader);
    static void Destroy(UIDrawCall* dc);
    // What Destroy does for a batch about to ask the pool for its draw calls again: the draw call
    // is let go into the pool, but its object stays switched on and its dynamic material at hand
    // until SettleParked. A Create that takes it from the pool meanwhile leaves it as switching it
    // off and on would have, and its material is then refreshed in place (no new material, no
    // switching). SettleParked switches off those no Create took, as Destroy would have.
    static void Park(UIDrawCall* dc);
    static void SettleParked();
    static void ClearAll();
    static void ReleaseAll();
    // Moves the objects of every active and pooled draw call into the scene.
    static void MoveToScene(VornicEngine::Scene* scene);
    static void ReleaseInactive(int32_t reserve);
    static int32_t Count(UIPanel* panel);

    static std::vector<int32_t> GenerateCachedIndexBuffer(int32_t vertexCount, int32_t indexCount);
    static const char* const kClipRangeNames[4];
    static const char* const kClipArgsNames[4];

protected:
    void OnEnable() override { mRebuildMat = true; }
    void OnDisable() override;
    void OnDestroy() override;

private:
    static UIDrawCall* Create(const std::string& name);
    // The active list's bookkeeping: each draw call knows its slot, so taking one off costs no
    // search. The last entry fills the slot let go (the list's order tells nothing).
    static void AddActive(Ref<UIDrawCall> dc);
    // The list's reference to dc, taken off it; empty when dc is not on it.
    static Ref<UIDrawCall> TakeActive(UIDrawCall* dc);
    // A parked draw call taken from the pool: the state OnDisable and OnEnable leave, with the
    // dynamic material kept aside (mSpareMat) for CreateMaterial to refresh.
    void Unpark();
    // What switching off forgets of the last batch (all but the materials).
    void ForgetBatch();
    // Destroys the material kept aside, and takes it off the renderer where it still stands there.
    void DropSpare() {
        if (mSpareMat) DestroySpare();
    }
    void DestroySpare();
    // The clip variant of the shader named `from` (CreateMaterial's look-up), the last answer
    // reused while the registry and the clipping it was found for are the same.
    VornicEngine::Shader* FindClipShader(const std::string& from, UIPanel* p);
    // The last answer of FindClipShader when it holds for these (null when it must look again).
    VornicEngine::Shader* LastClipShader(const std::string& from, int32_t clipCount, bool textureClip) const;
    // The name of the shader the copy is made for, before its clip variant is looked up.
    const std::string& ShaderAskedFor() const;
    // Whether `copy` bears the name a copy of the base material is given.
    bool NamedAfterBase(const VornicEngine::Material& copy) const;
    // For a draw call taken back from the pool: when the copy kept aside is current (as
    // CreateMaterial would find it, under the panel's clipping of now) and needs no change, makes
    // it the dynamic material again, as RebuildMaterial would leave it; false (nothing done)
    // otherwise.
    bool TakeBackCopy(UIPanel* p, int32_t clipCount);
    // Makes the dynamic material (reusing the one kept aside); true when that one was still
    // current (CopyIsCurrent) and so was left as it was.
    bool CreateMaterial();
    // Whether `copy` (the material kept aside) was made by the last refresh from the base
    // material as it is now, with the clip shader `found` and the texture of now, and has not
    // changed since (CopyRecord).
    bool CopyIsCurrent(const VornicEngine::Material& copy, const VornicEngine::Shader* found) const;
    VornicEngine::Material* RebuildMaterial();
    void UpdateMaterials();
    void SetClipping(int32_t index, const VornicEngine::Vector4& cr, const VornicEngine::Vector2& soft, float angle);

    static inline BetterList<Ref<UIDrawCall>> mActiveList;
    static inline BetterList<Ref<UIDrawCall>> mInactiveList;
    // Parked since the last SettleParked (some taken by Create since).
    static inline BetterList<Ref<UIDrawCall>> mParkedList;
    static inline std::vector<std::vector<int32_t>> mCache;

    Ref<VornicEngine::Material> mMaterial;
    Ref<VornicEngine::Texture> mTexture;
    Ref<VornicEngine::Shader> mShader;
    int32_t mClipCount = 0;
    VornicEngine::NotCopied<Ref<VornicEngine::Mesh>> mMesh;
    VornicEngine::NotCopied<VornicEngine::MeshFilter*> mFilter{nullptr};
    VornicEngine::NotCopied<VornicEngine::MeshRenderer*> mRenderer{nullptr};
    VornicEngine::NotCopied<Ref<VornicEngine::Material>> mDynamicMat;
    // The dynamic material of a parked draw call taken by Create, until CreateMaterial reuses it.
    VornicEngine::NotCopied<Ref<VornicEngine::Material>> mSpareMat;
    VornicEngine::NotCopied<bool> mParked{false};
    // Where the draw call stands in the active list (checked before use: a slot may be stale).
    VornicEngine::NotCopied<int32_t> mActiveAt{-1};
    // What the last refresh made the dynamic material from (it stays with the material when it is
    // kept aside): the base material and its settings stamp, the shader and texture set on the
    // copy, and the copy's own stamp after the refresh (the stamps tell of any change since).
    struct CopyRecord {
        const VornicEngine::Material* base = nullptr;
        uint64_t baseStamp = 0;
        const VornicEngine::Shader* shader = nullptr;
        const VornicEngine::Texture* texture = nullptr;
        uint64_t copyStamp = 0;
    };
    VornicEngine::NotCopied<CopyRecord> mCopyRecord;
    // The last answer of FindClipShader and what it was found for.
    struct ShaderChoice {
        std::string from;
        int32_t clipCount = 0;
        bool textureClip = false;
        bool legacy = false;
        uint64_t generation = 0;
        Ref<VornicEngine::Shader> found;
    };
    VornicEngine::NotCopied<ShaderChoice> mShaderChoice;
    VornicEngine::NotCopied<std::vector<int32_t>> mIndices;
    bool mRebuildMat = true;
    bool mLegacyShader = false;
    int32_t mRenderQueue = 3000;
    int32_t mTriangles = 0;
    bool mTextureClip = false;
    int32_t mSortingOrder = 0;
    std::string mSortingLayerName;
};
