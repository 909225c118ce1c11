// The binding of CGLuaEventPlayOther.
#include "bindings/content/ContentBindings.h"

#include "content/drama/CGLuaEventPlayOther.h"

namespace LuaGenerated {
namespace {

// Without an object the scripts get an error and the events collected before stay.
void SetEvent(CGLuaEventPlayOther& self, VornicEngine::GameObject* object) {
    if (object == nullptr) throw System::ArgumentNullException("Value cannot be null.\nParameter name: object");
    self.SetEvent(object);
}

constexpr LuaFunctionEntry kCGLuaEventPlayOtherFunctions[] = {
    {"SetEvent", &WrapSelf<&SetEvent>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventPlayOther::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventPlayOther::StaticType, "CGLuaEventPlayOther",
                                           kCGLuaEventPlayOtherFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
