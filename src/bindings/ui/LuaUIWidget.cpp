// The binding of UIWidget, the drawable widget base.
#include "bindings/ui/UIBindings.h"

#include "bindings/ui/LuaUISides.h"
#include "system/Exception.h"
#include "ui/toolkit/widgets/UIDrawCall.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIWidget.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Transform;
using VornicEngine::Vector3;

// The corner and side arrays are shared by every widget: copied into new tables.
std::vector<Vector3> WidgetLocalCorners(UIWidget& w) { return CopySides(w.localCorners()); }
// The result is returned by value, so a table a script already holds does not change when the
// shared array is filled again for another widget.
std::vector<Vector3> WidgetWorldCorners(UIWidget& w) { return CopySides(w.worldCorners()); }
// relativeTo is handed on as it came, null included, so the meaning of a null transform is decided
// by UIWidget::GetSides alone.
std::vector<Vector3> WidgetGetSides(UIWidget& w, Transform* relativeTo) { return CopySides(w.GetSides(relativeTo)); }

// The raw pivot reads the stored pivot; the local centre crosses as a 3D vector.
UIWidget::Pivot RawPivot(UIWidget& w) { return w.pivot(); }
// UIWidget gives this centre as a Vector2, so the wrapper widens it with a zero z. A centre of
// (12, -5) reaches the script as (12, -5, 0).
Vector3 LocalCenter(UIWidget& w) {
    // Kept in a local so that x and y come from one call and cannot belong to two different
    // layouts.
    const VornicEngine::Vector2 c = w.localCenter();
    return {c.x, c.y, 0.0f};
}

// The panel and draw-call links are fields the scripts set without any layout. A panel that still
// lists the widget drops it first, so no panel keeps a widget whose field names another.
UIPanel* Panel(UIWidget& w) { return w.panel.Get(); }
// Moving a widget from panel A to panel B calls RemoveWidget on A and then stores B; B itself gets
// no call here. Passing nil takes the widget out of A and leaves the field empty. Passing A again
// skips the removal and stores the same value, so the widget keeps its place in A's list.
void SetPanel(UIWidget& w, UIPanel* p) {
    // This must run before the assignment below, because the field is the only way here to reach
    // the old panel. The IsAlive test guards the call through the link, which may be empty or name
    // a destroyed panel.
    if (w.panel.Get() != p && VornicEngine::IsAlive(w.panel)) w.panel->RemoveWidget(&w);
    // Stored last, so the field ends as p whatever RemoveWidget did to it.
    w.panel = Ref<UIPanel>(p);
}
// Returns the plain pointer behind the link, which is null when the widget has no draw call.
UIDrawCall* DrawCall(UIWidget& w) { return w.drawCall.Get(); }
// Only the link changes: unlike SetPanel, the previous draw call is not told. Nil clears it.
void SetDrawCall(UIWidget& w, UIDrawCall* dc) { w.drawCall = Ref<UIDrawCall>(dc); }

// The geometry is the widget's own buffer, not an object the scripts can hold: it reads as nil, and
// only nil is taken.
System::Object* Geometry(UIWidget&) { return nullptr; }
// Nil is accepted and changes nothing, so a script may write back the nil it read from
// get_geometry. Anything else throws, and the widget's buffer stays as it was.
void SetGeometry(UIWidget&, System::Object* g) {
    if (g != nullptr) throw System::InvalidCastException("the widget's geometry is not a script object");
}

