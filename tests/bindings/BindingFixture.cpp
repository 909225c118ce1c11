/*
 * Gives the fixture's probe classes their script side: constant tables pair a script name with a
 * wrapper instantiated for one C++ member, and an accessor per class joins its table to the
 * class's type and dotted name. BindingFixture::Extra collects the accessors' results, and SetUp
 * hands each one to Initialize in the passes 2, 0 and 1.
 */
#include "BindingFixture.h"

namespace BindingTest {
namespace {

// The address of an overloaded member is ambiguous, so Pick names the signature, const included,
// and the second Pad goes under a script name of its own, Pad_2. Positions is a free function that
// takes the object as its first parameter, hence WrapSelf.
constexpr LuaFunctionEntry kProbeFunctions[] = {
    {"get_label", &WrapGet<&Probe::label>},
    {"set_label", &WrapSet<&Probe::label>},
    {"get_broken", &Wrap<&Probe::broken>},
    {"set_broken", &Wrap<&Probe::Setbroken>},
    {"TakeInt", &Wrap<&Probe::TakeInt>},
    {"TakeByte", &Wrap<&Probe::TakeByte>},
    {"TakeBool", &Wrap<&Probe::TakeBool>},
    {"TakeString", &Wrap<&Probe::TakeString>},
    {"Units", &Wrap<&Probe::Units>},
    {"LoneSurrogate", &Wrap<&Probe::LoneSurrogate>},
    {"TakeObject", &Wrap<&Probe::TakeObject>},
    {"Add", &Wrap<&Probe::Add>},
    {"Split", &Wrap<&Probe::Split>},
    {"Fail", &Wrap<&Probe::Fail>},
    {"Scale", &Wrap<&Probe::Scale>},
    {"Doubled", &Wrap<&Probe::Doubled>},
    {"Pad", &Wrap<Pick<std::string(int32_t) const>(&Probe::Pad)>},
    {"Pad_2", &Wrap<Pick<std::string(const std::string&, int32_t) const>(&Probe::Pad)>},
    {"PadStatic", &WrapStatic<Pick<std::string(int32_t)>(&Probe::PadStatic)>},
    {"Positions", &WrapSelf<&Positions>},
    {"Probe", &Construct<Probe>},
    {"Exploding", &Construct<Exploding, int32_t>},
};

constexpr LuaFunctionEntry kCounterFunctions[] = {
    {"get_count", &WrapGet<&Counter::count>},
    {"set_count", &WrapSet<&Counter::count>},
    {"Bump", &Wrap<&Counter::Bump>},
    {"Get", &Wrap<&Counter::Get>},
};

// OnlyAlpha has no counterpart in Beta's table, so a mix-up of the two Twin classes shows in the
// names as well as in Who's answer.
constexpr LuaFunctionEntry kAlphaTwinFunctions[] = {
    {"Who", &Wrap<&Alpha::Twin::Who>},
    {"OnlyAlpha", &Wrap<&Alpha::Twin::OnlyAlpha>},
};

constexpr LuaFunctionEntry kBetaTwinFunctions[] = {
    {"Who", &Wrap<&Beta::Twin::Who>},
};

constexpr LuaFunctionEntry kDeadOrAliveFunctions[] = {
    {"get_greeting", &Wrap<&DeadOrAlive::greeting>},
    {"Hello", &Wrap<&DeadOrAlive::Hello>},
};

constexpr LuaFunctionEntry kProbeChildFunctions[] = {
    {"get_depth", &Wrap<&ProbeChild::depth>},
};

}  // namespace

const LuaClassBinding& ProbeBinding() {
    // Built on the first call and then kept, so the pointers Extra gathers stay valid through all
    // the passes.
    static const LuaClassBinding b{&Probe::StaticType, "BindingTest.Probe", kProbeFunctions};
    return b;
}

const LuaClassBinding& CounterBinding() {
    // Counter does not derive from System::Object, so its type comes from the box around it.
    static const LuaClassBinding b{&System::Boxed<Counter>::StaticType, "BindingTest.Counter", kCounterFunctions};
    return b;
}

const LuaClassBinding& AlphaTwinBinding() {
    static const LuaClassBinding b{&Alpha::Twin::StaticType, "Alpha.Twin", kAlphaTwinFunctions};
    return b;
}

const LuaClassBinding& BetaTwinBinding() {
    static const LuaClassBinding b{&Beta::Twin::StaticType, "Beta.Twin", kBetaTwinFunctions};
    return b;
}

const LuaClassBinding& DeadOrAliveBinding() {
    static const LuaClassBinding b{&DeadOrAlive::StaticType, "BindingTest.DeadOrAlive", kDeadOrAliveFunctions};
    return b;
}

const LuaClassBinding& ProbeChildBinding() {
    static const LuaClassBinding b{&ProbeChild::StaticType, "BindingTest.ProbeChild", kProbeChildFunctions};
    return b;
}

}  // namespace BindingTest
