#pragma once
// What the tween bindings add to the toolkit's starters and driven values: the scripts get the
// null-reference failure where the toolkit answers null or 0 (no object to start on, a tween that
// could not be added, no camera or widget to drive), so a script learns of the mistake at its call.

#include <type_traits>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "system/Exception.h"
#include "ui/toolkit/tweens/UITweener.h"

namespace LuaGenerated::TweenStarters {

[[noreturn]] inline void ThrowNullReference() {
    throw System::NullReferenceException("Object reference not set to an instance of an object.");
}

// The object a starter works on: null fails before anything is looked up or added.
template <typename T>
T* Require(T* target) {
    if (target == nullptr) ThrowNullReference();
    return target;
}

// The tween a starter returns: null (the toolkit logged why it could not add one) fails.
template <typename T>
T* Started(T* tween) {
    return Require(tween);
}

// A camera tween's start: on an object without a camera the tween is still found or added, reset
// and enabled, and then the start fails where it would read the camera.
template <typename T>
T* CameraBegin(VornicEngine::GameObject* go, float duration, float to) {
    Require(go);
    if (go->GetComponent<VornicEngine::Camera>() == nullptr) {
        Started(UITweener::Begin<T>(go, duration));
        ThrowNullReference();
    }
    return Started(T::Begin(go, duration, to));
}

// The camera or widget a tween drives; without one its value functions fail.
template <typename T>
T& Driving(T& tween) {
    if constexpr (requires { tween.cachedCamera(); }) {
        if (tween.cachedCamera() == nullptr) ThrowNullReference();
    } else {
        if (tween.cachedWidget() == nullptr) ThrowNullReference();
    }
    return tween;
}

template <typename T>
auto DrivenValue(T& tween) {
    return Driving(tween).value();
}

template <typename T>
void SetDrivenValue(T& tween, std::remove_cvref_t<decltype(std::declval<T&>().value())> v) {
    Driving(tween).Setvalue(v);
}

template <typename T>
void StartToDrivenValue(T& tween) {
    Driving(tween).SetStartToCurrentValue();
}

template <typename T>
void EndToDrivenValue(T& tween) {
    Driving(tween).SetEndToCurrentValue();
}

}  // namespace LuaGenerated::TweenStarters
