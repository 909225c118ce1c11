#include "ui/toolkit/widgets/UIDrawCall.h"

#include <cmath>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIPanel.h"

SYSTEM_TYPE_CREATABLE(UIDrawCall);

using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Material;
using VornicEngine::Shader;
using VornicEngine::Vector2;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

const char* const UIDrawCall::kClipRangeNames[4] = {"_ClipRange0", "_ClipRange1", "_ClipRange2", "_ClipRange4"};
const char* const UIDrawCall::kClipArgsNames[4] = {"_ClipArgs0", "_ClipArgs1", "_ClipArgs2", "_ClipArgs3"};

namespace {

const std::string kDefaultShader = "Unlit/Transparent Colored";
// No name: a draw call taken from the pool keeps its object's.
const std::string kNoName;
// What the name of a draw call's material copy starts with (its base material's name follows).
const std::string kCopyPrefix = "[Fesk] ";

void EraseAll(std::string& s, const std::string& what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what)) s.erase(at, what.size());
}

// A shader's name without the clip variant's marks (which CreateMaterial adds back as the panel
// clips).
std::string PlainShaderName(const std::string& from) {
    std::string name = from;
    for (size_t at = name.find("GUI/Text Shader"); at != std::string::npos; at = name.find("GUI/Text Shader")) {
        name.replace(at, 15, "Unlit/Text");
    }
    if (name.size() > 2 && name[name.size() - 2] == ' ' && name.back() >= '1' && name.back() <= '9') {
        name.resize(name.size() - 2);
    }
    if (name.rfind("Hidden/", 0) == 0) name.erase(0, 7);
    EraseAll(name, " (SoftClip)");
    EraseAll(name, " (TextureClip)");
    return name;
}

}  // namespace

void UIDrawCall::SetrenderQueue(int32_t q) {
    if (mUIParticleData) {
        mRenderQueue = q;
        mUIParticleData->SetRenderQueue(q);
        return;
    }
    if (q == mRenderQueue) return;
    mRenderQueue = q;
    if (mDynamicMat) {
        // Every refresh of the material sets the queue over what it copied: a copy that was
        // current before stays so.
        CopyRecord& record = mCopyRecord.get();
        const bool current = record.copyStamp == mDynamicMat->settingsStamp();
        mDynamicMat->SetrenderQueue(q);
        if (current) record.copyStamp = mDynamicMat->settingsStamp();
    }
}

int32_t UIDrawCall::finalRenderQueue() const { return mDynamicMat ? mDynamicMat->renderQueue() : mRenderQueue; }

void UIDrawCall::SetbaseMaterial(Material* value) {
    if (mMaterial.Get() == value) return;
    mMaterial = Ref<Material>(value);
    mRebuildMat = true;
}

void UIDrawCall::Setshader(Shader* value) {
    if (mShader.Get() == value) return;
    mShader = Ref<Shader>(value);
    mRebuildMat = true;
}

void UIDrawCall::SetmainTexture(VornicEngine::Texture* value) {
    if (mTexture.Get() != value) mTexture = Ref<VornicEngine::Texture>(value);
    if (mDynamicMat) mDynamicMat->SetmainTexture(mTexture);
}

Shader* UIDrawCall::LastClipShader(const std::string& from, int32_t clipCount, bool textureClip) const {
    const ShaderChoice& last = mShaderChoice.get();
    // A recorded look-up asks the registry every time, so the record shows each name asked.
    if (!Shader::recordFinds() && IsAlive(last.found) && last.generation == Shader::registryGeneration() &&
        last.clipCount == clipCount && last.textureClip == textureClip && last.from == from) {
        return last.found.Get();
    }
    return nullptr;
}

