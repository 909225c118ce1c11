#pragma once
// UITweener: the base of every value tween. It advances a factor from 0 to 1 (or back) over
// `duration` seconds of real (unscaled) or game time, after `delay`, shapes it with the easing
// `method` and the response curve, and hands the result to the kind's OnUpdate, which writes the
// animated property. Styles: Once (ends by disabling itself and reporting the finish), Loop and
// PingPong (never end by themselves). Enabling the component plays it; disabling it holds it and
// makes the next run start counting afresh.
//
// The finish of a one-shot run is reported four ways, in this order: the global UI event
// "UITweenerFinished" (while the input camera's global hook is set), the `onFinished` list
// (one-shot entries run once), a script function registered with AddLuaCallBack (called once,
// then released), and the message `callWhenFinished` to `eventReceiver`.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"
#include "ui/toolkit/events/EventDelegate.h"

namespace VornicEngine {
class Material;
}
class UILayout;

// Play direction, shared by tweens and play triggers.
enum class Direction : int32_t { Reverse = -1, Toggle = 0, Forward = 1 };

class UITweener : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UITweener, VornicEngine::MonoBehaviour, "UITweener")
public:
    enum class Method : int32_t { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
    enum class Style : int32_t { Once = 0, Loop = 1, PingPong = 2 };

    Method method = Method::Linear;
    Style style = Style::Once;
    // Applied after the easing; null skips it. The default is the straight line (0, 0)-(1, 1).
    Ref<VornicEngine::AnimationCurve> animationCurve = DefaultCurve();
    bool ignoreTimeScale = true;
    float delay = 0.0f;
    float duration = 1.0f;
    bool steeperCurves = false;
    int32_t tweenGroup = 0;
    // Callbacks serve the original: a copy starts with an empty list.
    VornicEngine::NotCopied<EventDelegate::List> onFinished;
    Ref<VornicEngine::GameObject> eventReceiver;
    std::string callWhenFinished;
    std::string identity;

    // The tween whose finish is being reported.
    static inline UITweener* current = nullptr;

    // The default response curve: keys (0, 0, in 0, out 1) and (1, 1, in 1, out 0).
    static Ref<VornicEngine::AnimationCurve> DefaultCurve();

    // Progress per second, signed by the play direction; a changed duration is picked up here
    // and keeps the direction. Duration 0 reads 1000.
    float amountPerDelta();
    void SetamountPerDelta(float value);  // clamped to 0..1000
    float tweenFactor() const { return mFactor; }
    void SettweenFactor(float value);  // clamped to 0..1
    Direction direction() { return amountPerDelta() < 0.0f ? Direction::Reverse : Direction::Forward; }

    // Sets the direction, enables the component and runs one update step at once.
    void Play(bool forward);
    void Play() { Play(true); }
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Reverses when the factor is past 0, else plays forward; enables without an update step.
    void Toggle();
    // The next run counts from the start of the current direction; the start value is sampled.
    void ResetToBeginning();
    // Shapes the factor and writes the property through OnUpdate.
    void Sample(float factor, bool isFinished);

    void SetOnFinished(EventDelegate::Callback callback);
    void SetOnFinished(const Ref<EventDelegate>& entry);
    // Adds the callback unless an equal one is on the list.
    void AddOnFinished(EventDelegate::Callback callback, bool oneShot = false);
    void AddOnFinished(EventDelegate* entry);
    // A closure as a new entry: it equals only its own copies.
    void AddOnFinished(std::function<void()> callback, bool oneShot = false) {
        AddOnFinished(EventDelegate::Callback(std::move(callback)), oneShot);
    }
    // Takes an equal entry out of the finish list and of the list being run.
    void RemoveOnFinished(const EventDelegate* entry);
    void RemoveOnFinished(const EventDelegate::Callback& callback);
    // The registry reference of a script function to call at the next finish; a reference held
    // before is released first.
    void AddLuaCallBack(int32_t callback);
    int32_t luaCallBack() const { return mLuaCallBack; }

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    // The editing-time reset: copies the current value into both ends while not running.
    void Reset();

    // Finds or adds a tween of kind T on `go` (a grouped one is passed over for one of group 0)
    // and prepares it for a one-shot run of `duration` seconds; null, with an error logged, when
    // none can be added.
    template <typename T>
    static T* Begin(VornicEngine::GameObject* go, float duration);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Writes the animated property for the shaped factor.
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    // The last step of a kind's Begin with duration 0 or less: the end value at once and the
    // component disabled, with no finish report.
    void JumpToEndIfInstant(float duration);
    // A material's colour property "_Color".
    static VornicEngine::Color MaterialColor(const VornicEngine::Material& mat);
    static void SetMaterialColor(VornicEngine::Material& mat, const VornicEngine::Color& color);
    // After a size write: the nearest layout on the object or above (looked up once) is asked for
    // a new layout; with none, `updateTable` is switched off.
    void RequestLayout(bool& updateTable, Ref<UILayout>& layout);

private:
    void DoUpdate();
    void ReportFinish();
    void CallScriptCallback();
    void ReleaseScriptCallback();
    // Prepares a found or added tween for Begin.
    void PrepareBegin(float duration);
    static void LogBeginFailure(const std::string& kind, VornicEngine::GameObject* go);

    VornicEngine::NotCopied<bool> mStarted = false;
    float mStartTime = 0.0f;
    float mDuration = 0.0f;
    float mAmountPerDelta = 1000.0f;
    float mFactor = 0.0f;
    VornicEngine::NotCopied<bool> mSkipFirstTick = false;
    // A registry reference has one holder: a copy holds none.
    VornicEngine::NotCopied<int32_t> mLuaCallBack = 0;
    // The finish list while it runs.
    VornicEngine::NotCopied<EventDelegate::List*> mTemp = nullptr;
};

template <typename T>
T* UITweener::Begin(VornicEngine::GameObject* go, float duration) {
    if (go == nullptr) return nullptr;
    T* comp = go->GetComponent<T>();
    if (comp != nullptr && comp->tweenGroup != 0) {
        comp = nullptr;
        for (T* candidate : go->GetComponents<T>()) {
            if (candidate->tweenGroup == 0) {
                comp = candidate;
                break;
            }
        }
    }
    if (comp == nullptr) {
        comp = go->AddComponent<T>();
        if (comp == nullptr) {
            LogBeginFailure(T::StaticType().Name(), go);
            return nullptr;
        }
    }
    comp->PrepareBegin(duration);
    return comp;
}
