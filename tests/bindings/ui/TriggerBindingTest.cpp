// The play triggers, the animation driver and carriers, the UI sound and the property references
// from the scripts: finish lists moved between triggers as tables of entries (a bad entry leaving
// what came before it), class-wide "current" fields, codes stored unchecked, the reflection-free
// property reads and writes with their log lines, and property-reference equality.
#include <gtest/gtest.h>

#include <string>

#include "UIBindingFixture.h"
#include "bridge/BoxedKinds.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "support/LogCapture.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/tweens/ActiveAnimation.h"
#include "ui/toolkit/tweens/AnimatedAlpha.h"
#include "ui/toolkit/tweens/AnimatedColor.h"
#include "ui/toolkit/tweens/PropertyBinding.h"
#include "ui/toolkit/tweens/PropertyReference.h"
#include "ui/toolkit/controls/UIPlayAnimation.h"
#include "ui/toolkit/controls/UIPlaySound.h"
#include "ui/toolkit/controls/UIPlayTween.h"

namespace BindingTest {
namespace {

using VornicEngine::Object;

// Holds triggers, a sound, animated values, a property binding and two property references under
// short script globals, with C++ pointers to those whose state is checked directly. A test passes
// values between these objects in a script and then looks from both sides: Eval gives the script's
// view, and Positions tells which of the three known entries a finish list holds. The `current`
// fields are class-wide, so a test that leaves one set has to clear it itself.
class TriggerBinding : public UIBindingFixture {
protected:
    void SetUp() override {
        UIBindingFixture::SetUp();
        playTween = Node("trigger")->AddComponent<UIPlayTween>();
        other = Node("other")->AddComponent<UIPlayTween>();
        playAnim = Node("animTrigger")->AddComponent<UIPlayAnimation>();
        // The callbacks do nothing. The entries serve as three distinct objects that can be
        // recognised again after a trip through a script.
        for (int i = 0; i < 3; ++i) entries.push_back(MakeRef<EventDelegate>(EventDelegate::Callback([] {})));
        // Only `pt` receives the entries. `pt2` keeps its own empty list, which the
        // EmptyFinishList case reads as no keys at all.
        playTween->onFinished.get() = entries;
        SetGlobal("pt", playTween);
        SetGlobal("pt2", other);
        SetGlobal("pa", playAnim);
        SetGlobal("sound", Node("sound")->AddComponent<UIPlaySound>());
        SetGlobal("aa", Node("alpha")->AddComponent<AnimatedAlpha>());
        SetGlobal("ac", Node("color")->AddComponent<AnimatedColor>());
        auto hidden = Node("hidden");
        SetGlobal("anim", hidden->AddComponent<VornicEngine::Animation>());
        // Deactivated once the component has been added and handed over, so `anim` is an existing
        // component on an inactive object. Play3 returns nil for it instead of raising an error.
        hidden->SetActive(false);
        binding = Node("binding")->AddComponent<PropertyBinding>();
        SetGlobal("pb", binding);
        // The two references share the property name and differ in the target. While both targets
        // live they are unequal, yet they give the same hash.
        first = MakeRef<PropertyReference>(sprite, "alpha");
        second = MakeRef<PropertyReference>(texture, "alpha");
        // Pushed while both references are valid, because an invalid one would arrive in the
        // script as nil. The tests that later clear a name or destroy a target depend on these
        // handles.
        SetGlobal("r1", first.Get());
        SetGlobal("r2", second.Get());
    }

    // The entries of a finish list as the positions they hold in the fixture's first list (0 for another).
    std::string Positions(const EventDelegate::List& list) {
        // Builds one mark for each entry, in list order. A list of the first entry, a null and the
        // third gives 1-3, so order, gaps and identity are compared in a single string.
        std::string out;
        for (const Ref<EventDelegate>& e : list) {
            int at = 0;
            for (size_t i = 0; i < entries.size(); ++i) {
                if (entries[i] == e) at = static_cast<int>(i) + 1;
            }
            // A null entry matches none of the three and would read as 0, the mark of a foreign
            // entry, so it gets a dash of its own.
            out += e ? std::to_string(at) : std::string("-");
        }
        return out;
    }

