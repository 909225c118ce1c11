// The binding of the one-line scroll grid UIBetterGrid.
#include "bindings/ui/UIBindings.h"

#include <vector>

#include "engine/core/Transform.h"
#include "ui/UIBetterGrid.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Transform;

// The whole table is read before the grid sees any entry: an entry of another class (by the
// reader) or a nil one (here) refuses the call with nothing parented.
void AddChildList(UIBetterGrid& grid, const std::vector<Ref<Transform>>& children) {
    for (const Ref<Transform>& child : children) {
        if (child == nullptr)
            throw System::NullReferenceException("Object reference not set to an instance of an object.");
    }
    grid.AddChildList(PlainPointers(children));
}

constexpr LuaFunctionEntry kUIBetterGridFunctions[] = {
    {"get_cullContent", &WrapGet<&UIBetterGrid::cullContent>},
    {"set_cullContent", &WrapSet<&UIBetterGrid::cullContent>},
    {"Remove", &Wrap<&UIBetterGrid::Remove>},
    {"RemoveAt", &Wrap<&UIBetterGrid::RemoveAt>},
    {"RemoveAll", &Wrap<&UIBetterGrid::RemoveAll>},
    {"AddChild", &Wrap<&UIBetterGrid::AddChild>},
    {"InsertChild", &Wrap<&UIBetterGrid::InsertChild>},
    {"AddChildList", &WrapSelf<&AddChildList>},
    {"GetChild", &Wrap<&UIBetterGrid::GetChild>},
    {"GetChildListCount", &Wrap<&UIBetterGrid::GetChildListCount>},
    {"GetIndex", &Wrap<&UIBetterGrid::GetIndex>},
    {"GetChildList", &Wrap<&UIBetterGrid::GetChildList>},
    {"DragToMakeVisible", &Wrap<&UIBetterGrid::DragToMakeVisible>},
    {"Reposition", &Wrap<&UIBetterGrid::Reposition>},
    {"AutoScrollDown", &Wrap<&UIBetterGrid::AutoScrollDown>},
};

}  // namespace

const LuaClassBinding& LuaUIBetterGrid::Binding() {
    static const LuaClassBinding s_binding{
        &UIBetterGrid::StaticType, "UIBetterGrid", kUIBetterGridFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