Shader* UIDrawCall::FindClipShader(const std::string& from, UIPanel* p) {
    ShaderChoice& last = mShaderChoice.get();
    const bool textureClip = p != nullptr && p->clipping() == Clipping::TextureMask;
    if (Shader* again = LastClipShader(from, mClipCount, textureClip)) {
        mTextureClip = textureClip;
        mLegacyShader = last.legacy;
        return again;
    }
    const std::string name = PlainShaderName(from);
    Shader* found = nullptr;
    if (p != nullptr && p->clipping() == Clipping::TextureMask) {
        mTextureClip = true;
        found = Shader::Find("Hidden/" + name + " (TextureClip)");
    } else if (mClipCount != 0) {
        const std::string n = std::to_string(mClipCount);
        found = Shader::Find("Hidden/" + name + " " + n);
        if (found == nullptr) found = Shader::Find(name + " " + n);
        if (found == nullptr && mClipCount == 1) {
            mLegacyShader = true;
            found = Shader::Find(name + " (SoftClip)");
        }
    } else {
        found = Shader::Find(name);
    }
    if (found == nullptr) found = Shader::Find(kDefaultShader);
    if (found == nullptr) return nullptr;
    last.from = from;
    last.clipCount = mClipCount;
    last.textureClip = textureClip;
    last.legacy = mLegacyShader;
    last.generation = Shader::registryGeneration();
    last.found = Ref<Shader>(found);
    return found;
}

bool UIDrawCall::CopyIsCurrent(const Material& copy, const Shader* found) const {
    const CopyRecord& record = mCopyRecord.get();
    return found != nullptr && record.base == mMaterial.Get() && record.baseStamp == mMaterial->settingsStamp() &&
           record.copyStamp == copy.settingsStamp() && record.shader == found && record.texture == mTexture.Get();
}

const std::string& UIDrawCall::ShaderAskedFor() const {
    return mShader ? mShader->name()
                   : (mMaterial && mMaterial->shader() != nullptr ? mMaterial->shader()->name() : kDefaultShader);
}

bool UIDrawCall::NamedAfterBase(const Material& copy) const {
    const std::string_view base = mMaterial->name();
    const std::string_view now = copy.name();
    return now.size() == kCopyPrefix.size() + base.size() && now.substr(0, kCopyPrefix.size()) == kCopyPrefix &&
           now.substr(kCopyPrefix.size()) == base;
}

bool UIDrawCall::TakeBackCopy(UIPanel* p, int32_t clipCount) {
    Material* copy = mSpareMat.get().Get();
    if (mDynamicMat || !mMaterial || !IsAlive(copy) || copy == mMaterial.Get()) return false;
    const bool textureClip = p->clipping() == Clipping::TextureMask;
    Shader* found = LastClipShader(ShaderAskedFor(), clipCount, textureClip);
    if (found == nullptr || !CopyIsCurrent(*copy, found) || copy->hideFlags() != mMaterial->hideFlags() ||
        copy->renderQueue() != mRenderQueue || !NamedAfterBase(*copy)) {
        return false;
    }
    // What CreateMaterial and RebuildMaterial would leave, the copy's record included.
    mClipCount = clipCount;
    mTextureClip = textureClip;
    mLegacyShader = mShaderChoice.get().legacy;
    if (mShader.Get() != found) mShader = Ref<Shader>(found);
    mDynamicMat = std::move(mSpareMat.get());
    mSpareMat = Ref<Material>();
    if (mRenderer != nullptr) {
        const std::vector<Ref<Material>>& shown = mRenderer->sharedMaterials();
        if (!(shown.size() == 1 && shown.front().Get() == copy)) mRenderer->SetsharedMaterial(mDynamicMat);
    }
    return true;
}

