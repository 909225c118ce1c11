// The binding of UICamera, the input camera: each camera's settings, the class-wide input state and the
// dispatcher's operations.
#include "bindings/ui/UIBindings.h"

#include <vector>

#include "bindings/LuaListField.h"
#include "engine/core/LayerMask.h"
#include "ui/toolkit/input/UICamera.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Camera;
using VornicEngine::GameObject;
using VornicEngine::LayerMask;
using VornicEngine::RaycastHit;
using VornicEngine::Vector3;
using MouseOrTouch = UICamera::MouseOrTouch;

// The receiver mask is a plain integer in the toolkit; the scripts hold it as a boxed layer mask.
LayerMask EventReceiverMask(UICamera& cam) { return LayerMask{cam.eventReceiverMask}; }
// Unpacks the box into the camera's integer: a mask holding 5 stores 5, and the getter above boxes
// it as 5 again. That getter returns a new value, so changing the box alone leaves the camera as
// it was until this setter runs.
void SetEventReceiverMask(UICamera& cam, const LayerMask& mask) { cam.eventReceiverMask = mask.value; }

// The processing steps are class-wide in the toolkit and read their settings from `current`: the
// receiver stands as `current` for the step (and the one before comes back after it).
template <typename F>
auto AsCurrent(UICamera& cam, F&& step) {
    // Held in a Ref rather than a bare pointer, because the step may destroy this camera and the
    // pointer is still examined afterwards.
    const Ref<UICamera> previous(UICamera::current);
    UICamera::current = &cam;
    // The restoring is done in a destructor so that it happens on every way out of the step,
    // including an exception. The struct refers to `previous` rather than copying it, which works
    // because locals are destroyed in reverse order: restore goes first, while `previous` still
    // exists.
    struct Restore {
        const Ref<UICamera>& previous;
        // With A current and a step run on B, `current` is B during the step and A after it. If A
        // was destroyed meanwhile, or there was none before, `current` becomes null instead of
        // pointing at a dead camera. Anything the step itself assigned to `current` is overwritten
        // here.
        ~Restore() { UICamera::current = VornicEngine::IsAlive(previous.Get()) ? previous.Get() : nullptr; }
    } restore{previous};
    // The result is computed before the destructor puts the old camera back, so the whole step
    // sees the receiver as `current`. The deduced return type lets the same helper serve steps
    // that return nothing and ProcessTouch, which returns a bool.
    return step();
}
// The UICamera:: qualifier in the lambda matters: it reaches the toolkit's class-wide step, where
// the bare name would mean this wrapper.
void ProcessMouse(UICamera& cam) {
    AsCurrent(cam, [] { UICamera::ProcessMouse(); });
}
void ProcessTouches(UICamera& cam) {
    AsCurrent(cam, [] { UICamera::ProcessTouches(); });
}
void ProcessOthers(UICamera& cam) {
    AsCurrent(cam, [] { UICamera::ProcessOthers(); });
}
// The three flags go to the toolkit in the order the script gave them, and its bool answer goes
// back to the script.
bool ProcessTouch(UICamera& cam, bool pressed, bool released, bool pressing) {
    // Capturing by reference is enough, since AsCurrent runs the lambda before it returns and does
    // not store it.
    return AsCurrent(cam, [&] { return UICamera::ProcessTouch(pressed, released, pressing); });
}
// The value is class-wide, so the receiver is unused; it is in the signature only so that WrapSelf
// can bind this as an instance function, and two cameras give the same answer.
bool StickyPress(UICamera&) { return UICamera::stickyPress(); }

