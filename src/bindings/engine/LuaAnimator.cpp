// The binding of VornicEngine.Animator: the rig and root-motion readings, settings, parameters by
// name and by id, inverse kinematics and look-at, layers with their state, transition and clip
// information, target matching, the play and cross-fade families, bone transforms, the recorder
// and the static name hash (the behaviour base's functions come through the class link).
#include "bindings/engine/EngineBindings.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Animator;
using VornicEngine::AnimatorClipInfo;
using VornicEngine::AvatarTarget;
using VornicEngine::MatchTargetWeightMask;
using VornicEngine::Quaternion;
using VornicEngine::Vector3;
using Name = const std::string&;

// The shorter forms pass only their own arguments; the engine's defaults fill the rest (the first
// layer that has the state, from the start, no offset, the look-at weights' defaults, the match
// to the state's end, a completed match).
void CrossFadeInFixedTime1(Animator& a, Name s, float d, int32_t l) { a.CrossFadeInFixedTime(s, d, l); }
// Leaves out the layer as well as the last argument. CrossFadeInFixedTime_2("Run", 0.25) therefore
// passes just the name and 0.25, and the engine chooses the rest.
void CrossFadeInFixedTime2(Animator& a, Name s, float d) { a.CrossFadeInFixedTime(s, d); }
// Forms 5 and 6 repeat forms 1 and 2 with an integer in place of the name. Numbers 3 and 4 have no
// function here, because the full forms are bound directly to the engine member in the table.
void CrossFadeInFixedTime5(Animator& a, int32_t s, float d, int32_t l) { a.CrossFadeInFixedTime(s, d, l); }
// The type of s selects the engine overload, so an integer state must stay int32_t up to this call
// and not be turned into text.
void CrossFadeInFixedTime6(Animator& a, int32_t s, float d) { a.CrossFadeInFixedTime(s, d); }
// This family follows the same numbering as the fixed-time one: 1 and 2 take a name, 5 and 6 an
// integer, and the full forms 3 and 4 appear only in the table.
void AnimatorCrossFade1(Animator& a, Name s, float d, int32_t l) { a.CrossFade(s, d, l); }
void AnimatorCrossFade2(Animator& a, Name s, float d) { a.CrossFade(s, d); }
// The integer state comes first and the layer third, with the float between them. Both are
// int32_t, so exchanging them would compile and address a different state and layer.
void AnimatorCrossFade5(Animator& a, int32_t s, float d, int32_t l) { a.CrossFade(s, d, l); }
// Passing a layer here, even a fixed one, would replace the engine's own choice of layer and
// change what scripts calling CrossFade_6 see.
void AnimatorCrossFade6(Animator& a, int32_t s, float d) { a.CrossFade(s, d); }
// The start time is left out, so it comes from the engine's default. A script that needs its own
// start time uses PlayInFixedTime_3, which takes all three arguments.
void PlayInFixedTime1(Animator& a, Name s, int32_t l) { a.PlayInFixedTime(s, l); }
void PlayInFixedTime2(Animator& a, Name s) { a.PlayInFixedTime(s); }
// State and layer are both int32_t and stand side by side, so the compiler cannot notice a swap;
// the state goes first, as in the named form.
void PlayInFixedTime5(Animator& a, int32_t s, int32_t l) { a.PlayInFixedTime(s, l); }
// With a single integer the value is always the state, never a layer: PlayInFixedTime_6(7) plays
// state 7 on the layer the engine chooses.
void PlayInFixedTime6(Animator& a, int32_t s) { a.PlayInFixedTime(s); }
// Plain Play is the two-argument form with a layer, and Play_2 is the one with the name alone. The
// Animation binding differs: its plain Play takes no arguments at all.
void Play1(Animator& a, Name s, int32_t l) { a.Play(s, l); }
void Play2(Animator& a, Name s) { a.Play(s); }
// Same order as the named form, state and then layer: Play_5(7, 1) asks for state 7 on layer 1.
void Play5(Animator& a, int32_t s, int32_t l) { a.Play(s, l); }
// Differs from Play2 only in the type of s, which leads to the integer overload of the engine.
void Play6(Animator& a, int32_t s) { a.Play(s); }
// Passes four weights and leaves only the fifth to the engine. Since all are floats, their order
// is the only thing that tells them apart.
void SetLookAtWeight1(Animator& a, float w, float body, float head, float eyes) {
    a.SetLookAtWeight(w, body, head, eyes);
}
// Each further form drops one more weight from the end. SetLookAtWeight_2(1, 0.3, 0.6) sets the
// overall, body and head weights, and the two others take the defaults.
void SetLookAtWeight2(Animator& a, float w, float body, float head) { a.SetLookAtWeight(w, body, head); }
void SetLookAtWeight3(Animator& a, float w, float body) { a.SetLookAtWeight(w, body); }
// Even the shortest form sets the remaining weights, to the engine's defaults, so it does not keep
// values given by an earlier, longer call.
void SetLookAtWeight4(Animator& a, float w) { a.SetLookAtWeight(w); }
// Takes the start time but not the end. Position, rotation and mask are received by reference and
// passed on without a copy being made here.
void MatchTarget2(Animator& a, const Vector3& p, const Quaternion& q, AvatarTarget t, const MatchTargetWeightMask& m,
                  float start) {
    a.MatchTarget(p, q, t, m, start);
}
// The plain InterruptMatchTarget entry is bound to the member and takes its argument from the
// script; this form exists for the call without one.
void InterruptMatchTarget2(Animator& a) { a.InterruptMatchTarget(); }

