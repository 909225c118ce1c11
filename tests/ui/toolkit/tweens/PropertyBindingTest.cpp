// Property references and bindings: conversions between the basic types, the texts, equality, and a
// binding that can only log, since members cannot be reached by name here.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ToolkitFixture.h"
#include "bridge/BoxedKinds.h"
#include "system/Boxed.h"
#include "ui/toolkit/tweens/PropertyBinding.h"
#include "ui/toolkit/tweens/PropertyReference.h"
#include "ui/toolkit/tweens/TweenAlpha.h"

namespace ToolkitTests {
namespace {

using System::Boxed;
using PropertyBindingTest = ToolkitFixture;

// Gives the type tag for T in one short word, so a table row can name the target of a conversion
// next to its value.
template <typename T>
const System::Type& T_() {
    return Boxed<T>::StaticType();
}

// Flattens a box to a tagged text, so one string comparison checks both type and value. A null
// reference gives "null", while a boxed text "null" gives "s:null". A box of another type, such as
// bool, ends at "?".
std::string Show(const Ref<System::Object>& v) {
    if (!v) return "null";
    if (auto* s = System::As<Boxed<std::string>>(v.Get())) return "s:" + s->Value;
    if (auto* i = System::As<Boxed<int32_t>>(v.Get())) return "i:" + std::to_string(i->Value);
    if (auto* f = System::As<Boxed<float>>(v.Get())) return "f:" + System::Format::Single(f->Value);
    if (auto* d = System::As<Boxed<double>>(v.Get())) return "d:" + System::Format::Double(d->Value);
    return "?";
}

TEST_F(PropertyBindingTest, ConvertChangesTheValueInPlaceOrLeavesIt) {
    struct Case {
        const char* name;
        Ref<System::Object> value;
        // Held by reference, so the type object behind it must outlive the table.
        const System::Type& to;
        bool result;
        std::string after;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 1e12 lies above
    // the int32_t maximum of 2147483647 and is refused. In the rows with false, the last column
    // repeats the input, since a failed conversion must not touch the value.
    const Case cases[] = {
        {"text to int", System::Box(std::string("12")), T_<int32_t>(), true, "i:12"},
        {"bad text to int", System::Box(std::string("x")), T_<int32_t>(), false, "s:x"},
        {"text with spaces and sign", System::Box(std::string(" -7 ")), T_<int32_t>(), true, "i:-7"},
        {"float 2.5 to int", System::Box(2.5f), T_<int32_t>(), true, "i:2"},
        {"float 3.5 to int", System::Box(3.5f), T_<int32_t>(), true, "i:4"},
        {"double -2.5 to int", System::Box(-2.5), T_<int32_t>(), true, "i:-2"},
        {"NaN to int", System::Box(std::nanf("")), T_<int32_t>(), false, "f:NaN"},
        {"huge double to int", System::Box(1e12), T_<int32_t>(), false, "d:1000000000000"},
        {"null to int", nullptr, T_<int32_t>(), true, "null"},  // the source type is the target's
        {"int 3 to double", System::Box(int32_t{3}), T_<double>(), true, "d:3"},
        {"int to float", System::Box(int32_t{-4}), T_<float>(), true, "f:-4"},
        {"text to float", System::Box(std::string("0.25")), T_<float>(), true, "f:0.25"},
        {"bad text to double", System::Box(std::string("1.5kg")), T_<double>(), false, "s:1.5kg"},
        {"float to string", System::Box(0.1f), T_<std::string>(), true, "s:0.1"},
        {"same type", System::Box(int32_t{9}), T_<int32_t>(), true, "i:9"},
        {"float to bool: no such pair", System::Box(1.0f), T_<bool>(), false, "f:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Convert replaces the reference it is given, so it works on a copy and the const table
        // keeps its input.
        Ref<System::Object> v = c.value;
        EXPECT_EQ(PropertyReference::Convert(v, c.to), c.result);
        EXPECT_EQ(Show(v), c.after);
    }
    // Named as coming from another type, a null value becomes the text "null".
    Ref<System::Object> none;
    EXPECT_TRUE(PropertyReference::Convert(none, T_<float>(), T_<std::string>()));
    EXPECT_EQ(Show(none), "s:null");
    // Without a value the answer rests on the two types alone: a string target is accepted, but
    // float to int is refused even though a boxed 2.5f converts above.
    EXPECT_TRUE(PropertyReference::Convert(T_<float>(), T_<std::string>()));
    EXPECT_FALSE(PropertyReference::Convert(T_<float>(), T_<int32_t>())) << "nothing to convert";
}

TEST_F(PropertyBindingTest, TextEqualityAndOneHash) {
    auto go = Node("go");
    auto* tween = go->AddComponent<TweenAlpha>();
    PropertyReference named(tween, "value");
    PropertyReference unnamed(tween, "");
    EXPECT_EQ(named.ToString(), "TweenAlpha.value");
    EXPECT_EQ(unnamed.ToString(), "TweenAlpha.[property]");
    // No component gives no text at all, while a missing name gives the same placeholder as an
    // empty one.
    EXPECT_EQ(PropertyReference::ToString(nullptr, "x"), std::nullopt);
    EXPECT_EQ(PropertyReference::ToString(tween, std::nullopt), "TweenAlpha.[property]");
    EXPECT_EQ(PropertyReference().name(), std::nullopt) << "a name never set is no text";
    // Validity needs a component and a non-empty name; nullopt and "" both fail.
    EXPECT_FALSE(PropertyReference(tween, std::nullopt).isValid());
    EXPECT_TRUE(named.isValid());
    EXPECT_FALSE(unnamed.isValid());
    // Equality compares component and name, not the identity of the reference object, and the name
    // is case-sensitive.
    EXPECT_TRUE(named.Equals(MakeRef<PropertyReference>(tween, "value").Get()));
    EXPECT_FALSE(named.Equals(MakeRef<PropertyReference>(tween, "Value").Get()));
    EXPECT_TRUE(unnamed.Equals(nullptr)) << "an invalid reference equals null";
    EXPECT_FALSE(named.Equals(nullptr));
    // Valid, nameless and default references share one hash. That satisfies the rule that equal
    // objects hash alike, but the hash cannot tell references apart.
    EXPECT_EQ(named.GetHashCode(), unnamed.GetHashCode());
    EXPECT_EQ(named.GetHashCode(), PropertyReference().GetHashCode());
    EXPECT_TRUE(named.isEnabled());
    // The reference reports the component's own enabled state, and without a component it counts
    // as disabled.
    tween->Setenabled(false);
    EXPECT_FALSE(named.isEnabled());
    EXPECT_FALSE(PropertyReference().isEnabled());
}

TEST_F(PropertyBindingTest, ABindingLogsForEachReadAndWrite) {
    struct Case {
        PropertyBinding::Direction direction;
        PropertyBinding::UpdateCondition update;
        // A run costs two errors, one for the read and one for the write, so five runs make 10.
        // BiDirectional costs no more per run than the one-way directions. The OnStart and
        // OnFixedUpdate rows both count a single run, but only OnStart disables the binding.
        size_t errorsAfterFourFrames;
        bool enabledAfter;
    };
    const Case cases[] = {
        {PropertyBinding::Direction::SourceUpdatesTarget, PropertyBinding::UpdateCondition::OnStart, 2, false},
        {PropertyBinding::Direction::TargetUpdatesSource, PropertyBinding::UpdateCondition::OnUpdate, 10, true},
        {PropertyBinding::Direction::BiDirectional, PropertyBinding::UpdateCondition::OnLateUpdate, 10, true},
        {PropertyBinding::Direction::SourceUpdatesTarget, PropertyBinding::UpdateCondition::OnFixedUpdate, 2, true},
    };
    for (const Case& c : cases) {
        // Packs both enum values into one number, direction in the tens and update in the units,
        // to name the failing row.
        SCOPED_TRACE(static_cast<int>(c.direction) * 10 + static_cast<int>(c.update));
        // The log keeps growing from row to row, so each row counts from its own starting size.
        const size_t before = Logged(LogType::Error).size();
        auto go = Node("bound");
        auto* a = go->AddComponent<TweenAlpha>();
        auto* binding = go->AddComponent<PropertyBinding>();
        binding->source = MakeRef<PropertyReference>(a, "value");
        binding->target = MakeRef<PropertyReference>(a, "from");
        binding->direction = c.direction;
        // Must be set before the frames run, because the start itself is among the counted runs.
        binding->update = c.update;
        Frames(4);  // the start and four frames: five runs of two errors, or one for OnStart
        const auto errors = Logged(LogType::Error);
        EXPECT_EQ(errors.size() - before, c.errorsAfterFourFrames);
        for (size_t i = before; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i], "Reflection is not supported on this platform");
        }
        EXPECT_EQ(binding->enabled(), c.enabledAfter);
        // Three of the rows leave the binding enabled; without this it would go on logging into
        // the next row's count.
        Object::DestroyImmediate(go.Get());
    }
    // Without valid references nothing is read.
    const size_t before = Logged(LogType::Error).size();
    auto go = Node("unbound");
    auto* binding = go->AddComponent<PropertyBinding>();
    // An empty source and an untouched target: the binding runs for two frames and must add no
    // error.
    binding->source = MakeRef<PropertyReference>();
    Frames(2);
    EXPECT_EQ(Logged(LogType::Error).size(), before);
}

}  // namespace
}  // namespace ToolkitTests