// Class-wide fields.
bool ShowTooltips() { return UICamera::showTooltips; }
void SetShowTooltips(bool v) { UICamera::showTooltips = v; }
bool IgnoreAllEvents() { return UICamera::ignoreAllEvents; }
void SetIgnoreAllEvents(bool v) { UICamera::ignoreAllEvents = v; }
bool IgnoreControllerInput() { return UICamera::ignoreControllerInput; }
void SetIgnoreControllerInput(bool v) { UICamera::ignoreControllerInput = v; }
bool IsDragging() { return UICamera::isDragging; }
void SetIsDragging(bool v) { UICamera::isDragging = v; }
int32_t CurrentTouchID() { return UICamera::currentTouchID; }
void SetCurrentTouchID(int32_t v) { UICamera::currentTouchID = v; }
// Returned by value, so a script that changes the vector it got must pass it to the setter for the
// class to see the change.
Vector3 LastWorldPosition() { return UICamera::lastWorldPosition; }
void SetLastWorldPosition(const Vector3& v) { UICamera::lastWorldPosition = v; }
RaycastHit LastHit() { return UICamera::lastHit; }
void SetLastHit(const RaycastHit& hit) { UICamera::lastHit = hit; }
UICamera* CurrentUICamera() { return UICamera::current; }
// Stores the camera with no restoring afterwards. When a script calls this from inside one of the
// processing steps above, the value lasts only until that step ends, since AsCurrent then puts the
// earlier camera back.
void SetCurrentUICamera(UICamera* cam) { UICamera::current = cam; }
Camera* CurrentCamera() { return UICamera::currentCamera.Get(); }
// This field holds a Ref, so the plain pointer from the binding is wrapped on the way in, and the
// getter unwraps it with Get(). The fall-through object, current touch and controller below follow
// the same pattern.
void SetCurrentCamera(Camera* cam) { UICamera::currentCamera = Ref<Camera>(cam); }
GameObject* FallThrough() { return UICamera::fallThrough.Get(); }
void SetFallThrough(GameObject* go) { UICamera::fallThrough = Ref<GameObject>(go); }
MouseOrTouch* CurrentTouch() { return UICamera::currentTouch.Get(); }
// Replaces the record shared by the whole class, not one belonging to a single camera.
void SetCurrentTouch(MouseOrTouch* touch) { UICamera::currentTouch = Ref<MouseOrTouch>(touch); }
MouseOrTouch* Controller() { return UICamera::controller.Get(); }
void SetController(MouseOrTouch* touch) { UICamera::controller = Ref<MouseOrTouch>(touch); }

// The camera list crosses as a new table; a destroyed camera leaves a hole.
std::vector<UICamera*> CameraList() {
    std::vector<UICamera*> out;
    // Copies by index up to `size`, keeping the list's order and length; nothing is filtered out,
    // so positions in the result match those in the toolkit's list.
    for (int32_t i = 0; i < UICamera::list.size; ++i) out.push_back(UICamera::list[i]);
    return out;
}
// The field holds Refs, so they are turned into plain pointers for the crossing; the result is a
// separate vector, and changing it does not change the active touches.
std::vector<MouseOrTouch*> ActiveTouches() { return PlainPointers(UICamera::activeTouches); }

// The list setters store a new, empty list at once and append entry by entry. The toolkit walks
// every entry of both lists, so a nil entry is refused rather than stored.
int SetCameraList(lua_State* L) {
    // The old list is dropped before the argument is read. If the list held A and B and the script
    // passes a table with a nil entry, the call fails with A and B already gone.
    UICamera::list = BetterList<UICamera*>();
    // The table is at stack index 1 because a class-wide setter has no receiver; the atlas's
    // instance setter finds its table at 2. The list stores bare pointers, so an entry here does
    // not keep its camera alive.
    AppendListEntries<UICamera>(L, 1, false, [](Ref<UICamera> cam) { UICamera::list.Add(cam.Get()); });
    return 0;
}
int SetActiveTouches(lua_State* L) {
    // As with the cameras, the previous touches are released before the new ones are read, so a
    // refused call does not bring them back.
    UICamera::activeTouches = std::vector<Ref<MouseOrTouch>>();
    // Unlike the camera list, this one owns Refs, so each one is moved in and the list itself
    // holds on to the touch record.
    AppendListEntries<MouseOrTouch>(
        L, 1, false, [](Ref<MouseOrTouch> touch) { UICamera::activeTouches.push_back(std::move(touch)); });
    // Zero is the number of values returned to Lua.
    return 0;
}

