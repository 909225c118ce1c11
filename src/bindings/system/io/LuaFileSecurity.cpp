#include "bindings/system/io/LuaFileSecurity.h"

#include "system/Security/FileSecurity.h"

namespace LuaGenerated::LuaSystem::LuaSecurity::LuaAccessControl {

const LuaClassBinding& LuaFileSecurity::Binding() {
    static const LuaClassBinding s_binding{
        &System::Security::AccessControl::FileSecurity::StaticType, "System.Security.AccessControl.FileSecurity", {}};
    return s_binding;
}

void LuaFileSecurity::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaSystem::LuaSecurity::LuaAccessControl