bool UIDrawCall::CreateMaterial() {
    mLegacyShader = false;
    mTextureClip = false;
    UIPanel* p = IsAlive(panel) ? panel.Get() : nullptr;
    mClipCount = p != nullptr ? p->clipCount() : 0;
    const std::string& from = ShaderAskedFor();
    Shader* found = FindClipShader(from, p);
    // Named in the error below (`from` may go with the shader Setshader replaces).
    const std::string missing = found == nullptr ? PlainShaderName(from) : std::string();
    Setshader(found);

    if (mMaterial) {
        // The material of the last batch, when there is one, takes the settings a new copy would
        // have: the same material without making one.
        Ref<Material> copy;
        bool current = false;
        if (IsAlive(mSpareMat) && mSpareMat.Get() != mMaterial.Get()) {
            copy = std::move(mSpareMat.get());
            mSpareMat = Ref<Material>();
            // Made from the same material with the same settings, shader and texture, and not
            // changed since: copying them again would leave it as it is.
            current = CopyIsCurrent(*copy, found);
            if (current) {
                copy->SethideFlags(mMaterial->hideFlags());
            } else {
                copy->CopySettingsFrom(*mMaterial);
            }
        } else {
            copy = MakeRef<Material>(*mMaterial);
        }
        DropSpare();
        if (!NamedAfterBase(*copy)) copy->Setname(kCopyPrefix + mMaterial->name());
        if (found != nullptr) {
            if (!current) copy->Setshader(found);
        } else if (mClipCount != 0) {
            VornicEngine::Debug::LogError(missing + " shader doesn't have a clipped shader version for " +
                                          std::to_string(mClipCount) + " clip regions");
        }
        mDynamicMat = copy;
        return current;
    }
    DropSpare();
    auto mat = MakeRef<Material>(found);
    mat->Setname("[Fesk] " + (found != nullptr ? found->name() : std::string()));
    mDynamicMat = mat;
    return false;
}

Material* UIDrawCall::RebuildMaterial() {
    if (mDynamicMat) FeskTools::DestroyImmediate(mDynamicMat.Get());
    mDynamicMat = Ref<Material>();
    const bool current = CreateMaterial();
    mDynamicMat->SetrenderQueue(mRenderQueue);
    // (A current copy holds this texture already.)
    if (mTexture && !current) mDynamicMat->SetmainTexture(mTexture);
    if (mRenderer != nullptr) mRenderer->SetsharedMaterial(mDynamicMat);
    CopyRecord& record = mCopyRecord.get();
    if (mMaterial) {
        record = {mMaterial.Get(), mMaterial->settingsStamp(), mDynamicMat->shader(), mTexture.Get(),
                  mDynamicMat->settingsStamp()};
    } else {
        record = CopyRecord{};
    }
    return mDynamicMat.Get();
}

void UIDrawCall::UpdateMaterials() {
    UIPanel* p = IsAlive(panel) ? panel.Get() : nullptr;
    if (p == nullptr) return;
    const int32_t clipCount = p->clipCount();
    if (mRebuildMat || !mDynamicMat || mClipCount != clipCount ||
        mTextureClip != (p->clipping() == Clipping::TextureMask)) {
        // (A draw call taken back from the pool for what it was used for keeps its copy as it is.)
        if (!(mRebuildMat && TakeBackCopy(p, clipCount))) RebuildMaterial();
        mRebuildMat = false;
    } else if (mRenderer != nullptr && mRenderer->sharedMaterial() != mDynamicMat.Get()) {
        mRenderer->SetsharedMaterial(mDynamicMat);
    }
}

