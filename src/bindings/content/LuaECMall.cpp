// The binding of ECMall.
#include "bindings/content/ContentBindings.h"

#include "content/tables/ECMall.h"

namespace LuaGenerated {
namespace {

// A new, empty shop at every call; whatever the script passes is ignored.
int CreateMall(lua_State* L) {
    const Ref<ECMall> mall = MakeRef<ECMall>();
    LuaInterface::LuaStatic::AddHeldGameObject2Lua(L, mall.Get());
    return 1;
}

constexpr LuaFunctionEntry kECMallFunctions[] = {
    {"GetItem", &Wrap<&ECMall::GetItem>},
    {"GetItem_Gold", &Wrap<&ECMall::GetItem_Gold>},
    {"FindItemByTid", &Wrap<&ECMall::FindItemByTid>},
    {"FindItemByTid_Gold", &Wrap<&ECMall::FindItemByTid_Gold>},
    {"GetCatalogList", &Wrap<&ECMall::GetCatalogList>},
    {"GetCatalogList_Gold", &Wrap<&ECMall::GetCatalogList_Gold>},
    {"LoadMallData", &Wrap<&ECMall::LoadMallData>},
    {"Init", &Wrap<&ECMall::Init>},
    {"Create", &ShimCount<&CreateMall, 1>},
};

}  // namespace

const LuaClassBinding& LuaECMall::Binding() {
    static const LuaClassBinding s_binding{&ECMall::StaticType, "ECMall", kECMallFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
