// The binding of InteractiveGrass.
#include "bindings/render/RenderBindings.h"

#include "content/render/InteractiveGrass.h"

namespace LuaGenerated {
namespace {

// The class-wide clock switch, a static field: read and written from argument 1.
bool UseTimeSinceLevelLoaded() { return InteractiveGrass::useTimeSinceLevelLoaded; }
void SetUseTimeSinceLevelLoaded(bool value) { InteractiveGrass::useTimeSinceLevelLoaded = value; }

constexpr LuaFunctionEntry kInteractiveGrassFunctions[] = {
    {"get_useTimeSinceLevelLoaded", &WrapStatic<&UseTimeSinceLevelLoaded>},
    {"set_useTimeSinceLevelLoaded", &WrapStatic<&SetUseTimeSinceLevelLoaded>},
};

}  // namespace

const LuaClassBinding& LuaInteractiveGrass::Binding() {
    static const LuaClassBinding s_binding{&InteractiveGrass::StaticType, "InteractiveGrass",
                                           kInteractiveGrassFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
