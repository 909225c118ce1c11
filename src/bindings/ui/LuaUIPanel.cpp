// The binding of UIPanel, the widgets' draw-call builder and clipper.
#include "bindings/ui/UIBindings.h"

#include "bindings/ui/LuaUISides.h"
#include "system/Exception.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIWidget.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Transform;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

// The corner and side arrays are shared by every panel: copied into new tables.
std::vector<Vector3> PanelLocalCorners(UIPanel& p) { return CopySides(p.localCorners()); }
// Because the array is shared, handing it out directly would let a question to a second panel
// overwrite the corners already given for the first.
std::vector<Vector3> PanelWorldCorners(UIPanel& p) { return CopySides(p.worldCorners()); }
// The transform is passed on as it came, with no null test of the kind the panel look-ups below
// make.
std::vector<Vector3> PanelGetSides(UIPanel& p, Transform* relativeTo) { return CopySides(p.GetSides(relativeTo)); }

// The constrain offset crosses as a 3D vector (no depth).
Vector3 ConstrainOffset(UIPanel& p, const Vector2& min, const Vector2& max) {
    const Vector2 o = p.CalculateConstrainOffset(min, max);
    // Only x and y come from the panel: an offset of (3, -2) reaches the script as (3, -2, 0), so
    // adding it to a 3D position leaves the depth unchanged.
    return {o.x, o.y, 0.0f};
}

// The look-ups by transform refuse a missing transform (the toolkit's own callers may pass none).
UIPanel* FindByLayer(Transform* trans, bool createIfMissing, int32_t layer) {
    // The test precedes the search, so a null transform throws even when createIfMissing is true,
    // and no panel is created for it.
    if (trans == nullptr) throw System::NullReferenceException("no transform to find a panel for");
    return UIPanel::Find(trans, createIfMissing, layer);
}
// Goes through FindByLayer rather than calling the panel directly, so the null test applies here
// too. With createIfMissing false it only searches, and -1 is passed as the layer.
UIPanel* Find(Transform* trans) { return FindByLayer(trans, false, -1); }
// Differs from Find just in letting the script decide whether a missing panel is created. A script
// that also needs to choose the layer calls FindByLayer.
UIPanel* FindEx(Transform* trans, bool createIfMissing) { return FindByLayer(trans, createIfMissing, -1); }

// The panel keeps its override of the rectangle's public member protected: called through the base.
void ParentHasChanged(UIPanel& p) { static_cast<UIRect&>(p).ParentHasChanged(); }

using Corner = const Vector3&;

