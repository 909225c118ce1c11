// The binding of UIPopupList, the popup (drop-down) list.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaListField.h"
#include "ui/toolkit/controls/UIPopupList.h"

namespace LuaGenerated {
namespace {

using PopupText = std::optional<std::string>;

// The one-text form of AddItem is the two-text form without data.
void AddItem(UIPopupList& list, const PopupText& text) { list.AddItem(text); }

// Entries bound with Wrap call methods, so setting value, selection, selectIndex or ambigiousFont
// runs the list's own setter, while WrapSet entries such as atlas or fontSize name the field
// itself. isOpen, current and Close are static and take no list; CloseSelf is the form called on
// one list. AddItem must go through the local helper because a pointer to a member function
// carries no default arguments: AddItem passes the text alone, and AddItem_2 binds the member with
// its full parameter list. The strings are the names scripts use, so even the spelling of
// ambigiousFont has to stay.
constexpr LuaFunctionEntry kUIPopupListFunctions[] = {
    {"get_isOpen", &WrapStatic<&UIPopupList::isOpen>},
    {"get_ambigiousFont", &Wrap<&UIPopupList::ambigiousFont>},
    {"set_ambigiousFont", &Wrap<&UIPopupList::SetambigiousFont>},
    {"get_value", &Wrap<&UIPopupList::value>},
    {"set_value", &Wrap<&UIPopupList::Setvalue>},
    {"get_data", &Wrap<&UIPopupList::data>},
    {"get_isColliderEnabled", &Wrap<&UIPopupList::isColliderEnabled>},
    {"get_selection", &Wrap<&UIPopupList::selection>},
    {"set_selection", &Wrap<&UIPopupList::Setselection>},
    {"get_selectIndex", &Wrap<&UIPopupList::selectIndex>},
    {"set_selectIndex", &Wrap<&UIPopupList::SetselectIndex>},
    {"get_current", &WrapStatic<&CurrentOf<&UIPopupList::current>>},
    {"set_current", &WrapStatic<&SetCurrentOf<&UIPopupList::current>>},
    {"get_atlas", &WrapGet<&UIPopupList::atlas>},
    {"set_atlas", &WrapSet<&UIPopupList::atlas>},
    {"get_bitmapFont", &WrapGet<&UIPopupList::bitmapFont>},
    {"set_bitmapFont", &WrapSet<&UIPopupList::bitmapFont>},
    {"get_trueTypeFont", &WrapGet<&UIPopupList::trueTypeFont>},
    {"set_trueTypeFont", &WrapSet<&UIPopupList::trueTypeFont>},
    {"get_fontSize", &WrapGet<&UIPopupList::fontSize>},
    {"set_fontSize", &WrapSet<&UIPopupList::fontSize>},
    {"get_fontStyle", &WrapGet<&UIPopupList::fontStyle>},
    {"set_fontStyle", &WrapSet<&UIPopupList::fontStyle>},
    {"get_backgroundSprite", &WrapGet<&UIPopupList::backgroundSprite>},
    {"set_backgroundSprite", &WrapSet<&UIPopupList::backgroundSprite>},
    {"get_highlightSprite", &WrapGet<&UIPopupList::highlightSprite>},
    {"set_highlightSprite", &WrapSet<&UIPopupList::highlightSprite>},
    {"get_background2DSprite", &WrapGet<&UIPopupList::background2DSprite>},
    {"set_background2DSprite", &WrapSet<&UIPopupList::background2DSprite>},
    {"get_highlight2DSprite", &WrapGet<&UIPopupList::highlight2DSprite>},
    {"set_highlight2DSprite", &WrapSet<&UIPopupList::highlight2DSprite>},
    {"get_position", &WrapGet<&UIPopupList::position>},
    {"set_position", &WrapSet<&UIPopupList::position>},
    {"get_alignment", &WrapGet<&UIPopupList::alignment>},
    {"set_alignment", &WrapSet<&UIPopupList::alignment>},
    {"get_items", &WrapGet<&UIPopupList::items>},
    {"set_items", &WrapSetList<&UIPopupList::items>},
    {"get_itemData", &WrapGet<&UIPopupList::itemData>},
    {"set_itemData", &WrapSetList<&UIPopupList::itemData>},
    {"get_padding", &WrapGet<&UIPopupList::padding>},
    {"set_padding", &WrapSet<&UIPopupList::padding>},
    {"get_textColor", &WrapGet<&UIPopupList::textColor>},
    {"set_textColor", &WrapSet<&UIPopupList::textColor>},
    {"get_backgroundColor", &WrapGet<&UIPopupList::backgroundColor>},
    {"set_backgroundColor", &WrapSet<&UIPopupList::backgroundColor>},
    {"get_highlightColor", &WrapGet<&UIPopupList::highlightColor>},
    {"set_highlightColor", &WrapSet<&UIPopupList::highlightColor>},
    {"get_isAnimated", &WrapGet<&UIPopupList::isAnimated>},
    {"set_isAnimated", &WrapSet<&UIPopupList::isAnimated>},
    {"get_isLocalized", &WrapGet<&UIPopupList::isLocalized>},
    {"set_isLocalized", &WrapSet<&UIPopupList::isLocalized>},
    {"get_separatePanel", &WrapGet<&UIPopupList::separatePanel>},
    {"set_separatePanel", &WrapSet<&UIPopupList::separatePanel>},
    {"get_overlap", &WrapGet<&UIPopupList::overlap>},
    {"set_overlap", &WrapSet<&UIPopupList::overlap>},
    {"get_openOn", &WrapGet<&UIPopupList::openOn>},
    {"set_openOn", &WrapSet<&UIPopupList::openOn>},
    {"get_onChange", &WrapGetList<&UIPopupList::onChange>},
    {"set_onChange", &WrapSetList<&UIPopupList::onChange>},
    {"get_startingPosition", &WrapGet<&UIPopupList::startingPosition>},
    {"set_startingPosition", &WrapSet<&UIPopupList::startingPosition>},
    {"get_source", &WrapGet<&UIPopupList::source>},
    {"set_source", &WrapSet<&UIPopupList::source>},
    {"Close", &WrapStatic<&UIPopupList::Close>},
    {"Set", &Wrap<&UIPopupList::Set>},
    {"Clear", &Wrap<&UIPopupList::Clear>},
    {"AddItem", &WrapSelf<&AddItem>},
    {"AddItem_2", &Wrap<&UIPopupList::AddItem>},
    {"RemoveItem", &Wrap<&UIPopupList::RemoveItem>},
    {"RemoveItemByData", &Wrap<&UIPopupList::RemoveItemByData>},
    {"Start", &Wrap<&UIPopupList::Start>},
    {"CloseSelf", &Wrap<&UIPopupList::CloseSelf>},
    {"Show", &Wrap<&UIPopupList::Show>},
};

}  // namespace

// Returns the one description of UIPopupList that scripts are bound from. The table it carries
// treats lists in two ways: onChange uses the list wrappers in both directions, while items and
// itemData are read with WrapGet and only written with WrapSetList. Keep that difference in mind
// when adding another list field. isOpen, data and isColliderEnabled have no set_ entry, so this
// table offers them for reading only.
const LuaClassBinding& LuaUIPopupList::Binding() {
    // The class name string is separate from the C++ type, so renaming the C++ class would not by
    // itself change what is given here. The empty fourth member must stay in place, since the
    // no-argument choice after it is matched by position.
    static const LuaClassBinding s_binding{
        &UIPopupList::StaticType, "UIPopupList", kUIPopupListFunctions, {}, NoArgumentCall::LookupArgumentError};
    // Returning a reference is sound because the static outlives the call.
    return s_binding;
}

}  // namespace LuaGenerated
