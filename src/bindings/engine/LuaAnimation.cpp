// The binding of VornicEngine.Animation.
#include "bindings/engine/EngineBindings.h"

#include <string>

#include "bindings/engine/LuaHelperForms.h"
#include "bridge/LuaStatic.h"
#include "engine/animation/Animation.h"
#include "system/Exception.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using LuaInterface::LuaStatic;
using VornicEngine::Animation;
using VornicEngine::AnimationClip;
using VornicEngine::AnimationPlayMode;
using VornicEngine::AnimationState;
using VornicEngine::PlayMode;
using VornicEngine::QueueMode;

// The shorter forms of the play, fade, blend, queue and clip families: each passes only its own
// arguments and leaves the rest to the engine's defaults (fade 0.3 s, weight 1, complete the others,
// stop the same layer, no loop frame).
bool PlayDefault(Animation& a) { return a.Play(); }
// Default arguments are not part of a C++ function type, so a pointer to the engine member would
// ask for the full argument list. A small function with a fixed parameter list gives each short
// form an address the table can use.
bool PlayDefaultIn(Animation& a, PlayMode mode) { return a.Play(mode); }
bool PlayNamedIn(Animation& a, const std::string& name, PlayMode mode) { return a.Play(name, mode); }
bool PlayNamed(Animation& a, const std::string& name) { return a.Play(name); }
// The declared type of mode picks the engine overload. This form and the named one below are
// entered as Play_5 and Play_6, apart from the PlayMode forms.
bool PlayDefaultKind(Animation& a, AnimationPlayMode mode) { return a.Play(mode); }
bool PlayNamedKind(Animation& a, const std::string& name, AnimationPlayMode mode) { return a.Play(name, mode); }
// The highest number is the shortest form: CrossFade("run", 0.5, mode) arrives here,
// CrossFade_2("run", 0.5) goes to CrossFade2, and CrossFade_3("run") goes to CrossFade3, where the
// fade length also comes from the engine.
void CrossFade1(Animation& a, const std::string& name, float fade, PlayMode mode) { a.CrossFade(name, fade, mode); }
void CrossFade2(Animation& a, const std::string& name, float fade) { a.CrossFade(name, fade); }
void CrossFade3(Animation& a, const std::string& name) { a.CrossFade(name); }
void Blend1(Animation& a, const std::string& name, float weight, float fade) { a.Blend(name, weight, fade); }
void Blend2(Animation& a, const std::string& name, float weight) { a.Blend(name, weight); }
void Blend3(Animation& a, const std::string& name) { a.Blend(name); }
// The state pointer is passed on just as the engine returns it; none of the queued forms tests it
// or takes ownership.
AnimationState* Queued1(Animation& a, const std::string& name, float fade, QueueMode queue, PlayMode mode) {
    return a.CrossFadeQueued(name, fade, queue, mode);
}
AnimationState* Queued2(Animation& a, const std::string& name, float fade, QueueMode queue) {
    return a.CrossFadeQueued(name, fade, queue);
}
AnimationState* Queued3(Animation& a, const std::string& name, float fade) { return a.CrossFadeQueued(name, fade); }
AnimationState* Queued4(Animation& a, const std::string& name) { return a.CrossFadeQueued(name); }
AnimationState* PlayQueued1(Animation& a, const std::string& name, QueueMode queue, PlayMode mode) {
    return a.PlayQueued(name, queue, mode);
}
AnimationState* PlayQueued2(Animation& a, const std::string& name, QueueMode queue) {
    return a.PlayQueued(name, queue);
}
AnimationState* PlayQueued3(Animation& a, const std::string& name) { return a.PlayQueued(name); }
// The clip reference comes in by value and is moved into the engine call, so it must not be read
// after that call.
void AddClip1(Animation& a, Ref<AnimationClip> clip, const std::string& name) { a.AddClip(std::move(clip), name); }
// Both frame numbers are int32_t, so swapping first and last would still compile; keep them in the
// engine's order.
void AddClip2(Animation& a, Ref<AnimationClip> clip, const std::string& name, int32_t first, int32_t last, bool loop) {
    a.AddClip(std::move(clip), name, first, last, loop);
}
void AddClip3(Animation& a, Ref<AnimationClip> clip, const std::string& name, int32_t first, int32_t last) {
    a.AddClip(std::move(clip), name, first, last);
}
void RemoveClip1(Animation& a, const AnimationClip* clip) { a.RemoveClip(clip); }
void RemoveClip2(Animation& a, const std::string& name) { a.RemoveClip(name); }
void Stop1(Animation& a) { a.Stop(); }
void Stop2(Animation& a, const std::string& name) { a.Stop(name); }
// The numbering runs against that of Stop: plain Stop takes no name and Stop_2 takes one, while
// plain Rewind takes the name and Rewind_2 takes none.
void Rewind1(Animation& a, const std::string& name) { a.Rewind(name); }
void Rewind2(Animation& a) { a.Rewind(); }
bool IsPlayingNamed(Animation& a, const std::string& name) { return a.IsPlaying(name); }
AnimationClip* ClipNamed(Animation& a, const std::string& name) { return a.GetClip(name); }