// The three IsVisible overloads get descriptive names, for four corners, one point and a widget,
// with Pick selecting each by its signature. ConstrainTargetToBounds is bound just in its form
// with a transform and a bool. Entries made with WrapSet, such as startingRenderQueue, store into
// the field without running a setter, whereas alpha, depth and clipping go through the panel's own
// setters. The Find family, nextUnusedDepth and CompareFunc are static and take no panel as their
// object.
constexpr LuaFunctionEntry kUIPanelFunctions[] = {
    {"get_showInPanelTool", &WrapGet<&UIPanel::showInPanelTool>},
    {"set_showInPanelTool", &WrapSet<&UIPanel::showInPanelTool>},
    {"get_generateNormals", &WrapGet<&UIPanel::generateNormals>},
    {"set_generateNormals", &WrapSet<&UIPanel::generateNormals>},
    {"get_widgetsAreStatic", &WrapGet<&UIPanel::widgetsAreStatic>},
    {"set_widgetsAreStatic", &WrapSet<&UIPanel::widgetsAreStatic>},
    {"get_cullWhileDragging", &WrapGet<&UIPanel::cullWhileDragging>},
    {"set_cullWhileDragging", &WrapSet<&UIPanel::cullWhileDragging>},
    {"get_alwaysOnScreen", &WrapGet<&UIPanel::alwaysOnScreen>},
    {"set_alwaysOnScreen", &WrapSet<&UIPanel::alwaysOnScreen>},
    {"get_anchorOffset", &WrapGet<&UIPanel::anchorOffset>},
    {"set_anchorOffset", &WrapSet<&UIPanel::anchorOffset>},
    {"get_renderQueue", &WrapGet<&UIPanel::renderQueue>},
    {"set_renderQueue", &WrapSet<&UIPanel::renderQueue>},
    {"get_startingRenderQueue", &WrapGet<&UIPanel::startingRenderQueue>},
    {"set_startingRenderQueue", &WrapSet<&UIPanel::startingRenderQueue>},
    {"get_nextUnusedDepth", &WrapStatic<&UIPanel::nextUnusedDepth>},
    {"get_canBeAnchored", &Wrap<&UIPanel::canBeAnchored>},
    {"get_alpha", &Wrap<&UIPanel::alpha>},
    {"set_alpha", &Wrap<&UIPanel::Setalpha>},
    {"get_depth", &Wrap<&UIPanel::depth>},
    {"set_depth", &Wrap<&UIPanel::Setdepth>},
    {"get_sortingOrder", &Wrap<&UIPanel::sortingOrder>},
    {"set_sortingOrder", &Wrap<&UIPanel::SetsortingOrder>},
    {"get_width", &Wrap<&UIPanel::width>},
    {"get_height", &Wrap<&UIPanel::height>},
    {"get_halfPixelOffset", &Wrap<&UIPanel::halfPixelOffset>},
    {"get_usedForUI", &Wrap<&UIPanel::usedForUI>},
    {"get_drawCallOffset", &Wrap<&UIPanel::drawCallOffset>},
    {"get_clipping", &Wrap<&UIPanel::clipping>},
    {"set_clipping", &Wrap<&UIPanel::Setclipping>},
    {"get_parentPanel", &Wrap<&UIPanel::parentPanel>},
    {"get_clipCount", &Wrap<&UIPanel::clipCount>},
    {"get_hasClipping", &Wrap<&UIPanel::hasClipping>},
    {"get_hasCumulativeClipping", &Wrap<&UIPanel::hasCumulativeClipping>},
    {"get_clipOffset", &Wrap<&UIPanel::clipOffset>},
    {"set_clipOffset", &Wrap<&UIPanel::SetclipOffset>},
    {"get_baseClipRegion", &Wrap<&UIPanel::baseClipRegion>},
    {"set_baseClipRegion", &Wrap<&UIPanel::SetbaseClipRegion>},
    {"get_finalClipRegion", &Wrap<&UIPanel::finalClipRegion>},
    {"get_clipSoftness", &Wrap<&UIPanel::clipSoftness>},
    {"set_clipSoftness", &Wrap<&UIPanel::SetclipSoftness>},
    {"get_localCorners", &WrapSelf<&PanelLocalCorners>},
    {"get_worldCorners", &WrapSelf<&PanelWorldCorners>},
    {"get_root", &Wrap<&UIPanel::root>},
    {"GetSides", &WrapSelf<&PanelGetSides>},
    {"Invalidate", &Wrap<&UIPanel::Invalidate>},
    {"CalculateFinalAlpha", &Wrap<&UIPanel::CalculateFinalAlpha>},
    {"SetRect", &Wrap<&UIPanel::SetRect>},
    {"IsVisibleRect", &Wrap<Pick<bool(Corner, Corner, Corner, Corner)>(&UIPanel::IsVisible)>},
    {"IsVisiblePoint", &Wrap<Pick<bool(Corner)>(&UIPanel::IsVisible)>},
    {"IsVisibleWidget", &Wrap<Pick<bool(UIWidget*)>(&UIPanel::IsVisible)>},
    {"Affects", &Wrap<&UIPanel::Affects>},
    {"SetDirty", &Wrap<&UIPanel::SetDirty>},
    {"ParentHasChanged", &WrapSelf<&ParentHasChanged>},
    {"SortWidgets", &Wrap<&UIPanel::SortWidgets>},
    {"FindDrawCall", &Wrap<&UIPanel::FindDrawCall>},
    {"AddWidget", &Wrap<&UIPanel::AddWidget>},
    {"RemoveWidget", &Wrap<&UIPanel::RemoveWidget>},
    {"Refresh", &Wrap<&UIPanel::Refresh>},
    {"CalculateConstrainOffset", &WrapSelf<&ConstrainOffset>},
    {"ConstrainTargetToBounds", &Wrap<Pick<bool(Transform*, bool)>(&UIPanel::ConstrainTargetToBounds)>},
    {"Find", &WrapStatic<&Find>},
    {"FindEx", &WrapStatic<&FindEx>},
    {"FindByLayer", &WrapStatic<&FindByLayer>},
    {"GetViewSize", &Wrap<&UIPanel::GetViewSize>},
    {"CompareFunc", &WrapStatic<&UIPanel::CompareFunc>},
};

}  // namespace

const LuaClassBinding& LuaUIPanel::Binding() {
    // Like the label's binding, this one stops after the function table and leaves the other
    // settings at their defaults. The table is a constant at namespace scope, so it is ready
    // before this static is first built.
    static const LuaClassBinding s_binding{&UIPanel::StaticType, "UIPanel", kUIPanelFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
