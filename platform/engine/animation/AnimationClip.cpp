/*
 * Delivers clip events by method name and records what scripts hand to a clip: its events, its
 * curves and the last time it was sampled.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/GameObject.h"
#include "system/Exception.h"

namespace VornicEngine {

void AnimationEvent::Send(GameObject& go, const AnimationEvent& event) {
    // The option is fixed, so the event's own messageOptions has no effect here.
    go.SendMessage(event.functionName, const_cast<AnimationEvent*>(&event), SendMessageOptions::DontRequireReceiver);
}

void AnimationClip::AddEvent(Ref<AnimationEvent> event) {
    if (!event) throw System::ArgumentNullException("evt");
    m_events.push_back(std::move(event));
}

void AnimationClip::SampleAnimation(GameObject* go, float time) {
    if (go == nullptr) throw System::ArgumentNullException("go");
    ++m_samples;
    m_lastSampleTime = time;
}

void AnimationClip::SetCurve(const std::string& relativePath, const System::Type* type, const std::string& propertyName,
                             Ref<AnimationCurve> curve) {
    const std::string typeName = type != nullptr ? type->FullName() : std::string();
    // Removing any curve with the same path, type and property first makes this a replacement, and
    // a plain removal when the curve is null.
    std::erase_if(m_curves, [&](const Curve& c) {
        return c.path == relativePath && c.type == typeName && c.property == propertyName;
    });
    if (curve) m_curves.push_back({relativePath, typeName, propertyName, std::move(curve)});
}

}  // namespace VornicEngine
