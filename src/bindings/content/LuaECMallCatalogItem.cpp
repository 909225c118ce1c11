#include "bindings/content/LuaECMallCatalogItem.h"

#include "content/tables/ECMallCatalogItem.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_ID", &WrapGet<&ECMallCatalogItem::ID>},
    {"set_ID", &WrapSet<&ECMallCatalogItem::ID>},
    {"get_ItemTID", &WrapGet<&ECMallCatalogItem::ItemTID>},
    {"set_ItemTID", &WrapSet<&ECMallCatalogItem::ItemTID>},
    {"get_ShowModel", &WrapGet<&ECMallCatalogItem::ShowModel>},
    {"set_ShowModel", &WrapSet<&ECMallCatalogItem::ShowModel>},
};

}  // namespace

const LuaClassBinding& LuaECMallCatalogItem::Binding() {
    static const LuaClassBinding s_binding{&ECMallCatalogItem::StaticType, "ECMallCatalogItem", kFunctions};
    return s_binding;
}

void LuaECMallCatalogItem::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
