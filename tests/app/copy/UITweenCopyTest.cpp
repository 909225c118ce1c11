// Copies of the UI tween kinds: each tween's shared settings and its own range, animated values. Each
// copies with all its settings into a new, unattached object; what a kind marks NotCopied starts
// afresh.

#include <gtest/gtest.h>

#include <string>

#include "ComponentCopy.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/tweens/AnimatedAlpha.h"
#include "ui/toolkit/tweens/AnimatedColor.h"
#include "ui/toolkit/tweens/AnimatedWidget.h"
#include "ui/toolkit/tweens/TweenAlpha.h"
#include "ui/toolkit/tweens/TweenColor.h"
#include "ui/toolkit/tweens/TweenFOV.h"
#include "ui/toolkit/tweens/TweenFill.h"
#include "ui/toolkit/tweens/TweenHeight.h"
#include "ui/toolkit/tweens/TweenOrthoSize.h"
#include "ui/toolkit/tweens/TweenPosition.h"
#include "ui/toolkit/tweens/TweenRotation360.h"
#include "ui/toolkit/tweens/TweenScale.h"
#include "ui/toolkit/tweens/TweenTransform.h"
#include "ui/toolkit/tweens/TweenVolume.h"
#include "ui/toolkit/tweens/TweenWidth.h"