// The list-filling clip forms: the caller's table is read and checked element by element first, the
// engine replaces the host list, which is then dropped: the table is left as it was, and nothing
// comes back.
template <void (Animator::*Reader)(int32_t, std::vector<AnimatorClipInfo>&) const>
void FillClipInfos(const Animator& a, int32_t layer, CallerList<AnimatorClipInfo>& clips) {
    (a.*Reader)(layer, clips.items);
    // The size has to be taken after the reader has run, because the engine may change the length
    // of the list. If the caller's table held 2 entries and the engine reports 3, filled becomes
    // 3. Reader is a template argument, so the current and the next clip forms share this body,
    // each in its own instantiation.
    clips.filled = clips.items.size();
}

// A parameter description is a record the scripts can only hold: a boxed copy, nil for none.
Ref<System::Object> GetParameter(const Animator& a, int32_t index) {
    // The description is only borrowed from the engine: it is read here and never freed. The index
    // is passed on unchecked, so how a bad index is treated is up to the engine.
    const VornicEngine::AnimatorControllerParameter* p = a.GetParameter(index);
    // The null test must come before the dereference. Boxing gives the script an object of its
    // own, so it does not hold on to the engine's pointer.
    return p != nullptr ? System::Box(*p) : nullptr;
}

// The hash reads its text as the binder reads any string (a non-text is the empty text).
int32_t StringToHash(Name name) { return Animator::StringToHash(name); }

