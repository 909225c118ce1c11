// The binding of ECMallCatalog.
#include "bindings/content/ContentBindings.h"

#include "bindings/LuaListField.h"
#include "content/tables/ECMallCatalog.h"

namespace LuaGenerated {
namespace {

// Gives scripts read and write access to the fields of a mall catalog. Name and bItemValid use the
// plain field setter, while catalogList and ItemList are assigned through the list setter; their
// getters use the same wrapper as the plain fields.
constexpr LuaFunctionEntry kECMallCatalogFunctions[] = {
    {"get_Name", &WrapGet<&ECMallCatalog::Name>},
    {"set_Name", &WrapSet<&ECMallCatalog::Name>},
    {"get_bItemValid", &WrapGet<&ECMallCatalog::bItemValid>},
    {"set_bItemValid", &WrapSet<&ECMallCatalog::bItemValid>},
    {"get_catalogList", &WrapGet<&ECMallCatalog::catalogList>},
    {"set_catalogList", &WrapSetList<&ECMallCatalog::catalogList>},
    {"get_ItemList", &WrapGet<&ECMallCatalog::ItemList>},
    {"set_ItemList", &WrapSetList<&ECMallCatalog::ItemList>},
};

}  // namespace

const LuaClassBinding& LuaECMallCatalog::Binding() {
    static const LuaClassBinding s_binding{&ECMallCatalog::StaticType, "ECMallCatalog", kECMallCatalogFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
