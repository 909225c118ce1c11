// The binding of SpringPanel, the spring that moves a scroll view's panel.
#include "bindings/ui/UIBindings.h"

#include "system/Exception.h"
#include "ui/toolkit/layout/SpringPanel.h"

namespace LuaGenerated {
namespace {

// The spring being reported on is a class-wide field; a destroyed one reads as none.
SpringPanel* Current() { return VornicEngine::IsAlive(SpringPanel::current) ? SpringPanel::current : nullptr; }
void SetCurrent(SpringPanel* sp) { SpringPanel::current = sp; }

// A spring needs an object to move: a missing one is the null-reference failure, not a silent none.
SpringPanel* BeginSpringPanel(VornicEngine::GameObject* go, const VornicEngine::Vector3& pos, float strength) {
    if (go == nullptr) throw System::NullReferenceException("no object to spring");
    return SpringPanel::Begin(go, pos, strength);
}

constexpr LuaFunctionEntry kSpringPanelFunctions[] = {
    {"get_current", &WrapStatic<&Current>},
    {"set_current", &WrapStatic<&SetCurrent>},
    {"get_target", &WrapGet<&SpringPanel::target>},
    {"set_target", &WrapSet<&SpringPanel::target>},
    {"get_strength", &WrapGet<&SpringPanel::strength>},
    {"set_strength", &WrapSet<&SpringPanel::strength>},
    {"Begin", &WrapStatic<&BeginSpringPanel>},
};

}  // namespace

const LuaClassBinding& LuaSpringPanel::Binding() {
    static const LuaClassBinding s_binding{&SpringPanel::StaticType, "SpringPanel", kSpringPanelFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