// Overloaded members need Pick with the exact signature, const included, because the bare address
// would be ambiguous. Suffixes do not follow one scheme, so read each family separately:
// GetFloat_2 takes an integer id, yet SetFloat_2 is the named form with four arguments, and the
// full look-at form is number 5. StringToHash goes through WrapStatic, as it needs no Animator.
// The two list-filling entries pick the void overload that takes a vector, while their plain
// counterparts return a new one.
constexpr LuaFunctionEntry kAnimatorFunctions[] = {
    {"get_isOptimizable", &Wrap<&Animator::isOptimizable>},
    {"get_isHuman", &Wrap<&Animator::isHuman>},
    {"get_hasRootMotion", &Wrap<&Animator::hasRootMotion>},
    {"get_humanScale", &Wrap<&Animator::humanScale>},
    {"get_isInitialized", &Wrap<&Animator::isInitialized>},
    {"get_deltaPosition", &Wrap<&Animator::deltaPosition>},
    {"get_deltaRotation", &Wrap<&Animator::deltaRotation>},
    {"get_velocity", &Wrap<&Animator::velocity>},
    {"get_angularVelocity", &Wrap<&Animator::angularVelocity>},
    {"get_rootPosition", &Wrap<&Animator::rootPosition>},
    {"set_rootPosition", &Wrap<&Animator::SetrootPosition>},
    {"get_rootRotation", &Wrap<&Animator::rootRotation>},
    {"set_rootRotation", &Wrap<&Animator::SetrootRotation>},
    {"get_applyRootMotion", &Wrap<&Animator::applyRootMotion>},
    {"set_applyRootMotion", &Wrap<&Animator::SetapplyRootMotion>},
    {"get_linearVelocityBlending", &Wrap<&Animator::linearVelocityBlending>},
    {"set_linearVelocityBlending", &Wrap<&Animator::SetlinearVelocityBlending>},
    {"get_animatePhysics", &Wrap<&Animator::animatePhysics>},
    {"set_animatePhysics", &Wrap<&Animator::SetanimatePhysics>},
    {"get_updateMode", &Wrap<&Animator::updateMode>},
    {"set_updateMode", &Wrap<&Animator::SetupdateMode>},
    {"get_hasTransformHierarchy", &Wrap<&Animator::hasTransformHierarchy>},
    {"get_gravityWeight", &Wrap<&Animator::gravityWeight>},
    {"get_bodyPosition", &Wrap<&Animator::bodyPosition>},
    {"set_bodyPosition", &Wrap<&Animator::SetbodyPosition>},
    {"get_bodyRotation", &Wrap<&Animator::bodyRotation>},
    {"set_bodyRotation", &Wrap<&Animator::SetbodyRotation>},
    {"get_stabilizeFeet", &Wrap<&Animator::stabilizeFeet>},
    {"set_stabilizeFeet", &Wrap<&Animator::SetstabilizeFeet>},
    {"get_layerCount", &Wrap<&Animator::layerCount>},
    {"get_parameters", &Wrap<&Animator::parameters>},
    {"get_parameterCount", &Wrap<&Animator::parameterCount>},
    {"get_feetPivotActive", &Wrap<&Animator::feetPivotActive>},
    {"set_feetPivotActive", &Wrap<&Animator::SetfeetPivotActive>},
    {"get_pivotWeight", &Wrap<&Animator::pivotWeight>},
    {"get_pivotPosition", &Wrap<&Animator::pivotPosition>},
    {"get_isMatchingTarget", &Wrap<&Animator::isMatchingTarget>},
    {"get_speed", &Wrap<&Animator::speed>},
    {"set_speed", &Wrap<&Animator::Setspeed>},
    {"get_targetPosition", &Wrap<&Animator::targetPosition>},
    {"get_targetRotation", &Wrap<&Animator::targetRotation>},
    {"get_cullingMode", &Wrap<&Animator::cullingMode>},
    {"set_cullingMode", &Wrap<&Animator::SetcullingMode>},
    {"get_playbackTime", &Wrap<&Animator::playbackTime>},
    {"set_playbackTime", &Wrap<&Animator::SetplaybackTime>},
    {"get_recorderStartTime", &Wrap<&Animator::recorderStartTime>},
    {"set_recorderStartTime", &Wrap<&Animator::SetrecorderStartTime>},
    {"get_recorderStopTime", &Wrap<&Animator::recorderStopTime>},
    {"set_recorderStopTime", &Wrap<&Animator::SetrecorderStopTime>},
    {"get_recorderMode", &Wrap<&Animator::recorderMode>},
    {"get_runtimeAnimatorController", &Wrap<&Animator::runtimeAnimatorController>},
    {"set_runtimeAnimatorController", &Wrap<&Animator::SetruntimeAnimatorController>},
    {"get_avatar", &Wrap<&Animator::avatar>},
    {"set_avatar", &Wrap<&Animator::Setavatar>},
    {"get_layersAffectMassCenter", &Wrap<&Animator::layersAffectMassCenter>},
    {"set_layersAffectMassCenter", &Wrap<&Animator::SetlayersAffectMassCenter>},
    {"get_leftFeetBottomHeight", &Wrap<&Animator::leftFeetBottomHeight>},
    {"get_rightFeetBottomHeight", &Wrap<&Animator::rightFeetBottomHeight>},
    {"get_logWarnings", &Wrap<&Animator::logWarnings>},
    {"set_logWarnings", &Wrap<&Animator::SetlogWarnings>},
    {"get_fireEvents", &Wrap<&Animator::fireEvents>},
    {"set_fireEvents", &Wrap<&Animator::SetfireEvents>},
    {"GetFloat", &Wrap<Pick<float(Name) const>(&Animator::GetFloat)>},
    {"GetFloat_2", &Wrap<Pick<float(int32_t) const>(&Animator::GetFloat)>},
    {"SetFloat", &Wrap<Pick<void(Name, float)>(&Animator::SetFloat)>},
    {"SetFloat_2", &Wrap<Pick<void(Name, float, float, float)>(&Animator::SetFloat)>},
    {"SetFloat_3", &Wrap<Pick<void(int32_t, float)>(&Animator::SetFloat)>},
    {"SetFloat_4", &Wrap<Pick<void(int32_t, float, float, float)>(&Animator::SetFloat)>},
    {"GetBool", &Wrap<Pick<bool(Name) const>(&Animator::GetBool)>},
    {"GetBool_2", &Wrap<Pick<bool(int32_t) const>(&Animator::GetBool)>},
    {"SetBool", &Wrap<Pick<void(Name, bool)>(&Animator::SetBool)>},
    {"SetBool_2", &Wrap<Pick<void(int32_t, bool)>(&Animator::SetBool)>},
    {"GetInteger", &Wrap<Pick<int32_t(Name) const>(&Animator::GetInteger)>},
    {"GetInteger_2", &Wrap<Pick<int32_t(int32_t) const>(&Animator::GetInteger)>},
    {"SetInteger", &Wrap<Pick<void(Name, int32_t)>(&Animator::SetInteger)>},
    {"SetInteger_2", &Wrap<Pick<void(int32_t, int32_t)>(&Animator::SetInteger)>},
    {"SetTrigger", &Wrap<Pick<void(Name)>(&Animator::SetTrigger)>},
    {"SetTrigger_2", &Wrap<Pick<void(int32_t)>(&Animator::SetTrigger)>},
    {"ResetTrigger", &Wrap<Pick<void(Name)>(&Animator::ResetTrigger)>},
    {"ResetTrigger_2", &Wrap<Pick<void(int32_t)>(&Animator::ResetTrigger)>},
    {"IsParameterControlledByCurve", &Wrap<Pick<bool(Name) const>(&Animator::IsParameterControlledByCurve)>},
    {"IsParameterControlledByCurve_2", &Wrap<Pick<bool(int32_t) const>(&Animator::IsParameterControlledByCurve)>},
    {"GetIKPosition", &Wrap<&Animator::GetIKPosition>},
    {"SetIKPosition", &Wrap<&Animator::SetIKPosition>},
    {"GetIKRotation", &Wrap<&Animator::GetIKRotation>},
    {"SetIKRotation", &Wrap<&Animator::SetIKRotation>},
    {"GetIKPositionWeight", &Wrap<&Animator::GetIKPositionWeight>},
    {"SetIKPositionWeight", &Wrap<&Animator::SetIKPositionWeight>},
    {"GetIKRotationWeight", &Wrap<&Animator::GetIKRotationWeight>},
    {"SetIKRotationWeight", &Wrap<&Animator::SetIKRotationWeight>},
    {"GetIKHintPosition", &Wrap<&Animator::GetIKHintPosition>},
    {"SetIKHintPosition", &Wrap<&Animator::SetIKHintPosition>},
    {"GetIKHintPositionWeight", &Wrap<&Animator::GetIKHintPositionWeight>},
    {"SetIKHintPositionWeight", &Wrap<&Animator::SetIKHintPositionWeight>},
    {"SetLookAtPosition", &Wrap<&Animator::SetLookAtPosition>},
    {"SetLookAtWeight", &WrapSelf<&SetLookAtWeight1>},
    {"SetLookAtWeight_2", &WrapSelf<&SetLookAtWeight2>},
    {"SetLookAtWeight_3", &WrapSelf<&SetLookAtWeight3>},
    {"SetLookAtWeight_4", &WrapSelf<&SetLookAtWeight4>},
    {"SetLookAtWeight_5", &Wrap<&Animator::SetLookAtWeight>},
    {"SetBoneLocalRotation", &Wrap<&Animator::SetBoneLocalRotation>},
    {"GetLayerName", &Wrap<&Animator::GetLayerName>},
    {"GetLayerIndex", &Wrap<&Animator::GetLayerIndex>},
    {"GetLayerWeight", &Wrap<&Animator::GetLayerWeight>},
    {"SetLayerWeight", &Wrap<&Animator::SetLayerWeight>},
    {"GetCurrentAnimatorStateInfo", &Wrap<&Animator::GetCurrentAnimatorStateInfo>},
    {"GetNextAnimatorStateInfo", &Wrap<&Animator::GetNextAnimatorStateInfo>},
    {"GetAnimatorTransitionInfo", &Wrap<&Animator::GetAnimatorTransitionInfo>},
    {"GetCurrentAnimatorClipInfoCount", &Wrap<&Animator::GetCurrentAnimatorClipInfoCount>},
    {"GetCurrentAnimatorClipInfo",
     &Wrap<Pick<std::vector<AnimatorClipInfo>(int32_t) const>(&Animator::GetCurrentAnimatorClipInfo)>},
    {"GetCurrentAnimatorClipInfo_2", &WrapSelf<&FillClipInfos<Pick<void(int32_t, std::vector<AnimatorClipInfo>&) const>(
                                         &Animator::GetCurrentAnimatorClipInfo)>>},
    {"GetNextAnimatorClipInfoCount", &Wrap<&Animator::GetNextAnimatorClipInfoCount>},
    {"GetNextAnimatorClipInfo",
     &Wrap<Pick<std::vector<AnimatorClipInfo>(int32_t) const>(&Animator::GetNextAnimatorClipInfo)>},
    {"GetNextAnimatorClipInfo_2", &WrapSelf<&FillClipInfos<Pick<void(int32_t, std::vector<AnimatorClipInfo>&) const>(
                                      &Animator::GetNextAnimatorClipInfo)>>},
    {"IsInTransition", &Wrap<&Animator::IsInTransition>},
    {"GetParameter", &WrapSelf<&GetParameter>},
    {"MatchTarget", &Wrap<&Animator::MatchTarget>},
    {"MatchTarget_2", &WrapSelf<&MatchTarget2>},
    {"InterruptMatchTarget", &Wrap<&Animator::InterruptMatchTarget>},
    {"InterruptMatchTarget_2", &WrapSelf<&InterruptMatchTarget2>},
    {"ForceStateNormalizedTime", &Wrap<&Animator::ForceStateNormalizedTime>},
    {"CrossFadeInFixedTime", &WrapSelf<&CrossFadeInFixedTime1>},
    {"CrossFadeInFixedTime_2", &WrapSelf<&CrossFadeInFixedTime2>},
    {"CrossFadeInFixedTime_3", &Wrap<Pick<void(Name, float, int32_t, float)>(&Animator::CrossFadeInFixedTime)>},
    {"CrossFadeInFixedTime_4", &Wrap<Pick<void(int32_t, float, int32_t, float)>(&Animator::CrossFadeInFixedTime)>},
    {"CrossFadeInFixedTime_5", &WrapSelf<&CrossFadeInFixedTime5>},
    {"CrossFadeInFixedTime_6", &WrapSelf<&CrossFadeInFixedTime6>},
    {"CrossFade", &WrapSelf<&AnimatorCrossFade1>},
    {"CrossFade_2", &WrapSelf<&AnimatorCrossFade2>},
    {"CrossFade_3", &Wrap<Pick<void(Name, float, int32_t, float)>(&Animator::CrossFade)>},
    {"CrossFade_4", &Wrap<Pick<void(int32_t, float, int32_t, float)>(&Animator::CrossFade)>},
    {"CrossFade_5", &WrapSelf<&AnimatorCrossFade5>},
    {"CrossFade_6", &WrapSelf<&AnimatorCrossFade6>},
    {"PlayInFixedTime", &WrapSelf<&PlayInFixedTime1>},
    {"PlayInFixedTime_2", &WrapSelf<&PlayInFixedTime2>},
    {"PlayInFixedTime_3", &Wrap<Pick<void(Name, int32_t, float)>(&Animator::PlayInFixedTime)>},
    {"PlayInFixedTime_4", &Wrap<Pick<void(int32_t, int32_t, float)>(&Animator::PlayInFixedTime)>},
    {"PlayInFixedTime_5", &WrapSelf<&PlayInFixedTime5>},
    {"PlayInFixedTime_6", &WrapSelf<&PlayInFixedTime6>},
    {"Play", &WrapSelf<&Play1>},
    {"Play_2", &WrapSelf<&Play2>},
    {"Play_3", &Wrap<Pick<void(Name, int32_t, float)>(&Animator::Play)>},
    {"Play_4", &Wrap<Pick<void(int32_t, int32_t, float)>(&Animator::Play)>},
    {"Play_5", &WrapSelf<&Play5>},
    {"Play_6", &WrapSelf<&Play6>},
    {"SetTarget", &Wrap<&Animator::SetTarget>},
    {"GetBoneTransform", &Wrap<&Animator::GetBoneTransform>},
    {"StartPlayback", &Wrap<&Animator::StartPlayback>},
    {"StopPlayback", &Wrap<&Animator::StopPlayback>},
    {"StartRecording", &Wrap<&Animator::StartRecording>},
    {"StopRecording", &Wrap<&Animator::StopRecording>},
    {"HasState", &Wrap<&Animator::HasState>},
    {"StringToHash", &WrapStatic<&StringToHash>},
    {"Update", &Wrap<&Animator::Update>},
    {"Rebind", &Wrap<&Animator::Rebind>},
    {"ApplyBuiltinRootMotion", &Wrap<&Animator::ApplyBuiltinRootMotion>},
    {"GetVector", &Wrap<Pick<Vector3(Name) const>(&Animator::GetVector)>},
    {"GetVector_2", &Wrap<Pick<Vector3(int32_t) const>(&Animator::GetVector)>},
    {"SetVector", &Wrap<Pick<void(Name, const Vector3&)>(&Animator::SetVector)>},
    {"SetVector_2", &Wrap<Pick<void(int32_t, const Vector3&)>(&Animator::SetVector)>},
    {"GetQuaternion", &Wrap<Pick<Quaternion(Name) const>(&Animator::GetQuaternion)>},
    {"GetQuaternion_2", &Wrap<Pick<Quaternion(int32_t) const>(&Animator::GetQuaternion)>},
    {"SetQuaternion", &Wrap<Pick<void(Name, const Quaternion&)>(&Animator::SetQuaternion)>},
    {"SetQuaternion_2", &Wrap<Pick<void(int32_t, const Quaternion&)>(&Animator::SetQuaternion)>},
};

}  // namespace

// Joins the table above with the Animator type and the name scripts use. Functions of the base
// class are not repeated in the table, so one missing here may still be reachable through the
// class link.
const LuaClassBinding& LuaAnimator::Binding() {
    // The object is static, so the reference handed out does not dangle. It is built on the first
    // call, and later calls only return it.
    static const LuaClassBinding s_binding{
        &Animator::StaticType, "VornicEngine.Animator", kAnimatorFunctions, {}, NoArgumentCall::LookupArgumentError};
    // Callers receive it as const, so the binding cannot be altered through this reference once it
    // is built.
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
