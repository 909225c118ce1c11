#pragma once
// UIPanelUpdateMessageBox: the view of the update flow's message box ("ui/prefab/panel_updatemessagebox").
// It finds its three button sets and its message label when it wakes (each required), wires the
// buttons to its yes and no handlers, and keeps the screen on for the box's first 30 seconds.
// The buttons may outlive the box (moved elsewhere, or destroyed later): their clicks reach the box
// only while it lives. Main thread.

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Routine.h"
#include "ui/toolkit/text/UILabel.h"

class UIPanelUpdateMessageBox : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIPanelUpdateMessageBox, VornicEngine::MonoBehaviour, "UIPanelUpdateMessageBox")
    COMPONENT_COPY(UIPanelUpdateMessageBox)
public:
    using EventHandle = std::function<void()>;

    VornicEngine::GameObject* MB_OK = nullptr;
    VornicEngine::GameObject* MB_YESNO = nullptr;
    VornicEngine::GameObject* MB_OKCANCEL = nullptr;
    UILabel* Txt_Message = nullptr;

    // Every part was found when the box woke (a missing one is logged as the wake's error).
    bool IsComplete() const {
        return MB_OK != nullptr && MB_YESNO != nullptr && MB_OKCANCEL != nullptr && Txt_Message != nullptr;
    }
    // Show one button set and hide the other two.
    void EnabelYes();
    void EnabelYesNO();
    void EnableYesCancle();
    void SetHint(const std::string& str);
    void SetYesHandle(EventHandle yes) { eventYes = std::move(yes); }
    void SetNoHandle(EventHandle no) { eventNo = std::move(no); }
    void OnYES();
    void OnOK() { OnYES(); }
    void OnNO();
    void OnCANCEL() { OnNO(); }
    // Destroys the box's scene object.
    void OnClose();
    static VornicEngine::Routine DelayCall(float waitTime, std::function<void()> action);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    template <void (UIPanelUpdateMessageBox::*Handler)()>
    void Wire(VornicEngine::GameObject* set, const char* buttonName);
    // Runs the answer's handler, then closes the box unless the handler destroyed it.
    void Answer(const EventHandle& handler);
    void ShowOnly(VornicEngine::GameObject* set);

    VornicEngine::NotCopied<EventHandle> eventYes;
    VornicEngine::NotCopied<EventHandle> eventNo;
    int32_t m_sleepId = 0;
};