// The touch-record overload of the raycast needs a record.
void RaycastTouch(MouseOrTouch* touch) {
    // Checked before the toolkit is called, so a missing record raises an error in place of a
    // raycast. The wrapper returns nothing; a script learns the outcome from the state the raycast
    // leaves behind.
    if (touch == nullptr) throw System::NullReferenceException("the touch record is missing");
    UICamera::Raycast(touch);
}

// The kind of wrapper decides how a script must call an entry. Wrap, WrapGet, WrapSet and WrapSelf
// take a camera as receiver, while WrapStatic entries start at their first real argument.
// Class-wide fields go through the small functions above, because WrapStatic binds functions. The
// two list setters use Shim because they read the Lua stack themselves. Lua finds entries by name,
// so the second raycast overload needs the separate name Raycast_2, and Pick selects it by
// signature, as the address of an overloaded function is otherwise ambiguous.
constexpr LuaFunctionEntry kUICameraFunctions[] = {
    // Instance functions.
    {"get_stickyPress", &WrapSelf<&StickyPress>},
    {"get_cachedCamera", &Wrap<&UICamera::cachedCamera>},
    {"get_eventType", &WrapGet<&UICamera::eventType>},
    {"set_eventType", &WrapSet<&UICamera::eventType>},
    {"get_eventsGoToColliders", &WrapGet<&UICamera::eventsGoToColliders>},
    {"set_eventsGoToColliders", &WrapSet<&UICamera::eventsGoToColliders>},
    {"get_eventReceiverMask", &WrapSelf<&EventReceiverMask>},
    {"set_eventReceiverMask", &WrapSelf<&SetEventReceiverMask>},
    {"get_processEventsIn", &WrapGet<&UICamera::processEventsIn>},
    {"set_processEventsIn", &WrapSet<&UICamera::processEventsIn>},
    {"get_debug", &WrapGet<&UICamera::debug>},
    {"set_debug", &WrapSet<&UICamera::debug>},
    {"get_useMouse", &WrapGet<&UICamera::useMouse>},
    {"set_useMouse", &WrapSet<&UICamera::useMouse>},
    {"get_useTouch", &WrapGet<&UICamera::useTouch>},
    {"set_useTouch", &WrapSet<&UICamera::useTouch>},
    {"get_allowMultiTouch", &WrapGet<&UICamera::allowMultiTouch>},
    {"set_allowMultiTouch", &WrapSet<&UICamera::allowMultiTouch>},
    {"get_useKeyboard", &WrapGet<&UICamera::useKeyboard>},
    {"set_useKeyboard", &WrapSet<&UICamera::useKeyboard>},
    {"get_useController", &WrapGet<&UICamera::useController>},
    {"set_useController", &WrapSet<&UICamera::useController>},
    {"get_stickyTooltip", &WrapGet<&UICamera::stickyTooltip>},
    {"set_stickyTooltip", &WrapSet<&UICamera::stickyTooltip>},
    {"get_tooltipDelay", &WrapGet<&UICamera::tooltipDelay>},
    {"set_tooltipDelay", &WrapSet<&UICamera::tooltipDelay>},
    {"get_longPressTooltip", &WrapGet<&UICamera::longPressTooltip>},
    {"set_longPressTooltip", &WrapSet<&UICamera::longPressTooltip>},
    {"get_mouseDragThreshold", &WrapGet<&UICamera::mouseDragThreshold>},
    {"set_mouseDragThreshold", &WrapSet<&UICamera::mouseDragThreshold>},
    {"get_mouseClickThreshold", &WrapGet<&UICamera::mouseClickThreshold>},
    {"set_mouseClickThreshold", &WrapSet<&UICamera::mouseClickThreshold>},
    {"get_touchDragThreshold", &WrapGet<&UICamera::touchDragThreshold>},
    {"set_touchDragThreshold", &WrapSet<&UICamera::touchDragThreshold>},
    {"get_touchClickThreshold", &WrapGet<&UICamera::touchClickThreshold>},
    {"set_touchClickThreshold", &WrapSet<&UICamera::touchClickThreshold>},
    {"get_rangeDistance", &WrapGet<&UICamera::rangeDistance>},
    {"set_rangeDistance", &WrapSet<&UICamera::rangeDistance>},
    {"get_horizontalAxisName", &WrapGet<&UICamera::horizontalAxisName>},
    {"set_horizontalAxisName", &WrapSet<&UICamera::horizontalAxisName>},
    {"get_verticalAxisName", &WrapGet<&UICamera::verticalAxisName>},
    {"set_verticalAxisName", &WrapSet<&UICamera::verticalAxisName>},
    {"get_horizontalPanAxisName", &WrapGet<&UICamera::horizontalPanAxisName>},
    {"set_horizontalPanAxisName", &WrapSet<&UICamera::horizontalPanAxisName>},
    {"get_verticalPanAxisName", &WrapGet<&UICamera::verticalPanAxisName>},
    {"set_verticalPanAxisName", &WrapSet<&UICamera::verticalPanAxisName>},
    {"get_scrollAxisName", &WrapGet<&UICamera::scrollAxisName>},
    {"set_scrollAxisName", &WrapSet<&UICamera::scrollAxisName>},
    {"get_commandClick", &WrapGet<&UICamera::commandClick>},
    {"set_commandClick", &WrapSet<&UICamera::commandClick>},
    {"get_submitKey0", &WrapGet<&UICamera::submitKey0>},
    {"set_submitKey0", &WrapSet<&UICamera::submitKey0>},
    {"get_submitKey1", &WrapGet<&UICamera::submitKey1>},
    {"set_submitKey1", &WrapSet<&UICamera::submitKey1>},
    {"get_cancelKey0", &WrapGet<&UICamera::cancelKey0>},
    {"set_cancelKey0", &WrapSet<&UICamera::cancelKey0>},
    {"get_cancelKey1", &WrapGet<&UICamera::cancelKey1>},
    {"set_cancelKey1", &WrapSet<&UICamera::cancelKey1>},
    {"get_autoHideCursor", &WrapGet<&UICamera::autoHideCursor>},
    {"set_autoHideCursor", &WrapSet<&UICamera::autoHideCursor>},
    {"ProcessMouse", &WrapSelf<&ProcessMouse>},
    {"ProcessTouches", &WrapSelf<&ProcessTouches>},
    {"ProcessOthers", &WrapSelf<&ProcessOthers>},
    {"ProcessTouch", &WrapSelf<&ProcessTouch>},
    // Class-wide properties.
    {"get_disableController", &WrapStatic<&UICamera::disableController>},
    {"set_disableController", &WrapStatic<&UICamera::SetdisableController>},
    {"get_lastTouchPosition", &WrapStatic<&UICamera::lastTouchPosition>},
    {"set_lastTouchPosition", &WrapStatic<&UICamera::SetlastTouchPosition>},
    {"get_lastEventPosition", &WrapStatic<&UICamera::lastEventPosition>},
    {"set_lastEventPosition", &WrapStatic<&UICamera::SetlastEventPosition>},
    {"get_currentScheme", &WrapStatic<&UICamera::currentScheme>},
    {"set_currentScheme", &WrapStatic<&UICamera::SetcurrentScheme>},
    {"get_currentKey", &WrapStatic<&UICamera::currentKey>},
    {"set_currentKey", &WrapStatic<&UICamera::SetcurrentKey>},
    {"get_genericEventHandler", &WrapStatic<&UICamera::genericEventHandler>},
    {"set_genericEventHandler", &WrapStatic<&UICamera::SetgenericEventHandler>},
    {"get_hoveredObject", &WrapStatic<&UICamera::hoveredObject>},
    {"set_hoveredObject", &WrapStatic<&UICamera::SethoveredObject>},
    {"get_controllerNavigationObject", &WrapStatic<&UICamera::controllerNavigationObject>},
    {"set_controllerNavigationObject", &WrapStatic<&UICamera::SetcontrollerNavigationObject>},
    {"get_selectedObject", &WrapStatic<&UICamera::selectedObject>},
    {"set_selectedObject", &WrapStatic<&UICamera::SetselectedObject>},
    {"get_inputHasFocus", &WrapStatic<&UICamera::inputHasFocus>},
    {"get_useGlobalNotify", &WrapStatic<&UICamera::useGlobalNotify>},
    {"get_isOverUI", &WrapStatic<&UICamera::isOverUI>},
    {"get_touchCount", &WrapStatic<&UICamera::touchCount>},
    {"get_dragCount", &WrapStatic<&UICamera::dragCount>},
    {"get_first", &WrapStatic<&UICamera::first>},
    {"get_eventHandler", &WrapStatic<&UICamera::eventHandler>},
    {"get_mainCamera", &WrapStatic<&UICamera::mainCamera>},
    {"get_tooltipObject", &WrapStatic<&UICamera::tooltipObject>},
    {"get_currentRay", &WrapStatic<&UICamera::currentRay>},
    // Class-wide fields.
    {"get_showTooltips", &WrapStatic<&ShowTooltips>},
    {"set_showTooltips", &WrapStatic<&SetShowTooltips>},
    {"get_ignoreAllEvents", &WrapStatic<&IgnoreAllEvents>},
    {"set_ignoreAllEvents", &WrapStatic<&SetIgnoreAllEvents>},
    {"get_ignoreControllerInput", &WrapStatic<&IgnoreControllerInput>},
    {"set_ignoreControllerInput", &WrapStatic<&SetIgnoreControllerInput>},
    {"get_isDragging", &WrapStatic<&IsDragging>},
    {"set_isDragging", &WrapStatic<&SetIsDragging>},
    {"get_currentTouchID", &WrapStatic<&CurrentTouchID>},
    {"set_currentTouchID", &WrapStatic<&SetCurrentTouchID>},
    {"get_lastWorldPosition", &WrapStatic<&LastWorldPosition>},
    {"set_lastWorldPosition", &WrapStatic<&SetLastWorldPosition>},
    {"get_lastHit", &WrapStatic<&LastHit>},
    {"set_lastHit", &WrapStatic<&SetLastHit>},
    {"get_current", &WrapStatic<&CurrentUICamera>},
    {"set_current", &WrapStatic<&SetCurrentUICamera>},
    {"get_currentCamera", &WrapStatic<&CurrentCamera>},
    {"set_currentCamera", &WrapStatic<&SetCurrentCamera>},
    {"get_fallThrough", &WrapStatic<&FallThrough>},
    {"set_fallThrough", &WrapStatic<&SetFallThrough>},
    {"get_currentTouch", &WrapStatic<&CurrentTouch>},
    {"set_currentTouch", &WrapStatic<&SetCurrentTouch>},
    {"get_controller", &WrapStatic<&Controller>},
    {"set_controller", &WrapStatic<&SetController>},
    {"get_list", &WrapStatic<&CameraList>},
    {"set_list", &Shim<&SetCameraList>},
    {"get_activeTouches", &WrapStatic<&ActiveTouches>},
    {"set_activeTouches", &Shim<&SetActiveTouches>},
    // Class-wide methods.
    {"IsPressed", &WrapStatic<&UICamera::IsPressed>},
    {"CountInputSources", &WrapStatic<&UICamera::CountInputSources>},
    {"Raycast", &WrapStatic<&RaycastTouch>},
    {"Raycast_2", &WrapStatic<Pick<bool(const Vector3&)>(&UICamera::Raycast)>},
    {"IsHighlighted", &WrapStatic<&UICamera::IsHighlighted>},
    {"FindCameraForLayer", &WrapStatic<&UICamera::FindCameraForLayer>},
    {"Notify", &WrapStatic<&UICamera::Notify>},
    {"SimulateNotify", &WrapStatic<&UICamera::SimulateNotify>},
    {"isTouchHitUI", &WrapStatic<&UICamera::isTouchHitUI>},
    {"CancelNextTooltip", &WrapStatic<&UICamera::CancelNextTooltip>},
    {"ShowTooltip", &WrapStatic<&UICamera::ShowTooltip>},
    {"HideTooltip", &WrapStatic<&UICamera::HideTooltip>},
};

}  // namespace

// Joins the camera's type and script name to the table above, which mixes instance and class-wide
// entries under the one name UICamera.
const LuaClassBinding& LuaUICamera::Binding() {
    // Created on the first call and reused afterwards, so callers may keep the returned reference.
    static const LuaClassBinding s_binding{
        &UICamera::StaticType, "UICamera", kUICameraFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
