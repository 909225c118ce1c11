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

#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/animation/Motion.h"
#include "engine/core/Object.h"
#include "engine/core/SendMessageOptions.h"
#include "engine/animation/WrapMode.h"
#include "system/Type.h"

namespace VornicEngine {

class GameObject;
class AnimationState;

class AnimationEvent : public System::Object {
    SYSTEM_TYPE(AnimationEvent, System::Object, "VornicEngine.AnimationEvent")
public:
    std::string functionName;
    std::string stringParameter;
    int32_t intParameter = 0;
    float floatParameter = 0.0f;
    float time = 0.0f;
    SendMessageOptions messageOptions = SendMessageOptions::RequireReceiver;
    Ref<VornicEngine::Object> objectReferenceParameter;  // an engine object (not any script value)
    // The legacy state that fired the event: the events are delivered as the clip's own objects,
    // shared by every state that plays the clip, so none is recorded and this is always null.
    AnimationState* animationState() const { return nullptr; }

    // Calls the components' handlers named functionName (no receiver required).
    static void Send(GameObject& go, const AnimationEvent& event);
};

// A clip is a motion: its mean duration is its length, it loops in the Loop wrap mode, and it is
// legacy while its legacy flag is set (clips made here are). Curves and sampled poses are kept as
// data: SetCurve records (or with a null curve removes) the curve of a path's property, and
// SampleAnimation records the object and time it was asked for; no pose is evaluated.
class AnimationClip : public Motion {
    SYSTEM_TYPE(AnimationClip, Motion, "VornicEngine.AnimationClip")
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length) : m_length(length < 0.0f ? 0.0f : length) {
        Setname(std::move(name));
    }

    float averageDuration() const override { return m_length; }
    bool isLooping() const override { return m_wrapMode == WrapMode::Loop; }
    bool legacy() const override { return m_legacy; }
    void Setlegacy(bool legacy) { m_legacy = legacy; }
    bool humanMotion() const { return false; }
    // Frames a second (60 at first).
    float frameRate() const { return m_frameRate; }
    void SetframeRate(float rate) { m_frameRate = rate; }
    const Bounds& localBounds() const { return m_localBounds; }
    void SetlocalBounds(const Bounds& bounds) { m_localBounds = bounds; }
    void Setevents(std::vector<Ref<AnimationEvent>> events) { m_events = std::move(events); }
    void SampleAnimation(GameObject* go, float time);
    struct Curve {
        std::string path;
        std::string type;
        std::string property;
        Ref<AnimationCurve> curve;
    };
    void SetCurve(const std::string& relativePath, const System::Type* type, const std::string& propertyName,
                  Ref<AnimationCurve> curve);
    const std::vector<Curve>& curves() const { return m_curves; }
    // The rotation curves are kept as given (nothing to make continuous without poses).
    void EnsureQuaternionContinuity() {}
    void ClearCurves() { m_curves.clear(); }
    int32_t sampleCount() const { return m_samples; }
    float lastSampleTime() const { return m_lastSampleTime; }

    float length() const { return m_length; }
    void Setlength(float length) { m_length = length < 0.0f ? 0.0f : length; }  // 0 or more
    WrapMode wrapMode() const { return m_wrapMode; }
    void SetwrapMode(WrapMode mode) { m_wrapMode = mode; }
    const std::vector<Ref<AnimationEvent>>& events() const { return m_events; }
    // A null event throws ArgumentNullException.
    void AddEvent(Ref<AnimationEvent> event);

private:
    float m_length = 0.0f;
    WrapMode m_wrapMode = WrapMode::Default;
    std::vector<Ref<AnimationEvent>> m_events;
    bool m_legacy = true;
    float m_frameRate = 60.0f;
    Bounds m_localBounds;
    std::vector<Curve> m_curves;
    int32_t m_samples = 0;
    float m_lastSampleTime = 0.0f;
};

}  // namespace VornicEngine
