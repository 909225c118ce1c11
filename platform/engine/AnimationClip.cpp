/*
 * Sends a clip event by method name, with a pointer to the event itself as argument.
 */
#include "engine/AnimationClip.h"

#include "engine/GameObject.h"

namespace VornicEngine {

void AnimationEvent::Send(GameObject& go, const AnimationEvent& event) {
    go.SendMessage(event.functionName, const_cast<AnimationEvent*>(&event), SendMessageOptions::DontRequireReceiver);
}

}  // namespace VornicEngine
