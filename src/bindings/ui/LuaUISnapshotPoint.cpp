// The binding of UISnapshotPoint, a snapshot's camera settings and thumbnail (fields only).
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/debug/UISnapshotPoint.h"

namespace LuaGenerated {
namespace {

// Opens the fields of a snapshot point to the scripts, with one getter and one setter row per
// field and no methods. The rows name the data members themselves, so no accessor of
// UISnapshotPoint stands between a script and the value. Binding() joins this table with the
// runtime type and the script name.
constexpr LuaFunctionEntry kUISnapshotPointFunctions[] = {
    {"get_isOrthographic", &WrapGet<&UISnapshotPoint::isOrthographic>},
    {"set_isOrthographic", &WrapSet<&UISnapshotPoint::isOrthographic>},
    {"get_nearClip", &WrapGet<&UISnapshotPoint::nearClip>},
    {"set_nearClip", &WrapSet<&UISnapshotPoint::nearClip>},
    {"get_farClip", &WrapGet<&UISnapshotPoint::farClip>},
    {"set_farClip", &WrapSet<&UISnapshotPoint::farClip>},
    {"get_fieldOfView", &WrapGet<&UISnapshotPoint::fieldOfView>},
    {"set_fieldOfView", &WrapSet<&UISnapshotPoint::fieldOfView>},
    {"get_orthoSize", &WrapGet<&UISnapshotPoint::orthoSize>},
    {"set_orthoSize", &WrapSet<&UISnapshotPoint::orthoSize>},
    {"get_thumbnail", &WrapGet<&UISnapshotPoint::thumbnail>},
    {"set_thumbnail", &WrapSet<&UISnapshotPoint::thumbnail>},
};

}  // namespace

const LuaClassBinding& LuaUISnapshotPoint::Binding() {
    // The empty fourth argument only holds its place so that the fifth, LookupArgumentError, can
    // be given in place of the default.
    static const LuaClassBinding s_binding{&UISnapshotPoint::StaticType,
                                           "UISnapshotPoint",
                                           kUISnapshotPointFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