void UIDrawCall::UpdateGeometry(int32_t count) {
    widgetCount = count;
    const int32_t n = verts.size, nu = uvs.size, nc = cols.size;
    if (n == 0 || nu != n || nc != n || n % 4 != 0) {
        if (mFilter != nullptr) mFilter->SetsharedMesh(Ref<VornicEngine::Mesh>());
        VornicEngine::Debug::LogError("UIWidgets must fill the buffer with 4 vertices per quad. Found " +
                                      std::to_string(n));
    } else {
        if (mFilter == nullptr) mFilter = gameObject()->GetComponent<VornicEngine::MeshFilter>();
        if (mFilter == nullptr) mFilter = gameObject()->AddComponent<VornicEngine::MeshFilter>();
        if (n < 65000) {
            const int32_t indexCount = (n >> 1) * 3;
            bool setIndices = mIndices.empty() || static_cast<int32_t>(mIndices.size()) != indexCount;
            if (!mMesh) {
                mMesh = MakeRef<VornicEngine::Mesh>(mMaterial ? "[Fesk] " + mMaterial->name() : "[Fesk] Mesh");
                mMesh->MarkDynamic();
                setIndices = true;
            }
            mTriangles = n >> 1;
            // The mesh takes exactly the vertices in use.
            if (mMesh->vertexCount() != n) {
                mMesh->Clear();
                setIndices = true;
            }
            // The lists' storage becomes the mesh's, and the mesh's the lists': nothing is copied.
            mMesh->TakeVertexArrays(n, verts.get().buffer, uvs.get().buffer, cols.get().buffer,
                                    norms.size == n ? &norms.get().buffer : nullptr,
                                    tans.size == n ? &tans.get().buffer : nullptr);
            if (setIndices || mMesh->triangles().empty()) {
                mIndices = GenerateCachedIndexBuffer(n, indexCount);
                mMesh->Settriangles(mIndices);
            }
            if (!alwaysOnScreen) {
                if (sourceVerts == n) {
                    // Every vertex came through AddSource, which folded the bounds as the mesh
                    // works them out.
                    VornicEngine::Bounds bounds;
                    bounds.SetMinMax(sourceBounds.min(), sourceBounds.max());
                    mMesh->Setbounds(bounds);
                } else {
                    mMesh->RecalculateBounds();
                }
            }
            if (mFilter->sharedMesh() != mMesh.Get()) mFilter->SetsharedMesh(mMesh);
        } else {
            mTriangles = 0;
            mFilter->SetsharedMesh(Ref<VornicEngine::Mesh>());
            VornicEngine::Debug::LogError("Too many vertices on one panel: " + std::to_string(n));
        }
        if (mRenderer == nullptr) mRenderer = gameObject()->GetComponent<VornicEngine::MeshRenderer>();
        if (mRenderer == nullptr) mRenderer = gameObject()->AddComponent<VornicEngine::MeshRenderer>();
        UpdateMaterials();
    }
    // A draw call taken parked from the pool that made no material (its quads refused) is left as
    // a switched-off one would be: without one.
    DropSpare();
    DropPending();
}

std::vector<int32_t> UIDrawCall::GenerateCachedIndexBuffer(int32_t vertexCount, int32_t indexCount) {
    for (const auto& cached : mCache) {
        if (static_cast<int32_t>(cached.size()) == indexCount) return cached;
    }
    std::vector<int32_t> rv;
    rv.reserve(static_cast<size_t>(indexCount));
    for (int32_t v = 0; v < vertexCount; v += 4) {
        rv.insert(rv.end(), {v, v + 1, v + 2, v + 2, v + 3, v});
    }
    if (static_cast<int32_t>(mCache.size()) > maxIndexBufferCache) mCache.erase(mCache.begin());
    mCache.push_back(rv);
    return rv;
}

void UIDrawCall::OnWillRenderObject() {
    // A render callback may destroy the panel, which can let the pool go: this draw call is held.
    const Ref<UIDrawCall> self(this);
    UpdateMaterials();
    if (onRender) {
        // A callback may set a widget's callback, which makes this draw call's callback anew: the
        // one called is a copy, so it outlives its own replacement.
        const OnRenderCallback callback = onRender.get();
        callback(mDynamicMat ? mDynamicMat.Get() : mMaterial.Get());
        if (!IsAlive(this)) return;
    }
    if (!mDynamicMat || mClipCount == 0) return;
    UIPanel* p = panel.Get();
    if (mTextureClip) {
        const Vector4 cr = p->drawCallClipRange;
        mDynamicMat->SetVector(kClipRangeNames[0], {-cr.x / cr.z, -cr.y / cr.w, 1.0f / cr.z, 1.0f / cr.w});
        mDynamicMat->SetTexture("_ClipTex", clipTexture);
    } else if (mLegacyShader) {
        const Vector4 cr = p->drawCallClipRange;
        const Vector2 soft = p->clipSoftness();
        Vector2 sharpness{1000.0f, 1000.0f};
        if (soft.x > 0.0f) sharpness.x = cr.z / soft.x;
        if (soft.y > 0.0f) sharpness.y = cr.w / soft.y;
        mDynamicMat->SetmainTextureOffset({-cr.x / cr.z, -cr.y / cr.w});
        mDynamicMat->SetmainTextureScale({1.0f / cr.z, 1.0f / cr.w});
        mDynamicMat->SetVector("_ClipSharpness", {sharpness.x, sharpness.y, 0.0f, 0.0f});
    } else {
        int32_t i = 0;
        for (UIPanel* cp = p; cp != nullptr; cp = cp->parentPanel()) {
            if (!cp->hasClipping()) continue;
            Vector4 cr = cp->drawCallClipRange;
            float angle = 0.0f;
            if (cp != p) {
                const Vector3 pos = cp->cachedTransform()->InverseTransformPoint(p->cachedTransform()->position());
                cr.x -= pos.x;
                cr.y -= pos.y;
                const Vector3 v0 = p->cachedTransform()->rotation().eulerAngles();
                const Vector3 v1 = cp->cachedTransform()->rotation().eulerAngles();
                const Vector3 diff{FeskMath::WrapAngle(v1.x - v0.x), FeskMath::WrapAngle(v1.y - v0.y),
                                   FeskMath::WrapAngle(v1.z - v0.z)};
                if (std::fabs(diff.x) > 0.001f || std::fabs(diff.y) > 0.001f) {
                    VornicEngine::Debug::LogWarning(
                        "Panel can only be clipped properly if X and Y rotation is left at 0");
                }
                angle = diff.z;
            }
            SetClipping(i++, cr, cp->clipSoftness(), angle);
        }
    }
}

