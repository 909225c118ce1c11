// The binding of System.Security.AccessControl.FileSecurity: the type only, no script function.
#include "bindings/system/SystemBindings.h"

#include "system/Security/FileSecurity.h"

namespace LuaGenerated::LuaSystem::LuaSecurity::LuaAccessControl {

const LuaClassBinding& LuaFileSecurity::Binding() {
    static const LuaClassBinding s_binding{
        &System::Security::AccessControl::FileSecurity::StaticType, "System.Security.AccessControl.FileSecurity", {}};
    return s_binding;
}

}  // namespace LuaGenerated::LuaSystem::LuaSecurity::LuaAccessControl
