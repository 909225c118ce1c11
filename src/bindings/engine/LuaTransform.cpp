// The binding of VornicEngine.Transform.
#include "bindings/engine/EngineBindings.h"

#include <string>

#include "engine/core/Space.h"
#include "engine/core/Transform.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Quaternion;
using VornicEngine::Space;
using VornicEngine::Transform;
using VornicEngine::Vector3;

// Gives the script name GetChildCount the same count that get_childCount reads, so both spellings
// must stay in the table. WrapSelf takes a free function whose first parameter is the object.
int32_t GetChildCount(Transform& self) { return self.childCount(); }
// Fixes the name argument as a std::string and hands on whatever pointer Find returns, a null one
// included.
Transform* TransformFind(Transform& self, const std::string& name) { return self.Find(name); }

// The world point as three numbers: no script-side vector is made for the result.
int TransformTransformPointXYZ(lua_State* L) {
    // The Ref is held in a local so that the transform stays referenced until the function
    // returns, while the engine works on the plain pointer taken from it below.
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, Transform::StaticType());
    // The static_cast makes no check of its own; it relies on the self read above having been
    // asked for Transform's type. The point is read from stack index 2 because self occupies index
    // 1.
    const Vector3 p =
        static_cast<Transform*>(self.Get())->TransformPoint(LuaInterface::LuaStatic::ReadVector3FromLua(L, 2));
    // The order of the pushes is the order in which the script receives the results: for a world
    // point (4, 5, 6), local x, y, z = t:TransformPointXYZ(v) gives x = 4, y = 5 and z = 6.
    LuaDLL::lua_pushnumber(L, p.x);
    LuaDLL::lua_pushnumber(L, p.y);
    LuaDLL::lua_pushnumber(L, p.z);
    // Lua takes this many values from the top of the stack as results, so it must equal the number
    // of pushes above and the 3 given to ShimCount in the table.
    return 3;
}

// Pick names one exact signature where a method is overloaded: Rotate and Translate are bound in
// the form that takes a vector and a Space, LookAt in the form that takes a target point and an up
// vector. The other overloads can't be reached under these names. TransformPointXYZ works on the
// Lua stack itself, so it goes through ShimCount rather than Wrap.
constexpr LuaFunctionEntry kTransformFunctions[] = {
    {"get_childCount", &Wrap<&Transform::childCount>},
    {"get_eulerAngles", &Wrap<&Transform::eulerAngles>},
    {"set_eulerAngles", &Wrap<&Transform::SeteulerAngles>},
    {"get_forward", &Wrap<&Transform::forward>},
    {"set_forward", &Wrap<&Transform::Setforward>},
    {"get_hasChanged", &Wrap<&Transform::hasChanged>},
    {"set_hasChanged", &Wrap<&Transform::SethasChanged>},
    {"get_localEulerAngles", &Wrap<&Transform::localEulerAngles>},
    {"set_localEulerAngles", &Wrap<&Transform::SetlocalEulerAngles>},
    {"get_localPosition", &Wrap<&Transform::localPosition>},
    {"set_localPosition", &Wrap<&Transform::SetlocalPosition>},
    {"get_localRotation", &Wrap<&Transform::localRotation>},
    {"set_localRotation", &Wrap<&Transform::SetlocalRotation>},
    {"get_localScale", &Wrap<&Transform::localScale>},
    {"set_localScale", &Wrap<&Transform::SetlocalScale>},
    {"get_localToWorldMatrix", &Wrap<&Transform::localToWorldMatrix>},
    {"get_lossyScale", &Wrap<&Transform::lossyScale>},
    {"get_parent", &Wrap<&Transform::parent>},
    {"set_parent", &Wrap<&Transform::Setparent>},
    {"get_position", &Wrap<&Transform::position>},
    {"set_position", &Wrap<&Transform::Setposition>},
    {"get_right", &Wrap<&Transform::right>},
    {"set_right", &Wrap<&Transform::Setright>},
    {"get_root", &Wrap<&Transform::root>},
    {"get_rotation", &Wrap<&Transform::rotation>},
    {"set_rotation", &Wrap<&Transform::Setrotation>},
    {"get_up", &Wrap<&Transform::up>},
    {"set_up", &Wrap<&Transform::Setup>},
    {"get_worldToLocalMatrix", &Wrap<&Transform::worldToLocalMatrix>},
    {"DetachChildren", &Wrap<&Transform::DetachChildren>},
    {"Find", &WrapSelf<&TransformFind>},
    {"GetChildCount", &WrapSelf<&GetChildCount>},
    {"GetChild", &Wrap<&Transform::GetChild>},
    {"InverseTransformDirection", &Wrap<&Transform::InverseTransformDirection>},
    {"InverseTransformPoint", &Wrap<&Transform::InverseTransformPoint>},
    {"IsChildOf", &Wrap<&Transform::IsChildOf>},
    {"LookAt", &Wrap<Pick<void(const Vector3&, const Vector3&)>(&Transform::LookAt)>},
    {"Rotate", &Wrap<Pick<void(const Vector3&, Space)>(&Transform::Rotate)>},
    {"RotateAround", &Wrap<&Transform::RotateAround>},
    {"TransformDirection", &Wrap<&Transform::TransformDirection>},
    {"TransformPoint", &Wrap<&Transform::TransformPoint>},
    {"Translate", &Wrap<Pick<void(const Vector3&, Space)>(&Transform::Translate)>},
    {"SetParent", &Wrap<&Transform::SetParent>},
    {"SetAsFirstSibling", &Wrap<&Transform::SetAsFirstSibling>},
    {"SetAsLastSibling", &Wrap<&Transform::SetAsLastSibling>},
    {"SetSiblingIndex", &Wrap<&Transform::SetSiblingIndex>},
    {"TransformPointXYZ", &ShimCount<&TransformTransformPointXYZ, 3>},
};

}  // namespace

const LuaClassBinding& LuaTransform::Binding() {
    // Made once, on the first call; later calls return the same object.
    static const LuaClassBinding s_binding{&Transform::StaticType, "VornicEngine.Transform", kTransformFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