void UIDrawCall::SetClipping(int32_t index, const Vector4& cr, const Vector2& soft, float angle) {
    angle *= -VornicEngine::Mathf::Deg2Rad;
    Vector2 sharpness{1000.0f, 1000.0f};
    if (soft.x > 0.0f) sharpness.x = cr.z / soft.x;
    if (soft.y > 0.0f) sharpness.y = cr.w / soft.y;
    if (index < 4) {
        mDynamicMat->SetVector(kClipRangeNames[index], {-cr.x / cr.z, -cr.y / cr.w, 1.0f / cr.z, 1.0f / cr.w});
        mDynamicMat->SetVector(kClipArgsNames[index], {sharpness.x, sharpness.y, std::sin(angle), std::cos(angle)});
    }
}

// ---- pool ----

void UIDrawCall::AddActive(Ref<UIDrawCall> dc) {
    dc->mActiveAt = mActiveList.size;
    *mActiveList.Extend(1) = std::move(dc);
}

Ref<UIDrawCall> UIDrawCall::TakeActive(UIDrawCall* dc) {
    std::vector<Ref<UIDrawCall>>& slots = mActiveList.buffer;
    int32_t at = dc->mActiveAt;
    if (at < 0 || at >= mActiveList.size || slots[static_cast<size_t>(at)].Get() != dc) {
        // Not where it was put (the list was emptied or changed from outside): looked for.
        at = -1;
        for (int32_t i = 0; i < mActiveList.size && at < 0; ++i) {
            if (slots[static_cast<size_t>(i)].Get() == dc) at = i;
        }
        if (at < 0) return Ref<UIDrawCall>();
    }
    dc->mActiveAt = -1;
    Ref<UIDrawCall> taken;
    taken.swap(slots[static_cast<size_t>(at)]);
    const int32_t last = --mActiveList.size;
    if (at != last) {
        // The last entry fills the slot (the one it leaves is empty then).
        Ref<UIDrawCall>& moved = slots[static_cast<size_t>(at)];
        moved.swap(slots[static_cast<size_t>(last)]);
        if (moved) moved->mActiveAt = at;
    }
    return taken;
}

UIDrawCall* UIDrawCall::Create(const std::string& name) {
    while (mInactiveList.size > 0) {
        Ref<UIDrawCall> taken = mInactiveList.Pop();
        UIDrawCall* dc = taken.Get();
        // One whose object is being torn down (a handler of the tear-down asks for a draw call) is
        // let go: it would be destroyed in use.
        if (IsAlive(dc) && !dc->IsBeingDestroyed() && dc->gameObject() != nullptr &&
            !dc->gameObject()->IsBeingDestroyed()) {
            // The active list holds it from here on (while the switch below may call out).
            AddActive(std::move(taken));
            if (!name.empty()) dc->gameObject()->Setname(name);
            const bool parked = dc->mParked;
            dc->mParked = false;
            if (parked && dc->isActiveAndEnabled()) {
                dc->Unpark();
            } else {
                FeskTools::SetActive(dc->gameObject(), true);
            }
            return dc;
        }
    }
    auto go = MakeRef<GameObject>(name);
    VornicEngine::Object::DontDestroyOnLoad(go.Get());
    UIDrawCall* dc = go->AddComponent<UIDrawCall>();
    AddActive(Ref<UIDrawCall>(dc));
    return dc;
}

