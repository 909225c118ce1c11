// The binding of GUIRoot, the one UI root's static getters (a binding-local type).
#include "bindings/ui/UIBindings.h"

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

constexpr LuaFunctionEntry kGUIRootFunctions[] = {
    {"GetUIRootObj", &WrapStatic<&GUIRoot::GetUIRootObj>}, {"GetUIRoot", &WrapStatic<&GUIRoot::GetUIRoot>},
    {"GetCameraObj", &WrapStatic<&GUIRoot::GetCameraObj>}, {"GetCamera", &WrapStatic<&GUIRoot::GetCamera>},
    {"GetUICamera", &WrapStatic<&GUIRoot::GetUICamera>},
};

}  // namespace

const LuaClassBinding& LuaGUIRoot::Binding() {
    static const LuaClassBinding s_binding{&GUIRootType, "GUIRoot", kGUIRootFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
