// The binding of FeskMath, the toolkit's widget-bounds measure.
#include "bindings/ui/UIBindings.h"

#include "engine/core/Transform.h"
#include "ui/toolkit/core/FeskMath.h"

namespace LuaGenerated {
namespace {

// FeskMath is no script object: only its static member is bound.
const System::Type& FeskMathType() {
    static const System::Type s_type("FeskMath", &System::Object::StaticType());
    return s_type;
}

// The bounds of the widgets under content in relativeTo's space, the inactive ones counted or not.
VornicEngine::Bounds RelativeBounds(VornicEngine::Transform* relativeTo, VornicEngine::Transform* content,
                                    bool considerInactive) {
    return FeskMath::CalculateRelativeWidgetBounds(
        relativeTo, content,
        considerInactive ? FeskMath::ConsiderActiveType::all : FeskMath::ConsiderActiveType::activeInHierarchy, true);
}

constexpr LuaFunctionEntry kFeskMathFunctions[] = {
    {"CalculateRelativeWidgetBounds2t1b", &WrapStatic<&RelativeBounds>},
};

}  // namespace

const LuaClassBinding& LuaFeskMath::Binding() {
    static const LuaClassBinding s_binding{&FeskMathType, "FeskMath", kFeskMathFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
