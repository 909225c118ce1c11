// The bindings of the drama classes the scripts reach: the event (RQK.WEvent), the drama player
// (RQK.WDrama) and the cutscene player (CGLuaDrama). The cutscene kinds reach the scripts as events
// through their nearest bound base.
#include "bindings/content/ContentBindings.h"

#include <string>

#include "content/drama/CGLuaDrama.h"
#include "content/drama/WDrama.h"
#include "content/drama/WEvent.h"

namespace LuaGenerated {
namespace {

using RQK::WDrama;
using RQK::WEvent;

// The identity as text: the member hands out a reference the binder reads by value here.
std::string GetIdentity(WDrama& self) { return self.identity(); }
void SetIdentity(WDrama& self, const std::string& identity) { self.Setidentity(identity); }

constexpr LuaFunctionEntry kEventFunctions[] = {
    {"Finish", &Wrap<&WEvent::Finish>},
};

constexpr LuaFunctionEntry kDramaFunctions[] = {
    {"get_identity", &WrapSelf<&GetIdentity>},
    {"set_identity", &WrapSelf<&SetIdentity>},
    {"ReleaseResource", &Wrap<&WDrama::ReleaseResource>},
};

constexpr LuaFunctionEntry kCGLuaDramaFunctions[] = {
    {"get_isQTEDrama", &Wrap<&CGLuaDrama::GetisQTEDrama>},
    {"set_isQTEDrama", &Wrap<&CGLuaDrama::SetisQTEDrama>},
    {"Stop", &Wrap<&CGLuaDrama::Stop>},
    {"Restart", &Wrap<&CGLuaDrama::Restart>},
};

}  // namespace

namespace LuaRQK {

const LuaClassBinding& LuaWEvent::Binding() {
    static const LuaClassBinding s_binding{&WEvent::StaticType, "RQK.WEvent", kEventFunctions};
    return s_binding;
}

const LuaClassBinding& LuaWDrama::Binding() {
    static const LuaClassBinding s_binding{&WDrama::StaticType, "RQK.WDrama", kDramaFunctions};
    return s_binding;
}

}  // namespace LuaRQK

const LuaClassBinding& LuaCGLuaDrama::Binding() {
    static const LuaClassBinding s_binding{&CGLuaDrama::StaticType, "CGLuaDrama", kCGLuaDramaFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
