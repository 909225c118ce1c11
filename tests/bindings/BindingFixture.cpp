#include "BindingFixture.h"

namespace BindingTest {

const LuaClassBinding& ProbeBinding() {
    static const LuaClassBinding b{&Probe::StaticType,
                                   "BindingTest.Probe",
                                   {
                                       {"TakeInt", &Wrap<&Probe::TakeInt>},
                                       {"TakeByte", &Wrap<&Probe::TakeByte>},
                                       {"TakeBool", &Wrap<&Probe::TakeBool>},
                                       {"TakeString", &Wrap<&Probe::TakeString>},
                                       {"TakeObject", &Wrap<&Probe::TakeObject>},
                                       {"Add", &Wrap<&Probe::Add>},
                                       {"Split", &Wrap<&Probe::Split>},
                                       {"Fail", &Wrap<&Probe::Fail>},
                                       {"Scale", &Wrap<&Probe::Scale>},
                                       {"Doubled", &Wrap<&Probe::Doubled>},
                                       {GetterName("label"), &WrapGet<&Probe::label>},
                                       {SetterName("label"), &WrapSet<&Probe::label>},
                                       {"Positions", &WrapSelf<&Positions>},
                                       {"Probe", &Construct<Probe>},
                                       {"Exploding", &Construct<Exploding, int32_t>},
                                   }};
    return b;
}

const LuaClassBinding& CounterBinding() {
    static const LuaClassBinding b{&System::Boxed<Counter>::StaticType,
                                   "BindingTest.Counter",
                                   {
                                       {"Bump", &Wrap<&Counter::Bump>},
                                       {"Get", &Wrap<&Counter::Get>},
                                       {GetterName("count"), &WrapGet<&Counter::count>},
                                       {SetterName("count"), &WrapSet<&Counter::count>},
                                   }};
    return b;
}

const LuaClassBinding& AlphaTwinBinding() {
    static const LuaClassBinding b{&Alpha::Twin::StaticType,
                                   "Alpha.Twin",
                                   {{"Who", &Wrap<&Alpha::Twin::Who>}, {"OnlyAlpha", &Wrap<&Alpha::Twin::OnlyAlpha>}}};
    return b;
}

const LuaClassBinding& BetaTwinBinding() {
    static const LuaClassBinding b{&Beta::Twin::StaticType, "Beta.Twin", {{"Who", &Wrap<&Beta::Twin::Who>}}};
    return b;
}

const LuaClassBinding& DeadOrAliveBinding() {
    static const LuaClassBinding b{
        &DeadOrAlive::StaticType, "BindingTest.DeadOrAlive", {{"Hello", &Wrap<&DeadOrAlive::Hello>}}};
    return b;
}

}  // namespace BindingTest
