#include "bindings/system/LuaObject.h"

#include "bindings/system/RuntimeType.h"

namespace LuaGenerated::LuaSystem {
namespace {

using System::Object;

// The library's static equality of two values: both absent true, one absent false, else the first one's test.
bool StaticEquals(const Object* a, const Object* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    return a->Equals(b);
}

bool ReferenceEquals(const Object* a, const Object* b) { return a == b; }

// The object's type descriptor (the type binding's object).
Ref<RuntimeType> GetTypeOf(const Object& self) { return RuntimeType::Of(self.GetType()); }

constexpr LuaFunctionEntry kObjectFunctions[] = {
    {"Equals", &Wrap<Pick<bool(const Object*) const>(&Object::Equals)>},
    {"Equals_2", &WrapStatic<&StaticEquals>},
    {"GetHashCode", &Wrap<&Object::GetHashCode>},
    {"GetType", &WrapSelf<&GetTypeOf>},
    {"ToString", &Wrap<&Object::ToString>},
    {"ReferenceEquals", &WrapStatic<&ReferenceEquals>},
    {"unbind", &ShimCount<&LuaObject::unbind, 0>},
};

}  // namespace

const LuaClassBinding& LuaObject::Binding() {
    static const LuaClassBinding s_binding{&Object::StaticType, "System.Object", kObjectFunctions};
    return s_binding;
}

// Scripts call it after a binding's set-up; there is nothing to undo, so it reads and pushes nothing.
int LuaObject::unbind(lua_State*) { return 0; }

}  // namespace LuaGenerated::LuaSystem
