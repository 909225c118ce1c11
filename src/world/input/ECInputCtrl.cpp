/*
 * Tick first refreshes the touch slots through TickTouchStates and then runs the filter, which
 * reads those slots and both touch counts back through its reference to this controller. That
 * order matters, since the filter compares this tick's count with the last one. The force-end flag
 * is stamped into each new reading, and the disable flag stops only the filter. UpdateMouseTouch
 * fills a separate reading outside the slots.
 */
#include "world/input/ECInputCtrl.h"

#include <algorithm>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "world/Input2.h"
#include "world/input/ECHPInputFilter.h"
#include "world/input/ECInputServices.h"

using VornicEngine::TouchPhase;

ECInputCtrl::ECInputCtrl() {
    for (auto& slot : TouchStates) slot = std::make_unique<TouchState>();
}

ECInputCtrl::~ECInputCtrl() = default;

bool ECInputCtrl::Init() {
    for (auto& slot : TouchStates) slot = std::make_unique<TouchState>();
    return InitFilter();
}

bool ECInputCtrl::InitFilter() {
    // A host player filter already in place is kept, along with its tap time and gesture state.
    if (CurFilterType() != e_InputFilter_Type::INPUTFILTER_TYPE_HP)
        m_curFilter = CreateFilter(e_InputFilter_Type::INPUTFILTER_TYPE_HP);
    return m_curFilter != nullptr;
}

bool ECInputCtrl::Tick(float fDeltaTime) {
    TickTouchStates(fDeltaTime);
    // The slots were refreshed above even when the filter is off, so it finds current touches once
    // switched on again.
    if (m_bDisableCurFilter || m_curFilter == nullptr) return true;
    return m_curFilter->Tick(fDeltaTime);
}

bool ECInputCtrl::TickTouchStates(float /*fDeltaTime*/) {
    // Saved before the reset, because the filter detects the last finger lifting by comparing the
    // two counts.
    m_iLastTouchCount = m_iTouchCount;
    m_iTouchCount = 0;
    const int32_t n = Input2::touchCount();
    const ECInputServices& services = ECInputServices::Current();
    services.DebugTouch();
    for (int32_t i = 0; i < n && m_iTouchCount <= MaxTouchCount - 1; ++i) {
        const VornicEngine::Touch t = Input2::GetTouch(i).touch;
        // Only the engine's first touch is reported, and none while touches are force-ended. This
        // must come before the UI test, which would skip the touch.
        if (!m_bForceEndState && i == 0 && t.phase == TouchPhase::Began) {
            LuaInterface::LuaState* state = LuaInterface::wLua::L;
            if (lua_State* L = state != nullptr ? state->L() : nullptr) {
                LuaInterface::LuaDLL::lua_getglobal(L, "OnClickScreen");
                LuaInterface::LuaStatic::WriteVector2ToLua(L, t.position);
                state->Call(1);
            }
        }
        // A skipped touch takes no slot: if touch 0 is on the UI, touch 1 lands in slot 0.
        if (services.IsTouchHitUI(t.fingerId)) continue;
        TouchState& slot = *TouchStates[static_cast<size_t>(m_iTouchCount)];
        slot.Switch();
        slot.ThisTouch = Touch3{MouseTouch{}, Touch2{t}, false, m_bForceEndState};
        slot.Update();
        m_iTouchCount = std::min(m_iTouchCount + 1, MaxTouchCount);
    }
    return true;
}

void ECInputCtrl::SetIsForceEndState(bool value) {
    // The slots get the flag at once; the stored member carries it into readings made by later
    // ticks.
    for (auto& slot : TouchStates) slot->SetForceEndState(value);
    m_bForceEndState = value;
}

void ECInputCtrl::set_ForceEndState(bool bForceEndState) {
    if (s_instance != nullptr) s_instance->SetIsForceEndState(bForceEndState);
}

void ECInputCtrl::enable_curFilter(bool bEnable) {
    if (s_instance != nullptr) s_instance->m_bDisableCurFilter = !bEnable;
}

e_InputFilter_Type ECInputCtrl::CurFilterType() const {
    return m_curFilter != nullptr ? m_curFilter->Type : e_InputFilter_Type::INPUTFILTER_TYPE_INVALID;
}

std::unique_ptr<ECInputFilter> ECInputCtrl::CreateFilter(e_InputFilter_Type type) {
    if (type == e_InputFilter_Type::INPUTFILTER_TYPE_HP) return std::make_unique<ECHPInputFilter>(*this);
    return nullptr;
}

// A type CreateFilter doesn't know drops the current filter and returns false; Tick then updates
// the slots only.
bool ECInputCtrl::SetCurFilter(e_InputFilter_Type type) {
    if (CurFilterType() == type && m_curFilter != nullptr) return true;
    m_curFilter = CreateFilter(type);
    return m_curFilter != nullptr;
}

bool ECInputCtrl::OnLeaveGameWorld() {
    // Undoes a switch-off by the scripts, so it doesn't last into the next world; the force-end
    // state stays.
    m_bDisableCurFilter = false;
    return true;
}

void ECInputCtrl::UpdateMouseTouch() {
    if (ECInputServices::Current().IsTouchHitUI(-1)) return;
    const bool held = Input2::GetMouseButton(0) || Input2::GetMouseButton(1);
    const bool down = Input2::GetMouseButtonDown(0) || Input2::GetMouseButtonDown(1);
    const bool up = Input2::GetMouseButtonUp(0) || Input2::GetMouseButtonUp(1);
    if (!held && !up) return;
    m_bHasMouseTouch = true;
    const VornicEngine::Vector3 mouse = Input2::mousePosition();
    MouseTouch touch;
    touch.fingerId = -1;
    touch.position = VornicEngine::Vector2(mouse.x, mouse.y);
    // Either button counts. A press wins over a release, so a click that begins and ends within
    // one frame reads as Began.
    touch.phase = down ? TouchPhase::Began : up ? TouchPhase::Ended : TouchPhase::Moved;
    m_mouseTouch3 = Touch3{touch, Touch2{}, true, false};
}