namespace ComponentCopy {

namespace {

// The settings every tween kind shares, set to values a new tween does not have.
void ConfigureTween(UITweener& t) {
    // The nine fields from here to identity are read back by TweenProps, so a field added to one
    // function belongs in the other too. The handler added last is the exception, as it must not
    // reach the copy.
    t.method = UITweener::Method::BounceOut;
    t.style = UITweener::Style::PingPong;
    t.ignoreTimeScale = false;
    t.delay = 0.5f;
    t.duration = 3;
    t.steeperCurves = true;
    t.tweenGroup = 4;
    t.callWhenFinished = "Done";
    t.identity = "tag";
    // Makes the original's onFinished list non-empty, so that finding it empty in the copy, as
    // TweenFresh does, really shows that the handlers were left behind.
    t.AddOnFinished(EventDelegate::Callback([] {}));
}

// Writes out the settings shared by the tween kinds; the per-kind functions below append their own
// range to it. The curve is described only by its length, with -1 for no curve at all, so a
// missing curve cannot be mistaken for one that has no keys and length 0.
std::string TweenProps(const UITweener& t) {
    return PropertyText()("method", static_cast<int>(t.method))("style", static_cast<int>(t.style))(
               "real", t.ignoreTimeScale)("delay", t.delay)("duration", t.duration)("steeper", t.steeperCurves)(
               "group", t.tweenGroup)("call", t.callWhenFinished)("identity", t.identity)(
               "curve", t.animationCurve ? t.animationCurve->length() : -1)
        .str();
}

// A configured tween of kind T with `from` and `to` set.
template <typename T, typename V>
Ref<Component> MakeTween(V from, V to) {
    // T must be a UITweener with from and to fields, and is named by the caller, while V is worked
    // out from the arguments. Both arguments must therefore have the same type: 10 and 20 work,
    // but 10 and 0.5f would not compile. The result is a plain Component reference, so callers
    // that set more fields have to cast it back to T.
    auto c = MakeRef<T>();
    ConfigureTween(*c);
    c->from = from;
    c->to = to;
    return Ref<Component>(c);
}

// The last check for the tween cases. It looks only at the copy, which must have no finish
// handlers and a luaCallBack() of 0. The casts are not checked at run time, so this function may
// only be used for kinds derived from UITweener.
void TweenFresh(const Component&, const Component& copy) {
    EXPECT_TRUE(static_cast<const UITweener&>(copy).onFinished.empty());
    EXPECT_EQ(static_cast<const UITweener&>(copy).luaCallBack(), 0);
}

// For tweens whose from and to can go into the text directly, here floats and whole numbers. For
// TweenAlpha the shared settings are followed by from 0.25 and to 0.5, two unequal values, so
// swapped ends would be noticed.
template <typename T>
std::string ScalarTweenProps(const Component& c) {
    const auto& m = As<T>(c);
    return TweenProps(m) + PropertyText()("from", m.from)("to", m.to).str();
}

// The same for ends that are vectors, which are first turned into strings by ToString(). Kinds
// whose ends have neither form, such as TweenColor and TweenTransform, build their text in their
// own case below.
template <typename T>
std::string VectorTweenProps(const Component& c) {
    const auto& m = As<T>(c);
    return TweenProps(m) + PropertyText()("from", m.from.ToString())("to", m.to.ToString()).str();
}

}  // namespace

// Lists the tween kinds first and the three animated-value kinds last. Each tween goes through
// MakeTween, which sets the shared fields and the range, and ends with TweenFresh; its text starts
// with TweenProps. Kinds with one more setting of their own set it after MakeTween and add it to
// the end of the text.
std::vector<CopyCase> UITweenCopyCases(CopyTargets& targets) {
    // Used by the TweenTransform maker alone. Being a reference, it still leads to the object in
    // targets when that maker runs later.
    Ref<GameObject>& target = targets.target;
    return {
        {"TweenAlpha", [] { return MakeTween<TweenAlpha>(0.25f, 0.5f); }, &ScalarTweenProps<TweenAlpha>, &TweenFresh},
        {"TweenFill", [] { return MakeTween<TweenFill>(0.25f, 0.5f); }, &ScalarTweenProps<TweenFill>, &TweenFresh},
        {"TweenFOV", [] { return MakeTween<TweenFOV>(30.0f, 70.0f); }, &ScalarTweenProps<TweenFOV>, &TweenFresh},
        {"TweenOrthoSize", [] { return MakeTween<TweenOrthoSize>(2.0f, 3.0f); }, &ScalarTweenProps<TweenOrthoSize>,
         &TweenFresh},
        {"TweenVolume", [] { return MakeTween<TweenVolume>(0.1f, 0.9f); }, &ScalarTweenProps<TweenVolume>, &TweenFresh},
        {"TweenHeight",
         [] {
             auto c = MakeTween<TweenHeight>(10, 20);
             // MakeTween returned the base type, so the cast is needed to reach updateTable. It is
             // valid because the object was created as a TweenHeight on the line before.
             static_cast<TweenHeight&>(*c).updateTable = true;
             return c;
         },
         [](const Component& c) {
             // The flag becomes one letter after the shared text and the range, so the original's
             // text ends in "t" and that of a copy that lost the flag would end in "f".
             return ScalarTweenProps<TweenHeight>(c) + (As<TweenHeight>(c).updateTable ? "t" : "f");
         },
         &TweenFresh},
        {"TweenWidth",
         [] {
             auto c = MakeTween<TweenWidth>(10, 20);
             static_cast<TweenWidth&>(*c).updateTable = true;
             return c;
         },
         [](const Component& c) {
             return ScalarTweenProps<TweenWidth>(c) + (As<TweenWidth>(c).updateTable ? "t" : "f");
         },
         &TweenFresh},
        {"TweenColor", [] { return MakeTween<TweenColor>(VornicEngine::Color::red(), VornicEngine::Color::blue()); },
         [](const Component& c) {
             // One channel is read from each end: red from the red start and blue from the blue
             // end.
             const auto& m = As<TweenColor>(c);
             return TweenProps(m) + PropertyText()("from", m.from.r)("to", m.to.b).str();
         },
         &TweenFresh},
        {"TweenScale",
         [] {
             auto c = MakeTween<TweenScale>(VornicEngine::Vector3(1, 2, 3), VornicEngine::Vector3(4, 5, 6));
             static_cast<TweenScale&>(*c).updateTable = true;
             return c;
         },
         [](const Component& c) {
             return VectorTweenProps<TweenScale>(c) + (As<TweenScale>(c).updateTable ? "t" : "f");
         },
         &TweenFresh},
        {"TweenPosition",
         [] {
             auto c = MakeTween<TweenPosition>(VornicEngine::Vector3(1, 2, 3), VornicEngine::Vector3(4, 5, 6));
             static_cast<TweenPosition&>(*c).worldSpace = true;
             return c;
         },
         [](const Component& c) {
             // The last letter is "w" when worldSpace is set, as it is here, and "l" when it is
             // not.
             return VectorTweenProps<TweenPosition>(c) + (As<TweenPosition>(c).worldSpace ? "w" : "l");
         },
         &TweenFresh},
        {"TweenRotation",
         [] {
             auto c = MakeTween<TweenRotation>(VornicEngine::Vector3(1, 2, 3), VornicEngine::Vector3(4, 5, 6));
             static_cast<TweenRotation&>(*c).quaternionLerp = true;
             return c;
         },
         [](const Component& c) {
             // Ends in "q" for the original, because quaternionLerp was set above; a copy without
             // the flag would end in "e".
             return VectorTweenProps<TweenRotation>(c) + (As<TweenRotation>(c).quaternionLerp ? "q" : "e");
         },
         &TweenFresh},
        {"TweenRotation360",
         [] { return MakeTween<TweenRotation360>(VornicEngine::Vector3(0, 0, 0), VornicEngine::Vector3(0, 0, 720)); },
         &VectorTweenProps<TweenRotation360>, &TweenFresh},
        {"TweenTransform",
         [&] {
             // The start is deliberately an empty reference, written with its full type because
             // both arguments must have the same one; a bare nullptr would not match the Ref
             // beside it.
             auto c = MakeTween<TweenTransform>(Ref<VornicEngine::Transform>(),
                                                Ref<VornicEngine::Transform>(target->transform()));
             static_cast<TweenTransform&>(*c).parentWhenFinished = true;
             return c;
         },
         [](const Component& c) {
             const auto& m = As<TweenTransform>(c);
             // Both ends are compared as pointers. The copy must keep the empty start empty and
             // refer to the very same transform at the other end, not to a duplicate.
             return TweenProps(m) +
                    PropertyText()("from", m.from.Get())("to", m.to.Get())("parent", m.parentWhenFinished).str();
         },
         &TweenFresh},
        {"AnimatedAlpha",
         [] {
             // From here on the kinds are set up with MakeRef directly and without ConfigureTween:
             // they only hold values, so neither TweenProps nor TweenFresh applies and the last
             // field is {}.
             auto c = MakeRef<AnimatedAlpha>();
             c->alpha = 0.3f;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("alpha", As<AnimatedAlpha>(c).alpha).str(); },
         {}},
        {"AnimatedColor",
         [] {
             auto c = MakeRef<AnimatedColor>();
             c->color = VornicEngine::Color::green();
             return Ref<Component>(c);
         },
         [](const Component& c) {
             // Reads two channels, so that a copy with the right green but a changed red would
             // also be noticed.
             return PropertyText()("g", As<AnimatedColor>(c).color.g)("r", As<AnimatedColor>(c).color.r).str();
         },
         {}},
        {"AnimatedWidget",
         [] {
             auto c = MakeRef<AnimatedWidget>();
             // Width 12 and height 13 differ, so a copy that swapped them would give another text.
             c->width = 12;
             c->height = 13;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("w", As<AnimatedWidget>(c).width)("h", As<AnimatedWidget>(c).height).str();
         },
         {}},
    };
}

TEST_F(ComponentCopyTest, UITweenKindsCopyTheirSettingsAndNotTheOriginalsLife) { ExpectCopies(&UITweenCopyCases); }

}  // namespace ComponentCopy
