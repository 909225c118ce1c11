// The binding of ECMallCatalogItem.
#include "bindings/content/ContentBindings.h"

#include "content/tables/ECMallCatalogItem.h"

namespace LuaGenerated {
namespace {

// Gives scripts read and write access to the ID, ItemTID and ShowModel of a catalog item. The rows
// are direct field accessors with no checks added here, and Binding publishes them under the class
// name.
constexpr LuaFunctionEntry kECMallCatalogItemFunctions[] = {
    {"get_ID", &WrapGet<&ECMallCatalogItem::ID>},
    {"set_ID", &WrapSet<&ECMallCatalogItem::ID>},
    {"get_ItemTID", &WrapGet<&ECMallCatalogItem::ItemTID>},
    {"set_ItemTID", &WrapSet<&ECMallCatalogItem::ItemTID>},
    {"get_ShowModel", &WrapGet<&ECMallCatalogItem::ShowModel>},
    {"set_ShowModel", &WrapSet<&ECMallCatalogItem::ShowModel>},
};

}  // namespace

const LuaClassBinding& LuaECMallCatalogItem::Binding() {
    // The static local makes every call return the same object.
    static const LuaClassBinding s_binding{&ECMallCatalogItem::StaticType, "ECMallCatalogItem",
                                           kECMallCatalogItemFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
