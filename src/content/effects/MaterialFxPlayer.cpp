/*
 * Plays material effects by letting an animation drive the fields of a MaterialParameters
 * component and copying those values into the collected materials on each update. Materials are
 * gathered at the first Play or on a model change, each with a saved copy at the same index that
 * holds its authored values. Running effects are listed in currentFxs, and the properties they
 * drive in a colour and a float list. When an effect ends, just the properties that no other
 * running effect names are restored. The component switches itself off once the animation is idle,
 * and Play switches it on again.
 */
#include "content/effects/MaterialFxPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"

using namespace VornicEngine;

namespace {

void AddOnce(std::vector<std::string>& list, const std::string& name) {
    // Several effects may drive the same property; one entry is enough, since Update writes each
    // listed name once per material.
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

const std::vector<std::string>& MaterialFxPlayer::EffectProperties() {
    static const std::vector<std::string> names{"_SelfIlluminateColor", "_colDiffuse", "_RimColor",
                                                "_colDiffuseFactor",    "_Color",      "_EmissionColor"};
    return names;
}

void MaterialFxPlayer::Awake() {
    MaterialParameters* parameters = gameObject()->GetComponent<MaterialParameters>();
    if (parameters == nullptr) parameters = gameObject()->AddComponent<MaterialParameters>();
    materialParameters = Ref<MaterialParameters>(parameters);
    Animation* animation = gameObject()->GetComponent<Animation>();
    if (animation == nullptr) animation = gameObject()->AddComponent<Animation>();
    ani = Ref<Animation>(animation);
    // Clips are to start through Play, which sets up their layer and property lists first.
    ani->SetplayAutomatically(false);
    colorProperities.get().clear();
    floatProperities.get().clear();
    currentFxs.get().clear();
}

void MaterialFxPlayer::CollectMaterials() {
    // Set before the parent check, so an object without a parent does not repeat the search at
    // each Play.
    m_collected = true;
    // The search starts at the parent, so renderers on sibling objects are included.
    const Transform* parent = transform()->parent();
    if (parent == nullptr) return;
    for (Renderer* renderer : parent->gameObject()->GetComponentsInChildren<Renderer>()) {
        if (!renderer->enabled()) continue;
        for (const Ref<Material>& material : renderer->materials()) {
            if (!material) continue;
            const auto& props = EffectProperties();
            // A material with none of the listed properties is left out, even if an effect names
            // some other property it has.
            if (std::none_of(props.begin(), props.end(),
                             [&](const std::string& p) { return material->HasProperty(p); })) {
                continue;
            }
            // Has to be taken before an effect writes to the material, or animated values would be
            // saved as the authored ones; Play therefore collects first.
            Ref<Material> saved = MakeRef<Material>(*material);
            saved->SethideFlags(HideFlags::DontSave);
            mats.get().push_back(material);
            oriMaterials.get().push_back(std::move(saved));
        }
    }
}

void MaterialFxPlayer::Play(MaterialFx* fx) {
    if (!IsAlive(ani) || fx == nullptr || !fx->clip) return;
    Setenabled(true);
    if (!m_collected) CollectMaterials();
    const std::string name = fx->clipName();
    // States are found by clip name, so a clip is added once and effects whose clips share a name
    // share one state.
    if (ani->GetState(name) == nullptr) ani->AddClip(fx->clip, name);
    AnimationState* state = ani->GetState(name);
    state->SetwrapMode(WrapMode::Once);
    if (fx->mode == MaterialFx::Mode::StopOther) {
        state->Setlayer(currentLayer);
        state->SetblendMode(AnimationBlendMode::Blend);
        colorProperities.get().clear();
        floatProperities.get().clear();
        // The stopped effects stay in currentFxs until an Update finds their clips no longer
        // playing. Their release then spares properties that the new effect drives too.
        ani->Stop();
        SetMaterialToOris(false);
    } else {
        // Each Normal play gets a layer of its own, so StopSameLayer below does not end the
        // effects already running: from 0, two plays use layers 1 and 2. Cleanup sets the count
        // back to 0.
        currentLayer = currentLayer + 1;
        state->Setlayer(currentLayer);
        state->SetblendMode(AnimationBlendMode::Blend);
    }
    for (size_t i = 0; i < fx->propertyNames.size(); ++i) {
        AddOnce(fx->IsColorAt(i) ? colorProperities.get() : floatProperities.get(), fx->propertyNames[i]);
    }
    auto& current = currentFxs.get();
    const bool isCurrent =
        std::any_of(current.begin(), current.end(), [fx](const Ref<MaterialFx>& f) { return f.Get() == fx; });
    // A running effect starts over from its beginning without being listed twice; one that is
    // listed but no longer playing is just played again below.
    if (isCurrent && ani->IsPlaying(name)) {
        ani->Rewind(name);
    } else if (!isCurrent) {
        current.emplace_back(fx);
    }
    ani->Play(name, PlayMode::StopSameLayer);
    IsPlaying = true;
}

void MaterialFxPlayer::Update() {
    if (!IsPlaying) return;
    if (!IsAlive(ani) || !ani->isPlaying()) {
        Cleanup();
        IsPlaying = false;
        Setenabled(false);
        return;
    }
    // Animated values are written before ended effects are released below; the other way round,
    // this loop could overwrite values just restored.
    for (const Ref<Material>& material : mats.get()) {
        if (!IsAlive(material)) continue;
        for (const std::string& name : colorProperities.get()) {
            if (material->HasProperty(name) && materialParameters) {
                material->SetColor(name, materialParameters->GetColor(name));
            }
        }
        for (const std::string& name : floatProperities.get()) {
            if (material->HasProperty(name) && materialParameters) {
                material->SetFloat(name, materialParameters->GetValue(name));
            }
        }
    }
    auto& current = currentFxs.get();
    // Runs backwards because erasing an entry shifts those behind it, which have been visited by
    // then.
    for (size_t i = current.size(); i-- > 0;) {
        if (ani->IsPlaying(current[i]->clipName())) continue;
        // Holds a reference of its own, since erase drops the list's while the effect is still
        // needed for the release.
        const Ref<MaterialFx> ended = current[i];
        current.erase(current.begin() + static_cast<std::ptrdiff_t>(i));
        ReleaseProperties(*ended);
    }
}

bool MaterialFxPlayer::AnimatedByOther(const std::string& property, const MaterialFx& except) const {
    for (const Ref<MaterialFx>& fx : currentFxs.get()) {
        if (fx.Get() == &except) continue;
        const auto& names = fx->propertyNames;
        if (std::find(names.begin(), names.end(), property) != names.end()) return true;
    }
    return false;
}

void MaterialFxPlayer::ReleaseProperties(const MaterialFx& fx) {
    for (size_t p = 0; p < fx.propertyNames.size(); ++p) {
        const std::string& name = fx.propertyNames[p];
        // If two running effects drive "_Color" and one ends, the property stays animated and
        // listed; it is restored when the second ends.
        if (AnimatedByOther(name, fx)) continue;
        const bool color = fx.IsColorAt(p);
        for (size_t i = 0; i < mats.get().size() && i < oriMaterials.get().size(); ++i) {
            Material* working = mats.get()[i].Get();
            const Material* saved = oriMaterials.get()[i].Get();
            if (!IsAlive(working) || !IsAlive(saved) || !working->HasProperty(name) || !saved->HasProperty(name))
                continue;
            if (color) {
                working->SetColor(name, saved->GetColor(name));
            } else {
                working->SetFloat(name, saved->GetFloat(name));
            }
        }
        // Once the name is gone from the list, Update no longer writes over the restored value.
        std::erase(color ? colorProperities.get() : floatProperities.get(), name);
    }
}

void MaterialFxPlayer::Cleanup() {
    colorProperities.get().clear();
    floatProperities.get().clear();
    currentLayer = 0;
    currentFxs.get().clear();
    SetMaterialToOris(false);
}

void MaterialFxPlayer::Stop(MaterialFx* fx) {
    // Without a living effect to stop, everything stops. IsPlaying stays set, and the next Update
    // sees the idle animation and switches the component off.
    if (!IsAlive(fx)) {
        if (IsAlive(ani)) ani->Stop();
        Cleanup();
        return;
    }
    auto& current = currentFxs.get();
    auto it = std::find_if(current.begin(), current.end(), [fx](const Ref<MaterialFx>& f) { return f.Get() == fx; });
    // An effect whose clip has already run out is left for Update to release.
    if (it == current.end() || !IsAlive(ani) || !ani->IsPlaying(fx->clipName())) return;
    ani->Stop(fx->clipName());
    const Ref<MaterialFx> stopped = *it;
    current.erase(it);
    ReleaseProperties(*stopped);
}

void MaterialFxPlayer::SetMaterialToOris(bool bRelease) {
    for (size_t i = 0; i < mats.get().size() && i < oriMaterials.get().size(); ++i) {
        if (IsAlive(mats.get()[i]) && IsAlive(oriMaterials.get()[i])) {
            mats.get()[i]->CopyPropertiesFromMaterial(*oriMaterials.get()[i]);
        }
    }
    // With false the saved copies stay for later plays; with true the materials are forgotten too
    // and must be collected again.
    if (!bRelease) return;
    DestroySavedCopies();
    mats.get().clear();
    m_collected = false;
    Setenabled(false);
}

void MaterialFxPlayer::OnModelChanged() {
    // Comes first because CollectMaterials appends: the old materials get their values back and
    // leave the lists before the new model's are added.
    SetMaterialToOris(true);
    CollectMaterials();
}

void MaterialFxPlayer::DestroySavedCopies() {
    for (const Ref<Material>& saved : oriMaterials.get()) {
        // The copies were made by CollectMaterials and are destroyed here; the working materials
        // in mats are not.
        if (IsAlive(saved)) Object::DestroyImmediate(saved);
    }
    oriMaterials.get().clear();
}

void MaterialFxPlayer::OnDestroy() { DestroySavedCopies(); }
