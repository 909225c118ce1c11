/*
 * Runs the clock, easing and finish report that the tween kinds share. Each update adds elapsed
 * time, scaled by a signed speed, to a stored factor; the style then wraps, reflects or ends it,
 * and Sample shapes it for the kind's OnUpdate. The sign of the speed is the play direction, so
 * code that changes the speed has to keep it. A kind's Begin prepares the component first, sets
 * its ends next and jumps to the end last.
 */
#include "ui/toolkit/tweens/UITweener.h"

#include <cmath>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/math/Mathf.h"
#include "engine/core/Time.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/layout/UILayout.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"

using VornicEngine::Mathf;

namespace {

constexpr float kPi = 3.1415927f;

// The bounce easing, with its single-precision constants (the first row's 7.5685 included).
float Bounce(float x) {
    // The arcs meet near 1: at 0.363636 this one reaches about 1.0008, while the next starts at
    // 7.5625 * 0.181818 * 0.181818 + 0.75 = 1.
    if (x < 0.363636f) return 7.5685f * x * x;
    if (x < 0.727272f) {
        x -= 0.545454f;
        return 7.5625f * x * x + 0.75f;
    }
    if (x < 0.90909f) {
        x -= 0.818181f;
        return 7.5625f * x * x + 0.9375f;
    }
    x -= 0.9545454f;
    return 7.5625f * x * x + 0.984375f;
}

// The script state's running thread, on which the state's own calls work.
lua_State* ScriptState() { return LuaInterface::wLua::L != nullptr ? LuaInterface::wLua::L->L() : nullptr; }

}  // namespace

Ref<VornicEngine::AnimationCurve> UITweener::DefaultCurve() {
    return MakeRef<VornicEngine::AnimationCurve>(
        std::vector<VornicEngine::Keyframe>{{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}});
}

float UITweener::amountPerDelta() {
    if (duration == 0.0f) return 1000.0f;
    // Recomputed only when duration has changed, and the old sign is carried over: 2 seconds while
    // playing backwards gives 0.5 * -1 = -0.5.
    if (mDuration != duration) {
        mDuration = duration;
        mAmountPerDelta = std::fabs(1.0f / duration) * Mathf::Sign(mAmountPerDelta);
    }
    return mAmountPerDelta;
}

// A negative value becomes 0, so a reversal has to go through Play or Toggle.
void UITweener::SetamountPerDelta(float value) { mAmountPerDelta = Mathf::Clamp(value, 0.0f, 1000.0f); }

void UITweener::SettweenFactor(float value) { mFactor = Mathf::Clamp01(value); }

void UITweener::Play(bool forward) {
    const float amount = std::fabs(amountPerDelta());
    mAmountPerDelta = forward ? amount : -amount;
    // Enabling comes before the step because the step may finish a Once run and disable the
    // component; the other order would switch it on again.
    Setenabled(true);
    DoUpdate();
}

void UITweener::Toggle() {
    // Past 0 the sign flips, so a speed of 0.5 becomes -0.5 and a second toggle turns it back.
    mAmountPerDelta = mFactor > 0.0f ? -amountPerDelta() : std::fabs(amountPerDelta());
    Setenabled(true);
}

