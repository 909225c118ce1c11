#include "bindings/ui/LuaGUIRoot.h"

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "ui/GUIRoot.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/root/UIRoot.h"

namespace LuaGenerated {
namespace {

// GUIRoot is no script object: only its static getters are bound, under the root object class.
const System::Type& GUIRootType() {
    static const System::Type s_type("GUIRoot", &System::Object::StaticType());
    return s_type;
}

constexpr LuaFunctionEntry kFunctions[] = {
    {"GetUIRootObj", &WrapStatic<&GUIRoot::GetUIRootObj>}, {"GetUIRoot", &WrapStatic<&GUIRoot::GetUIRoot>},
    {"GetCameraObj", &WrapStatic<&GUIRoot::GetCameraObj>}, {"GetCamera", &WrapStatic<&GUIRoot::GetCamera>},
    {"GetUICamera", &WrapStatic<&GUIRoot::GetUICamera>},
};

}  // namespace

const LuaClassBinding& LuaGUIRoot::Binding() {
    static const LuaClassBinding s_binding{&GUIRootType, "GUIRoot", kFunctions};
    return s_binding;
}

void LuaGUIRoot::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