UIDrawCall* UIDrawCall::Create(UIPanel* p, Material* mat, VornicEngine::Texture* tex, Shader* shader) {
    return Create(kNoName, p, mat, tex, shader);
}

UIDrawCall* UIDrawCall::Create(const std::string& name, UIPanel* p, Material* mat, VornicEngine::Texture* tex,
                               Shader* shader) {
    UIDrawCall* dc = Create(name);
    dc->gameObject()->Setlayer(p->cachedGameObject()->layer());
    dc->SetbaseMaterial(mat);
    dc->SetmainTexture(tex);
    dc->Setshader(shader);
    dc->DropParticleData();
    dc->SetrenderQueue(p->startingRenderQueue);
    dc->SetsortingOrder(p->sortingOrder());
    if (dc->manager.get().Get() != p) dc->manager = Ref<UIPanel>(p);
    return dc;
}

void UIDrawCall::Destroy(UIDrawCall* dc) {
    if (!IsAlive(dc)) return;
    dc->onRender = nullptr;
    // A pooled draw call keeps no widget's geometry: the widget may be gone when it is reused.
    dc->DropPending();
    Ref<UIDrawCall> keep = TakeActive(dc);
    if (!keep) return;
    if (dc->gameObject() != nullptr) FeskTools::SetActive(dc->gameObject(), false);
    mInactiveList.Add(keep);
    dc->DropParticleData();
}

void UIDrawCall::Park(UIDrawCall* dc) {
    if (!IsAlive(dc)) return;
    // A hosted model's record goes with Destroy, and only a switched-on draw call has anything to
    // keep.
    if (dc->mUIParticleData || dc->mParked || !dc->isActiveAndEnabled()) {
        Destroy(dc);
        return;
    }
    if (dc->onRender.get()) dc->onRender = nullptr;
    dc->DropPending();
    Ref<UIDrawCall> keep = TakeActive(dc);
    if (!keep) return;
    dc->mParked = true;
    *mParkedList.Extend(1) = keep;
    *mInactiveList.Extend(1) = std::move(keep);
}

void UIDrawCall::SettleParked() {
    // By index: the list is read again after each switch.
    for (int32_t i = 0; i < mParkedList.size; ++i) {
        const Ref<UIDrawCall> dc = std::move(mParkedList.buffer[static_cast<size_t>(i)]);
        mParkedList.buffer[static_cast<size_t>(i)] = Ref<UIDrawCall>();
        if (!IsAlive(dc) || !dc->mParked) continue;
        dc->mParked = false;
        if (dc->gameObject() != nullptr) FeskTools::SetActive(dc->gameObject(), false);
    }
    mParkedList.Clear();
}

void UIDrawCall::Unpark() {
    // ForgetBatch, but for the base material, texture and manager, which the Create taking it
    // sets at once (what stays the same then costs no reference counting).
    depthStart = INT32_MAX;
    depthEnd = INT32_MIN;
    panel = Ref<UIPanel>();
    clipTexture = Ref<VornicEngine::Texture2D>();
    // Switching off would have emptied the renderer; a renderer that shows the material kept is
    // given the refreshed one by RebuildMaterial (DropSpare empties it when that does not come).
    if (mRenderer != nullptr) {
        const std::vector<Ref<Material>>& shown = mRenderer->sharedMaterials();
        if (!(mDynamicMat && shown.size() == 1 && shown.front().Get() == mDynamicMat.Get())) {
            mRenderer->SetsharedMaterials({});
        }
    }
    DropSpare();
    mSpareMat = std::move(mDynamicMat.get());
    mDynamicMat = Ref<Material>();
    mRebuildMat = true;
}

