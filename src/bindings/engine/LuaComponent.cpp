// The binding of VornicEngine.Component, the component base, with its look-ups by type name.
#include "bindings/engine/EngineBindings.h"

#include <string>

#include "bindings/engine/LuaComponentLookup.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SendMessageOptions.h"
#include "engine/core/Transform.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Component;
using VornicEngine::SendMessageOptions;
using Kind = LuaComponentLookup::Kind;

// The tag is the scene object's; a component has none of its own.
void SetTag(Component& self, const std::string& tag) {
    if (self.gameObject() != nullptr) self.gameObject()->Settag(tag);
}
bool CompareTag(Component& self, const std::string& tag) { return self.CompareTag(tag); }
void SendMessage(Component& self, const std::string& method, System::Object* value, SendMessageOptions options) {
    self.SendMessage(method, value, options);
}
void SendMessageEx(Component& self, const std::string& method, SendMessageOptions options) {
    self.SendMessage(method, nullptr, options);
}

// The look-ups name their class by text, which the bridge's type-name index resolves: the binder's
// readers have no such kind. The self is a live component, checked as the generated functions do.
template <Kind K>
int Lookup(lua_State* L) {
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, Component::StaticType());
    return LuaComponentLookup::Push(L, static_cast<Component*>(self.Get())->gameObject(), K);
}

constexpr LuaFunctionEntry kComponentFunctions[] = {
    {"get_gameObject", &Wrap<&Component::gameObject>},
    {"get_tag", &Wrap<&Component::tag>},
    {"set_tag", &WrapSelf<&SetTag>},
    {"get_transform", &Wrap<&Component::transform>},
    {"CompareTag", &WrapSelf<&CompareTag>},
    {"SendMessage", &WrapSelf<&SendMessage>},
    {"SendMessageEx", &WrapSelf<&SendMessageEx>},
    {"GetComponent", &Shim<&Lookup<Kind::Single>>},
    {"GetComponentInChildren", &Shim<&Lookup<Kind::InChildren>>},
    {"GetComponentInParent", &Shim<&Lookup<Kind::InParent>>},
    {"GetComponentsInChildren", &Shim<&Lookup<Kind::AllInChildren>>},
    {"GetComponents", &Shim<&Lookup<Kind::All>>},
    {"GetComponentsInParent", &Shim<&Lookup<Kind::AllInParent>>},
};

}  // namespace

const LuaClassBinding& LuaComponent::Binding() {
    static const LuaClassBinding s_binding{&Component::StaticType, "VornicEngine.Component", kComponentFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
