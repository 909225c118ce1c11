/*
 * Carries an animator's parameters and layer states across a disable and the next enable.
 * OnDisable calls Save, OnEnable calls Recover, and both give up without an animator or a
 * controller. m_hasSavedValue tells whether saved values are waiting; Recover clears it, so each
 * save is played back at most once. Code that starts a state reports it through OnBeginPlay, and
 * Save lets such a report win over what the animator says if both fall in the same frame.
 */
#include "world/animation/AnimatorStateRecover.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

SYSTEM_TYPE_CREATABLE(VornicAssist::AnimatorStateRecover);

using VornicEngine::AnimatorControllerParameterType;

namespace VornicAssist {

ControllerParameters ControllerParameters::From(const VornicEngine::AnimatorControllerParameter& p) {
    ControllerParameters c;
    c.type = p.type;
    // All three values are seeded from the defaults whatever the type is; Save later refreshes
    // just the one that fits the type.
    c.savedBool = p.defaultBool;
    c.savedFloat = p.defaultFloat;
    c.savedInt = p.defaultInt;
    c.name = p.name;
    c.nameHash = p.nameHash();
    return c;
}

VornicEngine::Animator* AnimatorStateRecover::Animator() { return GetComponent<VornicEngine::Animator>(); }

void AnimatorStateRecover::OnEnable() {
    if (m_enableRecover) Recover();
}

void AnimatorStateRecover::OnDisable() {
    if (m_enableRecover) Save();
}

void AnimatorStateRecover::EnsureLayerInfos(int32_t layerCount) {
    // A changed layer count discards every entry, including states named by OnBeginPlay. An
    // unchanged count keeps them, which is how those names reach Save. Fresh entries have
    // savedFrame -1, so they never pass for saved in this frame.
    if (static_cast<int32_t>(m_layerInfos.size()) != layerCount)
        m_layerInfos.get() = std::vector<MyAnimatorStateInfo>(static_cast<size_t>(layerCount));
}

void AnimatorStateRecover::Save() {
    VornicEngine::Animator* animator = Animator();
    if (animator == nullptr || animator->runtimeAnimatorController() == nullptr) return;
    for (ControllerParameters& p : parameters) {
        switch (p.type) {
            case AnimatorControllerParameterType::Bool:
                p.savedBool = animator->GetBool(p.nameHash);
                break;
            case AnimatorControllerParameterType::Float:
                p.savedFloat = animator->GetFloat(p.nameHash);
                break;
            case AnimatorControllerParameterType::Int:
                p.savedInt = animator->GetInteger(p.nameHash);
                break;
            // Triggers are neither saved nor set again by Recover.
            case AnimatorControllerParameterType::Trigger:
                break;
        }
    }
    const int32_t frame = VornicEngine::Time::frameCount();
    EnsureLayerInfos(animator->layerCount());
    for (int32_t layer = 0; layer < animator->layerCount(); ++layer) {
        MyAnimatorStateInfo& info = m_layerInfos[static_cast<size_t>(layer)];
        // In frame 120, an entry stamped 120 is kept and one stamped 119 is overwritten. A second
        // Save in the same frame therefore keeps the layer entries of the first.
        if (info.savedFrame >= frame) continue;  // named by OnBeginPlay in this frame
        const VornicEngine::AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(layer);
        // A next state with hash 0 means that the layer is not in a transition, so the current
        // state is taken.
        const VornicEngine::AnimatorStateInfo state =
            next.fullPathHash != 0 ? next : animator->GetCurrentAnimatorStateInfo(layer);
        // The name is cleared so that Recover goes by the new hash and not by a name left from an
        // earlier OnBeginPlay.
        info = {frame, state.fullPathHash, std::nullopt, state.normalizedTime};
    }
    m_hasSavedValue = true;
}

void AnimatorStateRecover::Recover() {
    VornicEngine::Animator* animator = Animator();
    if (animator == nullptr || animator->runtimeAnimatorController() == nullptr || !m_hasSavedValue) return;
    for (const ControllerParameters& p : parameters) {
        switch (p.type) {
            case AnimatorControllerParameterType::Bool:
                animator->SetBool(p.name, p.savedBool);
                break;
            case AnimatorControllerParameterType::Float:
                animator->SetFloat(p.name, p.savedFloat);
                break;
            case AnimatorControllerParameterType::Int:
                animator->SetInteger(p.name, p.savedInt);
                break;
            case AnimatorControllerParameterType::Trigger:
                break;
        }
    }
    const int32_t layers = animator->layerCount();
    if (layers != static_cast<int32_t>(m_layerInfos.size()))
        VornicEngine::Debug::LogWarning("AnimatorStateRecover: the animator has " + std::to_string(layers) +
                                        " layers but " + std::to_string(m_layerInfos.size()) + " were saved, on " +
                                        name());
    // With 3 layers now and 2 saved, layers 0 and 1 are restored and layer 2 is left alone; the
    // smaller count keeps the index valid on both sides.
    const int32_t n = std::min(layers, static_cast<int32_t>(m_layerInfos.size()));
    for (int32_t layer = 0; layer < n; ++layer) {
        const MyAnimatorStateInfo& info = m_layerInfos[static_cast<size_t>(layer)];
        // The name is tried first because OnBeginPlay stores it with hash 0. An entry with neither
        // a name nor a hash is skipped.
        if (info.name)
            animator->Play(*info.name, layer, info.normalizedTime);
        else if (info.fullPathHash != 0)
            animator->Play(info.fullPathHash, layer, info.normalizedTime);
    }
    m_hasSavedValue = false;
    // Evaluates the restored parameters and states at once, without moving time forward.
    animator->Update(0.0f);
}

void AnimatorStateRecover::EnableRecover(bool enable) {
    m_enableRecover = enable;
    // Dropping the saved state here keeps an old one from being played back if recovery is
    // switched on again later.
    if (!enable) m_hasSavedValue = false;
}

void AnimatorStateRecover::OnBeginPlay(int32_t layerIndex, const std::string& stateName, float normalizedStartTime) {
    VornicEngine::Animator* animator = Animator();
    if (animator != nullptr) EnsureLayerInfos(animator->layerCount());
    // Without an animator the list keeps its earlier size, possibly zero, and the index is checked
    // against that.
    if (layerIndex < 0 || layerIndex >= static_cast<int32_t>(m_layerInfos.size())) return;
    m_layerInfos[static_cast<size_t>(layerIndex)] = {VornicEngine::Time::frameCount(), 0, stateName,
                                                     normalizedStartTime};
}

}  // namespace VornicAssist