    // Not changed after SetUp, so index i stands for the digit i + 1 throughout a test.
    EventDelegate::List entries;
    UIPlayTween* playTween = nullptr;
    UIPlayTween* other = nullptr;
    UIPlayAnimation* playAnim = nullptr;
    PropertyBinding* binding = nullptr;
    // The fixture shares these references with the script globals `r1` and `r2`, so a test can
    // change one in C++ and ask the script's handle about it.
    Ref<PropertyReference> first;
    Ref<PropertyReference> second;
};

// The parameter is added in a derived class, which leaves TriggerBinding usable for the plain
// tests, where there is no parameter to read.
class TriggerAnswer : public TriggerBinding, public ::testing::WithParamInterface<UICase> {};

TEST_P(TriggerAnswer, Gives) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// CodesUnchecked joins 5, 99 and 9 to 5999, and SoundDefaults joins trigger 0, volume 1 and pitch
// 1 to 011. AlphaNarrowed prints 17 digits to show that 0.1 went through a float and came back as
// 0.10000000149011612. In the colour case c.r = 0 changes only the script's copy, so the component
// still reports 1; the sum of z's channels is formed before the joining, because + binds tighter
// than the two dots.
INSTANTIATE_TEST_SUITE_P(
    Fields, TriggerAnswer,
    ::testing::Values(
        UICase{"FinishListKeysInOrder", "keys(pt:get_onFinished())", "1,2,3"},
        UICase{"EmptyFinishList", "keys(pt2:get_onFinished())", ""},
        UICase{"CodesUnchecked",
               "(function() pt:set_playDirection(5) pa:set_trigger(99) sound:set_trigger(9) "
               "return pt:get_playDirection() .. pa:get_trigger() .. sound:get_trigger() end)()",
               "5999"},
        UICase{"TweenTargetRefusesAComponent",
               "(function() pt:set_tweenTarget(go) local e = err(pt.set_tweenTarget, pt, s) "
               "return e:match('cast is not valid') .. tostring(pt:get_tweenTarget() == go) end)()",
               "cast is not validtrue"},
        UICase{"TweenTargetCleared",
               "(function() pt:set_tweenTarget(go) pt:set_tweenTarget(nil) "
               "return tostring(pt:get_tweenTarget()) end)()",
               "nil"},
        UICase{"CurrentSetAndCleared",
               "(function() UIPlayTween.set_current(pt) local a = UIPlayTween.get_current() == pt "
               "UIPlayTween.set_current(nil) return tostring(a) .. tostring(UIPlayTween.get_current()) end)()",
               "truenil"},
        UICase{"CurrentRefusesAnotherClass", "err(UIPlayAnimation.set_current, pt):match('cast is not valid')",
               "cast is not valid"},
        UICase{"SoundDefaults", "sound:get_trigger() .. sound:get_volume() .. sound:get_pitch()", "011"},
        UICase{"SoundClipRefusesAnObject",
               "(function() local e = err(sound.set_audioClip, sound, go) sound:set_audioClip(nil) "
               "return e:match('cast is not valid') .. tostring(sound:get_audioClip()) end)()",
               "cast is not validnil"},
        UICase{"AlphaNarrowed", "(function() aa:set_alpha(0.1) return string.format('%.17g', aa:get_alpha()) end)()",
               "0.10000000149011612"},
        UICase{"ColourIsACopyAndNilIsTransparentBlack",
               "(function() local c = ac:get_color() c.r = 0 local kept = ac:get_color().r ac:set_color(nil) "
               "local z = ac:get_color() return kept .. ',' .. z.r + z.g + z.b + z.a end)()",
               "1,0"},
        UICase{"InactiveAnimationPlaysNothing", "tostring(ActiveAnimation.Play3(anim, 1))", "nil"},
        UICase{"DriverNeedsAComponent", "err(ActiveAnimation.Play2, nil, 'clip', 1, 0, 0):match('Object reference')",
               "Object reference"},
        UICase{"AnimatorFormRefusesAnAnimation",
               "err(ActiveAnimation.Play4, anim, 'state', 1, 0, 0):match('cast is not valid')", "cast is not valid"},
        UICase{"BindingCodesUnchecked", "(function() pb:set_direction(7) return pb:get_direction() end)()", "7"},
        UICase{"ReferenceTargetRefusesAnObject", "err(r1.set_target, r1, go):match('cast is not valid')",
               "cast is not valid"},
        UICase{"ReferenceNullSelf", "err(PropertyReference.get_isValid, nil):match('nullobj call')", "nullobj call"},
        UICase{"VoidPropertyType", "r1:GetPropertyType():get_FullName()", "System.Void"},
        UICase{"SameTypesConvert", "PropertyReference.Convert(Type.GetType('System.Int32'), Type.GetType('Int32'))",
               "true"},
        UICase{"ConvertWithoutType", "err(PropertyReference.Convert_2, 1, nil):match('Object reference')",
               "Object reference"},
        UICase{"ReferenceText", "r1:ToString() .. ' ' .. PropertyReference.ToString_2(tex, '')",
               "UISprite.alpha UITexture.[property]"},
        UICase{"OneHash", "tostring(r1:GetHashCode() == r2:GetHashCode())", "true"},
        UICase{"EqualsItsLikeOnly",
               "tostring(r1:Equals(r2)) .. tostring(r1:Equals(r1)) .. tostring(r1:Equals(nil)) .. "
               "tostring(r1:Equals(5))",
               "falsetruefalsefalse"}),
    [](const auto& info) { return std::string(info.param.name); });

// A reference's name can be unset (never set, cleared, or set from a value that is no text), which
// differs from the empty name; an unset name and a text form without a live target fail the push
// with the error result instead of reading as "". (A reference that is not valid crosses as nil, so
// the scripts meet these on a reference they hold from when it was valid.)
INSTANTIATE_TEST_SUITE_P(
    NullTexts, TriggerAnswer,
    ::testing::Values(
        UICase{"EmptyNameIsAText", "(function() r1:set_name('') return '[' .. r1:get_name() .. ']' end)()", "[]"},
        UICase{"NumberNameIsAText", "(function() r1:set_name(5) return r1:get_name() end)()", "5"},
        UICase{"NilNameUnsets",
               "(function() r1:set_name(nil) return err(r1.get_name, r1):match('Value cannot be null') end)()",
               "Value cannot be null"},
        UICase{"TableNameUnsets",
               "(function() r1:set_name({}) return err(r1.get_name, r1):match('Value cannot be null') end)()",
               "Value cannot be null"},
        UICase{"ClearUnsets", "(function() r1:Clear() return err(r1.get_name, r1):match('Value cannot be null') end)()",
               "Value cannot be null"},
        UICase{"SetWithNilUnsets",
               "(function() r1:Set(tex, nil) return err(r1.get_name, r1):match('Value cannot be null') .. ' ' .. "
               "tostring(r1:get_isValid()) .. ' ' .. r1:ToString() end)()",
               "Value cannot be null false UITexture.[property]"},
        UICase{"ValidNeedsANonEmptyName",
               "(function() r1:set_name('') local empty = r1:get_isValid() r1:set_name('alpha') "
               "return tostring(empty) .. tostring(r1:get_isValid()) end)()",
               "falsetrue"},
        UICase{"TextWithoutTarget",
               "(function() r1:set_target(nil) return err(r1.ToString, r1):match('ToString: Value cannot be null') "
               "end)()",
               "ToString: Value cannot be null"},
        UICase{"TextOfADestroyedTarget",
               "(function() package.loaded['VornicEngine.Object'].DestroyImmediate(s:get_gameObject()) "
               "return err(r1.ToString, r1):match('Value cannot be null') end)()",
               "Value cannot be null"},
        UICase{"StaticTextWithoutComponent",
               "err(PropertyReference.ToString_2, nil, 'x'):match('ToString_2: Value cannot be null')",
               "ToString_2: Value cannot be null"},
        UICase{"StaticTextWithoutName", "PropertyReference.ToString_2(tex, nil)", "UITexture.[property]"},
        UICase{"UnsetAndEmptyNamesDiffer",
               "(function() r1:Set(tex, '') r2:Set(tex, nil) "
               "return tostring(r1:Equals(r2)) .. tostring(r2:Equals(r2)) end)()",
               "falsetrue"}),
    [](const auto& info) { return std::string(info.param.name); });

// A list setter stores a new list first and appends entry by entry; a bad entry ends the call.
TEST_F(TriggerBinding, FinishListsMovedBetweenTriggers) {
    // The getter gives the script a table and the setter builds a list from it, so the entries are
    // the same objects while the lists are separate.
    Run("pt2:set_onFinished(pt:get_onFinished()) pa:set_onFinished(pt:get_onFinished())");
    EXPECT_EQ(Positions(other->onFinished.get()), "123");
    EXPECT_EQ(Positions(playAnim->onFinished.get()), "123");
    // Emptying the source must leave the receivers as they were, which would fail if a setter had
    // kept the source's list.
    Run("pt:set_onFinished({})");
    EXPECT_EQ(Positions(other->onFinished.get()), "123") << "the lists are not shared";
    // Nil is accepted and leaves an empty list, not an error.
    Run("pt2:set_onFinished(nil)");
    EXPECT_TRUE(other->onFinished.get().empty());

    // `t` keeps script handles to the entries, so new tables can still be built from them now that
    // `pt` has lost its list.
    Run("t = pa:get_onFinished()");
    for (const char* setter : {"pa:set_onFinished", "pt2:set_onFinished"}) {
        // The 5 in the middle is no delegate. The old list is already replaced and t[2] appended
        // when the 5 raises the error, so t[3] is never reached and the list ends up as just the
        // second entry.
        EXPECT_EQ(Eval(std::string("err(function() ") + setter + "({t[2], 5, t[3]}) end):match('cast is not valid')"),
                  "cast is not valid")
            << setter;
    }
    // Before the failing calls `pa` held 123 and `pt2` nothing, yet both now hold 2: the failed
    // call neither restores the old list nor takes back what it had appended.
    EXPECT_EQ(Positions(playAnim->onFinished.get()), "2");
    EXPECT_EQ(Positions(other->onFinished.get()), "2");
    // A nil inside the length appends a null entry, read back as a hole.
    Run("pa:set_onFinished({t[1], nil, t[3]})");
    // The null takes up a place, so the third entry stays third in the C++ list and key 3 in the
    // script's table.
    EXPECT_EQ(Positions(playAnim->onFinished.get()), "1-3");
    EXPECT_EQ(Eval("keys(pa:get_onFinished())"), "1,3");
}

// The value passed by reference comes back after the result: converted, or as it was.
TEST_F(TriggerBinding, ConvertInPlaceGivesTheValueBack) {
    // `value` is Lua source and is pasted into the script, so a string brings its own quotes.
    // `from` and `to` are type names without the System prefix, which is added when the call is
    // built.
    struct Case {
        const char* value;
        const char* from;
        const char* to;
        const char* ok;
        std::string text;  // the value that comes back: its type and value
    };
    // Tries the boxed types one after another. Only the one that matches replaces the question
    // mark, so a type not listed here would show up as `?` in the failure text.
    const auto text = [](const System::Object* v) {
        std::string value = "?";
        if (auto* i = System::As<System::Boxed<int32_t>>(v)) value = std::to_string(i->Value);
        // The fraction is cut off for a short text, which is enough for the whole numbers expected
        // here; 12.0 gives 12. A case expecting a fraction would need another form.
        if (auto* f = System::As<System::Boxed<float>>(v)) value = std::to_string(static_cast<int>(f->Value));
        if (auto* d = System::As<System::Boxed<double>>(v)) value = std::to_string(static_cast<int>(d->Value));
        if (auto* t = System::As<System::Boxed<std::string>>(v)) value = t->Value;
        if (auto* b = System::As<System::Boxed<bool>>(v)) value = b->Value ? "true" : "false";
        return v->GetType().FullName() + " " + value;
    };
    // Halves go to the even neighbour: 5.5 and 6.5 both give 6, where rounding up would give 7 for
    // the second. When a conversion is refused, the value returns with its old type, as 'x' stays
    // a System.String.
    const Case cases[] = {
        {"5.5", "Double", "Int32", "true", "System.Int32 6"},
        {"6.5", "Double", "Int32", "true", "System.Int32 6"},
        {"'12'", "String", "Single", "true", "System.Single 12"},
        {"'x'", "String", "Int32", "false", "System.String x"},
        {"true", "Boolean", "Int32", "false", "System.Boolean true"},
        {"7", "Double", "String", "true", "System.String 7"},
        {"7", "Double", "Double", "true", "System.Double 7"},
    };
    for (const Case& c : cases) {
        // The call returns two results, the success flag and the value. For the third case the
        // script reads Convert_3('12', Type.GetType('System.String'),
        // Type.GetType('System.Single')).
        Run(std::string("ok, v = PropertyReference.Convert_3(") + c.value + ", Type.GetType('System." + c.from +
            "'), Type.GetType('System." + c.to + "'))");
        EXPECT_EQ(Eval("ok"), c.ok) << c.value << " to " << c.to;
        // The value is fetched as the object behind the script's handle, because its exact type is
        // part of the answer and Eval would give only text. The pop restores the stack, while the
        // global `v` goes on referring to the object.
        LuaDLL::lua_getglobal(L, "v");
        const System::Object* back = LuaInterface::LuaStatic::FindObj(L, -1);
        LuaDLL::lua_pop(L, 1);
        // Has to stop the test here, since `text` dereferences the pointer.
        ASSERT_NE(back, nullptr) << c.value;
        EXPECT_EQ(text(back), c.text) << c.value << " to " << c.to;
    }
}

TEST_F(TriggerBinding, CurrentOfADestroyedTriggerIsNil) {
    // The first call leaves a live trigger in the static; the second shows that nil is accepted
    // for a class without any trigger set.
    Run("UIPlayAnimation.set_current(pa) ActiveAnimation.set_current(nil)");
    EXPECT_EQ(Eval("UIPlayAnimation.get_current() == pa"), "true");
    // The static is not cleared by the script, so the nil read next comes from the trigger having
    // been destroyed.
    Object::DestroyImmediate(playAnim);
    EXPECT_EQ(Eval("tostring(UIPlayAnimation.get_current())"), "nil");
    // The field is class-wide and would otherwise carry the destroyed trigger into later tests.
    UIPlayAnimation::current = nullptr;
}

TEST_F(TriggerBinding, ReflectionFreeReadsAndWritesLog) {
    // Has to exist before the expression runs, or the two error lines would go uncaptured.
    EngineLogCapture engineLog;
    // The read gives nil and the write gives false. Neither raises a script error; the failure is
    // told only by the result and the log.
    EXPECT_EQ(Eval("tostring(r1:Get()) .. tostring(r1:Set_2(3))"), "nilfalse");
    // Compares the whole list, so exactly one line for the read and one for the write is allowed.
    EXPECT_EQ(engineLog.Texts(VornicEngine::LogType::Error),
              (std::vector<std::string>{"Reflection is not supported on this platform",
                                        "Reflection is not supported on this platform"}));
}

// A reference that is not valid is nil to the scripts; one that became invalid while held still answers.
TEST_F(TriggerBinding, ReferenceEquality) {
    // A reference with a name but no target is not valid, so the script's getter returns nil
    // although the field holds an object.
    binding->source = MakeRef<PropertyReference>(nullptr, "alpha");
    // The binding shares the fixture's reference, and the getter hands back something equal to the
    // handle the script already has.
    binding->target = first;
    EXPECT_EQ(Eval("tostring(pb:get_source()) .. tostring(pb:get_target() == r1)"), "niltrue");
    // Equality also looks at the name, so both references carry the same one before their targets
    // are destroyed.
    second->Setname("alpha");
    Object::DestroyImmediate(sprite);
    Object::DestroyImmediate(texture);
    // Both targets are gone: the engine counts them equal, and each reference equals nil now.
    EXPECT_EQ(Eval("tostring(r1:Equals(r2)) .. tostring(r1:Equals(nil)) .. tostring(r1:get_isValid())"),
              "truetruefalse");
    // The same reference that `r1` still answers for is pushed afresh by this getter, and being
    // invalid now it crosses as nil.
    EXPECT_EQ(Eval("tostring(pb:get_target())"), "nil");
    first->Clear();
    // get_isEnabled answers false here instead of failing with a null self, so clearing a
    // reference does not break the handle held by the script.
    EXPECT_EQ(Eval("tostring(r1:get_isEnabled())"), "false") << "a cleared reference is still a self";
}

}  // namespace
}  // namespace BindingTest
