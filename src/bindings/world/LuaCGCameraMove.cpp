// The binding of CGCameraMove.
#include "bindings/world/WorldBindings.h"

#include <optional>
#include <string>

#include "world/camera/CGCameraMove.h"

namespace LuaGenerated {
namespace {

using LuaInterface::LuaRegistryRef;

// A name that is neither a string nor a number, or no path object to look it up under, is the
// scripts' error and changes nothing; the callback that came with the call is released at once.
void MoveOnPath(CGCameraMove& self, const std::optional<std::string>& pathname, Ref<LuaRegistryRef> cbref) {
    const auto refuse = [&cbref](auto failure) {
        if (cbref && cbref->state() != nullptr) cbref->Unref(cbref->state());
        throw failure;
    };
    if (!pathname) refuse(System::ArgumentNullException("Value cannot be null.\nParameter name: pathname"));
    if (!VornicEngine::IsAlive(self.cgObject)) {
        refuse(System::NullReferenceException("Object reference not set to an instance of an object."));
    }
    self.MoveOnPath(*pathname, std::move(cbref));
}

constexpr LuaFunctionEntry kCGCameraMoveFunctions[] = {
    {"SetGameObject", &Wrap<&CGCameraMove::SetGameObject>},
    {"MoveOnPath", &WrapSelf<&MoveOnPath>},
};

}  // namespace

const LuaClassBinding& LuaCGCameraMove::Binding() {
    static const LuaClassBinding s_binding{&CGCameraMove::StaticType, "CGCameraMove", kCGCameraMoveFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