void UITweener::ResetToBeginning() {
    mStarted = false;
    // A reversed tween begins at 1. Clearing mStarted also makes the delay count again.
    mFactor = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void UITweener::Reset() {
    if (!mStarted) {
        SetStartToCurrentValue();
        SetEndToCurrentValue();
    }
}

void UITweener::Start() { DoUpdate(); }

void UITweener::Update() { DoUpdate(); }

// mFactor is kept, so a tween enabled again goes on from the progress it had, once the delay has
// passed.
void UITweener::OnDisable() { mStarted = false; }

void UITweener::OnDestroy() {
    ReleaseScriptCallback();
    // The receiver may be the tween's own object: holding it would keep both alive.
    eventReceiver = nullptr;
}

void UITweener::DoUpdate() {
    // The very first step in a component's life changes nothing.
    if (!mSkipFirstTick) {
        // The flag is not cleared again, so a component loses one step only; that can be the step
        // Play runs itself.
        mSkipFirstTick = true;
        return;
    }
    float delta = ignoreTimeScale ? RealTime::deltaTime() : VornicEngine::Time::deltaTime();
    const float time = ignoreTimeScale ? RealTime::time() : VornicEngine::Time::time();
    if (!mStarted) {
        mStarted = true;
        mStartTime = time + delay;
        // The first counted step adds no time, so a run begins exactly at its stored factor. At
        // time 10 with delay 2, nothing is written before time 12.
        delta = 0.0f;
    }
    if (time < mStartTime) return;

    mFactor += duration == 0.0f ? 1.0f : delta * amountPerDelta();
    // The overshoot is kept, so 1.1 becomes 0.1 and the loop does not lose time.
    if (style == Style::Loop) {
        // A loop played backwards is not wrapped: it stays at its start value.
        if (mFactor > 1.0f) mFactor -= std::floor(mFactor);
    } else if (style == Style::PingPong) {
        if (mFactor > 1.0f) {
            // Overshoot is reflected at either end: 1.2 becomes 0.8 and -0.2 becomes 0.2, each
            // with the direction turned.
            mFactor = 1.0f - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0.0f) {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }

    // The limits are strict: a factor of exactly 1 is sampled as unfinished, and the next step
    // that moves past it ends the run.
    if (style == Style::Once && (duration == 0.0f || mFactor > 1.0f || mFactor < 0.0f)) {
        mFactor = Mathf::Clamp01(mFactor);
        Sample(mFactor, true);
        // Disabled before the report, so a finish callback that plays the tween again leaves it
        // enabled.
        Setenabled(false);
        ReportFinish();
    } else {
        Sample(mFactor, false);
    }
}

void UITweener::ReportFinish() {
    // Stops a nested report of the same tween. A different tween may finish inside a callback,
    // which is why the earlier value is saved and restored.
    if (current == this) return;
    UITweener* const before = current;
    current = this;

    if (UICamera::useGlobalNotify()) UICamera::Notify(gameObject(), "UITweenerFinished", this);

    // The list runs from a moved-out copy: callbacks may add to the fresh list, and the persistent
    // entries that ran are put back after what they added.
    // A callback may destroy the tween: the reference keeps its lists alive until the report ends.
    const Ref<UITweener> self(this);
    EventDelegate::List running = std::move(onFinished.get());
    onFinished.get().clear();
    // Lets RemoveOnFinished reach the entries while they run. It must be cleared before the local
    // list goes out of scope.
    mTemp = &running;
    EventDelegate::Execute(&running);
    for (const Ref<EventDelegate>& entry : running) {
        if (entry && !entry->oneShot) EventDelegate::Add(&onFinished.get(), entry.Get());
    }
    mTemp = nullptr;

    CallScriptCallback();

    if (VornicEngine::IsAlive(eventReceiver) && !callWhenFinished.empty()) {
        eventReceiver->SendMessage(callWhenFinished, this, VornicEngine::SendMessageOptions::DontRequireReceiver);
    }
    current = before;
}

void UITweener::CallScriptCallback() {
    if (mLuaCallBack < 1) return;
    // The reference is taken out of the field first: the callback may register another one.
    const int32_t ref = mLuaCallBack;
    mLuaCallBack = 0;
    lua_State* L = ScriptState();
    // mLuaCallBack is already 0 here, so without a script state the callback is simply dropped.
    if (L == nullptr) return;
    using LuaInterface::LuaDLL;
    LuaDLL::lua_checkstack(L, 4);
    LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
    LuaDLL::lua_pushvalue(L, -1);  // the lower copy stays for the error report
    LuaDLL::lua_pushnil(L);
    // Passes one nil and asks for no results; after success only the lower function copy is left
    // to pop.
    if (LuaInterface::wLua::L->PCallWithFunctionInfo(1, 0)) {
        LuaDLL::lua_pop(L, 1);
    } else {
        // The stack holds the function and the error. The error is read from the top after
        // GetFunctionInfo, so this relies on that call taking the extra copy off.
        LuaDLL::lua_pushvalue(L, -2);
        const std::string description = LuaInterface::wLua::L->GetFunctionInfo().value_or("");
        const std::string error = LuaDLL::lua_tostring(L, -1).value_or("");
        LuaDLL::lua_pop(L, 2);
        VornicEngine::Debug::LogError("@TimerFunc:" + description + "@@@@@@@@@" + error + "\ncallback: " + description);
    }
    // Runs after success and failure alike, and uses the local ref because the field may already
    // hold a newer one.
    LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, ref);
}

void UITweener::ReleaseScriptCallback() {
    if (mLuaCallBack < 1) return;
    if (lua_State* L = ScriptState())
        LuaInterface::LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, mLuaCallBack);
    mLuaCallBack = 0;
}

void UITweener::AddLuaCallBack(int32_t callback) {
    ReleaseScriptCallback();
    mLuaCallBack = callback;
}

