// The binding of UIDragDropItem, the drag-and-drop item, and the class-wide list of dragged items.
#include "bindings/ui/UIBindings.h"

#include <vector>

#include "bindings/LuaListField.h"
#include "ui/toolkit/dragdrop/UIDragDropItem.h"

namespace LuaGenerated {
namespace {

// The dragged items cross as a new table; a null or destroyed entry leaves a hole.
std::vector<UIDragDropItem*> DraggedItems() {
    std::vector<UIDragDropItem*> out;
    for (int32_t i = 0; i < UIDragDropItem::draggedItems.size; ++i) out.push_back(UIDragDropItem::draggedItems[i]);
    return out;
}

// The setter stores a new, empty list at once and appends entry by entry, nil as a null entry.
int SetDraggedItems(lua_State* L) {
    UIDragDropItem::draggedItems = BetterList<UIDragDropItem*>();
    AppendListEntries<UIDragDropItem>(L, 1, true,
                                      [](Ref<UIDragDropItem> item) { UIDragDropItem::draggedItems.Add(item.Get()); });
    return 0;
}

constexpr LuaFunctionEntry kUIDragDropItemFunctions[] = {
    {"get_restriction", &WrapGet<&UIDragDropItem::restriction>},
    {"set_restriction", &WrapSet<&UIDragDropItem::restriction>},
    {"get_cloneOnDrag", &WrapGet<&UIDragDropItem::cloneOnDrag>},
    {"set_cloneOnDrag", &WrapSet<&UIDragDropItem::cloneOnDrag>},
    {"get_pressAndHoldDelay", &WrapGet<&UIDragDropItem::pressAndHoldDelay>},
    {"set_pressAndHoldDelay", &WrapSet<&UIDragDropItem::pressAndHoldDelay>},
    {"get_interactable", &WrapGet<&UIDragDropItem::interactable>},
    {"set_interactable", &WrapSet<&UIDragDropItem::interactable>},
    {"get_draggedItems", &WrapStatic<&DraggedItems>},
    {"set_draggedItems", &Shim<&SetDraggedItems>},
    {"StartDragging", &Wrap<&UIDragDropItem::StartDragging>},
    {"StopDragging", &Wrap<&UIDragDropItem::StopDragging>},
};

}  // namespace

const LuaClassBinding& LuaUIDragDropItem::Binding() {
    static const LuaClassBinding s_binding{&UIDragDropItem::StaticType,
                                           "UIDragDropItem",
                                           kUIDragDropItemFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
