// The binding of GuaGuaLe.
#include "bindings/content/ContentBindings.h"

#include "content/render/GuaGuaLe.h"

namespace LuaGenerated {
namespace {

using VornicEngine::GameObject;

// The script name targetObj is served by the methods scriptTarget and SetscriptTarget; the other
// properties are bound to fields of the same name. A field write through WrapSet names no method
// of GuaGuaLe, so logic that must run on a change needs a setter function bound with Wrap instead.
constexpr LuaFunctionEntry kGuaGuaLeFunctions[] = {
    {"get_targetObj", &Wrap<&GuaGuaLe::scriptTarget>},
    {"set_targetObj", &Wrap<&GuaGuaLe::SetscriptTarget>},
    {"get_cam", &WrapGet<&GuaGuaLe::cam>},
    {"set_cam", &WrapSet<&GuaGuaLe::cam>},
    {"get_isEnabled", &WrapGet<&GuaGuaLe::isEnabled>},
    {"set_isEnabled", &WrapSet<&GuaGuaLe::isEnabled>},
    {"get_brushTexture", &WrapGet<&GuaGuaLe::brushTexture>},
    {"set_brushTexture", &WrapSet<&GuaGuaLe::brushTexture>},
    {"get_removedRate", &WrapGet<&GuaGuaLe::removedRate>},
    {"set_removedRate", &WrapSet<&GuaGuaLe::removedRate>},
    {"get_width", &WrapGet<&GuaGuaLe::width>},
    {"set_width", &WrapSet<&GuaGuaLe::width>},
    {"get_height", &WrapGet<&GuaGuaLe::height>},
    {"set_height", &WrapSet<&GuaGuaLe::height>},
    {"PaintAt", &Wrap<&GuaGuaLe::PaintAt>},
    {"MaskAll", &Wrap<&GuaGuaLe::MaskAll>},
    {"ShowAll", &Wrap<&GuaGuaLe::ShowAll>},
};

}  // namespace

// Returns the same object at every call; it refers to the table above by name, so new script
// functions are added there.
const LuaClassBinding& LuaGuaGuaLe::Binding() {
    static const LuaClassBinding s_binding{&GuaGuaLe::StaticType, "GuaGuaLe", kGuaGuaLeFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
