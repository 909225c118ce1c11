#pragma once
// ECInputCtrl: the touch input that is not meant for the UI reaches the world here. Once per frame
// it copies the engine's touches into up to five tracked slots, in the engine's touch order and
// skipping touches whose press the UI input camera holds; it tells the scripts of the first touch of
// a frame ("OnClickScreen", also over the UI) and then ticks its input filter. The scripts can
// force every tracked touch to read as ended, and switch the filter off.

#include <array>
#include <cstdint>
#include <memory>

#include "world/input/ECInputFilter.h"
#include "world/input/Touch3.h"
#include "world/input/TouchState.h"

class ECInputCtrl {
public:
    static constexpr int32_t MaxTouchCount = 5;

    // The slots exist from the start, so a tick before Init finds them.
    ECInputCtrl();
    ~ECInputCtrl();
    ECInputCtrl(const ECInputCtrl&) = delete;
    ECInputCtrl& operator=(const ECInputCtrl&) = delete;

    // The game instance's controller; the game instance installs it when it is constructed.
    static ECInputCtrl* Instance() { return s_instance; }
    static void SetInstance(ECInputCtrl* ctrl) { s_instance = ctrl; }

    // Fresh slots, then the host player's filter unless it is current already; false without a filter.
    bool Init();
    // The slots, then the current filter (unless switched off); true without a filter.
    bool Tick(float fDeltaTime);
    bool TickTouchStates(float fDeltaTime);

    int32_t TouchCount() const { return m_iTouchCount; }
    void SetTouchCount(int32_t count) { m_iTouchCount = count < MaxTouchCount ? count : MaxTouchCount; }
    int32_t LastTouchCount() const { return m_iLastTouchCount; }
    void SetLastTouchCount(int32_t count) { m_iLastTouchCount = count; }
    TouchState& Slot(int32_t index) { return *TouchStates[static_cast<size_t>(index)]; }

    bool IsForceEndState() const { return m_bForceEndState; }
    // Passes the state to every slot, then stores it.
    void SetIsForceEndState(bool value);
    // The scripts' switches on the game instance's controller.
    static void set_ForceEndState(bool bForceEndState);
    static void enable_curFilter(bool bEnable);

    e_InputFilter_Type CurFilterType() const;
    bool DisableCurFilter() const { return m_bDisableCurFilter; }
    void SetDisableCurFilter(bool value) { m_bDisableCurFilter = value; }
    ECInputFilter* CurFilter() const { return m_curFilter.get(); }
    std::unique_ptr<ECInputFilter> CreateFilter(e_InputFilter_Type type);
    bool SetCurFilter(e_InputFilter_Type type);
    bool InitFilter();
    bool OnLeaveGameWorld();

    // The mouse as an emulated touch (finger id -1) while no pointer's press is held by the UI.
    void UpdateMouseTouch();
    bool HasMouseTouch() const { return m_bHasMouseTouch; }
    const Touch3& MouseTouch3() const { return m_mouseTouch3; }

private:
    int32_t m_iLastTouchCount = 0;
    int32_t m_iTouchCount = 0;
    std::array<std::unique_ptr<TouchState>, MaxTouchCount> TouchStates{};
    bool m_bForceEndState = false;
    std::unique_ptr<ECInputFilter> m_curFilter;
    bool m_bDisableCurFilter = false;
    bool m_bHasMouseTouch = false;
    Touch3 m_mouseTouch3;

    static inline ECInputCtrl* s_instance = nullptr;
};
