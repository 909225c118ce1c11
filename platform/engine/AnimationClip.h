#pragma once
// VornicEngine::AnimationClip: a legacy animation clip as data: a name (the object's), a length in
// seconds, a wrap mode, and its animation events. AnimationEvent: one event of a clip, a method
// name with its parameters; Send delivers it to an object's components by that method name, with
// the event itself as the argument (the receiver reads the parameter it takes), as the engine does
// when a playing clip passes the event's time. No poses are evaluated. An Animation's playing
// states send the events of the clips added to it (AddClip) as their time passes them, in the
// frame's animation step (Animation::RunFrame).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/SendMessageOptions.h"
#include "engine/WrapMode.h"

namespace VornicEngine {

class GameObject;

class AnimationEvent : public System::Object {
    SYSTEM_TYPE(AnimationEvent, System::Object, "VornicEngine.AnimationEvent")
public:
    std::string functionName;
    std::string stringParameter;
    int32_t intParameter = 0;
    float floatParameter = 0.0f;
    float time = 0.0f;

    // Calls the components' handlers named functionName (no receiver required).
    static void Send(GameObject& go, const AnimationEvent& event);
};

class AnimationClip : public Object {
    SYSTEM_TYPE(AnimationClip, Object, "VornicEngine.AnimationClip")
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length) : m_length(length < 0.0f ? 0.0f : length) {
        Setname(std::move(name));
    }

    float length() const { return m_length; }
    void Setlength(float length) { m_length = length < 0.0f ? 0.0f : length; }  // 0 or more
    WrapMode wrapMode() const { return m_wrapMode; }
    void SetwrapMode(WrapMode mode) { m_wrapMode = mode; }
    const std::vector<Ref<AnimationEvent>>& events() const { return m_events; }
    void AddEvent(Ref<AnimationEvent> event) { m_events.push_back(std::move(event)); }

private:
    float m_length = 0.0f;
    WrapMode m_wrapMode = WrapMode::Default;
    std::vector<Ref<AnimationEvent>> m_events;
};

}  // namespace VornicEngine