// The state of that name, by the direct look-up of argument 1 in the object map: an unrecorded
// value gives "Lua traceback:", no destroyed test is made, and a failure is raised as its full text
// with the traceback (not the two-result error); an unknown name gives one nil.
int State(lua_State* L) {
    // The body runs inside Handled, so the exception thrown below leaves through it and not
    // straight out of State into the Lua runtime.
    return LuaHelperForms::Handled(L, [&] {
        // Lua gives a null address for a value that is not userdata, such as a number or nil, and
        // the test below catches that.
        void* address = LuaDLL::lua_touserdata(L, 1);
        // The object map is keyed by the userdata address as a 64-bit integer. Looking up a null
        // address is harmless, because the result is not used before the address is tested.
        auto it = LuaStatic::objs.find(reinterpret_cast<int64_t>(address));
        if (address == nullptr || it == LuaStatic::objs.end()) {
            // The lines below rely on this call not returning: going on would read it->second
            // through the end iterator.
            LuaHelperForms::RaiseWithTraceback(L, "Lua traceback:");
        }
        // The recorded object may be of another class, in which case the cast yields null. That is
        // tested only after the name has been read.
        Animation* animation = System::As<Animation>(it->second.Get());
        // An argument without text becomes the empty string, so the look-up goes on under that
        // name and does not fail here.
        const std::string name = LuaDLL::lua_tostring(L, 2).value_or(std::string());
        if (animation == nullptr)
            throw System::NullReferenceException("Object reference not set to an instance of an object");
        AnimationState* state = animation->GetState(name);
        // The pointer is checked before it is pushed, so a state the engine does not track reaches
        // the script as nil.
        if (!VornicEngine::IsTracked(state)) {
            LuaDLL::lua_pushnil(L);
        } else {
            // Either branch pushes exactly one value, which the return count of 1 depends on.
            LuaStatic::AddGameObject2Lua(L, state);
        }
        return 1;
    });
}

// The left-hand names are what scripts call, so renaming one or moving a suffix breaks them. Wrap
// takes an Animation member directly, WrapSelf takes a free function whose first parameter is the
// Animation, and State works on the Lua stack itself. The clip property is bound to defaultClip
// and SetdefaultClip, and is separate from GetClip, which looks a clip up by name.
constexpr LuaFunctionEntry kAnimationFunctions[] = {
    {"get_clip", &Wrap<&Animation::defaultClip>},
    {"set_clip", &Wrap<&Animation::SetdefaultClip>},
    {"get_playAutomatically", &Wrap<&Animation::playAutomatically>},
    {"set_playAutomatically", &Wrap<&Animation::SetplayAutomatically>},
    {"get_wrapMode", &Wrap<&Animation::wrapMode>},
    {"set_wrapMode", &Wrap<&Animation::SetwrapMode>},
    {"get_isPlaying", &Wrap<&Animation::isPlaying>},
    {"get_animatePhysics", &Wrap<&Animation::animatePhysics>},
    {"set_animatePhysics", &Wrap<&Animation::SetanimatePhysics>},
    {"get_animateOnlyIfVisible", &Wrap<&Animation::animateOnlyIfVisible>},
    {"set_animateOnlyIfVisible", &Wrap<&Animation::SetanimateOnlyIfVisible>},
    {"get_cullingType", &Wrap<&Animation::cullingType>},
    {"set_cullingType", &Wrap<&Animation::SetcullingType>},
    {"get_localBounds", &Wrap<&Animation::localBounds>},
    {"set_localBounds", &Wrap<&Animation::SetlocalBounds>},
    {"Stop", &WrapSelf<&Stop1>},
    {"Stop_2", &WrapSelf<&Stop2>},
    {"Rewind", &WrapSelf<&Rewind1>},
    {"Rewind_2", &WrapSelf<&Rewind2>},
    {"Sample", &Wrap<&Animation::Sample>},
    {"IsPlaying", &WrapSelf<&IsPlayingNamed>},
    {"Play", &WrapSelf<&PlayDefault>},
    {"Play_2", &WrapSelf<&PlayDefaultIn>},
    {"Play_3", &WrapSelf<&PlayNamedIn>},
    {"Play_4", &WrapSelf<&PlayNamed>},
    {"CrossFade", &WrapSelf<&CrossFade1>},
    {"CrossFade_2", &WrapSelf<&CrossFade2>},
    {"CrossFade_3", &WrapSelf<&CrossFade3>},
    {"Blend", &WrapSelf<&Blend1>},
    {"Blend_2", &WrapSelf<&Blend2>},
    {"Blend_3", &WrapSelf<&Blend3>},
    {"CrossFadeQueued", &WrapSelf<&Queued1>},
    {"CrossFadeQueued_2", &WrapSelf<&Queued2>},
    {"CrossFadeQueued_3", &WrapSelf<&Queued3>},
    {"CrossFadeQueued_4", &WrapSelf<&Queued4>},
    {"PlayQueued", &WrapSelf<&PlayQueued1>},
    {"PlayQueued_2", &WrapSelf<&PlayQueued2>},
    {"PlayQueued_3", &WrapSelf<&PlayQueued3>},
    {"AddClip", &WrapSelf<&AddClip1>},
    {"AddClip_2", &WrapSelf<&AddClip2>},
    {"AddClip_3", &WrapSelf<&AddClip3>},
    {"RemoveClip", &WrapSelf<&RemoveClip1>},
    {"RemoveClip_2", &WrapSelf<&RemoveClip2>},
    {"GetClipCount", &Wrap<&Animation::GetClipCount>},
    {"Play_5", &WrapSelf<&PlayDefaultKind>},
    {"Play_6", &WrapSelf<&PlayNamedKind>},
    {"SyncLayer", &Wrap<&Animation::SyncLayer>},
    {"GetEnumerator", &Wrap<&Animation::GetEnumerator>},
    {"GetClip", &WrapSelf<&ClipNamed>},
    {"State", &ShimCount<&State, 1>},
};

}  // namespace

// Callers get a reference to one shared binding, so they can keep it for the rest of the program's
// run.
const LuaClassBinding& LuaAnimation::Binding() {
    // The local static is built on the first call and reused afterwards; C++ guarantees a single
    // construction even if several threads arrive together.
    static const LuaClassBinding s_binding{
        &Animation::StaticType, "VornicEngine.Animation", kAnimationFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
