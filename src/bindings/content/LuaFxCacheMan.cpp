// The binding of FxCacheMan.
#include "bindings/content/ContentBindings.h"

#include <optional>
#include <string>

#include "content/effects/FxCacheMan.h"
#include "content/effects/FxOne.h"

namespace LuaGenerated {
namespace {

// Returns a reference into the optional, not a copy, so it must not be kept longer than the
// argument it came from. RequestFx uses it within the same call.
const std::string& NamedPath(const std::optional<std::string>& name) {
    // Only a missing name is refused. An empty string passes and is left to the pool, as noted
    // below.
    if (!name) throw System::ArgumentNullException("Value cannot be null.\nParameter name: name");
    return *name;
}

// A nil path is an error for the scripts; the pool itself only knows the empty one (nil result).
FxOne* RequestFx(FxCacheMan& self, const std::optional<std::string>& name, int32_t priority) {
    // The name is checked while the arguments are evaluated, so a nil path raises before the pool
    // is touched.
    return self.RequestFx(NamedPath(name), priority);
}

// Giving back nothing is the scripts' error; the pool would ignore it silently.
void GiveBack(FxCacheMan& self, FxOne* fxone) {
    // Checked ahead of the pool call, so the script gets an error at the place where it passed
    // nil.
    if (fxone == nullptr) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    self.GiveBack(fxone);
}

// Three wrappers are in use. WrapStatic is for class-wide functions that need no object, such as
// the lod settings; Wrap is for members of the manager; WrapSelf is for the free functions above,
// which take the manager as their first parameter. RemoveFx is bound directly and so does not pass
// through NamedPath. LodIndex has a getter only.
constexpr LuaFunctionEntry kFxCacheManFunctions[] = {
    {"get_Instance", &WrapStatic<&FxCacheMan::Instance>},
    {"get_RenderHide", &Wrap<&FxCacheMan::RenderHide>},
    {"set_RenderHide", &Wrap<&FxCacheMan::SetRenderHide>},
    {"get_maxFxCount", &Wrap<&FxCacheMan::maxFxCount>},
    {"set_maxFxCount", &Wrap<&FxCacheMan::SetmaxFxCount>},
    {"get_maxUnusedFxCount", &Wrap<&FxCacheMan::maxUnusedFxCount>},
    {"set_maxUnusedFxCount", &Wrap<&FxCacheMan::SetmaxUnusedFxCount>},
    {"get_lodLevel", &WrapStatic<&FxCacheMan::lodLevel>},
    {"set_lodLevel", &WrapStatic<&FxCacheMan::SetlodLevel>},
    {"get_HighLodLevel", &WrapStatic<&FxCacheMan::HighLodLevel>},
    {"set_HighLodLevel", &WrapStatic<&FxCacheMan::SetHighLodLevel>},
    {"get_MidLodLevel", &WrapStatic<&FxCacheMan::MidLodLevel>},
    {"set_MidLodLevel", &WrapStatic<&FxCacheMan::SetMidLodLevel>},
    {"get_LodIndex", &WrapStatic<&FxCacheMan::LodIndex>},
    {"GetMaxLodCostLevelCount", &WrapStatic<&FxCacheMan::GetMaxLodCostLevelCount>},
    {"SetMaxLodCostLevelCount", &WrapStatic<&FxCacheMan::SetMaxLodCostLevelCount>},
    {"GetCurLodCostLevelCount", &WrapStatic<&FxCacheMan::GetCurLodCostLevelCount>},
    {"SetCurLodCostLevelCount", &WrapStatic<&FxCacheMan::SetCurLodCostLevelCount>},
    {"RequestFx", &WrapSelf<&RequestFx>},
    {"GiveBack", &WrapSelf<&GiveBack>},
    {"RemoveFx", &Wrap<&FxCacheMan::RemoveFx>},
};

}  // namespace

// Built at the first call and shared afterwards; the script class name is the literal given here,
// independent of the C++ type name.
const LuaClassBinding& LuaFxCacheMan::Binding() {
    static const LuaClassBinding s_binding{&FxCacheMan::StaticType, "FxCacheMan", kFxCacheManFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
