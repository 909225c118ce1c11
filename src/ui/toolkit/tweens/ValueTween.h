#pragma once
// ValueTween: what the tween kinds that drive one value share: the start and end values (the
// kind's first fields), copying the live value into either end and back, and the kind's Begin
// from the current value to a given end. The kind (Self) reads and writes the value through its
// own value() and Setvalue(); the kinds that offer writing an end back into the value make
// SetCurrentValueToStart and SetCurrentValueToEnd public.

#include "engine/core/GameObject.h"
#include "ui/toolkit/tweens/UITweener.h"

template <typename Self, typename T>
class ValueTween : public UITweener {
public:
    T from;
    T to;

    void SetStartToCurrentValue() override { from = self().value(); }
    void SetEndToCurrentValue() override { to = self().value(); }

protected:
    ValueTween(T start, T end) : from(start), to(end) {}

    void SetCurrentValueToStart() { self().Setvalue(from); }
    void SetCurrentValueToEnd() { self().Setvalue(to); }

    // Begin for Self on `go`: from the current value to `end`, at once for duration 0 or less.
    static Self* BeginTo(VornicEngine::GameObject* go, float duration, const T& end) {
        Self* comp = UITweener::Begin<Self>(go, duration);
        if (comp == nullptr) return nullptr;
        comp->from = comp->value();
        comp->to = end;
        comp->JumpToEndIfInstant(duration);
        return comp;
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};