void UITweener::Sample(float factor, bool isFinished) {
    float v = Mathf::Clamp01(factor);
    switch (method) {
        case Method::Linear:
            break;
        case Method::EaseIn:
            // At v = 0.5 the steep form gives 0.25 and the sine form about 0.293.
            v = steeperCurves ? v * v : 1.0f - std::sin((1.0f - v) * (kPi * 0.5f));
            break;
        case Method::EaseOut:
            v = steeperCurves ? 1.0f - (1.0f - v) * (1.0f - v) : std::sin(v * (kPi * 0.5f));
            break;
        case Method::EaseInOut:
            if (steeperCurves) {
                // w spreads v over -1 to 1 so both halves share one formula: v = 0.25 gives w =
                // -0.5, a = 0.5 and a result of 0.125.
                const float w = v * 2.0f - 1.0f;
                const float a = 1.0f - std::fabs(w);
                v = Mathf::Sign(w) * (1.0f - a * a) * 0.5f + 0.5f;
            } else {
                constexpr float pi2 = kPi * 2.0f;
                // At v = 0.25 this gives 0.25 - 1 / 6.283, about 0.091.
                v = v - std::sin(v * pi2) / pi2;
            }
            break;
        case Method::BounceIn:
            v = Bounce(v);
            break;
        case Method::BounceOut:
            // The mirror image of the arcs: at v = 0.5, Bounce gives about 0.766, so this gives
            // about 0.234.
            v = 1.0f - Bounce(1.0f - v);
            break;
    }
    // The curve's result is not clamped, so a curve that leaves 0 to 1 makes OnUpdate overshoot.
    OnUpdate(animationCurve ? animationCurve->Evaluate(v) : v, isFinished);
}

void UITweener::SetOnFinished(EventDelegate::Callback callback) {
    EventDelegate::Set(&onFinished.get(), std::move(callback));
}

void UITweener::SetOnFinished(const Ref<EventDelegate>& entry) { EventDelegate::Set(&onFinished.get(), entry); }

void UITweener::AddOnFinished(EventDelegate::Callback callback, bool oneShot) {
    EventDelegate::Add(&onFinished.get(), std::move(callback), oneShot);
}

void UITweener::AddOnFinished(EventDelegate* entry) { EventDelegate::Add(&onFinished.get(), entry); }

void UITweener::RemoveOnFinished(const EventDelegate* entry) {
    EventDelegate::Remove(&onFinished.get(), entry);
    // During a report the entries sit in the moved-out list; left there, a persistent one would be
    // put back by ReportFinish.
    if (mTemp != nullptr) EventDelegate::Remove(mTemp.get(), entry);
}

void UITweener::RemoveOnFinished(const EventDelegate::Callback& callback) {
    EventDelegate::Remove(&onFinished.get(), callback);
    if (mTemp != nullptr) EventDelegate::Remove(mTemp.get(), callback);
}

void UITweener::PrepareBegin(float duration_) {
    mStarted = false;
    mFactor = 0.0f;
    duration = duration_;
    // Kept equal to duration so that amountPerDelta() does not recompute the speed set next. The
    // finish list, delay and easing method of a reused component stay as they were.
    mDuration = duration_;
    mAmountPerDelta = duration_ > 0.0f ? std::fabs(1.0f / duration_) : 1000.0f;
    style = Style::Once;
    animationCurve = DefaultCurve();
    eventReceiver = nullptr;
    callWhenFinished.clear();
    Setenabled(true);
}

void UITweener::LogBeginFailure(const std::string& kind, VornicEngine::GameObject* go) {
    VornicEngine::Debug::LogError("Unable to add " + kind + " to " + FeskTools::GetHierarchy(go));
}

void UITweener::JumpToEndIfInstant(float duration_) {
    if (duration_ > 0.0f) return;
    // Passes through easing and curve like any other step, so both ends must be set before this
    // call.
    Sample(1.0f, true);
    Setenabled(false);
}

VornicEngine::Color UITweener::MaterialColor(const VornicEngine::Material& mat) {
    const VornicEngine::Vector4 v = mat.GetVector("_Color");
    return {v.x, v.y, v.z, v.w};
}

void UITweener::SetMaterialColor(VornicEngine::Material& mat, const VornicEngine::Color& color) {
    mat.SetVector("_Color", static_cast<VornicEngine::Vector4>(color));
}

void UITweener::RequestLayout(bool& updateTable, Ref<UILayout>& layout) {
    if (!updateTable) return;
    if (!VornicEngine::IsAlive(layout)) {
        layout = Ref<UILayout>(FeskTools::FindInParents<UILayout>(gameObject()));
        if (layout == nullptr) {
            // Spares later writes the search up the parents; a layout added afterwards is ignored
            // until the flag is set again.
            updateTable = false;
            return;
        }
    }
    layout->SetrepositionNow(true);
}
