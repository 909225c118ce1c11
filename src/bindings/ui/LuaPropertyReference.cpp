// The binding of PropertyReference, a named member of a component.
#include "bindings/ui/UIBindings.h"

#include <optional>
#include <string>

#include "bindings/system/RuntimeType.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "engine/core/Component.h"
#include "ui/toolkit/tweens/PropertyReference.h"

namespace LuaGenerated {
namespace {

using LuaSystem::RuntimeType;
using VornicEngine::Component;

// Type arguments arrive as the scripts' type objects; a missing one is the null-reference failure.
const System::Type& TypeArg(const RuntimeType* type) { return TweenStarters::Require(type)->Value(); }

Ref<RuntimeType> PropertyType(PropertyReference& ref) { return RuntimeType::Of(ref.GetPropertyType()); }

bool ConvertTypes(const RuntimeType* from, const RuntimeType* to) {
    return PropertyReference::Convert(TypeArg(from), TypeArg(to));
}

bool ConvertValue(Ref<System::Object> value, const RuntimeType* to) {
    return PropertyReference::Convert(value, TypeArg(to));
}

// The value is passed by reference: it comes back after the result, converted or as it was, which
// the binder's out parameters (that read no argument) cannot do.
int ConvertInPlace(lua_State* L) {
    Ref<System::Object> value = LuaArg<Ref<System::Object>>::Read(L, 1);
    const Ref<RuntimeType> from = LuaArg<Ref<RuntimeType>>::Read(L, 2);
    const Ref<RuntimeType> to = LuaArg<Ref<RuntimeType>>::Read(L, 3);
    const bool converted = PropertyReference::Convert(value, TypeArg(from.Get()), TypeArg(to.Get()));
    LuaDLL::lua_pushboolean(L, converted);
    LuaInterface::LuaStatic::AddGameObject2Lua(L, value.Get());
    return 2;
}

constexpr LuaFunctionEntry kPropertyReferenceFunctions[] = {
    {"get_target", &Wrap<&PropertyReference::target>},
    {"set_target", &Wrap<&PropertyReference::Settarget>},
    {"get_name", &Wrap<&PropertyReference::name>},
    {"set_name", &Wrap<&PropertyReference::Setname>},
    {"get_isValid", &Wrap<&PropertyReference::isValid>},
    {"get_isEnabled", &Wrap<&PropertyReference::isEnabled>},
    {"GetPropertyType", &WrapSelf<&PropertyType>},
    {"Equals", &Wrap<Pick<bool(const System::Object*) const>(&PropertyReference::Equals)>},
    {"GetHashCode", &Wrap<&PropertyReference::GetHashCode>},
    {"Set", &Wrap<Pick<void(Component*, std::optional<std::string>)>(&PropertyReference::Set)>},
    {"Clear", &Wrap<&PropertyReference::Clear>},
    {"Reset", &Wrap<&PropertyReference::Reset>},
    // The text form through Text(): the root object's text slot cannot carry a missing text.
    {"ToString", &Wrap<&PropertyReference::Text>},
    {"ToString_2", &WrapStatic<Pick<std::optional<std::string>(const Component*, const std::optional<std::string>&)>(
                       &PropertyReference::ToString)>},
    {"Get", &Wrap<&PropertyReference::Get>},
    {"Set_2", &Wrap<Pick<bool(const Ref<System::Object>&)>(&PropertyReference::Set)>},
    {"Convert", &WrapStatic<&ConvertTypes>},
    {"Convert_2", &WrapStatic<&ConvertValue>},
    {"Convert_3", &Shim<&ConvertInPlace>},
};

}  // namespace

const LuaClassBinding& LuaPropertyReference::Binding() {
    static const LuaClassBinding s_binding{&PropertyReference::StaticType,
                                           "PropertyReference",
                                           kPropertyReferenceFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