void UIDrawCall::DestroySpare() {
    const Ref<Material> spare = std::move(mSpareMat.get());
    mSpareMat = Ref<Material>();
    if (mRenderer != nullptr) {
        const std::vector<Ref<Material>>& shown = mRenderer->sharedMaterials();
        if (shown.size() == 1 && shown.front().Get() == spare.Get()) mRenderer->SetsharedMaterials({});
    }
    if (IsAlive(spare)) FeskTools::DestroyImmediate(spare.Get());
}

void UIDrawCall::ClearAll() {
    for (int32_t i = mActiveList.size - 1; i >= 0; --i) {
        UIDrawCall* dc = mActiveList.buffer[static_cast<size_t>(i)].Get();
        if (dc == nullptr) continue;
        dc->mActiveAt = -1;
        if (IsAlive(dc) && dc->gameObject() != nullptr) FeskTools::SetActive(dc->gameObject(), false);
    }
    mActiveList.Clear();
    for (auto& r : mActiveList.buffer) r = Ref<UIDrawCall>();
}

void UIDrawCall::MoveToScene(VornicEngine::Scene* scene) {
    for (const BetterList<Ref<UIDrawCall>>* pool : {&mActiveList, &mInactiveList}) {
        for (int32_t i = 0; i < pool->size; ++i) {
            UIDrawCall* dc = pool->buffer[static_cast<size_t>(i)].Get();
            if (IsAlive(dc) && dc->gameObject() != nullptr)
                VornicEngine::SceneManager::MoveGameObjectToScene(dc->gameObject(), scene);
        }
    }
}

void UIDrawCall::ReleaseAll() {
    ClearAll();
    for (int32_t i = mInactiveList.size - 1; i >= 0; --i) {
        UIDrawCall* dc = mInactiveList.buffer[static_cast<size_t>(i)].Get();
        if (IsAlive(dc) && dc->gameObject() != nullptr) FeskTools::DestroyImmediate(dc->gameObject());
    }
    mInactiveList.Release();
    mParkedList.Release();
}

void UIDrawCall::ReleaseInactive(int32_t reserve) {
    if (reserve < 0) reserve = 0;
    if (mInactiveList.size <= reserve) return;
    for (int32_t i = mInactiveList.size - 1; i >= reserve; --i) {
        UIDrawCall* dc = mInactiveList.buffer[static_cast<size_t>(i)].Get();
        if (IsAlive(dc) && dc->gameObject() != nullptr) FeskTools::DestroyImmediate(dc->gameObject());
        mInactiveList.buffer[static_cast<size_t>(i)] = Ref<UIDrawCall>();
    }
    mInactiveList.size = reserve;
}

int32_t UIDrawCall::Count(UIPanel* p) {
    int32_t count = 0;
    for (int32_t i = 0; i < mActiveList.size; ++i) {
        if (mActiveList.buffer[static_cast<size_t>(i)]->manager.Get() == p) ++count;
    }
    return count;
}

void UIDrawCall::ForgetBatch() {
    depthStart = INT32_MAX;
    depthEnd = INT32_MIN;
    panel = Ref<UIPanel>();
    manager = Ref<UIPanel>();
    mMaterial = Ref<Material>();
    mTexture = Ref<VornicEngine::Texture>();
    clipTexture = Ref<VornicEngine::Texture2D>();
}

void UIDrawCall::OnDisable() {
    // Switched off or destroyed while its panel's walk may be filling it (a script reaches it as a
    // widget's drawCall): the walk gives up its batch rather than close it.
    if (IsAlive(manager)) manager->NoteBatchInputChange();
    ForgetBatch();
    if (mRenderer != nullptr) mRenderer->SetsharedMaterials({});
    if (mDynamicMat) FeskTools::DestroyImmediate(mDynamicMat.Get());
    mDynamicMat = Ref<Material>();
    DropSpare();
}

void UIDrawCall::OnDestroy() {
    // Destroyed while in use (a script reaches a draw call through a widget): it leaves the active
    // list now, as nothing else would take it off before the pool is released. Its tear-down holds
    // it meanwhile.
    if (mActiveAt >= 0) TakeActive(this);
    if (mMesh) FeskTools::DestroyImmediate(mMesh.Get());
    mMesh = Ref<VornicEngine::Mesh>();
}