// The wrapper follows the kind of target: Wrap for member functions, WrapGet and WrapSet for plain
// fields, WrapStatic for the two compare functions, and WrapSelf for the free functions above,
// which take the widget as their first parameter. A name reaches one function, so the
// CalculateBounds overloads are split by Pick, and the one taking a Transform is
// CalculateBounds_2. Both get_rawPivot and get_pivot return pivot(); only their setters differ. A
// property without a set_ entry, such as worldCenter, has no setter in this table.
constexpr LuaFunctionEntry kUIWidgetFunctions[] = {
    {"get_drawRegion", &Wrap<&UIWidget::drawRegion>},
    {"set_drawRegion", &Wrap<&UIWidget::SetdrawRegion>},
    {"get_pivotOffset", &Wrap<&UIWidget::pivotOffset>},
    {"get_width", &Wrap<&UIWidget::width>},
    {"set_width", &Wrap<&UIWidget::Setwidth>},
    {"get_height", &Wrap<&UIWidget::height>},
    {"set_height", &Wrap<&UIWidget::Setheight>},
    {"get_color", &Wrap<&UIWidget::color>},
    {"set_color", &Wrap<&UIWidget::Setcolor>},
    {"get_alpha", &Wrap<&UIWidget::alpha>},
    {"set_alpha", &Wrap<&UIWidget::Setalpha>},
    {"get_isVisible", &Wrap<&UIWidget::isVisible>},
    {"get_hasVertices", &Wrap<&UIWidget::hasVertices>},
    {"get_modelGameObject", &Wrap<&UIWidget::modelGameObject>},
    {"set_modelGameObject", &Wrap<&UIWidget::SetmodelGameObject>},
    {"get_IsLayerChanglable", &Wrap<&UIWidget::IsLayerChanglable>},
    {"get_rawPivot", &WrapSelf<&RawPivot>},
    {"set_rawPivot", &Wrap<&UIWidget::SetrawPivot>},
    {"get_pivot", &Wrap<&UIWidget::pivot>},
    {"set_pivot", &Wrap<&UIWidget::Setpivot>},
    {"get_depth", &Wrap<&UIWidget::depth>},
    {"set_depth", &Wrap<&UIWidget::Setdepth>},
    {"get_raycastDepth", &Wrap<&UIWidget::raycastDepth>},
    {"get_localCorners", &WrapSelf<&WidgetLocalCorners>},
    {"get_localSize", &Wrap<&UIWidget::localSize>},
    {"get_localCenter", &WrapSelf<&LocalCenter>},
    {"get_worldCorners", &WrapSelf<&WidgetWorldCorners>},
    {"get_worldCenter", &Wrap<&UIWidget::worldCenter>},
    {"get_drawingDimensions", &Wrap<&UIWidget::drawingDimensions>},
    {"get_material", &Wrap<&UIWidget::material>},
    {"set_material", &Wrap<&UIWidget::Setmaterial>},
    {"get_mainTexture", &Wrap<&UIWidget::mainTexture>},
    {"set_mainTexture", &Wrap<&UIWidget::SetmainTexture>},
    {"get_shader", &Wrap<&UIWidget::shader>},
    {"set_shader", &Wrap<&UIWidget::Setshader>},
    {"get_relativeSize", &Wrap<&UIWidget::relativeSize>},
    {"get_hasBoxCollider", &Wrap<&UIWidget::hasBoxCollider>},
    {"get_minWidth", &Wrap<&UIWidget::minWidth>},
    {"get_minHeight", &Wrap<&UIWidget::minHeight>},
    {"get_border", &Wrap<&UIWidget::border>},
    {"set_border", &Wrap<&UIWidget::Setborder>},
    {"get_autoResizeBoxCollider", &WrapGet<&UIWidget::autoResizeBoxCollider>},
    {"set_autoResizeBoxCollider", &WrapSet<&UIWidget::autoResizeBoxCollider>},
    {"get_hideIfOffScreen", &WrapGet<&UIWidget::hideIfOffScreen>},
    {"set_hideIfOffScreen", &WrapSet<&UIWidget::hideIfOffScreen>},
    {"get_keepAspectRatio", &WrapGet<&UIWidget::keepAspectRatio>},
    {"set_keepAspectRatio", &WrapSet<&UIWidget::keepAspectRatio>},
    {"get_aspectRatio", &WrapGet<&UIWidget::aspectRatio>},
    {"set_aspectRatio", &WrapSet<&UIWidget::aspectRatio>},
    {"get_panel", &WrapSelf<&Panel>},
    {"set_panel", &WrapSelf<&SetPanel>},
    {"get_geometry", &WrapSelf<&Geometry>},
    {"set_geometry", &WrapSelf<&SetGeometry>},
    {"get_fillGeometry", &WrapGet<&UIWidget::fillGeometry>},
    {"set_fillGeometry", &WrapSet<&UIWidget::fillGeometry>},
    {"get_drawCall", &WrapSelf<&DrawCall>},
    {"set_drawCall", &WrapSelf<&SetDrawCall>},
    {"SetDimensions", &Wrap<&UIWidget::SetDimensions>},
    {"GetSides", &WrapSelf<&WidgetGetSides>},
    {"CalculateFinalAlpha", &Wrap<&UIWidget::CalculateFinalAlpha>},
    {"Invalidate", &Wrap<&UIWidget::Invalidate>},
    {"CalculateCumulativeAlpha", &Wrap<&UIWidget::CalculateCumulativeAlpha>},
    {"SetRect", &Wrap<&UIWidget::SetRect>},
    {"ResizeCollider", &Wrap<&UIWidget::ResizeCollider>},
    {"FullCompareFunc", &WrapStatic<&UIWidget::FullCompareFunc>},
    {"PanelCompareFunc", &WrapStatic<&UIWidget::PanelCompareFunc>},
    {"CalculateBounds", &Wrap<Pick<VornicEngine::Bounds()>(&UIWidget::CalculateBounds)>},
    {"CalculateBounds_2", &Wrap<Pick<VornicEngine::Bounds(Transform*)>(&UIWidget::CalculateBounds)>},
    {"SetDirty", &Wrap<&UIWidget::SetDirty>},
    {"RemoveFromPanel", &Wrap<&UIWidget::RemoveFromPanel>},
    {"MarkAsChanged", &Wrap<&UIWidget::MarkAsChanged>},
    {"CreatePanel", &Wrap<&UIWidget::CreatePanel>},
    {"CheckLayer", &Wrap<&UIWidget::CheckLayer>},
    {"ParentHasChanged", &Wrap<&UIWidget::ParentHasChanged>},
    {"UpdateVisibility", &Wrap<&UIWidget::UpdateVisibility>},
    {"UpdateTransform", &Wrap<&UIWidget::UpdateTransform>},
    {"UpdateGeometry", &Wrap<&UIWidget::UpdateGeometry>},
    {"MakePixelPerfect", &Wrap<&UIWidget::MakePixelPerfect>},
};

}  // namespace

// Returns the same static object on every call, so its address can serve as the identity of this
// binding.
const LuaClassBinding& LuaUIWidget::Binding() {
    // Only type, script name and functions are given; the members after them take their defaults.
    static const LuaClassBinding s_binding{&UIWidget::StaticType, "UIWidget", kUIWidgetFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
