// The binding of ID_FILTER (global ID_FILTER).
#include "bindings/net/NetBindings.h"

#include "net/ID_FILTER.h"

namespace LuaGenerated {
namespace {

// The tests' class: ID_FILTER has only static members, so its type stands here for the registration.
const System::Type& ID_FILTERType() {
    static const System::Type s_type("ID_FILTER", &System::Object::StaticType());
    return s_type;
}

constexpr LuaFunctionEntry kID_FILTERFunctions[] = {
    {"ISPLAYERID", &WrapStatic<&ID_FILTER::ISPLAYERID>},
    {"ISNPCID", &WrapStatic<&ID_FILTER::ISNPCID>},
    {"ISMATTERID", &WrapStatic<&ID_FILTER::ISMATTERID>},
    {"ISSUBOBJECTID", &WrapStatic<&ID_FILTER::ISSUBOBJECTID>},
    {"ISDYNBLDID", &WrapStatic<&ID_FILTER::ISDYNBLDID>},
    {"ISMODELPROXYRENDERMODEL", &WrapStatic<&ID_FILTER::ISMODELPROXYRENDERMODEL>},
};

}  // namespace

const LuaClassBinding& LuaID_FILTER::Binding() {
    static const LuaClassBinding s_binding{&ID_FILTERType, "ID_FILTER", kID_FILTERFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
